#include "support/import_workbooks.h"

#include <QDir>
#include <QTemporaryDir>

#include "reports/category_list.h"
#include "reports/upward_report_header.h"
#include "spreadsheet/workbook_reader.h"

using namespace Qt::StringLiterals;

namespace casemoor::exchange::testing {

reports::UpwardReportHeader sampleHeader(const reports::ReportKind& kind)
{
    reports::UpwardReportHeader h;
    h.title = u"2010年下级甲"_s + kind.title;
    h.tier = u"非国务院"_s;
    h.province = u"河北省"_s;
    h.city = u"保定市"_s;
    h.county = u"清苑县"_s;
    h.units = u"人民政府法制办公室"_s;
    h.username = u"河北省保定市清苑县人民政府法制办公室"_s;
    h.usertype = u"政府"_s;
    h.head = u"王五"_s;
    h.filler = u"赵六"_s;
    h.phone = u"0312-1"_s;
    h.fillDate = u"2011-1-7"_s;
    h.year = u"2010"_s;
    h.kindText = kind.longText;
    h.code = u"130608"_s;
    return h;
}

void writeEmptyRows(Workbook& book, const reports::ReportKind& kind)
{
    for (int i = 1; i <= reports::kCategoryListSize; ++i) {
        book.setText(kind.workbookRow(i), 1, reports::categoryName(i));
        book.setInteger(kind.workbookRow(i), 3, i);
    }
}

Workbook handFilledTemplate(const reports::ReportKind& kind)
{
    Workbook book = Workbook::blank();
    writeEmptyRows(book, kind);
    book.setInteger(kind.workbookRowOffset, 4, 1);
    return book;
}

Workbook upwardWorkbook(const reports::ReportKind& kind)
{
    Workbook book = Workbook::blank();
    reports::writeUpwardReportHeader(book, sampleHeader(kind));
    writeEmptyRows(book, kind);
    return book;
}

WorkbookCells cellsOf(const Workbook& book)
{
    const QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(u"book.xlsx"_s);
    book.saveAs(path);
    return readWorkbook(path);
}

} // namespace casemoor::exchange::testing
