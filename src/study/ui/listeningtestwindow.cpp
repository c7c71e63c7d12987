/*
 * Runs a listening quiz with four clickable answer boxes and shows what the quiz reports back.
 * Clicks and timer ticks go to a ListeningTest, which receives this window when it is built and
 * reports through showAnswers, showFace, setCounters and setTimer. load creates the quiz and
 * closing drops it; outside that span clicks do nothing, except Start, which loads first.
 */
#include "study/ui/listeningtestwindow.h"

#include "platform/randomsource.h"
#include "common/sharedstate.h"
#include "common/worddatabase.h"

#include <QLabel>
#include <QTextEdit>
#include <QTimer>

namespace brivola {

ListeningTestWindow::ListeningTestWindow(QWidget *parent)
    : StudyWindow(QStringLiteral("Frmlisten"), QStringLiteral("Tests"), QStringLiteral("listen.rtf"), parent), m_speaker(this)
{
    setClientSize(10350, 6210);
    setBackgroundPicture(QStringLiteral("background.jpg"));
    QWidget *a = area();
    const QRect places[] = {twipRect(120, 120, 4935, 2055), twipRect(5280, 120, 4935, 2055),
                            twipRect(120, 3240, 4935, 2055), twipRect(5280, 3240, 4935, 2055)};
    // The box number is also the answer number given to pick: 0 top left, 1 top right, 2 bottom
    // left, 3 bottom right. It is captured by value because the loop variable is gone when the
    // click comes.
    for (int i = 0; i < 4; ++i) {
        m_boxes[i] = new QTextEdit(a);
        m_boxes[i]->setObjectName(QStringLiteral("Box(%1)").arg(i));
        m_boxes[i]->setGeometry(places[i]);
        m_boxes[i]->setReadOnly(true);
        onMousePress(m_boxes[i], [this, i] {
            if (m_test)
                m_test->pick(i);
        });
    }
    auto *listen = pictureButton(QStringLiteral("Listen"), QString(), twipRect(2280, 2400, 5385, 705));
    auto *start = pictureButton(QStringLiteral("Start"), QString(), twipRect(120, 5520, 4905, 585));
    auto *next = pictureButton(QStringLiteral("Next"), QString(), twipRect(5280, 5520, 4905, 585));
    m_correct = new QLabel(QStringLiteral("Correct:"), a);
    m_correct->setGeometry(twipRect(120, 2400, 2175, 255));
    m_wrong = new QLabel(QStringLiteral("Wrong:"), a);
    m_wrong->setGeometry(twipRect(120, 2760, 2175, 255));
    m_face = new QLabel(a);
    m_face->setGeometry(twipRect(7800, 2400, 735, 615));
    m_face->setScaledContents(true);
    m_timer = new QTimer(this);
    // The timer is not single-shot, so once started it fires every two seconds until
    // setTimer(false) or closing stops it.
    m_timer->setInterval(2000);
    addReturnAndHelp();
    rescaleWithWindow(true, true);

    connect(start, &QPushButton::clicked, this, &ListeningTestWindow::start);
    connect(listen, &QPushButton::clicked, this, [this] {
        if (m_test)
            m_test->listen();
    });
    connect(next, &QPushButton::clicked, this, [this] {
        if (m_test)
            m_test->next();
    });
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_test)
            m_test->timerFired();
    });
}

ListeningTestWindow::~ListeningTestWindow() = default;

void ListeningTestWindow::load()
{
    for (QTextEdit *b : m_boxes) {
        b->clear();
        b->setFont(QFont(shared().ChineseDisplayFont, 30));
    }
    m_correct->setText(QStringLiteral("Correct:"));
    m_wrong->setText(QStringLiteral("Wrong:"));
    m_face->clear();
    if (!m_db.isOpen())
        WordDatabase::open(m_db);
    // The shared random source is reseeded before the new test receives it below.
    RandomSource::seedFromClock();
    m_speaker.init();
    m_test = std::make_unique<ListeningTest>(m_db, *this, RandomSource::instance(), &m_speaker);
}

void ListeningTestWindow::closing()
{
    // The order matters: no tick may reach a test that is going away, and the test was built on
    // m_db, so it goes before the database closes.
    m_timer->stop();
    m_test.reset();
    m_db.close();
}

void ListeningTestWindow::start()
{
    if (!m_test)
        load();
    m_test->start(shared().CurrentList);
}

void ListeningTestWindow::showAnswers(const std::array<QString, 4> &answers)
{
    for (int i = 0; i < 4; ++i) {
        m_boxes[i]->setPlainText(answers[i]);
        // setAlignment acts on the current paragraph, so it has to follow the call that replaces
        // the text.
        m_boxes[i]->setAlignment(Qt::AlignCenter);
    }
}

void ListeningTestWindow::showFace(Face face)
{
    m_face->setPixmap(facePicture(face));
}

void ListeningTestWindow::setCounters(const QString &correct, const QString &wrong)
{
    m_correct->setText(correct);
    m_wrong->setText(wrong);
}

void ListeningTestWindow::setTimer(bool on)
{
    if (on)
        m_timer->start();
    else
        m_timer->stop();
}

} // namespace brivola
