/*
 * Turns a platform screen and the build flags into a scene in design units and a viewport in
 * pixels. computeScreenLayout picks the scene, puts a fixed window in place of the screen for
 * development, narrows a viewport too wide for the scene, and outside the store build fits the
 * scene height to the result. Later steps read what earlier ones left in w, h and scene, so their
 * order matters.
 */
#include "core/screen_layout.hpp"

#include <cmath>

namespace cragholm {

// ---------------------------------------------------------------------------
// Screen and scene sizes.

std::string screenRatio(double w, double h) {
    const double q = w / h * 100;
    double r = std::floor(q);
    const double d = std::floor((q - r) * 10);
    // Only a tenth of 8 or 9 rounds up: 1279 by 800 gives 159.875, hence 160 and "8:5", while 1920
    // by 1080 gives 177.7 and stays 177.
    if (d == 8 || d == 9) r = r + 1;
    if (r == 177) return "16:9";
    if (r == 160) return "8:5";
    if (r == 125) return "5:4";
    if (r == 133) return "4:3";
    if (r > 230) return "xwide";
    return "16:9";
}

SceneSize desktopSceneSize(const std::string& ratio, double screenWidth) {
    SceneSize s;
    s.ratio = ratio;
    s.content_width = 768;
    if (ratio == "xwide") {
        s.width = screenWidth;
        s.height = 1080;
        s.left_adjust = (screenWidth - s.width) / 2;
        s.height_adjust = (1080.0 - 1024.0) / 2;
        return s;
    }
    s.height = 1024;
    if (ratio == "8:5") {
        s.width = 1638;
    } else if (ratio == "5:4") {
        s.width = 1280;
    } else if (ratio == "4:3") {
        s.width = 1365;
    } else {
        s.width = 1820;
    }
    // Half the width missing against the 1820 scene: 91 for "8:5", 0 for "16:9".
    s.left_adjust = (1820 - s.width) / 2;
    return s;
}

ScreenLayout computeScreenLayout(const ScreenInput& in) {
    ScreenLayout out;
    double w = in.width;
    double h = in.height;
    out.isDev = in.isDev;
    SceneSize scene;
    if (in.isIPad) {
        scene.width = 768, scene.height = 1024;
    } else if (in.isDevice) {
        scene.width = 640, scene.height = 960;
    } else if (in.isSteam && !in.isDev) {
        scene = desktopSceneSize(screenRatio(w, h), w);
    } else {
        out.isDev = true;
        scene.width = 640, scene.height = 960;
    }
    if (out.isDev) {
        if (in.isSteam) {
            w = 2560, h = 1080;
            scene = desktopSceneSize(screenRatio(w, h), w);
        } else if (in.isIpadKey) {
            w = 614, h = 825;
        } else {
            w = 545, h = 820;
        }
    }

    // Fit the viewport to the scene's shape. A screen wider than the scene
    // is letterboxed to (wmin x screen height) on both shapes of screen.
    Size screen{w, h};
    const double minRatio = scene.height / scene.width;
    const double ratio = h / w;
    if (ratio < minRatio) {
        double wmin = 0;
        if (w > h) {
            wmin = std::ceil(h / minRatio);
        } else {
            // For an 800 by 1000 screen and a 640 by 960 scene, hmin is 1200 and wmin is 800 - 200
            // / 1.25 = 640.
            const double hmin = std::ceil(w * minRatio);
            wmin = std::ceil(w - (hmin - h) / ratio);
        }
        screen = Size{wmin, h};
        out.fitLog = std::pair{wmin, h};
    }

    if (!in.isSteam) {
        // The width stays and the height follows the viewport, so one scale serves both axes: on a
        // 545 by 820 window, 640 by 960 becomes about 640 by 963.
        const double designHeight = scene.width * screen.height / screen.width;
        out.sizes = {scene.width, designHeight, screen.width, screen.height};
        scene.height = designHeight;
    } else {
        out.sizes = {scene.width, scene.height, screen.width, screen.height};
    }
    out.sceneSize = scene;
    out.screenSize = screen;
    // w and h still hold the size before the fit; the narrowed one is in screen.
    out.graphicsDesign = GraphicsDesign{w, h};
    out.combinedDungeonScreen = in.isSteam && w >= 1024;
    return out;
}

}  // namespace cragholm
