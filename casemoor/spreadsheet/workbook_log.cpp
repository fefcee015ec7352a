/*
 * Defines the workbookLog category under the name "casemoor.workbook".
 */
#include "spreadsheet/workbook_log.h"

namespace casemoor {

Q_LOGGING_CATEGORY(workbookLog, "casemoor.workbook")

} // namespace casemoor
