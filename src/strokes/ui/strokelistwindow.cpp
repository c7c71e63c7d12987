/*
 * Builds and shows HTML pages of character links in four list windows that share one base. The
 * base constructor lays out the controls, loads a start page and opens two databases; the "Create
 * file" button calls the subclass's build and then navigates to the page of the current list.
 * Completed navigations reach StrokeListLinkLoaded, where the picking lists turn a link's location
 * into a character number and hand it to the recorder. Closing deletes the pages first and then
 * lets the subclass decide in afterClose whether the main window returns.
 */
#include "strokes/ui/strokelistwindow.h"

#include "common/sharedstate.h"
#include "common/ui/htmlview.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"
#include "common/referencedatabases.h"
#include "platform/messages.h"
#include "platform/programfolder.h"
#include "strokes/characterpick.h"
#include "strokes/ui/characterpickerwindow.h"
#include "strokes/ui/recorderlink.h"
#include "webservice/webserviceclient.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>

namespace brivola {

namespace {

QPushButton *yellowButton(QWidget *parent, const QString &objectName, const QString &caption, const QRect &place)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setGeometry(place);
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: #FFFFC0; border: 1px solid #808080; }"
                                    "QPushButton:pressed { background-color: #E8E8A8; }"));
    return b;
}

} // namespace

StrokeListWindow::StrokeListWindow(const QString &objectName, const QString &helpFile, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(objectName);
    setWindowTitle(QString::fromLatin1(StrokeListTexts::Caption));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("file"));
    QAction *ret = file->addAction(QStringLiteral("Return"));
    ret->setObjectName(QStringLiteral("Return"));
    connect(ret, &QAction::triggered, this, [this] { StrokeListReturn(); });
    if (!helpFile.isEmpty()) {
        auto *help = menuBar()->addMenu(QStringLiteral("Help"));
        help->setObjectName(QStringLiteral("mnuhelp"));
        QAction *h = help->addAction(QStringLiteral("Help"));
        h->setObjectName(QStringLiteral("help"));
        connect(h, &QAction::triggered, this, [helpFile] { ShowHelpFile(helpFile); });
    }

    auto *central = new QWidget(this);
    // The designed size is the client area, so that the bottom button is not cut off below the menu.
    central->setFixedSize(twipRect(0, 0, 9405, 8460).size());
    setCentralWidget(central);
    TileBackground(central);
    QPushButton *back = yellowButton(central, QStringLiteral("Command2"), QStringLiteral("Back"), twipRect(3960, 0, 1215, 495));
    m_browser = new HtmlView(central);
    m_browser->setObjectName(QStringLiteral("Browser"));
    m_browser->setGeometry(twipRect(240, 600, 8895, 7215));
    QPushButton *create = yellowButton(central, QStringLiteral("Command1"), QStringLiteral("Create file"), twipRect(240, 7920, 8895, 495));
    connect(back, &QPushButton::clicked, this, &StrokeListWindow::StrokeListBack);
    connect(create, &QPushButton::clicked, this, &StrokeListWindow::BuildStrokeListPage);
    // The signal is connected before the start page is requested. During this constructor the
    // virtual call would resolve to the base's empty handler, so the start page cannot reach a
    // subclass's picking code from here.
    connect(m_browser, &HtmlView::navigated, this, [this](const QString &location) { StrokeListLinkLoaded(location); });

    // Load: the start page, then the two databases.
    m_browser->navigate(ProgramFolder::file(QString::fromLatin1(StrokeListTexts::StartPage)));
    WordDatabase::open(m_words);
    ReferenceDatabases::open(m_characters, ReferenceDatabases::Kind::Characters);

    adjustSize();
    CentreWindow(this);
}

// The error and the written flag are handled separately, so a build can report a problem and still
// have its page shown. The cursor is restored before the message, which would otherwise appear
// under the wait cursor.
void StrokeListWindow::BuildStrokeListPage()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const StrokeListPages::Build b = build();
    QApplication::restoreOverrideCursor();
    if (!b.error.isEmpty())
        Messages::show(b.error);
    if (b.written)
        m_browser->navigate(StrokeListPages::listPagePath(shared().CurrentList));
    if (countInCaption())
        setWindowTitle(QString::number(b.count));
}

void StrokeListWindow::StrokeListBack() { m_browser->back(); }

void StrokeListWindow::StrokeListReturn() { close(); }

// afterClose runs last, inside close(), so a subclass must set any flag it reads there before
// calling close().
void StrokeListWindow::closeEvent(QCloseEvent *event)
{
    StrokeListPages::DeleteHtmlPages();
    QMainWindow::closeEvent(event);
    afterClose();
}

// ---- Strokeorderlist -----------------------------------------------------------------------------

StrokeReviewListWindow::StrokeReviewListWindow(QWidget *parent)
    : StrokeListWindow(QStringLiteral("Strokeorderlist"), QStringLiteral("strokeorderlist.rtf"), parent)
{
}

StrokeListPages::Build StrokeReviewListWindow::build()
{
    // The list is read from the shared state at the moment of building, so a list switched while
    // the window is open is used by the next build.
    return StrokeListPages::buildReviewList(m_words, m_characters, shared().CurrentList);
}

void StrokeReviewListWindow::afterClose() { ReturnToMain(nullptr); }

// ---- the lists that pick a character for the recorder ------------------------------------------

PickingStrokeListWindow::PickingStrokeListWindow(const QString &objectName, QWidget *parent)
    : StrokeListWindow(objectName, QString(), parent)
{
    // The start page is on show: no character is chosen.
    ChosenCharCode() = 0;
}

void PickingStrokeListWindow::StrokeListLinkLoaded(const QString &location)
{
    // Reset on each completed navigation, so that going back to the start page leaves no earlier
    // character chosen.
    ChosenCharCode() = 0;
    const auto number = StrokeListPages::pageNumber(location, shared().CurrentList);
    if (!number)
        return;
    setWindowTitle(QString::number(*number));
    WebServiceClient service;
    CharacterPick pick(service);
    RecorderLink recorder;
    // Any other result leaves the list open for another choice. The flag is set before close()
    // because the traditional list's afterClose reads it during that call.
    if (pick.pick(*number, recorder) == CharacterPick::Result::Picked) {
        CharacterPickerWindow::listHandedOver();
        m_quietClose = true;
        close();
    }
}

MissingStrokesListWindow::MissingStrokesListWindow(QWidget *parent)
    : PickingStrokeListWindow(QStringLiteral("Strokeorderlist2"), parent)
{
}

StrokeListPages::Build MissingStrokesListWindow::build()
{
    return StrokeListPages::buildMissingList(m_words, m_characters, shared().CurrentList);
}

TraditionalStrokesListWindow::TraditionalStrokesListWindow(QWidget *parent)
    : PickingStrokeListWindow(QStringLiteral("Strokeorderlist3"), parent)
{
}

StrokeListPages::Build TraditionalStrokesListWindow::build()
{
    return StrokeListPages::buildTraditionalList(m_characters, shared().CurrentList);
}

void TraditionalStrokesListWindow::StrokeListReturn()
{
    m_quietClose = true;
    close();
}

void TraditionalStrokesListWindow::afterClose()
{
    // The close box brings the main window back; "Return" does not.
    if (!m_quietClose)
        ReturnToMain(nullptr);
}

SchoolGradeStrokesListWindow::SchoolGradeStrokesListWindow(QWidget *parent)
    : PickingStrokeListWindow(QStringLiteral("Strokeorderlist4"), parent)
{
}

StrokeListPages::Build SchoolGradeStrokesListWindow::build()
{
    // This build takes a web service client where the missing list takes m_words; the client lives
    // for this one call.
    WebServiceClient service;
    return StrokeListPages::buildSchoolGradeList(service, m_characters, shared().CurrentList);
}

// m_quietClose is not consulted, so the main window returns after a pick and after "Return" as
// well as after the close box.
void SchoolGradeStrokesListWindow::afterClose() { ReturnToMain(nullptr); }

} // namespace brivola
