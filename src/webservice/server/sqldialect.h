#pragma once
// The statements the program sends are written for the service's original database engine:
// "SELECT TOP n ...", national string literals (N'...'), [bracketed] names. This turns one
// such statement into SQLite's dialect and refuses anything but one plain data statement.

#include <QString>
#include <optional>

namespace brivola::server {

struct DialectResult {
    QString sql;       // the statement for SQLite
    bool ok = false;
    QString error;     // why the statement was refused
};

namespace SqlDialect {
DialectResult toSqlite(const QString &statement);
} // namespace SqlDialect

} // namespace brivola::server
