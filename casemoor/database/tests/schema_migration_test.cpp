/*
 * Checks the migration db::open runs on files with a lower user_version. makeEarlierFile builds
 * such a file on its own named Qt connection from a saved schema text, sets its version and fills
 * it, all without db::open. The tests then open the file through db and compare its schema
 * description and rows with a fresh ScratchDatabase file. They also check that tools without the
 * pinyin collation can use the migrated file. Files of a newer version must be refused and left
 * untouched, even when the newer version is still only in the log.
 */
#include "database/collation.h"
#include "database/database.h"
#include "database/database_error.h"
#include "database/schema_migration.h"
#include "database/sqlite_handle.h"
#include "support/file_state.h"
#include "support/schema_description.h"
#include "testing/scratch_database.h"
#include "testing/second_connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace casemoor;
using casemoor::db::testing::fileBytes;

namespace {

QStringList firstColumn(const QString& sql)
{
    QStringList values;
    QSqlQuery q = db::run(sql);
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// The schema text each earlier version's casemoor-initdb ran, kept as it was
// released. A schema change first copies data/schema.sql there as the
// version it ends.
QByteArray earlierSchema(int version)
{
    // CASEMOOR_SOURCE_DIR points at the source tree; each version's text lives in schema_history
    // as version-N.sql.
    QFile file(QDir(qEnvironmentVariable("CASEMOOR_SOURCE_DIR"))
                   .filePath(QStringLiteral("database/tests/schema_history/version-%1.sql").arg(version)));
    // A missing text throws; gtest reports the exception as a failure of the running test along
    // with this instruction.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no schema text for version " + std::to_string(version) +
                                 ": copy data/schema.sql to schema_history before changing it");
    return file.readAll();
}

// Index names are sorted before joining, so two results are equal only when the sets of index
// names are equal.
const QString kIndexNames =
    QStringLiteral("select group_concat(name) from (select name from sqlite_master where type='index' order by name)");

// A file as casemoor-initdb of `version` made it, filled by `fill`, made
// without the program's open (which would migrate it).
void makeEarlierFile(const QString& path, int version, const std::function<void(QSqlDatabase)>& fill)
{
    // A separately named connection keeps db's own connection out of the file while it is built.
    const QString name = QStringLiteral("earlier-version");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        ASSERT_TRUE(database.open());
        // The collation is registered before the script runs; the version 1 text names pinyin in
        // its schema, as the check after migration shows.
        registerPinyinCollation(database);
        runScript(database, earlierSchema(version));
        db::run(database, QStringLiteral("PRAGMA user_version = %1").arg(version));
        fill(database);
        database.close();
    }
    // removeDatabase runs after the block, once no QSqlDatabase copy of the connection is left in
    // scope.
    QSqlDatabase::removeDatabase(name);
}

// A version 1 file with agencies of both types.
void makeVersionOneFile(const QString& path)
{
    // Three agencies of two types with distinct expand3 values, plus one lowerapper row, give the
    // order and row checks something to compare.
    makeEarlierFile(path, 1, [](QSqlDatabase database) {
        const QString insert = QStringLiteral("insert into lowers (username, usertype, expand3) values (?, ?, ?)");
        db::run(database, insert, {QStringLiteral("政府甲"), QStringLiteral("政府"), 2});
        db::run(database, insert, {QStringLiteral("部门乙"), QStringLiteral("部门"), 5});
        db::run(database, insert, {QStringLiteral("部门丙"), QStringLiteral("部门"), 1});
        db::run(database, QStringLiteral("insert into lowerapper (username, usertype) values ('政府甲', '政府')"));
    });
}

// One table's column list and its rows as quotedRows gave them, taken before migration.
struct StoredRows {
    QString table;
    QStringList columns;
    QStringList rows;
};

// A value for every column of its declared type, different in every cell.
QVariant cellValue(const QString& type, int row, int column)
{
    // Checks INT before REAL, with text as the fallback. For row 2, column 3 this gives 2003,
    // 2.75, or the text with 2 and 3.
    if (type.contains(QStringLiteral("INT"), Qt::CaseInsensitive))
        return row * 1000 + column;
    if (type.contains(QStringLiteral("REAL"), Qt::CaseInsensitive))
        return row + column / 4.0;
    return QStringLiteral("行%1列%2").arg(row).arg(column);
}

// Two rows in every table, a value in every column; what was stored.
std::vector<StoredRows> fillEveryTable(QSqlDatabase database)
{
    std::vector<StoredRows> stored;
    // The table list comes from the earlier file, so every table that version had is filled.
    for (const QString& table : db::testing::tableNames(database)) {
        const QStringList columns = db::testing::columnNames(database, table);
        QStringList types;
        // Types are read in cid order, the order the positional insert below fills.
        QSqlQuery q = db::run(database, QStringLiteral("select type from pragma_table_xinfo(?) order by cid"), {table});
        while (q.next())
            types << q.value(0).toString();
        // No column list is given, so the placeholders, one per column, are filled in declared
        // column order.
        const QString insert = QStringLiteral("insert into \"%1\" values (%2)")
                                   .arg(table, QStringList(columns.size(), QStringLiteral("?")).join(u','));
        for (int row = 1; row <= 2; ++row) {
            QVariantList values;
            for (int column = 0; column < columns.size(); ++column)
                values << cellValue(types[column], row, column);
            db::run(database, insert, values);
        }
        // Rows are read back after inserting, so the stored values are what SQLite kept after type
        // conversion, not what was bound.
        stored.push_back({table, columns, db::testing::quotedRows(database, table, columns)});
    }
    return stored;
}

std::string joined(const QStringList& lines)
{
    return lines.join(u'\n').toStdString();
}

// Each earlier version's file, opened by the program, has exactly the schema
// of a new file and every row it held. A schema change without its step
// fails here.
TEST(SchemaMigration, EveryEarlierVersionReachesTheNewSchemaWithEveryRow)
{
    // The schema description of a fresh file is the target every migrated file must match exactly.
    std::string fresh;
    {
        ScratchDatabase scratch;
        fresh = joined(db::testing::describeSchema(db::connection()));
    }
    // Covers every version from 1 up to, but not including, kSchemaVersion.
    for (int version = 1; version < db::kSchemaVersion; ++version) {
        SCOPED_TRACE("version " + std::to_string(version));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("inforeport.mdb"));
        std::vector<StoredRows> stored;
        makeEarlierFile(path, version, [&stored](QSqlDatabase database) { stored = fillEveryTable(database); });
        // An empty result would make the row checks below pass trivially.
        ASSERT_FALSE(stored.empty());

        db::open(path);
        EXPECT_EQ(db::selectValue(QStringLiteral("pragma user_version")).toInt(), db::kSchemaVersion);
        EXPECT_EQ(joined(db::testing::describeSchema(db::connection())), fresh);
        for (const StoredRows& table : stored)
            EXPECT_EQ(joined(db::testing::quotedRows(db::connection(), table.table, table.columns)), joined(table.rows))
                << table.table.toStdString();
        db::close();
    }
}

TEST(SchemaMigration, VersionOneFileIsRebuiltWithRowsIndexesAndOrderKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("inforeport.mdb"));
    makeVersionOneFile(path);
    // A temporary SecondConnection records the index names before open migrates the file.
    const QString indexesBefore = SecondConnection(path).firstText(kIndexNames);

    db::open(path);
    EXPECT_EQ(db::selectValue(QStringLiteral("pragma user_version")).toInt(), db::kSchemaVersion);
    // No schema text may mention pinyin after migration, so tools without the collation can still
    // read the file.
    EXPECT_EQ(db::selectValue(QStringLiteral("select count(*) from sqlite_master where sql like '%pinyin%'")).toInt(),
              0);
    // Ids and values survive the rebuild: each line joins id, username, usertype and expand3.
    EXPECT_EQ(firstColumn(QStringLiteral("select id || username || usertype || expand3 from lowers order by id")),
              QStringList({"1政府甲政府2", "2部门乙部门5", "3部门丙部门1"}));
    EXPECT_EQ(firstColumn(QStringLiteral("select username from lowerapper")), QStringList({"政府甲"}));
    // On db's connection, which registers the collation, 部门 still sorts before 政府, and expand3
    // orders 1 before 5.
    EXPECT_EQ(firstColumn(QStringLiteral("select username from lowers order by usertype collate pinyin, expand3")),
              QStringList({"部门丙", "部门乙", "政府甲"}));
    db::close();

    // A plain connection without the collation sees the same indexes as before and can still
    // filter the rows.
    SecondConnection plain(path);
    EXPECT_EQ(plain.firstText(kIndexNames), indexesBefore);
    EXPECT_EQ(plain.firstText(QStringLiteral("select count(*) from lowers where usertype='部门'")),
              QStringLiteral("2"));
}

// What a user or an administrator runs on the file the program has used.
TEST(SchemaMigration, ToolsWithoutTheCollationCheckAndQueryTheFile)
{
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("old.mdb"));
    makeVersionOneFile(old);
    // The open migrates the old file and the close releases it before the plain connections below
    // check it.
    db::open(old);
    db::close();
    ScratchDatabase fresh;
    for (const QString& path : {old, fresh.path()}) {
        SCOPED_TRACE(path.toStdString());
        SecondConnection plain(path);
        // Both the migrated file and the new file must pass integrity_check and sort by usertype
        // on a connection without the pinyin collation.
        EXPECT_EQ(plain.firstText(QStringLiteral("pragma integrity_check")), QStringLiteral("ok"));
        EXPECT_EQ(plain.exec(QStringLiteral("select * from lowers order by usertype")), QString());
    }
}

QString newerVersionMessage(const QString& path, int version)
{
    return QStringLiteral("数据库文件 %1 的结构版本为 %2，高于本程序能使用的版本 %3：它已由较新版本的程序建立或升级。"
                          "请使用较新版本的程序打开它。")
        .arg(QFileInfo(path).absoluteFilePath())
        .arg(version)
        .arg(db::kSchemaVersion);
}

// A file a newer build made or upgraded, opened after going back to this
// one: refused naming both versions, and left as it was, its bytes and mode,
// with no log files beside it. The newer schema here lacks a table this
// build queries.
TEST(SchemaMigration, NewerFileIsRefusedAndLeftAlone)
{
    // Tests a version one above the current version and one far above it.
    for (const int newer : {db::kSchemaVersion + 1, db::kSchemaVersion + 40}) {
        SCOPED_TRACE("version " + std::to_string(newer));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("inforeport.mdb"));
        // Starting from the version 1 text, WAL mode, a dropped userright table and a higher
        // version give a file this build cannot use.
        makeEarlierFile(path, 1, [newer](QSqlDatabase database) {
            db::run(database, QStringLiteral("PRAGMA journal_mode=WAL"));
            db::run(database, QStringLiteral("drop table userright"));
            db::run(database, QStringLiteral("PRAGMA user_version = %1").arg(newer));
        });
        // A group-writable, other-readable mode, which a refused open must not tighten; the check
        // at 840 confirms the mode was applied.
        const QFileDevice::Permissions shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ReadOther;
        ASSERT_TRUE(QFile::setPermissions(path, shared));
        const QByteArray before = fileBytes(path);
        const QFileDevice::Permissions mode = QFile::permissions(path);
        try {
            db::open(path);
            ADD_FAILURE() << "opened";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.text(), newerVersionMessage(path, newer));
        }
        EXPECT_FALSE(db::isOpen());
        EXPECT_EQ(fileBytes(path), before);
        EXPECT_EQ(QFile::permissions(path), mode);
        EXPECT_TRUE(mode & QFileDevice::ReadOther);
        // The file was in WAL mode, yet no -wal or -shm may be left beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("inforeport.mdb")});
    }
}

// Another program's connection still holds the newer version in its log, so
// the file's header shows the older one: the open refuses it all the same
// and migrates nothing.
TEST(SchemaMigration, NewerVersionStillInTheLogIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("inforeport.mdb"));
    makeEarlierFile(path, 1,
                    [](QSqlDatabase database) { db::run(database, QStringLiteral("PRAGMA journal_mode=WAL")); });
    SecondConnection newer(path);
    // The new user_version sits uncommitted to the main file in this live WAL connection, so the
    // file header still shows 1.
    ASSERT_EQ(newer.exec(QStringLiteral("PRAGMA user_version = %1").arg(db::kSchemaVersion + 1)), QString());
    try {
        db::open(path);
        ADD_FAILURE() << "opened";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.text(), newerVersionMessage(path, db::kSchemaVersion + 1));
    }
    EXPECT_FALSE(db::isOpen());
    // The newer connection still sees its version and a schema that names pinyin, which shows that
    // no migration ran.
    EXPECT_EQ(newer.firstText(QStringLiteral("PRAGMA user_version")), QString::number(db::kSchemaVersion + 1));
    EXPECT_NE(newer.firstText(QStringLiteral("select count(*) from sqlite_master where sql like '%pinyin%'")),
              QStringLiteral("0"));
}

TEST(SchemaMigration, CurrentFileIsLeftAlone)
{
    ScratchDatabase scratch;
    // Records every schema statement before a second open, which must change none of them.
    const QString schema = firstColumn(QStringLiteral("select sql from sqlite_master order by name")).join(u'\n');
    db::open(scratch.path());
    EXPECT_EQ(firstColumn(QStringLiteral("select sql from sqlite_master order by name")).join(u'\n'), schema);
    EXPECT_EQ(db::selectValue(QStringLiteral("pragma user_version")).toInt(), db::kSchemaVersion);
}

} // namespace
