#pragma once
// The "Create lvl files" window: writes the current list as a level file of the drill game.

#include "platform/database.h"

#include <QMainWindow>

class QPushButton;

namespace brivola {

class LevelFileWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit LevelFileWindow(QWidget *parent = nullptr);

    void createFile();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Database m_words;
    QPushButton *m_create = nullptr;
};

} // namespace brivola
