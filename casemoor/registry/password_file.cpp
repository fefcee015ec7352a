/*
 * Writes the login name and password as two CRLF-terminated GBK lines to the password file in a
 * given folder. `Converter` wraps one iconv handle and turns each line into GBK bytes. Text that
 * GBK cannot hold is rejected, and the error message names the field, not its text. Open, chmod,
 * write and close errors are thrown as `std::runtime_error` with the path and the system message.
 */
#include "registry/password_file.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace casemoor {

namespace {

class Converter {
public:
    // `iconv_open` returns `(iconv_t)-1` on failure, and that value is checked below.
    Converter() : cd_(iconv_open("GBK", "UTF-8"))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("系统不支持 GBK 编码");
    }
    ~Converter() { iconv_close(cd_); }
    // Copying is deleted so each handle is closed exactly once, by the destructor.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // `what` names the text in the error; the text itself is never shown.
    QByteArray convert(const QString& text, const QString& what)
    {
        QByteArray in = text.toUtf8();
        // Each character of the input takes at least 1 byte in UTF-8 and at most 2 in GBK, so
        // twice the input size is enough; for example, "密码" is 6 bytes in, 4 bytes out, in a
        // 16-byte buffer.
        QByteArray out(in.size() * 2 + 4, '\0');
        char* inPtr = in.data();
        size_t inLeft = static_cast<size_t>(in.size());
        char* outPtr = out.data();
        size_t outLeft = static_cast<size_t>(out.size());
        // One unconvertible character fails the whole call, and the exception is thrown instead.
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
            throw std::runtime_error(QStringLiteral("%1含有无法保存到“%2”的字符，请改用汉字、字母或数字。")
                                         .arg(what, kPasswordFileName)
                                         .toStdString());
        // `outLeft` counts the unused bytes at the end of the buffer, which are cut off here.
        out.truncate(out.size() - static_cast<qsizetype>(outLeft));
        return out;
    }

private:
    iconv_t cd_;
};

std::runtime_error writeError(const QString& path, int error)
{
    return std::runtime_error(
        QStringLiteral("无法写入文件 %1：%2").arg(path, QString::fromLocal8Bit(std::strerror(error))).toStdString());
}

} // namespace

QByteArray passwordFileBytes(const QString& loginName, const QString& password)
{
    Converter gbk;
    return gbk.convert(QStringLiteral("用户名：") + loginName + QStringLiteral("\r\n"), QStringLiteral("登录名")) +
           gbk.convert(QStringLiteral("密  码：") + password + QStringLiteral("\r\n"), QStringLiteral("密码"));
}

void writePasswordFile(const QString& folder, const QString& loginName, const QString& password)
{
    const QByteArray bytes = passwordFileBytes(loginName, password);
    const QString path = QDir(folder).filePath(kPasswordFileName);
    const QByteArray nativePath = QFile::encodeName(path);
    // `O_NOFOLLOW` refuses a symbolic link as the file itself, and `O_TRUNC` drops the old
    // content; mode 0600 applies only when the file is newly created.
    const int fd = ::open(nativePath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        throw writeError(path, errno);
    // An older file may have been readable by others.
    int error = ::fchmod(fd, 0600) == 0 ? 0 : errno;
    qsizetype written = 0;
    // Short writes are continued and `EINTR` is retried; the loop stops at the first other error.
    while (error == 0 && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno != EINTR)
            error = errno;
        else if (n > 0)
            written += n;
    }
    // Close always runs; its error is reported only when no earlier error occurred.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        throw writeError(path, error);
}

} // namespace casemoor
