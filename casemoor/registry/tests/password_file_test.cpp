/*
 * Tests of the password file: its exact bytes and owner-only permissions, and the
 * std::runtime_error thrown for text outside GBK or for a folder that cannot be written.
 */
#include "registry/password_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace casemoor;

TEST(PasswordFile, TwoGbkLinesOwnerOnly)
{
    // An older, longer file with looser permissions is written first, so the test shows
    // writePasswordFile truncates it and sets the mode to 0600 rather than keeping the old mode.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("password.txt"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older and longer file that must be replaced entirely");
        old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    }
    writePasswordFile(dir.path(), QStringLiteral("管理员a"), QStringLiteral("Pw 1"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // "用户名：" and "密  码：" in GBK, CR LF after each line.
    const QByteArray expected = QByteArray::fromHex("d3c3bba7c3fba3ba") + QByteArray::fromHex("b9dcc0edd4b1") +
                                "a\r\n" + QByteArray::fromHex("c3dc2020c2eba3ba") + "Pw 1\r\n";
    EXPECT_EQ(file.readAll(), expected);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(PasswordFile, TextOutsideGbkIsRefused)
{
    // A character with no GBK encoding throws instead of being replaced.
    EXPECT_THROW(passwordFileBytes(QStringLiteral("a\U0001F600"), QStringLiteral("pw")), std::runtime_error);
}

TEST(PasswordFile, UnwritableFolderIsAnError)
{
    EXPECT_THROW(writePasswordFile(QStringLiteral("/nonexistent-folder/x"), QStringLiteral("a"), QStringLiteral("b")),
                 std::runtime_error);
}
