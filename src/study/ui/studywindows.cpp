/*
 * Ties each menu item name to a function that creates the matching study window. Registering
 * builds no window: a constructor runs only when its function is called, and the window it returns
 * has no parent.
 */
#include "study/ui/studywindows.h"

#include "common/ui/windowregistry.h"
#include "study/ui/characterstudywindow.h"
#include "study/ui/draganddropwindow.h"
#include "study/ui/listeningtestwindow.h"
#include "study/ui/liststatisticswindow.h"
#include "study/ui/pilereviewwindow.h"
#include "study/ui/radicalstudywindow.h"
#include "study/ui/mixedpilelistwindow.h"
#include "study/ui/multiplechoicewindow.h"
#include "study/ui/flashcardwindow.h"
#include "study/ui/writechinesewindow.h"
#include "study/ui/writepinyinwindow.h"

namespace brivola {

// The names are lookup keys and do not follow the class names: "Test" creates a FlashCardWindow
// and "Studylist" a CharacterStudyWindow. Renaming a class leaves its key alone, while a changed
// key must be changed wherever the window is asked for.
void registerStudyWindows()
{
    WindowRegistry::add(QStringLiteral("pile"), [] { return new PileReviewWindow; });
    WindowRegistry::add(QStringLiteral("Test"), [] { return new FlashCardWindow; });
    WindowRegistry::add(QStringLiteral("createpilelists"), [] { return new MixedPileListWindow; });
    WindowRegistry::add(QStringLiteral("stats"), [] { return new ListStatisticsWindow; });
    WindowRegistry::add(QStringLiteral("multitest"), [] { return new MultipleChoiceWindow; });
    WindowRegistry::add(QStringLiteral("draganddrop"), [] { return new DragAndDropWindow; });
    WindowRegistry::add(QStringLiteral("WriteTest"), [] { return new WriteChineseWindow; });
    WindowRegistry::add(QStringLiteral("writepinyin"), [] { return new WritePinyinWindow; });
    WindowRegistry::add(QStringLiteral("listenpinyin"), [] { return new ListeningTestWindow; });
    WindowRegistry::add(QStringLiteral("Studylist"), [] { return new CharacterStudyWindow; });
    WindowRegistry::add(QStringLiteral("mnuradicals"), [] { return new RadicalStudyWindow; });
}

} // namespace brivola
