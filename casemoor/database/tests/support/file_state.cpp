/*
 * Reads a file's permission bits through stat() and its whole contents through QFile. A failed
 * lookup gives 0, and a failed read gives an empty array.
 */
#include "support/file_state.h"

#include <QFile>
#include <sys/stat.h>

namespace casemoor::db::testing {

mode_t modeOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    // Masking with 07777 drops the file-type bits and keeps permissions plus the setuid, setgid
    // and sticky bits.
    return info.st_mode & 07777;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace casemoor::db::testing
