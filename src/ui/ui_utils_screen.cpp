// Backgrounds, the header, the toast, picture names, numbers and positions.
#include <algorithm>
#include <cmath>

#include "core/config.hpp"
#include "core/delayed_call.hpp"
#include "core/fonts.hpp"
#include "core/log.hpp"
#include "tiralon/tl_screen.hpp"
#include "ui/scenes/scenes_manager.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm::UIUtils {

namespace {
// How small a text may get to fit its box, as a share of its size.
constexpr double kSmallestTextShare = 0.6;
}  // namespace

// Drops the fraction towards zero: 12.9 gives "12" and -3.7 gives "-3". NaN and the infinities
// give "0". The clamp comes before the cast because converting a double outside the range of long
// long is undefined.
std::string wholeNumberText(double value) {
    if (!std::isfinite(value)) return "0";
    const double whole = std::trunc(std::clamp(value, -9.0e15, 9.0e15));
    return std::to_string(static_cast<long long>(whole));
}

// Halves the space left over on each axis and adds the scene's own offset. In a scene with top 0
// and height 768, a box 300 high gets top 234. A box larger than the scene starts before the
// scene's edge.
SceneParams centredBox(double width, double height) {
    const SceneParams scene = getSceneParams();
    return {scene.top + (scene.height - height) / 2, scene.left + (scene.width - width) / 2, width,
            height};
}

// Converts through the named layer, so a hit test on a scrolled or moved layer uses that layer's
// coordinates. With no current screen, or no such layer on it, the event's own coordinates come
// back unchanged.
host::Point eventPosition(const TLEvent& event, const std::string& layerId) {
    if (auto screen = TLScreen::current()) {
        if (auto it = screen->layers.find(layerId); it != screen->layers.end() && it->second)
            return it->second->wndToWorld(event.x, event.y);
    }
    return {event.x, event.y};
}

// Creates the text at its full size and then shrinks it if it overflows, down to 60% of that size:
// 30 may become 18. The result of the fitting is dropped, so a very long text can still overflow
// at the smallest size.
std::shared_ptr<TLText> createRoleText(const std::string& layerId, const std::string& text,
                                       const SceneParams& box, const std::string& fontRole,
                                       double size, TLJustify alignment, int level,
                                       TLJustify valignment) {
    TLTextOptions o;
    o.layer = layerId;
    o.top = box.top;
    o.left = box.left;
    o.width = box.width;
    o.height = box.height;
    o.font = fontFile(fontRole);
    o.size = size;
    o.alignment = alignment;
    o.valignment = valignment;
    auto t = TLFactory::createText(text, o);
    t->setLevel(level);
    fitTextInBox(*t, size * kSmallestTextShare);
    return t;
}

// Tests the laid-out lines against the box: their number, total height, widths, and breaks inside
// words. A maxLines of zero or less sets no limit, and a text without a box counts as fitting. The
// half unit of slack absorbs rounding. A box 148 wide with a padding of 19 accepts lines up to
// 110.5.
bool textFitsBox(const TLText& text, double sidePadding, int maxLines) {
    auto box = text.getTextBox();
    if (!box) return true;
    const auto& laid = box->layout();
    if (maxLines > 0 && static_cast<int>(laid.lines.size()) > maxLines) return false;
    if (laid.height > box->height() + 0.5) return false;
    for (const auto& line : laid.lines)
        if (line.width > box->width() - 2 * sidePadding + 0.5) return false;
    // A break inside a word leaves no character out between two lines.
    for (std::size_t i = 1; i < laid.lines.size(); ++i) {
        const auto& prev = laid.lines[i - 1];
        const auto& line = laid.lines[i];
        // A line without glyphs has no first or last character to compare, and the index
        // arithmetic below needs at least one glyph in the previous line.
        if (prev.glyphCount == 0 || line.glyphCount == 0) continue;
        // Consecutive indexes mean a split word. If "iron door" breaks at its space, the last
        // glyph has index 3 and the next one 5, which is fine; "do" and "or" would give 6 and 7,
        // so the text is refused.
        if (laid.glyphs[line.firstGlyph].index ==
            laid.glyphs[prev.firstGlyph + prev.glyphCount - 1].index + 1)
            return false;
    }
    return true;
}

// Lowers the size one unit at a time until the text fits or the next step would fall below
// minSize. From 42 with a minimum of 25.2 it stops at 26 at the latest. It never enlarges a text,
// and returns false when there is no box or style to work with.
bool fitTextInBox(TLText& text, double minSize, double sidePadding, int maxLines) {
    if (!text.getTextBox() || !text.style) return false;
    for (double size = text.style->size;
         !textFitsBox(text, sidePadding, maxLines) && size - 1 >= minSize;) {
        size -= 1;
        text.setTextSize(size);
        text.size = size;
    }
    // Measured once more, because the loop also ends when the minimum is reached with the text
    // still too large.
    return textFitsBox(text, sidePadding, maxLines);
}

// The riveted buttons (148 units wide and more, rivets up to 13 units in
// from each end) keep their labels at least 6 units clear of the rivets.
double buttonLabelMargin(double boxWidth) {
    constexpr double kLeast = 12, kShare = 1.0 / 12;
    constexpr double kRivetedWidth = 148, kRivetEnd = 13, kRivetAir = 6;
    // The fixed minimum rules on narrow buttons and the twelfth on wide ones. Width 120 gives 12,
    // width 148 gives 19 (a twelfth would be 12.3), and width 240 gives 20. The twelfth overtakes
    // the 19 units above width 228.
    const double least = boxWidth >= kRivetedWidth ? kRivetEnd + kRivetAir : kLeast;
    return std::max(least, boxWidth * kShare);
}

// The box is checked here first because its width decides the margin. A label without a box is
// reported as fitting, whereas fitTextInBox would report false.
bool fitButtonLabel(TLText& label, double minSize) {
    auto box = label.getTextBox();
    if (!box) return true;
    return fitTextInBox(label, minSize, buttonLabelMargin(box->width()));
}

// Covers the whole scene with black at alpha 0.75, on level 0 so that it stays beneath the popup's
// background on level 1. Returns null when the rectangle can't be made.
std::shared_ptr<TLObject> createPopupShade(const std::string& layerId) {
    constexpr double kShade = 0.75;
    const SceneParams scene = getSceneParams();
    TLShapeOptions o;
    o.layer = layerId;
    o.rgb = {0, 0, 0};
    auto shade = TLFactory::createRect(scene.top, scene.left, scene.width, scene.height, o);
    if (!shade) return nullptr;
    shade->setAlpha(kShade);
    shade->setLevel(0);
    return shade;
}

// Only the top and left of the box are used; the picture isn't scaled to its width and height. The
// result is null when the picture can't be created.
std::shared_ptr<TLObject> createPopupBackground(const SceneParams& box,
                                                const std::string& layerId) {
    TLPlaceOptions at;
    at.layer = layerId;
    at.top = box.top;
    at.left = box.left;
    auto image = TLFactory::createImage(commonPath("confirm/popup_bg.png"), at);
    if (image) image->setLevel(1);
    return image;
}

// The suffix goes on the bare name, so callers append the extension afterwards: "header" becomes
// "header_ipad" and then "header_ipad.png". The iPad test wins if both flags are set.
std::string makeDeviceAdaptedImageNameIfNeeded(const std::string& name) {
    if (config().isIPad) return name + "_ipad";
    if (config().isSteam) return name + "_pc";
    return name;
}

std::shared_ptr<TLObject> createSceneBackgroundImage(const std::string& path,
                                                     const std::string& layerId) {
    TLPlaceOptions at;
    at.layer = layerId;
    auto image = TLFactory::createImage(path, at);
    if (!image) return nullptr;
    image->setLevel(1);
    const double w = image->getOriginalWidth(), h = image->getOriginalHeight();
    // The check for positive sizes keeps the divisions below from dividing by zero. Each axis is
    // scaled on its own, so the proportions may change: 1024 by 768 on a 1280 by 768 screen is
    // stretched 1.25 times in width only.
    if (w > 0 && h > 0 && (w != TLFactory::width || h != TLFactory::height)) {
        image->setScale(TLFactory::width / w, TLFactory::height / h);
        // Placed after scaling, so that it is the scaled picture's corner that lands on the
        // origin.
        image->setTopLeftLocation(0, 0);
    }
    return image;
}

// Returns the picture and the title separately; either may be empty, the title when none was asked
// for. The title sits three levels above the picture, leaving two levels free between them.
SceneHeader createSceneHeader(double top, double left, const std::string& layerId,
                              std::optional<int> level, const std::optional<std::string>& title,
                              double titleWidth) {
    constexpr double kTitleHeight = 48;  // the height of a close button
    const int at = level.value_or(1);
    SceneHeader header;
    TLPlaceOptions o;
    o.layer = layerId;
    o.top = top;
    o.left = left;
    header.image = TLFactory::createImage(
        commonPath(makeDeviceAdaptedImageNameIfNeeded("header") + ".png"), o);
    if (header.image) header.image->setLevel(at);
    if (!title) return header;
    TLTextOptions t;
    t.layer = layerId;
    t.top = top + 11;
    t.width = titleWidth;
    t.height = kTitleHeight;
    t.font = fontFile("heading");
    t.size = 42;
    t.valignment = TLJustify::Center;
    if (config().isSteam) {
        t.alignment = TLJustify::Right;
        // The box ends 10 units short of left + 512. With left at 0 and a titleWidth of 300 it
        // starts at 202 and ends at 502.
        t.left = left + 512 - titleWidth - 10;
    } else {
        t.alignment = TLJustify::Center;
        t.left = left + (config().sceneSize.width - titleWidth) / 2;
    }
    header.title = TLFactory::createText(*title, t);
    header.title->setTextColor(255, 255, 0);
    header.title->setLevel(at + 3);
    return header;
}

// Returns at once and leaves the removal to a delayed call. Any position other than "top" or
// "center", including none, means the bottom: in a scene with top 0 and height 768 the strip
// starts at 713.
void showToast(const std::string& layerId, const std::string& text, std::optional<double> duration,
               std::function<void()> callback, const std::optional<std::string>& position,
               std::optional<int> level) {
    constexpr double kStripHeight = 50;
    print("Show Toast", text);
    const int at = level.value_or(100);
    // A missing, zero or negative duration falls back to the default, so a toast can't be asked to
    // vanish immediately.
    const double seconds = duration && *duration > 0 ? *duration : toastDefaultDuration;
    const SceneParams scene = getSceneParams();
    const Config& c = config();
    double top = scene.top + scene.height - 5 - kStripHeight;
    if (position == "top") {
        top = scene.top + (c.isSteam ? 90 : 5);
    } else if (position == "center") {
        top = scene.top + (scene.height - kStripHeight) / 2;
    }
    TLPlaceOptions o;
    o.layer = layerId;
    o.top = top;
    o.left = scene.left;
    auto strip = TLFactory::createImage(
        commonPath(makeDeviceAdaptedImageNameIfNeeded("confirm/toast") + ".png"), o);
    if (strip) strip->setLevel(at);
    TLTextOptions t;
    t.layer = layerId;
    t.top = top;
    t.left = scene.left + 10;
    t.width = c.isSteam ? c.sceneSize.content_width.value_or(768) - 20 : scene.width;
    t.height = kStripHeight;
    t.font = fontFile("toast");
    t.size = 32;
    t.alignment = TLJustify::Left;
    t.valignment = TLJustify::Center;
    auto label = TLFactory::createText(text, t);
    label->setLevel(at + 1);
    // The toast owns its two objects; it outlives whatever screen showed it.
    callWithDelay(seconds, [label, strip, callback = std::move(callback)] {
        // The closure's shared pointers keep both objects alive until now. The callback runs last,
        // when the toast is already off the screen.
        label->remove();
        if (strip) strip->remove();
        if (callback) callback();
    });
}

// Searches the stack from its top for a scene that is rendered, visible and has layers to draw,
// and uses the last layer in its render table. Stack entries without a record are skipped. If no
// scene qualifies, the text only goes to the log.
void showToastOnTopScene(const std::string& text, std::optional<double> duration,
                         const std::optional<std::string>& position) {
    auto& registry = ScenesManager::registry();
    for (auto it = registry.scenesStack.rbegin(); it != registry.scenesStack.rend(); ++it) {
        const auto found = registry.scenes.find(*it);
        if (found == registry.scenes.end()) continue;
        const ScenesManager::SceneRecord& scene = found->second;
        if (!scene.rendered || !scene.visible || scene.renderTable.empty()) continue;
        showToast(scene.renderTable.back(), text, duration, {}, position);
        return;
    }
    print("[WARN] UI> No screen to show the toast on:", text);
}

}  // namespace cragholm::UIUtils
