#include "platform/owner_only.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace casemoor {

bool keepOwnerOnly(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0 || info.st_uid != ::geteuid())
        return true;
    const mode_t others = S_IRWXG | S_IRWXO;
    if ((info.st_mode & others) == 0)
        return true;
    return ::chmod(name.constData(), info.st_mode & ~others & 07777) == 0;
}

void keepDatabaseOwnerOnly(const QString& path)
{
    // A file system that keeps no modes is no reason to refuse the database.
    for (const char* suffix : {"", "-wal", "-shm"})
        keepOwnerOnly(path + QLatin1String(suffix));
}

} // namespace casemoor
