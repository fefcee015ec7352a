/*
 * Tests of the registry's rules that touch no database: vocabulary list sizes, ministry codes, and
 * the full name, label and code ownAgencyIdentity builds from an entry and region lists. They also
 * cover agency type and tier texts, validation of the registration input, and the seed level an
 * input leads to. The identity table runs against a one-province region fixture, so any region
 * text that does not match it exactly is expected to get the code 999999.
 */
#include "registry/agency_identity.h"
#include "registry/ministries.h"
#include "registry/own_agency.h"
#include "registry/vocabularies.h"

#include <gtest/gtest.h>

using namespace casemoor;

namespace {

// A single province, city and county chain, each given as id, name and code; only names listed
// here resolve to a real code in the identity table.
RegionLists hebeiLists()
{
    return {{{1, QStringLiteral("河北省"), QStringLiteral("130000")}},
            {{10, QStringLiteral("石家庄市"), QStringLiteral("130100")}},
            {{100, QStringLiteral("长安区"), QStringLiteral("130102")}}};
}

// One row of the identity table: the input kind, region texts, typed name and earlier code,
// followed by the expected full name, label and code.
struct IdentityCase {
    const char* what;
    AgencyKind kind;
    RegionTexts region;
    const char* name;
    // The code the agency held before, passed through to ownAgencyIdentity; invalid means there
    // was none.
    QVariant earlier;
    const char* fullName;
    const char* label;
    QVariant code; // invalid: not written
};

} // namespace

// The ministry combo holds the 73 ministries with kTopOffice first and kCustom last, which makes
// 75. The department kind list repeats two pairs of entries, and its combo adds a single item to
// the 73.
TEST(Vocabularies, ListsHaveTheirFixedSizes)
{
    EXPECT_EQ(ministryList().size(), 73);
    EXPECT_EQ(ministryComboItems().size(), 75);
    EXPECT_EQ(ministryComboItems().first(), kTopOffice);
    EXPECT_EQ(ministryComboItems().last(), kCustom);
    EXPECT_EQ(departmentKindList().size(), 73);
    EXPECT_EQ(departmentKindList()[3], departmentKindList()[27]);
    EXPECT_EQ(departmentKindList()[20], departmentKindList()[46]);
    EXPECT_EQ(departmentKindComboItems().size(), 74);
    EXPECT_EQ(legalOfficeNameList().size(), 2);
}

// 中国地震局 gets 45 and 中国气象局 gets 47, and no position yields 46. A trailing space makes a name miss
// the list. ministryCodeOrEarlier keeps an earlier code only for a name outside the list, and an
// earlier text "0" counts as none, giving 999999.
TEST(Ministries, CodesSkip46)
{
    EXPECT_EQ(ministryCode(QStringLiteral("外交部")), 1);
    EXPECT_EQ(ministryCode(QStringLiteral("中国地震局")), 45);
    EXPECT_EQ(ministryCode(QStringLiteral("中国气象局")), 47);
    EXPECT_EQ(ministryCode(QStringLiteral("国家核安全局")), 74);
    EXPECT_EQ(ministryCode(QStringLiteral("外交部 ")), std::nullopt);
    for (int position = 1; position <= 73; ++position)
        EXPECT_NE(ministryCodeAt(position), 46);
    EXPECT_EQ(ministryCodeOrEarlier(QStringLiteral("新部委"), QVariant()), 999999);
    EXPECT_EQ(ministryCodeOrEarlier(QStringLiteral("新部委"), QVariant(12)), 12);
    EXPECT_EQ(ministryCodeOrEarlier(QStringLiteral("新部委"), QVariant(QStringLiteral("0"))), 999999);
    EXPECT_EQ(ministryCodeOrEarlier(QStringLiteral("外交部"), QVariant(12)), 1);
}

TEST(Identity, TableOfAgencies)
{
    // The label is the innermost non-empty region text, and the code comes from the region lists
    // only on an exact match. In the trimmed-parts case the full name is built from trimmed parts,
    // yet the label stays "石家庄市 " and, failing the match, gets 999999. A department expects no
    // code at all.
    const IdentityCase cases[] = {
        {"province only",
         AgencyKind::Government,
         {"河北省", "", ""},
         "人民政府法制办公室",
         {},
         "河北省人民政府法制办公室",
         "河北省",
         QStringLiteral("130000")},
        {"city",
         AgencyKind::Government,
         {"河北省", "石家庄市", ""},
         "人民政府法制局",
         {},
         "河北省石家庄市人民政府法制局",
         "石家庄市",
         QStringLiteral("130100")},
        {"county",
         AgencyKind::Government,
         {"河北省", "石家庄市", "长安区"},
         "人民政府法制办公室",
         {},
         "河北省石家庄市长安区人民政府法制办公室",
         "长安区",
         QStringLiteral("130102")},
        {"custom county",
         AgencyKind::Government,
         {"河北省", "石家庄市", "新区"},
         "人民政府法制办公室",
         {},
         "河北省石家庄市新区人民政府法制办公室",
         "新区",
         QStringLiteral("999999")},
        {"trimmed parts",
         AgencyKind::Government,
         {" 河北省", "石家庄市 ", ""},
         " 人民政府法制局",
         {},
         "河北省石家庄市人民政府法制局",
         "石家庄市 ",
         QStringLiteral("999999")},
        {"ministry 45", AgencyKind::Ministry, {}, "中国地震局", {}, "中国地震局", "中国地震局", 45},
        {"ministry 46", AgencyKind::Ministry, {}, "中国气象局", {}, "中国气象局", "中国气象局", 47},
        {"ministry 73", AgencyKind::Ministry, {}, "国家核安全局", {}, "国家核安全局", "国家核安全局", 74},
        {"outside the list", AgencyKind::Ministry, {}, "国家新设局", {}, "国家新设局", "国家新设局", 999999},
        {"outside, earlier code", AgencyKind::Ministry, {}, "国家新设局", 30, "国家新设局", "国家新设局", 30},
        {"top office", AgencyKind::Ministry, {}, "Quorvane", {}, "Quorvane", "Quorvane", 999999},
        {"department",
         AgencyKind::Department,
         {"河北省", "石家庄市", ""},
         "公安局 ",
         {},
         "河北省石家庄市公安局",
         "公安局 ",
         QVariant()},
    };
    for (const auto& c : cases) {
        const OwnAgencyEntry entry{c.kind, QString::fromUtf8(c.name), c.region, {}, {}};
        const auto identity = ownAgencyIdentity(entry, hebeiLists(), c.earlier);
        EXPECT_EQ(identity.fullName, QString::fromUtf8(c.fullName)) << c.what;
        EXPECT_EQ(identity.label, QString::fromUtf8(c.label)) << c.what;
        // An invalid expected code means the identity must carry no code. Codes are compared as
        // text, so an integer 45 and its string form match alike.
        EXPECT_EQ(identity.code.has_value(), c.code.isValid()) << c.what;
        if (identity.code && c.code.isValid()) {
            EXPECT_EQ(identity.code->toString(), c.code.toString()) << c.what;
        }
    }
}

// Ministries and departments share the type 部门, and only ministries belong to the 国务院 tier.
TEST(Identity, TypeAndTier)
{
    EXPECT_EQ(agencyType(AgencyKind::Ministry), QStringLiteral("部门"));
    EXPECT_EQ(agencyType(AgencyKind::Government), QStringLiteral("政府"));
    EXPECT_EQ(agencyType(AgencyKind::Department), QStringLiteral("部门"));
    EXPECT_EQ(agencyTier(AgencyKind::Ministry), QStringLiteral("国务院"));
    EXPECT_EQ(agencyTier(AgencyKind::Government), QStringLiteral("非国务院"));
    EXPECT_EQ(agencyTier(AgencyKind::Department), QStringLiteral("非国务院"));
}

// kPleaseChoose turns into an empty text, kCustom takes the typed text, and any other choice stays
// as it is. joinedFullName concatenates without trimming, so the inner space survives.
TEST(Identity, SubstitutionAndSubordinateNames)
{
    EXPECT_EQ(substituteChoice(kPleaseChoose, QStringLiteral("x")), QString());
    EXPECT_EQ(substituteChoice(kCustom, QStringLiteral("新区")), QStringLiteral("新区"));
    EXPECT_EQ(substituteChoice(QStringLiteral("长安区"), QStringLiteral("x")), QStringLiteral("长安区"));
    EXPECT_EQ(joinedFullName({QStringLiteral("河北省"), QStringLiteral("石家庄市 "), {}}, QStringLiteral("公安局")),
              QStringLiteral("河北省石家庄市 公安局"));
}

// The base government input is valid although its password has spaces around it and the repeat has
// none, so validation compares the passwords trimmed. Each broken case changes one field, and the
// input must then fail.
TEST(OwnAgencyRules, ValidationFollowsTheTab)
{
    OwnAgencyInput government;
    government.kind = AgencyKind::Government;
    government.region = {QStringLiteral("河北省"), kPleaseChoose, {}};
    government.name = QStringLiteral("人民政府法制局");
    government.loginName = QStringLiteral("admin");
    government.password = QStringLiteral(" pw ");
    government.passwordAgain = QStringLiteral("pw");
    EXPECT_TRUE(ownAgencyInputValid(OwnAgencyPurpose::Registration, government));
    // Copies the valid input, applies one change and reports whether validation now fails.
    auto broken = [&](auto change) {
        OwnAgencyInput input = government;
        change(input);
        return !ownAgencyInputValid(OwnAgencyPurpose::Registration, input);
    };
    EXPECT_TRUE(broken([](auto& in) { in.passwordAgain = QStringLiteral("pw2"); }));
    EXPECT_TRUE(broken([](auto& in) { in.region.province = kPleaseChoose; }));
    EXPECT_TRUE(broken([](auto& in) { in.region.province.clear(); }));
    EXPECT_TRUE(broken([](auto& in) { in.name = kPleaseChoose; }));
    EXPECT_TRUE(broken([](auto& in) { in.loginName = QStringLiteral("  "); }));
    EXPECT_TRUE(broken([](auto& in) { in.password = in.passwordAgain = QStringLiteral(" "); }));

    OwnAgencyInput ministry;
    ministry.kind = AgencyKind::Ministry;
    ministry.name = kCustom;
    ministry.loginName = ministry.password = ministry.passwordAgain = QStringLiteral("a");
    // Registration does not test the ministry name; modification needs one.
    EXPECT_TRUE(ownAgencyInputValid(OwnAgencyPurpose::Registration, ministry));
    EXPECT_FALSE(ownAgencyInputValid(OwnAgencyPurpose::Modification, ministry));
    ministry.customName = QStringLiteral("新部委");
    EXPECT_TRUE(ownAgencyInputValid(OwnAgencyPurpose::Modification, ministry));
}

// For a government, an unchosen or empty city seeds the province's cities, and a chosen city with
// an unchosen county seeds that city's counties. A concrete or custom choice seeds nothing. A
// ministry named kTopOffice seeds the top office, and a department never seeds.
TEST(OwnAgencyRules, SeedLevelFollowsTheRegionTexts)
{
    OwnAgencyInput in;
    in.kind = AgencyKind::Government;
    auto level = [&](const QString& city, const QString& county) {
        in.region = {QStringLiteral("河北省"), city, county};
        return seedLevel(in);
    };
    EXPECT_EQ(level(kPleaseChoose, kPleaseChoose), SeedLevel::ProvinceCities);
    EXPECT_EQ(level(QString(), QString()), SeedLevel::ProvinceCities);
    EXPECT_EQ(level(QStringLiteral("石家庄市"), kPleaseChoose), SeedLevel::CityCounties);
    EXPECT_EQ(level(QStringLiteral("石家庄市"), QStringLiteral("长安区")), SeedLevel::None);
    EXPECT_EQ(level(QStringLiteral("石家庄市"), kCustom), SeedLevel::None);
    EXPECT_EQ(level(kCustom, QString()), SeedLevel::None);
    in.kind = AgencyKind::Ministry;
    in.name = kTopOffice;
    EXPECT_EQ(seedLevel(in), SeedLevel::TopOffice);
    in.kind = AgencyKind::Department;
    EXPECT_EQ(seedLevel(in), SeedLevel::None);
}
