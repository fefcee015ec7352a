/*
 * Writes one database record's values into a data row of a report workbook, one cell per value
 * column of the kind. Each value goes through storedCount or storedAmount. A value these reject
 * throws ReportDataError naming the row, the column caption and the value, and a zero leaves the
 * cell empty.
 */
#include "reports/workbook_value_cells.h"

#include "reports/report_data_error.h"
#include "reports/report_values.h"

using namespace Qt::StringLiterals;

namespace casemoor::reports {

namespace {

QString invalidValueMessage(const QString& rowName, const ValueColumn& c, const QVariant& v)
{
    return u"‘"_s + rowName + u"’一行的‘"_s + c.caption() + u"’值“"_s + v.toString() +
           u"”不是有效的数值，无法写入报表文件！"_s;
}

} // namespace

void writeValueCells(Workbook& book, const ReportKind& kind, int row, const QString& rowName, const QSqlRecord& record)
{
    for (const ValueColumn& c : kind.columns) {
        const QVariant value = record.value(c.name);
        if (c.isCount()) {
            const auto count = storedCount(value);
            // A throw here leaves the cells of earlier columns of this row already written.
            if (!count)
                throw ReportDataError(invalidValueMessage(rowName, c, value));
            if (*count != 0)
                book.setInteger(row, c.workbookColumn(), *count);
        } else {
            const auto amount = storedAmount(value);
            if (!amount)
                throw ReportDataError(invalidValueMessage(rowName, c, value));
            if (*amount != 0.0)
                book.setDecimal(row, c.workbookColumn(), *amount);
        }
    }
}

} // namespace casemoor::reports
