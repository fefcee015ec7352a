#include "database/collation.h"
#include "database/database.h"
#include "database/schema_migration.h"
#include "database/sqlite_handle.h"
#include "support/schema_description.h"
#include "testing/scratch_database.h"
#include "testing/second_connection.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace casemoor;

namespace {

QStringList column(const QString& sql)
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
    QFile file(QDir(qEnvironmentVariable("CASEMOOR_SOURCE_DIR"))
                   .filePath(QStringLiteral("database/tests/schema_history/version-%1.sql").arg(version)));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no schema text for version " + std::to_string(version) +
                                 ": copy data/schema.sql to schema_history before changing it");
    return file.readAll();
}

const QString kIndexNames =
    QStringLiteral("select group_concat(name) from (select name from sqlite_master where type='index' order by name)");

// A file as casemoor-initdb of `version` made it, filled by `fill`, made
// without the program's open (which would migrate it).
void makeEarlierFile(const QString& path, int version, const std::function<void(QSqlDatabase)>& fill)
{
    const QString name = QStringLiteral("earlier-version");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        ASSERT_TRUE(database.open());
        registerPinyinCollation(database);
        runScript(database, earlierSchema(version));
        db::run(database, QStringLiteral("PRAGMA user_version = %1").arg(version));
        fill(database);
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// A version 1 file with agencies of both types.
void makeVersionOneFile(const QString& path)
{
    makeEarlierFile(path, 1, [](QSqlDatabase database) {
        const QString insert = QStringLiteral("insert into lowers (username, usertype, expand3) values (?, ?, ?)");
        db::run(database, insert, {QStringLiteral("政府甲"), QStringLiteral("政府"), 2});
        db::run(database, insert, {QStringLiteral("部门乙"), QStringLiteral("部门"), 5});
        db::run(database, insert, {QStringLiteral("部门丙"), QStringLiteral("部门"), 1});
        db::run(database, QStringLiteral("insert into lowerapper (username, usertype) values ('政府甲', '政府')"));
    });
}

struct StoredRows {
    QString table;
    QStringList columns;
    QStringList rows;
};

// A value for every column of its declared type, different in every cell.
QVariant cellValue(const QString& type, int row, int column)
{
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
    for (const QString& table : db::testing::tableNames(database)) {
        const QStringList columns = db::testing::columnNames(database, table);
        QStringList types;
        QSqlQuery q = db::run(database, QStringLiteral("select type from pragma_table_xinfo(?) order by cid"), {table});
        while (q.next())
            types << q.value(0).toString();
        const QString insert = QStringLiteral("insert into \"%1\" values (%2)")
                                   .arg(table, QStringList(columns.size(), QStringLiteral("?")).join(u','));
        for (int row = 1; row <= 2; ++row) {
            QVariantList values;
            for (int column = 0; column < columns.size(); ++column)
                values << cellValue(types[column], row, column);
            db::run(database, insert, values);
        }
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
    std::string fresh;
    {
        ScratchDatabase scratch;
        fresh = joined(db::testing::describeSchema(db::connection()));
    }
    for (int version = 1; version < db::kSchemaVersion; ++version) {
        SCOPED_TRACE("version " + std::to_string(version));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("inforeport.mdb"));
        std::vector<StoredRows> stored;
        makeEarlierFile(path, version, [&stored](QSqlDatabase database) { stored = fillEveryTable(database); });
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
    const QString indexesBefore = SecondConnection(path).firstText(kIndexNames);

    db::open(path);
    EXPECT_EQ(db::selectValue(QStringLiteral("pragma user_version")).toInt(), db::kSchemaVersion);
    EXPECT_EQ(db::selectValue(QStringLiteral("select count(*) from sqlite_master where sql like '%pinyin%'")).toInt(),
              0);
    EXPECT_EQ(column(QStringLiteral("select id || username || usertype || expand3 from lowers order by id")),
              QStringList({"1政府甲政府2", "2部门乙部门5", "3部门丙部门1"}));
    EXPECT_EQ(column(QStringLiteral("select username from lowerapper")), QStringList({"政府甲"}));
    EXPECT_EQ(column(QStringLiteral("select username from lowers order by usertype collate pinyin, expand3")),
              QStringList({"部门丙", "部门乙", "政府甲"}));
    db::close();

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
    db::open(old);
    db::close();
    ScratchDatabase fresh;
    for (const QString& path : {old, fresh.path()}) {
        SCOPED_TRACE(path.toStdString());
        SecondConnection plain(path);
        EXPECT_EQ(plain.firstText(QStringLiteral("pragma integrity_check")), QStringLiteral("ok"));
        EXPECT_EQ(plain.exec(QStringLiteral("select * from lowers order by usertype")), QString());
    }
}

TEST(SchemaMigration, CurrentFileIsLeftAlone)
{
    ScratchDatabase scratch;
    const QString schema = column(QStringLiteral("select sql from sqlite_master order by name")).join(u'\n');
    db::open(scratch.path());
    EXPECT_EQ(column(QStringLiteral("select sql from sqlite_master order by name")).join(u'\n'), schema);
    EXPECT_EQ(db::selectValue(QStringLiteral("pragma user_version")).toInt(), db::kSchemaVersion);
}

} // namespace
