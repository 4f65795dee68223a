#pragma once
// The sizes the factory lays every screen out by: the design (scene) size,
// the window size, the output size and, in stretch (letterbox) mode, the
// viewport's rectangle, margins and units. Pure arithmetic over the
// configuration.
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "core/config.hpp"

namespace cragholm {

struct StretchViewport {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // pixels of the device size
    double scaleX = 0, scaleY = 0;                  // units across, minus units high
};

struct FactoryLayout {
    double width = 0, height = 0;              // design size, units
    double screenWidth = 0, screenHeight = 0;  // window size, pixels
    double outWidth = 0, outHeight = 0;        // output size, units
    double screenXOffset = 0, screenYOffset = 0;
    double screenUnitsX = 0, screenUnitsY = 0;
    std::optional<StretchViewport> stretchViewport;
};

// `sizes` is the entry of the configured sizes for the device: design width,
// design height, window width, window height.
FactoryLayout computeFactoryLayout(const std::array<double, 4>& sizes, bool landscape, bool stretch,
                                   const GraphicsDesign& graphicsDesign);

// The visible scene rectangle in design units.
struct SceneParams {
    double top = 0;
    double left = 0;
    double width = 0;
    double height = 0;
};
SceneParams sceneParamsOf(const FactoryLayout& layout);

// The desktop host's window size file in the documents folder; full screen
// when it is absent.
inline constexpr const char* kWindowedFile = "windowed.txt";

// The window size "<w>x<h>" of the desktop host's windowed.txt (blanks
// around it allowed); nothing when the text is not two whole numbers joined
// by an "x", or the size is below 320 by 240 or above 16384 either way.
inline constexpr int kMinWindowWidth = 320, kMinWindowHeight = 240, kMaxWindowSide = 16384;
std::optional<std::pair<int, int>> parseWindowedSize(const std::string& text);

}  // namespace cragholm
