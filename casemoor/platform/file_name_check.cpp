#include "platform/file_name_check.h"

#include "platform/typed_text.h"

namespace casemoor {

namespace {

bool isUnusable(char32_t c)
{
    return isControlCharacter(c) || c == u'/' || c == u'\\';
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
