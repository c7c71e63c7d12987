/*
 * Builds a fixed-size window holding a list and two framed buttons, and runs a download in two
 * steps. Connecting opens the stroke settings, asks m_download for character numbers and fills the
 * list from them. Downloading opens the settings again together with the character database and
 * hands both to the same m_download, which lives as long as the window and so spans both steps.
 * The download button starts disabled and connecting enables it, so connecting comes first. The
 * geometry is computed from top to bottom, because each part's place depends on the height of the
 * text above it.
 */
#include "strokes/ui/animationdownloadwindow.h"

#include "common/charcodelist.h"
#include "common/sharedstate.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "common/referencedatabases.h"
#include "platform/messages.h"
#include "strokes/strokesettings.h"

#include <QApplication>
#include <algorithm>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

namespace brivola {

namespace {

// A frame under the list holding one button and, beside it, the label that explains it; the
// frame grows to the height the label's text needs at the desktop's font.
QPushButton *buttonFrame(QWidget *parent, const char *frameName, const char *buttonName, const char *caption,
                         const char *labelName, const char *text, int top, int minimumHeight)
{
    auto *frame = new QGroupBox(parent);
    frame->setObjectName(QLatin1String(frameName));
    auto *button = new QPushButton(QString::fromLatin1(caption), frame);
    button->setObjectName(QLatin1String(buttonName));
    const QRect place = twipRect(120, 120, 1300, 420);
    // The design width is a minimum: a caption that needs more room at the desktop's font widens
    // the button, and the label beside it moves and narrows accordingly.
    const int buttonWidth = std::max(place.width(), button->sizeHint().width());
    button->setGeometry(place.x(), place.y(), buttonWidth, place.height());

    const int frameWidth = px(4695);
    // place.x() serves as the gap in three places: left of the button, between button and label,
    // and right of the label.
    const int labelLeft = place.x() + buttonWidth + place.x();
    const int labelWidth = frameWidth - labelLeft - place.x();
    auto *label = new QLabel(QString::fromLatin1(text), frame);
    label->setObjectName(QLatin1String(labelName));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The 100000 is only a ceiling that lets the text wrap to as many lines as it needs; the
    // rectangle that comes back has the real height.
    const int labelHeight =
        label->fontMetrics().boundingRect(QRect(0, 0, labelWidth, 100000), Qt::TextWordWrap | Qt::AlignTop, label->text()).height();
    label->setGeometry(labelLeft, place.y() - 2, labelWidth, labelHeight + 4);
    // minimumHeight is a floor, so a short text keeps the design height and a long one pushes the
    // frame's bottom down.
    frame->setGeometry(px(60), top, frameWidth,
                       std::max(minimumHeight, label->geometry().bottom() + place.y()));
    // The frame is not returned; callers reach it through the button's parentWidget() to place
    // what comes below.
    return button;
}

} // namespace

AnimationDownloadWindow::AnimationDownloadWindow(QWidget *parent) : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Dstrokes"));
    setWindowTitle(QString::fromLatin1(DownloadTexts::Caption));
    // Closing destroys the window and m_download with it, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *menuBar = new QMenuBar(this);
    auto *file = menuBar->addMenu(QStringLiteral("File"));
    QAction *ret = file->addAction(QStringLiteral("Return"));
    ret->setObjectName(QStringLiteral("Return"));
    connect(ret, &QAction::triggered, this, [this] { CloseWindow(this); });
    const int top = menuBar->sizeHint().height();

    auto *frame = new QGroupBox(QString::fromLatin1(DownloadTexts::ListFrame), this);
    frame->setObjectName(QStringLiteral("Frame4"));
    m_list = new QListWidget(frame);
    m_list->setObjectName(QStringLiteral("list2"));
    m_list->setGeometry(twipRect(60, 240, 4695, 3495));
    QFont chinese = m_list->font();
    // With no font configured the list keeps its own family and only the size changes.
    if (!shared().ChineseDisplayFont.isEmpty())
        chinese.setFamily(shared().ChineseDisplayFont);
    chinese.setPointSize(14);
    m_list->setFont(chinese);

    m_downloadButton = buttonFrame(frame, "Frame6", "Command2", DownloadTexts::Download, "Label4",
                                   DownloadTexts::DownloadHelp, px(3720), px(1215));
    m_downloadButton->setEnabled(false);
    // QRect::bottom() is y + height - 1, so one more is the first free row: a frame at 200 with
    // height 80 has bottom 279 and the next starts at 280.
    const int connectTop = m_downloadButton->parentWidget()->geometry().bottom() + 1;
    auto *connectButton = buttonFrame(frame, "Frame5", "Command4", DownloadTexts::Connect, "Label3",
                                      DownloadTexts::ConnectHelp, connectTop, px(1455));
    const int frameHeight = connectButton->parentWidget()->geometry().bottom() + px(120);
    // The frame stands a little inside the window so that its title and edge show.
    frame->setGeometry(px(60), top, px(4950) - 2 * px(60), frameHeight);

    connect(connectButton, &QPushButton::clicked, this, &AnimationDownloadWindow::connectToServer);
    connect(m_downloadButton, &QPushButton::clicked, this, &AnimationDownloadWindow::download);

    setFixedSize(px(4950), top + frame->height() + px(60));
    CentreWindow(this);
}

void AnimationDownloadWindow::connectToServer()
{
    // Enabled before anything can fail. After a failed connection the list is empty, and
    // download() then returns at its count check.
    m_downloadButton->setEnabled(true);
    m_list->clear();
    Database settings;
    QString error;
    if (!StrokeSettings::open(settings, &error)) {
        Messages::show(error);
        return;
    }
    // Override cursors stack, so this one is restored before any return below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto numbers = m_download.connectToServer(settings);
    QApplication::restoreOverrideCursor();
    if (!numbers)
        return;
    // The numbers are signed 16-bit values, so characters from U+8000 up arrive negative: -28711
    // is U+8FD9 (36825 - 65536).
    for (const std::int16_t number : *numbers)
        m_list->addItem(QString(QChar(fromSigned16(number))));
}

void AnimationDownloadWindow::download()
{
    if (m_list->count() == 0)
        return;
    Database settings;
    Database characters;
    QString error;
    // The character database is opened only once the settings are open, so error holds the message
    // of the first one that failed.
    if (!StrokeSettings::open(settings, &error)
        || !ReferenceDatabases::open(characters, ReferenceDatabases::Kind::Characters, &error)) {
        Messages::show(error);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const AnimationDownload::Result result = m_download.download(settings, characters);
    QApplication::restoreOverrideCursor();
    if (!result.ok)
        return;
    // Reached only on success; after a failure the characters stay listed and the button can be
    // pressed again.
    m_list->clear();
    m_list->addItem(QString::fromLatin1(DownloadTexts::Downloaded));
}

} // namespace brivola
