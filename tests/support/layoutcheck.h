#pragma once
// Looks at a shown window the way a learner would: every caption fits its control (by the
// control's own font metrics), no two visible controls that carry text or take input overlap
// (pictures behind them may), every control lies inside the window, captions are readable and
// the window fits a 1280 x 800 screen. Returns one line per fault, empty when the window is fine.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextDocument>
#include <QWidget>

#include <vector>

namespace brivola::test {

// The smallest caption size a learner reads without effort.
constexpr double ReadablePoints = 8.0;
// The screen every window has to fit, less a title bar and a frame.
constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 800;
constexpr int WindowDecoration = 40;

inline QString describe(const QWidget *w)
{
    QString name = w->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(w->metaObject()->className());
    QString text;
    if (auto *l = qobject_cast<const QLabel *>(w))
        text = l->text();
    else if (auto *b = qobject_cast<const QAbstractButton *>(w))
        text = b->text();
    else if (auto *g = qobject_cast<const QGroupBox *>(w))
        text = g->title();
    if (!text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(text.left(40));
    return name;
}

// Widgets that draw their own insides (lists, combo boxes, spin boxes, tab bars): their children
// are theirs to place.
inline bool isComposite(const QWidget *w)
{
    return qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTabBar *>(w);
}

inline bool insideComposite(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (isComposite(p))
            return true;
    return false;
}

inline QString plainCaption(QString text)
{
    // "&&" shows one ampersand, a single "&" marks the shortcut and is not drawn.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

inline bool carriesText(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return !l->text().trimmed().isEmpty();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return !b->text().trimmed().isEmpty() || !b->icon().isNull();
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return !g->title().isEmpty();
    return false;
}

inline bool takesInput(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QAbstractSlider *>(w)
        || (qobject_cast<const QAbstractScrollArea *>(w) && !qobject_cast<const QLabel *>(w));
}

// The caption's faults: it does not fit, or it is too small to read.
inline QStringList captionProblems(const QWidget *w)
{
    QStringList out;
    const QFontMetrics fm(w->font());
    auto tooSmall = [&] {
        const double points = w->font().pointSizeF();
        if (points > 0 && points < ReadablePoints)
            out << describe(w) + QStringLiteral(": caption of %1 pt").arg(points);
    };
    auto misfit = [&](QSize need, QSize has) {
        out << describe(w) + QStringLiteral(": needs %1 x %2, has %3 x %4")
                                 .arg(need.width())
                                 .arg(need.height())
                                 .arg(has.width())
                                 .arg(has.height());
    };
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        if (l->text().trimmed().isEmpty() || !l->pixmap().isNull())
            return out;
        tooSmall();
        QRect r = l->contentsRect();
        r.adjust(l->margin(), l->margin(), -l->margin(), -l->margin());
        const bool rich = l->textFormat() == Qt::RichText
            || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        QSize need;
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(l->font());
            doc.setDocumentMargin(0);
            doc.setHtml(l->text());
            if (l->wordWrap())
                doc.setTextWidth(r.width());
            need = QSize(int(doc.idealWidth()), int(doc.size().height()));
            if (l->wordWrap())
                need.setWidth(0);
        } else if (l->wordWrap()) {
            need = fm.boundingRect(QRect(0, 0, r.width(), 100000), Qt::TextWordWrap | int(l->alignment()), l->text())
                       .size();
            need.setWidth(0);
        } else {
            need = fm.size(Qt::TextShowMnemonic, l->text());
        }
        if (need.width() > r.width() + 1 || need.height() > r.height() + 2)
            misfit(need, r.size());
        return out;
    }
    if (auto *b = qobject_cast<const QPushButton *>(w)) {
        const QString text = plainCaption(b->text());
        if (text.trimmed().isEmpty())
            return out;
        tooSmall();
        if (b->property("wordWrap").toBool()) {
            // A button that wraps its caption draws it inside its edge, line by line.
            const QRect r = b->rect().adjusted(4, 2, -4, -2);
            const QRect need = fm.boundingRect(r, Qt::AlignCenter | Qt::TextWordWrap, text);
            if (need.width() > r.width() || need.height() > r.height())
                misfit(need.size(), r.size());
            return out;
        }
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.features = b->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
        const QRect r = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        int width = fm.horizontalAdvance(text);
        if (!b->icon().isNull())
            width += b->iconSize().width() + 4;
        if (width > r.width() || fm.height() > r.height() + 4)
            misfit(QSize(width, fm.height()), r.size());
        return out;
    }
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
        auto *b = static_cast<const QAbstractButton *>(w);
        if (b->text().trimmed().isEmpty())
            return out;
        tooSmall();
        const QSize need = b->sizeHint();
        if (need.width() > b->width() || fm.height() > b->height() + 2)
            misfit(QSize(need.width(), fm.height()), b->size());
        return out;
    }
    if (auto *g = qobject_cast<const QGroupBox *>(w)) {
        if (g->title().isEmpty())
            return out;
        tooSmall();
        const int need = fm.horizontalAdvance(plainCaption(g->title())) + 8;
        if (need > g->width())
            out << describe(w) + QStringLiteral(": title needs %1, has %2").arg(need).arg(g->width());
    }
    return out;
}

inline QRect placeIn(const QWidget *w, const QWidget *window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// Where a control shows its text or takes input. A group box is a frame that other controls may
// stand on: only its title counts.
inline QRect textPlaceIn(const QWidget *w, const QWidget *window)
{
    if (auto *g = qobject_cast<const QGroupBox *>(w)) {
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxLabel;
        const QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        return title.translated(w->mapTo(window, QPoint(0, 0)));
    }
    return placeIn(w, window);
}

inline QStringList layoutProblems(QWidget *window)
{
    QStringList out;
    if (window->width() > ScreenWidth || window->height() > ScreenHeight - WindowDecoration)
        out << QStringLiteral("window is %1 x %2, larger than a %3 x %4 screen")
                   .arg(window->width())
                   .arg(window->height())
                   .arg(ScreenWidth)
                   .arg(ScreenHeight);
    const QRect inside = window->rect();
    std::vector<QWidget *> controls;
    const auto all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (w->isWindow() || !w->isVisibleTo(window) || insideComposite(w, window))
            continue;
        if (w->width() <= 0 || w->height() <= 0)
            continue;
        out << captionProblems(w);
        const QRect place = placeIn(w, window);
        if (!inside.contains(place))
            out << describe(w) + QStringLiteral(": at %1,%2 %3 x %4 lies outside the window of %5 x %6")
                                     .arg(place.x())
                                     .arg(place.y())
                                     .arg(place.width())
                                     .arg(place.height())
                                     .arg(inside.width())
                                     .arg(inside.height());
        // A control that lets the mouse through is a picture: it may stand over others.
        if ((carriesText(w) || takesInput(w)) && !w->testAttribute(Qt::WA_TransparentForMouseEvents))
            controls.push_back(w);
    }
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            QWidget *a = controls[i];
            QWidget *b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            const QRect common = textPlaceIn(a, window).intersected(textPlaceIn(b, window));
            if (common.width() > 1 && common.height() > 1)
                out << describe(a) + QStringLiteral(" overlaps ") + describe(b);
        }
    return out;
}

} // namespace brivola::test
