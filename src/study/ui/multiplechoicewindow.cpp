/*
 * Presents a multiple-choice quiz: a question line, four answer boxes, counters, a face and a
 * settings panel. The quiz itself lives in MultipleChoiceTest, which receives this window in load
 * and calls back to fill the widgets and to arm the timer for the next question. The question kind
 * and answer column are not sent when clicked; applySettings reads them on Start, Next and each
 * timeout. The pile boxes are read only on Start. closing drops the quiz, after which the handlers
 * ignore input until load or Start creates a new one.
 */
#include "study/ui/multiplechoicewindow.h"

#include "platform/randomsource.h"
#include "common/sharedstate.h"
#include "common/worddatabase.h"

#include <QCheckBox>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

namespace brivola {


MultipleChoiceWindow::MultipleChoiceWindow(QWidget *parent)
    : StudyWindow(QStringLiteral("FrmTests"), QStringLiteral("Tests"), QStringLiteral("multitest.rtf"), parent), m_speaker(this)
{
    setClientSize(10320, 7515);
    setBackgroundPicture(QStringLiteral("background.jpg"));
    QWidget *a = area();
    auto *settings = new QGroupBox(QStringLiteral("Settings"), a);
    // The panel starts 4 pixels in and is 8 pixels narrower than the client width, which leaves 4
    // pixels free on either side.
    settings->setGeometry(4, 0, px(10320) - 8, px(1455));
    settings->setStyleSheet(QStringLiteral("QGroupBox { background: #F0F0F0; }"));
    // The settings are laid out in three rows that take their captions' widths: the interval
    // and the pile choice, the question kind, the answer column.
    auto *grid = new QGridLayout(settings);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    m_interval = new QLineEdit(QStringLiteral("3"), settings);
    m_interval->setFixedWidth(px(495));
    grid->addWidget(m_interval, 0, 0, Qt::AlignTop);
    auto *intervalLabel = new QLabel(QStringLiteral("Interval (in seconds) between each word. 0 for no delay"), settings);
    intervalLabel->setWordWrap(true);
    grid->addWidget(intervalLabel, 0, 1);
    m_updatePiles = new QCheckBox(QStringLiteral("Update pile categories"), settings);
    grid->addWidget(m_updatePiles, 0, 2);
    auto *pileLabel = new QLabel(QStringLiteral("Choose categories"), settings);
    grid->addWidget(pileLabel, 0, 3, Qt::AlignHCenter);
    auto *pileRow = new QHBoxLayout;
    pileRow->setSpacing(0);
    const char *pileNames[] = {"All", "0", "1", "2", "3", "4"};
    for (int i = 0; i < 6; ++i) {
        m_piles[i] = new QCheckBox(QString::fromLatin1(pileNames[i]), settings);
        m_piles[i]->setObjectName(QStringLiteral("CPile(%1)").arg(i));
        pileRow->addWidget(m_piles[i]);
    }
    // The row of pile boxes spans grid rows 1 and 2, next to both the question and the answer
    // choices.
    grid->addLayout(pileRow, 1, 3, 2, 1, Qt::AlignTop);
    SelectAllPiles(m_piles);
    grid->addWidget(new QLabel(QStringLiteral("Question"), settings), 1, 0);
    auto *questionFrame = new QWidget(settings);
    auto *questionRow = new QHBoxLayout(questionFrame);
    questionRow->setContentsMargins(0, 0, 0, 0);
    questionRow->setSpacing(2);
    // In the order they stand: Characters, Chinese Voice, Pinyin, Translation.
    const char *questionNames[] = {"Characters", "Pinyin", "Translation", "Chinese Voice"};
    // The buttons are created in index order but added to the row as 0, 3, 1, 2. The index must
    // stay tied to the meaning, because applySettings casts it to QuestionKind; only the second
    // loop may change to alter the order on screen.
    for (int i = 0; i < 4; ++i)
        m_questionKinds[i] = new QRadioButton(QString::fromLatin1(questionNames[i]), questionFrame);
    for (int i : {0, 3, 1, 2})
        questionRow->addWidget(m_questionKinds[i]);
    questionRow->addStretch(1);
    grid->addWidget(questionFrame, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Answer"), settings), 2, 0);
    // The answer buttons have a parent widget of their own. Radio buttons exclude each other
    // within one parent, so sharing the question frame would allow only one choice between the two
    // groups.
    auto *answerFrame = new QWidget(settings);
    auto *answerRow = new QHBoxLayout(answerFrame);
    answerRow->setContentsMargins(0, 0, 0, 0);
    const char *answerNames[] = {"Chinese Character", "Pinyin", "Translation"};
    for (int i = 0; i < 3; ++i) {
        m_answerColumns[i] = new QRadioButton(QString::fromLatin1(answerNames[i]), answerFrame);
        answerRow->addWidget(m_answerColumns[i]);
    }
    answerRow->addStretch(1);
    grid->addWidget(answerFrame, 2, 1, 1, 2);
    const QRect boxPlaces[] = {twipRect(120, 1560, 4935, 2055), twipRect(5160, 1560, 4935, 2055),
                               twipRect(120, 4680, 4935, 2055), twipRect(5160, 4680, 4935, 2055)};
    for (int i = 0; i < 4; ++i) {
        m_boxes[i] = new QTextEdit(a);
        m_boxes[i]->setObjectName(QStringLiteral("Box(%1)").arg(i));
        m_boxes[i]->setGeometry(boxPlaces[i]);
        m_boxes[i]->setReadOnly(true);
        // The default option centres every paragraph without an alignment of its own, which covers
        // the later lines of a solution; setAlignment reaches only the current one. The wrap mode
        // lets a long text without spaces break anywhere.
        QTextOption centred(Qt::AlignCenter);
        centred.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_boxes[i]->document()->setDefaultTextOption(centred);
        onMousePress(m_boxes[i], [this, i] {
            if (m_test)
                m_test->answer(i);
        });
    }
    m_questionBox = new QLineEdit(a);
    m_questionBox->setGeometry(twipRect(1440, 3720, 7095, 855));
    m_questionBox->setAlignment(Qt::AlignCenter);
    m_questionBox->setReadOnly(true);
    m_questionBox->setFont(QFont(QString(), 14));
    onMousePress(m_questionBox, [this] {
        // A press on the question repeats the sound only while "Chinese Voice", index 3, is the
        // checked kind.
        if (m_test && m_questionKinds[3]->isChecked())
            m_test->speakQuestion();
    });
    m_correct = new QLabel(QStringLiteral("Correct:"), a);
    m_correct->setGeometry(twipRect(120, 3840, 1335, 255));
    m_correct->setStyleSheet(QStringLiteral("color: #00A000; font-weight: bold; font-size: 10pt;"));
    m_wrong = new QLabel(QStringLiteral("Wrong :"), a);
    m_wrong->setGeometry(twipRect(120, 4200, 1335, 255));
    m_wrong->setStyleSheet(QStringLiteral("color: #FF0000; font-weight: bold; font-size: 10pt;"));
    m_face = new QLabel(a);
    m_face->setGeometry(twipRect(9240, 3840, 735, 615));
    m_face->setScaledContents(true);
    auto *start = pictureButton(QStringLiteral("Start"), QString(), twipRect(120, 6840, 4905, 585));
    auto *next = pictureButton(QStringLiteral("Next"), QString(), twipRect(5160, 6840, 4905, 585));
    m_timer = new QTimer(this);
    // One timeout per arming: the quiz has to call armAdvance again for each further question.
    m_timer->setSingleShot(true);
    addReturnAndHelp();
    rescaleWithWindow(true, true);

    connect(start, &QPushButton::clicked, this, &MultipleChoiceWindow::start);
    connect(next, &QPushButton::clicked, this, [this] {
        if (!m_test)
            return;
        // Settings changed while the last question stood take effect here, before the quiz moves
        // on. The timeout handler below keeps the same order.
        applySettings();
        m_test->next();
    });
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (!m_test)
            return;
        applySettings();
        m_test->advance();
    });
    // The raw text is passed on at each edit, including an empty or half-typed one; reading it as
    // a number is left to the quiz.
    connect(m_interval, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (m_test)
            m_test->setIntervalText(t);
    });
    connect(m_updatePiles, &QCheckBox::toggled, this, [this](bool on) {
        if (m_test)
            m_test->setUpdatePiles(on);
    });
}

MultipleChoiceWindow::~MultipleChoiceWindow() = default;

void MultipleChoiceWindow::load()
{
    m_interval->setText(QStringLiteral("3"));
    m_updatePiles->setChecked(true);
    for (QCheckBox *b : m_piles)
        b->setChecked(true);
    // The defaults are a Translation question, index 2, with Chinese characters as answers, index
    // 0.
    m_questionKinds[2]->setChecked(true);
    m_answerColumns[0]->setChecked(true);
    for (QTextEdit *b : m_boxes) {
        // The font is read from the shared settings at each load, and 30 points also undoes any
        // size left by showSolution or setAnswerSize.
        b->clear();
        b->setFont(QFont(shared().ChineseDisplayFont, 30));
    }
    m_questionBox->clear();
    m_questionBox->setFont(QFont(shared().ChineseDisplayFont, 14));
    m_correct->setText(QStringLiteral("Correct:"));
    m_wrong->setText(QStringLiteral("Wrong :"));
    m_face->clear();
    if (!m_db.isOpen())
        WordDatabase::open(m_db);
    m_speaker.init();
    m_test = std::make_unique<MultipleChoiceTest>(m_db, *this, RandomSource::instance(), &m_speaker);
}

void MultipleChoiceWindow::closing()
{
    // The timer stops first so that no timeout comes during the teardown, and the quiz built on
    // m_db is dropped before the database closes.
    m_timer->stop();
    m_test.reset();
    m_db.close();
}

void MultipleChoiceWindow::applySettings()
{
    // The button index is the enum value, so checking "Pinyin" at index 1 sends
    // static_cast<QuestionKind>(1). If no button of a group is checked, the quiz keeps its
    // previous value. m_test is used without a test here, so callers must make sure it exists.
    for (int i = 0; i < 4; ++i)
        if (m_questionKinds[i]->isChecked())
            m_test->setQuestionKind(static_cast<QuestionKind>(i));
    for (int i = 0; i < 3; ++i)
        if (m_answerColumns[i]->isChecked())
            m_test->setAnswerColumn(static_cast<AnswerColumn>(i));
    m_test->setUpdatePiles(m_updatePiles->isChecked());
    m_test->setIntervalText(m_interval->text());
}

void MultipleChoiceWindow::start()
{
    // Loading here also resets the settings panel to its defaults, so it happens only when there
    // is no quiz yet.
    if (!m_test)
        load();
    applySettings();
    std::array<bool, 6> piles{};
    // Index 0 is the "All" box and indexes 1 to 5 are piles 0 to 4, so pile 2 is found at
    // piles[3].
    for (int i = 0; i < 6; ++i)
        piles[i] = m_piles[i]->isChecked();
    m_test->start(shared().CurrentList, piles);
}

void MultipleChoiceWindow::showQuestion(const QString &text)
{
    m_questionBox->setText(text);
    // A long question (a translation, mostly) is shown from its start.
    m_questionBox->setCursorPosition(0);
}

void MultipleChoiceWindow::showAnswers(const QStringList &answers)
{
    for (int i = 0; i < 4; ++i) {
        // value(i) gives an empty string past the end, so with three answers the fourth box is
        // simply emptied.
        m_boxes[i]->setPlainText(answers.value(i));
        m_boxes[i]->setAlignment(Qt::AlignCenter);
    }
}

void MultipleChoiceWindow::showSolution(int box, const QString &text, int pointSize)
{
    // Only the given box, 0 to 3, changes its size, and it keeps that size until setAnswerSize or
    // load sets another.
    QFont f = m_boxes[box]->font();
    f.setPointSize(pointSize);
    m_boxes[box]->setFont(f);
    // Each carriage return and line feed pair becomes one line feed, so "a\r\nb" is shown as two
    // lines. The replacement works on a copy, as the argument is const.
    m_boxes[box]->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_boxes[box]->setAlignment(Qt::AlignCenter);
}

void MultipleChoiceWindow::setAnswerSize(int pointSize)
{
    for (QTextEdit *b : m_boxes) {
        QFont f = b->font();
        f.setPointSize(pointSize);
        b->setFont(f);
    }
}

void MultipleChoiceWindow::showFace(Face face)
{
    m_face->setPixmap(facePicture(face));
}

void MultipleChoiceWindow::setCounters(const QString &correct, const QString &wrong)
{
    m_correct->setText(correct);
    m_wrong->setText(wrong);
}

void MultipleChoiceWindow::armAdvance(bool on, int milliseconds)
{
    // Starting a running timer restarts it with the new delay, so at most one advance is pending.
    // The delay is ignored when switching off.
    if (on)
        m_timer->start(milliseconds);
    else
        m_timer->stop();
}

} // namespace brivola
