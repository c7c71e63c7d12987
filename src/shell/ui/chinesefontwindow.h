#pragma once
// The window in which the learner picks the font of Chinese characters.

#include <QMainWindow>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace brivola {

class ChineseFontWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char *Caption = "Chinese Font";
    static constexpr const char *ChooseCaption = "Choose Chinese Font";

    explicit ChineseFontWindow(QWidget *parent = nullptr);

    // Asks the learner for a font, starting on `current`; empty on cancel. Tests replace it.
    using FontChooser = std::function<std::optional<QString>(QWidget *parent, const QString &current)>;
    static void setFontChooser(FontChooser chooser);

    // Runs the font choice as a click on the choose button does.
    void chooseFont();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_placed = false; // centred on the screen at the first showing
    QLineEdit *m_fontName = nullptr;
    QPushButton *m_chooseButton = nullptr;
};

} // namespace brivola
