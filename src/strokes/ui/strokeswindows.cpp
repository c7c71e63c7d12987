#include "strokes/ui/strokeswindows.h"

#include "common/ui/htmlview.h"
#include "common/ui/windowregistry.h"
#include "strokes/strokedata.h"
#include "strokes/strokeorderpage.h"
#include "strokes/ui/calligraphywindows.h"
#include "strokes/ui/strokeanimationview.h"
#include "strokes/ui/animationdownloadwindow.h"
#include "strokes/ui/characterpickerwindow.h"
#include "strokes/ui/strokelistwindow.h"
#include "strokes/ui/strokerecorderwindow.h"
#include "strokes/ui/strokepopup.h"

namespace brivola {

void registerStrokesWindows()
{
    // A stored animation page (or a second player's page) on any page shows the native player in
    // its place, which says so when its strokes cannot be read or no character holds them;
    // anything else embedded stays an empty area.
    HtmlView::setEmbedFactory([](const QString &element, QWidget *parent) -> QWidget * {
        const auto playable = readPlayablePage(element);
        if (!playable)
            return nullptr;
        auto *view = new StrokeAnimationView(parent);
        view->setStrokeData(playable->data, playable->style, playable->damage);
        return view;
    });
    WindowRegistry::add(QString::fromLatin1(StrokeOrderPage::PopupWindow), [] { return new StrokeOrderPopup; });
    WindowRegistry::add(QStringLiteral("Strokeorderchart"), [] { return new StrokeOrderChart; });
    WindowRegistry::add(QStringLiteral("Strokeorderlist"), [] { return new StrokeReviewListWindow; });
    WindowRegistry::add(QStringLiteral("Strokeorderlist2"), [] { return new MissingStrokesListWindow; });
    WindowRegistry::add(QStringLiteral("Strokeorderlist3"), [] { return new TraditionalStrokesListWindow; });
    WindowRegistry::add(QStringLiteral("Strokeorderlist4"), [] { return new SchoolGradeStrokesListWindow; });
    registerCalligraphyWindows();
    // Edit > "Create stroke animations" and "Download stroke animations", and the recorder's picker.
    WindowRegistry::add(QStringLiteral("strokeanimations"), [] { return new StrokeRecorderWindow; });
    WindowRegistry::add(QStringLiteral("strokean"), [] { return new AnimationDownloadWindow; });
    WindowRegistry::add(QStringLiteral("FindCharacter"), [] { return new CharacterPickerWindow; });
}

} // namespace brivola
