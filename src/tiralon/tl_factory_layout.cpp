/*
 * Works out the design, window and output sizes, and the letterbox rectangle that fits the
 * graphics design inside the device without distortion. It also derives the visible scene
 * rectangle from a layout and parses a window size from text. The functions keep no state.
 */
#include "tiralon/tl_factory_layout.hpp"

#include <cctype>
#include <charconv>

namespace cragholm {

FactoryLayout computeFactoryLayout(const std::array<double, 4>& sizes, bool landscape, bool stretch,
                                   const GraphicsDesign& gd) {
    double dw = sizes[0], dh = sizes[1], ww = sizes[2], wh = sizes[3];
    // The configured pairs are swapped together, so design and window keep the same orientation.
    if (landscape) {
        std::swap(dw, dh);
        std::swap(ww, wh);
    }
    FactoryLayout l;
    l.width = dw;
    l.height = dh;
    l.screenWidth = ww;
    l.screenHeight = wh;
    l.outWidth = dw;
    l.outHeight = dh;
    if (!stretch) return l;

    const double unitsW = gd.w, unitsH = gd.h;
    const double devW = l.width, devH = l.height;
    // A graphics design without a width, or a device without one, leaves
    // nothing to letterbox.
    if (!(unitsW > 0) || !(unitsH > 0) || !(devW > 0) || !(devH > 0)) return l;
    const double gameAspect = unitsH / unitsW;
    const double realAspect = devH / devW;
    double shownW, shownH;
    // The tighter side fills the device and the other is scaled to match. A 1024 by 768 design on
    // 1280 by 720 has aspect 0.75 against 0.5625, so it is shown 960 by 720 with side margins of
    // 160.
    if (gameAspect < realAspect) {
        shownW = devW;
        shownH = devW * gameAspect;
    } else {
        shownW = devH / gameAspect;
        shownH = devH;
    }
    const double mx = shownW < devW ? (devW - shownW) / 2 : 0;
    const double my = shownH < devH ? (devH - shownH) / 2 : 0;
    l.stretchViewport = StretchViewport{mx, my, mx + shownW, my + shownH, unitsW, -unitsH};
    l.outWidth = unitsW;
    l.outHeight = unitsH;
    l.screenXOffset = mx;
    l.screenYOffset = my;
    l.screenUnitsX = unitsW;
    l.screenUnitsY = unitsH;
    return l;
}

SceneParams sceneParamsOf(const FactoryLayout& l) {
    // A scene larger than the output starts at a negative offset: width 1136 against output 1024
    // gives left -56.
    return {(l.outHeight - l.height) / 2, (l.outWidth - l.width) / 2, l.width, l.height};
}

std::optional<std::pair<int, int>> parseWindowedSize(const std::string& raw) {
    std::string text = raw;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    text = text.substr(start);
    const auto x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return std::nullopt;
    int w = 0, h = 0;
    const char* b = text.data();
    auto r1 = std::from_chars(b, b + x, w);
    auto r2 = std::from_chars(b + x + 1, b + text.size(), h);
    // Each number must use up its whole part, so "800x600x2" and "800 x600" are refused, as is a
    // number too big for int.
    if (r1.ec != std::errc() || r1.ptr != b + x) return std::nullopt;
    if (r2.ec != std::errc() || r2.ptr != b + text.size()) return std::nullopt;
    if (w < kMinWindowWidth || h < kMinWindowHeight || w > kMaxWindowSide || h > kMaxWindowSide)
        return std::nullopt;
    return std::make_pair(w, h);
}

}  // namespace cragholm
