#pragma once
// The own agency: the single row of `userright`, its registration and its
// later modification. The windows read their controls into an
// OwnAgencyEntry, and these functions check, derive and store it.
#include "registry/agency_identity.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace casemoor {

struct OwnAgency {
    QString province;
    QString city;
    QString country;
    QString units;
    QString username;
    QString loginname;
    QString usertype;
    QString expand;  // agency head
    QString expand1; // form filler
    QString expand2; // telephone
    QString expand3; // AgencyTier
    QString expand4; // AgencyLabel
    QVariant unitscode;
};

// The first row of `userright`, if any.
std::optional<OwnAgency> readOwnAgency();

// Whether an own agency has been registered.
bool ownAgencyRegistered();

enum class OwnAgencyPurpose { Registration, Modification };

// The texts of one tab as the user left them, before any substitution
// ("请选择" and "自定义" still in place, custom edits beside them).
struct OwnAgencyInput {
    AgencyKind kind = AgencyKind::Government;
    QString name;       // ministry, legal-office name or department kind
    QString customName; // custom ministry or department kind
    RegionTexts region;
    QString customCity;
    QString customCounty;
    QString loginName;
    QString password;
    QString passwordAgain;
};

// The required fields and the twice-typed password.
bool ownAgencyInputValid(OwnAgencyPurpose purpose, const OwnAgencyInput& input);

// What a tab stores once its choosers have been substituted.
struct OwnAgencyEntry {
    AgencyKind kind = AgencyKind::Government;
    QString name; // after substitution, as shown
    RegionTexts region;
    QString loginName;
    QString password;
};

// The entry after substitution (the windows write these texts back).
OwnAgencyEntry substitutedEntry(const OwnAgencyInput& input);

// Subordinates a registration seeds, decided on the region texts before the
// custom names are put in.
enum class SeedLevel { None, TopOffice, ProvinceCities, CityCounties };
SeedLevel seedLevel(const OwnAgencyInput& input);

struct OwnAgencyIdentity {
    QString fullName;
    QString label;
    std::optional<QVariant> code; // nullopt: the code is not written
};
OwnAgencyIdentity ownAgencyIdentity(const OwnAgencyEntry& entry, const RegionLists& lists, const QVariant& earlierCode);

// Stores the entry in one transaction: the `userright` row (inserted when the
// table is empty, else its first row rewritten) and, for a registration that
// inserts the row, the seeded subordinates. Modification never seeds and never
// rewrites the tier. `beforeCommit` runs last inside the transaction: when it
// throws, nothing is stored. Throws TypedTextError, storing nothing, when a
// typed text is refused. Returns the number of seeded rows.
int saveOwnAgency(OwnAgencyPurpose purpose, const OwnAgencyInput& input, const RegionLists& lists,
                  const std::function<void()>& beforeCommit = {});

} // namespace casemoor
