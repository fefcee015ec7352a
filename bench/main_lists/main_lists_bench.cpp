// RefreshMainLists (TForm1::FormCreate) and one preview's row query on a
// database with 5,000 subordinate agencies, 4,000 of which delivered both
// kinds of report for 2010 (45 finished rows each), timed against the bare
// statements they run. Goal: RefreshMainLists under 100 ms and under twice
// its bare statements.
#include "database/database.h"
#include "database/transaction.h"
#include "model/category_list.h"
#include "model/finished_report_rows.h"
#include "model/received_reports.h"
#include "model/report_kind.h"
#include "shell/main_window.h"
#include "testing/scratch_database.h"

#include "bench_main.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace casemoor;

namespace {

// Agencies 1 to kAgencies go into lowers. Only the first kReporting of them (1 to 4000) get
// receipts and finished rows, so 1,000 agencies are left with neither.
constexpr int kAgencies = 5000;
constexpr int kReporting = 4000;
const QString kYear = QStringLiteral("2010");

// Each index gives a distinct name. The same function names the agency in lowers, lowerapper and
// the report rows, so rows for one index share one name.
QString agencyName(int i)
{
    return QStringLiteral("河北省石家庄市第%1行政机关").arg(i);
}

// Every third index (3, 6, 9 and so on) gets the first type and all others the second. Of 5,000
// agencies that is 1,666 and 3,334.
QString agencyType(int i)
{
    return i % 3 == 0 ? QStringLiteral("政府") : QStringLiteral("部门");
}

// Every fiftieth index gets a null int. The others cycle through 1 to 1000, so codes repeat:
// indexes 1 and 1001 both get 1.
QVariant agencyCode(int i)
{
    return i % 50 == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(i % 1000 + 1);
}

// All inserts run in one transaction that commits at the end. For each report kind, agencies 1 to
// 4000 get one lowerapper receipt and kCategoryListSize rows with expand5 '2', expand7 '1',
// expand6 = c, the first value column i % 7 and the second c.
void fill()
{
    db::Transaction transaction;
    for (int i = 1; i <= kAgencies; ++i)
        db::run(QStringLiteral("insert into lowers (username, usertype, expand3, phone) values (?, ?, ?, ?)"),
                {agencyName(i), agencyType(i), agencyCode(i), QStringLiteral("0311-8600%1").arg(i)});
    for (const reports::ReportKind* kind : reports::allReportKinds()) {
        const QString insertRow =
            QStringLiteral(
                "insert into %1 (username, reporttime, tcomtype, usertype, expand3, expand5, expand6, expand7, %2, %3) "
                "values (?, ?, ?, ?, ?, '2', ?, '1', ?, ?)")
                .arg(kind->table, kind->columns[0].name, kind->columns[1].name);
        for (int i = 1; i <= kReporting; ++i) {
            db::run(QStringLiteral("insert into lowerapper (username, usertype, appeartime, reportname, reporttype, "
                                   "unitspeople, fillpeople, phone, filltime, expand3) "
                                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {agencyName(i), agencyType(i), kYear, kind->title, kind->shortText, QStringLiteral("王五"),
                     QStringLiteral("李四"), QStringLiteral("0311-86000000"), QStringLiteral("2011-1-7"),
                     agencyCode(i)});
            for (int c = 1; c <= reports::kCategoryListSize; ++c)
                db::run(insertRow,
                        {agencyName(i), kYear, reports::categoryName(c), agencyType(i), agencyCode(i), c, i % 7, c});
        }
    }
    transaction.commit();
}

// Runs a statement and steps through every row, as the lists do.
int runBare(const QString& sql, const QVariantList& values)
{
    // Every row is stepped through, not just the first, so the count covers the whole result and
    // the cost of reading it.
    QSqlQuery query = db::run(sql, values);
    int rows = 0;
    while (query.next())
        ++rows;
    return rows;
}

// The filled database and the main window on it, made at first use and
// closed before the application object ends.
class Filled {
public:
    // The function-local static is built at its first call from whichever benchmark runs first.
    // That call comes before that benchmark's timed loop, so the fill is never timed.
    static Filled& instance()
    {
        static Filled filled;
        return filled;
    }
    TForm1& window() { return *window_; }
    void close()
    {
        // The window is reset before the scratch database, so it goes before the database it was
        // made on.
        window_.reset();
        scratch_.reset();
    }

private:
    Filled() : scratch_(std::make_unique<ScratchDatabase>())
    {
        fill();
        // The window is only made once fill has committed every row.
        window_ = std::make_unique<TForm1>();
        // The closer runs after the benchmarks while the QApplication still exists; main runs it
        // before returning.
        bench::closeAfterBenchmarks([this] { close(); });
    }
    std::unique_ptr<ScratchDatabase> scratch_;
    std::unique_ptr<TForm1> window_;
};

void RefreshMainLists(benchmark::State& state)
{
    TForm1& window = Filled::instance().window();
    // Each iteration repeats FormCreate on the same window. The counters below read the row counts
    // of qry1 and qry3 left by the last run.
    for (auto _ : state)
        window.FormCreate();
    state.counters["reported"] = window.qry1->rowCount();
    state.counters["notReported"] = window.qry3->rowCount();
}
BENCHMARK(RefreshMainLists)->Unit(benchmark::kMillisecond);

void BareMainListStatements(benchmark::State& state)
{
    // This call alone makes sure the database is filled before timing, even when this benchmark
    // runs without the others.
    Filled::instance();
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        // For each kind, the reported and the not-reported statements each get the year and the
        // kind's shortText. Their row counts are summed over both kinds.
        for (const reports::ReportKind* kind : reports::allReportKinds()) {
            rows += runBare(reports::reportedAgenciesSql(), {kYear, kind->shortText});
            rows += runBare(reports::notReportedAgenciesSql(), {kYear, kind->shortText});
        }
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BareMainListStatements)->Unit(benchmark::kMillisecond);

void PreviewRowQuery(benchmark::State& state)
{
    Filled::instance();
    const auto& kind = reports::reconsiderationKind();
    std::size_t rows = 0;
    for (auto _ : state)
        rows = reports::finishedReportRows(kind, kYear, agencyName(kReporting / 2)).size();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(PreviewRowQuery)->Unit(benchmark::kMicrosecond);

void BarePreviewRowStatement(benchmark::State& state)
{
    Filled::instance();
    const auto& kind = reports::reconsiderationKind();
    int rows = 0;
    for (auto _ : state)
        rows = runBare(reports::finishedReportRowsSql(kind), {kYear, agencyName(kReporting / 2), QStringLiteral("1")});
    state.counters["rows"] = rows;
}
BENCHMARK(BarePreviewRowStatement)->Unit(benchmark::kMicrosecond);

} // namespace
