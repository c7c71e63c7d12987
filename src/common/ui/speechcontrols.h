#pragma once
// The drop-down lists beside a window's voice: voices, audio outputs and audio formats.

#include <QString>

class QComboBox;

namespace brivola {

class SpeechComponent;

// Appends `caption` with the format number as its item data.
void AddFormat(QComboBox *FormatCB, const QString &caption, int number);
// Appends the 36 formats in list order; neither empties the list nor selects an entry.
void FillFormats(QComboBox *FormatCB);
// Selects the entry of a format number; false when the list has none.
bool selectFormat(QComboBox *FormatCB, int number);
// The format number of the chosen entry, or 0 when none is chosen.
int chosenFormat(const QComboBox *FormatCB);

// Fills the voice list from the component's set-up and selects the voice it chose.
void fillVoiceList(QComboBox *VoiceCB, const SpeechComponent &speech);
// Fills the output list and selects entry 0; with no output the single entry says so and the
// list is disabled.
void fillOutputList(QComboBox *AudioOutputCB, const SpeechComponent &speech);

} // namespace brivola
