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

} // namespace casemoor
