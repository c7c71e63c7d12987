#pragma once
// The "Import lists" window: reads a file of words (delimited text or an XML rowset) into a list.

#include "platform/database.h"
#include "webservice/ui/listfilewindows.h"

#include <QMainWindow>

class QComboBox;
class QPushButton;

namespace brivola {

class ListImportWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ListImportWindow(QWidget *parent = nullptr);

    // Asks for the file to read (an open dialog unless replaced).
    void setFileNameChooser(FileNameChooser chooser) { m_chooseFile = std::move(chooser); }

    void importFile();

private:
    Database m_words;
    FileNameChooser m_chooseFile;
    QComboBox *m_list = nullptr;
    QComboBox *m_order = nullptr;
    QComboBox *m_delimiter = nullptr;
    QPushButton *m_import = nullptr;
};

} // namespace brivola
