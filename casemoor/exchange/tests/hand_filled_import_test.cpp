#include "exchange/hand_filled_import.h"
#include "platform/database.h"
#include "registry/ministries.h"
#include "registry/subordinates.h"
#include "support/exchange_fixture.h"
#include "support/import_workbooks.h"

#include <QDir>
#include <QTemporaryDir>

using namespace casemoor;
using namespace casemoor::exchange;
using namespace casemoor::exchange::testing;
using namespace casemoor::reports;
using namespace Qt::StringLiterals;

namespace {

ImportHeader typedHeader(const ReportKind& kind)
{
    ImportHeader h = sampleHeader(kind);
    h.title.clear();
    h.tier.clear();
    h.code = 130608;
    return h;
}

using HandFilledImportTest = ExchangeFixture;

TEST_F(HandFilledImportTest, LayoutCheckRefusesTheOtherKindAndStrayCells)
{
    const ReportKind& rec = reconsiderationKind();
    EXPECT_TRUE(templateLayoutMatches(rec, cellsOf(handFilledTemplate(rec))));
    EXPECT_FALSE(templateLayoutMatches(litigationKind(), cellsOf(handFilledTemplate(rec))));
    EXPECT_FALSE(templateLayoutMatches(rec, cellsOf(handFilledTemplate(litigationKind()))));
    Workbook stray = handFilledTemplate(rec);
    stray.setText(12, 51, u"x"_s);
    EXPECT_FALSE(templateLayoutMatches(rec, cellsOf(stray)));

    Workbook longCategory = handFilledTemplate(rec);
    longCategory.setText(rec.workbookRow(2), 1, QString(kMaxImportTextLength + 1, u'甲'));
    for (const Workbook* refused : {&stray, &longCategory}) {
        const ImportReading reading = readHandFilledTemplate(rec, typedHeader(rec), cellsOf(*refused));
        const auto* problem = std::get_if<ImportProblem>(&reading);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->text, u"导入报表格式不正确，请确认后导入！"_s);
    }
}

TEST_F(HandFilledImportTest, EmptyRequiredParticularIsRefusedAfterTheLayout)
{
    const ReportKind& kind = litigationKind();
    for (QString ImportHeader::*field : {&ImportHeader::units, &ImportHeader::username, &ImportHeader::year,
                                         &ImportHeader::head, &ImportHeader::filler}) {
        ImportHeader h = typedHeader(kind);
        h.*field = QString();
        const ImportReading reading = readHandFilledTemplate(kind, h, cellsOf(handFilledTemplate(kind)));
        ASSERT_TRUE(std::holds_alternative<ImportProblem>(reading));
        EXPECT_EQ(std::get<ImportProblem>(reading).text, u"数据录入信息不完整！"_s);
    }
    ImportHeader noPhone = typedHeader(kind);
    noPhone.phone.clear();
    EXPECT_TRUE(
        std::holds_alternative<ParsedImport>(readHandFilledTemplate(kind, noPhone, cellsOf(handFilledTemplate(kind)))));
}

TEST_F(HandFilledImportTest, StoresRowsWithTheIntegerCode)
{
    const ReportKind& kind = reconsiderationKind();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"t.xlsx"_s);
    handFilledTemplate(kind).saveAs(path);
    ASSERT_FALSE(importHandFilledTemplate(kind, typedHeader(kind), path));
    EXPECT_EQ(db::selectValue(u"select count(*) from reconsidertable where expand3=130608 and expand7='1'"_s).toInt(),
              45);
    EXPECT_EQ(db::selectValue(u"select expand3 from lowers"_s).toInt(), 130608);
    EXPECT_EQ(db::selectValue(u"select expand3 from lowerapper"_s).toInt(), 130608);
}

// A template filled in another spreadsheet program and saved as .xls: the
// 合计 row holds SUM formulas, whose stored totals are imported.
TEST_F(HandFilledImportTest, FormulaTotalsOfALegacyFileAreImported)
{
    const ReportKind& kind = reconsiderationKind();
    ASSERT_FALSE(importHandFilledTemplate(
        kind, typedHeader(kind),
        QDir(qEnvironmentVariable("CASEMOOR_SOURCE_DIR")).filePath(u"platform/tests/data/interop.xls"_s)));
    const QVariant total =
        db::selectValue(u"select "_s + kind.columns[1].name + u" from reconsidertable where tcomtype='合计'"_s);
    EXPECT_EQ(total.toInt(), 3);
}

TEST_F(HandFilledImportTest, AgencyCodeRules)
{
    EXPECT_EQ(governmentImportCode({}, {}), 0);
    EXPECT_EQ(governmentImportCode({u"河北省"_s, QString(), QString()}, {}), kUnknownAgencyCode);

    EXPECT_EQ(departmentImportCode(u"公安局"_s), kUnknownAgencyCode);
    for (int code : {7, 12, 3}) {
        Subordinate s;
        s.units = u"公安局"_s;
        s.usertype = u"部门"_s;
        s.username = u"公安局"_s + QString::number(code);
        s.expand3 = code;
        insertSubordinate(s);
    }
    EXPECT_EQ(departmentImportCode(u"公安局"_s), 12);
    EXPECT_EQ(departmentImportCode(u"公安局 "_s), kUnknownAgencyCode);

    EXPECT_EQ(ministryImportCode(ministryList().at(44)), 45);
    EXPECT_EQ(ministryImportCode(ministryList().at(45)), 47);
    EXPECT_EQ(ministryImportCode(kTopOffice), kUnknownAgencyCode);
}

} // namespace
