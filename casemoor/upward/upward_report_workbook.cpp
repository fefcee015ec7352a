/*
 * Builds an upward report's header fields, period text and file names, and fills a workbook opened
 * from the kind's report template. headerFrom is the one place AgencyRecord fields are mapped; the
 * two public header makers differ only in the name and tier they pass in. writeUpwardReport writes
 * the header block, then the period, then each record's value cells.
 */
#include "upward/upward_report_workbook.h"

#include "base/typed_text.h"
#include "model/category_list.h"
#include "model/report_data_error.h"
#include "model/report_dates.h"
#include "model/report_values.h"
#include "model/text_trim.h"
#include "upward/stored_text_cell.h"
#include "upward/workbook_templates.h"
#include "upward/workbook_value_cells.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace casemoor::reports {

namespace {

// Tier written for every subordinate agency, whatever its record holds.
const QString kSubordinateTier = u"非国务院"_s;

UpwardReportHeader headerFrom(const ReportKind& kind, const QString& year, const QString& agencyName,
                              const QString& tier, const AgencyRecord& r, const QDate& today)
{
    // The title is year + 年 + the chosen agency name + the kind's title; fillDate is today's date,
    // separate from the report year.
    return {
        .title = year + u"年"_s + agencyName + kind.title,
        .tier = tier,
        .province = r.province,
        .city = r.city,
        .county = r.country,
        .units = r.units,
        .username = r.username,
        .usertype = r.usertype,
        .head = r.head,
        .filler = r.filler,
        .phone = r.phone,
        .fillDate = hyphenDate(today),
        .year = year,
        .kindText = kind.longText,
        .code = r.code,
    };
}

} // namespace

UpwardReportHeader outputWindowHeader(const ReportKind& kind, EntryAgencyKind entryKind, const QString& year,
                                      const QString& agencyText, const AgencyRecord& record, const QDate& today)
{
    // Litigation names the agency by the record's username; every other kind uses the text the
    // window shows.
    const QString name = kind.id == ReportKindId::Litigation ? record.username : agencyText;
    // Only the own agency keeps its record's tier.
    const QString tier = entryKind == EntryAgencyKind::Own ? record.tier : kSubordinateTier;
    return headerFrom(kind, year, name, tier, record, today);
}

UpwardReportHeader exportHeader(const ReportKind& kind, const QString& year, const AgencyRecord& own,
                                const QDate& today)
{
    return headerFrom(kind, year, own.username, own.tier, own, today);
}

QString reportPeriodText(const QString& year)
{
    return year + u"年 1月 至 "_s + year + u"年 12月"_s;
}

Workbook newUpwardReportWorkbook(const ReportKind& kind)
{
    return Workbook::open(workbookTemplatePath(kind, WorkbookTemplateRole::Report));
}

void writeUpwardReport(Workbook& book, const ReportKind& kind, const UpwardReportHeader& header, const ReportRows& rows)
{
    writeUpwardReportHeader(book, header);
    setStoredText(book, kPeriodRow, kPeriodColumn, reportPeriodText(header.year));
    // A record's worksheet row comes from categoryIndex, not from its place in rows, so the result
    // set's order does not matter.
    for (const QSqlRecord& r : rows) {
        const QString category = r.value(u"tcomtype"_s).toString();
        const auto index = categoryIndex(category);
        // A category that categoryIndex does not know is skipped without any message.
        if (!index)
            continue;
        // The control-trimmed category names the row in any ReportDataError thrown while writing
        // it.
        writeValueCells(book, kind, workbookRow(kind, *index), trimControl(category), r);
    }
}

QString upwardReportFileNameText(const ReportKind& kind, const QString& year, const QString& agency)
{
    return fittedFileName(year + u"年"_s, withoutControlCharacters(agency), kind.title + u".xlsx"_s);
}

std::optional<QString> upwardReportFileName(const ReportKind& kind, const QString& year, const QString& agency)
{
    QString name = upwardReportFileNameText(kind, year, agency);
    // Any problem fileNameProblem reports, of whatever kind, turns the name down.
    if (fileNameProblem(name) != FileNameProblem::None)
        return std::nullopt;
    return name;
}

QString proposedReportFileName(const ReportKind& kind, const QString& year, const QString& agency)
{
    // Falls back to the bare title + .xlsx, so the save dialog always has a proposal.
    return upwardReportFileName(kind, year, agency).value_or(kind.title + u".xlsx"_s);
}

} // namespace casemoor::reports
