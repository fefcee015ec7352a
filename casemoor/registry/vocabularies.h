#pragma once
// The fixed lists the agency windows offer and the two sentinel items.
#include <QString>
#include <QStringList>

namespace casemoor {

// First item of every region list: nothing chosen.
inline const QString kPleaseChoose = QStringLiteral("请选择");
// Last item of the city, county, ministry and department-kind lists: typed name.
inline const QString kCustom = QStringLiteral("自定义");

// 73 kinds of local government department, duplicates included.
const QStringList& departmentKindList();
// The department-kind combo: the list followed by "自定义".
QStringList departmentKindComboItems();
// Names of a local people's government's legal office.
const QStringList& legalOfficeNameList();
// Name of the legal office that seeded governments carry.
inline const QString kSeededOfficeName = QStringLiteral("人民政府法制办公室");

} // namespace casemoor
