/*
 * Draws a frameless pop-up and fills it from the character database. showFor() reuses the window
 * remembered by openInstance() or creates it, setEntries() rebuilds the row of large characters,
 * and showCharInfo() fills the value rows for one of them. Clicks come in through eventFilter(),
 * which turns the clicked label into its position and calls showCharInfo() with it. This rests on
 * m_labels and m_codes sharing one index.
 */
#include "dictionary/ui/characterinfowindow.h"

#include "common/referencedatabases.h"
#include "common/ui/twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace brivola {

namespace {

// The QPointer turns null by itself when the window is deleted, so showFor() never meets a
// dangling pointer. It is returned by reference so that showFor() can store a new window in it.
QPointer<CharacterInfoWindow> &openInstance()
{
    static QPointer<CharacterInfoWindow> window;
    return window;
}

// Sizes and positions are in twips, 1440 to the inch, and go through px() or twipRect() before
// use. At 96 dpi, with 15 twips to a pixel, 8985 is 599 pixels.
constexpr int WindowWidth = 8985;
constexpr int WindowHeight = 5400;
constexpr int FirstLabelLeft = 480;
constexpr int NextLabelLeft = 1335;
constexpr int LabelStep = 615;
constexpr int LabelTop = 720;

// Top of each row, in CharacterInfo::Row order.
constexpr int RowTops[CharacterInfo::RowCount] = {1320, 1680, 2040, 2400, 3000, 3360, 3720, 4080, 4440, 4800};

int captionWidth(int row)
{
    switch (row) {
    case CharacterInfo::Translation:
    case CharacterInfo::StrokesBesideRadical:
    case CharacterInfo::TotalStrokes:
        return 1335;
    case CharacterInfo::JapaneseOn:
        return 1455;
    case CharacterInfo::JapaneseKun:
        return 1695;
    default:
        return 1215;
    }
}

QFont characterFont()
{
    QFont f = designFont("Times New Roman", 21.75);
    f.setStyleHint(QFont::Serif);
    // Qt tries the families in order for a glyph, so the CJK fonts step in for the characters that
    // the serif faces lack.
    f.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                   QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    return f;
}

} // namespace

CharacterInfoWindow *CharacterInfoWindow::instance() { return openInstance(); }

CharacterInfoWindow *CharacterInfoWindow::showFor(const QStringList &codes, bool simplified)
{
    QPointer<CharacterInfoWindow> &window = openInstance();
    if (!window) {
        window = new CharacterInfoWindow;
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            // Centred at creation only; a pop-up that is already open is refilled where it stands.
            window->move(area.center() - window->rect().center());
        }
    }
    window->setEntries(codes, simplified);
    window->show();
    // show() does nothing for a window that is already visible, so raise() brings it out from
    // behind others.
    window->raise();
    return window;
}

CharacterInfoWindow::CharacterInfoWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmInfo"));
    setWindowTitle(Caption);
    // Closing deletes the window, which empties the pointer in openInstance(); the next showFor()
    // then builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(WindowWidth), px(WindowHeight));
    ReferenceDatabases::open(m_characters, ReferenceDatabases::Kind::Characters);

    auto *caption = new QLabel(Caption, this);
    caption->setObjectName(QStringLiteral("lblCaption"));
    caption->setFont(designFont("MS Sans Serif", 9.75, true));
    caption->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0);"));
    caption->adjustSize();
    caption->move(px(140), px(100));

    m_close = new QLabel(this);
    m_close->setObjectName(QStringLiteral("imgClose"));
    m_close->setToolTip(CloseTip);
    m_close->setGeometry(px(WindowWidth - 240 - 70), px(70), px(240), px(180));
    m_close->setStyleSheet(QStringLiteral("background: rgb(200, 0, 0); border: 1px solid rgb(90, 0, 0);"));
    m_close->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so presses on it are caught in eventFilter().
    m_close->installEventFilter(this);

    auto *hint = new QLabel(Hint, this);
    hint->setObjectName(QStringLiteral("Label2"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setGeometry(twipRect(1080, 360, 7215, 255));

    const QFont captionFont = designFont("MS Sans Serif", 9.75, true);
    for (int row = 0; row < CharacterInfo::RowCount; ++row) {
        // This caption alone wraps, so it gets a height of 615 instead of 255.
        const bool tall = row == CharacterInfo::StrokesBesideRadical;
        auto *label = new QLabel(CharacterInfo::captions()[static_cast<size_t>(row)], this);
        label->setObjectName(QStringLiteral("Label10(%1)").arg(row));
        label->setFont(captionFont);
        label->setWordWrap(tall);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setGeometry(twipRect(360, RowTops[row], captionWidth(row), tall ? 615 : 255));
        auto *value = new QLabel(this);
        // Keeps database text that looks like markup from being rendered as rich text.
        value->setTextFormat(Qt::PlainText);
        value->setObjectName(QStringLiteral("LblTxt(%1)").arg(row));
        value->setStyleSheet(QStringLiteral("color: rgb(255, 255, 128);"));
        value->setGeometry(twipRect(1800, RowTops[row], 6855, 255));
        m_values[static_cast<size_t>(row)] = value;
    }
}

CharacterInfoWindow::~CharacterInfoWindow() = default;

void CharacterInfoWindow::setEntries(const QStringList &codes, bool simplified)
{
    // qDeleteAll() frees the labels but leaves their pointers in the list, so clear() must follow
    // before anything walks it.
    qDeleteAll(m_labels);
    m_labels.clear();
    m_codes = codes;
    const QStringList texts = CharacterInfo::labelTexts(m_characters, codes, simplified);
    const QFont font = characterFont();
    for (int k = 0; k < texts.size(); ++k) {
        auto *label = new QLabel(texts.at(k), this);
        label->setObjectName(QStringLiteral("Label1(%1)").arg(k));
        label->setTextFormat(Qt::PlainText);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        // The first character stands apart and the rest follow in even steps: k = 0, 1, 2, 3 gives
        // 480, 1335, 1950, 2565.
        const int left = k == 0 ? FirstLabelLeft : NextLabelLeft + LabelStep * (k - 1);
        label->setGeometry(twipRect(left, LabelTop, 615, 615));
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        // A child added to a window that is already visible stays hidden until it is shown itself.
        label->show();
        m_labels.append(label);
    }
    showCharInfo(0);
}

void CharacterInfoWindow::showCharInfo(int index)
{
    // The character whose rows are on show stands out.
    for (int k = 0; k < m_labels.size(); ++k)
        m_labels[k]->setStyleSheet(k == index ? QStringLiteral("color: rgb(0, 0, 64); border: 1px solid rgb(255, 255, 128);")
                                              : QStringLiteral("color: rgb(0, 0, 64);"));
    // An index outside the codes, such as 0 for an empty list, asks for the details of an empty
    // code and highlights no label.
    const QString code = index >= 0 && index < m_codes.size() ? m_codes.at(index) : QString();
    const CharacterInfo::Details rows = CharacterInfo::details(m_characters, code);
    for (size_t row = 0; row < rows.size(); ++row)
        m_values[row]->setText(rows[row]);
}

QString CharacterInfoWindow::rowText(int row) const
{
    return row >= 0 && row < CharacterInfo::RowCount ? m_values[static_cast<size_t>(row)]->text() : QString();
}

bool CharacterInfoWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == m_close) {
            // Closing deletes through deleteLater(), so the filter can still return normally.
            // Other buttons are swallowed without effect.
            if (mouse->button() == Qt::LeftButton)
                close();
            return true;
        }
        // The cast serves the pointer comparison alone; `watched` is not used as a label unless it
        // is found in the list.
        const qsizetype index = m_labels.indexOf(static_cast<QLabel *>(watched));
        if (index >= 0) {
            showCharInfo(int(index));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CharacterInfoWindow::paintEvent(QPaintEvent *)
{
    // A dark metallic frame around a flat grey-green panel.
    QPainter p(this);
    QLinearGradient metal(0, 0, width(), height());
    metal.setColorAt(0.0, QColor(95, 100, 105));
    metal.setColorAt(0.5, QColor(40, 44, 48));
    metal.setColorAt(1.0, QColor(80, 84, 90));
    p.fillRect(rect(), metal);
    // The top margin is wider (300 against 120) to leave a strip of the frame for the caption and
    // the close button.
    const QRect panel = rect().adjusted(px(120), px(300), -px(120), -px(120));
    p.fillRect(panel, QColor(92, 112, 100));
    p.setPen(QColor(20, 22, 24));
    // A one-pixel outline drawn on a QRect reaches one pixel beyond its right and bottom edges,
    // hence the -1.
    p.drawRect(panel.adjusted(0, 0, -1, -1));
}

} // namespace brivola
