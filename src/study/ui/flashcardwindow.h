#pragma once
// The flash-card window "View Chinese".

#include "platform/database.h"
#include "study/flashcards.h"
#include "study/ui/studywindow.h"
#include "study/ui/windowspeaker.h"

class QAction;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class QTimer;

namespace brivola {

class FlashCardWindow : public StudyWindow, public FlashCardFrontEnd {
    Q_OBJECT
public:
    explicit FlashCardWindow(QWidget *parent = nullptr);

    void showCard(const FlashCardView &view) override;
    void setShowTimer(bool on) override;
    void setRevealTimer(bool on, int milliseconds) override;
    FlashCards &cards() { return m_cards; }
    // Where Action > "Full screen" puts the window's inside, for a window frame of `frame`
    // margins: the whole window, title bar included, starts at the top left of `available`.
    static QRect fullScreenPlace(const QRect &available, const QMargins &frame);

protected:
    void load() override;
    void closing() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void hideSettings(bool hidden);

    Database m_db;
    Database m_chars;
    WindowSpeaker m_speaker;
    FlashCards m_cards;
    QLineEdit *m_chinese, *m_pinyin, *m_translation;
    QScrollBar *m_showScroll, *m_revealScroll;
    QLineEdit *m_showText, *m_revealText;
    QPushButton *m_start, *m_listen, *m_manual;
    QRadioButton *m_randomized, *m_normal;
    QWidget *m_navBar;
    QLabel *m_navCaption;
    QList<QWidget *> m_settings;
    QAction *m_viewChinese, *m_viewPinyin, *m_viewTranslation, *m_autoVoice, *m_hideSettings;
    QTimer *m_showTimer, *m_revealTimer;
};

} // namespace brivola
