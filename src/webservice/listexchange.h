#pragma once
// Sharing word lists through the web service: the lists on the server (tablenames), the words
// of one list (tableentries), copying a server list into a new local study list and uploading
// a local list as a new server list. The exchange window drives this class and shows its state.

#include "common/countedtext.h"
#include "platform/database.h"
#include "platform/http.h"
#include "webservice/recordset.h"
#include "webservice/webserviceclient.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace brivola {

namespace ExchangeTexts {
inline constexpr const char *Caption = "Exchange lists";
inline constexpr const char *ServerListsPrompt = "Lists at Velmora server";
inline constexpr const char *CategoriesPrompt = "My Categories";
inline constexpr const char *MyListsAtLoad = "My lists";
inline constexpr const char *MyListsAfterRefresh = "My Lists";
inline constexpr const char *SelectCategoryFirst = "You need to select a category to save the list to first!";
inline constexpr const char *Transferred = "Transferred";
// Our own texts for what the learner must hear when a step cannot be done.
inline constexpr const char *ChooseServerList = "Choose one of the lists at the server first.";
inline constexpr const char *NoSuchLocalList = "There is no list with that name in your database.";
// %1 list name, %2 reason
inline constexpr const char *CopyFailed = "The list %1 could not be copied, nothing was saved: %2";
// %1 words sent, %2 words in the list, %3 reason; the form is chosen by the words in the list
inline constexpr CountedText UploadStopped{
    "The upload stopped after %1 of %2 word and was taken back from the server: %3",
    "The upload stopped after %1 of %2 words and was taken back from the server: %3"};
// The same, when what was sent could not be taken back yet (the line dropped, the server restarted).
inline constexpr CountedText UploadStoppedUnfinished{
    "The upload stopped after %1 of %2 word: %3 What was sent could not be taken back from the server now; nobody "
    "sees it there, and it is taken back when you next exchange lists (the server drops it itself after five minutes).",
    "The upload stopped after %1 of %2 words: %3 What was sent could not be taken back from the server now; nobody "
    "sees it there, and it is taken back when you next exchange lists (the server drops it itself after five minutes)."};
inline constexpr const char *NoNewId = "The server did not tell the number of the new list.";
// %1 list name, %2 the server's reason (a limit of what one learner may share, say)
inline constexpr const char *UploadRefused = "The list %1 was not uploaded: %2";
// %1 list name, %2 the server's reason for not taking the name
inline constexpr const char *UploadNameGivenUp = "The list %1 was not uploaded: %2 No other name was given, so the upload "
                                                 "was taken back from the server.";
// %1 list name
inline constexpr const char *PublishingUnknown = "The server's answer to the last step of the upload was lost, so the list %1 "
                                                 "may or may not be at the server: look for it among the server's lists "
                                                 "before you upload it again.";
} // namespace ExchangeTexts

class ListExchange {
public:
    explicit ListExchange(Database &words, HttpTransport &transport = HttpTransport::instance());

    // The window's answer text and the rowset of the last reading request.
    const QString &answerText() const { return m_answerText; }
    Recordset &serverRowset() { return m_rowset; }

    // A server-list entry is "id:name"; split at every colon, piece 0 is the id, piece 1 the name.
    static QString entry(const QString &id, const QString &name) { return id + QLatin1Char(':') + name; }
    static QString entryId(const QString &entry);
    static QString entryName(const QString &entry);
    // The characters of a code list as a copy builds them: every code before the last colon.
    static QString charactersOf(const QString &codeList);

    // "SELECT * from tablenames" into the server rowset; the entries in answer order.
    // Failures are shown to the learner and give an empty list.
    QStringList readServerLists();
    // "SELECT * from tableentries where tableid =" + id into the server rowset.
    bool readServerList(const QString &entryText);

    // Category names for the category box: the categories of study lists.
    QStringList categoriesForBox();
    // The study lists of the catalogue (the lists that can be uploaded).
    QStringList localTables();

    // Copies the server list named by the entry into a new local study list in `category`.
    // Shows every message itself ("Transferred" only when every step succeeded). Returns the
    // name of the new list, or empty when nothing was saved.
    // When the server's name is taken already, `otherName` (when set) is asked for another
    // name, until one is accepted or it answers empty (the learner gave up: nothing is copied
    // and nothing is shown).
    QString copyServerList(const QString &entryText, const QString &category);
    std::function<QString(const QString &taken)> otherName;

    // Uploads the local list as a new server list. Returns the new list's server id, or empty.
    // When the server does not take the name (a shared list has it already, or it could pass for
    // another name), `otherSharedName` (when set) is asked for another name with the server's
    // reason, until the server takes one or it answers empty.
    QString uploadList(const QString &listName);
    std::function<QString(const QString &refused, const QString &reason)> otherSharedName;
    // Whether the service's fault refuses the name `name` itself (another name may be taken).
    static bool refusesName(const QString &fault, const QString &name);
    // A new temporary server name for an upload ("~upload-" and a unique text).
    static QString uploadName();
    // The uploads this program folder left unfinished at the server and could not take back (the
    // line dropped, the service restarted), as "host<tab>temporary name" (the name quoted for SQL).
    // They are taken back before the next upload and the next browsing at that host; at most
    // UploadsKeptUnfinished are remembered (the service keeps no more under way from one address).
    static QStringList unfinishedUploads();
    static constexpr int UploadsKeptUnfinished = 10;
    // How a wait between two tries of a request that found the service busy is spent (tests).
    void setBusyPause(std::function<void(int ms)> pause) { m_client.setPause(std::move(pause)); }

private:
    ServiceOutcome read(const QString &sql);
    ServiceOutcome send(const QString &sql);
    static bool isDigits(const QString &text);
    // Takes an unfinished upload back; whether the service ran the statements (it holds no such
    // upload now). An upload that could not be taken back is remembered for later.
    // `failed` gets the outcome of the request that was not answered.
    bool takeBack(const QString &quotedTemporary, ServiceOutcome *failed = nullptr);
    // Takes back the unfinished uploads remembered for the host that is set now; whether every one
    // was, and else the outcome of the request that was not answered.
    bool takeBackUnfinished(ServiceOutcome *failed);
    // Whether the outcome says the service could not be reached (nothing else can be asked now).
    static bool unreachable(const ServiceOutcome &out);
    static void rememberUnfinished(const QString &quotedTemporary, bool unfinished);
    // Whether the server's lists hold the list of this id; nothing when they cannot be read.
    std::optional<bool> isPublished(const QString &id);

    Database &m_words;
    WebServiceClient m_client;
    QString m_answerText;
    Recordset m_rowset;
};

} // namespace brivola
