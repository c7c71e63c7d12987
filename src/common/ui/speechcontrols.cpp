/*
 * Loads the voice, output and format lists and turns a format number into a list position and
 * back. The number travels as item data, so both directions work in whatever order the entries
 * stand. A null list is accepted throughout.
 */
#include "common/ui/speechcontrols.h"

#include "platform/audioformat.h"
#include "common/speechcomponent.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace brivola {

void AddFormat(QComboBox *FormatCB, const QString &caption, int number)
{
    if (FormatCB)
        FormatCB->addItem(caption, number);
}

void FillFormats(QComboBox *FormatCB)
{
    for (const AudioFormatEntry &e : AudioFormats::table())
        AddFormat(FormatCB, e.caption, e.number);
}

bool selectFormat(QComboBox *FormatCB, int number)
{
    const int i = FormatCB ? FormatCB->findData(number) : -1;
    if (i < 0)
        return false;
    FormatCB->setCurrentIndex(i);
    return true;
}

int chosenFormat(const QComboBox *FormatCB)
{
    if (!FormatCB || FormatCB->currentIndex() < 0)
        return 0;
    return FormatCB->currentData().toInt();
}

void fillVoiceList(QComboBox *VoiceCB, const SpeechComponent &speech)
{
    if (!VoiceCB)
        return;
    // Refilling could signal changes of choice from a half-filled list; with signals blocked, a
    // caller that needs the new choice reads it afterwards.
    const QSignalBlocker block(VoiceCB);
    VoiceCB->clear();
    VoiceCB->addItems(speech.voiceEntries());
    // With three voices, entry 5 becomes 2 and -1 becomes 0; an empty list would give an upper
    // bound of -1.
    if (VoiceCB->count() > 0)
        VoiceCB->setCurrentIndex(qBound(0, speech.selectedVoiceEntry(), VoiceCB->count() - 1));
}

void fillOutputList(QComboBox *AudioOutputCB, const SpeechComponent &speech)
{
    if (!AudioOutputCB)
        return;
    const QSignalBlocker block(AudioOutputCB);
    AudioOutputCB->clear();
    AudioOutputCB->addItems(speech.outputEntries());
    AudioOutputCB->setCurrentIndex(0);
    AudioOutputCB->setEnabled(speech.outputsAvailable());
}

} // namespace brivola
