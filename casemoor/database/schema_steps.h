#pragma once
// The changes from one schema version to the next, in order: step N brings a
// version N file to version N + 1, so the current version is one more than the
// number of steps. A schema change is a new step at the end plus the same
// change in data/schema.sql. Each step runs inside the caller's transaction.
#include <QSqlDatabase>

#include <array>

namespace casemoor::db {

using SchemaStep = void (*)(QSqlDatabase database);

// 1 → 2: version 1 declared the program's own collation "pinyin" on the
// `usertype` columns, so tools without it could not even check the file; the
// affected tables are rebuilt without it, rows and indexes kept.
void keepCollationOutOfSchema(QSqlDatabase database);

inline constexpr std::array kSchemaSteps{&keepCollationOutOfSchema};

inline constexpr int kSchemaVersion = static_cast<int>(kSchemaSteps.size()) + 1;

} // namespace casemoor::db
