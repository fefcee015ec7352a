/*
 * Checks how writes behave while another connection to the same file holds SQLite's write lock.
 * SecondConnection takes the lock with BEGIN IMMEDIATE. In one test a thread releases the lock
 * after 300 ms, inside the busy timeout, so our write waits and then succeeds. In the other test
 * the lock is never released, so every writing path must throw DatabaseBusyError with one message
 * and leave no row behind.
 */
#include "database/database.h"
#include "database/row_cursor.h"
#include "database/sqlite_handle.h"
#include "database/transaction.h"
#include "testing/scratch_database.h"
#include "testing/second_connection.h"

#include <QSqlQuery>
#include <QStringList>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

using namespace casemoor;
using namespace std::chrono_literals;

namespace {

const QString kInsert = QStringLiteral("insert into lowers (username) values (?)");

// Reads the usernames in id order, so the order of the list shows which connection's insert
// committed first.
QStringList names()
{
    QStringList values;
    QSqlQuery q = db::run(QStringLiteral("select username from lowers order by id"));
    while (q.next())
        values << q.value(0).toString();
    return values;
}

TEST(BusyDatabase, ConnectionWaitsSecondsForAnotherProgram)
{
    ScratchDatabase scratch;
    EXPECT_EQ(db::selectValue(QStringLiteral("pragma busy_timeout")).toInt(), db::kBusyTimeoutMs);
    EXPECT_GE(db::kBusyTimeoutMs, 2000);
}

TEST(BusyDatabase, WriteWaitsForALockReleasedWithinTheTimeout)
{
    ScratchDatabase scratch;
    SecondConnection other(scratch.path());
    // BEGIN IMMEDIATE takes the write lock at once and holds it until the thread below commits;
    // exec returns an empty string on success.
    ASSERT_EQ(other.exec(QStringLiteral("BEGIN IMMEDIATE; insert into lowers (username) values ('other')")), QString());
    std::thread release([&other] {
        std::this_thread::sleep_for(300ms);
        other.exec(QStringLiteral("COMMIT"));
    });
    try {
        db::Transaction t;
        db::run(kInsert, {QStringLiteral("ours")});
        t.commit();
    } catch (const DatabaseError& e) {
        ADD_FAILURE() << e.text().toStdString();
    }
    // A std::thread that is still joinable when destroyed calls std::terminate, so join comes
    // before the test ends.
    release.join();
    // The other connection's row comes first because its commit took an id before ours.
    EXPECT_EQ(names(), QStringList({"other", "ours"}));
}

struct WritingPath {
    const char* name;
    std::function<void()> write;
};

TEST(BusyDatabase, LockStillHeldGivesOneMessageAndWritesNothing)
{
    ScratchDatabase scratch;
    SecondConnection other(scratch.path());
    ASSERT_EQ(other.exec(QStringLiteral("BEGIN IMMEDIATE; insert into lowers (username) values ('other')")), QString());
    // The same wait, made short for the test.
    sqlite3_busy_timeout(sqliteHandle(db::connection()), 100);
    // The third path reads through a RowCursor first, so the transaction already holds a read lock
    // when it tries to write.
    const WritingPath paths[] = {
        {"transaction",
         [] {
             db::Transaction t;
             db::run(kInsert, {QStringLiteral("ours")});
             t.commit();
         }},
        {"single statement", [] { db::run(kInsert, {QStringLiteral("ours")}); }},
        {"read, then write in a transaction",
         [] {
             db::Transaction t;
             db::RowCursor rows(QStringLiteral("select id from lowers"));
             while (rows.next()) {
             }
             db::run(kInsert, {QStringLiteral("ours")});
             t.commit();
         }},
    };
    for (const WritingPath& path : paths) {
        SCOPED_TRACE(path.name);
        try {
            path.write();
            // Reaching this line means a write got through despite the held lock.
            ADD_FAILURE() << "written";
        } catch (const DatabaseBusyError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("另一个程序正在使用数据库，请稍后再试。"));
        }
    }
    // Rolling back removes 'other', so an empty list proves that none of the three paths wrote.
    other.exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(names(), QStringList());
}

} // namespace
