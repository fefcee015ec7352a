// The shipped region table: regions sit where people place them, and a
// municipal government seeds its districts.
#include "database/database.h"
#include "registry/own_agency.h"
#include "registry/subordinates.h"
#include "registry/vocabularies.h"
#include "testing/scratch_database.h"

#include <gtest/gtest.h>

using namespace casemoor;

namespace {

// Names of the regions under the province named parent, in the order childrenOfNamed returns them.
QStringList childNames(const QString& parent)
{
    QStringList names;
    for (const auto& region : childrenOfNamed(provinceRegions(), parent))
        names << region.name;
    return names;
}

} // namespace

// Directly administered districts and county-level cities sit straight under their province at
// level 县级, while an ordinary city such as 郑州市 is 地级. 北京市 has 16 children, and xzqu keeps no
// placeholder rows named 市辖区 or 县, or ending in 直辖县级行政区划.
TEST(RegionTable, ProvincesHoldTheirDirectlyAdministeredRegions)
{
    ScratchDatabase database(ScratchDatabase::Regions::All);
    struct Case {
        const char* province;
        const char* child;
        const char* code;
        const char* level;
    } cases[] = {
        {"北京市", "东城区", "110101", "县级"},   {"天津市", "和平区", "120101", "县级"},
        {"上海市", "黄浦区", "310101", "县级"},   {"重庆市", "万州区", "500101", "县级"},
        {"重庆市", "城口县", "500229", "县级"},   {"河南省", "济源市", "419001", "县级"},
        {"河南省", "郑州市", "410100", "地级"},   {"湖北省", "仙桃市", "429004", "县级"},
        {"海南省", "五指山市", "469001", "县级"}, {"新疆维吾尔自治区", "石河子市", "659001", "县级"},
    };
    for (const auto& c : cases) {
        const auto province = findRegion(provinceRegions(), QString::fromUtf8(c.province));
        ASSERT_TRUE(province) << c.province;
        const auto child = findRegion(childRegions(province->id), QString::fromUtf8(c.child));
        ASSERT_TRUE(child) << c.province << " > " << c.child;
        EXPECT_EQ(child->code, QLatin1String(c.code)) << c.child;
        EXPECT_EQ(db::selectValue(QStringLiteral("select RegionLevel from xzqu where RegionId = ?"), {child->id}),
                  QString::fromUtf8(c.level))
            << c.child;
    }
    EXPECT_EQ(childNames(QStringLiteral("北京市")).size(), 16);
    EXPECT_EQ(db::selectValue(QStringLiteral("select count(*) from xzqu where RegionName in ('市辖区', '县') "
                                             "or RegionName like '%直辖县级行政区划'"))
                  .toInt(),
              0);
}

TEST(RegionTable, MunicipalGovernmentSeedsItsDistricts)
{
    ScratchDatabase database(ScratchDatabase::Regions::All);
    OwnAgencyInput in;
    in.kind = AgencyKind::Government;
    in.region = {QStringLiteral("北京市"), kPleaseChoose, kPleaseChoose};
    in.name = QStringLiteral("人民政府法制办公室");
    in.loginName = in.password = in.passwordAgain = QStringLiteral("a");
    RegionLists lists;
    lists.provinces = provinceRegions();
    lists.cities = childrenOfNamed(lists.provinces, in.region.province);

    // Registering a 北京市 government with city and county unchosen seeds one office per child of the
    // province, 16 in all. The first row joins the province and district names and takes the
    // district code 110101.
    EXPECT_EQ(saveOwnAgency(OwnAgencyPurpose::Registration, in, lists), 16);
    const auto first = db::selectFirst(QStringLiteral("select username, expand3 from lowers order by id"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->value(0).toString(), QStringLiteral("北京市东城区人民政府法制办公室"));
    EXPECT_EQ(first->value(1).toInt(), 110101);
    // No seeded name comes from a 市辖区 placeholder.
    EXPECT_EQ(db::selectValue(QStringLiteral("select count(*) from lowers where username like '%市辖区%'")).toInt(), 0);
}
