#pragma once
// The one help viewer of the program. ShowHelpFile loads a window's help file into it.

#include <QMainWindow>
#include <QPointer>

class QTextBrowser;

namespace brivola {

class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);
    // The process's viewer, created on first use.
    static HelpWindow *instance();
    // Loads a help file of the program folder ("frmtrace.rtf"); a file of the same base name
    // with ".html" is read when there is no rich-text file.
    void loadFile(const QString &fileName);
    QString currentFile() const { return m_file; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void layoutText();
    QTextBrowser *m_text;
    QString m_file;
};

} // namespace brivola
