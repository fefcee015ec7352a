// The summary and the imports while another program holds the write lock.
#include "database/database.h"
#include "database/sqlite_handle.h"
#include "database/transaction.h"
#include "exchange/import_run.h"
#include "exchange/year_summary.h"
#include "support/exchange_fixture.h"
#include "testing/second_connection.h"
#include "widgets/dialogs.h"

#include <sqlite3.h>

using namespace casemoor;
using namespace casemoor::exchange;
using namespace casemoor::exchange::testing;
using namespace Qt::StringLiterals;

namespace {

const QString kBusyMessage = u"另一个程序正在使用数据库，请稍后再试。"_s;

// A second connection to the same file holding the write lock, as another
// program would; the shared connection's wait is made short for the test.
class OtherProgramTest : public ExchangeFixture {
protected:
    OtherProgramTest()
    {
        addRow(reports::litigationKind(), u"下级甲"_s, u"公安"_s, {{u"sqjz"_s, 1}});
        EXPECT_EQ(other_.exec(u"BEGIN IMMEDIATE"_s), QString());
        sqlite3_busy_timeout(sqliteHandle(db::connection()), 100);
    }

    SecondConnection other_{databasePath()};
};

TEST_F(OtherProgramTest, SummaryWritesNothingAndSaysWhy)
{
    try {
        buildYearSummary(reports::litigationKind(), u"2010"_s);
        ADD_FAILURE() << "written";
    } catch (const DatabaseBusyError& e) {
        EXPECT_EQ(e.text(), kBusyMessage);
    }
    EXPECT_EQ(summaryRowCount(reports::litigationKind()), 0);
}

TEST_F(OtherProgramTest, ImportShowsTheMessageInsteadOfItsFailure)
{
    dialogs::ScriptedDialogs script;
    const ImportEnd end = runImport([]() -> std::optional<ImportProblem> {
        db::Transaction store;
        store.commit();
        return std::nullopt;
    });
    EXPECT_EQ(end, ImportEnd::Failed);
    EXPECT_EQ(script.lastText(), kBusyMessage);
}

} // namespace
