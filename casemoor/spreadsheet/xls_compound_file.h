#pragma once
// One stream of a compound file (the container of legacy .xls workbooks):
// header, sector allocation table with its extension sectors, directory,
// mini stream. Every sector number and chain is checked against the file's
// bounds, and a chain that loops, runs short or runs through a sector that
// another chain or table holds is refused before any of it is copied.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace casemoor {

// A stream's bytes: a view into the file when its sectors follow one another
// (as writers lay them out), a copy otherwise.
class CompoundStream {
public:
    explicit CompoundStream(std::string_view view) : data_(view) {}
    explicit CompoundStream(std::string copy) : data_(std::move(copy)) {}

    std::string_view bytes() const
    {
        return std::visit([](const auto& d) { return std::string_view(d); }, data_);
    }

private:
    std::variant<std::string_view, std::string> data_;
};

// The stream of that name (compared without letter case) from anywhere in
// the directory; none when the directory lists none. The stream may view
// `file`, which must outlive it. Throws WorkbookError when the container is
// damaged.
std::optional<CompoundStream> compoundFileStream(std::string_view file, std::u16string_view name);
// True when the directory lists a stream of each name. Throws WorkbookError
// when the container is damaged.
bool compoundFileHasStreams(std::string_view file, std::initializer_list<std::u16string_view> names);

} // namespace casemoor
