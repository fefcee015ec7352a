// buildYearSummary and buildTypeTotals on 5,000 agencies with 45 finished
// reconsideration rows each for 2010 (every value column filled), each timed
// against one bare `GROUP BY tcomtype` summing the same columns over the same
// rows. Counters: ratio_to_bare and peak_rss_mb (the whole process's peak).
// Goal: ratio at most 5, peak under 300 MB.
#include "database/database.h"
#include "database/transaction.h"
#include "exchange/year_summary.h"
#include "model/category_list.h"
#include "model/report_kind.h"
#include "model/type_totals.h"
#include "testing/scratch_database.h"

#include "bench_main.h"
#include "bench_measures.h"
#include "report_row_insert.h"

#include <QSqlQuery>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <memory>

using namespace casemoor;
using namespace casemoor::reports;
using namespace casemoor::bench;

namespace {

// Every agency gets kCategoryListSize rows, one per category.
constexpr int kAgencies = 5000;
const QString kYear = QStringLiteral("2010");

// Every third index gets the first type, as the BM_TypeTotals argument note relies on.
QString agencyType(int i)
{
    return i % 3 == 0 ? QStringLiteral("政府") : QStringLiteral("部门");
}

void fill(const ReportKind& kind)
{
    // The single userright row is inserted and completed before the transaction starts.
    db::run(QStringLiteral("insert into userright (province, city, country, username, usertype, unitscode) "
                           "values ('河北省', '石家庄市', '长安区', '本机关', '政府', 130102)"));
    db::Transaction transaction;
    // The leading columns match the bind order below: name, year, category, type, expand3 = i,
    // expand6 = c, expand7 = '1'.
    QSqlQuery insert =
        prepareReportRowInsert(kind, {QStringLiteral("username"), QStringLiteral("reporttime"),
                                      QStringLiteral("tcomtype"), QStringLiteral("usertype"), QStringLiteral("expand3"),
                                      QStringLiteral("expand6"), QStringLiteral("expand7")});
    for (int i = 1; i <= kAgencies; ++i)
        for (int c = 1; c <= kCategoryListSize; ++c) {
            insert.addBindValue(QStringLiteral("河北省石家庄市第%1行政机关").arg(i));
            insert.addBindValue(kYear);
            insert.addBindValue(categoryName(c));
            insert.addBindValue(agencyType(i));
            // expand3 gets the index itself, so each agency's code is distinct here.
            insert.addBindValue(i);
            insert.addBindValue(c);
            insert.addBindValue(QStringLiteral("1"));
            for (const ValueColumn& v : kind.columns) {
                // n runs from 0 to 8. For example, i = 1, c = 1 and number 7 give 0. Non-count
                // columns get n × 0.25 (0 to 2.0); count columns get n, or null when n is 0.
                const int n = (i + c + v.number) % 9;
                if (!v.isCount())
                    insert.addBindValue(n * 0.25);
                else
                    insert.addBindValue(n == 0 ? QVariant() : QVariant(n));
            }
            insert.exec();
        }
    transaction.commit();
}

// One GROUP BY summing every value column over the rows of `condition`.
double bareGroupBy(const ReportKind& kind, const QString& condition, const QVariantList& values)
{
    QStringList sums;
    for (const ValueColumn& c : kind.columns)
        sums << QStringLiteral("sum(") + c.name + QStringLiteral(")");
    // The clock starts after the column list is built and stops after every group row has been
    // stepped through.
    const auto start = Clock::now();
    QSqlQuery q = db::run(QStringLiteral("select tcomtype, ") + sums.join(u',') + QStringLiteral(" from ") +
                              kind.table + QStringLiteral(" where ") + condition + QStringLiteral(" group by tcomtype"),
                          values);
    int groups = 0;
    while (q.next())
        ++groups;
    // DoNotOptimize keeps the counting loop from being dropped.
    benchmark::DoNotOptimize(groups);
    return secondsSince(start);
}

class Filled {
public:
    static Filled& instance()
    {
        static Filled filled;
        return filled;
    }
    // Only the database is held here, so closing just resets it.
    void close() { scratch_.reset(); }

private:
    // The fill runs at the first instance() call, which each benchmark makes before its timed
    // loop.
    Filled() : scratch_(std::make_unique<ScratchDatabase>())
    {
        fill(reconsiderationKind());
        closeAfterBenchmarks([this] { close(); });
    }
    std::unique_ptr<ScratchDatabase> scratch_;
};

void report(benchmark::State& state, double measured, double bare)
{
    // s_per_run and bare_s are per-iteration averages, while the ratio uses the sums so the
    // iteration count cancels. For example, 0.9 s measured and 0.3 s bare over 3 iterations give
    // 0.3, 0.1 and ratio 3.
    state.counters["s_per_run"] = measured / static_cast<double>(state.iterations());
    state.counters["bare_s"] = bare / static_cast<double>(state.iterations());
    state.counters["ratio_to_bare"] = measured / bare;
    // The peak is the whole process's, so it includes the fill and earlier benchmarks.
    state.counters["peak_rss_mb"] = peakResidentMb();
}

void BM_YearSummary(benchmark::State& state)
{
    Filled::instance();
    const ReportKind& kind = reconsiderationKind();
    double measured = 0;
    double bare = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        // The summary is built and discarded; only its time counts.
        exchange::buildYearSummary(kind, kYear);
        measured += secondsSince(start);
        // Every filled row has expand7 '1', so the bare query groups all of the year's rows.
        bare += bareGroupBy(kind, QStringLiteral("reporttime=? and expand7='1'"), {kYear});
    }
    report(state, measured, bare);
}
BENCHMARK(BM_YearSummary)->Unit(benchmark::kMillisecond)->Iterations(3);

// Arg: 0 "部门" (two thirds of the agencies), 1 "政府".
void BM_TypeTotals(benchmark::State& state)
{
    Filled::instance();
    const ReportKind& kind = reconsiderationKind();
    // Argument 0 picks the type given to two of every three agencies.
    const QString type = state.range(0) == 0 ? QStringLiteral("部门") : QStringLiteral("政府");
    double measured = 0;
    double bare = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        buildTypeTotals(kind, kYear, type);
        measured += secondsSince(start);
        // The fill writes only expand7 '1' and no agency with the excluded name, so only year and
        // type narrow the bare query.
        bare += bareGroupBy(kind,
                            QStringLiteral("reporttime=? and usertype=? and (expand7='1' or expand7='2') "
                                           "and username<>'汇总'"),
                            {kYear, type});
    }
    report(state, measured, bare);
}
BENCHMARK(BM_TypeTotals)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
