#pragma once
// Fonts: the window in which the learner picks the font of Chinese characters.

#include <QMainWindow>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace brivola {

class Fonts : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char *Caption = "Chinese Font";
    static constexpr const char *ChooseCaption = "Choose Chinese Font";

    explicit Fonts(QWidget *parent = nullptr);

    // Asks the learner for a font, starting on `current`; empty on cancel. Tests replace it.
    using FontChooser = std::function<std::optional<QString>(QWidget *parent, const QString &current)>;
    static void setFontChooser(FontChooser chooser);

    QLineEdit *TxtChineseFontName = nullptr;
    QPushButton *Command1 = nullptr;

    // Runs the font choice as a click on Command1 does.
    void chooseFont();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_placed = false; // centred on the screen at the first showing
};

} // namespace brivola
