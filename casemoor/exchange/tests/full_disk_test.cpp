// An import when the disk holding the database is full: the user is told
// why in Chinese, and nothing is stored.
#include "database/database.h"
#include "database/database_error.h"
#include "exchange/import_run.h"
#include "exchange/subordinate_import.h"
#include "support/exchange_fixture.h"
#include "support/import_workbooks.h"
#include "widgets/dialogs.h"

#include <QTemporaryDir>

using namespace casemoor;
using namespace casemoor::exchange;
using namespace casemoor::exchange::testing;
using namespace Qt::StringLiterals;

namespace {

using FullDiskTest = ExchangeFixture;

TEST_F(FullDiskTest, ImportSaysTheDiskIsFullAndStoresNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"in.xlsx"_s);
    upwardWorkbook(reports::litigationKind()).saveAs(path);
    // The database may not grow: every page it needs more is a full disk.
    const int pages = db::selectValue(u"PRAGMA page_count"_s).toInt();
    db::selectValue(u"PRAGMA max_page_count = %1"_s.arg(pages));

    dialogs::ScriptedDialogs script;
    EXPECT_EQ(runImport([&] { return importSubordinateWorkbook(path); }), ImportEnd::Failed);
    EXPECT_EQ(script.lastText(), u"导入失败！\n"_s + kDatabaseFullMessage);
    EXPECT_EQ(db::selectValue(u"select count(*) from telltable"_s).toInt(), 0);
    EXPECT_EQ(db::selectValue(u"select count(*) from lowerapper"_s).toInt(), 0);
}

} // namespace
