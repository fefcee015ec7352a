#pragma once
// Files that web systems and other programs hand out as a spreadsheet but
// that are no Excel workbook: each is told by what it is and what to save it
// as, instead of as a damaged workbook.
#include <QString>
#include <optional>
#include <string_view>

namespace casemoor {

// "文件是" + `what` + ", save it as an Excel workbook and import that".
QString notAnExcelWorkbook(const QString& what);

// A web page (an HTML table), an XML Spreadsheet 2003 file or comma- or
// tab-separated text, as web systems save their "Excel" files: its refusal.
// Nothing for other bytes.
std::optional<QString> textFileRefusal(std::string_view bytes);

} // namespace casemoor
