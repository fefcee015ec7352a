/*
 * Checks one file-name component. Empty, "." or "..", a slash or backslash, or a control character
 * make it unusable; more than kMaxFileNameBytes of UTF-8 makes it too long. fittedFileName
 * shortens only the middle part to keep the joined name within that byte limit.
 */
#include "base/file_name_check.h"

#include "base/typed_text.h"

namespace casemoor {

namespace {

bool hasSeparator(const QString& name)
{
    return name.contains(u'/') || name.contains(u'\\');
}

} // namespace

FileNameProblem fileNameProblem(const QString& name)
{
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return FileNameProblem::Unusable;
    if (hasSeparator(name) || hasControlCharacter(name))
        return FileNameProblem::Unusable;
    if (name.toUtf8().size() > kMaxFileNameBytes)
        return FileNameProblem::TooLong;
    return FileNameProblem::None;
}

QString fittedFileName(const QString& head, const QString& part, const QString& tail)
{
    const qsizetype fixed = head.toUtf8().size() + tail.toUtf8().size();
    QString kept = part;
    // One UTF-16 unit is chopped at a time, or two when the last two form a surrogate pair, so no
    // half character is left. Head and tail are never cut, so they alone can still exceed the
    // limit.
    while (!kept.isEmpty() && fixed + kept.toUtf8().size() > kMaxFileNameBytes)
        kept.chop(kept.size() > 1 && kept.back().isLowSurrogate() && kept[kept.size() - 2].isHighSurrogate() ? 2 : 1);
    return head + kept + tail;
}

} // namespace casemoor
