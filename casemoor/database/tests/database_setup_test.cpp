/*
 * Checks createDatabaseFile and the file ScratchDatabase builds from it. The setup must refuse a
 * path that already exists and leave its bytes alone. If the region CSV is malformed, it must
 * leave no file at the path. A finished file must have every table, the whole region list, the
 * current user_version and the expected column counts. The database and its -wal and -shm files
 * must carry mode 0600.
 */
#include "database/database.h"
#include "database/database_setup.h"
#include "database/schema_migration.h"
#include "testing/scratch_database.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace casemoor;

TEST(DatabaseSetup, RefusesToOverwriteAnExistingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("inforeport.mdb"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    // setupDataDir is the directory holding schema.sql and xzqu.csv, the two inputs
    // createDatabaseFile reads.
    const QString data = setupDataDir();
    // The throw has to come before anything is written: the check below expects the original seven
    // bytes still there.
    EXPECT_THROW(createDatabaseFile(path, data + "/schema.sql", data + "/xzqu.csv"), DatabaseError);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep me"));
}

TEST(DatabaseSetup, FailedSetupLeavesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("inforeport.mdb"));
    const QString badCsv = dir.filePath(QStringLiteral("bad.csv"));
    QFile csv(badCsv);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // A header with five fields followed by a row with only two makes the region import fail
    // partway through the setup.
    csv.write("RegionId,RegionName,RegionCode,ParentRegion,RegionLevel\nx,y\n");
    csv.close();
    EXPECT_THROW(createDatabaseFile(path, setupDataDir() + "/schema.sql", badCsv), DatabaseError);
    // A setup that fails after creating the file must remove it, so no half-built database stays
    // at the path.
    EXPECT_FALSE(QFile::exists(path));
}

TEST(DatabaseSetup, NewFileHasAllTablesAndEveryRegion)
{
    // Every region is loaded, which the counts and the Beijing lookup below depend on.
    ScratchDatabase scratch(ScratchDatabase::Regions::All);
    // select * throws when a table is missing; the table name is attached to the failure.
    for (const char* table : {"userright", "lowers", "xzqu", "reconsidertable", "telltable", "lowerapper"})
        EXPECT_NO_THROW(db::run(QStringLiteral("select * from %1").arg(QLatin1String(table)))) << table;
    // Exactly 31 rows carry the top region level, the one that needs no parent in the join below.
    EXPECT_EQ(db::selectValue(QStringLiteral("select count(*) from xzqu where RegionLevel=?"), {QStringLiteral("省级")})
                  .toInt(),
              31);
    EXPECT_GT(db::selectValue(QStringLiteral("select count(*) from xzqu")).toInt(), 3000);
    // Every city and county hangs under a region of the level above.
    EXPECT_EQ(db::selectValue(QStringLiteral("select count(*) from xzqu c left join xzqu p on c.ParentRegion = "
                                             "p.RegionId where c.RegionLevel <> '省级' and p.RegionId is null"))
                  .toInt(),
              0);
    const auto beijing =
        db::selectFirst(QStringLiteral("select RegionCode from xzqu where RegionName=?"), {QStringLiteral("北京市")});
    ASSERT_TRUE(beijing);
    EXPECT_EQ(beijing->value(0).toString(), QStringLiteral("110000"));
    // A new file is created at kSchemaVersion, so opening it never starts a migration.
    EXPECT_EQ(db::selectValue(QStringLiteral("pragma user_version")).toInt(), db::kSchemaVersion);
    // The report tables carry every value column.
    EXPECT_EQ(db::connection().record(QStringLiteral("reconsidertable")).count(), 12 + 47);
    EXPECT_EQ(db::connection().record(QStringLiteral("telltable")).count(), 12 + 32);
}

// The file holds the password hash and every report: the owner's alone, and
// so are the log files SQLite makes beside it.
TEST(DatabaseSetupFileMode, DatabaseAndItsLogFilesAreTheOwnersOnly)
{
    casemoor::ScratchDatabase scratch;
    // A write makes SQLite create the -wal and -shm files, which the stat loop then requires to
    // exist.
    casemoor::db::run(QStringLiteral("insert into lowers (username) values ('甲')"));
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        struct stat info {};
        ASSERT_EQ(stat(QFile::encodeName(scratch.path() + suffix).constData(), &info), 0) << suffix.toStdString();
        // Masking with 0777 keeps only the permission bits and drops the file-type bits from
        // st_mode.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << suffix.toStdString();
    }
}
