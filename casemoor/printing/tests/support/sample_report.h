/*
 * Builds shared fixtures: a report template parsed from its text form, result rows built as
 * QSqlRecords, and a variable map. The map's names match the bracketed names in the template's
 * title, header and footer, so expanding those texts with sampleVariables leaves no unknown names
 * except [page] and [pages].
 */
#pragma once
// A small three-level report design and rows for the layout, output and
// preview tests.
#include "printing/report_layout.h"
#include "printing/report_template_text.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QVariant>
#include <initializer_list>
#include <utility>

namespace casemoor::testing {

inline ReportTemplate sampleTemplate()
{
    // Six columns with widths 30 + 15×4 + 20 = 110. The three column-header rows have heights 8, 8
    // and 20. The cell spans form three levels: "申请事项" covers columns 2–4, "行政处罚" covers 2–3,
    // "行政征收" covers column 4 on rows 1–2, and "拘留" and "没收" sit in columns 2 and 3 on row 2. "项目",
    // "上期结转" and "赔偿数额（元）" each span all three rows.
    return parseReportTemplate(QStringLiteral(R"(casemoor-report version=1
page size=A4 orientation=portrait margins=10,10,10,10 font="WenQuanYi Micro Hei"
title height=12 size=16 bold=yes text="[nian1]年样本统计报表"
header height=8 size=10 text="[nian1]年[yue1]月至[nian2]年[yue2]月"
columns size=8 heights=8,8,20
column field=tcomtype width=30 align=left
column field=sqjz width=15
column field=jl width=15
column field=ms width=15
column field=xzzs width=15
column field=pcse width=20
cell row=0 rows=3 column=0 text="项目"
cell row=0 rows=3 column=1 text="上期结转"
cell row=0 column=2 columns=3 text="申请事项"
cell row=0 rows=3 column=5 text="赔偿数额（元）"
cell row=1 column=2 columns=2 text="行政处罚"
cell row=1 rows=2 column=4 text="行政征收"
cell row=2 column=2 text="拘留"
cell row=2 column=3 text="没收"
detail height=8 size=9
footer height=10 size=10 align=left text="单位负责人：[dwfzr]" text="填表人：[tbr]" text="联系电话：[dh]" text="填报日期：[tbsj]"
pagefooter height=6 size=8 text="第[page]页 共[pages]页"
)"));
}

// Keeps the pairs in the given order. Each field takes its type from the value's own metatype, so
// an int value gives an int field and a QString value gives a string field.
inline QSqlRecord makeRow(std::initializer_list<std::pair<const char*, QVariant>> values)
{
    QSqlRecord record;
    for (const auto& [name, value] : values) {
        QSqlField field(QString::fromUtf8(name), value.metaType());
        field.setValue(value);
        record.append(field);
    }
    return record;
}

// Rows are numbered from 1, and a count of zero or less gives no rows. Each row has only the
// tcomtype and sqjz fields, so the other four columns find no field in it. For example,
// numberedRows(2) gives ("类别1", 1) and ("类别2", 2).
inline ReportRows numberedRows(int count)
{
    ReportRows rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back(makeRow({{"tcomtype", QStringLiteral("类别%1").arg(i)}, {"sqjz", i}}));
    return rows;
}

inline ReportVariables sampleVariables()
{
    // The dwfzr value holds both quote kinds and the tbr value has padding blanks, so tests can
    // check that these print unchanged.
    return {
        {QStringLiteral("nian1"), QStringLiteral("2010")},      {QStringLiteral("yue1"), QStringLiteral("1")},
        {QStringLiteral("nian2"), QStringLiteral("2010")},      {QStringLiteral("yue2"), QStringLiteral("12")},
        {QStringLiteral("dwfzr"), QStringLiteral("王'五\"")},   {QStringLiteral("tbr"), QStringLiteral(" 李四 ")},
        {QStringLiteral("dh"), QStringLiteral("010-12345678")}, {QStringLiteral("tbsj"), QStringLiteral("2011-1-7")}};
}

} // namespace casemoor::testing
