/*
 * Passes the picker's calls on to the recorder window, if the registry has one that implements
 * RecorderFrontEnd. Without it the calls do nothing and the queries return empty strings, while
 * capturing a glyph still works because it uses a window of its own.
 */
#include "strokes/ui/recorderlink.h"

#include "common/ui/windowregistry.h"
#include "strokes/ui/glyphcapturewindow.h"

namespace brivola {

namespace {
constexpr const char *RecorderItem = "strokeanimations";
} // namespace

// has() is asked first so that get() is called only for a registered name; the cast gives null for
// a window that is no RecorderFrontEnd.
RecorderLink::RecorderLink()
    : m_recorder(WindowRegistry::has(QLatin1String(RecorderItem))
                     ? dynamic_cast<RecorderFrontEnd *>(WindowRegistry::get(QLatin1String(RecorderItem)))
                     : nullptr)
{
}

void RecorderLink::characterPicked(std::int16_t number) { if (m_recorder) m_recorder->characterPicked(number); }

QString RecorderLink::nickname() { return m_recorder ? m_recorder->nickname() : QString(); }
QString RecorderLink::claimantId() { return m_recorder ? m_recorder->claimantId() : QString(); }

QString RecorderLink::captureGlyph(const QString &text) { return capture(text); }

QString RecorderLink::capture(const QString &text)
{
    // Has no parent and is not deleted here: the capture closes the window, and closing deletes
    // it.
    auto *capture = new GlyphCaptureWindow;
    capture->setText(text);
    capture->show();
    return capture->cmdCaptureActive_Click();
}

void RecorderLink::loadPadPicture(const QString &path) { if (m_recorder) m_recorder->loadPadPicture(path); }
void RecorderLink::enableStartStroke() { if (m_recorder) m_recorder->enableStartStroke(); }
void RecorderLink::setTranslationLabel(const QString &text) { if (m_recorder) m_recorder->setTranslationLabel(text); }
void RecorderLink::setPinyinLabel(const QString &text) { if (m_recorder) m_recorder->setPinyinLabel(text); }
void RecorderLink::showRadicalForms(int radical) { if (m_recorder) m_recorder->showRadicalForms(radical); }

} // namespace brivola
