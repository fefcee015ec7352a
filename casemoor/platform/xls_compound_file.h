#pragma once
// One stream of a compound file (the container of legacy .xls workbooks):
// header, sector allocation table with its extension sectors, directory,
// mini stream. Every sector number and chain is checked against the file's
// bounds, and a chain that loops, runs short or runs through a sector that
// another chain or table holds is refused.
#include <initializer_list>
#include <string>
#include <string_view>

namespace casemoor {

// The stream of that name (compared without letter case) from anywhere in
// the directory; empty when there is none. Throws WorkbookError when the
// container is damaged.
std::string compoundFileStream(std::string_view file, std::u16string_view name, bool* found);
// True when the directory lists a stream of each name. Throws WorkbookError
// when the container is damaged.
bool compoundFileHasStreams(std::string_view file, std::initializer_list<std::u16string_view> names);

} // namespace casemoor
