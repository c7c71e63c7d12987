#pragma once
// The writing test "Write Chinese".

#include "study/ui/writetestwindow.h"

namespace brivola {

class Visa2 : public WriteTestWindow {
    Q_OBJECT
public:
    explicit Visa2(QWidget *parent = nullptr)
        : WriteTestWindow(WriteMode::Chinese, QStringLiteral("Write Chinese"), QStringLiteral("visa2.rtf"), parent)
    {
    }
};

} // namespace brivola
