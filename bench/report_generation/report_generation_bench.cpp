// Generates 1,000 subordinate reports in a row (each its own transaction, as
// one click each) and compares the time with the same inserts made in one
// bare transaction. Counters: reports_per_s (wall clock) and ratio_to_bare.
#include "database/database.h"
#include "database/transaction.h"
#include "model/agency_record_store.h"
#include "model/category_list.h"
#include "model/report_entry_store.h"
#include "model/report_generation.h"
#include "model/report_kind.h"
#include "testing/scratch_database.h"

#include "bench_measures.h"
#include "report_row_insert.h"

#include <QSqlQuery>
#include <QStringList>
#include <benchmark/benchmark.h>

using namespace casemoor;
using namespace casemoor::reports;
using namespace casemoor::bench;

namespace {

// There is one agency and one report per index. The counters below multiply the iteration count by
// this.
constexpr int kReports = 1000;
// resetReports saves these three categories for each agency, so each reset makes 3,000 saved rows.
const QStringList kSavedCategories = {QStringLiteral("公安"), QStringLiteral("税务"), QStringLiteral("其他")};

// Indexes start at 0, so names run from 0 to 999 while expand3 gets i + 1 (1 to 1000).
void addAgencies()
{
    db::Transaction t;
    for (int i = 0; i < kReports; ++i)
        db::run(QStringLiteral("insert into lowers (province, city, units, username, usertype, "
                               "expand, expand1, phone, expand3) values (?,?,?,?,?,?,?,?,?)"),
                {QStringLiteral("河北省"), QStringLiteral("石家庄市"), QStringLiteral("局%1").arg(i),
                 QStringLiteral("河北省石家庄市局%1").arg(i), QStringLiteral("部门"), QStringLiteral("负责人"),
                 QStringLiteral("填表人"), QStringLiteral("1"), i + 1});
    t.commit();
}

// Every report back to three saved category rows and no receipt. Each save
// is its own transaction, as in the entry window.
void resetReports(const ReportKind& kind, const std::vector<StoredAgency>& agencies)
{
    // Both the kind's table and every receipt are cleared in one transaction before the saves, so
    // no row from the previous iteration is left.
    db::Transaction t;
    db::run(QStringLiteral("delete from ") + kind.table);
    db::run(QStringLiteral("delete from lowerapper"));
    t.commit();
    // There is one empty string per value column (kind.valueCount()), so every saved row has empty
    // values.
    QStringList edits;
    for (int k = 0; k < kind.valueCount(); ++k)
        edits << QString();
    for (const StoredAgency& a : agencies)
        for (const QString& category : kSavedCategories)
            saveEntryRow({&kind, QStringLiteral("2010"), a.record}, category, edits);
}

// The rows generation appends (44 fillers, the total, the receipt) for every
// report, in one transaction with statements prepared once.
void bareInserts(const ReportKind& kind, const std::vector<StoredAgency>& agencies)
{
    db::Transaction t;
    // The leading columns must match the bind order below: username, year, category name, '1', the
    // index i, '1', then one value per column.
    QSqlQuery row = prepareReportRowInsert(kind, {QStringLiteral("username"), QStringLiteral("reporttime"),
                                                  QStringLiteral("tcomtype"), QStringLiteral("expand5"),
                                                  QStringLiteral("expand6"), QStringLiteral("expand7")});
    QSqlQuery receipt(db::connection());
    receipt.prepare(QStringLiteral("insert into lowerapper (username, appeartime, reporttype, filltime) "
                                   "values (?,?,?,?)"));
    for (const StoredAgency& a : agencies) {
        // Rows 1 to kTotalCategoryIndex are written. Only the total row gets 0 in every value
        // column; all the others get null.
        for (int i = 1; i <= kTotalCategoryIndex; ++i) {
            row.addBindValue(a.record.username);
            row.addBindValue(QStringLiteral("2010"));
            row.addBindValue(categoryName(i));
            row.addBindValue(QStringLiteral("1"));
            row.addBindValue(i);
            row.addBindValue(QStringLiteral("1"));
            for (int k = 0; k < kind.valueCount(); ++k)
                row.addBindValue(i == kTotalCategoryIndex ? QVariant(0) : QVariant());
            row.exec();
        }
        // One receipt follows each agency's rows, with the kind's shortText as its reporttype.
        receipt.addBindValue(a.record.username);
        receipt.addBindValue(QStringLiteral("2010"));
        receipt.addBindValue(kind.shortText);
        receipt.addBindValue(QStringLiteral("2011-1-7"));
        receipt.exec();
    }
    t.commit();
}

void BM_GenerateReports(benchmark::State& state)
{
    // Argument 0 picks the reconsideration kind; any other value picks litigation.
    const ReportKind& kind = state.range(0) == 0 ? reconsiderationKind() : litigationKind();
    ScratchDatabase scratch;
    addAgencies();
    // The records are read back from the store after addAgencies, so generateReport gets them as
    // stored.
    const std::vector<StoredAgency> agencies = agencyRecords(EntryAgencyKind::Subordinate);
    double generation = 0;
    double bare = 0;
    for (auto _ : state) {
        // Resets are paused, so the benchmark's own time covers only generation. The steady clock
        // below measures the same span for the counters.
        state.PauseTiming();
        resetReports(kind, agencies);
        state.ResumeTiming();
        const auto start = Clock::now();
        for (const StoredAgency& a : agencies)
            generateReport({&kind, QStringLiteral("2010"), a.record}, EntryAgencyKind::Subordinate, QDate(2011, 1, 7));
        generation += secondsSince(start);

        // The whole bare phase, reset and inserts, stays paused. Its time goes only into bare
        // through the steady clock.
        state.PauseTiming();
        resetReports(kind, agencies);
        const auto bareStart = Clock::now();
        bareInserts(kind, agencies);
        bare += secondsSince(bareStart);
        state.ResumeTiming();
    }
    // With Iterations(2) this is 2,000 reports. reports_per_s divides them by the summed
    // generation seconds, and a ratio above 1 means generation took longer than the bare inserts.
    const double reports = static_cast<double>(state.iterations()) * kReports;
    state.SetItemsProcessed(static_cast<int64_t>(reports));
    state.counters["reports_per_s"] = reports / generation;
    state.counters["ratio_to_bare"] = generation / bare;
    state.SetLabel(kind.shortText.toStdString());
}

// Arg: kind (0 reconsideration, 1 litigation).
BENCHMARK(BM_GenerateReports)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
