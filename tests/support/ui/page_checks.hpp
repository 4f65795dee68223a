#pragma once
// Checks a scene test makes on a whole screen: which texts run taller than
// their boxes, and where a named object is.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tiralon/tl_button.hpp"
#include "tiralon/tl_screen.hpp"
#include "tiralon/tl_text.hpp"
#include "ui/scenes/scene.hpp"
#include "ui/scenes/scenes_manager.hpp"

namespace cragholm::test {

// The objects of the registered scene `sceneId` (its scene object's), or
// none.
inline std::vector<std::shared_ptr<TLNode>> sceneObjects(const std::string& sceneId) {
    auto* record = ScenesManager::getScene(sceneId);
    if (!record || !record->owner) return {};
    return record->owner->objects();
}

// The texts among the objects (button labels included) whose lines run
// taller than their boxes or break inside a word: "<name>: <text>" each.
inline std::vector<std::string> overflowingTexts(
    const std::vector<std::shared_ptr<TLNode>>& objects) {
    std::vector<std::string> out;
    auto check = [&](const std::shared_ptr<TLText>& t, const std::string& name) {
        if (!t || !t->getTextBox()) return;
        auto box = t->getTextBox();
        const auto& laid = box->layout();
        bool bad = laid.height > box->height() + 0.5;
        for (std::size_t i = 1; i < laid.lines.size(); ++i) {
            const auto& prev = laid.lines[i - 1];
            const auto& line = laid.lines[i];
            if (prev.glyphCount == 0 || line.glyphCount == 0) continue;
            if (laid.glyphs[line.firstGlyph].index ==
                laid.glyphs[prev.firstGlyph + prev.glyphCount - 1].index + 1)
                bad = true;
        }
        if (bad) out.push_back(name + ": " + t->getText());
    };
    for (const auto& node : objects) {
        if (auto t = std::dynamic_pointer_cast<TLText>(node)) check(t, node->name);
        if (auto b = std::dynamic_pointer_cast<TLButton>(node)) check(b->getLabel(), node->name);
    }
    return out;
}
// The same for the objects of the registered scene `sceneId`.
inline std::vector<std::string> overflowingTexts(const std::string& sceneId) {
    return overflowingTexts(sceneObjects(sceneId));
}

// The texts placed on the screen that read `text`, wherever they lie (a
// toast belongs to no scene).
inline std::vector<std::shared_ptr<TLText>> textsReading(const std::string& text) {
    std::vector<std::shared_ptr<TLText>> out;
    auto screen = TLScreen::current();
    if (!screen) return out;
    for (const auto& sprite : screen->sprites)
        if (auto t = std::dynamic_pointer_cast<TLText>(sprite); t && t->getText() == text)
            out.push_back(t);
    return out;
}

// Whether the object is visible on a layer the screen draws now.
inline bool drawnOnScreen(const TLObject& object) {
    auto screen = TLScreen::current();
    if (!screen || !object.layerId || !object.isVisible()) return false;
    const auto layer = screen->layers.find(*object.layerId);
    if (layer == screen->layers.end()) return false;
    const auto& drawn = screen->renderedLayers;
    return std::find(drawn.begin(), drawn.end(), layer->second) != drawn.end();
}

// The top-left corner of a text (its location) or of an image (its centre
// less half its size), as (top, left).
inline std::pair<double, double> topLeftOf(const std::shared_ptr<TLNode>& node) {
    if (auto b = std::dynamic_pointer_cast<TLButton>(node)) return topLeftOf(b->getDefaultImage());
    if (auto t = std::dynamic_pointer_cast<TLText>(node)) {
        const auto [x, y] = t->getLocation();
        return {y, x};
    }
    if (auto o = std::dynamic_pointer_cast<TLObject>(node)) {
        const auto [x, y] = o->getLocation();
        return {y - o->getOriginalHeight() / 2, x - o->getOriginalWidth() / 2};
    }
    return {0, 0};
}

// Where a text's last laid-out line ends, in design units (its top when it
// shows nothing).
inline double lastLineBottom(const std::shared_ptr<TLText>& text) {
    const double top = topLeftOf(text).first;
    if (!text || !text->getTextBox()) return top;
    const auto& lines = text->getTextBox()->layout().lines;
    return lines.empty() ? top : top + lines.back().top + lines.back().height;
}

// The lowest point the visible texts and pictures of the scene's layer
// reach: a text's last line, a picture's box.
inline double lowestOnLayer(const std::string& sceneId, const std::string& layerId) {
    double lowest = 0;
    auto consider = [&](const std::shared_ptr<TLObject>& o) {
        if (!o || !o->layerId || *o->layerId != layerId || !o->isVisible()) return;
        if (auto t = std::dynamic_pointer_cast<TLText>(o)) {
            lowest = std::max(lowest, lastLineBottom(t));
        } else {
            lowest = std::max(lowest, topLeftOf(o).first + o->getOriginalHeight());
        }
    };
    for (const auto& node : sceneObjects(sceneId)) {
        if (auto b = std::dynamic_pointer_cast<TLButton>(node)) {
            consider(b->getDefaultImage());
        } else {
            consider(std::dynamic_pointer_cast<TLObject>(node));
        }
    }
    return lowest;
}

// The wider action buttons (large, xlarge, upgrade) carry a rivet at each
// end, 7 to 13 units in from the picture's side. The labels of the scene's
// shown buttons of those kinds whose lines come nearer than 6 units to a
// rivet (the letters' outline takes about half of that): "<name>: <text>"
// each.
inline std::vector<std::string> labelsOnTheRivets(const std::string& sceneId) {
    constexpr double kRivetEnd = 13, kAir = 6;
    std::vector<std::string> out;
    for (const auto& node : sceneObjects(sceneId)) {
        auto b = std::dynamic_pointer_cast<TLButton>(node);
        if (!b || !b->visible || !b->getLabel() || !b->getDefaultImage()) continue;
        const std::string& picture = b->getDefaultImage()->getImageName();
        if (picture.find("btn_action_large") == std::string::npos &&
            picture.find("btn_action_xlarge") == std::string::npos &&
            picture.find("btn_action_upgrade") == std::string::npos)
            continue;
        auto& label = *b->getLabel();

        auto box = label.getTextBox();
        if (!box || label.getText().empty()) continue;
        const double x = label.getLocation().first;
        const double left = b->getDefaultImage()->getLocation().first -
                            b->getDefaultImage()->getOriginalWidth() / 2;
        const double right = left + b->getDefaultImage()->getOriginalWidth();
        const auto& laid = box->layout();
        for (const auto& line : laid.lines) {
            if (line.glyphCount == 0) continue;
            const double start = x + laid.glyphs[line.firstGlyph].x;
            if (start < left + kRivetEnd + kAir || start + line.width > right - kRivetEnd - kAir) {
                out.push_back(node->name + ": " + label.getText());
                break;
            }
        }
    }
    return out;
}

}  // namespace cragholm::test
