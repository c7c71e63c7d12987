#include "aboutdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace skarvel {

AboutDialog::AboutDialog(const QString &programFolder, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About..."));
    auto *layout = new QVBoxLayout(this);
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
    auto *more = new QLabel(QStringLiteral("More study lists: put .cmk lists in the folder \"cmorwick\" and .bfg lists "
                                           "in \"jmorwick\" of the program folder, or export a list from brivola."),
                            this);
    more->setWordWrap(true);
    layout->addWidget(more);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(270, 220);
}

} // namespace skarvel
