/*
 * Reads and writes rows of the `lowers` table of subordinate agencies, and seeds it with legal
 * offices built from region lists and with the ministry list. columnValues supplies the ten text
 * values that insert and update share, in the order their SQL names the columns. codeValue turns a
 * missing code into a typed NULL, and insertSubordinate and updateSubordinate append it after
 * those ten. subordinateFromRecord maps a selected row back into a Subordinate, and
 * readSubordinate and subordinateExists query by id or by full name. Each seed function builds its
 * rows and passes them one by one to insertSubordinate, then returns how many it passed.
 */
#include "registry/subordinates.h"

#include "database/database.h"
#include "registry/agency_identity.h"
#include "registry/ministries.h"
#include "registry/vocabularies.h"

namespace casemoor {

namespace {

// The order must match the column lists in insertSubordinate and updateSubordinate: nine named
// columns, then expand4 for db::kAgencyLabelColumn. The code (expand3) is left out so that update
// can skip it.
QVariantList columnValues(const Subordinate& row)
{
    return {db::textOrNull(row.province), db::textOrNull(row.city),     db::textOrNull(row.country),
            db::textOrNull(row.units),    db::textOrNull(row.username), db::textOrNull(row.usertype),
            db::textOrNull(row.expand),   db::textOrNull(row.expand1),  db::textOrNull(row.phone),
            db::textOrNull(row.expand4)};
}

// An invalid or null QVariant becomes a null of type qlonglong, so a NULL is bound rather than an
// invalid variant. Any other value, integer or text, passes through unchanged.
QVariant codeValue(const QVariant& code)
{
    if (!code.isValid() || code.isNull())
        return QVariant(QMetaType::fromType<qlonglong>());
    return code;
}

// The full name concatenates province, city, country and kSeededOfficeName, so empty parts simply
// drop out; a province-only row gets province + kSeededOfficeName. The region supplies the label
// (its name) and the code, while expand, expand1 and phone stay empty.
Subordinate seededGovernment(const QString& province, const QString& city, const QString& country, const Region& region)
{
    Subordinate row;
    row.province = province;
    row.city = city;
    row.country = country;
    row.units = kSeededOfficeName;
    row.username = province + city + country + kSeededOfficeName;
    row.expand4 = region.name;
    row.expand3 = region.code;
    row.usertype = kGovernmentType;
    return row;
}

} // namespace

// The ten shared values and then the code fill the eleven placeholders in order. The returned id
// is whatever the query reports as its last insert id.
qint64 insertSubordinate(const Subordinate& row)
{
    QVariantList values = columnValues(row);
    values << codeValue(row.expand3);
    const auto q = db::run(QStringLiteral("insert into lowers (province, city, country, units, username, usertype, "
                                          "expand, expand1, phone, %1, %2) "
                                          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(db::kAgencyLabelColumn, db::kAgencyCodeColumn),
                           values);
    return q.lastInsertId().toLongLong();
}

// With writeCode false the stored code is left untouched. The id is always appended last, after
// the optional code, to fill the placeholder in the where clause.
void updateSubordinate(qint64 id, const Subordinate& row, bool writeCode)
{
    QVariantList values = columnValues(row);
    QString sql = QStringLiteral("update lowers set province = ?, city = ?, country = ?, units = ?, username = ?, "
                                 "usertype = ?, expand = ?, expand1 = ?, phone = ?, %1 = ?")
                      .arg(db::kAgencyLabelColumn);
    if (writeCode) {
        sql += QStringLiteral(", %1 = ?").arg(db::kAgencyCodeColumn);
        values << codeValue(row.expand3);
    }
    sql += QStringLiteral(" where id = ?");
    values << id;
    db::run(sql, values);
}

void deleteSubordinate(qint64 id)
{
    db::run(QStringLiteral("delete from lowers where id = ?"), {id});
}

// Aggregate initialisation follows the Subordinate field order, so the raw code value, which may
// be NULL, lands in expand3 and the label text in expand4. A NULL text column reads back as an
// empty string.
Subordinate subordinateFromRecord(const QSqlRecord& record)
{
    auto text = [&](const char* column) { return record.value(QLatin1String(column)).toString(); };
    return {text("province"),
            text("city"),
            text("country"),
            text("units"),
            text("username"),
            text("usertype"),
            text("expand"),
            text("expand1"),
            text("phone"),
            record.value(db::kAgencyCodeColumn),
            record.value(db::kAgencyLabelColumn).toString()};
}

// Returns nullopt when no row has this id.
std::optional<Subordinate> readSubordinate(qint64 id)
{
    const auto record = db::selectFirst(QStringLiteral("select * from lowers where id = ?"), {id});
    if (!record)
        return std::nullopt;
    return subordinateFromRecord(*record);
}

// With exceptId the row being edited is left out, so saving a row under its own unchanged name is
// not reported as a duplicate.
bool subordinateExists(const QString& username, std::optional<qint64> exceptId)
{
    if (exceptId)
        return db::selectFirst(QStringLiteral("select id from lowers where username = ? and id <> ?"),
                               {username, *exceptId})
            .has_value();
    return db::selectFirst(QStringLiteral("select id from lowers where username = ?"), {username}).has_value();
}

// Inserts one government office per province, with city and county empty, then one department row
// per ministry. ministryCodeAt takes a 1-based position; the tests expect these codes to skip 46,
// so the 73rd ministry gets 74.
int seedTopOffice()
{
    int count = 0;
    for (const auto& province : provinceRegions()) {
        insertSubordinate(seededGovernment(province.name, QString(), QString(), province));
        ++count;
    }
    const QStringList& ministries = ministryList();
    for (int i = 0; i < ministries.size(); ++i) {
        Subordinate row;
        // For a ministry the unit, the full name and the label are all the ministry name, and
        // province, city and country stay empty.
        row.units = row.username = row.expand4 = ministries[i];
        row.expand3 = ministryCodeAt(i + 1);
        row.usertype = kDepartmentType;
        insertSubordinate(row);
        ++count;
    }
    return count;
}

// Returns the list size, since exactly one row is passed to insertSubordinate per city.
int seedCityGovernments(const QString& province, const RegionList& cities)
{
    for (const auto& city : cities) {
        Subordinate row = seededGovernment(province, city.name, QString(), city);
        insertSubordinate(row);
    }
    return static_cast<int>(cities.size());
}

// The county name goes into the `country` column, and the return value is the list size.
int seedCountyGovernments(const QString& province, const QString& city, const RegionList& counties)
{
    for (const auto& county : counties)
        insertSubordinate(seededGovernment(province, city, county.name, county));
    return static_cast<int>(counties.size());
}

} // namespace casemoor
