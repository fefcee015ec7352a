#pragma once
// Forward-only reading of a statement's rows straight from SQLite on the
// shared connection, for passes over many rows where Qt's QVariant per value
// costs more than the work done with it. Values bind in order to the "?"
// placeholders as in db::run; failures throw DatabaseError with the statement.
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <cstdint>

struct sqlite3_stmt;

namespace casemoor::db {

class RowCursor {
public:
    RowCursor(const QString& sql, const QVariantList& values = {});
    ~RowCursor();
    RowCursor(const RowCursor&) = delete;
    RowCursor& operator=(const RowCursor&) = delete;

    // Steps to the next row; false after the last.
    bool next();

    bool isNull(int column) const;
    bool isInteger(int column) const;
    std::int64_t integer(int column) const;
    // The column as UTF-8 text (numbers in SQLite's text form); valid until next().
    QByteArrayView utf8(int column) const;
    // The column as the Qt driver reads it: integer, double, text, bytes or null.
    QVariant value(int column) const;

private:
    QString sql_;
    sqlite3_stmt* statement_ = nullptr;
};

} // namespace casemoor::db
