#pragma once
// "Column Order": which field of a level line goes into the pushed block and the two columns.

#include "inifile/inifile.h"

#include <QDialog>

class QListWidget;

namespace skarvel {

// The game keeps its settings through the ini-file class it shares with the program.
using inifile::IniFile;

class OrderDialog : public QDialog {
public:
    OrderDialog(IniFile &ini, QWidget *parent = nullptr);
    void loadOrder();
    void saveOrder();
    void moveSelected(int delta);

private:
    IniFile &m_ini;
    QListWidget *m_list;
};

} // namespace skarvel
