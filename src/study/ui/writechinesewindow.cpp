/*
 * Fixes the writing test to Chinese mode and supplies its object name, title and help file.
 */
#include "study/ui/writechinesewindow.h"

namespace brivola {

WriteChineseWindow::WriteChineseWindow(QWidget *parent)
    : WritingTestWindow(WriteMode::Chinese, QStringLiteral("Visa2"), QStringLiteral("Write Chinese"), QStringLiteral("visa2.rtf"),
                        parent)
{
}

} // namespace brivola
