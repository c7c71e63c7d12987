#include "webservice/listexchange.h"

#include "platform/messages.h"
#include "platform/settingsstore.h"
#include "common/charcodelist.h"
#include "common/sharedstate.h"
#include "common/commontexts.h"
#include "common/worddatabase.h"
#include "webservice/serviceconfig.h"

#include <QUuid>

namespace brivola {

namespace {
const QString kReadLists = QStringLiteral("SELECT * from tablenames");
const QString kReadEntries = QStringLiteral("SELECT * from tableentries where tableid =");
// Where the uploads left unfinished are remembered (SettingsStore).
const QString kUnfinishedSection = QStringLiteral("Exchange");
const QString kUnfinishedKey = QStringLiteral("Unfinished uploads");

// Whether the service ran a statement: it answered, with its rows or with its refusal.
bool answered(const ServiceOutcome &out)
{
    return out.ok() || !out.fault.isEmpty();
}
} // namespace

ListExchange::ListExchange(Database &words, HttpTransport &transport) : m_words(words), m_client(transport)
{
}

QString ListExchange::entryId(const QString &entry)
{
    return entry.section(QLatin1Char(':'), 0, 0);
}

QString ListExchange::entryName(const QString &entry)
{
    const QStringList pieces = entry.split(QLatin1Char(':'));
    return pieces.size() > 1 ? pieces.at(1) : QString();
}

QString ListExchange::charactersOf(const QString &codeList)
{
    QString out;
    const QStringList pieces = codeList.split(QLatin1Char(':'));
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
        if (const auto unit = CharCode::parseCode(pieces.at(i)))
            out += QChar(*unit);
    return out;
}

bool ListExchange::isDigits(const QString &text)
{
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

ServiceOutcome ListExchange::read(const QString &sql)
{
    return m_client.requestPatiently(sql, m_answerText, &m_rowset);
}

ServiceOutcome ListExchange::send(const QString &sql)
{
    return m_client.requestPatiently(sql, m_answerText, nullptr);
}

QStringList ListExchange::readServerLists()
{
    QStringList entries;
    // A service that cannot be reached is not asked a second time (a silent one would be waited
    // for twice).
    if (ServiceOutcome failed; !takeBackUnfinished(&failed) && unreachable(failed)) {
        WebServiceClient::report(failed);
        return entries;
    }
    const ServiceOutcome out = read(kReadLists);
    WebServiceClient::report(out);
    for (m_rowset.moveFirst(); !m_rowset.eof(); m_rowset.moveNext())
        entries << entry(m_rowset.text(0), m_rowset.text(1));
    return entries;
}

bool ListExchange::readServerList(const QString &entryText)
{
    const QString id = entryId(entryText);
    if (!isDigits(id)) {
        Messages::show(QLatin1String(ExchangeTexts::ChooseServerList));
        return false;
    }
    const ServiceOutcome out = read(kReadEntries + id);
    WebServiceClient::report(out);
    return out.ok();
}

QStringList ListExchange::categoriesForBox()
{
    QStringList names;
    if (auto q = m_words.query(QStringLiteral(" select distinct categoryname from categories"))) {
        while (q->next()) {
            const QString name = q->value(0).toString();
            if (ListKinds::kindOf(name) == ListKind::Study)
                names << name;
        }
    }
    return names;
}

QStringList ListExchange::localTables() { return ListKinds::listsOfKind(m_words, ListKind::Study); }

QString ListExchange::copyServerList(const QString &entryText, const QString &category)
{
    if (category == QLatin1String(ExchangeTexts::CategoriesPrompt) || category.trimmed().isEmpty()
        || WordDatabase::kindForCategory(category) != ListKind::Study) {
        Messages::show(QLatin1String(ExchangeTexts::SelectCategoryFirst));
        return {};
    }
    const QString id = entryId(entryText);
    QString name = entryName(entryText);
    // The name comes from the server: it must make a new list like a name the learner types.
    while (otherName && !name.isEmpty() && ListKinds::nameTaken(m_words, name)) {
        name = otherName(name);
        // Asked for another name, the learner gave none: the copy is called off, nothing to say.
        if (name.isEmpty())
            return {};
    }
    if (const QString problem = ListKinds::newNameProblem(m_words, name); !problem.isEmpty()) {
        Messages::show(ListKinds::nameRefusal(name, problem));
        return {};
    }
    if (!isDigits(id)) {
        Messages::show(QLatin1String(ExchangeTexts::ChooseServerList));
        return {};
    }

    // Fetch the words first, then write the table, its rows and its catalogue row in one go.
    const ServiceOutcome out = read(kReadEntries + id);
    if (!out.ok()) {
        const QString reason = out.message.isEmpty() ? QStringLiteral("the server's answer could not be read") : out.message;
        Messages::show(QString::fromLatin1(ExchangeTexts::CopyFailed).arg(name, reason));
        return {};
    }

    Transaction tx(m_words);
    QString error;
    bool ok = tx.active() && m_words.exec(WordDatabase::createStatement(name, ListKind::Study))
              && m_words.exec(WordDatabase::pileIndexStatement(name));
    const QString insert = QStringLiteral("INSERT INTO ") + quoteIdentifier(name)
                           + QStringLiteral("(Chinese, Pinyin, Translations, Weight, ChineseChars) VALUES (?, ?, ?, ?, ?)");
    for (m_rowset.moveFirst(); ok && !m_rowset.eof(); m_rowset.moveNext()) {
        const QVariant weight = m_rowset.field(QStringLiteral("Weight"));
        ok = m_words.exec(insert, {m_rowset.field(QStringLiteral("Chinese")), m_rowset.field(QStringLiteral("Pinyin")),
                                   m_rowset.field(QStringLiteral("Translations")),
                                   weight.isValid() ? weight : QVariant(1),
                                   charactersOf(m_rowset.text(QStringLiteral("Chinese")))});
    }
    ok = ok && m_words.exec(QStringLiteral("INSERT INTO categories(categoryname, listname) VALUES (?, ?)"), {category, name});
    if (!ok)
        error = m_words.error();
    ok = ok && tx.commit();
    if (!ok) {
        if (error.isEmpty())
            error = m_words.error();
        Messages::show(QString::fromLatin1(ExchangeTexts::CopyFailed).arg(name, error));
        return {};
    }
    if (auto *hooks = MainWindowHooks::instance())
        hooks->ReadTables();
    Messages::show(QLatin1String(ExchangeTexts::Transferred));
    return name;
}

QString ListExchange::uploadList(const QString &listName)
{
    // Check and read the local list before anything reaches the server.
    if (listName.isEmpty() || !m_words.tableExists(listName)) {
        Messages::show(QLatin1String(ExchangeTexts::NoSuchLocalList));
        return {};
    }
    QStringList columns = m_words.columns(listName);
    for (QString &c : columns)
        c = c.toLower();
    for (const char *needed : {"chinese", "pinyin", "translations", "weight"}) {
        if (!columns.contains(QLatin1String(needed))) {
            Messages::show(QLatin1String(texts::NotStudyList));
            return {};
        }
    }
    struct Word {
        QString chinese, pinyin, translations;
        qlonglong weight;
    };
    QList<Word> words;
    // A word without character codes (one imported from a file, say) is sent with the codes of its
    // characters: the server list carries only the codes, and a copy shows nothing else.
    const QString characters = columns.contains(QLatin1String("chinesechars")) ? QStringLiteral("ChineseChars")
                                                                                : QStringLiteral("NULL");
    if (auto q = m_words.query(QStringLiteral("SELECT Chinese, Pinyin, Translations, Weight, ") + characters
                               + QStringLiteral(" FROM ") + quoteIdentifier(listName))) {
        while (q->next()) {
            const QVariant weight = q->value(3);
            QString chinese = q->value(0).toString();
            if (chinese.trimmed().isEmpty())
                chinese = CharCodeList::fromText(q->value(4).toString()).toDecimalText();
            words.append({chinese, q->value(1).toString(), q->value(2).toString(), weight.isNull() ? 1 : weight.toLongLong()});
        }
    } else {
        Messages::show(ExchangeTexts::UploadStopped.form(0).arg(0).arg(0).arg(m_words.error()));
        return {};
    }

    // The list is built under a temporary name of its own that browsing does not show, and
    // published by renaming it when every word is there: other learners never see half a list,
    // and two uploads of the same name at the same moment never mix their words.
    const QString temporary = quoteSqlText(uploadName());
    QString serverName = listName.trimmed();
    // What an earlier upload left at the server is taken back first: it counts among the uploads
    // under way from this address. This one is remembered until it is published or taken back.
    if (ServiceOutcome failed; !takeBackUnfinished(&failed) && unreachable(failed)) {
        WebServiceClient::report(failed);
        return {};
    }
    rememberUnfinished(temporary, true);
    const auto publish = [&] {
        return send(QStringLiteral("update tablenames set tablename = '") + quoteSqlText(serverName)
                    + QStringLiteral("' where tablename = '") + temporary + QLatin1Char('\''));
    };
    ServiceOutcome out = send(QStringLiteral("insert into tablenames (tablename) values ('") + temporary + QStringLiteral("')"));
    if (!out.ok()) {
        // Refused or busy, the service made no list; without an answer it may have.
        if (answered(out) || out.status == ServiceOutcome::Status::Busy)
            rememberUnfinished(temporary, false);
        else
            takeBack(temporary);
        // The server's own reason (it takes no more lists from this learner, say) is the message.
        if (!out.fault.isEmpty())
            Messages::show(QString::fromLatin1(ExchangeTexts::UploadRefused).arg(serverName, out.fault));
        else
            WebServiceClient::report(out);
        return {};
    }
    out = read(QStringLiteral("select tableid from tablenames where tablename = '") + temporary + QLatin1Char('\''));
    m_rowset.moveFirst();
    const QString id = m_rowset.eof() ? QString() : m_rowset.text(0);
    if (!out.ok() || !isDigits(id)) {
        takeBack(temporary);
        WebServiceClient::report(out);
        if (out.ok())
            Messages::show(QLatin1String(ExchangeTexts::NoNewId));
        return {};
    }

    for (qsizetype i = 0; i <= words.size(); ++i) {
        if (i < words.size()) {
            const Word &w = words.at(i);
            out = send(QStringLiteral("insert into tableentries (tableid,chinese,pinyin,translations,weight) select tableid,'")
                       + quoteSqlText(w.chinese) + QStringLiteral("',N'") + quoteSqlText(w.pinyin) + QStringLiteral("',N'")
                       + quoteSqlText(w.translations) + QStringLiteral("',") + QString::number(w.weight)
                       + QStringLiteral(" from tablenames where tablename = '") + temporary + QLatin1Char('\''));
        } else {
            out = publish();
            // The server does not take the name: the learner names this list anew, or gives up.
            while (!out.ok() && otherSharedName && refusesName(out.fault, serverName)) {
                const QString other = otherSharedName(serverName, out.fault);
                if (other.isEmpty())
                    break;
                serverName = other;
                out = publish();
            }
        }
        if (!out.ok()) {
            const bool takenBack = takeBack(temporary);
            // The server gave its reason for not taking the name, and the learner gave no other.
            if (i == words.size() && refusesName(out.fault, serverName)) {
                Messages::show(QString::fromLatin1(ExchangeTexts::UploadNameGivenUp).arg(serverName, out.fault));
                return {};
            }
            if (i == words.size() && out.fault.isEmpty()) {
                // The publishing may have been done with only its answer lost on the way back:
                // the server's lists tell whether the list is there now.
                const std::optional<bool> published = isPublished(id);
                if (published.value_or(false)) {
                    Messages::show(QLatin1String(ExchangeTexts::Transferred));
                    return id;
                }
                if (!published) {
                    Messages::show(QString::fromLatin1(ExchangeTexts::PublishingUnknown).arg(serverName));
                    return {};
                }
            }
            // The server's own reason (a word longer than a list's column, say), else what went wrong.
            const QString reason = !out.fault.isEmpty()    ? out.fault
                                   : out.message.isEmpty() ? QStringLiteral("the server's answer could not be read")
                                                           : out.message;
            if (takenBack) {
                Messages::show(ExchangeTexts::UploadStopped.form(words.size()).arg(i).arg(words.size()).arg(reason));
            } else {
                // The reason is a sentence of its own here: a sentence on what was left follows.
                const bool ended = reason.endsWith(QLatin1Char('.')) || reason.endsWith(QLatin1Char('!'));
                Messages::show(ExchangeTexts::UploadStoppedUnfinished.form(words.size())
                                   .arg(i)
                                   .arg(words.size())
                                   .arg(ended ? reason : reason + QLatin1Char('.')));
            }
            return {};
        }
    }
    rememberUnfinished(temporary, false);
    Messages::show(QLatin1String(ExchangeTexts::Transferred));
    return id;
}

bool ListExchange::refusesName(const QString &fault, const QString &name)
{
    return fault == QString::fromUtf8(ServiceConfig::SharedNameTaken).arg(name)
           || fault.startsWith(QString::fromUtf8(ServiceConfig::SharedNameRefused).arg(name, QString()));
}

QString ListExchange::uploadName()
{
    return QLatin1String(ServiceConfig::UploadNamePrefix) + QStringLiteral("upload-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::optional<bool> ListExchange::isPublished(const QString &id)
{
    if (!read(kReadLists).ok())
        return std::nullopt;
    for (m_rowset.moveFirst(); !m_rowset.eof(); m_rowset.moveNext())
        if (m_rowset.text(0) == id)
            return true;
    return false;
}

bool ListExchange::takeBack(const QString &quotedTemporary, ServiceOutcome *failed)
{
    // Only a list still under its temporary name can be taken back; the service drops any
    // that stay unfinished. Its words go first: the list is what finds them.
    QString ignored;
    ServiceOutcome out = m_client.requestPatiently(
        QStringLiteral("delete from tableentries where tableid in (select tableid from tablenames where tablename = '")
            + quotedTemporary + QStringLiteral("')"),
        ignored);
    if (answered(out))
        out = m_client.requestPatiently(
            QStringLiteral("delete from tablenames where tablename = '") + quotedTemporary + QLatin1Char('\''), ignored);
    const bool done = answered(out);
    rememberUnfinished(quotedTemporary, !done);
    if (!done && failed)
        *failed = out;
    return done;
}

QStringList ListExchange::unfinishedUploads()
{
    return SettingsStore::get(kUnfinishedSection, kUnfinishedKey).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void ListExchange::rememberUnfinished(const QString &quotedTemporary, bool unfinished)
{
    const QString entry = shared().ServerIP.trimmed() + QLatin1Char('\t') + quotedTemporary;
    QStringList entries = unfinishedUploads();
    const qsizetype before = entries.size();
    entries.removeAll(entry);
    if (!unfinished && entries.size() == before)
        return;
    if (unfinished)
        entries.append(entry);
    while (entries.size() > UploadsKeptUnfinished)
        entries.removeFirst();
    SettingsStore::save(kUnfinishedSection, kUnfinishedKey, entries.join(QLatin1Char('\n')));
}

bool ListExchange::takeBackUnfinished(ServiceOutcome *failed)
{
    const QString host = shared().ServerIP.trimmed();
    for (const QString &entry : unfinishedUploads()) {
        // While the service cannot be reached, the others wait for the next time too.
        if (entry.section(QLatin1Char('\t'), 0, 0) == host && !takeBack(entry.section(QLatin1Char('\t'), 1), failed))
            return false;
    }
    return true;
}

bool ListExchange::unreachable(const ServiceOutcome &out)
{
    return out.status == ServiceOutcome::Status::NoHost || out.status == ServiceOutcome::Status::TransportFailed
           || out.status == ServiceOutcome::Status::TimedOut;
}

} // namespace brivola
