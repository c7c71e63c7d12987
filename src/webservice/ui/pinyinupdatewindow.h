#pragma once
// The "Update tone numbers to tone markers" window: one press turns the tone digits of the
// pinyin in every word list into tone marks.

#include "platform/database.h"

#include <QMainWindow>

namespace brivola {

class PictureBox;
class PictureButton;

class PinyinUpdateWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit PinyinUpdateWindow(QWidget *parent = nullptr);

    void updatePinyin();

private:
    Database m_words;
    PictureBox *m_updateBox = nullptr;
    PictureButton *m_button = nullptr;
};

} // namespace brivola
