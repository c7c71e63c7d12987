#pragma once
// The writing test "Write Chinese".

#include "study/ui/writingtestwindow.h"

namespace brivola {

class WriteChineseWindow : public WritingTestWindow {
    Q_OBJECT
public:
    explicit WriteChineseWindow(QWidget *parent = nullptr);
};

} // namespace brivola
