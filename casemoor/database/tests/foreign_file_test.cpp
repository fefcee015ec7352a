/*
 * Checks that db::open refuses a file at the database path that holds no Casemoor database. The
 * refusal uses a message naming the absolute path and leaves the bytes, mode, time and directory
 * listing as they were. It also checks that a Casemoor database whose tables exist only in its
 * write-ahead log still opens. Helper functions build the files through SecondConnection.
 * tablesInMainFile reads the main file on its own, ignoring the log.
 */
#include "database/database.h"
#include "database/database_setup.h"
#include "database/schema_steps.h"
#include "support/file_state.h"
#include "testing/second_connection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

using namespace casemoor;
using casemoor::db::testing::fileBytes;
using casemoor::db::testing::modeOf;

namespace {

// Truncate empties an existing file; QFile closes when it goes out of scope, so the bytes are on
// disk when the helper returns.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Another program's file, closed as that program leaves it.
void withSqlite(const QString& path, const QString& sql)
{
    // The empty file exists before SecondConnection opens it; the connection closes when this
    // helper returns.
    writeBytes(path, {});
    SecondConnection other(path);
    ASSERT_EQ(other.exec(sql), QString());
}

// The tables the main file shows without its log.
int tablesInMainFile(const QString& path)
{
    sqlite3* handle = nullptr;
    // immutable=1 makes SQLite read the main file as it is, without locks and without the -wal
    // file, so tables that live only in the log are not counted.
    const QByteArray uri = QStringLiteral("file:%1?immutable=1").arg(path).toUtf8();
    // The count stays -1 if open, prepare or step fails.
    int count = -1;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(uri.constData(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(handle, "select count(*) from sqlite_master", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    // sqlite3_finalize and sqlite3_close do nothing when given nullptr, so these two calls run
    // whichever earlier step failed.
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return count;
}

QString absolute(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

// The expected messages use the absolute path, as open's own messages do, so a relative path still
// compares equal.
QString emptyFileMessage(const QString& path)
{
    return QStringLiteral("数据库文件 %1 是空文件（0 字节），不是本程序的数据库，可能是复制没有完成或磁盘已满；"
                          "请换用本程序建立的数据库。")
        .arg(absolute(path));
}

QString noDatabaseMessage(const QString& path)
{
    return QStringLiteral("数据库文件 %1 不是本程序的数据库，本程序无法读取；请换用本程序建立的数据库。")
        .arg(absolute(path));
}

QString otherTablesMessage(const QString& path)
{
    return QStringLiteral("数据库文件 %1 中没有本程序的数据表（如 userright），不是本程序的数据库；"
                          "请换用本程序建立的数据库。")
        .arg(absolute(path));
}

// A file at the database's path that holds no Casemoor database is refused
// at start, naming it, and left exactly as it was: its bytes, its mode, its
// time, and no log or lock file beside it.
TEST(ForeignFile, IsRefusedNamingItAndLeftAsItWas)
{
    // Each case gives a description, the file name, a function that makes the file, and the
    // message open must throw for it.
    const struct {
        const char* what;
        const char* name;
        std::function<void(const QString&)> make;
        std::function<QString(const QString&)> message;
    } cases[] = {
        {"a file of 0 bytes", "inforeport.mdb", [](const QString& p) { writeBytes(p, {}); }, emptyFileMessage},
        {"another program's SQLite database", "inforeport.mdb",
         [](const QString& p) {
             withSqlite(p, QStringLiteral("create table notes (x); insert into notes values (1)"));
         },
         otherTablesMessage},
        {"another program's SQLite database in WAL mode", "inforeport.mdb",
         [](const QString& p) {
             withSqlite(
                 p, QStringLiteral("pragma journal_mode=wal; create table notes (x); insert into notes values (1)"));
         },
         otherTablesMessage},
        {"an SQLite file with no tables", "inforeport.mdb",
         [](const QString& p) { withSqlite(p, QStringLiteral("pragma application_id = 7")); }, otherTablesMessage},
        {"a database with some of the program's tables only", "inforeport.mdb",
         [](const QString& p) { withSqlite(p, QStringLiteral("create table lowers (id integer primary key)")); },
         otherTablesMessage},
        {"a file that is no database, under an odd name", "odd?name#.mdb",
         [](const QString& p) { writeBytes(p, QByteArray(4096, 'x')); }, noDatabaseMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        // The odd name's '?' and '#' check that open does not cut the file name short.
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        c.make(path);
        // Mode 0664 is group-writable, so any tightening by open would show in the check below.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0664), 0);
        const QByteArray before = fileBytes(path);
        const QDateTime modified = QFileInfo(path).lastModified();
        // Only the one file exists beforehand, so any extra entry afterwards is a log or lock file
        // left by open.
        ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QString::fromUtf8(c.name)});
        try {
            db::open(path);
            ADD_FAILURE() << "opened";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.text(), c.message(path));
        }
        EXPECT_FALSE(db::isOpen());
        EXPECT_EQ(fileBytes(path), before);
        EXPECT_EQ(modeOf(path), 0664u);
        EXPECT_EQ(QFileInfo(path).lastModified(), modified);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QString::fromUtf8(c.name)});
    }
}

// Another program's database still open in that program, its rows in the
// log beside it: judged once open, and refused before anything is written.
TEST(ForeignFile, AnotherProgramsDatabaseInUseIsRefusedOnceOpen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("inforeport.mdb"));
    writeBytes(path, {});
    // other stays open for the whole test, so its rows stay in the log while db::open runs.
    SecondConnection other(path);
    // wal_autocheckpoint=0 stops SQLite from copying the log into the main file, so the table
    // exists only in the -wal.
    ASSERT_EQ(other.exec(QStringLiteral("pragma journal_mode=wal; pragma wal_autocheckpoint=0; "
                                        "create table notes (x); insert into notes values (1)")),
              QString());
    ASSERT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0);
    const QByteArray before = fileBytes(path);
    try {
        db::open(path);
        ADD_FAILURE() << "opened";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.text(), otherTablesMessage(path));
    }
    EXPECT_FALSE(db::isOpen());
    EXPECT_EQ(fileBytes(path), before);
    // other still sees its own table and user_version 0, which shows that open wrote nothing to
    // the file.
    EXPECT_EQ(other.firstText(QStringLiteral("select group_concat(name) from sqlite_master")), QStringLiteral("notes"));
    EXPECT_EQ(other.firstText(QStringLiteral("pragma user_version")), QStringLiteral("0"));
}

// A Casemoor database whose tables are still in its write-ahead log (the
// program that made them is still running, or was stopped) is no foreign
// file: the main file alone shows no table, the log holds them.
TEST(ForeignFile, DatabaseWhoseTablesAreStillInItsLogOpens)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("inforeport.mdb"));
    writeBytes(path, {});
    const QByteArray schema = fileBytes(setupDataDir() + QStringLiteral("/schema.sql"));
    ASSERT_FALSE(schema.isEmpty());
    SecondConnection writer(path);
    // With automatic checkpoints off, the schema and row written below stay in the log only.
    ASSERT_EQ(writer.exec(QStringLiteral("pragma journal_mode=wal; pragma wal_autocheckpoint=0")), QString());
    ASSERT_EQ(writer.exec(QString::fromUtf8(schema)), QString());
    // user_version is set to kSchemaVersion, so open treats the file as current and does not
    // migrate it.
    ASSERT_EQ(writer.exec(QStringLiteral("pragma user_version=%1; insert into lowers (username) values ('甲')")
                              .arg(db::kSchemaVersion)),
              QString());
    ASSERT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0);
    // The main file alone shows zero tables, which proves they exist only in the log.
    ASSERT_EQ(tablesInMainFile(path), 0);

    // open must read through the log to find the program's tables and the row.
    db::open(path);
    EXPECT_EQ(db::selectValue(QStringLiteral("select username from lowers")).toString(), QStringLiteral("甲"));
    db::close();
}

} // namespace
