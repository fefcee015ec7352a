#pragma once
// The smallest screen the windows are drawn for, 1024x768. A window
// manager's frame takes a few pixels of a window's width and its title bar
// about 30 pixels of its height: no window is wider than kWidestWindow or
// taller than kTallestWindow.

namespace casemoor {

inline constexpr int kSmallScreenWidth = 1024;
inline constexpr int kSmallScreenHeight = 768;
inline constexpr int kWidestWindow = kSmallScreenWidth - 8;
inline constexpr int kTallestWindow = 720;

} // namespace casemoor
