#include "shell/ui/chinesefontwindow.h"

#include "shell/chinesefont.h"
#include "common/sharedstate.h"
#include "common/ui/windowhabits.h"

#include <QFontDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace brivola {

namespace {
ChineseFontWindow::FontChooser &fontChooser()
{
    static ChineseFontWindow::FontChooser chooser;
    return chooser;
}

std::optional<QString> askForFont(QWidget *parent, const QString &current)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, QFont(current), parent, QString::fromLatin1(ChineseFontWindow::ChooseCaption));
    if (!ok)
        return std::nullopt;
    return font.family();
}
} // namespace

void ChineseFontWindow::setFontChooser(FontChooser chooser) { fontChooser() = std::move(chooser); }

ChineseFontWindow::ChineseFontWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Fonts"));
    setWindowTitle(QString::fromLatin1(Caption));
    QMenu *file = menuBar()->addMenu(QStringLiteral("File"));
    QAction *exit = file->addAction(QStringLiteral("Return"));
    exit->setObjectName(QStringLiteral("Exit"));
    connect(exit, &QAction::triggered, this, [this] { CloseWindow(this); });

    auto *central = new QWidget(this);
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(12, 12, 12, 12);
    m_fontName = new QLineEdit(central);
    m_fontName->setObjectName(QStringLiteral("TxtChineseFontName"));
    m_chooseButton = new QPushButton(QString::fromLatin1(ChooseCaption), central);
    m_chooseButton->setObjectName(QStringLiteral("Command1"));
    row->addWidget(m_fontName, 1);
    row->addWidget(m_chooseButton);
    setCentralWidget(central);
    connect(m_chooseButton, &QPushButton::clicked, this, &ChineseFontWindow::chooseFont);

    // 5895 x 1935 twips outside; the inner area is what is left inside the frame.
    resize(393 - 8, 129 - 30);
}

void ChineseFontWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    if (!m_placed) {
        m_placed = true;
        if (const QScreen *where = screen())
            move(where->availableGeometry().center() - frameGeometry().center() + pos());
    }
    TileBackground(this);
    m_fontName->setText(shared().ChineseDisplayFont);
}

void ChineseFontWindow::chooseFont()
{
    const FontChooser &chooser = fontChooser();
    const std::optional<QString> chosen = chooser ? chooser(this, m_fontName->text())
                                                  : askForFont(this, m_fontName->text());
    if (!chosen)
        return;
    m_fontName->setText(*chosen);
    ChineseFont::apply(*chosen);
}

} // namespace brivola
