#include "platform/file_name_check.h"

namespace casemoor {

namespace {

bool isBidiControl(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool isUnusable(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == u'/' || c == u'\\' ||
           isBidiControl(c);
}

} // namespace

FileNameProblem fileNameProblem(const QString& name)
{
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return FileNameProblem::Unusable;
    // Every refused character lies in the BMP: one UTF-16 unit each.
    for (const QChar c : name)
        if (isUnusable(c.unicode()))
            return FileNameProblem::Unusable;
    if (name.toUtf8().size() > kMaxFileNameBytes)
        return FileNameProblem::TooLong;
    return FileNameProblem::None;
}

} // namespace casemoor
