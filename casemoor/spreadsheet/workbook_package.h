#pragma once
// An Office Open XML package (.xlsx) as its parts, written to a zip file.
// Every entry carries one fixed time stamp, so equal packages are equal files.
#include <QString>
#include <string>
#include <utility>
#include <vector>

namespace casemoor {

// Part name and bytes, in package order.
using WorkbookPackage = std::vector<std::pair<std::string, std::string>>;

// Writes the parts into `path`, replacing a file of that name. Throws
// WorkbookError when the file cannot be written.
void writeWorkbookPackage(const QString& path, const WorkbookPackage& parts);

} // namespace casemoor
