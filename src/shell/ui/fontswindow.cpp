/*
 * A plain font picker: a text box with the family name and a button that opens the standard font
 * dialog. The box is filled from the shared state at each showing by the program, and chooseFont
 * starts the dialog from whatever it holds. An accepted family goes back into the box and on to
 * ChineseFont::apply. Typing alone applies nothing, as no handler listens to the box.
 */
#include "shell/ui/fontswindow.h"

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
// Shared by all windows of this class; an empty chooser stands for the real dialog.
Fonts::FontChooser &fontChooser()
{
    static Fonts::FontChooser chooser;
    return chooser;
}

std::optional<QString> askForFont(QWidget *parent, const QString &current)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, QFont(current), parent, QString::fromLatin1(Fonts::ChooseCaption));
    // On cancel getFont still returns a font, the initial one, so only the flag tells a cancel
    // from a choice.
    if (!ok)
        return std::nullopt;
    return font.family();
}
} // namespace

void Fonts::setFontChooser(FontChooser chooser) { fontChooser() = std::move(chooser); }

Fonts::Fonts(QWidget *parent) : QMainWindow(parent)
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
    TxtChineseFontName = new QLineEdit(central);
    TxtChineseFontName->setObjectName(QStringLiteral("TxtChineseFontName"));
    Command1 = new QPushButton(QString::fromLatin1(ChooseCaption), central);
    Command1->setObjectName(QStringLiteral("Command1"));
    row->addWidget(TxtChineseFontName, 1);
    row->addWidget(Command1);
    setCentralWidget(central);
    connect(Command1, &QPushButton::clicked, this, &Fonts::chooseFont);

    // 5895 x 1935 twips outside; the inner area is what is left inside the frame.
    resize(393 - 8, 129 - 30);
}

void Fonts::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Events from the window system, such as a restore after minimising, must not overwrite what
    // the learner has typed.
    if (event->spontaneous())
        return;
    // Centring happens once, so a place the learner moved the window to is kept when it is hidden
    // and shown again.
    if (!m_placed) {
        m_placed = true;
        if (const QScreen *where = screen())
            move(where->availableGeometry().center() - frameGeometry().center() + pos());
    }
    TileBackground(this);
    TxtChineseFontName->setText(shared().ChineseDisplayFont);
}

// Blocks until the learner has answered, and changes nothing on cancel.
void Fonts::chooseFont()
{
    const FontChooser &chooser = fontChooser();
    const std::optional<QString> chosen = chooser ? chooser(this, TxtChineseFontName->text())
                                                  : askForFont(this, TxtChineseFontName->text());
    if (!chosen)
        return;
    TxtChineseFontName->setText(*chosen);
    ChineseFont::apply(*chosen);
}

} // namespace brivola
