#pragma once
// The pages of the stroke-order list windows, in the program folder's "html" folder: a list page
// of character links (one row a line) and one page per linked character, named by its CharNumber
// ("20013.html", "-27073.html"). All are UTF-16 little-endian text with a byte-order mark, written
// whole, and deleted when the list window closes.
//
// The list page is named "list_" + the current list + ".html", so that a list named like a number
// never takes the name of a character page.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace brivola {

class Database;
class WebServiceClient;

namespace StrokeListTexts {
inline constexpr const char *Caption = "Stroke Order List";
// The list windows' own start page (the annotation window shows "start.html").
inline constexpr const char *StartPage = "strokestart.html";
// %1 list, %2 reason
inline constexpr const char *ListUnreadable = "The list %1 could not be read: %2";
// %1 file, %2 reason
inline constexpr const char *PageUnwritable = "The page %1 could not be written: %2";
inline constexpr const char *CharacterDatabaseMissing = "The character database qrndata.db could not be opened: %1";
} // namespace StrokeListTexts

namespace StrokeListPages {

// The html folder of the program folder (not created).
QString folder();
// Creates the folder when missing; false with a message otherwise.
bool ensureFolder(QString *error);
QString listPageName(const QString &listName);
QString characterPageName(std::int16_t number);
QString listPagePath(const QString &listName);
QString characterPagePath(std::int16_t number);

// The document type declaration and the head that start every list page.
QString header();
// "<a href='" + program folder + "/html/" + number + ".html'>" + character + "</a>"
QString link(std::int16_t number);
// Text made safe to stand in a page (& < > " ').
QString escape(const QString &text);

// Writes `text` as UTF-16 little-endian with a byte-order mark; false with a message otherwise.
bool writePage(const QString &path, const QString &text, QString *error);
// Deletes every ".html" file of the folder; failures are ignored.
void DeleteHtmlPages();

// The character number a navigated location names: the file name after the last "/" or "\"; the
// window's own pages (the list page of `listName`, the start page) and names whose part before the
// first "." is not a whole number from -32768 to 32767 name none.
std::optional<std::int16_t> pageNumber(const QString &location, const QString &listName);

// What a build of a list page did.
struct Build {
    bool written = false; // the list page exists with at least its header
    int count = 0;        // characters listed (linked)
    QString error;        // what to tell the learner; empty when all went well
};

// The current list's words, each character with a stored animation linked to a page holding it,
// the others as plain text, then "|" pinyin "|" translations.
Build buildReviewList(Database &words, Database &characters, const QString &listName);
// The characters of the current list without an animation: one row per character with its word's
// pinyin and translations, each linked to an empty page. Deletes the folder's pages first.
Build buildMissingList(Database &words, Database &characters, const QString &listName);
// The traditional forms without an animation whose simplified form has one, each linked to an
// empty page; written under the current list's page name.
Build buildTraditionalList(Database &characters, const QString &listName);
// The first- and second-grade characters of the web service's table kanjitable without an
// animation in the character database, each linked to an empty page.
Build buildSchoolGradeList(WebServiceClient &service, Database &characters, const QString &listName);

} // namespace StrokeListPages

} // namespace brivola
