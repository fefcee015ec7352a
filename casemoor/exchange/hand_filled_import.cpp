/*
 * Checks and reads a hand-filled report template. registeredParticulars() loads the registered
 * subordinate's row. handFilledParticularsProblem() checks the typed year and texts against that
 * row. readHandFilledTemplate() checks the layout and the category rows before handing the book to
 * readRowsInto(). importHandFilledTemplate() chains readWorkbook(), these checks and
 * storeReading(), and the three ImportCode functions choose the agency code that goes into the
 * header.
 */
#include "exchange/hand_filled_import.h"

#include "base/typed_text.h"
#include "database/agency_table_columns.h"
#include "database/database.h"
#include "model/report_year.h"
#include "registry/ministries.h"
#include "spreadsheet/workbook_reader.h"
#include "upward/upward_report_rows.h"
#include "upward/upward_report_texts.h"

#include <iterator>

using namespace Qt::StringLiterals;

namespace casemoor::exchange {

std::optional<reports::UpwardReportHeader> registeredParticulars(const QString& username)
{
    // "order by id limit 1" takes the earliest row when several rows share a full name.
    const auto row = db::selectFirst(
        u"select province, city, country, units, username, expand, expand1, phone from lowers where username=? "
        u"order by id limit 1"_s,
        {username});
    if (!row)
        return std::nullopt;
    reports::UpwardReportHeader h;
    // The pointers follow the order of the select list, so column i lands in texts[i]. Column
    // country goes to county, expand to head and expand1 to filler.
    QString* texts[] = {&h.province, &h.city, &h.county, &h.units, &h.username, &h.head, &h.filler, &h.phone};
    for (int i = 0; i < static_cast<int>(std::size(texts)); ++i)
        *texts[i] = row->value(i).toString();
    return h;
}

std::optional<QString> handFilledParticularsProblem(const reports::UpwardReportHeader& header,
                                                    const std::optional<reports::UpwardReportHeader>& registered)
{
    using H = reports::UpwardReportHeader;
    // Only Unfinished and Wrong stop here. Any other reading of the year passes on to the text
    // checks.
    const reports::YearInput year = reports::readReportYear(header.year).input;
    if (year == reports::YearInput::Unfinished || year == reports::YearInput::Wrong)
        return reports::reportYearMessage(header.year);
    // Each field is checked against the registered value it would overwrite, picked out by member
    // pointer. registered may be nullopt and goes to storedText() as it is.
    const auto was = [&](QString H::*column) { return storedText(registered, column); };
    return typedTextProblem({{TextField::Province, header.province, was(&H::province)},
                             {TextField::City, header.city, was(&H::city)},
                             {TextField::County, header.county, was(&H::county)},
                             {TextField::AgencyName, header.units, was(&H::units)},
                             {TextField::FullName, header.username, was(&H::username)},
                             {TextField::Head, header.head, was(&H::head)},
                             {TextField::Filler, header.filler, was(&H::filler)},
                             {TextField::Phone, header.phone, was(&H::phone)}});
}

ImportReading readHandFilledTemplate(const reports::ReportKind& kind, reports::UpwardReportHeader header,
                                     const WorkbookCells& book,
                                     const std::optional<reports::UpwardReportHeader>& registered)
{
    // A layout mismatch and a category text that does not fit share one generic message. A
    // category-row problem returns its own text.
    if (!reports::templateLayoutMatches(kind, book) || !reports::categoryTextsFit(kind, book))
        return ImportProblem{u"导入报表格式不正确，请确认后导入！"_s};
    if (auto problem = reports::categoryRowsProblem(kind, book))
        return ImportProblem{std::move(*problem)};
    // The year is replaced by its trimmed text before the empty check, so a year made only of
    // blanks counts as missing.
    header.year = reports::readReportYear(header.year).text;
    // Phone and the region texts are not in this list, so they may be empty.
    for (const QString* text : {&header.units, &header.username, &header.year, &header.head, &header.filler})
        if (text->isEmpty())
            return ImportProblem{u"数据录入信息不完整！"_s};
    if (const auto problem = handFilledParticularsProblem(header, registered))
        return ImportProblem{*problem, ImportProblem::Shown::RuleMessage};
    // The header moves into the ParsedImport. Its last member starts empty for readRowsInto() to
    // fill from the book.
    return readRowsInto(ParsedImport{&kind, std::move(header), {}}, book);
}

std::optional<ImportProblem> importHandFilledTemplate(const reports::ReportKind& kind,
                                                      const reports::UpwardReportHeader& header, const QString& path)
{
    // Both the workbook and the registered row are fetched before any check runs. Only a reading
    // that passed every check carries rows.
    return storeReading(
        readHandFilledTemplate(kind, header, readWorkbook(path), registeredParticulars(header.username)));
}

std::int32_t governmentImportCode(const RegionTexts& region, const RegionLists& lists)
{
    // With no region text there is no government to look up, so the code is 0 and not the
    // unknown-agency code.
    if (lowestRegionText(region).isEmpty())
        return 0;
    // QString::toInt() gives 0 for text that is not a number.
    return governmentCode(region, lists).toInt();
}

std::int32_t departmentImportCode(const QString& units)
{
    const auto rows =
        db::selectAll(u"select %1 from lowers where usertype=? and units=? order by usertype collate pinyin,%1"_s.arg(
                          db::kAgencyCodeColumn),
                      {kDepartmentType, units});
    // The rows are sorted by usertype and then by the code column, so the last row holds the
    // highest code. For example, codes 0, 3 and 7 give 7.
    const std::int32_t code = rows.empty() ? 0 : rows.back().value(0).toInt();
    // A stored 0 counts as no code and maps to kUnknownAgencyCode, just as an empty result does.
    return code != 0 ? code : kUnknownAgencyCode;
}

std::int32_t ministryImportCode(const QString& units)
{
    return ministryCode(units).value_or(kUnknownAgencyCode);
}

} // namespace casemoor::exchange
