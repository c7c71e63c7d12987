/*
 * Builds a fixed column of rich-text labels above an OK button; the program folder passed in
 * serves both as the target of the title link and as the path shown in the help on adding levels.
 */
#include "aboutdialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace skarvel {

namespace {
// Holds Chinese characters and pinyin as UTF-8, so it has to be decoded with fromUtf8; Latin-1
// would garble them. The %1 takes the folder path.
const char levelFilesHelp[] =
    "<b>More levels:</b> put level files in<br><tt>%1</tt><br>"
    "A level file ends in <tt>.lvl</tt> and holds UTF-8 text, one word per line: "
    "<tt>word|reading|meaning</tt>, for example <tt>水|shuǐ|water</tt>. Study lists go in the folders "
    "\"cmorwick\" (<tt>.cmk</tt>, UTF-8) and \"jmorwick\" (<tt>.bfg</tt>, Shift-JIS) there, one "
    "<tt>word@reading@meaning</tt> per line. The game reads them when it starts.";
} // namespace

AboutDialog::AboutDialog(const QString &programFolder, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About..."));
    auto *layout = new QVBoxLayout(this);
    // The folder becomes a file URL, and setOpenExternalLinks below lets the label hand a click to
    // the desktop, which opens it.
    auto *title = new QLabel(QStringLiteral("<a href=\"%1\" style=\"color:#d00000\">brivola</a>")
                                 .arg(QUrl::fromLocalFile(programFolder).toString()), this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    title->setFont(big);
    title->setOpenExternalLinks(true);
    title->setCursor(Qt::PointingHandCursor);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(new QLabel(QStringLiteral("<b>Programming:</b><br>&nbsp;&nbsp;the brivola developers"), this));
    layout->addWidget(new QLabel(QStringLiteral("<b>Graphics:</b><br>&nbsp;&nbsp;drawn by the game itself"), this));
    // The label parses HTML, so the path is escaped first: a folder named "A&B" goes in as
    // "A&amp;B" and is displayed correctly.
    auto *more = new QLabel(QString::fromUtf8(levelFilesHelp).arg(QDir::toNativeSeparators(programFolder).toHtmlEscaped()),
                            this);
    // Lets the learner select the folder path with the mouse and copy it.
    more->setTextInteractionFlags(Qt::TextSelectableByMouse);
    more->setWordWrap(true);
    layout->addWidget(more);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(420, 320);
}

} // namespace skarvel
