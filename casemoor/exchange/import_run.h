#pragma once
// How both import windows end an import: the problem or failure told to the
// user, or success told and a change announced (the main window refreshes
// its lists). The caller closes its window on success and replaces it with a
// fresh one otherwise.
#include "exchange/import_outcome.h"

#include <functional>
#include <optional>

namespace casemoor::exchange {

enum class ImportEnd { Succeeded, Failed };

// Runs `import` under the wait pointer. A returned problem is shown as it
// asks; an exception shows "导入失败！" with the reason on a second line
// where the user can act on it (a file that is no readable workbook, a cell
// that cannot be stored, a full disk); other failures are logged.
ImportEnd runImport(const std::function<std::optional<ImportProblem>()>& import);

} // namespace casemoor::exchange
