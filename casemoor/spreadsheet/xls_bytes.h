#pragma once
// Little-endian reads from the bytes of a legacy .xls workbook, shared by the
// compound-file container and the record reader. A read past the end throws
// WorkbookError instead of touching memory outside the bytes.
#include "spreadsheet/workbook.h"
#include "spreadsheet/workbook_log.h"

#include <QString>

#include <cstdint>
#include <string_view>

namespace casemoor::xls {

// `what` names the damage for the log only.
[[noreturn]] inline void damaged(const char* what)
{
    qCWarning(workbookLog, "legacy workbook damaged: %s", what);
    throw WorkbookError(QStringLiteral("旧格式工作簿已损坏，无法读取"));
}

inline std::uint8_t u8(std::string_view b, std::size_t at)
{
    if (at >= b.size())
        damaged("record too short");
    return static_cast<std::uint8_t>(b[at]);
}

inline std::uint16_t u16(std::string_view b, std::size_t at)
{
    if (at + 2 > b.size())
        damaged("record too short");
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

inline std::uint32_t u32(std::string_view b, std::size_t at)
{
    return static_cast<std::uint32_t>(u16(b, at)) | static_cast<std::uint32_t>(u16(b, at + 2)) << 16;
}

} // namespace casemoor::xls
