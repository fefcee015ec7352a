#pragma once
// The zip package of an .xlsx file, held in memory, whose parts are inflated
// only when asked for. Every part read counts against a cap per part and a
// cap over all parts, both checked against the bytes actually inflated; the
// sizes the zip declares are never trusted.
#include "spreadsheet/workbook_package.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

typedef struct zip zip_t;

namespace casemoor {

class XlsxPackage {
public:
    // Throws WorkbookError when `bytes` is no readable zip. `bytes` must
    // outlive the package.
    explicit XlsxPackage(const std::string& bytes);
    ~XlsxPackage();
    XlsxPackage(const XlsxPackage&) = delete;
    XlsxPackage& operator=(const XlsxPackage&) = delete;

    // The inflated part (names compared without letter case, as part names
    // are); nothing when the package has no such part. Throws WorkbookError
    // past a cap or when the part cannot be inflated.
    std::optional<std::string> part(const std::string& name);
    // An XML part as UTF-8, read in the encoding it names (xml_encoding.h);
    // what the UTF-8 adds to the inflated bytes counts against the caps.
    std::optional<std::string> xmlPart(const std::string& name);
    // Whether the package has that part, without inflating it.
    bool has(const std::string& name) const;
    // Every entry in package order, under the same caps.
    WorkbookPackage allParts();

private:
    std::string inflate(std::uint64_t index, const std::string& name);

    std::unique_ptr<zip_t, void (*)(zip_t*)> archive_;
    std::int64_t inflated_ = 0;
};

} // namespace casemoor
