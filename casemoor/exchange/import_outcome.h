#pragma once
// What an import hands back to its window: the parsed import ready to store,
// or the problem that refused it and how the user is told.
#include "exchange/import_store.h"
#include "spreadsheet/workbook_cells.h"

#include <QString>
#include <variant>

namespace casemoor::exchange {

struct ImportProblem {
    enum class Shown { Information, RuleMessage };
    QString text;
    Shown shown = Shown::Information;
};

using ImportReading = std::variant<ParsedImport, ImportProblem>;

// Reads the kind's rows into `import` and turns a failing row into its
// problem; nothing is stored.
ImportReading readRowsInto(ParsedImport import, const WorkbookCells& book);

// Stores a reading that succeeded; returns the problem of one that did not.
std::optional<ImportProblem> storeReading(ImportReading reading);

} // namespace casemoor::exchange
