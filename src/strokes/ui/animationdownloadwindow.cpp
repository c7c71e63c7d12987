#include "strokes/ui/animationdownloadwindow.h"

#include "common/charcodelist.h"
#include "common/sharedstate.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "dictionary/referencedatabases.h"
#include "platform/messages.h"
#include "platform/programfolder.h"
#include "strokes/strokesettings.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

namespace brivola {

namespace {
QLabel *wrappedLabel(QWidget *parent, const char *objectName, const char *text, const QRect &place)
{
    auto *l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(QLatin1String(objectName));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    l->setGeometry(place);
    return l;
}
} // namespace

AnimationDownloadWindow::AnimationDownloadWindow(QWidget *parent) : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Dstrokes"));
    setWindowTitle(QString::fromLatin1(DownloadTexts::Caption));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(ProgramFolder::file(QStringLiteral("face03.ico"))));

    auto *menuBar = new QMenuBar(this);
    auto *file = menuBar->addMenu(QStringLiteral("File"));
    QAction *ret = file->addAction(QStringLiteral("Return"));
    ret->setObjectName(QStringLiteral("Return"));
    connect(ret, &QAction::triggered, this, [this] { CloseWindow(this); });
    const int top = menuBar->sizeHint().height();

    auto *frame = new QGroupBox(QString::fromLatin1(DownloadTexts::ListFrame), this);
    frame->setObjectName(QStringLiteral("Frame4"));
    frame->setGeometry(twipRect(0, 0, 4950, 6510 - 600).translated(0, top));
    m_list = new QListWidget(frame);
    m_list->setObjectName(QStringLiteral("list2"));
    m_list->setGeometry(twipRect(120, 240, 4695, 3495));
    QFont chinese = m_list->font();
    if (!shared().ChineseDisplayFont.isEmpty())
        chinese.setFamily(shared().ChineseDisplayFont);
    chinese.setPointSize(14);
    m_list->setFont(chinese);

    auto *downloadFrame = new QGroupBox(frame);
    downloadFrame->setObjectName(QStringLiteral("Frame6"));
    downloadFrame->setGeometry(twipRect(120, 3720, 4695, 1215));
    m_downloadButton = new QPushButton(QString::fromLatin1(DownloadTexts::Download), downloadFrame);
    m_downloadButton->setObjectName(QStringLiteral("Command2"));
    m_downloadButton->setGeometry(twipRect(120, 120, 1300, 420));
    m_downloadButton->setEnabled(false);
    wrappedLabel(downloadFrame, "Label4", DownloadTexts::DownloadHelp, twipRect(1500, 100, 3100, 1080));

    auto *connectFrame = new QGroupBox(frame);
    connectFrame->setObjectName(QStringLiteral("Frame5"));
    connectFrame->setGeometry(twipRect(120, 4920 - 600, 4695, 1455));
    auto *connectButton = new QPushButton(QString::fromLatin1(DownloadTexts::Connect), connectFrame);
    connectButton->setObjectName(QStringLiteral("Command4"));
    connectButton->setGeometry(twipRect(120, 120, 1300, 600));
    wrappedLabel(connectFrame, "Label3", DownloadTexts::ConnectHelp, twipRect(1500, 100, 3100, 1320));

    connect(connectButton, &QPushButton::clicked, this, &AnimationDownloadWindow::connectToServer);
    connect(m_downloadButton, &QPushButton::clicked, this, &AnimationDownloadWindow::download);

    setFixedSize(twipRect(0, 0, 4950, 6510 - 600).size() + QSize(0, top));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

void AnimationDownloadWindow::connectToServer()
{
    m_downloadButton->setEnabled(true);
    m_list->clear();
    Database settings;
    QString error;
    if (!StrokeSettings::open(settings, &error)) {
        Messages::show(error);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto numbers = m_download.connectToServer(settings);
    QApplication::restoreOverrideCursor();
    if (!numbers)
        return;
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
    m_list->clear();
    m_list->addItem(QString::fromLatin1(DownloadTexts::Downloaded));
}

} // namespace brivola
