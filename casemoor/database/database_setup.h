#pragma once
// Making a new database file (casemoor-initdb, and tests): the schema script,
// stamped with the current schema version, and the region table from its CSV
// file. Never overwrites an existing file;
// a file left half-made by a failure is removed. Errors throw DatabaseError.
#include <QSqlDatabase>
#include <QString>

namespace casemoor {

// The data folder that holds schema.sql and xzqu.csv: $CASEMOOR_DATA_DIR when
// set, else data/ beside the executable.
QString setupDataDir();

// Creates `path` with the schema of `schemaFile` and, unless `regionsCsv` is
// empty, the rows of the region table. Returns the number of regions loaded.
int createDatabaseFile(const QString& path, const QString& schemaFile, const QString& regionsCsv);

// Appends the rows of a region CSV (header RegionId,RegionName,RegionCode,
// ParentRegion,RegionLevel; lines starting with '#' are comments).
int importRegions(QSqlDatabase database, const QString& regionsCsv);

} // namespace casemoor
