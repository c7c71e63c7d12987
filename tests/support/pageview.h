#pragma once
// What a page view shows beside its text, found as a learner's eye finds it: the widgets that
// stand in the page's embedded elements (children of the page's visible area, in page order) and
// the balloon of a link (the view's "balloon").

#include "common/ui/htmlview.h"
#include "control.h"

#include <QList>
#include <QTextBrowser>
#include <QWidget>
#include <source_location>

namespace brivola::test {

inline QList<QWidget *> embeddedWidgets(const HtmlView &view)
{
    return view.browser()->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

inline QTextBrowser *balloon(const HtmlView &view, std::source_location at = std::source_location::current())
{
    return control<QTextBrowser>(view, QStringLiteral("balloon"), at);
}

} // namespace brivola::test
