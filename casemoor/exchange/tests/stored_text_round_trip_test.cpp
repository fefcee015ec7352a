// What Casemoor writes from a database whose particulars hold characters no
// stored text may hold (older databases, earlier imports, rows edited by
// hand) imports again at the superior, with those characters left out.
#include "database/database.h"
#include "exchange/hand_filled_import_window.h"
#include "exchange/subordinate_import.h"
#include "exchange/upward_report_export.h"
#include "reports/analysis_workbook.h"
#include "reports/report_output_window.h"
#include "spreadsheet/workbook_reader.h"
#include "support/modal_run.h"
#include "testing/report_row.h"
#include "testing/scratch_database.h"
#include "widgets/dialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace casemoor;
using namespace casemoor::exchange;
using namespace casemoor::exchange::testing;
using namespace casemoor::reports;
using namespace Qt::StringLiterals;

namespace {

// Passed to exportUpwardReport as the sending day. kYear is the report year and also part of the
// expected upward file name at the start of the first test.
const QDate kSendingDay(2011, 1, 7);
const QString kYear = u"2010"_s;

// One case of characters that stored text may not hold: `what` labels the round in SCOPED_TRACE,
// and `c` is the single code point put into every particular.
struct Dirt {
    const char* what;
    char32_t c;
};

// Each entry drives one round of each test. The analysis test also relies on this order, because
// its i-th label row is checked against entry i.
const Dirt kDirt[] = {
    {"tab", 0x09},
    {"line feed", 0x0A},
    {"carriage return", 0x0D},
    {"line separator", 0x2028},
    {"zero-width space", 0x200B},
    {"right-to-left override", 0x202E},
    {"byte-order mark", 0xFEFF},
    {"C1 control", 0x85},
};

// The seven stored texts of one agency. username() joins the four region and unit parts with no
// separator. Particulars from dirtied() therefore give a username that carries the inserted
// character four times.
struct Particulars {
    QString province, city, county, units, head, filler, phone;

    QString username() const { return province + city + county + units; }
};

// The two agencies differ only in county, people and phone, so their usernames differ only in the
// county part.
const Particulars kOwnParticulars{u"河北省"_s, u"石家庄市"_s, u"长安区"_s,       u"人民政府法制办公室"_s,
                                  u"张三"_s,   u"李四"_s,     u"0311-86001234"_s};
const Particulars kSubordinateParticulars{u"河北省"_s, u"石家庄市"_s, u"桥西区"_s,       u"人民政府法制办公室"_s,
                                          u"王五"_s,   u"赵六"_s,     u"0311-87001234"_s};

// The character after the first one of every text.
Particulars dirtied(const Particulars& p, char32_t c)
{
    // For example, "长安区" with a tab becomes "长\t安区". For an empty text, left(1) and mid(1) are
    // both empty, so the result is the character alone.
    const auto in = [c](const QString& text) { return text.left(1) + QString::fromUcs4(&c, 1) + text.mid(1); };
    return {in(p.province), in(p.city), in(p.county), in(p.units), in(p.head), in(p.filler), in(p.phone)};
}

// Writes the office's own agency. The county goes to the column named country, and head, filler
// and phone go to expand, expand1 and expand2. The agency type and the code are fixed literals.
void storeOwnAgency(const Particulars& p)
{
    db::run(u"insert into userright (province, city, country, units, username, usertype, expand, expand1, expand2, "
            u"expand3, unitscode) values (?,?,?,?,?,'政府',?,?,?,'非国务院','130102')"_s,
            {p.province, p.city, p.county, p.units, p.username(), p.head, p.filler, p.phone});
}

// Registers a subordinate as the sender sees it. Phone has its own column, the county is written
// again into expand4, and the fixed code goes into expand3.
void storeSubordinate(const Particulars& p)
{
    db::run(u"insert into lowers (province, city, country, units, username, usertype, expand, expand1, phone, "
            u"expand3, expand4) values (?,?,?,?,?,'政府',?,?,?,'130104',?)"_s,
            {p.province, p.city, p.county, p.units, p.username(), p.head, p.filler, p.phone, p.county});
}

// A finished report whose 公安 row and total carry `n` cases over, still open.
void storeReport(const ReportKind& kind, const QString& agency, int n)
{
    // Writes the same values into the 公安 row and the 合计 row, so the total equals its single
    // nonzero category and the import's rules can hold.
    for (const QString& category : {u"公安"_s, u"合计"_s})
        casemoor::testing::ReportRow(kind, agency, category)
            .agencyType(u"政府"_s)
            .values({{u"sqjz"_s, n}, {u"wsj"_s, n}})
            .insert();
}

// The std::optional database lets each round switch from the sender's database to the superior's
// by reset and emplace. The files written to dir_ outlive both databases.
class StoredTextRoundTripTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    // The sending office: its own agency and one subordinate hold `own` and
    // `subordinate`, its summary and the subordinate's report are finished.
    // Returns the upward report and the output window's workbook of the
    // subordinate.
    std::pair<QString, QString> writeFromSender(const ReportKind& kind, const Particulars& own,
                                                const Particulars& subordinate)
    {
        // A fresh scratch database stands for the sending office. It gets the summary report with
        // 3 cases and the subordinate's report with 2.
        database_.emplace();
        storeOwnAgency(own);
        storeSubordinate(subordinate);
        storeReport(kind, kSummaryAgency.toString(), 3);
        storeReport(kind, subordinate.username(), 2);
        // The export gives an optional path. value_or turns a failed export into an empty string,
        // so the name check in the test fails instead of dereferencing nothing.
        const auto upward = exportUpwardReport(kind, kYear, dir_.path(), kSendingDay);
        const QString output = path(u"output.xlsx"_s);
        // The save-as answer must be queued before saveReportWorkbook asks for a file name.
        script_.answerSaveAs(output);
        EXPECT_TRUE(saveReportWorkbook(kind, {kYear, subordinate.username(), EntryAgencyKind::Subordinate}));
        // Dropping the sender's database here is what lets openSuperior start from an empty one.
        database_.reset();
        return {upward.value_or(QString()), output};
    }

    // The superior office, empty but for its own agency `own`.
    void openSuperior(const Particulars& own, ScratchDatabase::Regions regions = ScratchDatabase::Regions::None)
    {
        database_.emplace(regions);
        storeOwnAgency(own);
    }

    // Returns an empty record when lowers has no row.
    static QSqlRecord lowersRow() { return db::selectFirst(u"select * from lowers"_s).value_or(QSqlRecord()); }

    // The comparison is against the given particulars. Tests pass the clean ones, so each stored
    // text must equal its clean form: the characters are left out, not replaced. ASSERT_FALSE
    // returns only from this helper when no row has the clean username.
    static void expectRegistered(const Particulars& p)
    {
        const QSqlRecord r =
            db::selectFirst(u"select * from lowers where username=?"_s, {p.username()}).value_or(QSqlRecord());
        ASSERT_FALSE(r.isEmpty()) << p.username().toStdString();
        const std::pair<const char*, QString> expected[] = {
            {"province", p.province}, {"city", p.city},      {"country", p.county}, {"units", p.units},
            {"expand", p.head},       {"expand1", p.filler}, {"phone", p.phone},
        };
        for (const auto& [column, text] : expected)
            EXPECT_EQ(r.value(QLatin1String(column)).toString(), text) << column;
    }

    // Counts the rows of one agency in the kind's table whose expand7 is '1'.
    static int finishedRows(const ReportKind& kind, const QString& agency)
    {
        return db::selectValue(u"select count(*) from "_s + kind.table + u" where username=? and expand7='1'"_s,
                               {agency})
            .toInt();
    }

    QTemporaryDir dir_;
    dialogs::ScriptedDialogs script_;
    std::optional<ScratchDatabase> database_;
};

TEST_F(StoredTextRoundTripTest, UpwardReportAndOutputWorkbookImportAtTheSuperior)
{
    // n++ yields the old value, so round 0 uses the reconsideration kind and rounds then alternate
    // with litigation.
    int n = 0;
    for (const Dirt& dirt : kDirt) {
        SCOPED_TRACE(dirt.what);
        const ReportKind& kind = n++ % 2 ? litigationKind() : reconsiderationKind();
        const auto [upward, output] =
            writeFromSender(kind, dirtied(kOwnParticulars, dirt.c), dirtied(kSubordinateParticulars, dirt.c));
        // The expected name is built from the clean username, so the exported file name must also
        // leave the character out.
        EXPECT_EQ(upward, path(kYear + u"年"_s + kOwnParticulars.username() + kind.title + u".xlsx"_s));

        // The superior keeps province and units but has no city, county or phone of its own.
        openSuperior({u"河北省"_s, QString(), QString(), u"人民政府法制办公室"_s, u"甲"_s, u"乙"_s, QString()});
        for (const QString& file : {upward, output}) {
            const auto problem = importSubordinateWorkbook(file);
            // gtest evaluates the streamed text only when the expectation fails, which is when
            // problem holds a value.
            EXPECT_FALSE(problem) << problem->text.toStdString();
        }
        expectRegistered(kOwnParticulars);
        expectRegistered(kSubordinateParticulars);
        EXPECT_EQ(finishedRows(kind, kOwnParticulars.username()), kCategoryListSize);
        EXPECT_EQ(finishedRows(kind, kSubordinateParticulars.username()), kCategoryListSize);
        // Exactly one receipt must carry the sender's own clean head, filler and phone.
        EXPECT_EQ(db::selectValue(u"select count(*) from lowerapper where unitspeople=? and fillpeople=? and phone=?"_s,
                                  {kOwnParticulars.head, kOwnParticulars.filler, kOwnParticulars.phone})
                      .toInt(),
                  1);
        database_.reset();
    }
}

// The hand-filled window presets the superior's own region; an older
// database may hold it with such characters.
TEST_F(StoredTextRoundTripTest, HandFilledTemplateImportsWithTheOwnRegionPreset)
{
    for (const Dirt& dirt : kDirt) {
        SCOPED_TRACE(dirt.what);
        const ReportKind& kind = reconsiderationKind();
        // Only the subordinate is dirtied here, and only its output workbook is imported.
        const QString output = writeFromSender(kind, kOwnParticulars, dirtied(kSubordinateParticulars, dirt.c)).second;

        // The superior's own agency holds the dirtied subordinate particulars and all regions, so
        // the region the window presets carries the character.
        openSuperior(dirtied(kSubordinateParticulars, dirt.c), ScratchDatabase::Regions::All);
        // userright has only the row stored just above. Renaming it keeps the superior's own
        // agency apart from the subordinate being imported.
        db::run(u"update userright set units='司法局', username='某司法局'"_s);
        // Clearing drops answers and texts left over from the earlier round before the open dialog
        // is answered.
        script_.clear();
        script_.answerOpen(output);
        // The callback types the clean units, head, filler and phone into cbb9 and edt8 to edt10,
        // then clicks btn1 and btn2 in that order.
        const QString left = runModal<TForm23>(Form23, [](TForm23& w) {
            w.cbb9->setCurrentText(u"人民政府法制办公室"_s);
            w.edt8->setText(u"王五"_s);
            w.edt9->setText(u"赵六"_s);
            w.edt10->setText(u"0311-87001234"_s);
            w.btn1Click();
            w.btn2Click();
        });
        EXPECT_EQ(left, QString());
        EXPECT_EQ(script_.lastText(), u"导入成功！"_s);
        expectRegistered(kSubordinateParticulars);
        // The registered row keeps the code 130104 even though the window preset a dirtied region.
        EXPECT_EQ(lowersRow().value(u"expand3"_s).toInt(), 130104);
        EXPECT_EQ(finishedRows(kind, kSubordinateParticulars.username()), kCategoryListSize);
        database_.reset();
    }
}

TEST_F(StoredTextRoundTripTest, AnalysisWorkbookLeavesTheCharactersOutOfItsLabels)
{
    // One database holds a 合计 row for every kDirt entry. Each row has a dirtied username and is
    // labelled with a dirtied county.
    database_.emplace();
    const ReportKind& kind = litigationKind();
    for (const Dirt& dirt : kDirt)
        casemoor::testing::ReportRow(kind, dirtied(kSubordinateParticulars, dirt.c).username(), u"合计"_s)
            .agencyType(u"政府"_s)
            .label(dirtied(kSubordinateParticulars, dirt.c).county)
            .value(u"sqjz"_s, 1)
            .insert();
    Workbook book = newAnalysisWorkbook(kind);
    writeAnalysisWorkbook(book, kind, kYear, analysisRows(kind, {kYear, u"政府"_s}, u"合计"_s));
    book.saveAs(path(u"analysis.xlsx"_s));

    const WorkbookCells cells = readWorkbook(path(u"analysis.xlsx"_s));
    // The rows are read from workbookRow(kind, 1) down, one per entry in kDirt order. Column 1 of
    // each must hold the clean county.
    for (int i = 0; i < static_cast<int>(std::size(kDirt)); ++i)
        EXPECT_EQ(cells.text(workbookRow(kind, 1) + i, 1), kSubordinateParticulars.county) << kDirt[i].what;
}

} // namespace
