#pragma once
// The compound finder: after a word is saved with "Compounds" ticked, it shows the dictionary
// words that contain the word's characters, one word at a time, and copies chosen ones with a
// weight into the list's "<list>_Compounds" table. It stays above the other windows.

#include "input/compoundsearch.h"
#include "platform/database.h"

#include <QMainWindow>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace brivola {

class CompoundFinderWindow : public QMainWindow {
    Q_OBJECT
public:
    // Its name in the window registry (and its object name).
    static constexpr const char *RegistryName = "compounds";

    explicit CompoundFinderWindow(QWidget *parent = nullptr);
    ~CompoundFinderWindow() override;

    // Shows the words of the characters of `codes` (a CharCodeList), the first word of the first
    // character first; `simplified` shows them in simplified characters.
    void Findwords(const QString &codes, bool simplified);

    void saveEntry();     // "Save entry to list"
    void nextEntry();     // "Next entry in database"
    void nextCharacter(); // "Next character"

    const CompoundFinder *finder() const { return m_finder.get(); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool openDatabases();
    void showCurrent();

    QLineEdit *m_word;
    QLineEdit *m_pinyin;
    QLineEdit *m_translations;
    QLineEdit *m_weight;
    QLabel *m_status;
    Database m_characters;
    Database m_words;
    std::unique_ptr<CompoundSearch> m_search;
    std::unique_ptr<CompoundFinder> m_finder;
};

// Opens the finder (registry name "compounds") on the word saved last.
void showCompoundFinder(bool simplified);

} // namespace brivola
