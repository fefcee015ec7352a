#pragma once
// The host-UI interface table through which the embedded browser asks its
// host before it shows any user interface of its own: the ShowUI interface
// (ShowMessage, ShowHelp), the UI handler (ShowContextMenu ... FilterDataObject)
// and its second version (GetOverrideKeyPath). Interfaces of the component
// model this layer has no use for travel as opaque pointers.

#include <cstdint>
#include <string>

namespace flickport {

using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;

struct POINT {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct RECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// The host information record of GetHostInfo.
struct DOCHOSTUIINFO {
    std::uint32_t cbSize = 0;
    std::uint32_t dwFlags = 0;
    std::uint32_t dwDoubleClick = 0;
    const char16_t* pchHostCss = nullptr;
    const char16_t* pchHostNS = nullptr;
};

// The size the record has on the platform the table comes from.
inline constexpr std::uint32_t kDocHostUiInfoSize = 20;

using InterfacePtr = void*; // an interface of the component model
using WindowRef = void*;    // a window of the platform

} // namespace flickport
