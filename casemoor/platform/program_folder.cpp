/*
 * Returns the folder of the running executable.
 */
#include "platform/program_folder.h"

#include <QCoreApplication>

namespace casemoor {

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

}  // namespace casemoor
