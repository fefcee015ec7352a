// Imports a normal upward-report workbook (the reconsideration template
// filled in every value cell) into a scratch database, the same with 60,000
// rows of five notes or 100,000 styled empty rows below the report (both
// stored), a workbook whose sheet has 100,000 or 60,000 rows of three cells
// (read in full, then refused for its header), and one file of each hostile
// kind the reader bounds or refuses (BM_HostileFile/<kind>).
// Counters: ms per import and the process's peak resident memory in MB
// after the run (run one benchmark per process, --benchmark_filter, for its
// own peak; a hostile file's peak leaves out making the file).
#include "exchange/subordinate_import.h"
#include "model/category_list.h"
#include "model/report_kind.h"
#include "spreadsheet/workbook.h"
#include "spreadsheet/workbook_package.h"
#include "testing/hostile_workbooks.h"
#include "testing/saved_cells.h"
#include "testing/scratch_database.h"
#include "upward/upward_report_workbook.h"

#include "bench_measures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

using namespace casemoor;
using namespace casemoor::bench;

namespace {

QString normalWorkbook(const QTemporaryDir& dir)
{
    const reports::ReportKind& kind = reports::reconsiderationKind();
    Workbook book = Workbook::open(QDir(QStringLiteral(CASEMOOR_BENCH_DATA_DIR)).filePath(u"行政复议报表模版.xlsx"_qs));
    const QString header[] = {u"2010年河北省保定市清苑县人民政府法制办公室行政复议案件统计报表"_qs,
                              u"非国务院"_qs,
                              u"河北省"_qs,
                              u"保定市"_qs,
                              u"清苑县"_qs,
                              u"人民政府法制办公室"_qs,
                              u"河北省保定市清苑县人民政府法制办公室"_qs,
                              u"政府"_qs,
                              u"王五"_qs,
                              u"赵六"_qs,
                              u"0312-1"_qs,
                              u"2011-1-7"_qs,
                              u"2010"_qs,
                              u"行政复议"_qs,
                              u"130608"_qs};
    for (int i = 0; i < reports::kHeaderRowCount; ++i)
        book.setText(reports::kHeaderFirstRow + i, reports::kHeaderColumn, header[i]);
    // Every row balanced: value 2 spread over one column of each rule group.
    for (int i = 1; i <= reports::kCategoryListSize; ++i) {
        const int row = workbookRow(kind, i);
        for (const int k : {2, 5, 13, 19})
            book.setInteger(row, 3 + k, i);
        book.setDecimal(row, 50, 0.5 * i);
    }
    const QString path = QDir(dir.path()).filePath(u"normal.xlsx"_qs);
    book.saveAs(path);
    return path;
}

QString largeWorkbook(const QTemporaryDir& dir, int rows)
{
    std::string sheet = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (int r = 1; r <= rows; ++r) {
        const std::string n = std::to_string(r);
        sheet += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>行" + n + "</t></is></c><c r=\"C" +
                 n + "\"><v>" + n + "</v></c><c r=\"D" + n + "\"><v>0.5</v></c></row>";
    }
    sheet += "</sheetData></worksheet>";
    const QString path = QDir(dir.path()).filePath(QStringLiteral("large-%1.xlsx").arg(rows));
    WorkbookPackage parts;
    parts.emplace_back("xl/worksheets/sheet1.xml", std::move(sheet));
    writeWorkbookPackage(path, parts);
    return path;
}

void BM_NormalImport(benchmark::State& state)
{
    ScratchDatabase scratch;
    QTemporaryDir dir;
    const QString path = normalWorkbook(dir);
    for (auto _ : state)
        if (exchange::importSubordinateWorkbook(path))
            state.SkipWithError("refused");
    state.counters["peak_MB"] = peakResidentMb();
}

// Imports `path` on every iteration, labelled with the outcome.
void importLabelled(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        try {
            const auto problem = exchange::importSubordinateWorkbook(path);
            state.SetLabel(problem ? problem->text.toStdString() : "stored");
        } catch (const WorkbookError& e) {
            state.SetLabel(e.what());
        }
    }
    state.counters["peak_MB"] = peakResidentMb();
}

void BM_LargeSheet(benchmark::State& state)
{
    ScratchDatabase scratch;
    QTemporaryDir dir;
    const QString path = largeWorkbook(dir, static_cast<int>(state.range(0)));
    importLabelled(state, path);
}

// The report stored, with 60,000 rows of five notes or 100,000 styled
// empty rows below it.
void BM_RowsBelowTheReport(benchmark::State& state)
{
    ScratchDatabase scratch;
    QTemporaryDir dir;
    const int rows = static_cast<int>(state.range(0));
    const QString path = QDir(dir.path()).filePath(u"below.xlsx"_qs);
    const QString normal = normalWorkbook(dir);
    testing::saveWithRowsBelow(Workbook::open(normal),
                               state.range(1) != 0 ? testing::noteRows(100, rows) : testing::styledEmptyRows(100, rows),
                               path);
    resetPeakResident();
    importLabelled(state, path);
}

struct HostileKind {
    const char* name;
    std::function<std::string()> make;
};

const HostileKind kHostileKinds[] = {
    {"shared_text_1MB_x_1000", [] { return testing::sharedTextXlsx(1 << 20, 1000); }},
    {"shared_text_30MB_x_240000", [] { return testing::sharedTextXlsx(30 << 20, 240'000); }},
    {"xls_shared_text_65000_x_250000", [] { return testing::sharedTextXls(65'000, 250'000); }},
    {"xls_20M_empty_shared_strings", [] { return testing::emptySharedStringsXls(20'000'000); }},
    {"zip64_1200000_entries", [] { return testing::manyEntriesZip(1'200'000); }},
    {"xls_shared_chains_64MB", [] { return testing::sharedChainsXls(16'000, 12); }},
    {"cells_500x1000_past_the_cap", [] { return testing::manyCellsXlsx(500, 1000); }},
    {"formula_without_result", [] { return testing::formulaWithoutResultXlsx(); }},
    {"duplicate_part", [] { return testing::duplicatePartXlsx("xl/worksheets/sheet1.xml"); }},
    {"reference_to_nul", [] { return testing::referenceXlsx("&#0;"); }},
    {"encrypted_xlsx", [] { return testing::encryptedXlsx(); }},
};

void hostileImport(benchmark::State& state, const HostileKind& kind)
{
    ScratchDatabase scratch;
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("hostile.xlsx"));
    {
        QFile file(path);
        const std::string bytes = kind.make();
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
            return state.SkipWithError("cannot write the file");
        state.counters["file_MB"] = static_cast<double>(bytes.size()) / (1 << 20);
    }
    resetPeakResident();
    importLabelled(state, path);
}

const bool hostileRegistered = [] {
    for (const HostileKind& kind : kHostileKinds)
        benchmark::RegisterBenchmark((std::string("BM_HostileFile/") + kind.name).c_str(),
                                     [&kind](benchmark::State& state) { hostileImport(state, kind); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    return true;
}();

BENCHMARK(BM_NormalImport)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_LargeSheet)->Arg(100000)->Arg(60000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RowsBelowTheReport)->Args({60000, 1})->Args({100000, 0})->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
