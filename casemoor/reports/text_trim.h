#pragma once
// Trim as the stored report rows expect it: drops leading and trailing
// characters whose code is 32 or less (blanks, tabs, line ends, controls).

#include <QString>

namespace casemoor::reports {

QString trimControl(const QString& text);

} // namespace casemoor::reports
