#pragma once
// A text that wraps within a given width wherever it must: a run with no
// place to break (a long string of letters or digits, a path) that is wider
// than the width gets an invisible break opportunity (U+200B) between each of
// its characters; every other run is left as it is.
#include <QString>

class QFontMetrics;

namespace casemoor {

inline constexpr QChar kBreakOpportunity{0x200B};

QString wrappableText(const QString& text, const QFontMetrics& metrics, int width);

} // namespace casemoor
