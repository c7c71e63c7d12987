#pragma once
// The window in which the learner picks the font of Chinese characters.

#include <QMainWindow>
#include <functional>
#include <optional>

class QFontDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brivola {

class ChineseFontWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char *Caption = "Chinese Font";
    static constexpr const char *ChooseCaption = "Choose Chinese Font";
    // What the sample line shows in the chosen font: simplified and traditional characters.
    static constexpr const char *SampleText = "汉字 漢字 你好 学习";

    explicit ChineseFontWindow(QWidget *parent = nullptr);

    // Asks the learner for a font, starting on `current`; empty on cancel. Tests replace it.
    using FontChooser = std::function<std::optional<QString>(QWidget *parent, const QString &current)>;
    static void setFontChooser(FontChooser chooser);

    // Runs the font choice as a click on the choose button does.
    void chooseFont();

    // Opens the font dialog on the fonts that hold Chinese characters, so that its own sample
    // shows Chinese rather than Latin letters; the learner may still pick any writing system.
    // Does nothing to a dialog without the writing-system box.
    static void showChineseInDialog(QFontDialog &dialog);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_placed = false; // centred on the screen at the first showing
    // Shows SampleText in the font named in the box.
    void showSample();

    QLineEdit *m_fontName = nullptr;
    QPushButton *m_chooseButton = nullptr;
    QLabel *m_sample = nullptr;
};

} // namespace brivola
