#pragma once
// The national ministries: MinistryList in its fixed order, their codes and
// the ministry combo.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace casemoor {

// The national legal-affairs office itself, first item of the ministry combo.
inline const QString kTopOffice = QStringLiteral("Quorvane");
inline constexpr int kUnknownAgencyCode = 999999;

// 73 names; position i (1-based) is list index i - 1.
const QStringList& ministryList();
// Code of the ministry at 1-based `position`: the position up to 45, one more
// from the 46th on, so 46 is never given.
int ministryCodeAt(int position);
// The code of a name in the list (exact, untrimmed comparison).
std::optional<int> ministryCode(const QString& name);
// The code a ministry stores: the list's code, else the earlier code, and
// 999999 when that reads as 0 (NULL, empty or zero).
int ministryCodeOrEarlier(const QString& name, const QVariant& earlierCode);
// "Quorvane", the 73 ministries and "自定义".
QStringList ministryComboItems();

} // namespace casemoor
