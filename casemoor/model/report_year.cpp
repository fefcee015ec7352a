#include "model/report_year.h"

#include "model/report_data_error.h"
#include "model/text_trim.h"

#include <algorithm>

namespace casemoor::reports {

namespace {

constexpr qsizetype kYearDigits = 4;

// Full-width digits are refused, not converted: the year is stored and
// compared as text, and every listed year is written in ASCII digits.
bool allAsciiDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool hasFullWidthDigit(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'\uFF10' && c <= u'\uFF19'; });
}

const QString kHalfWidthDigits =
    QStringLiteral("须用半角数字输入（如 2010），所输入的年份中有全角数字；请把输入法切换到半角后重新输入！");

// A written year has no leading zero: "0201" would be stored beside "201".
bool startsWithZero(const QString& text)
{
    return text.startsWith(u'0');
}

} // namespace

TypedYear readReportYear(const QString& text)
{
    const QString trimmed = trimControl(text);
    if (trimmed.isEmpty())
        return {YearInput::Missing, trimmed};
    if (!allAsciiDigits(trimmed) || trimmed.size() > kYearDigits || startsWithZero(trimmed))
        return {YearInput::Wrong, trimmed};
    return {trimmed.size() == kYearDigits ? YearInput::Year : YearInput::Unfinished, trimmed};
}

TypedYear readListedYear(const QString& text)
{
    const QString trimmed = trimControl(text);
    if (trimmed.isEmpty())
        return {YearInput::Missing, trimmed};
    const bool hasSign = trimmed.front() == u'+' || trimmed.front() == u'-';
    const QString digits = hasSign ? trimmed.mid(1) : trimmed;
    if (digits.isEmpty())
        return {YearInput::Unfinished, trimmed};
    bool ok = false;
    const int number = trimmed.toInt(&ok);
    if (!ok || !allAsciiDigits(digits))
        return {YearInput::Wrong, trimmed};
    return {YearInput::Year, QString::number(number)};
}

bool isReportYear(const QString& year)
{
    return year.size() == kYearDigits && allAsciiDigits(year) && !startsWithZero(year);
}

QString reportYearMessage(const QString& year)
{
    // The typed text is not echoed: it may hold control characters.
    if (hasFullWidthDigit(year))
        return QStringLiteral("报表年度") + kHalfWidthDigits;
    return QStringLiteral("报表年度必须是四位数字的年份（如 2010），请重新选择或输入！");
}

QString listedYearMessage(const QString& typed)
{
    if (hasFullWidthDigit(typed))
        return QStringLiteral("“%1”不是有效的报表年度：年份").arg(typed) + kHalfWidthDigits;
    return QStringLiteral("“%1”不是有效的报表年度，请输入四位数字的年份。").arg(typed);
}

void requireReportYear(const QString& year)
{
    if (!isReportYear(year))
        throw ReportDataError(reportYearMessage(year));
}

} // namespace casemoor::reports
