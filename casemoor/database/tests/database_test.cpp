/*
 * Checks the db open, query and transaction helpers, keepOwnerOnly and the pinyin collation. Each
 * test works on a ScratchDatabase or on files in a QTemporaryDir. Opening an own file tightens its
 * mode and its log's mode. Opening a missing or Access file throws a message naming it and leaves
 * the file untouched. Values are bound literally, empty text is stored as NULL, and a closed
 * connection reopens on the next query. Transactions roll back unless committed.
 */
#include "database/collation.h"
#include "database/database.h"
#include "database/owner_only.h"
#include "database/transaction.h"
#include "support/file_state.h"
#include "testing/scratch_database.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace casemoor;
using casemoor::db::testing::modeOf;

namespace {

// Returns the first column of every row from selectAll as strings.
QStringList column(const QString& sql)
{
    QStringList result;
    for (const auto& row : db::selectAll(sql))
        result << row.value(0).toString();
    return result;
}

void setMode(const QString& path, mode_t mode)
{
    // A failed ASSERT inside a void helper only returns from the helper; the calling test records
    // a fatal failure but keeps running.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

} // namespace

TEST(OwnerOnly, TakesGroupAndOthersAwayAndGivesNothing)
{
    const struct {
        mode_t before;
        mode_t after;
    } cases[] = {{0644, 0600}, {0660, 0600}, {0777, 0700}, {0604, 0600}, {0600, 0600}, {0400, 0400}};
    QTemporaryDir dir;
    for (const auto& c : cases) {
        // Each file is named after its starting mode in octal, for example "644", so the cases do
        // not collide.
        const QString path = dir.filePath(QString::number(c.before, 8));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        setMode(path, c.before);
        EXPECT_TRUE(keepOwnerOnly(path));
        EXPECT_EQ(modeOf(path), c.after) << std::oct << c.before;
    }
    const QString missing = dir.filePath(QStringLiteral("missing"));
    // A missing path counts as success and keepOwnerOnly must not create it.
    EXPECT_TRUE(keepOwnerOnly(missing));
    EXPECT_FALSE(QFile::exists(missing));
}

// A database made before files were created owner-only, or moved in by
// hand, is tightened when the program opens it; its log files too.
TEST(Database, OpeningAnOwnDatabaseMakesItOwnerOnly)
{
    ScratchDatabase scratch;
    db::run(QStringLiteral("insert into lowers (username) values (?)"), {QStringLiteral("甲")});
    // Closing first makes the next db::open run its checks and mode tightening again.
    db::close();
    const QString wal = scratch.path() + QStringLiteral("-wal");
    // An empty -wal file made by hand, mode 0644, to show that open tightens the log file beside
    // the database too.
    QFile log(wal);
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.close();
    setMode(scratch.path(), 0644);
    setMode(wal, 0644);
    db::open(scratch.path());
    EXPECT_EQ(modeOf(scratch.path()), 0600u);
    // Only the group and other bits of the log are checked (& 077); its owner bits are not pinned.
    EXPECT_EQ(modeOf(wal) & 077, 0u);
    // The row inserted before the close is still there after the reopen.
    EXPECT_EQ(db::selectValue(QStringLiteral("select count(*) from lowers")).toInt(), 1);
}

TEST(Database, MissingFileIsAnErrorNamingItAndIsNotCreated)
{
    QTemporaryDir dir;
    // The data subdirectory does not exist either; open must not create it or the file.
    const QString path = dir.filePath(QStringLiteral("data/inforeport.mdb"));
    try {
        db::open(path);
        FAIL() << "opened a missing file";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.text().contains(path)) << e.text().toStdString();
    }
    EXPECT_FALSE(QFile::exists(path));
    // A failed open leaves db with no open connection.
    EXPECT_FALSE(db::isOpen());
}

// An Access database under the program's file name is told as what it is,
// and left as it was: its bytes, its mode and its time, with no log files
// beside it.
TEST(Database, AccessDatabaseIsNamedAndLeftAlone)
{
    QTemporaryDir dir;
    for (const char* engine : {"Standard Jet DB", "Standard ACE DB"}) {
        SCOPED_TRACE(engine);
        const QString path = dir.filePath(QStringLiteral("inforeport.mdb"));
        QByteArray bytes(8192, '\0');
        // The header is a 4-byte prefix followed by the 15-character engine name, 19 bytes in all,
        // placed over the zeros of an 8192-byte file.
        bytes.replace(0, 19, QByteArray("\x00\x01\x00\x00", 4) + engine);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        setMode(path, 0664);
        // The modification time is taken before the open so the test can show afterwards that the
        // file was not written.
        const QDateTime modified = QFileInfo(path).lastModified();
        try {
            db::open(path);
            ADD_FAILURE() << "opened";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("数据库文件 %1 是 Access 格式的数据库，本程序无法读取；"
                                               "请换用本程序建立的数据库。")
                                    .arg(QFileInfo(path).absoluteFilePath()));
        }
        EXPECT_FALSE(db::isOpen());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes);
        file.close();
        EXPECT_EQ(modeOf(path), 0664u);
        EXPECT_EQ(QFileInfo(path).lastModified(), modified);
        // Only the file itself remains in the directory: no -wal, -shm or journal file appeared
        // next to it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("inforeport.mdb")});
    }
}

TEST(Database, ValuesAreBoundLiterally)
{
    ScratchDatabase scratch;
    // Quotes and SQL comment syntax in the value must be stored and matched as plain text, not run
    // as SQL.
    const QString name = QStringLiteral("某\"机关' or 1=1 --");
    db::run(QStringLiteral("insert into lowers (username, usertype) values (?, ?)"), {name, QStringLiteral("部门")});
    db::run(QStringLiteral("insert into lowers (username, usertype) values (?, ?)"),
            {QStringLiteral("其他"), QStringLiteral("部门")});
    const auto row = db::selectFirst(QStringLiteral("select username from lowers where username = ?"), {name});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(0).toString(), name);
    // With a trailing space the value matches nothing: the comparison is exact and does not trim.
    EXPECT_EQ(
        db::selectValue(QStringLiteral("select count(*) from lowers where username = ?"), {QStringLiteral("其他 ")})
            .toInt(),
        0);
    EXPECT_EQ(
        db::selectValue(QStringLiteral("select count(*) from lowers where username = ?"), {QStringLiteral("其他")})
            .toInt(),
        1);
}

TEST(Database, BadStatementThrowsWithTheStatement)
{
    ScratchDatabase scratch;
    const QString sql = QStringLiteral("select nosuchcolumn from lowers");
    try {
        db::run(sql);
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.statement(), sql);
        EXPECT_FALSE(e.message().isEmpty());
    }
}

TEST(Database, EmptyTextIsStoredAsNull)
{
    ScratchDatabase scratch;
    // textOrNull turns an empty QString into a value that SQLite stores as NULL, not as ''.
    db::run(QStringLiteral("insert into lowers (username, phone) values (?, ?)"),
            {QStringLiteral("甲"), db::textOrNull(QString())});
    EXPECT_TRUE(db::selectValue(QStringLiteral("select phone from lowers")).isNull());
}

TEST(Database, ConnectionReopensAfterClose)
{
    ScratchDatabase scratch;
    // This closes the Qt connection behind db directly; db::run must notice and reopen it.
    db::connection().close();
    EXPECT_NO_THROW(db::run(QStringLiteral("select * from lowers order by usertype")));
}

TEST(Collation, TypeOrderIsPinyinWithNullFirst)
{
    ScratchDatabase scratch;
    const QString insert = QStringLiteral("insert into lowers (username, usertype, expand3) values (?, ?, ?)");
    db::run(insert, {QStringLiteral("a"), QStringLiteral("政府"), 110000});
    db::run(insert, {QStringLiteral("b"), QStringLiteral("部门"), 3});
    db::run(insert, {QStringLiteral("c"), QStringLiteral("部门"), QVariant()});
    db::run(insert, {QStringLiteral("d"), QStringLiteral("政府"), QStringLiteral("999999")});
    db::run(insert, {QStringLiteral("e"), QStringLiteral("部门"), 12});
    // Traced: the collation puts the 部门 rows before the 政府 rows. Within 部门, NULL sorts first, then
    // 3 and 12, giving c, b, e. Within 政府, the integer 110000 sorts before the text '999999',
    // giving a, d.
    EXPECT_EQ(column(QStringLiteral("select username from lowers order by usertype collate pinyin,expand3")),
              QStringList({"c", "b", "e", "a", "d"}));
}

TEST(Collation, ComparesByPinyinAndKeepsEqualityExact)
{
    // Pinyin order puts bu before zheng and an before bei; "a" and "A" differ, so equal results
    // are kept for identical text only.
    EXPECT_LT(comparePinyin(u"部门", u"政府"), 0);
    EXPECT_LT(comparePinyin(u"安徽省", u"北京市"), 0);
    EXPECT_NE(comparePinyin(u"a", u"A"), 0);
    EXPECT_EQ(comparePinyin(u"政府", u"政府"), 0);
}

TEST(Transaction, RollsBackUnlessCommitted)
{
    ScratchDatabase scratch;
    const QString insert = QStringLiteral("insert into lowers (username) values (?)");
    {
        // Leaving scope without commit rolls the insert back.
        db::Transaction t;
        db::run(insert, {QStringLiteral("lost")});
    }
    {
        db::Transaction t;
        db::run(insert, {QStringLiteral("kept")});
        t.commit();
    }
    try {
        db::Transaction t;
        db::run(insert, {QStringLiteral("also lost")});
        // This statement throws before commit, so t's destructor rolls back "also lost" as well.
        db::run(QStringLiteral("insert into nosuchtable values (1)"));
        t.commit();
    } catch (const DatabaseError&) {
    }
    EXPECT_EQ(column(QStringLiteral("select username from lowers")), QStringList({"kept"}));
}
