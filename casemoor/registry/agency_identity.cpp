/*
 * Pure functions that turn region choices and names into an agency's full name, government code,
 * type and tier.
 */
#include "registry/agency_identity.h"

#include "registry/ministries.h"
#include "registry/vocabularies.h"

namespace casemoor {

QString substituteChoice(const QString& text, const QString& customText)
{
    // The two marker texts are tested before returning the text as-is, so neither marker ever
    // reaches a saved name.
    if (text == kPleaseChoose)
        return {};
    if (text == kCustom)
        return customText;
    return text;
}

QString trimmedFullName(const RegionTexts& region, const QString& ownName)
{
    // Trims each part before joining. For example, " 北京 " and "局 " give "北京局", whereas
    // joinedFullName keeps the blanks.
    return region.province.trimmed() + region.city.trimmed() + region.county.trimmed() + ownName.trimmed();
}

QString joinedFullName(const RegionTexts& region, const QString& ownName)
{
    return region.province + region.city + region.county + ownName;
}

QString lowestRegionText(const RegionTexts& region)
{
    if (!region.county.isEmpty())
        return region.county;
    if (!region.city.isEmpty())
        return region.city;
    return region.province;
}

QString governmentCode(const RegionTexts& region, const RegionLists& lists)
{
    // Picks the list of the same level that lowestRegionText chooses. For example, an empty county
    // with a city "X" searches the cities for "X".
    const RegionList* level = &lists.provinces;
    if (!region.county.isEmpty())
        level = &lists.counties;
    else if (!region.city.isEmpty())
        level = &lists.cities;
    const auto found = findRegion(*level, lowestRegionText(region));
    // A missing name, including an empty region searched among the provinces, yields
    // kUnknownAgencyCode as text.
    return found ? found->code : QString::number(kUnknownAgencyCode);
}

QString agencyType(AgencyKind kind)
{
    return kind == AgencyKind::Government ? kGovernmentType : kDepartmentType;
}

QString agencyTier(AgencyKind kind)
{
    return kind == AgencyKind::Ministry ? QStringLiteral("国务院") : QStringLiteral("非国务院");
}

} // namespace casemoor
