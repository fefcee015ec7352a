/*
 * Lists, per year and report kind, the `lowerapper` receipts and the `lowers` subordinates without
 * one, and deletes a received report. Both list statements bind (year, kind.shortText) in that
 * order. Deletion removes the agency's finished rows and then the receipt in one transaction,
 * matching rows by the receipt's `appeartime` and `username`.
 */
#include "model/received_reports.h"

#include "database/database.h"
#include "database/transaction.h"
#include "model/report_rows.h"

namespace casemoor::reports {

namespace {

// Ending the order with id keeps rows of equal type and code in a fixed order between calls.
const QString kReported =
    QStringLiteral(
        "select * from lowerapper where appeartime=? and reporttype=? order by usertype collate pinyin, %1, id")
        .arg(db::kAgencyCodeColumn);
// NOT EXISTS, so that a receipt without a name cannot empty the list.
const QString kNotReported =
    QStringLiteral(
        "select * from lowers where not exists (select 1 from lowerapper where lowerapper.username = lowers.username "
        "and lowerapper.appeartime=? and lowerapper.reporttype=?) order by usertype collate pinyin, %1, id")
        .arg(db::kAgencyCodeColumn);
const QString kDeleteReceipt = QStringLiteral("delete from lowerapper where id=?");

QString deleteFinishedRowsSql(const QString& table)
{
    // Only rows carrying the finished mark match, so rows still being entered for that year
    // survive the deletion.
    return QStringLiteral("delete from %1 where reporttime=? and username=? and %2=?").arg(table, kFinishedMarkColumn);
}

} // namespace

const QString& reportedAgenciesSql()
{
    return kReported;
}

const QString& notReportedAgenciesSql()
{
    return kNotReported;
}

std::vector<QSqlRecord> reportedAgencies(const ReportKind& kind, const QString& year)
{
    return db::selectAll(kReported, {year, kind.shortText});
}

std::vector<QSqlRecord> notReportedAgencies(const ReportKind& kind, const QString& year)
{
    return db::selectAll(kNotReported, {year, kind.shortText});
}

void deleteReceivedReport(const ReportKind& kind, const QSqlRecord& receipt)
{
    db::Transaction transaction;
    // The receipt's `appeartime` is bound as `reporttime`. When no rows match, the receipt is
    // still deleted.
    db::run(deleteFinishedRowsSql(kind.table),
            {receipt.value(QStringLiteral("appeartime")), receipt.value(QStringLiteral("username")),
             kExpand7Finished.toString()});
    db::run(kDeleteReceipt, {receipt.value(QStringLiteral("id"))});
    transaction.commit();
}

} // namespace casemoor::reports
