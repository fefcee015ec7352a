// Imports a normal upward-report workbook (the reconsideration template
// filled in every value cell) into a scratch database, and a workbook whose
// sheet has 100,000 rows of three cells (refused past the row cap) or
// 60,000 (read in full, then refused for its header). Counters: ms per
// import and the process's peak resident memory in MB after the run (run
// one benchmark per process, --benchmark_filter, for its own peak).
#include "exchange/subordinate_import.h"
#include "platform/workbook.h"
#include "platform/workbook_package.h"
#include "reports/category_list.h"
#include "reports/report_kind.h"
#include "reports/upward_report_workbook.h"
#include "testing/scratch_database.h"

#include "bench_measures.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
        const int row = kind.workbookRow(i);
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

void BM_LargeSheet(benchmark::State& state)
{
    ScratchDatabase scratch;
    QTemporaryDir dir;
    const QString path = largeWorkbook(dir, static_cast<int>(state.range(0)));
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

BENCHMARK(BM_NormalImport)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_LargeSheet)->Arg(100000)->Arg(60000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
