/*
 * Fixes the writing test to Pinyin mode and supplies its object name, title and help file.
 */
#include "study/ui/writepinyinwindow.h"

namespace brivola {

WritePinyinWindow::WritePinyinWindow(QWidget *parent)
    : WritingTestWindow(WriteMode::Pinyin, QStringLiteral("Visa3"), QStringLiteral("Write Pinyin"), QStringLiteral("visa3.rtf"),
                        parent)
{
}

} // namespace brivola
