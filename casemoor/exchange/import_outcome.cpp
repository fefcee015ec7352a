/*
 * Links reading and storing: readRowsInto fills a ParsedImport or yields the rule's message, and
 * storeReading stores only a reading that succeeded.
 */
#include "exchange/import_outcome.h"

namespace casemoor::exchange {

ImportReading readRowsInto(ParsedImport import, const WorkbookCells& book)
{
    // import.kind must already be set, because it is dereferenced without a check.
    reports::ImportedRows rows = reports::readUpwardReportRows(*import.kind, book);
    if (rows.failure)
        return ImportProblem{*rows.failure, ImportProblem::Shown::RuleMessage};
    import.rows = std::move(rows.rows);
    return import;
}

std::optional<ImportProblem> storeReading(ImportReading reading)
{
    if (auto* problem = std::get_if<ImportProblem>(&reading))
        return *problem;
    storeImport(std::get<ParsedImport>(reading));
    return std::nullopt;
}

} // namespace casemoor::exchange
