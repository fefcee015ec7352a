/*
 * Orders texts with a Chinese-locale QCollator and breaks its ties by UTF-16 value, so only
 * identical texts compare equal. The same comparison is registered with SQLite as a UTF-8
 * collation that decodes both byte ranges before comparing.
 */
#include "database/collation.h"

#include "database/database_error.h"
#include "database/sqlite_handle.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <sqlite3.h>

namespace casemoor {

namespace {

const QCollator& chineseCollator()
{
    // Built once, on the first call, and shared by every later comparison.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Chinese, QLocale::China));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    return collator;
}

// SQLite hands over byte counts with unterminated buffers, so each side is decoded by its given
// length.
int compareUtf8(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    const auto textA = QString::fromUtf8(static_cast<const char*>(a), lengthA);
    const auto textB = QString::fromUtf8(static_cast<const char*>(b), lengthB);
    return comparePinyin(textA, textB);
}

} // namespace

int comparePinyin(QStringView a, QStringView b)
{
    const int byCollator = chineseCollator().compare(a, b);
    if (byCollator != 0)
        return byCollator;
    return a.compare(b, Qt::CaseSensitive);
}

void registerPinyinCollation(const QSqlDatabase& database)
{
    sqlite3* handle = sqliteHandle(database);
    if (!handle)
        throw DatabaseError(QStringLiteral("数据库连接不是 SQLite 连接"));
    if (sqlite3_create_collation(handle, kPinyinCollation, SQLITE_UTF8, nullptr, &compareUtf8) != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(handle)));
}

} // namespace casemoor
