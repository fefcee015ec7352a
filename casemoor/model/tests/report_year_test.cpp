#include "model/report_data_error.h"
#include "model/report_year.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace casemoor::reports {
namespace {

// A text and how a reader takes it.
struct YearCase {
    QString text;
    YearInput input;
    QString year; // the text the reader gives back
};

// Trimmed as Trim trims (codes 32 and below), then four ASCII digits from 1000.
TEST(ReportYear, OneRuleForEveryTypedYear)
{
    const YearCase cases[] = {
        {u"2010"_s, YearInput::Year, u"2010"_s},
        {u" 2010"_s, YearInput::Year, u"2010"_s},
        {u"2010 "_s, YearInput::Year, u"2010"_s},
        {u"\t2010\r\n"_s, YearInput::Year, u"2010"_s},
        {u"1000"_s, YearInput::Year, u"1000"_s},
        {u"9999"_s, YearInput::Year, u"9999"_s},
        {u"0999"_s, YearInput::Wrong, u"0999"_s},
        {u"0201"_s, YearInput::Wrong, u"0201"_s},
        {u"0"_s, YearInput::Wrong, u"0"_s},
        {u"02"_s, YearInput::Wrong, u"02"_s},
        {QString(), YearInput::Missing, QString()},
        {u"   "_s, YearInput::Missing, QString()},
        {u"2"_s, YearInput::Unfinished, u"2"_s},
        {u" 201"_s, YearInput::Unfinished, u"201"_s},
        {u"20100"_s, YearInput::Wrong, u"20100"_s},
        {u"02010"_s, YearInput::Wrong, u"02010"_s},
        {u"２０１０"_s, YearInput::Wrong, u"２０１０"_s},
        {u"201０"_s, YearInput::Wrong, u"201０"_s},
        {u"20 10"_s, YearInput::Wrong, u"20 10"_s},
        {u"-201"_s, YearInput::Wrong, u"-201"_s},
        {u"+201"_s, YearInput::Wrong, u"+201"_s},
        {u"20l0"_s, YearInput::Wrong, u"20l0"_s},
        {u"2010年"_s, YearInput::Wrong, u"2010年"_s},
        {u"2010.5"_s, YearInput::Wrong, u"2010.5"_s},
        {u"\u30002010"_s, YearInput::Wrong, u"\u30002010"_s}, // an ideographic blank is no blank below 33
        {u"\u0662\u0660\u0661\u0660"_s, YearInput::Wrong, u"\u0662\u0660\u0661\u0660"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const TypedYear year = readReportYear(c.text);
        EXPECT_EQ(year.input, c.input);
        EXPECT_EQ(year.text, c.year);
        // What the computations that write accept is exactly the trimmed years.
        EXPECT_EQ(isReportYear(year.text), c.input == YearInput::Year);
        if (c.input == YearInput::Year)
            EXPECT_NO_THROW(requireReportYear(year.text));
        else
            EXPECT_THROW(requireReportYear(year.text), ReportDataError);
    }
}

// What the main window's year box shows: the year of the number typed.
TEST(ReportYear, ListedYearIsTheNumberTyped)
{
    const YearCase cases[] = {
        {u"2011"_s, YearInput::Year, u"2011"_s},
        {u"02011"_s, YearInput::Year, u"2011"_s},
        {u"+2011"_s, YearInput::Year, u"2011"_s},
        {u"\t+002011 "_s, YearInput::Year, u"2011"_s},
        {u"-7"_s, YearInput::Year, u"-7"_s},
        {u"0"_s, YearInput::Year, u"0"_s},
        {u"20100"_s, YearInput::Year, u"20100"_s},
        {u"2147483647"_s, YearInput::Year, u"2147483647"_s},
        {QString(), YearInput::Missing, QString()},
        {u" \r\n"_s, YearInput::Missing, QString()},
        {u"+"_s, YearInput::Unfinished, u"+"_s},
        {u" -"_s, YearInput::Unfinished, u"-"_s},
        {u"2147483648"_s, YearInput::Wrong, u"2147483648"_s},
        {u"+-2011"_s, YearInput::Wrong, u"+-2011"_s},
        {u"+ 2011"_s, YearInput::Wrong, u"+ 2011"_s},
        {u"20 11"_s, YearInput::Wrong, u"20 11"_s},
        {u"２０１１"_s, YearInput::Wrong, u"２０１１"_s},
        {u"2011年"_s, YearInput::Wrong, u"2011年"_s},
        {u"2011.0"_s, YearInput::Wrong, u"2011.0"_s},
        {u"0x7DB"_s, YearInput::Wrong, u"0x7DB"_s},
        {u"\u0662\u0660\u0661\u0661"_s, YearInput::Wrong, u"\u0662\u0660\u0661\u0661"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const TypedYear year = readListedYear(c.text);
        EXPECT_EQ(year.input, c.input);
        EXPECT_EQ(year.text, c.year);
    }
}

// Four digits typed with an input method in full-width mode are told that the
// year takes half-width digits; any other text that is no year is told what a
// year is.
TEST(ReportYear, MessagesTellWhatToType)
{
    const QString halfWidth =
        u"须用半角数字输入（如 2010），所输入的年份中有全角数字；请把输入法切换到半角后重新输入！"_s;
    const QString notAYear = u"报表年度必须是四位数字的年份（如 2010），请重新选择或输入！"_s;
    const struct {
        QString text;
        QString window;     // what a window that writes under the year tells
        QString mainWindow; // what the main window's year box tells
    } cases[] = {
        {u"２０１１"_s, u"报表年度"_s + halfWidth, u"“２０１１”不是有效的报表年度：年份"_s + halfWidth},
        {u"201１"_s, u"报表年度"_s + halfWidth, u"“201１”不是有效的报表年度：年份"_s + halfWidth},
        {u"２０１１年"_s, u"报表年度"_s + halfWidth, u"“２０１１年”不是有效的报表年度：年份"_s + halfWidth},
        {u"20 11"_s, notAYear, u"“20 11”不是有效的报表年度，请输入四位数字的年份。"_s},
        {u"2011年"_s, notAYear, u"“2011年”不是有效的报表年度，请输入四位数字的年份。"_s},
        {u"\u0662\u0660\u0661\u0661"_s, notAYear,
         u"“\u0662\u0660\u0661\u0661”不是有效的报表年度，请输入四位数字的年份。"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(reportYearMessage(c.text), c.window);
        EXPECT_EQ(listedYearMessage(c.text), c.mainWindow);
        try {
            requireReportYear(c.text);
            ADD_FAILURE() << "taken";
        } catch (const ReportDataError& e) {
            EXPECT_EQ(e.text(), c.window);
        }
    }
}

// The computations check the year as given: a window trims it first.
TEST(ReportYear, StoredYearIsCheckedAsGiven)
{
    EXPECT_FALSE(isReportYear(u" 2010"_s));
    EXPECT_THROW(requireReportYear(u"2010 "_s), ReportDataError);
}

} // namespace
} // namespace casemoor::reports
