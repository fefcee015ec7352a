#include "database/foreign_file.h"

#include "database/database.h"
#include "database/sqlite_handle.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <optional>
#include <sqlite3.h>

namespace casemoor::db {

namespace {

QString shownPath(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

// The file name ends in ".mdb", Access's own extension, so an Access database
// is a likely file to find there; it begins with its engine's name after
// four bytes.
bool isAccessDatabase(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(19);
    return head.mid(4) == "Standard Jet DB" || head.mid(4) == "Standard ACE DB";
}

bool holdsData(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.size() > 0;
}

// The first of the program's tables that `names` lacks, compared as SQLite
// compares table names; nullopt when it has them all.
std::optional<QString> missingOwnTable(const QStringList& names)
{
    QSet<QString> present;
    for (const QString& name : names)
        present.insert(name.toLower());
    for (const char* table : kOwnTables)
        if (!present.contains(QLatin1String(table)))
            return QString::fromLatin1(table);
    return std::nullopt;
}

[[noreturn]] void throwEmptyFile(const QString& path)
{
    throw DatabaseError(
        QStringLiteral("数据库文件 %1 是空文件（0 字节），不是本程序的数据库，可能是复制没有完成或磁盘已满；"
                       "请换用本程序建立的数据库。")
            .arg(shownPath(path)));
}

[[noreturn]] void throwNoDatabase(const QString& path)
{
    throw DatabaseError(QStringLiteral("数据库文件 %1 不是本程序的数据库，本程序无法读取；请换用本程序建立的数据库。")
                            .arg(shownPath(path)));
}

[[noreturn]] void throwOtherTables(const QString& path, const QString& missing)
{
    throw DatabaseError(QStringLiteral("数据库文件 %1 中没有本程序的数据表（如 %2），不是本程序的数据库；"
                                       "请换用本程序建立的数据库。")
                            .arg(shownPath(path), missing));
}

struct TableList {
    bool read = false;        // false when SQLite could not tell
    bool notDatabase = false; // SQLite found no database in the file
    QStringList names;
};

// The file's tables as its bytes hold them. "immutable" makes SQLite take no
// lock, read no log and write nothing, not even a -shm file.
TableList tablesAsStored(const QString& path)
{
    TableList list;
    sqlite3* handle = nullptr;
    const QByteArray uri = fileUri(path, "mode=ro&immutable=1").toUtf8();
    if (sqlite3_open_v2(uri.constData(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        int rc =
            sqlite3_prepare_v2(handle, "select name from sqlite_master where type='table'", -1, &statement, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
            list.names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            rc = SQLITE_OK;
        }
        list.read = rc == SQLITE_DONE;
        list.notDatabase = (sqlite3_errcode(handle) & 0xff) == SQLITE_NOTADB;
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return list;
}

} // namespace

void refuseAccessDatabase(const QString& path)
{
    if (isAccessDatabase(path))
        throw DatabaseError(QStringLiteral("数据库文件 %1 是 Access 格式的数据库，本程序无法读取；"
                                           "请换用本程序建立的数据库。")
                                .arg(shownPath(path)));
}

void refuseForeignFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || holdsData(path + QStringLiteral("-wal")) || holdsData(path + QStringLiteral("-journal")))
        return;
    if (info.size() == 0)
        throwEmptyFile(path);
    const TableList tables = tablesAsStored(path);
    if (tables.notDatabase)
        throwNoDatabase(path);
    if (!tables.read)
        return;
    if (const auto missing = missingOwnTable(tables.names))
        throwOtherTables(path, *missing);
}

void refuseOtherTables(QSqlDatabase database, const QString& path)
{
    QStringList names;
    QSqlQuery q = run(database, QStringLiteral("select name from sqlite_master where type='table'"));
    while (q.next())
        names << q.value(0).toString();
    if (names.isEmpty())
        return;
    if (const auto missing = missingOwnTable(names))
        throwOtherTables(path, *missing);
}

} // namespace casemoor::db
