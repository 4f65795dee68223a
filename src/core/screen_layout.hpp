#pragma once
// The screen-size step of start-up: the scene in design units and the
// viewport in pixels that a platform screen gives, by the build's rules.
#include <array>
#include <optional>
#include <string>
#include <utility>

namespace cragholm {

struct Size {
    double width = 0;
    double height = 0;
};

// The scene in design units. The desktop store build also fills the ratio
// class and the layout values of its wide screens.
struct SceneSize {
    double width = 0;
    double height = 0;
    std::optional<std::string> ratio;  // "16:9", "8:5", "5:4", "4:3" or "xwide"
    std::optional<double> content_width;
    std::optional<double> left_adjust;
    std::optional<double> height_adjust;  // "xwide" only
};

struct GraphicsDesign {
    double w = 0;
    double h = 0;
};

// The screen-size step's inputs and its results.
struct ScreenInput {
    bool isIPad = false;
    bool isDevice = false;
    bool isSteam = false;
    bool isDev = false;
    bool isIpadKey = false;  // the overrides' developer iPad window
    double width = 0;        // platform screen, pixels
    double height = 0;
};
struct ScreenLayout {
    bool isDev = false;
    SceneSize sceneSize;
    Size screenSize;
    std::array<double, 4> sizes{};
    GraphicsDesign graphicsDesign;
    bool combinedDungeonScreen = false;
    // The fit's log values (wmin, screen height) when the fit ran.
    std::optional<std::pair<double, double>> fitLog;
};

// The ratio class of a screen of w by h pixels.
std::string screenRatio(double w, double h);
// The desktop store build's scene for a ratio class (and the screen width,
// used by "xwide").
SceneSize desktopSceneSize(const std::string& ratio, double screenWidth);
// The whole screen-size step; pure.
ScreenLayout computeScreenLayout(const ScreenInput& in);

}  // namespace cragholm
