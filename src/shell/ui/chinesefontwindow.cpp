/*
 * Lets the learner choose a font family and see it at work on sample characters before and after
 * the choice. The text box is the centre: each change to it redraws the sample, whether it was
 * typed or set by code. Only chooseFont passes a name on to ChineseFont::apply, so a name typed by
 * hand is a preview and the starting point of the dialog. Each showing by the program fills the
 * box again from the shared state.
 */
#include "shell/ui/chinesefontwindow.h"

#include "shell/chinesefont.h"
#include "common/sharedstate.h"
#include "common/ui/windowhabits.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace brivola {

namespace {
// One chooser for the whole process; while it is empty, chooseFont opens the real dialog through
// askForFont.
ChineseFontWindow::FontChooser &fontChooser()
{
    static ChineseFontWindow::FontChooser chooser;
    return chooser;
}

// Only the family of the accepted font is returned; the size and style picked in the dialog are
// dropped.
std::optional<QString> askForFont(QWidget *parent, const QString &current)
{
    QFontDialog dialog(QFont(current), parent);
    dialog.setWindowTitle(QString::fromLatin1(ChineseFontWindow::ChooseCaption));
    ChineseFontWindow::showChineseInDialog(dialog);
    // Changing the writing system refills the dialog's family list and can move its selection, so
    // the current font is set once more afterwards.
    dialog.setCurrentFont(QFont(current));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont().family();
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
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(12, 12, 12, 8);
    auto *row = new QHBoxLayout;
    m_fontName = new QLineEdit(central);
    m_fontName->setObjectName(QStringLiteral("TxtChineseFontName"));
    m_chooseButton = new QPushButton(QString::fromLatin1(ChooseCaption), central);
    m_chooseButton->setObjectName(QStringLiteral("Command1"));
    row->addWidget(m_fontName, 1);
    row->addWidget(m_chooseButton);
    column->addLayout(row);
    // The chosen font at work on Chinese characters.
    m_sample = new QLabel(QString::fromUtf8(SampleText), central);
    m_sample->setObjectName(QStringLiteral("lblSample"));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setFrameShape(QFrame::StyledPanel);
    m_sample->setAutoFillBackground(true);
    m_sample->setBackgroundRole(QPalette::Base);
    column->addWidget(m_sample, 1);
    setCentralWidget(central);
    connect(m_chooseButton, &QPushButton::clicked, this, &ChineseFontWindow::chooseFont);
    connect(m_fontName, &QLineEdit::textChanged, this, &ChineseFontWindow::showSample);
    // The box is still empty and has sent no change, so the sample is set up by hand. This must
    // come before sizeHint() is read below, which counts the sample's minimum height.
    showSample();

    // 5895 twips wide outside, as designed; taller than the design's 1935 twips by the sample.
    resize(393 - 8, sizeHint().height());
}

void ChineseFontWindow::showSample()
{
    QFont font = m_sample->font();
    font.setFamily(m_fontName->text());
    font.setPointSize(20);
    m_sample->setFont(font);
    // The minimum follows the font's own line height plus 12 pixels, so that a tall font is not
    // cut off.
    m_sample->setMinimumHeight(QFontMetrics(font).height() + 12);
}

void ChineseFontWindow::showChineseInDialog(QFontDialog &dialog)
{
    // The steps below work on the combo boxes of Qt's own dialog, which a native dialog would not
    // show.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    const QString chinese = QFontDatabase::writingSystemName(QFontDatabase::SimplifiedChinese);
    for (QComboBox *box : dialog.findChildren<QComboBox *>()) {
        const int index = box->findText(chinese);
        if (index < 0)
            continue;
        // Setting the index from code does not emit activated, so the signal has to be sent
        // separately.
        box->setCurrentIndex(index);
        // The dialog filters its fonts and changes its sample when the learner picks an item.
        Q_EMIT box->activated(index);
        return;
    }
}

void ChineseFontWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A spontaneous event comes from the window system, for instance on return from the minimised
    // state. Stopping here keeps a name that was typed but not applied.
    if (event->spontaneous())
        return;
    if (!m_placed) {
        m_placed = true;
        // Shifts the window by the distance between the two centres. With the screen's centre at
        // (960, 520), the frame's at (300, 220) and the window at (100, 80), it moves to (760,
        // 380).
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
    // Cancelling leaves the box, the sample and the applied font as they were.
    if (!chosen)
        return;
    m_fontName->setText(*chosen);
    ChineseFont::apply(*chosen);
}

} // namespace brivola
