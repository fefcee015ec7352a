/*
 * Reads and stores the own agency's row in `userright`. A window fills an `OwnAgencyInput`;
 * `ownAgencyInputValid` runs the checks for its purpose and kind, and `substitutedEntry` replaces
 * the placeholder and custom choices. `saveOwnAgency` then works inside one transaction. It
 * derives the full name, label and code, checks the typed texts against the stored row and updates
 * the first row, or inserts a new one. A registration that inserts also seeds subordinates.
 */
#include "registry/own_agency.h"

#include "base/typed_text.h"
#include "database/agency_table_columns.h"
#include "database/database.h"
#include "database/password_hash.h"
#include "database/transaction.h"
#include "registry/ministries.h"
#include "registry/subordinates.h"
#include "registry/vocabularies.h"

#include <functional>
#include <vector>

namespace casemoor {

namespace {

using Check = std::function<bool(const OwnAgencyInput&)>;

bool filled(const QString& text)
{
    // Trims the text, so input made only of spaces counts as empty.
    return !text.trimmed().isEmpty();
}

bool chosen(const QString& text)
{
    // An empty text counts as chosen, which is why the province checks below also require
    // `filled`.
    return text.trimmed() != kPleaseChoose;
}

// The name a ministry tab checks: the custom one is put in before validation.
QString ministryName(const OwnAgencyInput& input)
{
    return input.name == kCustom ? input.customName : input.name;
}

std::vector<Check> checksFor(OwnAgencyPurpose purpose, AgencyKind kind)
{
    // Every tab needs the two passwords to match after trimming and needs a non-empty login name
    // and password.
    std::vector<Check> checks{
        [](const auto& in) { return in.password.trimmed() == in.passwordAgain.trimmed(); },
        [](const auto& in) { return filled(in.loginName); },
        [](const auto& in) { return filled(in.password); },
    };
    const bool registration = purpose == OwnAgencyPurpose::Registration;
    switch (kind) {
    case AgencyKind::Ministry:
        // A ministry name is required only when modifying; during registration the name may be
        // left empty.
        if (!registration)
            checks.push_back([](const auto& in) { return filled(ministryName(in)); });
        break;
    case AgencyKind::Government:
        checks.push_back([](const auto& in) { return filled(in.region.province) && chosen(in.region.province); });
        // Here the government name only has to differ from the placeholder.
        checks.push_back([](const auto& in) { return chosen(in.name); });
        break;
    case AgencyKind::Department:
        checks.push_back([](const auto& in) { return filled(in.region.province) && chosen(in.region.province); });
        checks.push_back([](const auto& in) { return filled(in.name); });
        // A department registration also refuses the placeholder as its name, on top of the
        // non-empty check.
        if (registration)
            checks.push_back([](const auto& in) { return chosen(in.name); });
        break;
    }
    return checks;
}

const QString kUserrightSql = QStringLiteral("SELECT * FROM userright ");

} // namespace

bool ownAgencyRegistered()
{
    return db::selectFirst(kUserrightSql).has_value();
}

std::optional<OwnAgency> readOwnAgency()
{
    const auto row = db::selectFirst(kUserrightSql);
    if (!row)
        return std::nullopt;
    // A missing or NULL column reads as an empty string. The values follow the field order of
    // `OwnAgency`, and the last four are read through the column constants.
    auto text = [&](const char* column) { return row->value(QLatin1String(column)).toString(); };
    return OwnAgency{text("province"),
                     text("city"),
                     text("country"),
                     text("units"),
                     text("username"),
                     text("loginname"),
                     text("usertype"),
                     text("expand"),
                     text("expand1"),
                     row->value(db::kOwnPhoneColumn).toString(),
                     row->value(db::kOwnTierColumn).toString(),
                     row->value(db::kAgencyLabelColumn).toString(),
                     row->value(QStringLiteral("unitscode"))};
}

bool ownAgencyInputValid(OwnAgencyPurpose purpose, const OwnAgencyInput& input)
{
    // The checks run in order and stop at the first one that fails.
    for (const auto& check : checksFor(purpose, input.kind))
        if (!check(input))
            return false;
    return true;
}

OwnAgencyEntry substitutedEntry(const OwnAgencyInput& input)
{
    // A ministry keeps empty region texts; only its name is replaced, by the custom name when
    // "自定义" was chosen.
    OwnAgencyEntry entry{input.kind, input.name, {}, input.loginName, input.password};
    if (input.kind == AgencyKind::Ministry) {
        entry.name = ministryName(input);
        return entry;
    }
    // Each choice goes to `substituteChoice` together with the custom edit beside it; the province
    // has no custom edit, so it gets an empty one.
    entry.region = {substituteChoice(input.region.province, QString()),
                    substituteChoice(input.region.city, input.customCity),
                    substituteChoice(input.region.county, input.customCounty)};
    // Only a department swaps in its custom name; a government keeps the name it chose.
    if (input.kind == AgencyKind::Department && input.name == kCustom)
        entry.name = input.customName;
    return entry;
}

SeedLevel seedLevel(const OwnAgencyInput& input)
{
    switch (input.kind) {
    case AgencyKind::Ministry:
        // A ministry seeds only when its name, custom name included, is the top office.
        return ministryName(input) == kTopOffice ? SeedLevel::TopOffice : SeedLevel::None;
    case AgencyKind::Government: {
        // The placeholder counts as empty. Example: city "请选择" gives ProvinceCities; a real city
        // with county "请选择" gives CityCounties; a custom city, or a city and county both chosen,
        // gives None.
        const QString city = input.region.city == kPleaseChoose ? QString() : input.region.city;
        const QString county = input.region.county == kPleaseChoose ? QString() : input.region.county;
        if (city.isEmpty())
            return SeedLevel::ProvinceCities;
        if (city != kCustom && county.isEmpty())
            return SeedLevel::CityCounties;
        return SeedLevel::None;
    }
    case AgencyKind::Department:
        return SeedLevel::None;
    }
    return SeedLevel::None;
}

OwnAgencyIdentity ownAgencyIdentity(const OwnAgencyEntry& entry, const RegionLists& lists, const QVariant& earlierCode)
{
    switch (entry.kind) {
    case AgencyKind::Ministry:
        // Ministry: the full name is the trimmed name, the label is the untrimmed name, and the
        // code comes from the list or falls back to the earlier code.
        return {entry.name.trimmed(), entry.name, QVariant(ministryCodeOrEarlier(entry.name, earlierCode))};
    case AgencyKind::Government:
        return {trimmedFullName(entry.region, entry.name), lowestRegionText(entry.region),
                QVariant(governmentCode(entry.region, lists))};
    case AgencyKind::Department:
        // A department has no code, so `unitscode` is left out of the write and keeps its stored
        // value.
        return {trimmedFullName(entry.region, entry.name), entry.name, std::nullopt};
    }
    return {};
}

namespace {

// Returns the number of seeded rows. The child regions are looked up in `lists` under the chosen
// province or city.
int seed(SeedLevel level, const OwnAgencyEntry& entry, const RegionLists& lists)
{
    switch (level) {
    case SeedLevel::None:
        return 0;
    case SeedLevel::TopOffice:
        return seedTopOffice();
    case SeedLevel::ProvinceCities:
        return seedCityGovernments(entry.region.province.trimmed(),
                                   childrenOfNamed(lists.provinces, entry.region.province));
    case SeedLevel::CityCounties:
        return seedCountyGovernments(entry.region.province.trimmed(), entry.region.city.trimmed(),
                                     childrenOfNamed(lists.cities, entry.region.city));
    }
    return 0;
}

// The texts as they are stored (trimmed), against the row they replace.
void requireOwnAgencyTexts(const OwnAgencyEntry& entry, const OwnAgencyIdentity& identity)
{
    // Read inside the caller's transaction. `was` gives the trimmed stored text, or nullopt when
    // `storedText` yields none.
    const std::optional<OwnAgency> stored = readOwnAgency();
    const auto was = [&](QString OwnAgency::*column) {
        const auto text = storedText(stored, column);
        return text ? std::optional<QString>(text->trimmed()) : std::nullopt;
    };
    // The password has no stored value to compare with, so only its new text is passed.
    requireTypedTexts({{TextField::Province, entry.region.province.trimmed(), was(&OwnAgency::province)},
                       {TextField::City, entry.region.city.trimmed(), was(&OwnAgency::city)},
                       {TextField::County, entry.region.county.trimmed(), was(&OwnAgency::country)},
                       {TextField::AgencyName, entry.name.trimmed(), was(&OwnAgency::units)},
                       {TextField::FullName, identity.fullName, was(&OwnAgency::username)},
                       {TextField::LoginName, entry.loginName.trimmed(), was(&OwnAgency::loginname)},
                       {TextField::Password, entry.password.trimmed()}});
}

} // namespace

int saveOwnAgency(OwnAgencyPurpose purpose, const OwnAgencyInput& input, const RegionLists& lists,
                  const std::function<void()>& beforeCommit)
{
    // The input is substituted again here, but the seed level is still decided on the raw `input`
    // below.
    const OwnAgencyEntry entry = substitutedEntry(input);
    // Every read and write up to `commit` happens inside this transaction; an exception before
    // `commit` leaves it uncommitted.
    db::Transaction transaction;
    // Ordered by id, so the row found is the one with the lowest id; its `unitscode` is the
    // earlier code that ministry names fall back to.
    const auto existing = db::selectFirst(QStringLiteral("select id, unitscode from userright order by id"));
    const OwnAgencyIdentity identity = ownAgencyIdentity(entry, lists, existing ? existing->value(1) : QVariant());
    // Runs before any write, so a refused text throws while nothing has been changed.
    requireOwnAgencyTexts(entry, identity);
    QStringList columns{QStringLiteral("province"), QStringLiteral("city"),     QStringLiteral("country"),
                        QStringLiteral("units"),    QStringLiteral("username"), QStringLiteral("loginname"),
                        QStringLiteral("password"), QStringLiteral("usertype"), db::kAgencyLabelColumn};
    QVariantList values{entry.region.province.trimmed(),
                        entry.region.city.trimmed(),
                        entry.region.county.trimmed(),
                        entry.name.trimmed(),
                        identity.fullName,
                        entry.loginName.trimmed(),
                        hashPassword(entry.password.trimmed()),
                        agencyType(entry.kind),
                        identity.label};
    // The `unitscode` column and its value are appended together, so the column list and the value
    // list keep the same length and order.
    if (identity.code) {
        columns << QStringLiteral("unitscode");
        values << *identity.code;
    }
    // Only a registration writes the tier, so a modification never changes it.
    if (purpose == OwnAgencyPurpose::Registration) {
        columns << db::kOwnTierColumn;
        values << agencyTier(entry.kind);
    }

    int seeded = 0;
    if (existing) {
        // A registration that finds a row rewrites it and never seeds twice.
        values << existing->value(0);
        // For columns a, b, c the join gives "a = ?, b = ?, c", and the template turns this into
        // "update userright set a = ?, b = ?, c = ? where id = ?"; the id appended above fills the
        // last placeholder.
        db::run(QStringLiteral("update userright set %1 = ? where id = ?").arg(columns.join(QStringLiteral(" = ?, "))),
                values);
    } else {
        // Seeding happens only for a registration that inserts, and before the insert, inside the
        // same transaction.
        if (purpose == OwnAgencyPurpose::Registration)
            seeded = seed(seedLevel(input), entry, lists);
        QStringList marks;
        // One "?" per column, so the insert binds exactly the values collected above.
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        db::run(QStringLiteral("insert into userright (%1) values (%2)").arg(columns.join(u','), marks.join(u',')),
                values);
    }
    // Runs after all writes; if it throws, `commit` is never reached.
    if (beforeCommit)
        beforeCommit();
    transaction.commit();
    // The result is 0 for every modification and for every update of an existing row.
    return seeded;
}

} // namespace casemoor
