#include "shell/ui/backupwindow.h"

#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/programfolder.h"
#include "common/ui/filedialogs.h"
#include "common/ui/picturebox.h"
#include "common/ui/picturebutton.h"
#include "common/ui/windowhabits.h"

#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QPalette>
#include <QShowEvent>

namespace brivola {

namespace {
BackupWindow::SaveDialog &saveDialog()
{
    static BackupWindow::SaveDialog dialog;
    return dialog;
}

std::optional<QString> askForName(QWidget *parent, const QString &folder)
{
    // The date and ".db" are added to the chosen name, so the dialog's own question about
    // replacing the chosen file would ask about the wrong file; the real target is asked about.
    const QString name = FileDialogs::saveFileName(parent, QString::fromLatin1(BackupWindow::Caption), folder,
                                                   QStringLiteral("All files (*)"), QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

// A yellow picture box with a dark blue caption; its faces are drawn at each opening.
PictureBox *makeButton(const QString &name, const QRect &place, QWidget *parent)
{
    auto *box = new PictureBox(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setFont(QFont(QStringLiteral("Arial"), 9));
    box->setBackColor(0x0000FFFF);
    box->setForeColor(0x00800000);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}
} // namespace

void BackupWindow::setSaveDialog(SaveDialog dialog) { saveDialog() = std::move(dialog); }

BackupWindow::BackupWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Frmbackup"));
    setWindowTitle(QString::fromLatin1(Caption));
    QMenu *file = menuBar()->addMenu(QStringLiteral("File"));
    QAction *exit = file->addAction(QStringLiteral("Return"));
    connect(exit, &QAction::triggered, this, [this] { ReturnToMain(this); });
    QMenu *help = menuBar()->addMenu(QStringLiteral("Help"));
    QAction *helpItem = help->addAction(QStringLiteral("Help"));
    connect(helpItem, &QAction::triggered, this, [] { ShowHelpFile(QString::fromLatin1(HelpFile)); });

    auto *central = new QWidget(this);
    setCentralWidget(central);
    // 7635 x 2745 twips outside, a little taller so the lower button keeps a margin below the
    // menu bar; the buttons 6225 x 825 twips.
    resize(509 - 8, 168);
    m_oneClickButton = makeButton(QStringLiteral("Cmd1"), QRect(43, 14, 415, 55), central);
    m_customButton = makeButton(QStringLiteral("Cmd2"), QRect(43, 79, 415, 55), central);
    m_oneClickFace = new PictureButton(this);
    m_customFace = new PictureButton(this);
    drawButtons();
    // The one-click backup runs once the pressed face has been let go.
    connect(m_oneClickButton, &PictureBox::clicked, this, &BackupWindow::oneClickBackup);
    // The custom backup starts at the press itself.
    connect(m_customButton, &PictureBox::pressed, this, &BackupWindow::customBackup);
}

void BackupWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    // The picture sits at the top left of the inner area at its own size, and the buttons'
    // rounded faces are drawn over it.
    const QPixmap background(ProgramFolder::file(QStringLiteral("background.jpg")));
    if (!background.isNull()) {
        QPalette pal = centralWidget()->palette();
        pal.setBrush(QPalette::Window, QBrush(background));
        centralWidget()->setPalette(pal);
        centralWidget()->setAutoFillBackground(true);
    }
    drawButtons();
}

void BackupWindow::drawButtons()
{
    m_oneClickFace->InitButton(m_oneClickButton, QString::fromLatin1(OneClickCaption), true, 0.75f, 7, 15, true);
    m_customFace->InitButton(m_customButton, QString::fromLatin1(CustomCaption), true, 0.75f, 7, 15, true);
    // The custom backup shows no pressed face: its press opens the file dialog at once.
    disconnect(m_customButton, &PictureBox::pressed, m_customFace, nullptr);
}

void BackupWindow::report(const Backup::Result &result)
{
    if (result.ok)
        Messages::show(QString::fromLatin1(Backup::Done));
    else
        Messages::show(Backup::failureText(result), QString(), MessageButtons::Ok, MessageIcon::Warning);
}

void BackupWindow::oneClickBackup() { report(Backup::oneClick()); }

void BackupWindow::customBackup()
{
    const QString folder = QDir(ProgramFolder::path()).filePath(QString::fromLatin1(Backup::FolderName));
    QDir().mkpath(folder);
    const SaveDialog &dialog = saveDialog();
    const std::optional<QString> chosen = dialog ? dialog(this, folder) : askForName(this, folder);
    if (!chosen || chosen->isEmpty())
        return;
    // The date and ".db" make a name the learner never saw: replacing such a file is asked first.
    const QDate today = Clock::today();
    const QString target = Backup::customTarget(*chosen, today);
    if (QFileInfo::exists(target)
        && !Messages::askYesNo(QString::fromLatin1(Backup::ReplaceQuestion).arg(QDir::toNativeSeparators(target)),
                               QString::fromLatin1(Caption), MessageIcon::Warning))
        return;
    report(Backup::toCustom(*chosen, today));
}

} // namespace brivola
