/*
 * Checks expandReportText against one fixed variable map, one named case per input text. Each case
 * gives a text and the result expected from it. The cases cover plain text, single and adjacent
 * names, values kept exactly as given, a value that itself looks like a name, an empty value, an
 * unknown name, a doubled opening bracket and an unclosed one.
 */
#include "printing/report_variables.h"

#include <gtest/gtest.h>

namespace casemoor {
namespace {

struct Expansion {
    const char* name;
    const char* text;
    const char* expected;
};

// Google Test prints a failing parameter through this overload, so a failure shows only the case
// name.
void PrintTo(const Expansion& c, std::ostream* os)
{
    *os << c.name;
}

class ReportVariablesExpansion : public ::testing::TestWithParam<Expansion> {};

TEST_P(ReportVariablesExpansion, ReplacesNamesByTheirValuesAsGiven)
{
    // "tbr" maps to the text "[nian1]", which ValueNotExpandedAgain uses to show that inserted
    // values are not scanned again. "dh" maps to a null QString, which EmptyValue uses.
    const ReportVariables variables{
        {QStringLiteral("nian1"), QStringLiteral("2010")},
        {QStringLiteral("dwfzr"), QStringLiteral(" 张'三\" ")},
        {QStringLiteral("tbr"), QStringLiteral("[nian1]")},
        {QStringLiteral("dh"), QString()},
    };
    EXPECT_EQ(expandReportText(QString::fromUtf8(GetParam().text), variables), QString::fromUtf8(GetParam().expected));
}

// The lambda turns each case name into the test name's suffix, so names must be unique valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, ReportVariablesExpansion,
                         ::testing::Values(Expansion{"Plain", "统计报表", "统计报表"},
                                           Expansion{"OneVariable", "[nian1]年", "2010年"},
                                           Expansion{"QuotesAndBlanksKept", "负责人：[dwfzr]|", "负责人： 张'三\" |"},
                                           Expansion{"ValueNotExpandedAgain", "[tbr]", "[nian1]"},
                                           Expansion{"EmptyValue", "电话：[dh]。", "电话：。"},
                                           Expansion{"UnknownPrintsNothing", "a[tbsj]b", "ab"},
                                           Expansion{"DoubledBracket", "[[nian1]", "[nian1]"},
                                           Expansion{"UnclosedBracket", "x[nian1", "x[nian1"},
                                           Expansion{"Adjacent", "[nian1][nian1]", "20102010"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace casemoor
