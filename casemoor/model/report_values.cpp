/*
 * Converts report values between stored variants, typed text and display text. storedCount and
 * storedAmount read database values, treating NULL and blank text as zero and returning nullopt
 * for what cannot be read. parseEntryValues checks an entry window's edit texts column by column
 * and throws ReportDataError naming the column on bad or negative input.
 */
#include "model/report_values.h"

#include "model/report_data_error.h"
#include "model/text_trim.h"
#include "printing/report_layout.h"

#include <QLocale>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace casemoor::reports {

namespace {

std::optional<std::int32_t> wholeNumber(double d)
{
    // Rejects NaN, infinities, fractions and values outside the int32 range before the cast, which
    // would otherwise be undefined; for example 3.0 gives 3, while 3.5 and 3e10 give nullopt.
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<std::int32_t>::min() ||
        d > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(d);
}

std::optional<std::int32_t> countFromText(const QString& text)
{
    bool ok = false;
    // Base 10 keeps "0x10" from reading as 16, and text beyond int's range leaves ok false.
    const int v = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<double> amountFromText(const QString& text)
{
    bool ok = false;
    // The C locale fixes '.' as the decimal point, whatever the system locale is.
    const double v = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Only digits (and the amount's point) can be typed; a pasted minus sign
// would store a negative number of cases.
ReportDataError negativeValue(const ValueColumn& c, const QString& text)
{
    return ReportDataError(u"‘"_s + c.caption() + u"’的值“"_s + text + u"”不能是负数！"_s);
}

} // namespace

std::optional<std::int32_t> storedCount(const QVariant& value)
{
    if (value.isNull())
        return 0;
    // Numeric variants go through wholeNumber, so a stored 2.0 reads as 2 but 2.5 fails; any other
    // type is read as text.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return wholeNumber(value.toDouble());
    default:
        break;
    }
    const QString text = trimControl(value.toString());
    if (text.isEmpty())
        return 0;
    return countFromText(text);
}

std::optional<double> storedAmount(const QVariant& value)
{
    if (value.isNull())
        return 0.0;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong ||
        value.typeId() == QMetaType::Int)
        return value.toDouble();
    const QString text = trimControl(value.toString());
    if (text.isEmpty())
        return 0.0;
    return amountFromText(text);
}

EntryValues parseEntryValues(const ReportKind& kind, const QStringList& editTexts)
{
    EntryValues v;
    v.counts.assign(kind.columns.size(), 0);
    v.stored.assign(kind.columns.size(), QVariant());
    for (const ValueColumn& c : kind.columns) {
        const qsizetype at = c.number - 1;
        // A missing edit text reads as empty, leaving the count at 0 and the stored value NULL.
        const QString typed = at < editTexts.size() ? editTexts.at(at) : QString();
        if (c.isCount()) {
            const QString text = trimControl(typed);
            if (text.isEmpty())
                continue;
            const auto n = countFromText(text);
            if (!n)
                throw ReportDataError(u"‘"_s + c.caption() + u"’的值“"_s + text + u"”不是有效的整数！"_s);
            if (*n < 0)
                throw negativeValue(c, text);
            // A count goes into both counts and stored; the amount goes only into stored, so its
            // counts slot stays 0.
            v.counts[at] = *n;
            v.stored[at] = *n;
        } else {
            // Only an exactly empty amount text is skipped; unlike a count, the amount is parsed
            // untrimmed, just as typed.
            if (typed.isEmpty())
                continue;
            const auto d = amountFromText(typed);
            if (!d)
                throw ReportDataError(u"‘"_s + c.caption() + u"’的值“"_s + typed + u"”不是有效的数值！"_s);
            if (*d < 0)
                throw negativeValue(c, typed);
            v.stored[at] = *d;
        }
    }
    return v;
}

QString valueText(const QVariant& value)
{
    // Entry windows show a value as the printed report does.
    return reportCellText(value);
}

QString invalidValueMessage(const QString& rowName, const ValueColumn& c, const QVariant& v, const QString& consequence)
{
    return u"‘"_s + rowName + u"’一行的‘"_s + c.caption() + u"’值“"_s + v.toString() + u"”不是有效的数值"_s +
           consequence + u"！"_s;
}

} // namespace casemoor::reports
