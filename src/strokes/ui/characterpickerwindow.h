#pragma once
// "Find Character": the stroke recorder's character picker. The learner types pinyin, pages
// through the candidates and chooses one by digit or blank; a character that somebody already
// animated is refused, any other is handed to the recorder (glyph on the pad, "Start stroke",
// translation, pinyin and radical) and the picker closes.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace brivola {

class PinyinInputBinder;

class CharacterPickerWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr const char *Caption = "Find Character";

    explicit CharacterPickerWindow(QWidget *parent = nullptr);

    // A stroke-order list handed a character of its own to the recorder: the candidate line and
    // the pinyin box of an open picker are emptied (the chosen number stays).
    static void listHandedOver();

private:
    void chosen(const QString &text, const QString &code);

    QLabel *m_candidates;
    QPlainTextEdit *m_output;
    QLineEdit *m_pinyin;
    PinyinInputBinder *m_binder;
    bool m_handingOver = false;
};

} // namespace brivola
