#pragma once
// Identity rules of an agency: full name, code, label, type and tier, as
// plain functions of the user's choices and the region lists shown.
#include "registry/regions.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace casemoor {

enum class AgencyKind { Ministry, Government, Department };

struct RegionTexts {
    QString province;
    QString city;
    QString county;
};

// What a window's three region lists hold at save time.
struct RegionLists {
    RegionList provinces;
    RegionList cities;
    RegionList counties;
};

inline const QString kGovernmentType = QStringLiteral("政府");
inline const QString kDepartmentType = QStringLiteral("部门");

// Save-time substitution of one chooser: "请选择" becomes empty, "自定义"
// becomes the custom edit's text, anything else stays.
QString substituteChoice(const QString& text, const QString& customText);

// Own agency: each part trimmed, then run together.
QString trimmedFullName(const RegionTexts& region, const QString& ownName);
// Subordinate agencies: the parts as typed, run together.
QString joinedFullName(const RegionTexts& region, const QString& ownName);

// County, else city, else province: the lowest non-empty text.
QString lowestRegionText(const RegionTexts& region);
// RegionCode of the lowest given region, found by exact name in the list of
// its level; "999999" when it is not there.
QString governmentCode(const RegionTexts& region, const RegionLists& lists);

QString agencyType(AgencyKind kind);
// "国务院" for a ministry registered on the ministry tab, else "非国务院".
QString agencyTier(AgencyKind kind);

} // namespace casemoor
