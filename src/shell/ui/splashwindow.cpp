/*
 * Shows a start screen that closes itself after a countdown or when the user skips it, and then
 * runs a callback. The constructor lays out pictures, texts and the skip button and starts a
 * one-second timer. Timer ticks and the skip button both end in closeSplash, where m_done makes
 * sure that the closing steps and the callback run at most once.
 */
#include "shell/ui/splashwindow.h"

#include "platform/programfolder.h"
#include "common/ui/picturebutton.h"
#include "common/ui/picturebox.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"

#include <QLabel>
#include <QTimer>

namespace brivola {

namespace {
const char *const kProductName = "Chinese Brivola Trainer";
const char *const kCompany = "Velmora";
const char *const kSecondsLeft = " seconds left ";
const char *const kSkip = "Skip this screen";
const char *const kDonation =
    "Brivola is free. If it helps you learn Chinese, please consider a small voluntary donation: it keeps "
    "the word lists, the stroke animations and the exchange server running for every learner.";

// A missing or unreadable file leaves an empty label in place. Otherwise the picture keeps its
// proportions: a square one in a 200 by 100 place is drawn 100 by 100.
QLabel *picture(QWidget *parent, const QString &file, const QRect &place)
{
    auto *label = new QLabel(parent);
    label->setGeometry(place);
    const QPixmap pix(ProgramFolder::file(file));
    if (!pix.isNull())
        label->setPixmap(pix.scaled(place.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return label;
}
} // namespace

SplashWindow::SplashWindow(std::function<void()> finished, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_finished(std::move(finished))
{
    setObjectName(QStringLiteral("frmSplash"));
    // close() then also schedules the deletion of the window, so it must be created with new and
    // not be used by its owner afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // Fixed before the background is scaled and the window centred, as both depend on the size.
    setFixedSize(px(8715), px(6645));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0xFF));
    // Replaces the plain colour set above when the picture loads; without it that colour stays as
    // the background.
    const QPixmap back(ProgramFolder::file(QStringLiteral("background.jpg")));
    if (!back.isNull())
        pal.setBrush(QPalette::Window, QBrush(back.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    setPalette(pal);
    setAutoFillBackground(true);

    picture(this, QStringLiteral("splash1.png"), twipRect(0, 0, 3015, 1620))->setObjectName(QStringLiteral("Image1"));
    picture(this, QStringLiteral("splash2.png"), twipRect(7320, 3360, 1110, 1590))->setObjectName(QStringLiteral("Image2"));

    auto *product = new QLabel(QString::fromLatin1(kProductName), this);
    product->setObjectName(QStringLiteral("lblProductName"));
    product->setFont(designFont("Arial Black", 25.5, true));
    product->setAlignment(Qt::AlignCenter);
    product->setWordWrap(true);
    product->setGeometry(twipRect(1680, 1440, 5205, 1785));

    auto *donation = new QLabel(QString::fromLatin1(kDonation), this);
    donation->setObjectName(QStringLiteral("Label2"));
    donation->setWordWrap(true);
    donation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    donation->setGeometry(twipRect(120, 3240, 3135, 2880));

    m_secondsLeft = new QLabel(QStringLiteral("10 seconds left"), this);
    m_secondsLeft->setObjectName(QStringLiteral("Tid"));
    m_secondsLeft->setFont(designFont("MS Sans Serif", 12, false));
    m_secondsLeft->setGeometry(twipRect(3480, 4080, 3015, 375));

    auto *version = new QLabel(QStringLiteral("Version ") + QStringLiteral(BRIVOLA_VERSION), this);
    version->setObjectName(QStringLiteral("lblversion"));
    version->setFont(designFont("Arial", 12, true));
    // Sizes the label to its text first, since the move below needs the real height to set it on
    // the bottom line.
    version->adjustSize();
    // The version and the company's name sit on the bottom line, clear of the window's edge.
    const int bottomMargin = 6;
    version->move(px(120), height() - version->height() - bottomMargin);
    auto *company = new QLabel(QString::fromLatin1(kCompany), this);
    company->setObjectName(QStringLiteral("lblCompanyProduct"));
    company->setFont(designFont("Arial", 18, true));
    company->adjustSize();
    company->move(width() - company->width() - px(240), height() - company->height() - bottomMargin);

    m_skipButton = new PictureBox(this);
    m_skipButton->setObjectName(QStringLiteral("cmd1"));
    m_skipButton->setGeometry(twipRect(3360, 5760, 2025, 825));
    m_skipButton->setFont(designFont("Arial", 9, true));
    m_skipButton->setBackColor(0x0000FFFF);
    m_skipButton->setForeColor(0x00800000);
    m_skipPainter = new PictureButton(this);
    m_skipPainter->InitButton(m_skipButton, QString::fromLatin1(kSkip), true, 0.75f, 7, 25, true);
    connect(m_skipButton, &PictureBox::clicked, this, &SplashWindow::skip);

    m_countdownTimer = new QTimer(this);
    m_countdownTimer->setInterval(1000);
    connect(m_countdownTimer, &QTimer::timeout, this, &SplashWindow::tick);
    m_countdownTimer->start();

    CentreWindow(this);
}

void SplashWindow::tick()
{
    if (m_done)
        return;
    // The last second is shown in full: at 2 the tick shows "1 seconds left", and the next tick,
    // finding 1, closes the window.
    if (m_countdown > 1) {
        --m_countdown;
        m_secondsLeft->setText(QString::number(m_countdown) + QString::fromLatin1(kSecondsLeft));
        return;
    }
    closeSplash();
}

void SplashWindow::skip()
{
    m_countdownTimer->stop();
    closeSplash();
}

void SplashWindow::closeSplash()
{
    // A skip and a tick can both arrive here; the second one finds m_done set and leaves.
    if (m_done)
        return;
    m_done = true;
    m_countdownTimer->stop();
    // Deletion on close is deferred to the event loop, so m_finished can still be read and called
    // after this line.
    close();
    if (m_finished)
        m_finished();
}

} // namespace brivola
