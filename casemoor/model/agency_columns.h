#pragma once
// The agency columns that a report row copies from its agency's record:
// the own agency's `userright` row or a subordinate's `lowers` row.

#include <QString>
#include <QVariant>
#include <cstdint>

namespace casemoor::reports {

// The columns of `userright` / `lowers` that report rows draw on, as stored.
struct AgencyRecord {
    QString username;
    QString usertype;
    QString province;
    QString city;
    QString country;
    QString units;
    QVariant code;       // `userright.unitscode` or the subordinate's AgencyCode
    QString head;        // `expand`
    QString filler;      // `expand1`
    QString phone;       // the own telephone or `lowers.phone`
    QString storedLabel; // AgencyLabel as stored with the record
    QString tier;        // the own AgencyTier ("国务院" or "非国务院"); empty for `lowers`
};

struct AgencyColumns {
    QString username;         // as stored, untrimmed
    QString usertype;         // as stored, untrimmed
    QString xzqh;             // trimmed region parts joined
    QString expand4;          // AgencyLabel
    std::int32_t expand3 = 0; // AgencyCode
};

// AgencyLabel: "部门" gives the units; otherwise the lowest non-empty region
// part, or the units when all are empty. Parts are trimmed first.
QString agencyLabel(const QString& usertype, const QString& province, const QString& city, const QString& country,
                    const QString& units);

// AgencyCode read as an integer: NULL or empty gives 0. A stored text that is
// not a whole 32-bit number throws ReportDataError.
std::int32_t agencyCodeValue(const QVariant& code);

AgencyColumns agencyColumns(const AgencyRecord& record);

} // namespace casemoor::reports
