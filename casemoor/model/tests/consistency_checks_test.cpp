/*
 * Tests the consistency rules that checkRow applies to one report row of counts. The row helper
 * turns a name-to-value map into a vector laid out by column number. A parameterized table then
 * checks which rule id fails first, or that none does. For each failing case it also checks that
 * checkLitigationRow or checkReconsiderationRow gives the same message. The remaining tests pin
 * the exact message of each of the eight rules and check that every name a rule uses is a column
 * of its kind. They also check which column-number ranges the rule sides cover and how
 * categoryCheckMessage puts the category in front.
 */
#include "model/consistency_checks.h"

#include "support/param_names.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

using namespace casemoor::reports;
using namespace Qt::StringLiterals;

namespace {

// Column numbers start at 1, so a value goes to index number - 1, and any column left out of the
// map stays 0; an empty map gives an all-zero row. A name that is not a column of the kind fails
// the test and is skipped rather than written. The vector is sized by countCount, not valueCount.
std::vector<std::int32_t> row(const ReportKind& kind, const std::map<QString, std::int32_t>& set)
{
    std::vector<std::int32_t> values(static_cast<std::size_t>(kind.countCount()), 0);
    for (const auto& [name, v] : set) {
        const ValueColumn* c = kind.column(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        if (c)
            values[static_cast<std::size_t>(c->number - 1)] = v;
    }
    return values;
}

// One table row: the kind, the values to set by column name, and the rule id expected to fail
// first.
struct Case {
    const char* what;
    ReportKindId kind;
    std::map<QString, std::int32_t> values;
    const char* rule; // nullptr: passes
};

// Lets gtest print the case's what text when a case fails.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.what;
}

class CheckRules : public ::testing::TestWithParam<Case> {};

// The message after EXPECT_FALSE is evaluated only when the expectation fails, that is when
// failure is set, so failure->ruleId is read only then. When a rule is expected, ASSERT_TRUE stops
// the test before failure is dereferenced.
TEST_P(CheckRules, FirstFailingRule)
{
    const Case& c = GetParam();
    const ReportKind& kind = reportKind(c.kind);
    const auto values = row(kind, c.values);
    const auto failure = checkRow(kind, values);
    if (!c.rule) {
        EXPECT_FALSE(failure) << failure->ruleId.toStdString();
        return;
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->ruleId, QString::fromLatin1(c.rule));
    // The per-kind functions agree with the generic one.
    const auto direct =
        c.kind == ReportKindId::Litigation ? checkLitigationRow(values) : checkReconsiderationRow(values);
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->message, failure->message);
}

// Short names that keep the table rows on one line.
const auto L = ReportKindId::Litigation;
const auto R = ReportKindId::Reconsideration;

// The "R4 uses sl not bqxs" case shows the arithmetic: sqjz 1 + sl 2 = 3 equals zj 3, so R4 holds
// although bqxs is 9. The case "R4 fails" has 1 + 2 = 3 against zj 1. The last case would pass R1
// if the sum were taken in 32 bits: 2147483647 + 2147483647 + 2 wraps to 0, which equals bqxs 0.
// Expecting R1 therefore shows the sum is taken wider.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckRules,
    ::testing::Values(
        Case{"litigation all empty", L, {}, nullptr},
        Case{"litigation consistent",
             L,
             {{u"sqjz"_s, 1},
              {u"fyhys"_s, 2},
              {u"wjfyzjys"_s, 1},
              {u"xzzf"_s, 3},
              {u"yjtxzxwjg"_s, 2},
              {u"fyjg"_s, 1},
              {u"wc"_s, 2},
              {u"wsj"_s, 2}},
             nullptr},
        Case{"L1 eight levels differ", L, {{u"fyhys"_s, 2}, {u"ysjgjbqt"_s, 1}}, "L1"},
        Case{"L2 first of L2 and L3",
             L,
             {{u"fyhys"_s, 2}, {u"wjfyzjys"_s, 1}, {u"sdjzf"_s, 3}, {u"yjtxzxwjg"_s, 2}},
             "L2"},
        Case{"L3 counts sub-item and parts",
             L,
             {{u"sqjz"_s, 3}, {u"cxzcjtxzxw"_s, 1}, {u"qb"_s, 1}, {u"bf"_s, 1}},
             nullptr},
        Case{"L3 fails", L, {{u"sqjz"_s, 3}, {u"wsj"_s, 2}}, "L3"}, Case{"reconsideration all empty", R, {}, nullptr},
        Case{"values outside every rule", R, {{u"sqrzs"_s, 7}, {u"js"_s, 9}}, nullptr},
        Case{"R1", R, {{u"bqxs"_s, 5}, {u"xzzf"_s, 4}}, "R1"},
        Case{"R2 after R1 holds", R, {{u"bqxs"_s, 5}, {u"xzzf"_s, 2}, {u"bsqrqt"_s, 3}, {u"fyxjzf"_s, 4}}, "R2"},
        Case{"R3", R, {{u"bqxs"_s, 1}, {u"xzzf"_s, 1}, {u"fysbjxzjg"_s, 1}, {u"xzbzw"_s, 2}}, "R3"},
        Case{"R4 uses sl not bqxs",
             R,
             {{u"sqjz"_s, 1},
              {u"bqxs"_s, 9},
              {u"sl"_s, 2},
              {u"zj"_s, 3},
              {u"bh"_s, 3},
              {u"xzzf"_s, 9},
              {u"fyxjzf"_s, 9},
              {u"jl"_s, 9}},
             nullptr},
        Case{"R4 fails", R, {{u"sqjz"_s, 1}, {u"sl"_s, 2}, {u"zj"_s, 1}, {u"bh"_s, 1}}, "R4"},
        Case{"R5 leaves out wsj", R, {{u"sl"_s, 2}, {u"zj"_s, 1}, {u"wsj"_s, 1}, {u"bh"_s, 1}}, nullptr},
        Case{"R5 fails", R, {{u"sl"_s, 2}, {u"zj"_s, 2}, {u"bh"_s, 1}, {u"ysjqt"_s, 2}}, "R5"},
        Case{"no wrap-around of 32-bit sums",
             R,
             {{u"bqxs"_s, 0},
              {u"xzzf"_s, std::numeric_limits<std::int32_t>::max()},
              {u"xjzf"_s, std::numeric_limits<std::int32_t>::max()},
              {u"xjzfdbm"_s, 2}},
             "R1"}),
    casemoor::reports::testing::WhatName());

// The rule ids are looked up with at(), so a rule id missing from this map throws and fails the
// test. Every name on either side of a rule must also be a column of its kind.
TEST(CheckMessages, ExactTexts)
{
    const std::map<QString, QString> expected = {
        {u"L1"_s, u"‘本期发生’不等于‘应诉机关级别’"_s},
        {u"L2"_s, u"‘本期发生’不等于‘应诉机关’"_s},
        {u"L3"_s, u"‘上期结转+本期发生’不等于‘一审结案情况+未审结’"_s},
        {u"R1"_s, u"‘本期新收’不等于‘被申请人之和’"_s},
        {u"R2"_s, u"‘本期新收’不等于‘复议机关之和’"_s},
        {u"R3"_s, u"‘本期新收’不等于‘申请复议事项之和’"_s},
        {u"R4"_s, u"‘上期结转+受理’不等于‘已审结总计+未审结’"_s},
        {u"R5"_s, u"‘已审结总计’不等于‘各单项之和’"_s},
    };
    int seen = 0;
    for (const ReportKind* kind : allReportKinds())
        for (const ConsistencyRule& rule : kind->rules) {
            EXPECT_EQ(rule.message, expected.at(rule.id)) << rule.id.toStdString();
            for (const QString& name : rule.left + rule.right)
                EXPECT_NE(kind->column(name), nullptr) << name.toStdString();
            ++seen;
        }
    EXPECT_EQ(seen, 8);
}

// Rules are taken by position and their names are turned into column numbers in the order listed,
// so this pins both the order of the rules and the order of names on each side. R4's right side is
// zj (32) and wsj (45).
TEST(CheckMessages, RuleSidesMatchTheValueRanges)
{
    auto numbers = [](const ReportKind& k, const QStringList& names) {
        std::vector<int> n;
        for (const QString& name : names)
            n.push_back(k.column(name)->number);
        return n;
    };
    auto range = [](int from, int to) {
        std::vector<int> n;
        for (int i = from; i <= to; ++i)
            n.push_back(i);
        return n;
    };
    const ReportKind& l = litigationKind();
    EXPECT_EQ(numbers(l, l.rules[0].right), range(4, 11));
    EXPECT_EQ(numbers(l, l.rules[2].right), range(14, 32));
    const ReportKind& r = reconsiderationKind();
    EXPECT_EQ(numbers(r, r.rules[0].right), range(5, 12));
    EXPECT_EQ(numbers(r, r.rules[1].right), range(13, 18));
    EXPECT_EQ(numbers(r, r.rules[2].right), range(19, 31));
    EXPECT_EQ(numbers(r, r.rules[3].right), (std::vector<int>{32, 45}));
    EXPECT_EQ(numbers(r, r.rules[4].left), range(33, 44));
}

// This row breaks L2 rather than L1. categoryCheckMessage then prefixes that rule's message with
// the category and a colon.
TEST(CheckMessages, ImportFormPutsCategoryFirst)
{
    const auto f = checkLitigationRow(row(litigationKind(), {{u"fyhys"_s, 1}, {u"xzzf"_s, 1}}));
    ASSERT_TRUE(f);
    EXPECT_EQ(categoryCheckMessage(u"公安"_s, *f), u"公安:‘本期发生’不等于‘应诉机关’"_s);
}

} // namespace
