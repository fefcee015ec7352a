#pragma once
// Typed-character filters of the entry windows' value edits. Pasted text is
// not filtered; it meets the save's conversion instead.

#include <QChar>
#include <QString>

namespace casemoor::reports {

// Count edits: digits, backspace, tab and enter.
bool acceptsCountChar(QChar c);
// The amount edit: as counts, plus one point after at least one character.
bool acceptsAmountChar(const QString& currentText, QChar c);

} // namespace casemoor::reports
