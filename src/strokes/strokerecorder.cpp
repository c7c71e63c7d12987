/*
 * Keeps the state of the stroke recorder: the recorded text, the stroke in progress, the chosen
 * tags and which controls are enabled. A stroke runs through startStroke, press, endStroke and
 * then acceptStroke or clearStroke, and those that switch controls do so through a row of one
 * table. The text in m_strokeData grows by one header and its points per stroke, with
 * m_currentStroke repeating the newest part so that it can be cut off again.
 */
#include "strokes/strokerecorder.h"

#include "strokes/strokedata.h"

namespace brivola {

namespace {
constexpr auto K = StrokeRecorder::Switch::Keep;
constexpr auto On = StrokeRecorder::Switch::On;
constexpr auto Off = StrokeRecorder::Switch::Off;
} // namespace

const std::array<StrokeRecorder::Row, RecorderEventCount> &StrokeRecorder::buttonTable()
{
    // Columns: Download Character, Start stroke, End stroke, Test stroke, Test Character,
    // Upload Character, pad, options. Rows in the order of RecorderEvent.
    static const std::array<Row, RecorderEventCount> table{{
        {On, Off, Off, Off, Off, Off, Off, On}, // window loaded
        {K, On, K, K, K, K, K, K},              // claim
        {K, On, K, K, K, K, K, K},              // pick
        {Off, Off, On, Off, K, Off, On, Off},   // "Start stroke", a direction chosen
        {On, Off, Off, On, On, K, Off, On},     // "End stroke "
        {K, On, K, K, K, K, K, K},              // "Accept stroke"
        {K, On, Off, K, K, K, Off, On},         // "Clear this stroke"
        {K, Off, K, Off, K, On, K, K},          // "Test Character"
        {K, K, K, K, K, Off, K, K},             // upload delivered
    }};
    return table;
}

StrokeRecorder::StrokeRecorder()
{
    // The Loaded row holds no Keep, so this gives every control a definite state.
    apply(RecorderEvent::Loaded);
}

void StrokeRecorder::apply(RecorderEvent event)
{
    const Row &row = buttonTable()[static_cast<int>(event)];
    for (int c = 0; c < RecorderControlCount; ++c) {
        // Keep leaves the control as earlier events set it, so the outcome of an event can depend
        // on those before it.
        if (row[c] != Switch::Keep)
            m_enabled[c] = row[c] == Switch::On;
    }
}

QString StrokeRecorder::testStrokeCaption() const
{
    return QString::fromLatin1(m_strokePreview ? RecorderTexts::TestStrokeReturn : RecorderTexts::TestStroke);
}

void StrokeRecorder::showPad()
{
    m_strokePreview = false;
    m_previewShown = false;
}

void StrokeRecorder::correctLast(QChar other, QChar to)
{
    // The search runs backwards, so it meets the newest stroke's tag first. Matching the wanted
    // tag as well stops it there when nothing has to change; otherwise an older stroke would be
    // altered. With x as direction, choosing N turns "#xPR:1,2;" into "#xNR:1,2;".
    for (qsizetype i = m_strokeData.size() - 1; i >= 0; --i) {
        if (m_strokeData.at(i) == other || m_strokeData.at(i) == to) {
            m_strokeData[i] = to;
            break;
        }
    }
}

bool StrokeRecorder::chooseDirection(QChar tag)
{
    // The choice is kept even when the last stroke is already accepted; it then applies to the
    // next stroke only.
    m_direction = tag;
    if (m_accepted)
        return false;
    showPad();
    const qsizetype hash = m_strokeData.lastIndexOf(u'#');
    // startStroke puts the direction right after "#". One character replaces another, so the
    // length stays the same and clearStroke still cuts off the right amount.
    if (hash >= 0 && hash + 1 < m_strokeData.size())
        m_strokeData[hash + 1] = tag;
    m_dataBox = m_strokeData;
    return true;
}

bool StrokeRecorder::chooseTag(QChar &slot, QChar tag, QChar other)
{
    // slot refers to m_flow or m_radical, so the tag is stored for the next stroke before the
    // accepted test can return.
    slot = tag;
    if (m_accepted)
        return false;
    showPad();
    correctLast(other, tag);
    m_dataBox = m_strokeData;
    return true;
}

bool StrokeRecorder::chooseFlow(QChar tag) { return chooseTag(m_flow, tag, tag == u'P' ? u'N' : u'P'); }

bool StrokeRecorder::chooseRadical(QChar tag) { return chooseTag(m_radical, tag, tag == u'R' ? u'O' : u'R'); }

void StrokeRecorder::claimed(std::int16_t number)
{
    m_character = number;
    m_strokeData.clear();
    m_currentStroke.clear();
    m_points.clear();
    m_dataBox.clear();
    showPad();
    apply(RecorderEvent::Claim);
}

void StrokeRecorder::picked(std::int16_t number)
{
    // The strokes on record belong to the glyph that was on the pad: they go with it, and so
    // does a stroke in progress.
    m_character = number;
    m_strokeData.clear();
    m_currentStroke.clear();
    m_points.clear();
    m_dataBox.clear();
    m_accepted = true;
    m_acceptHighlighted = false;
    showPad();
    // The order matters: ClearStroke switches End stroke and the pad off and the options on, which
    // the Pick row leaves as they are.
    apply(RecorderEvent::ClearStroke);
    apply(RecorderEvent::Pick);
}

bool StrokeRecorder::startStroke()
{
    showPad();
    // Without a direction no header can be built. Any preview has already been ended, but the
    // strokes and the controls stay unchanged.
    if (m_direction.isNull())
        return false;
    m_accepted = false;
    m_currentStroke.clear();
    apply(RecorderEvent::StartStroke);
    m_points.clear();
    m_currentStroke = QLatin1Char('#') + m_direction + m_flow + m_radical + QLatin1Char(':');
    // The header enters the data at once, ahead of its points, so a tag changed before the stroke
    // is accepted can be corrected in place.
    m_strokeData += m_currentStroke;
    return true;
}

bool StrokeRecorder::press(double x, double y)
{
    // Only the StartStroke row enables the pad, so points are taken only for a stroke whose header
    // exists.
    if (!enabled(RecorderControl::Pad))
        return false;
    m_points.append(QString::number(StrokeData::storedCoordinate(x)) + QLatin1Char(',')
                    + QString::number(StrokeData::storedCoordinate(y)));
    return true;
}

void StrokeRecorder::endStroke()
{
    // Both texts receive the same points, so their ends stay equal in length. Points 10,20 and
    // 30,40 after "#xPR:" give "#xPR:10,20;30,40;".
    for (const QString &point : std::as_const(m_points)) {
        m_strokeData += point + QLatin1Char(';');
        m_currentStroke += point + QLatin1Char(';');
    }
    m_points.clear();
    apply(RecorderEvent::EndStroke);
    m_acceptHighlighted = true;
    m_dataBox = m_strokeData;
}

void StrokeRecorder::acceptStroke(const QString &dataBoxText)
{
    m_accepted = true;
    showPad();
    apply(RecorderEvent::AcceptStroke);
    m_acceptHighlighted = false;
    // The text of the data box replaces the recorded data, so changes made there are kept.
    m_strokeData = dataBoxText;
    m_dataBox = dataBoxText;
}

void StrokeRecorder::clearStroke()
{
    m_points.clear();
    // Cutting by length removes header and points together: "#xPR:10,20;" takes 11 characters off
    // the end. Before endStroke only the 5 of the header are there. The size test keeps the cut
    // within the text.
    if (!m_currentStroke.isEmpty() && m_currentStroke.size() <= m_strokeData.size())
        m_strokeData.chop(m_currentStroke.size());
    m_currentStroke.clear();
    m_accepted = true;
    apply(RecorderEvent::ClearStroke);
    m_acceptHighlighted = false;
}

void StrokeRecorder::clearAll()
{
    m_points.clear();
    showPad();
    m_strokeData.clear();
    m_dataBox.clear();
    m_acceptHighlighted = false;
}

bool StrokeRecorder::toggleStrokePreview()
{
    // A second call goes back to the pad, and the return value tells whether the preview is now
    // on.
    if (m_strokePreview) {
        showPad();
        return false;
    }
    m_strokePreview = true;
    m_previewShown = true;
    return true;
}

void StrokeRecorder::testCharacter()
{
    m_previewShown = true;
    // No other row enables Upload Character, so an upload needs this test first. Start stroke and
    // Test stroke are switched off at the same time.
    apply(RecorderEvent::TestCharacter);
}

void StrokeRecorder::uploadDelivered()
{
    m_points.clear();
    showPad();
    m_strokeData.clear();
    m_dataBox.clear();
    // Only Upload Character is switched off here; the other controls keep the state that the test
    // left them in.
    apply(RecorderEvent::UploadDelivered);
    m_character.reset();
    m_acceptHighlighted = false;
}

} // namespace brivola
