#pragma once
// Import of a subordinate's upward-report workbook: the sender's particulars
// from its header block, the kind from the header's kind row, the 45 rows checked,
// then everything stored at once.
#include "exchange/import_outcome.h"

#include <QString>

namespace casemoor::exchange {

// Nothing is stored.
// Header and category texts past the cap of import texts are format errors.
ImportReading readSubordinateWorkbook(const WorkbookCells& book);

// Opens `path`, reads and stores. Returns the problem that refused the
// workbook (nothing stored); throws WorkbookError, CellConversionError or
// DatabaseError when the import fails outright (nothing stored either).
std::optional<ImportProblem> importSubordinateWorkbook(const QString& path);

} // namespace casemoor::exchange
