/*
 * Makes a new database file from a schema script and an optional region CSV. createDatabaseFile
 * reads the script, creates the file exclusively, and opens it under a connection name of its own.
 * It then runs the script, stamps the schema version and loads the regions in one transaction. Any
 * exception after the file exists closes that connection, deletes the file and rethrows.
 * importRegions checks the CSV header against the fixed column list before any row and binds each
 * row's fields to a parameterized insert.
 */
#include "database/database_setup.h"

#include "database/database.h"
#include "database/schema_migration.h"
#include "database/sqlite_handle.h"
#include "database/transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

namespace casemoor {

namespace {

const QStringList kRegionColumns{QStringLiteral("RegionId"), QStringLiteral("RegionName"), QStringLiteral("RegionCode"),
                                 QStringLiteral("ParentRegion"), QStringLiteral("RegionLevel")};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("无法读取文件 %1：%2").arg(path, file.errorString()));
    return file.readAll();
}

// Empty text becomes a NULL typed as qlonglong rather than 0; any other text must parse as a
// 64-bit integer, so "12a" throws with the file and line.
QVariant integerOrNull(const QString& text, const QString& where)
{
    if (text.isEmpty())
        return QVariant(QMetaType::fromType<qlonglong>());
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok)
        throw DatabaseError(QStringLiteral("地区数据格式错误：%1").arg(where));
    return value;
}

// Creates the file itself so that an existing one is never touched. It holds
// the password hash and every report: readable by the owner only, like
// "password.txt"; SQLite gives its -wal and -shm files the same mode.
void createEmptyFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw DatabaseError(file.exists() ? QStringLiteral("数据库文件已存在，不会覆盖：%1").arg(path)
                                          : QStringLiteral("无法创建数据库文件 %1：%2").arg(path, file.errorString()));
}

} // namespace

QString setupDataDir()
{
    const QString fromEnv = qEnvironmentVariable("CASEMOOR_DATA_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data");
}

int importRegions(QSqlDatabase database, const QString& regionsCsv)
{
    QTextStream in(readAll(regionsCsv));
    in.setEncoding(QStringConverter::Utf8);
    bool headerSeen = false;
    int count = 0;
    int lineNumber = 0;
    const QString insert = QStringLiteral(
        "insert into xzqu (RegionId, RegionName, RegionCode, ParentRegion, RegionLevel) values (?, ?, ?, ?, ?)");
    while (!in.atEnd()) {
        // Lines are trimmed before the checks, so a blank line of spaces or an indented '#'
        // comment is skipped; lineNumber still counts them, so reported positions match the file.
        const QString line = in.readLine().trimmed();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // A plain comma split with no quoting: a field holding a comma yields more than five
        // fields and the row is refused.
        const QStringList fields = line.split(u',');
        const QString where = QStringLiteral("%1:%2").arg(regionsCsv).arg(lineNumber);
        if (!headerSeen) {
            // The first non-comment line must equal the five column names exactly, in order and in
            // case.
            if (fields != kRegionColumns)
                throw DatabaseError(QStringLiteral("地区数据表头错误：%1").arg(where));
            headerSeen = true;
            continue;
        }
        if (fields.size() != kRegionColumns.size())
            throw DatabaseError(QStringLiteral("地区数据格式错误：%1").arg(where));
        // Fields 0 and 3 (RegionId, ParentRegion) go in as integers or NULL; name, code and level
        // go in as text, even when empty.
        db::run(database, insert,
                {integerOrNull(fields[0], where), fields[1], fields[2], integerOrNull(fields[3], where), fields[4]});
        ++count;
    }
    return count;
}

int createDatabaseFile(const QString& path, const QString& schemaFile, const QString& regionsCsv)
{
    // The script is read before the file is created, so a missing script leaves no new file
    // behind.
    const QByteArray schema = readAll(schemaFile);
    // This runs outside the try: when it throws because the file already exists, the catch below
    // must not delete that file.
    createEmptyFile(path);
    const QString connectionName = QStringLiteral("casemoor-setup");
    int regions = 0;
    try {
        {
            auto database = db::openNamed(path, connectionName);
            runScript(database, schema);
            db::stampSchemaVersion(database);
            if (!regionsCsv.isEmpty()) {
                // The regions load in one transaction, so a bad row leaves none of them inserted.
                db::Transaction transaction(database);
                regions = importRegions(database, regionsCsv);
                transaction.commit();
            }
        }
        db::closeNamed(connectionName);
    } catch (...) {
        // Any failure after creation, a bad CSV row included, closes the connection, removes the
        // half-made file and rethrows the same exception.
        db::closeNamed(connectionName);
        QFile::remove(path);
        throw;
    }
    return regions;
}

} // namespace casemoor
