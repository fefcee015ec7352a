/*
 * Defines the two report kinds as statics built once on first use and never changed afterwards.
 * Each factory fills in the fixed names and template numbers, numbers the value columns from a
 * column-spec table, and lists the consistency rules by column name. Lookups by short text, long
 * text or table scan allReportKinds, reconsideration first, and return the first match's id or
 * nullopt. Column lookups return pointers into the kind's own vector.
 */
#include "model/report_kind.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace casemoor::reports {

namespace {

// Columns are numbered 1, 2, … in spec order, so number k sits at index k−1. Captions are split on
// " / " into the caption path. Only a column whose name equals amountColumn becomes an Amount;
// every other column is a Count.
template <std::size_t N>
std::vector<ValueColumn> makeColumns(const ColumnSpec (&specs)[N], const QString& amountColumn = {})
{
    std::vector<ValueColumn> columns;
    int k = 0;
    for (const ColumnSpec& s : specs) {
        ValueColumn c;
        c.number = ++k;
        c.name = QString::fromUtf16(s.name);
        c.captionPath = QString::fromUtf16(s.captions).split(u" / "_s);
        c.type = c.name == amountColumn ? ValueType::Amount : ValueType::Count;
        columns.push_back(std::move(c));
    }
    return columns;
}

ReportKind makeReconsideration()
{
    ReportKind k{
        .id = ReportKindId::Reconsideration,
        .table = u"reconsidertable"_s,
        .shortText = u"复议"_s,
        .longText = u"行政复议"_s,
        .title = u"行政复议案件统计报表"_s,
        .entryWindow = u"Form8"_s,
        .entryCaption = u"填写行政复议案件统计报表 "_s,
        .panelNameEdit = editBoxName(kReconsiderationPanelNameEdit),
        .generationNoteLabel = u"Label156"_s,
        .refreshRoutine = u"YsRefresh1"_s,
        .showsFormNumber = true,
        .outputWindow = u"Form15"_s,
        .reportTemplate = 2,
        .mainWindowTemplate = 3,
        .analysisTemplate = 5,
        .workbookTemplate = u"行政复议报表模版.xlsx"_s,
        .analysisWorkbookTemplate = u"数据分析行政复议报表模版.xlsx"_s,
        .columns = {},
        .rules = {},
    };
    // Passing pcse makes it this kind's amount column; litigation passes no name, so all its
    // columns are counts.
    k.columns = makeColumns(kReconsiderationColumns, u"pcse"_s);
    const QString newCases = u"bqxs"_s;
    // Rules are kept in evaluation order; R1 to R3 share the single left column bqxs, each against
    // a different group of columns.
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
    ReportKind k{
        .id = ReportKindId::Litigation,
        .table = u"telltable"_s,
        .shortText = u"应诉"_s,
        .longText = u"行政应诉"_s,
        .title = u"行政应诉案件统计报表"_s,
        .entryWindow = u"Form7"_s,
        .entryCaption = u"填写行政应诉案件统计报表"_s,
        .panelNameEdit = editBoxName(kLitigationPanelNameEdit),
        .generationNoteLabel = u"Label89"_s,
        .refreshRoutine = u"YsRefresh"_s,
        .showsFormNumber = false,
        .outputWindow = u"Form16"_s,
        .reportTemplate = 1,
        .mainWindowTemplate = 1,
        .analysisTemplate = 4,
        .workbookTemplate = u"行政应诉报表模版.xlsx"_s,
        .analysisWorkbookTemplate = u"数据分析行政应诉报表模版.xlsx"_s,
        .columns = {},
        .rules = {},
    };
    k.columns = makeColumns(kLitigationColumns);
    // L1 and L2 share this left side, so both breakdowns must add up to the sum of the same two
    // columns.
    const QStringList occurred = {u"fyhys"_s, u"wjfyzjys"_s};
    k.rules = {
        {u"L1"_s,
         occurred,
         {u"xzzf"_s, u"xjzfdbm"_s, u"xjzf"_s, u"sdjzfdbm"_s, u"sdjzf"_s, u"sjzfdbm"_s, u"sbjxzjg"_s, u"ysjgjbqt"_s},
         u"‘本期发生’不等于‘应诉机关级别’"_s},
        {u"L2"_s, occurred, {u"yjtxzxwjg"_s, u"fyjg"_s}, u"‘本期发生’不等于‘应诉机关’"_s},
        {u"L3"_s, {u"sqjz"_s, u"fyhys"_s, u"wjfyzjys"_s}, {}, u"‘上期结转+本期发生’不等于‘一审结案情况+未审结’"_s},
    };
    // L3's right side is every value from `wc` to the last, `wsj`, found by
    // name so that a column inserted before them leaves the rule as it is.
    const ValueColumn* const last = k.column(u"wsj"_s);
    // The walk steps by pointer through the contiguous columns vector. If either name is missing,
    // or wc lies after wsj, nothing is appended and L3's right side stays empty.
    for (const ValueColumn* c = k.column(u"wc"_s); c != nullptr && last != nullptr && c <= last; ++c)
        k.rules.back().right.append(c->name);
    return k;
}

} // namespace

QString editBoxName(int box)
{
    return u"edt%1"_s.arg(box);
}

QString ValueColumn::editName() const
{
    return editBoxName(editBox());
}

int ReportKind::countCount() const
{
    // Counts the Count columns wherever they sit in the list.
    return static_cast<int>(
        std::count_if(columns.begin(), columns.end(), [](const ValueColumn& c) { return c.isCount(); }));
}

const ValueColumn* ReportKind::column(const QString& name) const
{
    const auto it = std::find_if(columns.begin(), columns.end(), [&](const ValueColumn& c) { return c.name == name; });
    return it == columns.end() ? nullptr : &*it;
}

const ValueColumn* ReportKind::amountColumn() const
{
    // Gives the first non-count column; for litigation, where makeColumns marks none, it is
    // nullptr.
    const auto it = std::find_if(columns.begin(), columns.end(), [](const ValueColumn& c) { return !c.isCount(); });
    return it == columns.end() ? nullptr : &*it;
}

QString ReportKind::activationMessage(const QString& year) const
{
    return u"填写或修改"_s + year + u"年度"_s + title + u"！"_s;
}

QString ReportKind::yearTitle(const QString& year) const
{
    return year + u"年度《"_s + title + u"》"_s;
}

const ReportKind& reconsiderationKind()
{
    // A function-local static is initialised once, thread-safely under C++11, and the returned
    // reference stays valid for the rest of the program.
    static const ReportKind kind = makeReconsideration();
    return kind;
}

const ReportKind& litigationKind()
{
    static const ReportKind kind = makeLitigation();
    return kind;
}

const ReportKind& reportKind(ReportKindId id)
{
    // Any id other than Reconsideration yields the litigation kind.
    return id == ReportKindId::Reconsideration ? reconsiderationKind() : litigationKind();
}

std::vector<const ReportKind*> allReportKinds()
{
    return {&reconsiderationKind(), &litigationKind()};
}

namespace {
// Field is a pointer to a QString member of ReportKind, so one scan serves the short-text,
// long-text and table lookups.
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

std::optional<ReportKindId> reportKindByTable(const QString& table)
{
    return findKind(table, &ReportKind::table);
}

} // namespace casemoor::reports
