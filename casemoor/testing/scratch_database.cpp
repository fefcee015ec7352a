/*
 * Builds a fresh database file from the setup data's schema in a temporary folder and opens it as
 * the shared db connection until destruction closes it.
 */
#include "testing/scratch_database.h"

#include "database/database.h"
#include "database/database_setup.h"

namespace casemoor {

ScratchDatabase::ScratchDatabase(Regions regions)
{
    if (!dir_.isValid())
        throw DatabaseError(QStringLiteral("无法创建临时目录"));
    const QString data = setupDataDir();
    // The region CSV is loaded only for Regions::All; otherwise an empty path is passed.
    createDatabaseFile(path(), data + QStringLiteral("/schema.sql"),
                       regions == Regions::All ? data + QStringLiteral("/xzqu.csv") : QString());
    db::open(path());
}

ScratchDatabase::~ScratchDatabase()
{
    db::close();
}

QString ScratchDatabase::path() const
{
    return dir_.filePath(QStringLiteral("inforeport.mdb"));
}

} // namespace casemoor
