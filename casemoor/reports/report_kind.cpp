/*
 * Defines the reconsideration and litigation report kinds. Each is built once, on first use, as a
 * function-local static and then shared by reference. A kind bundles its table, texts, window and
 * template names, its value columns numbered from 1, and its check rules; each rule holds two
 * lists of column names and the message naming what they should equal. Helpers find a column by
 * name, find the amount column, or map a short text, long text or table name back to a kind id.
 */
#include "reports/report_kind.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace casemoor::reports {

namespace {

// One column as written in the tables below: its database name and its caption path, with levels
// joined by " / ".
struct ColumnSpec {
    const char16_t* name;
    const char16_t* captions; // "group / sub-group / caption"
};

// Numbers the columns from 1 in list order and splits each caption into its levels, so "A / B / C"
// becomes three levels. Only the column whose name equals amountColumn is typed Amount; every
// other column is a Count. Litigation passes no amount column, so all of its columns are counts.
std::vector<ValueColumn> makeColumns(std::initializer_list<ColumnSpec> specs, const QString& amountColumn = {})
{
    std::vector<ValueColumn> columns;
    int k = 0;
    for (const ColumnSpec& s : specs) {
        ValueColumn c;
        // Pre-increment makes the first number 1, so number - 1 is the column's index in this
        // list; valueColumns in report_row_writer relies on that.
        c.number = ++k;
        c.name = QString::fromUtf16(s.name);
        // The separator includes the surrounding spaces, so a caption containing a bare slash
        // stays a single level.
        c.captionPath = QString::fromUtf16(s.captions).split(u" / "_s);
        c.type = c.name == amountColumn ? ValueType::Amount : ValueType::Count;
        columns.push_back(std::move(c));
    }
    return columns;
}

ReportKind makeReconsideration()
{
    // Designated initializers must follow ReportKind's member declaration order. Columns and rules
    // start empty and are built from helpers below.
    ReportKind k{
        .id = ReportKindId::Reconsideration,
        .table = u"reconsidertable"_s,
        .shortText = u"复议"_s,
        .longText = u"行政复议"_s,
        .title = u"行政复议案件统计报表"_s,
        .entryWindow = u"Form8"_s,
        .entryCaption = u"填写行政复议案件统计报表 "_s,
        .panelNameEdit = u"edt51"_s,
        .generationNoteLabel = u"Label156"_s,
        .refreshRoutine = u"YsRefresh1"_s,
        .showsFormNumber = true,
        .outputWindow = u"Form15"_s,
        .reportTemplate = 2,
        .mainWindowTemplate = 3,
        .analysisTemplate = 5,
        .workbookTemplate = u"行政复议报表模版.xlsx"_s,
        .analysisWorkbookTemplate = u"数据分析行政复议报表模版.xlsx"_s,
        .workbookRowOffset = 12,
        .columns = {},
        .rules = {},
    };
    // This gives 47 columns numbered 1 (sqjz) to 47 (pcse); pcse is the only Amount column.
    k.columns = makeColumns(
        {
            {u"sqjz", u"上期结转"},
            {u"bqxs", u"本期新收"},
            {u"sl", u"受理"},
            {u"sqrzs", u"申请人总数"},
            {u"xzzf", u"被申请人 / 乡镇政府"},
            {u"xjzfdbm", u"被申请人 / 县级政府的部门"},
            {u"xjzf", u"被申请人 / 县级政府"},
            {u"sdjzfdbm", u"被申请人 / 市（地）级政府的部门"},
            {u"sdjzf", u"被申请人 / 市（地）级政府"},
            {u"sjzfdbm", u"被申请人 / 省级政府的部门"},
            {u"sbjxzjg", u"被申请人 / 省部级行政机关"},
            {u"bsqrqt", u"被申请人 / 其他"},
            {u"fyxjzfdbm", u"复议机关 / 县级政府的部门"},
            {u"fyxjzf", u"复议机关 / 县级政府"},
            {u"fysdjzfdbm", u"复议机关 / 市（地）级政府的部门"},
            {u"fysdjzf", u"复议机关 / 市（地）级政府"},
            {u"fysjzfdbm", u"复议机关 / 省级政府的部门"},
            {u"fysbjxzjg", u"复议机关 / 省部级行政机关"},
            {u"jl", u"申请复议事项 / 行政处罚 / 拘留"},
            {u"ms", u"申请复议事项 / 行政处罚 / 没收"},
            {u"fk", u"申请复议事项 / 行政处罚 / 罚款"},
            {u"xzcfqt", u"申请复议事项 / 行政处罚 / 其他"},
            {u"drsdqzcs", u"申请复议事项 / 行政强制措施 / 对人身的强制措施"},
            {u"dccdqzcs", u"申请复议事项 / 行政强制措施 / 对财产的强制措施"},
            {u"xzzs", u"申请复议事项 / 行政征收"},
            {u"xzyk", u"申请复议事项 / 行政许可"},
            {u"xzqq", u"申请复议事项 / 行政确权"},
            {u"xzqr", u"申请复议事项 / 行政确认"},
            {u"xxgk", u"申请复议事项 / 信息公开"},
            {u"xzbzw", u"申请复议事项 / 行政不作为"},
            {u"sqfyssqt", u"申请复议事项 / 其他"},
            {u"zj", u"已审结 / 总计"},
            {u"bh", u"已审结 / 驳回"},
            {u"wc", u"已审结 / 维持"},
            {u"qrwf", u"已审结 / 确认违法"},
            {u"cx", u"已审结 / 撤销"},
            {u"bg", u"已审结 / 变更"},
            {u"zllx", u"已审结 / 责令履行"},
            {u"tj", u"已审结 / 调解"},
            {u"hjxy", u"已审结 / 终止 / 和解协议"},
            {u"zychsq", u"已审结 / 终止 / 自愿撤回申请"},
            {u"bsqrgbchsq", u"已审结 / 终止 / 被申请人改变后撤回申请"},
            {u"expand", u"已审结 / 终止 / 其他"},
            {u"ysjqt", u"已审结 / 其他"},
            {u"wsj", u"未审结"},
            {u"js", u"行政赔偿 / 件数"},
            {u"pcse", u"行政赔偿 / 赔偿数额（元）"},
        },
        u"pcse"_s);
    const QString newCases = u"bqxs"_s;
    // R1 to R3 each set new cases (bqxs) against one breakdown: respondent level, reconsideration
    // body, and matter applied for. R4 sets carried-over plus accepted against closed total plus
    // pending, and R5 sets the individual outcomes against the closed total.
    k.rules = {
        {u"R1"_s,
         {newCases},
         {u"xzzf"_s, u"xjzfdbm"_s, u"xjzf"_s, u"sdjzfdbm"_s, u"sdjzf"_s, u"sjzfdbm"_s, u"sbjxzjg"_s, u"bsqrqt"_s},
         u"‘本期新收’不等于‘被申请人之和’"_s},
        {u"R2"_s,
         {newCases},
         {u"fyxjzfdbm"_s, u"fyxjzf"_s, u"fysdjzfdbm"_s, u"fysdjzf"_s, u"fysjzfdbm"_s, u"fysbjxzjg"_s},
         u"‘本期新收’不等于‘复议机关之和’"_s},
        {u"R3"_s,
         {newCases},
         {u"jl"_s, u"ms"_s, u"fk"_s, u"xzcfqt"_s, u"drsdqzcs"_s, u"dccdqzcs"_s, u"xzzs"_s, u"xzyk"_s, u"xzqq"_s,
          u"xzqr"_s, u"xxgk"_s, u"xzbzw"_s, u"sqfyssqt"_s},
         u"‘本期新收’不等于‘申请复议事项之和’"_s},
        {u"R4"_s, {u"sqjz"_s, u"sl"_s}, {u"zj"_s, u"wsj"_s}, u"‘上期结转+受理’不等于‘已审结总计+未审结’"_s},
        {u"R5"_s,
         {u"bh"_s, u"wc"_s, u"qrwf"_s, u"cx"_s, u"bg"_s, u"zllx"_s, u"tj"_s, u"hjxy"_s, u"zychsq"_s, u"bsqrgbchsq"_s,
          u"expand"_s, u"ysjqt"_s},
         {u"zj"_s},
         u"‘已审结总计’不等于‘各单项之和’"_s},
    };
    return k;
}

ReportKind makeLitigation()
{
    // Same member order as the reconsideration kind. This kind has no form number shown and uses
    // template 1 for both the report and the main window.
    ReportKind k{
        .id = ReportKindId::Litigation,
        .table = u"telltable"_s,
        .shortText = u"应诉"_s,
        .longText = u"行政应诉"_s,
        .title = u"行政应诉案件统计报表"_s,
        .entryWindow = u"Form7"_s,
        .entryCaption = u"填写行政应诉案件统计报表"_s,
        .panelNameEdit = u"edt36"_s,
        .generationNoteLabel = u"Label89"_s,
        .refreshRoutine = u"YsRefresh"_s,
        .showsFormNumber = false,
        .outputWindow = u"Form16"_s,
        .reportTemplate = 1,
        .mainWindowTemplate = 1,
        .analysisTemplate = 4,
        .workbookTemplate = u"行政应诉报表模版.xlsx"_s,
        .analysisWorkbookTemplate = u"数据分析行政应诉报表模版.xlsx"_s,
        .workbookRowOffset = 13,
        .columns = {},
        .rules = {},
    };
    // This gives 32 count columns: sqjz is 1, wc is 14 and wsj is 32.
    k.columns = makeColumns({
        {u"sqjz", u"上期结转"},
        {u"fyhys", u"本期发生 / 复议后应诉"},
        {u"wjfyzjys", u"本期发生 / 未经复议直接应诉"},
        {u"xzzf", u"应诉机关级别 / 乡镇政府"},
        {u"xjzfdbm", u"应诉机关级别 / 县级政府的部门"},
        {u"xjzf", u"应诉机关级别 / 县级政府"},
        {u"sdjzfdbm", u"应诉机关级别 / 市（地）级政府的部门"},
        {u"sdjzf", u"应诉机关级别 / 市（地）级政府"},
        {u"sjzfdbm", u"应诉机关级别 / 省级政府的部门"},
        {u"sbjxzjg", u"应诉机关级别 / 省部级行政机关"},
        {u"ysjgjbqt", u"应诉机关级别 / 其他"},
        {u"yjtxzxwjg", u"应诉机关 / 原具体行政行位机关"},
        {u"fyjg", u"应诉机关 / 复议机关"},
        {u"wc", u"一审结案情况 / 判决 / 维持"},
        {u"qb", u"一审结案情况 / 判决 / 全部"},
        {u"bf", u"一审结案情况 / 判决 / 部分"},
        {u"cxzcjtxzxw", u"一审结案情况 / 判决 / 其中 / 重新做出具体行政行为"},
        {u"bg", u"一审结案情况 / 判决 / 变更"},
        {u"lxfdzz", u"一审结案情况 / 判决 / 履行法定职责"},
        {u"qrhfhyx", u"一审结案情况 / 判决 / 确认合法或有效"},
        {u"qrwfhwx", u"一审结案情况 / 判决 / 确认违法或无效"},
        {u"bhssqq", u"一审结案情况 / 判决 / 驳回诉讼请求"},
        {u"pc", u"一审结案情况 / 判决 / 赔偿"},
        {u"bypc", u"一审结案情况 / 判决 / 不予赔偿"},
        {u"bhqs", u"一审结案情况 / 裁定 / 驳回起诉"},
        {u"ygzdcs", u"一审结案情况 / 裁定 / 撤诉 / 原告主动撤诉"},
        {u"bggbyjtxzxw", u"一审结案情况 / 裁定 / 撤诉 / 被告改变原具体行政行为原告撤诉"},
        {u"ys", u"一审结案情况 / 裁定 / 移送"},
        {u"zj", u"一审结案情况 / 裁定 / 终结"},
        {u"ysqt", u"一审结案情况 / 裁定 / 其他"},
        {u"xzpctj", u"一审结案情况 / 行政赔偿调解"},
        {u"wsj", u"未审结"},
    });
    // Shared as the left list of L1 and L2, which compare the two kinds of cases occurring this
    // period with the agency-level and agency-role breakdowns.
    const QStringList occurred = {u"fyhys"_s, u"wjfyzjys"_s};
    // L3 must stay the last rule, because the loop below appends to rules.back(); that loop fills
    // L3's empty right list with the 19 columns numbered 14 to 32.
    k.rules = {
        {u"L1"_s,
         occurred,
         {u"xzzf"_s, u"xjzfdbm"_s, u"xjzf"_s, u"sdjzfdbm"_s, u"sdjzf"_s, u"sjzfdbm"_s, u"sbjxzjg"_s, u"ysjgjbqt"_s},
         u"‘本期发生’不等于‘应诉机关级别’"_s},
        {u"L2"_s, occurred, {u"yjtxzxwjg"_s, u"fyjg"_s}, u"‘本期发生’不等于‘应诉机关’"_s},
        {u"L3"_s, {u"sqjz"_s, u"fyhys"_s, u"wjfyzjys"_s}, {}, u"‘上期结转+本期发生’不等于‘一审结案情况+未审结’"_s},
    };
    // L3's right side is every value from 14 (`wc`) to the last (`wsj`).
    for (const ValueColumn& c : k.columns)
        if (c.number >= 14)
            k.rules.back().right.append(c.name);
    return k;
}

} // namespace

// Counts the columns typed Count: 46 for reconsideration (every column except pcse) and all 32 for
// litigation.
int ReportKind::countCount() const
{
    return static_cast<int>(
        std::count_if(columns.begin(), columns.end(), [](const ValueColumn& c) { return c.isCount(); }));
}

// Linear search by exact name; returns nullptr when no column matches. The pointer refers into
// this kind's own vector.
const ValueColumn* ReportKind::column(const QString& name) const
{
    const auto it = std::find_if(columns.begin(), columns.end(), [&](const ValueColumn& c) { return c.name == name; });
    return it == columns.end() ? nullptr : &*it;
}

// Returns the first column that is not a count: pcse for reconsideration, and nullptr for
// litigation.
const ValueColumn* ReportKind::amountColumn() const
{
    const auto it = std::find_if(columns.begin(), columns.end(), [](const ValueColumn& c) { return !c.isCount(); });
    return it == columns.end() ? nullptr : &*it;
}

// The year is spliced in as given, with no check of its form.
QString ReportKind::activationMessage(const QString& year) const
{
    return u"填写或修改"_s + year + u"年度"_s + title + u"！"_s;
}

// Puts the year and 年度 before the title in 《》; the output window shows this text as its heading.
QString ReportKind::yearTitle(const QString& year) const
{
    return year + u"年度《"_s + title + u"》"_s;
}

// Built on the first call only. Every later call returns the same object, so references and column
// pointers into it stay valid for the rest of the program.
const ReportKind& reconsiderationKind()
{
    static const ReportKind kind = makeReconsideration();
    return kind;
}

const ReportKind& litigationKind()
{
    static const ReportKind kind = makeLitigation();
    return kind;
}

// Any id other than Reconsideration yields the litigation kind.
const ReportKind& reportKind(ReportKindId id)
{
    return id == ReportKindId::Reconsideration ? reconsiderationKind() : litigationKind();
}

// Reconsideration comes first, then litigation; findKind searches in this order and returns the
// first match.
std::vector<const ReportKind*> allReportKinds()
{
    return {&reconsiderationKind(), &litigationKind()};
}

namespace {
// Compares text exactly with the member that field points to in each kind; returns nullopt when no
// kind matches.
template <typename Field>
std::optional<ReportKindId> findKind(const QString& text, Field field)
{
    for (const ReportKind* k : allReportKinds())
        if (k->*field == text)
            return k->id;
    return std::nullopt;
}
} // namespace

std::optional<ReportKindId> reportKindByShortText(const QString& text)
{
    return findKind(text, &ReportKind::shortText);
}

std::optional<ReportKindId> reportKindByLongText(const QString& text)
{
    return findKind(text, &ReportKind::longText);
}

// Maps a table name back to its kind, so telltable gives Litigation.
std::optional<ReportKindId> reportKindByTable(const QString& table)
{
    return findKind(table, &ReportKind::table);
}

} // namespace casemoor::reports
