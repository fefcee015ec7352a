#pragma once
// The registry of subordinate agencies, table `lowers`: one row per agency,
// keyed by its full name (`username`). Texts are stored as given; an empty
// text is stored as NULL. The code (db::kAgencyCodeColumn) is NULL, an integer or digit
// text, and sorts numerically.
#include "database/agency_table_columns.h"
#include "registry/regions.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace casemoor {

struct Subordinate {
    QString province;
    QString city;
    QString country;
    QString units;
    QString username;
    QString usertype;
    QString expand;  // agency head
    QString expand1; // form filler
    QString phone;
    QVariant expand3; // AgencyCode; invalid or null: NULL
    QString expand4;  // AgencyLabel
};

// The registry list order: type (pinyin), then code with NULL first.
inline const QString kRegistryListSql =
    QStringLiteral("select * from lowers order by usertype collate pinyin,%1").arg(db::kAgencyCodeColumn);

qint64 insertSubordinate(const Subordinate& row);
// Rewrites every column but the code, and the code too when `writeCode`.
void updateSubordinate(qint64 id, const Subordinate& row, bool writeCode);
void deleteSubordinate(qint64 id);
std::optional<Subordinate> readSubordinate(qint64 id);
Subordinate subordinateFromRecord(const QSqlRecord& record);
// True when a row has this full name, leaving out the row `exceptId`.
bool subordinateExists(const QString& username, std::optional<qint64> exceptId = std::nullopt);

// SeedSubordinates: every province's legal office and the 73 ministries.
int seedTopOffice();
// One legal office per city of `cities` under the trimmed province name.
int seedCityGovernments(const QString& province, const RegionList& cities);
// One legal office per county of `counties` under the trimmed names.
int seedCountyGovernments(const QString& province, const QString& city, const RegionList& counties);

} // namespace casemoor
