/*
 * Writes one record's value columns into one worksheet row, stopping at the first value that
 * storedCount or storedAmount cannot read.
 */
#include "upward/workbook_value_cells.h"

#include "model/report_data_error.h"
#include "model/report_values.h"
#include "upward/upward_report_layout.h"

using namespace Qt::StringLiterals;

namespace casemoor::reports {

void writeValueCells(Workbook& book, const ReportKind& kind, int row, const QString& rowName, const QSqlRecord& record)
{
    // Cells written for earlier columns stay written when a later column throws.
    for (const ValueColumn& c : kind.columns) {
        const QVariant value = record.value(c.name);
        if (c.isCount()) {
            const auto count = storedCount(value);
            if (!count)
                throw ReportDataError(invalidValueMessage(rowName, c, value, u"，无法写入报表文件"_s));
            if (*count != 0)
                book.setInteger(row, workbookColumn(c), *count);
        } else {
            const auto amount = storedAmount(value);
            if (!amount)
                throw ReportDataError(invalidValueMessage(rowName, c, value, u"，无法写入报表文件"_s));
            // The amount is compared exactly with 0.0, so any non-zero amount, however small, is
            // written.
            if (*amount != 0.0)
                book.setDecimal(row, workbookColumn(c), *amount);
        }
    }
}

} // namespace casemoor::reports
