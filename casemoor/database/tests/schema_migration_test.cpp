#include "database/collation.h"
#include "database/database.h"
#include "database/database_setup.h"
#include "database/schema_migration.h"
#include "database/sqlite_handle.h"
#include "testing/scratch_database.h"
#include "testing/second_connection.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

// The schema as casemoor-initdb wrote it at version 1: the collation declared
// on every `usertype` column (and so in the index over lowers' order).
QByteArray versionOneSchema()
{
    QFile file(setupDataDir() + QStringLiteral("/schema.sql"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QString schema = QString::fromUtf8(file.readAll());
    schema.replace(QRegularExpression(QStringLiteral("(usertype\\s+TEXT)")), QStringLiteral("\\1 COLLATE pinyin"));
    schema.replace(QStringLiteral("PRAGMA user_version = 2;"), QStringLiteral("PRAGMA user_version = 1;"));
    return schema.toUtf8();
}

const QString kIndexNames =
    QStringLiteral("select group_concat(name) from (select name from sqlite_master where type='index' order by name)");

// A version 1 file with agencies of both types, made without the program's open.
void makeVersionOneFile(const QString& path)
{
    const QString name = QStringLiteral("version-one");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        ASSERT_TRUE(database.open());
        registerPinyinCollation(database);
        runScript(database, versionOneSchema());
        const QString insert = QStringLiteral("insert into lowers (username, usertype, expand3) values (?, ?, ?)");
        db::run(database, insert, {QStringLiteral("政府甲"), QStringLiteral("政府"), 2});
        db::run(database, insert, {QStringLiteral("部门乙"), QStringLiteral("部门"), 5});
        db::run(database, insert, {QStringLiteral("部门丙"), QStringLiteral("部门"), 1});
        db::run(database, QStringLiteral("insert into lowerapper (username, usertype) values ('政府甲', '政府')"));
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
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
