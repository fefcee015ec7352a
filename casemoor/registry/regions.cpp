/*
 * Reads regions with db::selectAll into RegionList values. Provinces are the rows at level "省级",
 * and children are the rows whose ParentRegion equals a given id; both are ordered by RegionId.
 * Name lookups search a list already loaded, so childrenOfNamed runs a query only when the name is
 * found.
 */
#include "registry/regions.h"

#include "database/database.h"

#include <algorithm>

namespace casemoor {

namespace {

// Each result row's RegionId, RegionName and RegionCode columns fill one Region, in query order.
RegionList regionsOf(const QString& sql, const QVariantList& values)
{
    RegionList list;
    for (const auto& row : db::selectAll(sql, values))
        list.push_back({row.value(QStringLiteral("RegionId")).toLongLong(),
                        row.value(QStringLiteral("RegionName")).toString(),
                        row.value(QStringLiteral("RegionCode")).toString()});
    return list;
}

} // namespace

RegionList provinceRegions()
{
    return regionsOf(QStringLiteral("SELECT * FROM xzqu where RegionLevel=? order by RegionId"),
                     {QStringLiteral("省级")});
}

RegionList childRegions(qint64 parentId)
{
    return regionsOf(QStringLiteral("SELECT * FROM xzqu where ParentRegion=? order by RegionId"), {parentId});
}

std::optional<Region> findRegion(const RegionList& list, const QString& name)
{
    const auto it = std::find_if(list.begin(), list.end(), [&](const Region& r) { return r.name == name; });
    if (it == list.end())
        return std::nullopt;
    return *it;
}

RegionList childrenOfNamed(const RegionList& list, const QString& name)
{
    const auto region = findRegion(list, name);
    return region ? childRegions(region->id) : RegionList{};
}

} // namespace casemoor
