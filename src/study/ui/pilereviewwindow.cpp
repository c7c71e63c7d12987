/*
 * Shows one word card at a time and lets the learner mark it known or unknown, reveal its parts,
 * hear it or open its stroke order. The buttons and check boxes only forward to a PileReview,
 * which holds the state of the run and sends each card back through showCard. load creates that
 * object and closing destroys it, so the handlers test for it first. A run begins with StartTest,
 * which takes the list and the pile number.
 */
#include "study/ui/pilereviewwindow.h"

#include "common/sharedstate.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"
#include "strokes/strokeorderpage.h"
#include "study/studytexts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace brivola {

PileReviewWindow::PileReviewWindow(QWidget *parent)
    : StudyWindow(QStringLiteral("FrmPile"), QString::fromUtf8(studytexts::PileTestTitle), QStringLiteral("piles.rtf"), parent),
      m_speaker(this)
{
    setClientSize(10470, 6000);
    setBackgroundPicture(QStringLiteral("pile.jpg"));
    QWidget *a = area();

    m_chinese = new QLineEdit(a);
    m_chinese->setGeometry(twipRect(0, 0, 10455, 1815));
    m_chinese->setAlignment(Qt::AlignCenter);
    m_chinese->setReadOnly(true);
    m_chinese->setFont(QFont(QStringLiteral("STSong Std Acro Light"), 48, QFont::Light));
    m_pinyin = new QLineEdit(a);
    m_pinyin->setGeometry(twipRect(0, 1920, 10455, 735));
    m_pinyin->setAlignment(Qt::AlignCenter);
    m_pinyin->setReadOnly(true);
    m_pinyin->setFont(QFont(QString(), 26));
    m_translation = new QTextEdit(a);
    m_translation->setGeometry(twipRect(0, 2640, 10455, 1695));
    m_translation->setReadOnly(true);
    m_translation->setFont(QFont(QStringLiteral("STSong Std Acro Light"), 26, QFont::Light));
    // Both fields start hidden, and showCard then sets their visibility from the flags of each
    // card.
    m_pinyin->hide();
    m_translation->hide();

    m_strokes = pictureButton(QString(), QStringLiteral("View stroke order animation"), twipRect(1440, 4440, 1305, 705));
    auto *unknown = pictureButton(QStringLiteral("Unknown"), QStringLiteral("Mark as unknown"), twipRect(3240, 4440, 1305, 945));
    auto *viewPinyin = pictureButton(QStringLiteral("Pinyin"), QStringLiteral("View Pinyin"), twipRect(4440, 4440, 945, 825));
    auto *known = pictureButton(QStringLiteral("Known"), QStringLiteral("Mark as known"), twipRect(5280, 4440, 1185, 945));
    auto *listen = pictureButton(QStringLiteral("Listen"), QStringLiteral("Listen again"), twipRect(1440, 5280, 1305, 705));
    auto *previous = pictureButton(QStringLiteral("<<"), QStringLiteral("Go to previous item"), twipRect(3240, 5280, 1305, 705));
    auto *viewTranslation = pictureButton(QStringLiteral("Meaning"), QStringLiteral("View translation"), twipRect(4440, 5160, 825, 825));
    auto *next = pictureButton(QStringLiteral(">>"), QStringLiteral("Go to next entry"), twipRect(5160, 5280, 1305, 705));
    m_strokes->setText(QStringLiteral("Strokes"));

    m_autoSpeak = new QCheckBox(QStringLiteral("Auto Speak"), a);
    m_autoSpeak->setGeometry(twipRect(6600, 4800, 2175, 375));
    m_viewReading = new QCheckBox(QStringLiteral("View reading"), a);
    m_viewReading->setGeometry(twipRect(6600, 5160, 2175, 375));
    m_viewTranslation = new QCheckBox(QStringLiteral("View translation"), a);
    m_viewTranslation->setGeometry(twipRect(6600, 5520, 2175, 375));
    m_correct = new QLabel(QStringLiteral("Correct"), a);
    m_correct->setGeometry(twipRect(8400, 4920, 1215, 375));
    m_correct->setStyleSheet(QStringLiteral("color: #008000; font-weight: bold;"));
    m_wrong = new QLabel(QStringLiteral("Wrong"), a);
    m_wrong->setGeometry(twipRect(8400, 5520, 1215, 375));
    m_wrong->setStyleSheet(QStringLiteral("color: #FF0000; font-weight: bold;"));
    addReturnAndHelp();

    // Wraps an action on the review into a slot. m_review is looked up at the click and not when
    // connecting, because it is still null in the constructor and is replaced at each load. The
    // action is captured by value, since the parameter ends when withReview returns.
    auto withReview = [this](auto action) {
        return [this, action] {
            if (m_review)
                action(*m_review);
        };
    };
    connect(m_strokes, &QPushButton::clicked, this, &PileReviewWindow::showStrokeOrder);
    connect(unknown, &QPushButton::clicked, this, withReview([](PileReview &r) { r.markUnknown(); }));
    connect(known, &QPushButton::clicked, this, withReview([](PileReview &r) { r.markKnown(); }));
    connect(viewPinyin, &QPushButton::clicked, this, withReview([](PileReview &r) { r.revealPinyin(); }));
    connect(viewTranslation, &QPushButton::clicked, this, withReview([](PileReview &r) { r.revealTranslation(); }));
    connect(previous, &QPushButton::clicked, this, withReview([](PileReview &r) { r.previous(); }));
    connect(next, &QPushButton::clicked, this, withReview([](PileReview &r) { r.next(); }));
    // This one reacts to pressed, so the word is spoken as the button goes down and not on its
    // release.
    connect(listen, &QPushButton::pressed, this, withReview([](PileReview &r) { r.speak(); }));
    // clicked comes only from the user, so the reset in load does not trigger it. The two boxes
    // below use toggled, which also fires when code changes their state.
    connect(m_autoSpeak, &QCheckBox::clicked, this, [this](bool on) {
        if (m_review)
            m_review->setAutoSpeak(on);
    });
    connect(m_viewReading, &QCheckBox::toggled, this, [this](bool on) {
        if (m_review)
            m_review->setViewReading(on);
    });
    connect(m_viewTranslation, &QCheckBox::toggled, this, [this](bool on) {
        if (m_review)
            m_review->setViewTranslation(on);
    });
}

PileReviewWindow::~PileReviewWindow() = default;

void PileReviewWindow::load()
{
    m_pinyin->setFont(QFont(shared().ChineseDisplayFont, 26));
    m_autoSpeak->setChecked(false);
    m_viewReading->setChecked(false);
    m_viewTranslation->setChecked(false);
    m_correct->setText(QStringLiteral("Correct"));
    m_wrong->setText(QStringLiteral("Wrong"));
    if (!m_db.isOpen())
        WordDatabase::open(m_db);
    // The speaker is initialised before its address is handed to the new review.
    m_speaker.init();
    m_review = std::make_unique<PileReview>(m_db, *this, &m_speaker);
}

void PileReviewWindow::closing()
{
    // The review was built on m_db, so it goes before the database closes. The list change is
    // announced last, when this window no longer holds either.
    m_review.reset();
    m_db.close();
    SharedState::currentListChanged();
}

void PileReviewWindow::showStrokeOrder()
{
    // Without a review, or with an empty current word, no new page is reported, but the popup is
    // still shown.
    const QString word = m_review ? m_review->currentChinese() : QString();
    if (!word.isEmpty())
        StrokeOrderPage::report(StrokeOrderPage::Writehtml2(word));
    WindowRegistry::show(QString::fromLatin1(StrokeOrderPage::PopupWindow));
}

void PileReviewWindow::StartTest(const QString &list, int pile)
{
    // The window is shown first, and load is called only if there is still no review after that. A
    // review that already exists is reused for the new list and pile.
    show();
    raise();
    if (!m_review)
        load();
    m_review->StartTest(list, pile);
}

void PileReviewWindow::showCard(const PileCardView &view)
{
    setWindowTitle(view.caption);
    m_chinese->setText(view.chinese);
    m_pinyin->setText(view.pinyin);
    m_pinyin->setVisible(view.pinyinVisible);
    m_translation->setPlainText(view.translation);
    // The alignment is set after the text because it applies to the current paragraph, which
    // setPlainText has just replaced.
    m_translation->setAlignment(Qt::AlignCenter);
    m_translation->setVisible(view.translationVisible);
    m_correct->setText(view.correctLabel);
    m_wrong->setText(view.wrongLabel);
}

} // namespace brivola
