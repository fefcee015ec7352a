/*
 * Exercises the subordinate rules without windows: required fields and duplicate full names on add
 * and edit, codes and labels taken from the lowest region, department initialisation and ordering,
 * and refusal of control characters and over-long text. moveSelectedEntries and moveEntry are
 * checked on plain lists. Helpers build government and department forms, read rows by username,
 * and run kRegistryListSql so order tests see exactly the registry list's order.
 */
#include "base/typed_text.h"
#include "database/database.h"
#include "registry/department_order.h"
#include "registry/ministries.h"
#include "registry/subordinate_rules.h"
#include "registry/vocabularies.h"
#include "support/region_fixture.h"

#include <gtest/gtest.h>

using namespace casemoor;

namespace {

// Fields in order: kind, region, name, head, filler, phone; the phone defaults to empty.
SubordinateForm government(const QString& city, const QString& county, const QString& phone = {})
{
    return {AgencyKind::Government,           {QStringLiteral("河北省"), city, county},
            QStringLiteral("人民政府法制局"), QStringLiteral("张三"),
            QStringLiteral("李四"),           phone};
}

// Departments carry only region and name; head, filler and phone stay empty.
SubordinateForm department(const RegionTexts& region, const QString& name)
{
    return {AgencyKind::Department, region, name, {}, {}, {}};
}

// Hebei's cities and Shijiazhuang's counties, so codes can be looked up for those regions.
RegionLists shijiazhuangLists()
{
    RegionLists lists;
    lists.provinces = provinceRegions();
    lists.cities = childrenOfNamed(lists.provinces, QStringLiteral("河北省"));
    lists.counties = childrenOfNamed(lists.cities, QStringLiteral("石家庄市"));
    return lists;
}

QStringList registryNames()
{
    QStringList names;
    for (const auto& row : db::selectAll(kRegistryListSql))
        names << row.value(QStringLiteral("username")).toString();
    return names;
}

std::optional<QSqlRecord> rowNamed(const QString& username)
{
    return db::selectFirst(QStringLiteral("select * from lowers where username = ?"), {username});
}

} // namespace

TEST(SubordinateRules, GovernmentCodeAndLabelFollowTheLowestRegion)
{
    RegistryDatabase database;
    // 新区 is not in Shijiazhuang's county list, so it gets code 999999 and its typed text as the
    // label.
    ASSERT_EQ(addSubordinate(government(QStringLiteral("石家庄市"), QStringLiteral("新区")), shijiazhuangLists()),
              SubordinateSaveResult::Saved);
    ASSERT_EQ(addSubordinate(government(QStringLiteral("石家庄市"), QStringLiteral("长安区")), shijiazhuangLists()),
              SubordinateSaveResult::Saved);
    // Empty city and county make a province-level row, labelled 河北省.
    ASSERT_EQ(addSubordinate(government(QString(), QString()), shijiazhuangLists()), SubordinateSaveResult::Saved);
    const auto custom = rowNamed(QStringLiteral("河北省石家庄市新区人民政府法制局"));
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->value(QStringLiteral("expand3")).toInt(), 999999);
    EXPECT_EQ(custom->value(QStringLiteral("expand4")).toString(), QStringLiteral("新区"));
    EXPECT_EQ(custom->value(QStringLiteral("expand")).toString(), QStringLiteral("张三"));
    // An empty phone is stored as NULL, not as an empty string.
    EXPECT_TRUE(custom->value(QStringLiteral("phone")).isNull());
    EXPECT_EQ(rowNamed(QStringLiteral("河北省石家庄市长安区人民政府法制局"))->value(QStringLiteral("expand3")).toInt(),
              130102);
    EXPECT_EQ(rowNamed(QStringLiteral("河北省人民政府法制局"))->value(QStringLiteral("expand4")).toString(),
              QStringLiteral("河北省"));
}

TEST(SubordinateRules, RequiredFieldsAndDuplicates)
{
    RegistryDatabase database;
    auto noProvince = government(QString(), QString());
    noProvince.region.province.clear();
    EXPECT_EQ(addSubordinate(noProvince, {}), SubordinateSaveResult::MissingRequired);
    auto noName = government(QString(), QString());
    // The placeholder entry counts as no name.
    noName.name = kPleaseChoose;
    EXPECT_EQ(addSubordinate(noName, {}), SubordinateSaveResult::MissingRequired);
    EXPECT_EQ(addSubordinate(department({}, QString()), {}), SubordinateSaveResult::MissingRequired);
    const auto quoted = department({}, QStringLiteral("名称\"带'引号"));
    // Quotes are stored as plain text; the same full name a second time is a duplicate.
    EXPECT_EQ(addSubordinate(quoted, {}), SubordinateSaveResult::Saved);
    EXPECT_EQ(addSubordinate(quoted, {}), SubordinateSaveResult::AlreadyExists);
    // A trailing blank makes another full name.
    EXPECT_EQ(addSubordinate(department({}, QStringLiteral("名称\"带'引号 ")), {}), SubordinateSaveResult::Saved);
    EXPECT_EQ(countRows(QStringLiteral("lowers")), 2);
    const auto row = rowNamed(QStringLiteral("名称\"带'引号"));
    ASSERT_TRUE(row);
    // A department added one by one has no code, unlike initialised ones.
    EXPECT_TRUE(row->value(QStringLiteral("expand3")).isNull());
    EXPECT_EQ(row->value(QStringLiteral("usertype")).toString(), QStringLiteral("部门"));
}

TEST(SubordinateRules, EditKeepsOwnNameAndRefusesAnother)
{
    RegistryDatabase database;
    addSubordinate(government(QStringLiteral("石家庄市"), QString()), shijiazhuangLists());
    addSubordinate(government(QStringLiteral("石家庄市"), QStringLiteral("长安区")), shijiazhuangLists());
    const qint64 id =
        rowNamed(QStringLiteral("河北省石家庄市人民政府法制局"))->value(QStringLiteral("id")).toLongLong();
    // Saving the row under its own name is not a duplicate of itself.
    EXPECT_EQ(editSubordinate(id, government(QStringLiteral("石家庄市"), QString(), QStringLiteral("123")),
                              shijiazhuangLists()),
              SubordinateSaveResult::Saved);
    EXPECT_EQ(readSubordinate(id)->phone, QStringLiteral("123"));
    // Renaming to another row's full name is refused and leaves the row unchanged.
    EXPECT_EQ(
        editSubordinate(id, government(QStringLiteral("石家庄市"), QStringLiteral("长安区")), shijiazhuangLists()),
        SubordinateSaveResult::AlreadyExists);
    EXPECT_EQ(readSubordinate(id)->username, QStringLiteral("河北省石家庄市人民政府法制局"));
}

TEST(SubordinateRules, EditOfDepartmentKeepsItsCode)
{
    RegistryDatabase database;
    initialiseDepartments({}, {QStringLiteral("公安局"), QStringLiteral("民政局")});
    const qint64 id = rowNamed(QStringLiteral("民政局"))->value(QStringLiteral("id")).toLongLong();
    EXPECT_EQ(editSubordinate(id, department({QStringLiteral("河北省"), {}, {}}, QStringLiteral("民政厅")), {}),
              SubordinateSaveResult::Saved);
    const auto row = readSubordinate(id);
    EXPECT_EQ(row->username, QStringLiteral("河北省民政厅"));
    // Code 1, from its place in the initialisation list, survives the edit.
    EXPECT_EQ(row->expand3.toInt(), 1);
}

TEST(SubordinateRules, InitialisationPassesOverExistingEntries)
{
    RegistryDatabase database;
    const RegionTexts region{QStringLiteral("河北省"), QStringLiteral("石家庄市"), QString()};
    addSubordinate(department(region, QStringLiteral("民政局")), {});
    EXPECT_EQ(
        initialiseDepartments(region, {QStringLiteral("公安局"), QStringLiteral("民政局"), QStringLiteral("财政局")}),
        2);
    EXPECT_EQ(rowNamed(QStringLiteral("河北省石家庄市公安局"))->value(QStringLiteral("expand3")).toInt(), 0);
    EXPECT_EQ(rowNamed(QStringLiteral("河北省石家庄市财政局"))->value(QStringLiteral("expand3")).toInt(), 2);
    // The existing row is left untouched, so its code stays NULL.
    EXPECT_TRUE(rowNamed(QStringLiteral("河北省石家庄市民政局"))->value(QStringLiteral("expand3")).isNull());
    EXPECT_EQ(rowNamed(QStringLiteral("河北省石家庄市公安局"))->value(QStringLiteral("expand4")).toString(),
              QStringLiteral("公安局"));
}

TEST(SubordinateRules, RegistryOrder)
{
    RegistryDatabase database;
    addSubordinate(government(QString(), QString()), shijiazhuangLists());                  // 130000
    addSubordinate(government(QStringLiteral("新市"), QString()), shijiazhuangLists());     // 999999
    addSubordinate(government(QStringLiteral("石家庄市"), QString()), shijiazhuangLists()); // 130100
    initialiseDepartments({}, {QStringLiteral("公安局"), QStringLiteral("民政局")});        // 0, 1
    addSubordinate(department({}, QStringLiteral("单加局")), {});                           // NULL
    // NULL codes come first, then departments by code, then governments by code ascending.
    EXPECT_EQ(registryNames(), QStringList({"单加局", "公安局", "民政局", "河北省人民政府法制局",
                                            "河北省石家庄市人民政府法制局", "河北省新市人民政府法制局"}));
}

TEST(SubordinateRules, MovingSelectedEntriesBetweenLists)
{
    QStringList available{"a", "b", "c", "d"};
    QStringList chosen{"c"};
    // Indices may come unordered; 'c' is already chosen, so it leaves the available list without
    // being added twice, and the order becomes c, a, d.
    moveSelectedEntries(available, {3, 0, 2}, chosen);
    EXPECT_EQ(available, QStringList({"b"}));
    EXPECT_EQ(chosen, QStringList({"c", "a", "d"}));
    // Moving back appends to the end of the target list.
    moveSelectedEntries(chosen, {1}, available);
    EXPECT_EQ(available, QStringList({"b", "a"}));
    EXPECT_EQ(chosen, QStringList({"c", "d"}));
}

TEST(DepartmentOrder, MoveOneEntry)
{
    auto order = [](std::optional<int> source, std::optional<int> target) {
        std::vector<DepartmentEntry> entries{{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}};
        moveEntry(entries, source, target);
        QString result;
        for (const auto& e : entries)
            result += e.units;
        return result;
    };
    // Results match removing the source and inserting at the target index in what remains: (0,2)
    // gives b, c, then a, d; (1,4) is past the end, giving a, c, d, b.
    EXPECT_EQ(order(0, 2), QStringLiteral("bcad"));
    EXPECT_EQ(order(3, 0), QStringLiteral("dabc"));
    EXPECT_EQ(order(1, 4), QStringLiteral("acdb")); // below the last entry
    EXPECT_EQ(order(2, 2), QStringLiteral("abcd")); // on itself
    // A missing source or target leaves the order unchanged.
    EXPECT_EQ(order(std::nullopt, 1), QStringLiteral("abcd"));
    EXPECT_EQ(order(1, std::nullopt), QStringLiteral("abcd"));
}

TEST(DepartmentOrder, SameKindInTwoRegionsGetsEachPosition)
{
    RegistryDatabase database;
    initialiseDepartments({QStringLiteral("河北省"), {}, {}}, {QStringLiteral("公安厅")});
    initialiseDepartments({QStringLiteral("北京市"), {}, {}}, {QStringLiteral("公安厅"), QStringLiteral("民政局")});
    // A government row, which must stay out of the ordering.
    addSubordinate(government(QString(), QString()), shijiazhuangLists());
    auto entries = departmentsForOrdering();
    ASSERT_EQ(entries.size(), 3u);
    // Moving the first entry to the end; positions are then stored from 1 upwards.
    moveEntry(entries, 0, 3);
    storeDepartmentOrder(entries);
    QStringList byCode;
    for (const auto& row :
         db::selectAll(QStringLiteral("select username, expand3 from lowers where usertype='部门' order by expand3")))
        byCode << row.value(0).toString() + QLatin1Char(':') + row.value(1).toString();
    EXPECT_EQ(byCode, QStringList({"北京市公安厅:1", "北京市民政局:2", "河北省公安厅:3"}));
    // The government's code is unaffected.
    EXPECT_EQ(rowNamed(QStringLiteral("河北省人民政府法制局"))->value(QStringLiteral("expand3")).toInt(), 130000);
}

// Each refused text is named, and nothing is written: add, edit and the
// initialisation alike.
TEST(SubordinateRules, ControlCharactersAndOverLongTextsWriteNothing)
{
    RegistryDatabase database;
    // A vertical-tab control character inside the phone.
    auto withPhone = government(QStringLiteral("石家庄市"), QString(), QStringLiteral("0311") + QChar(0x0B) + "1");
    auto longName = department({}, QString(72, QChar(0x5C40)));
    // A right-to-left override character inside the city.
    auto bidiCity = government(QStringLiteral("石家庄") + QChar(0x202E), QString());
    const struct {
        const char* what;
        SubordinateForm form;
        QString field;
    } cases[] = {{"phone", withPhone, QStringLiteral("电话")},
                 {"name", longName, QStringLiteral("机关名称")},
                 {"city", bidiCity, QStringLiteral("市（地市级）")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each add must throw a TypedTextError whose message starts with the field's label.
        try {
            addSubordinate(c.form, shijiazhuangLists());
            ADD_FAILURE() << "added";
        } catch (const TypedTextError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(c.field)) << e.what();
        }
    }
    EXPECT_EQ(countRows(QStringLiteral("lowers")), 0);

    ASSERT_EQ(addSubordinate(department({}, QStringLiteral("教育局")), {}), SubordinateSaveResult::Saved);
    const qint64 id = db::selectValue(QStringLiteral("select id from lowers")).toLongLong();
    auto edited = department({}, QStringLiteral("教育局"));
    // An edit with an escape character in the head is refused.
    edited.head = QStringLiteral("王") + QChar(0x1B) + QStringLiteral("五");
    EXPECT_THROW(editSubordinate(id, edited, {}), TypedTextError);
    // Initialisation with a control character in the province is refused too.
    EXPECT_THROW(initialiseDepartments({QStringLiteral("河北") + QChar(0x01), {}, {}}, {QStringLiteral("公安局")}),
                 TypedTextError);
    EXPECT_EQ(registryNames(), QStringList{QStringLiteral("教育局")});
    // The earlier row keeps its empty head: the refused edit wrote nothing.
    EXPECT_TRUE(rowNamed(QStringLiteral("教育局"))->value(QStringLiteral("expand")).isNull());
}
