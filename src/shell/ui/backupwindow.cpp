#include "shell/ui/backupwindow.h"

#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/programfolder.h"
#include "common/ui/picturebox.h"
#include "common/ui/picturebutton.h"
#include "common/ui/windowhabits.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QPainter>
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
    const QString name = QFileDialog::getSaveFileName(parent, QString::fromLatin1(BackupWindow::Caption), folder,
                                                      QStringLiteral("All files (*)"), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

// A rounded yellow picture button with a dark blue caption.
PictureBox *makeButton(const QString &caption, const QString &name, const QRect &place, QWidget *parent)
{
    auto *box = new PictureBox(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setFont(QFont(QStringLiteral("Arial"), 9));
    box->setBackColor(0x0000FFFF);
    box->setForeColor(0x00800000);
    box->setCursor(Qt::PointingHandCursor);
    auto *painter = new PictureButton(box);
    painter->InitButton(box, caption, true, 0.75f, 7, 15, true);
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
    m_oneClickButton =
        makeButton(QString::fromLatin1(OneClickCaption), QStringLiteral("Cmd1"), QRect(43, 14, 415, 55), central);
    m_customButton =
        makeButton(QString::fromLatin1(CustomCaption), QStringLiteral("Cmd2"), QRect(43, 79, 415, 55), central);
    // The one-click backup runs once the pressed face has been let go.
    connect(m_oneClickButton, &PictureBox::clicked, this, &BackupWindow::oneClickBackup);
    // The custom backup starts at the press itself, without a pressed face.
    for (auto *painter : m_customButton->findChildren<PictureButton *>())
        disconnect(m_customButton, &PictureBox::pressed, painter, nullptr);
    connect(m_customButton, &PictureBox::pressed, this, &BackupWindow::customBackup);
}

void BackupWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        m_background = QPixmap(ProgramFolder::file(QStringLiteral("background.jpg")));
}

void BackupWindow::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    if (m_background.isNull())
        return;
    // The picture sits at the top left of the inner area at its own size, as a window picture does.
    QPainter painter(this);
    painter.drawPixmap(centralWidget()->pos(), m_background);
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
