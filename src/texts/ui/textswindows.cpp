/*
 * Registers a factory that builds a new annotation window under the key from the annotation texts.
 */
#include "texts/ui/textswindows.h"

#include "common/ui/windowregistry.h"
#include "texts/annotationtexts.h"
#include "texts/ui/annotationwindow.h"

namespace brivola {

void registerTextsWindows()
{
    WindowRegistry::add(QString::fromLatin1(annotationtexts::WindowKey), [] { return new AnnotationWindow; });
}

} // namespace brivola
