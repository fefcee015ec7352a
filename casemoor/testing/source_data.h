#pragma once
// A checked-in file of casemoor/data/ in the source tree, which the tests
// compare with what the code makes.
#include <QDir>
#include <QString>

namespace casemoor::testing {

inline QString sourceDataFile(const QString& name)
{
    return QDir(qEnvironmentVariable("CASEMOOR_SOURCE_DIR")).filePath(QStringLiteral("data/") + name);
}

} // namespace casemoor::testing
