/*
 * Moves one index forward and one back past characters coded 32 or less, then returns what lies
 * between; empty or all-blank text gives an empty string.
 */
#include "reports/text_trim.h"

namespace casemoor::reports {

QString trimControl(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

} // namespace casemoor::reports
