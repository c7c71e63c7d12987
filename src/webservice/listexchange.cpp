#include "webservice/listexchange.h"

#include "platform/messages.h"
#include "common/charcodelist.h"
#include "common/sharedstate.h"
#include "common/commontexts.h"
#include "common/worddatabase.h"

namespace brivola {

namespace {
const QString kReadLists = QStringLiteral("SELECT * from tablenames");
const QString kReadEntries = QStringLiteral("SELECT * from tableentries where tableid =");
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
    return m_client.request(sql, m_answerText, &m_rowset);
}

ServiceOutcome ListExchange::send(const QString &sql)
{
    return m_client.request(sql, m_answerText, nullptr);
}

QStringList ListExchange::readServerLists()
{
    QStringList entries;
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
            if (name != QLatin1String("Texts") && name != QLatin1String("Dialogues"))
                names << name;
        }
    }
    return names;
}

QStringList ListExchange::localTables()
{
    QStringList names;
    if (auto q = m_words.query(QStringLiteral("select name from sqlite_master where type='table' "
                                              "and name not like 'sqlite_%' order by rowid")))
        while (q->next())
            names << q->value(0).toString();
    return names;
}

QString ListExchange::copyServerList(const QString &entryText, const QString &category)
{
    if (category == QLatin1String(ExchangeTexts::CategoriesPrompt) || category.trimmed().isEmpty()
        || WordDatabase::kindForCategory(category) != ListKind::Study) {
        Messages::show(QLatin1String(ExchangeTexts::SelectCategoryFirst));
        return {};
    }
    const QString id = entryId(entryText);
    const QString name = entryName(entryText);
    // The name comes from the server: it must be a plain new table name.
    if (!isPlainTableName(name) || m_words.tableExists(name) || WordDatabase::isReservedList(name)) {
        Messages::show(QLatin1String(texts::NameNotAccepted));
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
    if (auto q = m_words.query(QStringLiteral("SELECT Chinese, Pinyin, Translations, Weight FROM ") + quoteIdentifier(listName))) {
        while (q->next()) {
            const QVariant weight = q->value(3);
            words.append({q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                          weight.isNull() ? 1 : weight.toLongLong()});
        }
    } else {
        Messages::show(QString::fromLatin1(ExchangeTexts::UploadStopped).arg(0).arg(0).arg(m_words.error()));
        return {};
    }

    const QString serverName = quoteSqlText(listName.trimmed());
    ServiceOutcome out = send(QStringLiteral("insert into Tablenames (tablename) values ('") + serverName + QStringLiteral("')"));
    if (!out.ok()) {
        WebServiceClient::report(out);
        return {};
    }
    // The newest list of this name is ours, even when another learner uploaded meanwhile.
    out = read(QStringLiteral("select top 1 tableid from tablenames where tablename = '") + serverName
               + QStringLiteral("' order by tableid desc"));
    m_rowset.moveFirst();
    const QString id = m_rowset.eof() ? QString() : m_rowset.text(0);
    if (!out.ok() || !isDigits(id)) {
        WebServiceClient::report(out);
        if (out.ok())
            Messages::show(QLatin1String(ExchangeTexts::NoNewId));
        return {};
    }

    for (qsizetype i = 0; i < words.size(); ++i) {
        const Word &w = words.at(i);
        out = send(QStringLiteral("insert into tableentries (tableid,chinese,pinyin,translations,weight) values (")
                   + id + QStringLiteral(",'") + quoteSqlText(w.chinese) + QStringLiteral("',N'") + quoteSqlText(w.pinyin)
                   + QStringLiteral("',N'") + quoteSqlText(w.translations) + QStringLiteral("',")
                   + QString::number(w.weight) + QLatin1Char(')'));
        if (!out.ok()) {
            // Take the half list back so other learners never see it.
            QString ignored;
            m_client.request(QStringLiteral("delete from tableentries where tableid =") + id, ignored);
            m_client.request(QStringLiteral("delete from tablenames where tableid =") + id, ignored);
            const QString reason = out.message.isEmpty() ? QStringLiteral("the server's answer could not be read") : out.message;
            Messages::show(QString::fromLatin1(ExchangeTexts::UploadStopped).arg(i).arg(words.size()).arg(reason));
            return {};
        }
    }
    Messages::show(QLatin1String(ExchangeTexts::Transferred));
    return id;
}

} // namespace brivola
