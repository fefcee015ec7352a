/*
 * Starts xdg-open on the path as a detached process.
 */
#include "platform/open_folder.h"

#include <QProcess>

namespace casemoor {

bool openFolder(const QString& path)
{
    return QProcess::startDetached(QStringLiteral("xdg-open"), {path});
}

}  // namespace casemoor
