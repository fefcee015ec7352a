#pragma once
// The bytes of a workbook file the user chose: only a regular file is read
// (a FIFO or device never blocks the program), and only up to the file cap.
#include <QString>
#include <string>

namespace casemoor {

// Throws WorkbookError when the file is missing, not a regular file,
// unreadable or larger than the cap.
std::string readWorkbookFile(const QString& path);

} // namespace casemoor
