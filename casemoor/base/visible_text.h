#pragma once
// A text quoted in a message, with every character the eye cannot see or
// tell from a blank named in place: "公\u200B安" reads "公【零宽空格 U+200B】安".
// A quoted text that differs from the right one only by such a character
// would otherwise read as the right one.
#include <QString>

namespace casemoor {

// Named: controls, line and paragraph breaks, format characters and every
// blank but the plain one (U+0020).
QString visibleText(const QString& text);

} // namespace casemoor
