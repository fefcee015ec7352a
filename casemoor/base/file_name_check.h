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

} // namespace casemoor
