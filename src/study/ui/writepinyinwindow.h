#pragma once
// The writing test "Write Pinyin".

#include "study/ui/writingtestwindow.h"

namespace brivola {

class WritePinyinWindow : public WritingTestWindow {
    Q_OBJECT
public:
    explicit WritePinyinWindow(QWidget *parent = nullptr);
};

} // namespace brivola
