#pragma once
// Trim as the stored report rows expect it: drops leading and trailing
// characters whose code is 32 or less (blanks, tabs, line ends, controls).

#include <QString>

namespace casemoor::reports {

QString trimControl(const QString& text);

// As trimControl, and also every other blank or line break around the text
// (full-width blank, no-break space, U+2028, ...): how a workbook cell names
// a category, whichever program or input method filled it.
QString trimBlanks(const QString& text);

} // namespace casemoor::reports
