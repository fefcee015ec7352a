#pragma once
// Whether a text can be one file name (no folder part) on this system. Refused:
// path separators, control characters (C0, DEL, C1, line and paragraph
// separators) and bidirectional controls such as U+202E, which would make a
// listing show another name than the file has. Too long: more than NAME_MAX
// (255) bytes once written in UTF-8.
#include <QString>

namespace casemoor {

enum class FileNameProblem { None, Unusable, TooLong };

inline constexpr int kMaxFileNameBytes = 255;

FileNameProblem fileNameProblem(const QString& name);

// head + part + tail, with `part` cut at its end, a whole character at a time,
// until the name fits in kMaxFileNameBytes. A proposed name names its report
// however long the agency's name is; the import reads the agency from the
// workbook, never from the file name.
QString fittedFileName(const QString& head, const QString& part, const QString& tail);

} // namespace casemoor
