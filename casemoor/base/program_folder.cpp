/*
 * Answers the program's folder, or the folder a ProgramFolderOverride set, which is held in one
 * function-local static.
 */
#include "base/program_folder.h"

#include <QCoreApplication>

namespace casemoor {

namespace {
QString& overriddenFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    if (!overriddenFolder().isEmpty())
        return overriddenFolder();
    return QCoreApplication::applicationDirPath();
}

// Keeps the value it replaces, so nested overrides unwind in reverse order as each one is
// destroyed.
ProgramFolderOverride::ProgramFolderOverride(const QString& folder) : previous_(overriddenFolder())
{
    overriddenFolder() = folder;
}

ProgramFolderOverride::~ProgramFolderOverride()
{
    overriddenFolder() = previous_;
}

} // namespace casemoor
