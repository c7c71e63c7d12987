#pragma once
// The annotation window ("Anotation"): a Chinese text is typed, pasted or picked from the stored
// texts, written as an annotated page in one of four styles and shown in the page view; a click
// on a word of the page saves it to the current study list; texts are stored by name and level.

#include "platform/database.h"
#include "texts/annotatedpage.h"
#include "texts/annotationlookup.h"

#include <QMainWindow>
#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QThread;

namespace brivola {

class HtmlView;
class HyperLink;

class AnnotationWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit AnnotationWindow(QWidget *parent = nullptr);
    ~AnnotationWindow() override;

    // The four page buttons.
    void WriteBalloonPage();
    void WritePinyinTablePage();
    void WriteStatusLinePage();
    void WritePlainTextPage();
    // A completed navigation of the page view: a word link's target saves the word.
    void SaveClickedWord(const QString &location);
    // "Save text", "Paste your text", a pick in a level chooser.
    void SaveText();
    void PasteRtfText();
    void LoadStoredText(const QString &name);
    // Fills the three level choosers from the stored texts.
    void FillTextChoosers();

    CharacterForm characterForm() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void writePage(AnnotatedPage::Style style);

    HtmlView *m_browser = nullptr;
    QLabel *m_statusPanel = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QComboBox *m_studyList = nullptr;
    QComboBox *m_level = nullptr;
    QLineEdit *m_name = nullptr;
    std::array<QComboBox *, 3> m_choosers{};
    QLineEdit *m_pinyinSize = nullptr;
    QLineEdit *m_characterSize = nullptr;
    std::array<QRadioButton *, 2> m_form{};
    HyperLink *m_openInBrowser = nullptr;

    AnnotationLookup m_lookup;
    Database m_lists;
    struct PageRequest {
        AnnotatedPage::Style style;
        AnnotatedPage::Options options;
    };
    void writeNextPage();
    QThread *m_pageWriter = nullptr;       // writing a page
    std::optional<PageRequest> m_nextPage; // the page to write next
    std::optional<PageRequest> m_shownPage; // the page on show, whose words a click saves
};

} // namespace brivola
