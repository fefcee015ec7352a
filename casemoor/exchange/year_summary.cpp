/*
 * Builds the per-category year summary and stores the contacts typed for it. buildYearSummary
 * trims and checks the year, reads the own agency's columns, and fills a CategoryTotalsTarget that
 * writeCategoryTotals sums from the year's finished rows into the rows owned by kSummaryAgency.
 * ownAgency throws ReportDataError when no own agency is stored, so both building and saving
 * contacts require one.
 */
#include "exchange/year_summary.h"

#include "model/agency_record_store.h"
#include "model/category_totals.h"
#include "model/report_data_error.h"
#include "model/report_rows.h"
#include "model/report_year.h"

using namespace Qt::StringLiterals;
using namespace casemoor::reports;

namespace casemoor::exchange {

namespace {

const QString kNoOwnAgency = u"未找到本机关信息，无法生成上报数据！"_s;

StoredAgency ownAgency()
{
    const std::vector<StoredAgency> own = agencyRecords(EntryAgencyKind::Own);
    if (own.empty())
        throw ReportDataError(kNoOwnAgency);
    return own.front();
}

} // namespace

bool summaryInputComplete(const SummaryContacts& contacts, const QString& year)
{
    // readReportYear reports a year of blanks alone as Missing, while blank head or filler text
    // still counts as present.
    return !contacts.head.isEmpty() && !contacts.filler.isEmpty() && readReportYear(year).input != YearInput::Missing;
}

void saveSummaryContacts(const SummaryContacts& contacts)
{
    saveAgencyContacts(EntryAgencyKind::Own, ownAgency().id, contacts.head, contacts.filler, contacts.phone);
}

QString summaryYear(const QString& yearText)
{
    return readReportYear(yearText).text;
}

void buildYearSummary(const ReportKind& kind, const QString& yearText)
{
    const QString year = summaryYear(yearText);
    // The year is checked before any agency lookup or write, so a malformed year leaves the table
    // untouched.
    requireReportYear(year);
    const AgencyColumns own = agencyColumns(ownAgency().record);
    const RowMarks marks = rowMarks(RowKind::Summary);

    CategoryTotalsTarget target;
    target.kind = &kind;
    target.owner = kSummaryAgency.toString();
    // Per the tests, these columns are written only when a summary row is first inserted. The
    // runColumns below are written again on every run.
    target.appendColumns = {
        {u"username"_s, target.owner},
        {u"reporttime"_s, year},
        {u"usertype"_s, own.usertype},
        {u"xzqh"_s, own.xzqh},
        {db::kAgencyLabelColumn, kSummaryLabel.toString()},
        {kAggregateMarkColumn, marks.expand2->toString()},
        {kFinishedMarkColumn, marks.expand7->toString()},
    };
    target.runColumns = {{db::kAgencyCodeColumn, own.expand3}};
    // Sources are rows of the trimmed year that carry the finished mark. The summary's own rows
    // carry the same mark, but the tests show they are not summed back in.
    target.sources = {u"reporttime=? and %1=?"_s.arg(kFinishedMarkColumn), {year, marks.expand7->toString()}, u"id"_s};
    writeCategoryTotals(target);
}

} // namespace casemoor::exchange
