/*
 * Checks what registering the own agency writes: its row in userright and, depending on its level,
 * the subordinate rows seeded into lowers, with saveOwnAgency returning how many were seeded.
 * governmentInput builds a Hebei government input with blank-padded login and password, and
 * listsFor builds the region lists the windows would pass for that input. Further tests cover
 * seeding the top office, that a retry does not seed twice, and that a failing trigger or a
 * failing callback before commit leaves nothing stored. Each test opens its own RegistryDatabase.
 */
#include "database/database.h"
#include "registry/ministries.h"
#include "registry/own_agency.h"
#include "registry/subordinates.h"
#include "registry/vocabularies.h"
#include "support/region_fixture.h"

#include <gtest/gtest.h>

using namespace casemoor;

namespace {

OwnAgencyInput governmentInput(const QString& city, const QString& county)
{
    OwnAgencyInput in;
    in.kind = AgencyKind::Government;
    in.region = {QStringLiteral("河北省"), city, county};
    // Typed city and county texts, set for every case so the custom-city case has a name to use.
    in.customCity = QStringLiteral("新市");
    in.customCounty = QStringLiteral("新县");
    in.name = QStringLiteral("人民政府法制局");
    // Padded with blanks; the stored login is trimmed to "admin", as
    // ProvinceLevelRowsCarryTheCities checks.
    in.loginName = QStringLiteral(" admin ");
    in.password = in.passwordAgain = QStringLiteral(" pw ");
    return in;
}

// Provinces, then the cities of the chosen province, then the counties of the chosen city, looked
// up by name.
RegionLists listsFor(const OwnAgencyInput& in)
{
    RegionLists lists;
    lists.provinces = provinceRegions();
    lists.cities = childrenOfNamed(lists.provinces, in.region.province);
    lists.counties = childrenOfNamed(lists.cities, in.region.city);
    return lists;
}

QStringList column(const QString& sql)
{
    QStringList values;
    for (const auto& row : db::selectAll(sql))
        values << row.value(0).toString();
    return values;
}

} // namespace

// Only the province and city levels seed rows: 2 and 3; a custom, typed or county-level region
// seeds none.
TEST(Seeding, CountsPerLevel)
{
    struct Case {
        const char* what;
        QString city;
        QString county;
        int seeded;
    } cases[] = {
        {"province only", kPleaseChoose, kPleaseChoose, 2},
        {"city", QStringLiteral("石家庄市"), kPleaseChoose, 3},
        {"custom city", kCustom, kPleaseChoose, 0},
        {"county", QStringLiteral("石家庄市"), QStringLiteral("长安区"), 0},
        {"typed city not in the list", QStringLiteral("无此市"), kPleaseChoose, 0},
    };
    for (const auto& c : cases) {
        // A fresh database in each pass, so counts do not accumulate across cases.
        RegistryDatabase database;
        const auto in = governmentInput(c.city, c.county);
        EXPECT_EQ(saveOwnAgency(OwnAgencyPurpose::Registration, in, listsFor(in)), c.seeded) << c.what;
        EXPECT_EQ(countRows(QStringLiteral("lowers")), c.seeded) << c.what;
        EXPECT_EQ(countRows(QStringLiteral("userright")), 1) << c.what;
    }
}

TEST(Seeding, ProvinceLevelRowsCarryTheCities)
{
    RegistryDatabase database;
    const auto in = governmentInput(kPleaseChoose, kPleaseChoose);
    saveOwnAgency(OwnAgencyPurpose::Registration, in, listsFor(in));
    // Ordered by id so the first seeded row is Shijiazhuang, carrying the city code 130100 and a
    // null country and phone.
    const auto rows = db::selectAll(QStringLiteral("select * from lowers order by id"));
    ASSERT_EQ(rows.size(), 2u);
    const auto first = subordinateFromRecord(rows[0]);
    EXPECT_EQ(first.province, QStringLiteral("河北省"));
    EXPECT_EQ(first.city, QStringLiteral("石家庄市"));
    EXPECT_EQ(first.units, kSeededOfficeName);
    EXPECT_EQ(first.username, QStringLiteral("河北省石家庄市人民政府法制办公室"));
    EXPECT_EQ(first.expand4, QStringLiteral("石家庄市"));
    EXPECT_EQ(first.expand3.toInt(), 130100);
    EXPECT_EQ(first.usertype, QStringLiteral("政府"));
    EXPECT_TRUE(rows[0].value(QStringLiteral("country")).isNull());
    EXPECT_TRUE(rows[0].value(QStringLiteral("phone")).isNull());

    const auto own = readOwnAgency();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->username, QStringLiteral("河北省人民政府法制局"));
    EXPECT_EQ(own->loginname, QStringLiteral("admin"));
    // The own row itself gets the province code 130000 and the 非国务院 tier.
    EXPECT_EQ(own->unitscode.toInt(), 130000);
    EXPECT_EQ(own->expand3, QStringLiteral("非国务院"));
    EXPECT_EQ(own->expand4, QStringLiteral("河北省"));
}

TEST(Seeding, TopOfficeSeedsProvincesThenMinistries)
{
    RegistryDatabase database;
    OwnAgencyInput in;
    in.kind = AgencyKind::Ministry;
    in.name = kTopOffice;
    in.loginName = in.password = in.passwordAgain = QStringLiteral("a");
    // 2 province rows first, then 73 ministries.
    EXPECT_EQ(saveOwnAgency(OwnAgencyPurpose::Registration, in, {}), 2 + 73);
    const QStringList names = column(QStringLiteral("select username from lowers order by id"));
    EXPECT_EQ(names.first(), QStringLiteral("河北省人民政府法制办公室"));
    EXPECT_EQ(names[1], QStringLiteral("北京市人民政府法制办公室"));
    EXPECT_EQ(names[2], QStringLiteral("外交部"));
    const QStringList codes = column(QStringLiteral("select expand3 from lowers where usertype='部门' order by id"));
    // Ministry codes need not be consecutive: the 45th row holds 45 and the 46th holds 47, ending
    // at 74.
    EXPECT_EQ(codes[44], QStringLiteral("45"));
    EXPECT_EQ(codes[45], QStringLiteral("47"));
    EXPECT_EQ(codes.last(), QStringLiteral("74"));
    EXPECT_EQ(readOwnAgency()->unitscode.toInt(), 999999);
    EXPECT_EQ(readOwnAgency()->expand3, QStringLiteral("国务院"));
}

TEST(Seeding, RetryAfterSavedRowDoesNotSeedTwice)
{
    RegistryDatabase database;
    const auto in = governmentInput(kPleaseChoose, kPleaseChoose);
    saveOwnAgency(OwnAgencyPurpose::Registration, in, listsFor(in));
    // The second registration finds the stored row and returns 0, leaving the counts unchanged.
    EXPECT_EQ(saveOwnAgency(OwnAgencyPurpose::Registration, in, listsFor(in)), 0);
    EXPECT_EQ(countRows(QStringLiteral("lowers")), 2);
    EXPECT_EQ(countRows(QStringLiteral("userright")), 1);
}

TEST(Seeding, FailureLeavesNothingHalfWritten)
{
    RegistryDatabase database;
    // Makes every own-row insert abort, so the write fails partway.
    db::run(QStringLiteral("create trigger refuse before insert on userright begin select raise(abort, 'full'); end"));
    const auto in = governmentInput(kPleaseChoose, kPleaseChoose);
    EXPECT_THROW(saveOwnAgency(OwnAgencyPurpose::Registration, in, listsFor(in)), DatabaseError);
    // No seeded rows survive the failure, so seeding and the own row are stored together or not at
    // all.
    EXPECT_EQ(countRows(QStringLiteral("lowers")), 0);
}

// "password.txt" is written just before the commit; when that fails the
// registration or change is not stored.
TEST(Seeding, FailureBeforeCommitStoresNothing)
{
    RegistryDatabase database;
    const auto in = governmentInput(kPleaseChoose, kPleaseChoose);
    // Passed as the fourth argument, so the failure happens just before the commit.
    const auto refuse = [] { throw std::runtime_error("password file"); };
    EXPECT_THROW(saveOwnAgency(OwnAgencyPurpose::Registration, in, listsFor(in), refuse), std::runtime_error);
    EXPECT_EQ(countRows(QStringLiteral("userright")), 0);
    EXPECT_EQ(countRows(QStringLiteral("lowers")), 0);

    saveOwnAgency(OwnAgencyPurpose::Registration, in, listsFor(in));
    auto changed = in;
    changed.loginName = QStringLiteral("other");
    EXPECT_THROW(saveOwnAgency(OwnAgencyPurpose::Modification, changed, listsFor(in), refuse), std::runtime_error);
    // A failed modification keeps the old login name.
    EXPECT_EQ(readOwnAgency()->loginname, QStringLiteral("admin"));
}
