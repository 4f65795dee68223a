#pragma once
// The window sizes the settings offer on the Windows desktop build, and the
// file "windowed.txt" of the documents folder that keeps the choice for the
// next start: the text "<w>x<h>" with no line end, absent for full screen.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace cragholm {

inline constexpr std::string_view kFullScreen = "fullscreen";
// In screen order: full screen, then two rows of five.
inline constexpr std::array<std::string_view, 11> kWindowSizes = {
    "fullscreen", "2560x1080", "1920x1080", "1280x1024", "1600x900", "1280x800",
    "1365x768",   "1228x768",  "1024x768",  "960x768",   "800x600"};

// False for a size wider or taller than the screen's full-screen size (when
// the host reports one); full screen is always offered.
bool windowSizeFitsScreen(std::string_view size);

// Deletes a "windowed.txt" of the working folder, then deletes the one of
// the documents folder (full screen) or writes the size there. True when
// the file is as asked (a failure is logged).
bool setWindowedResolution(std::string_view size);

}  // namespace cragholm
