/*
 * Holds what the drawing windows share: the block of candidate labels, the wiring between a pad
 * and its lookup, and the playing of a stored animation. Pad events feed the lookup and draw the
 * ink, the owner passes the found characters to CandidateLabels, and a click on a filled label
 * comes back as chosen. The owner typically answers that with showStoredAnimation(), which writes
 * the page before the browser loads it.
 */
#include "strokes/ui/candidatelabels.h"

#include "common/charcodelist.h"
#include "common/ui/htmlview.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "strokes/strokelookup.h"
#include "strokes/strokeorderpage.h"
#include "strokes/ui/writingpad.h"

#include <QApplication>

#include <QMouseEvent>

namespace brivola {

// Text and tag are set from the same unit and must stay in step: the text is what the user sees,
// the tag is what a click reports. U+8FD9 gets the tag "-28711".
void CandidateLabel::setCandidate(char16_t unit)
{
    setText(QString(QChar(unit)));
    m_tag = QString::number(toSigned16(unit));
}

// QLabel::clear() removes only the text, so the tag is cleared separately.
void CandidateLabel::empty()
{
    clear();
    m_tag.clear();
}

// Reports on the press, not the release, and for any mouse button.
void CandidateLabel::mousePressEvent(QMouseEvent *e)
{
    QLabel::mousePressEvent(e);
    emit clicked();
}

CandidateLabels::CandidateLabels(QWidget *parent, int count, int perRow, QPoint origin, QSize step, QSize size,
                                 const QFont &font)
    : QObject(parent)
{
    for (int k = 0; k < count; ++k) {
        auto *label = new CandidateLabel(parent);
        label->setObjectName(QStringLiteral("Chars(%1)").arg(k));
        // Label 9 with seven per row stands in column 2 (9 % 7) of row 1 (9 / 7), both counted
        // from 0.
        label->setGeometry(QRect(origin + QPoint(step.width() * (k % perRow), step.height() * (k / perRow)), size));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(font);
        label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        label->setAutoFillBackground(true);
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, QColor(255, 192, 128));
        label->setPalette(pal);
        connect(label, &CandidateLabel::clicked, this, [this, label] {
            // An empty label has an empty tag, which toInt() would turn into 0 and report as a
            // character.
            if (label->text().isEmpty())
                return;
            emit chosen(fromSigned16(label->tag().toInt()));
        });
        m_labels.append(label);
    }
}

void CandidateLabels::show(const QList<char16_t> &units)
{
    emptyAll();
    // Characters beyond the number of labels are dropped; with fewer, the remaining labels stay
    // empty.
    for (qsizetype k = 0; k < units.size() && k < m_labels.size(); ++k)
        m_labels.at(k)->setCandidate(units.at(k));
}

void CandidateLabels::emptyAll()
{
    for (CandidateLabel *label : m_labels)
        label->empty();
}

QPushButton *namedButton(QWidget *parent, const char *name, const char *caption, const QRect &place)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    return b;
}

void runCreateList(Database &characters)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const StrokeOrderRebuild result = RebuildStrokeOrders(characters);
    // Restored before the message so that the wait cursor does not stand over it.
    QApplication::restoreOverrideCursor();
    Messages::show(result.ok ? QString::fromLatin1(RebuildDoneText) : QString::fromLatin1(RebuildFailedText).arg(result.error));
}

// The lambdas keep pad and lookup by pointer and reference, so the lookup must outlive the
// connections; these end when pad or context is destroyed.
void connectLookupPad(WritingPad *pad, StrokeLookup &lookup, QObject *context, const std::function<void()> &strokeEnded,
                      const std::function<void(QPointF)> &moved)
{
    QObject::connect(pad, &WritingPad::pressed, context, [pad, &lookup](QPointF at) {
        lookup.writing().press(at);
        pad->drawDot(at);
    });
    QObject::connect(pad, &WritingPad::moved, context, [pad, &lookup, moved](QPointF at) {
        // Movement without a press before it neither draws nor measures.
        if (!lookup.writing().drawing())
            return;
        // The callback runs before the lookup takes the point, so it still sees the stroke as it
        // was up to the previous one.
        if (moved)
            moved(at);
        lookup.writing().move(at);
        pad->lineTo(at);
    });
    QObject::connect(pad, &WritingPad::released, context, strokeEnded);
}

void showStoredAnimation(Database &characters, HtmlView *browser, char16_t unit)
{
    QString page;
    // A failed query or a missing row leaves page empty, and the steps below run all the same.
    if (auto q = characters.query(QStringLiteral("SELECT strokeanimation FROM chinese WHERE nummer = ?"),
                                  {static_cast<int>(toSigned16(unit))});
        q && q->next())
        page = q->value(0).toString();
    const auto outcome = StrokeOrderPage::writeLines({page});
    StrokeOrderPage::report(outcome);
    browser->show();
    browser->navigate(StrokeOrderPage::path());
}

} // namespace brivola
