/*
 * Gives the window registry a factory under each key, so a dialogue or measure-word window is
 * built when its factory runs.
 */
#include "texts/ui/dialoguewindows.h"

#include "common/ui/windowregistry.h"
#include "texts/ui/dialogueentrywindow.h"
#include "texts/ui/dialoguereaderwindow.h"
#include "texts/ui/exampleentrywindow.h"
#include "texts/ui/measurewordviewer.h"

namespace brivola {

void registerDialogueWindows()
{
    WindowRegistry::add(QStringLiteral("dialogues"), [] { return new DialogueEntryWindow; });
    WindowRegistry::add(QStringLiteral("dialog"), [] { return new DialogueReaderWindow; });
    WindowRegistry::add(QStringLiteral("measurewords"), [] { return new MeasureWordViewer; });
    // The viewer opens this window through the same constant, so both sides must keep sharing it.
    WindowRegistry::add(MeasureWordViewer::ExampleEntryKey, [] { return new ExampleEntryWindow; });
}

} // namespace brivola
