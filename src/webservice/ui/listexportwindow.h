#pragma once
// The "Export lists" window: writes one word list to a text file of padded columns or to an
// XML rowset.

#include "platform/database.h"
#include "webservice/ui/listfilewindows.h"

#include <QMainWindow>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace brivola {

class ListExportWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ListExportWindow(QWidget *parent = nullptr);

    // Asks for the file to write (a save dialog unless replaced).
    void setFileNameChooser(FileNameChooser chooser) { m_chooseFile = std::move(chooser); }

    void exportList();

private:
    Database m_words;
    FileNameChooser m_chooseFile;
    QComboBox *m_list = nullptr;
    QComboBox *m_tabs = nullptr;
    QComboBox *m_order = nullptr;
    QRadioButton *m_textOutput = nullptr;
    QRadioButton *m_xmlOutput = nullptr;
    QPushButton *m_export = nullptr;
};

} // namespace brivola
