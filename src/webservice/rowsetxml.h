#pragma once
// The XML persistence format of rowsets: a schema part that lists the columns in order and a
// data part with one z:row element per row whose attributes are the row's values (a missing
// attribute is Null). Read into a Recordset, and written from one (list export, the stand-in
// web service).

#include "webservice/recordset.h"

#include <QString>
#include <optional>

namespace brivola {

namespace RowsetXml {
inline constexpr const char *SchemaNamespace = "uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882";
inline constexpr const char *DataTypeNamespace = "uuid:C2F41010-65B3-11d1-A29F-00AA00C14882";
inline constexpr const char *RowsetNamespace = "urn:schemas-microsoft-com:rowset";
inline constexpr const char *RowNamespace = "#RowsetSchema";

// Reads a rowset text. Returns the open recordset, or nothing with `error` set to the reason.
std::optional<Recordset> read(const QString &text, QString *error = nullptr);
// Writes the columns and rows (the cursor is not looked at) as a rowset text.
QString write(const QList<RecordsetColumn> &columns, const QList<QVariantList> &rows);
inline QString write(const Recordset &rs) { return write(rs.columns(), rs.rows()); }

// The attribute name a column travels under: the name itself when it is a valid XML name,
// else "c" and the column's position (the real name then travels as rs:name).
QString attributeName(const QString &column, int index);
} // namespace RowsetXml

} // namespace brivola
