#pragma once
// The writing test "Write Pinyin".

#include "study/ui/writetestwindow.h"

namespace brivola {

class Visa3 : public WriteTestWindow {
    Q_OBJECT
public:
    explicit Visa3(QWidget *parent = nullptr)
        : WriteTestWindow(WriteMode::Pinyin, QStringLiteral("Write Pinyin"), QStringLiteral("visa3.rtf"), parent)
    {
    }
};

} // namespace brivola
