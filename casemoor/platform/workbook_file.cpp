#include "platform/workbook_file.h"

#include "platform/workbook.h"
#include "platform/workbook_limits.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace casemoor {

namespace {

struct Fd {
    int fd;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::string readWorkbookFile(const QString& path)
{
    // Non-blocking, so that opening a FIFO returns at once; the type is
    // checked on the opened file, not on the name.
    const Fd file{::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0)
        throw WorkbookError(QStringLiteral("无法读取工作簿 %1").arg(path));
    struct stat st {};
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw WorkbookError(QStringLiteral("%1 不是普通文件").arg(path));
    if (st.st_size > workbook_limits::kFileBytes)
        throw WorkbookError(QStringLiteral("工作簿文件超过 %1 MB").arg(workbook_limits::kFileBytes >> 20));
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw WorkbookError(QStringLiteral("无法读取工作簿 %1").arg(path));
        if (n == 0)
            break;
        // The file may have grown since it was measured.
        if (static_cast<std::int64_t>(bytes.size()) + n > workbook_limits::kFileBytes)
            throw WorkbookError(QStringLiteral("工作簿文件超过 %1 MB").arg(workbook_limits::kFileBytes >> 20));
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

} // namespace casemoor
