/*
 * Converts between rowset XML and the in-memory columns and rows. Reading is one forward pass: the
 * schema fills the column list and a map from attribute names to positions, and each data row is
 * then placed and converted through both. Writing goes the other way, fixing one attribute name
 * per column in the schema and using the same names in the rows. The type and value helpers come
 * in pairs, so what one direction writes the other can read.
 */
#include "webservice/rowsetxml.h"

#include "webservice/xmlescape.h"

#include <QDateTime>
#include <QHash>
#include <QXmlStreamReader>

namespace brivola::RowsetXml {

namespace {

// A colon is not accepted here or in isNameChar, since XML would read the part before it as a
// namespace prefix.
bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

// Names beginning with "xml" in any letter case are reserved by XML, so a column called "XmlText"
// also travels under a substitute name.
bool isXmlName(const QString &name)
{
    if (name.isEmpty() || !isNameStart(name.at(0)))
        return false;
    if (name.startsWith(QLatin1String("xml"), Qt::CaseInsensitive))
        return false;
    for (QChar c : name)
        if (!isNameChar(c))
            return false;
    return true;
}

// Letter case is ignored, and the prefix tests let variants such as "dateTime.tz" and "fixed.14.4"
// through. An unknown type becomes String, whose values need no conversion and so cannot fail.
FieldType typeFromName(const QString &t)
{
    const QString type = t.toLower();
    if (type == QLatin1String("int") || type == QLatin1String("i1") || type == QLatin1String("i2")
        || type == QLatin1String("i4") || type == QLatin1String("i8") || type == QLatin1String("ui1")
        || type == QLatin1String("ui2") || type == QLatin1String("ui4") || type == QLatin1String("ui8"))
        return FieldType::Integer;
    if (type == QLatin1String("float") || type == QLatin1String("r4") || type == QLatin1String("r8")
        || type == QLatin1String("number") || type.startsWith(QLatin1String("fixed")))
        return FieldType::Double;
    if (type == QLatin1String("boolean"))
        return FieldType::Boolean;
    if (type.startsWith(QLatin1String("datetime")) || type == QLatin1String("date") || type == QLatin1String("time"))
        return FieldType::DateTime;
    return FieldType::String;
}

// Nothing is returned when the text does not fit the type, which makes read refuse the whole
// rowset. Text is kept with its spaces, while the other types are trimmed first; an empty value is
// valid for String alone.
std::optional<QVariant> convert(const QString &value, FieldType type)
{
    switch (type) {
    case FieldType::String:
        return QVariant(value);
    case FieldType::Integer: {
        bool ok = false;
        const qlonglong v = value.trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return QVariant(v);
    }
    case FieldType::Double: {
        bool ok = false;
        const double v = value.trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return QVariant(v);
    }
    case FieldType::Boolean: {
        const QString v = value.trimmed().toLower();
        // The "True" and "False" that formatValue writes match here after lowering; -1 is the
        // other common numeric form of true.
        if (v == QLatin1String("true") || v == QLatin1String("1") || v == QLatin1String("-1"))
            return QVariant(true);
        if (v == QLatin1String("false") || v == QLatin1String("0"))
            return QVariant(false);
        return std::nullopt;
    }
    case FieldType::DateTime: {
        const QString v = value.trimmed();
        QDateTime dt = QDateTime::fromString(v, Qt::ISODate);
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(v, Qt::ISODate);
            // A date alone becomes the first moment of that day, which need not be 00:00 where a
            // clock change skips midnight.
            if (d.isValid())
                dt = d.startOfDay();
        }
        if (!dt.isValid())
            return std::nullopt;
        return QVariant(dt);
    }
    }
    return std::nullopt;
}

// Each name returned here is mapped back to the same FieldType by typeFromName. Finer differences
// are lost: a column read as "i8" or "ui2" is written as "int".
QString typeName(FieldType type)
{
    switch (type) {
    case FieldType::Integer: return QStringLiteral("int");
    case FieldType::Double: return QStringLiteral("float");
    case FieldType::Boolean: return QStringLiteral("boolean");
    case FieldType::DateTime: return QStringLiteral("dateTime");
    case FieldType::String: break;
    }
    return QStringLiteral("string");
}

// The value is converted to the column's type whatever it holds, so a non-numeric text in an
// Integer column would come out as 0. Recordset::fromQuery turns such a column into String before
// it gets here.
QString formatValue(const QVariant &value, FieldType type)
{
    switch (type) {
    case FieldType::Integer:
        return QString::number(value.toLongLong());
    case FieldType::Double:
        // Fifteen significant digits hide binary rounding: the sum of 0.1 and 0.2 is written as
        // 0.3.
        return QString::number(value.toDouble(), 'g', 15);
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::DateTime: {
        // Dates may arrive as QDate, QDateTime or ISO text. Text that is no date is written
        // unchanged, and fractions of a second are dropped.
        const QDateTime dt = value.typeId() == QMetaType::QDate ? value.toDate().startOfDay()
                             : value.typeId() == QMetaType::QDateTime ? value.toDateTime()
                                                                       : QDateTime::fromString(value.toString(), Qt::ISODate);
        if (dt.isValid())
            return dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        const QDate d = QDate::fromString(value.toString(), Qt::ISODate);
        return d.isValid() ? d.startOfDay().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : value.toString();
    }
    case FieldType::String:
        break;
    }
    return value.toString();
}

// Attribute values in single quotes.
QString quoteValue(const QString &text)
{
    return QLatin1Char('\'') + Xml::escape(text, Xml::Place::Attribute) + QLatin1Char('\'');
}

} // namespace

QString attributeName(const QString &column, int index)
{
    return isXmlName(column) ? column : QStringLiteral("c%1").arg(index);
}

// The flags below track which part of the document the reader is in. Rows are gathered locally and
// handed out at the very end, so a failure at any point returns no partial recordset.
std::optional<Recordset> read(const QString &input, QString *error)
{
    auto fail = [&](const QString &reason) -> std::optional<Recordset> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    // Rows written with a separate end tag right after a "...Schema" value become empty elements.
    QString text = input;
    text.replace(QLatin1String("Schema\"></z:row>"), QLatin1String("Schema\"/>"));

    const QString sNs = QLatin1String(SchemaNamespace);
    const QString dtNs = QLatin1String(DataTypeNamespace);
    const QString rsNs = QLatin1String(RowsetNamespace);
    const QString zNs = QLatin1String(RowNamespace);

    QXmlStreamReader reader(text);
    QList<RecordsetColumn> columns;
    // Keyed by the attribute name used in the rows, which can differ from the column's name: "c2"
    // may lead to position 2, where the column is called "Last Name".
    QHash<QString, int> byAttribute;
    QList<QVariantList> rows;
    bool schemaSeen = false;
    bool inSchema = false;
    bool inData = false;
    // Position of the column whose schema element is open, -1 outside one; a nested datatype
    // element applies to it.
    int currentColumn = -1;
    int depth = 0;

    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            const auto ns = reader.namespaceUri();
            const auto name = reader.name();
            const auto attrs = reader.attributes();
            if (depth == 1) {
                if (name != QLatin1String("xml"))
                    return fail(QStringLiteral("The text is no rowset: its root element is <%1>.").arg(reader.qualifiedName()));
                continue;
            }
            // Elements are matched by namespace and local name, so the prefixes in the text may
            // differ from those that write uses. Elements that match no branch are passed over.
            if (ns == sNs && name == QLatin1String("Schema")) {
                if (schemaSeen)
                    return fail(QStringLiteral("The rowset has more than one schema."));
                schemaSeen = true;
                inSchema = true;
            } else if (inSchema && ns == sNs && name == QLatin1String("AttributeType")) {
                const QString xmlName = attrs.value(QString(), QStringLiteral("name")).toString();
                if (xmlName.isEmpty())
                    return fail(QStringLiteral("A column of the rowset schema has no name."));
                // A repeated name would redirect the map to the later column and leave the earlier
                // one without values. The comparison is case-sensitive, as XML names are.
                if (byAttribute.contains(xmlName))
                    return fail(QStringLiteral("The column %1 appears twice in the rowset schema.").arg(xmlName));
                RecordsetColumn column;
                column.name = attrs.hasAttribute(rsNs, QStringLiteral("name"))
                                  ? attrs.value(rsNs, QStringLiteral("name")).toString()
                                  : xmlName;
                if (attrs.hasAttribute(dtNs, QStringLiteral("type")))
                    column.type = typeFromName(attrs.value(dtNs, QStringLiteral("type")).toString());
                byAttribute.insert(xmlName, static_cast<int>(columns.size()));
                currentColumn = static_cast<int>(columns.size());
                columns.append(column);
            } else if (inSchema && ns == sNs && name == QLatin1String("datatype") && currentColumn >= 0) {
                RecordsetColumn &column = columns[currentColumn];
                // The type given here replaces one given on the enclosing AttributeType, because
                // this element is read later.
                if (attrs.hasAttribute(dtNs, QStringLiteral("type")))
                    column.type = typeFromName(attrs.value(dtNs, QStringLiteral("type")).toString());
                column.maxLength = attrs.value(dtNs, QStringLiteral("maxLength")).toInt();
                if (attrs.value(rsNs, QStringLiteral("maybenull")) == QLatin1String("false"))
                    column.nullable = false;
            } else if (ns == rsNs && name == QLatin1String("data")) {
                // The schema must be closed by now: rows are sized and converted by the column
                // list, which may not grow after the first row.
                if (!schemaSeen || inSchema)
                    return fail(QStringLiteral("The rowset's data comes before its schema."));
                inData = true;
            } else if (inData && ns == zNs && name == QLatin1String("row")) {
                // Cells start as Null and stay so when their attribute is absent. An attribute
                // that is present but empty gives a String column empty text instead.
                QVariantList row(columns.size());
                for (const auto &a : attrs) {
                    if (!a.namespaceUri().isEmpty())
                        continue;
                    const QString attr = a.name().toString();
                    const auto it = byAttribute.constFind(attr);
                    // An unknown attribute stops the read, so its value is not silently lost.
                    if (it == byAttribute.constEnd())
                        return fail(QStringLiteral("A row holds the value %1, which names no column.").arg(attr));
                    const RecordsetColumn &column = columns.at(*it);
                    const auto value = convert(a.value().toString(), column.type);
                    if (!value)
                        return fail(QStringLiteral("The value '%1' of column %2 is not of the column's type.")
                                        .arg(a.value().toString(), column.name));
                    row[*it] = *value;
                }
                rows.append(row);
            }
        } else if (reader.isEndElement()) {
            --depth;
            const auto ns = reader.namespaceUri();
            const auto name = reader.name();
            // Leaving an element clears its state, so a datatype element after a closed
            // AttributeType cannot alter the previous column.
            if (ns == sNs && name == QLatin1String("Schema"))
                inSchema = false;
            else if (ns == sNs && name == QLatin1String("AttributeType"))
                currentColumn = -1;
            else if (ns == rsNs && name == QLatin1String("data"))
                inData = false;
        }
    }
    // The loop also ends on malformed or truncated XML, and this test tells that apart from a
    // normal end. Rows read before the error are discarded.
    if (reader.hasError())
        return fail(QStringLiteral("%1 (line %2, column %3)")
                        .arg(reader.errorString())
                        .arg(reader.lineNumber())
                        .arg(reader.columnNumber()));
    // A well-formed document with an empty root gets this far. A schema without any data rows is
    // accepted and gives an open recordset with no rows.
    if (!schemaSeen)
        return fail(QStringLiteral("The text holds no rowset schema."));
    return Recordset(columns, rows);
}

QString write(const QList<RecordsetColumn> &columns, const QList<QVariantList> &rows)
{
    QString out;
    out += QStringLiteral("<xml xmlns:s='%1'\r\n\txmlns:dt='%2'\r\n\txmlns:rs='%3'\r\n\txmlns:z='%4'>\r\n")
               .arg(QLatin1String(SchemaNamespace), QLatin1String(DataTypeNamespace),
                    QLatin1String(RowsetNamespace), QLatin1String(RowNamespace));
    out += QLatin1String("<s:Schema id='RowsetSchema'>\r\n\t<s:ElementType name='row' content='eltOnly'>\r\n");
    QStringList names;
    for (int i = 0; i < columns.size(); ++i) {
        const RecordsetColumn &c = columns.at(i);
        // The name is kept by position for the rows further down. A column "Last Name" at index 2
        // gets name='c2' with rs:name='Last Name' and rs:number='3', as the number counts from 1.
        const QString attr = attributeName(c.name, i);
        names.append(attr);
        out += QLatin1String("\t\t<s:AttributeType name=") + quoteValue(attr);
        if (attr != c.name)
            out += QLatin1String(" rs:name=") + quoteValue(c.name);
        out += QStringLiteral(" rs:number='%1'").arg(i + 1);
        if (c.nullable)
            out += QLatin1String(" rs:nullable='true'");
        out += QLatin1String(">\r\n\t\t\t<s:datatype dt:type='") + typeName(c.type) + QLatin1Char('\'');
        // The column's own length counts for String alone; the other types get the fixed value of
        // their case.
        int maxLength = c.maxLength;
        switch (c.type) {
        case FieldType::Integer: maxLength = 4; break;
        case FieldType::Double: maxLength = 8; break;
        case FieldType::Boolean: maxLength = 2; break;
        case FieldType::DateTime: maxLength = 16; out += QLatin1String(" rs:dbtype='variantdate'"); break;
        case FieldType::String: break;
        }
        // A String column whose length is 0, meaning not given, is declared as long text.
        if (maxLength > 0)
            out += QStringLiteral(" dt:maxLength='%1'").arg(maxLength);
        else
            out += QLatin1String(" dt:maxLength='536870910' rs:long='true'");
        // The read function takes nullability from this attribute and ignores rs:nullable, so
        // without it the column would come back as nullable.
        if (!c.nullable)
            out += QLatin1String(" rs:maybenull='false'");
        out += QLatin1String("/>\r\n\t\t</s:AttributeType>\r\n");
    }
    out += QLatin1String("\t\t<s:extends type='rs:rowbase'/>\r\n\t</s:ElementType>\r\n</s:Schema>\r\n<rs:data>\r\n");
    for (const QVariantList &row : rows) {
        out += QLatin1String("\t<z:row");
        // Cells beyond the end of a short row are left out and read back as Null, and values
        // beyond the last column are not written.
        for (int i = 0; i < columns.size() && i < row.size(); ++i) {
            const QVariant &v = row.at(i);
            if (!v.isValid() || v.isNull())
                continue;
            // With columns ID and Name, the values 7 and "Ann" give ID='7' Name='Ann'. If Name is
            // Null, ID='7' stands alone, while empty text is written as Name='' and so stays
            // distinct from Null.
            out += QLatin1Char(' ') + names.at(i) + QLatin1Char('=') + quoteValue(formatValue(v, columns.at(i).type));
        }
        out += QLatin1String("/>\r\n");
    }
    out += QLatin1String("</rs:data>\r\n</xml>");
    return out;
}

} // namespace brivola::RowsetXml
