/*
 * Draws the two stroke-order pop-ups over a shared borderless base window. The base paints the
 * background, or a gradient when the picture did not load, and closes on a left click that its
 * event filter catches on the close label. The animation pop-up loads the stored page on showing,
 * and again when its folder changes and the file's time differs from the one last loaded. The
 * chart is painted once into an image at construction and then shown by a label.
 */
#include "strokes/ui/strokepopup.h"

#include "common/ui/htmlview.h"
#include "common/ui/twips.h"
#include "common/referencedatabases.h"
#include "platform/programfolder.h"
#include "strokes/strokedata.h"
#include "strokes/strokeorderpage.h"
#include "strokes/ui/strokeanimationview.h"
#include "common/ui/windowhabits.h"

#include <QFileInfo>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSqlQuery>

namespace brivola {

namespace {

// The close picture: a small cross on a dark square.
QPixmap closePicture(QSize size)
{
    QPixmap pm(size);
    pm.fill(QColor(0x60, 0x10, 0x10));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xFF, 0xE0, 0x60), 2));
    const int m = 3;
    // The cross is a centred square inside a margin of 3 pixels: for 16 x 12 the side is 12 - 6 =
    // 6 and its corner lies at (5, 3).
    const int side = std::min(size.width(), size.height()) - 2 * m;
    const QRect cross((size.width() - side) / 2, (size.height() - side) / 2, side, side);
    p.drawLine(cross.topLeft(), cross.bottomRight());
    p.drawLine(cross.topRight(), cross.bottomLeft());
    return pm;
}

} // namespace

StrokePopup::StrokePopup(const QString &objectName, const QString &backgroundPicture, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twipRect(0, 0, 10530, 7515).size());
    m_background.load(ProgramFolder::file(backgroundPicture));
    m_close = new QLabel(this);
    m_close->setObjectName(QStringLiteral("imgClose"));
    m_close->setToolTip(QStringLiteral("Close"));
    m_close->resize(twipRect(0, 0, 240, 180).size());
    m_close->setPixmap(closePicture(m_close->size()));
    m_close->setCursor(Qt::PointingHandCursor);
    // QLabel has no click signal, so the window filters the label's events itself.
    m_close->installEventFilter(this);
    PopupResize();
    CentreWindow(this);
}

void StrokePopup::setCaption(const QString &text)
{
    m_caption = new QLabel(text, this);
    m_caption->setObjectName(QStringLiteral("lblCaption"));
    m_caption->setFont(designFont("MS Sans Serif", 9.75, true));
    m_caption->setStyleSheet(QStringLiteral("color: yellow; background: transparent;"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->adjustSize();
    // The base constructor placed the close picture before any caption existed, so the new label
    // needs this second call.
    PopupResize();
}

void StrokePopup::PopupResize()
{
    m_close->move(width() - m_close->width() - px(CloseMargin), px(CloseMargin));
    if (m_caption)
        m_caption->move(px(140), px(100));
}

void StrokePopup::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PopupResize();
}

bool StrokePopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_close && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void StrokePopup::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The picture is drawn at its own size from the top left, without scaling, while the fallback
    // fills the whole window.
    if (m_background.isNull())
        paintFallbackBackground(p);
    else
        p.drawPixmap(0, 0, m_background);
}

void StrokePopup::paintFallbackBackground(QPainter &p)
{
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(0x7A, 0x14, 0x10));
    g.setColorAt(1, QColor(0x2E, 0x06, 0x06));
    p.fillRect(rect(), g);
    p.setPen(QPen(QColor(0xD8, 0xA8, 0x40), 2));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

// ---- the animation pop-up ----------------------------------------------------------------------

StrokeOrderPopup::StrokeOrderPopup(QWidget *parent)
    : StrokePopup(QStringLiteral("Strokeorder"), QStringLiteral("background3.jpg"), parent), m_browser(new HtmlView(this)),
      m_watcher(new QFileSystemWatcher(this))
{
    setCaption(QString::fromLatin1(Caption));
    setWindowTitle(QString::fromLatin1(Caption));
    m_browser->setObjectName(QStringLiteral("Browser"));
    m_browser->setGeometry(twipRect(2400, 840, 6015, 6015));
    // The page is replaced whole (written beside and renamed), so the folder is watched.
    m_watcher->addPath(QFileInfo(StrokeOrderPage::path()).absolutePath());
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &StrokeOrderPopup::pageMayHaveChanged);
    // The page is read when the window is shown (showEvent), once: a stored page from another
    // learner may be as long as a page may be.
}

void StrokeOrderPopup::loadPage()
{
    // The time is noted before loading: if the page is written again during the load, the stamps
    // differ and the next folder signal loads it once more.
    m_loadedStamp = QFileInfo(StrokeOrderPage::path()).lastModified();
    // A failed load empties the view, so the previous page does not pass for the current one.
    if (!m_browser->navigate(StrokeOrderPage::path()))
        m_browser->setHtml(QString());
}

void StrokeOrderPopup::pageMayHaveChanged()
{
    // The signal reports any change in the folder, so the file time decides whether the page
    // itself is new. A hidden window skips the load because showEvent does it.
    if (isVisible() && QFileInfo(StrokeOrderPage::path()).lastModified() != m_loadedStamp)
        loadPage();
}

void StrokeOrderPopup::showEvent(QShowEvent *event)
{
    // The caller has just written strokes.html: show what it holds now, also when the window
    // was still open from an earlier call.
    if (!event->spontaneous())
        loadPage();
    StrokePopup::showEvent(event);
}

// ---- the chart ---------------------------------------------------------------------------------

StrokeOrderChart::StrokeOrderChart(QWidget *parent)
    : StrokePopup(QStringLiteral("Strokeorderchart"), QStringLiteral("background2.jpg"), parent)
{
    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(twipRect(2760, 600, 5730, 6450));
    image->setPixmap(QPixmap::fromImage(drawChart()));
    image->setScaledContents(true);
    imgClose()->raise();
}

// Lays out seven boxes in two columns. The size is used up exactly: 3 gaps of 6 plus 2 boxes of
// 182 make a width of 382, and four rows of 106 plus one gap make a height of 430.
QImage StrokeOrderChart::drawChart()
{
    struct Rule { const char *caption; char16_t example; };
    static const Rule rules[] = {
        {"Top to bottom", u'三'},          {"Left to right", u'川'},
        {"Top left to bottom right", u'口'}, {"Outside to inside", u'月'},
        {"Horizontal before vertical", u'十'}, {"Left slants before right", u'人'},
        {"Centre before two sides", u'小'},
    };
    QImage chart(382, 430, QImage::Format_RGB32);
    chart.fill(QColor(0xF4, 0x9A, 0x2C));
    QPainter p(&chart);
    p.setRenderHint(QPainter::Antialiasing);
    Database characters;
    ReferenceDatabases::open(characters, ReferenceDatabases::Kind::Characters);
    QFont captionFont = designFont("Arial", 7.5, true);
    p.setFont(captionFont);
    const int boxW = 182, boxH = 100, gap = 6;
    for (int i = 0; i < 7; ++i) {
        const int col = i % 2, row = i / 2;
        QRect box(gap + col * (boxW + gap), gap + row * (boxH + gap), boxW, boxH);
        // The seventh box is alone in its row and is centred: (382 - 182) / 2 = 100.
        if (i == 6)
            box.moveLeft((chart.width() - boxW) / 2);
        p.setPen(QPen(QColor(0x80, 0x30, 0x00), 1.5));
        p.setBrush(QColor(0xFF, 0xF4, 0xE0));
        p.drawRoundedRect(box, 6, 6);
        p.setPen(QColor(0x50, 0x18, 0x00));
        p.drawText(box.adjusted(4, 2, -4, 0), Qt::AlignTop | Qt::AlignHCenter, QString::fromLatin1(rules[i].caption));
        std::optional<StrokeData> data;
        if (characters.isOpen()) {
            // Characters are looked up by their signed 16-bit code. The examples lie below U+8000,
            // so theirs stay positive: U+4E09 becomes 19977.
            auto q = characters.query(QStringLiteral("SELECT strokeanimation FROM chinese WHERE nummer = ?"),
                                      {static_cast<int>(static_cast<std::int16_t>(rules[i].example))});
            if (q && q->next())
                data = AnimationPage::read(q->value(0).toString());
        }
        // Without a readable animation (no database, no row, no strokes) the character is drawn
        // from the font instead. This also keeps n below from being 0, by which the cell width is
        // divided.
        if (!data || data->isEmpty()) {
            QFont big = p.font();
            big.setPixelSize(40);
            p.save();
            p.setFont(big);
            p.drawText(box.adjusted(0, 16, 0, 0), Qt::AlignCenter, QString(QChar(rules[i].example)));
            p.restore();
            continue;
        }
        // The character built up stroke by stroke, one cell per stroke.
        const int n = std::min<int>(static_cast<int>(data->strokes.size()), 4);
        // Three strokes give (182 - 8 - 8) / 3 = 55 pixels per cell, four give 40, and the cap of
        // 56 holds for one or two.
        const int cell = std::min(56, (boxW - 8 - (n - 1) * 4) / n);
        const int left = box.center().x() - (n * (cell + 4) - 4) / 2;
        for (int k = 0; k < n; ++k) {
            // Longer characters are spread over four cells: six strokes are shown as 1, 3, 4 and 6
            // strokes, and the last cell holds the complete character.
            const int upTo = data->strokes.size() <= 4 ? k + 1
                                                       : static_cast<int>((k + 1) * data->strokes.size() / n);
            const QRectF c(left + k * (cell + 4), box.top() + 18 + (boxH - 18 - cell) / 2, cell, cell);
            p.setPen(QPen(QColor(0xD0, 0xB0, 0xA0), 1));
            p.setBrush(Qt::white);
            p.drawRect(c);
            p.save();
            p.translate(c.topLeft());
            // From here points are in grid units, and so is the pen width of 22, which scales with
            // the cell.
            p.scale(c.width() / StrokeData::GridSize, c.height() / StrokeData::GridSize);
            for (int s = 0; s < upTo; ++s) {
                const Stroke &stroke = data->strokes.at(s);
                QPainterPath path;
                for (qsizetype j = 0; j < stroke.points.size(); ++j)
                    j == 0 ? path.moveTo(stroke.points.at(j)) : path.lineTo(stroke.points.at(j));
                QPen pen(s == upTo - 1 ? QColor(0xC0, 0x20, 0x10) : QColor(0x20, 0x20, 0x20), 22);
                pen.setCapStyle(Qt::RoundCap);
                pen.setJoinStyle(Qt::RoundJoin);
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                p.drawPath(path);
            }
            p.restore();
        }
    }
    return chart;
}

} // namespace brivola
