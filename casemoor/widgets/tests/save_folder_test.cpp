/*
 * Checks where save dialogs start. A user-dirs file in a temporary config folder names a documents
 * folder; saveFolder gives the program folder while that folder is missing, and the documents
 * folder once it exists.
 */
#include "base/program_folder.h"
#include "widgets/save_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace casemoor;

// Save dialogs start in the documents folder, or in the program's folder
// when the user has none.
TEST(SaveFolder, DocumentsWhenTheyExistElseTheProgramFolder)
{
    QTemporaryDir config;
    const QString documents = config.filePath(QStringLiteral("文档"));
    QFile dirs(config.filePath(QStringLiteral("user-dirs.dirs")));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n");
    dirs.close();
    const QByteArray earlier = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString missing = saveFolder();
    QDir().mkpath(documents);
    const QString made = saveFolder();
    // The earlier setting is restored before the checks.
    qputenv("XDG_CONFIG_HOME", earlier);
    EXPECT_EQ(missing, programFolder());
    EXPECT_EQ(made, documents);
}
