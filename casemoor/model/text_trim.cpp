#include "model/text_trim.h"

namespace casemoor::reports {

namespace {

template <class Drop>
QString trimmed(const QString& text, Drop drop)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && drop(text.at(first)))
        ++first;
    while (last > first && drop(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

} // namespace

QString trimControl(const QString& text)
{
    return trimmed(text, [](QChar c) { return c.unicode() <= 32; });
}

QString trimBlanks(const QString& text)
{
    // Every Unicode blank lies in the BMP, so one UTF-16 unit is one character.
    return trimmed(text, [](QChar c) { return c.unicode() <= 32 || c.isSpace(); });
}

} // namespace casemoor::reports
