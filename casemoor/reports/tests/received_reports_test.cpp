/*
 * Parameterized tests for reportYearText, which reads trimmed text as a whole number and returns
 * its plain form, with leading zeros dropped and a minus sign kept. Letters, empty text, fractions
 * and oversized values give no year.
 */
#include "reports/received_reports.h"

#include "support/param_names.h"

#include <gtest/gtest.h>

namespace casemoor::reports {
namespace {

struct YearCase {
    const char* what;
    const char* text;
    std::optional<const char*> year;
};

// gtest prints a case by its description, so a failure names the case rather than dumping the
// struct's bytes.
void PrintTo(const YearCase& c, std::ostream* os)
{
    *os << c.what;
}

class ReportYearText : public ::testing::TestWithParam<YearCase> {};

TEST_P(ReportYearText, ReadsTheTextAsAWholeNumber)
{
    const auto year = reportYearText(QString::fromUtf8(GetParam().text));
    // Asserting first stops the test before the optional is dereferenced when no year was
    // expected.
    ASSERT_EQ(year.has_value(), GetParam().year.has_value());
    if (year) {
        EXPECT_EQ(*year, QString::fromUtf8(*GetParam().year));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportYearText,
    ::testing::Values(YearCase{"plain", "2010", "2010"}, YearCase{"leading zeros", "02011", "2011"},
                      YearCase{"blanks around", " 2012 ", "2012"}, YearCase{"negative", "-1", "-1"},
                      YearCase{"letter", "20l0", std::nullopt}, YearCase{"empty", "", std::nullopt},
                      YearCase{"fraction", "2010.5", std::nullopt}, YearCase{"too large", "99999999999", std::nullopt}),
    testing::WhatName{});

} // namespace
} // namespace casemoor::reports
