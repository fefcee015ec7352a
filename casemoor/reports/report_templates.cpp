#include "reports/report_templates.h"

#include "base/program_folder.h"
#include "database/agency_table_columns.h"
#include "model/report_header.h"
#include "model/report_kind.h"
#include "printing/report_template_text.h"

namespace casemoor::reports {

namespace {

// A3 landscape holds the 45 rows of a full report on one sheet.
constexpr double kMargin = 10;
constexpr double kHeaderHeight = 50;    // mm for every level together
constexpr double kGroupLevelHeight = 7; // mm for each level above the last
constexpr double kLabelWidth = 22;
constexpr double kPrintedCountWidth = 10;
constexpr double kPrintedAmountWidth = 16;
constexpr double kRowHeight = 4;
const QString kFontFamily = QStringLiteral("WenQuanYi Micro Hei");

enum class Role { Report, Analysis };

struct LabelColumn {
    QLatin1StringView field;
    const char* caption;
};

TemplateTextLine line(double height, double size, TextAlign align, QStringList texts, bool bold = false)
{
    TemplateTextLine l;
    l.height = height;
    l.fontSize = size;
    l.align = align;
    l.bold = bold;
    l.texts = std::move(texts);
    return l;
}

std::vector<LabelColumn> labelColumns(Role role)
{
    if (role == Role::Analysis)
        return {{db::kAgencyLabelColumn, "单位名称"}, {QLatin1StringView("tcomtype"), "项目"}};
    return {{QLatin1StringView("tcomtype"), "项目"}};
}

std::vector<double> levelHeights(int levels)
{
    std::vector<double> heights(static_cast<std::size_t>(std::max(levels, 1)), kGroupLevelHeight);
    heights.back() = kHeaderHeight - kGroupLevelHeight * static_cast<double>(heights.size() - 1);
    return heights;
}

void addColumns(ReportTemplate& design, const ReportKind& kind, Role role)
{
    const HeaderLayout header = headerLayout(kind);
    design.headerLevelHeights = levelHeights(header.rows);
    const auto labels = labelColumns(role);
    for (const LabelColumn& label : labels) {
        const int column = static_cast<int>(design.columns.size());
        design.columns.push_back({QString(label.field), kLabelWidth, TextAlign::Left});
        design.headerCells.push_back({0, header.rows, column, 1, QString::fromUtf8(label.caption)});
    }
    for (const ValueColumn& value : kind.columns)
        design.columns.push_back({value.name, value.isCount() ? kPrintedCountWidth : kPrintedAmountWidth,
                                  value.isCount() ? TextAlign::Center : TextAlign::Right});
    const int offset = static_cast<int>(labels.size());
    for (const HeaderCell& cell : header.cells)
        design.headerCells.push_back({cell.row, cell.rowSpan, cell.firstColumn + offset, cell.columnSpan, cell.text});
}

ReportTemplate design(const ReportKind& kind, Role role)
{
    ReportTemplate t;
    t.pageSize = QPageSize::A3;
    t.orientation = QPageLayout::Landscape;
    t.margins = QMarginsF(kMargin, kMargin, kMargin, kMargin);
    t.fontFamily = kFontFamily;
    const QString title = role == Role::Report ? kind.title : analysisReportTitle(kind);
    t.title.push_back(line(14, 18, TextAlign::Center, {QStringLiteral("[nian1]年度") + title}, true));
    t.header.push_back(
        line(8, 10, TextAlign::Center, {QStringLiteral("统计时段：[nian1]年[yue1]月至[nian2]年[yue2]月")}));
    // A printed report says whose it is; an analysis lists many agencies.
    if (role == Role::Report)
        t.header.push_back(line(7, 10, TextAlign::Left, {QStringLiteral("填报单位：[tbdw]")}));
    t.headerFontSize = 7;
    addColumns(t, kind, role);
    t.detailHeight = kRowHeight;
    t.detailFontSize = 7.5;
    if (role == Role::Report)
        t.footer.push_back(line(10, 10, TextAlign::Left,
                                {QStringLiteral("单位负责人：[dwfzr]"), QStringLiteral("填表人：[tbr]"),
                                 QStringLiteral("联系电话：[dh]"), QStringLiteral("填报日期：[tbsj]")}));
    t.pageFooter.push_back(line(6, 8, TextAlign::Center, {QStringLiteral("第[page]页 共[pages]页")}));
    return t;
}

} // namespace

QString analysisReportTitle(const ReportKind& kind)
{
    return QString(kind.title).replace(QStringLiteral("统计报表"), QStringLiteral("统计分析表"));
}

std::optional<ReportTemplate> reportTemplateDesign(int number)
{
    for (const ReportKind* kind : allReportKinds()) {
        if (number == kind->reportTemplate || number == kind->mainWindowTemplate)
            return design(*kind, Role::Report);
        if (number == kind->analysisTemplate)
            return design(*kind, Role::Analysis);
    }
    return std::nullopt;
}

QString reportTemplateFileName(int number)
{
    return QStringLiteral("%1.rmf").arg(number);
}

QString reportTemplateFileText(int number)
{
    const auto design = reportTemplateDesign(number);
    if (!design)
        return {};
    return QStringLiteral(
               "# Made by tools/make-report-templates from the report kinds' column tables; do not edit.\n") +
           writeReportTemplate(*design);
}

QString reportTemplatePath(int number)
{
    return programFolder() + QStringLiteral("/data/") + reportTemplateFileName(number);
}

void setReportPeriod(GridReport& report, const QString& year)
{
    report.setVariable(QStringLiteral("nian1"), year);
    report.setVariable(QStringLiteral("yue1"), QStringLiteral("1"));
    report.setVariable(QStringLiteral("nian2"), year);
    report.setVariable(QStringLiteral("yue2"), QStringLiteral("12"));
}

void setReportAgency(GridReport& report, const QString& agency)
{
    report.setVariable(QStringLiteral("tbdw"), agency);
}

void setReportSigners(GridReport& report, const QString& head, const QString& filler, const QString& phone,
                      const QString& date)
{
    report.setVariable(QStringLiteral("dwfzr"), head);
    report.setVariable(QStringLiteral("tbr"), filler);
    report.setVariable(QStringLiteral("dh"), phone);
    report.setVariable(QStringLiteral("tbsj"), date);
}

} // namespace casemoor::reports
