/*
 * Fills the scratch database's xzqu table with a nine-row, three-level region tree and counts the
 * rows of any table for test assertions.
 */
#include "support/region_fixture.h"

#include "database/database.h"

using namespace casemoor;

void fillSmallRegions()
{
    struct Row {
        int id;
        const char* name;
        const char* code;
        int parent;
        const char* level;
    } rows[] = {
        {1, "河北省", "130000", 0, "省级"},    {2, "北京市", "110000", 0, "省级"},
        {10, "石家庄市", "130100", 1, "地级"}, {11, "唐山市", "130200", 1, "地级"},
        {20, "东城区", "110101", 2, "县级"},   {100, "长安区", "130102", 10, "县级"},
        {101, "桥西区", "130104", 10, "县级"}, {102, "正定县", "130123", 10, "县级"},
        {110, "路南区", "130202", 11, "县级"},
    };
    // A parent of 0 is stored as NULL, so only the two provinces (ids 1 and 2) lack a parent; for
    // example 长安区 is stored with parent 10 and 河北省 with NULL.
    for (const auto& r : rows)
        db::run(QStringLiteral("insert into xzqu (RegionId, RegionName, RegionCode, ParentRegion, RegionLevel) "
                               "values (?, ?, ?, ?, ?)"),
                {r.id, QString::fromUtf8(r.name), QString::fromUtf8(r.code), r.parent ? QVariant(r.parent) : QVariant(),
                 QString::fromUtf8(r.level)});
}

int countRows(const QString& table)
{
    // The single count(*) value comes back as a QVariant and is converted to int.
    return db::selectValue(QStringLiteral("select count(*) from ") + table).toInt();
}
