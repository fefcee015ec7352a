#include "exchange/hand_filled_import.h"

#include "base/typed_text.h"
#include "database/database.h"
#include "registry/ministries.h"
#include "reports/report_year.h"
#include "spreadsheet/workbook_reader.h"

using namespace Qt::StringLiterals;

namespace casemoor::exchange {

bool templateLayoutMatches(const reports::ReportKind& kind, const WorkbookCells& book)
{
    const int m = kind.workbookRowOffset;
    const struct {
        int row;
        int column;
        QString text;
    } cells[] = {
        {m + 1, 1, u"公安"_s}, {m + 45, 1, u"合计"_s}, {m, 51, QString()}, {m + 1, 3, u"1"_s}, {m, 4, u"1"_s},
    };
    for (const auto& c : cells)
        if (book.text(c.row, c.column) != c.text)
            return false;
    return true;
}

std::optional<QString> handFilledParticularsProblem(const reports::UpwardReportHeader& header)
{
    const reports::YearInput year = reports::readReportYear(header.year).input;
    if (year == reports::YearInput::Unfinished || year == reports::YearInput::Wrong)
        return reports::reportYearMessage();
    return typedTextProblem({{TextField::Province, header.province},
                             {TextField::City, header.city},
                             {TextField::County, header.county},
                             {TextField::AgencyName, header.units},
                             {TextField::Head, header.head},
                             {TextField::Filler, header.filler},
                             {TextField::Phone, header.phone}});
}

ImportReading readHandFilledTemplate(const reports::ReportKind& kind, reports::UpwardReportHeader header,
                                     const WorkbookCells& book)
{
    if (!templateLayoutMatches(kind, book) || !categoryTextsFit(kind, book))
        return ImportProblem{u"导入报表格式不正确，请确认后导入！"_s};
    header.year = reports::readReportYear(header.year).text;
    for (const QString* text : {&header.units, &header.username, &header.year, &header.head, &header.filler})
        if (text->isEmpty())
            return ImportProblem{u"数据录入信息不完整！"_s};
    if (const auto problem = handFilledParticularsProblem(header))
        return ImportProblem{*problem, ImportProblem::Shown::RuleMessage};
    return readRowsInto(ParsedImport{&kind, std::move(header), {}}, book);
}

std::optional<ImportProblem> importHandFilledTemplate(const reports::ReportKind& kind,
                                                      const reports::UpwardReportHeader& header, const QString& path)
{
    return storeReading(readHandFilledTemplate(kind, header, readWorkbook(path)));
}

std::int32_t governmentImportCode(const RegionTexts& region, const RegionLists& lists)
{
    if (lowestRegionText(region).isEmpty())
        return 0;
    return governmentCode(region, lists).toInt();
}

std::int32_t departmentImportCode(const QString& units)
{
    const auto rows = db::selectAll(
        u"select expand3 from lowers where usertype=? and units=? order by usertype collate pinyin,expand3"_s,
        {kDepartmentType, units});
    const std::int32_t code = rows.empty() ? 0 : rows.back().value(0).toInt();
    return code != 0 ? code : kUnknownAgencyCode;
}

std::int32_t ministryImportCode(const QString& units)
{
    return ministryCode(units).value_or(kUnknownAgencyCode);
}

} // namespace casemoor::exchange
