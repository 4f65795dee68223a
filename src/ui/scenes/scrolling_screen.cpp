/*
 * Runs the life of an exclusive scene with scrolling pages: the opening report, the frame, the
 * input listeners and a single teardown. The steps share one scroller that startScreen creates, so
 * it has to run before content is bounded or input arrives. Touch and wheel events then pass
 * through guarded listeners into the scroller, and the offset and limit getters read its state
 * back. Closing removes the listeners, reports the page and releases the objects, either through
 * Scene or at once.
 */
#include "ui/scenes/scrolling_screen.hpp"

#include "analytics/analytics.hpp"
#include "core/config.hpp"
#include "core/memory.hpp"
#include "core/sound.hpp"
#include "tiralon/tl_listeners.hpp"
#include "ui/effects/clear_ui_elements.hpp"
#include "ui/scenes/content_extent.hpp"
#include "ui/ui_utils.hpp"
#include "world/hero/hero.hpp"

namespace cragholm {

namespace {

Scene::Options screenOptions(const std::string& baseName, std::optional<Color> clearColor) {
    Scene::Options o;
    o.baseName = baseName;
    o.clearColor = clearColor;
    o.exclusive = true;
    o.catchAllClicks = true;
    return o;
}

}  // namespace

// The base is built first, from copies of the base name and clear colour, so moving the other
// members out of `screen` afterwards takes nothing it needs.
ScrollingScreen::ScrollingScreen(Screen screen)
    : Scene(screenOptions(screen.baseName, screen.clearColor)),
      pageName_(std::move(screen.pageName)),
      hero_(std::move(screen.hero)),
      releaseAtOnce_(screen.releaseAtOnce) {}

void ScrollingScreen::startScreen() {
    Analytics::onScreenChanged(pageName_, "open", reportedHero());
    scroll_.emplace(id(), layerId());
}

std::shared_ptr<TLButton> ScrollingScreen::buildListFrame(const Frame& frame) {
    const SceneParams scene = getSceneParams();
    addLayer("list");
    addLayer("HUD");
    // "HUD" comes last, so the header and close button cover rows that scroll beneath them and are
    // found first by touches.
    setRenderTable({"", "list", "HUD"});
    if (!config().low_memory) {
        keep("bg",
             UIUtils::createSceneBackgroundImage(
                 UIUtils::commonPath(UIUtils::makeDeviceAdaptedImageNameIfNeeded("bg") + ".jpg"),
                 layerId()));
    }
    auto header = UIUtils::createSceneHeader(scene.top, scene.left, layerId("HUD"),
                                             frame.headerLevel, frame.title, frame.titleWidth);
    keep("header", header.image);
    if (header.title) UIUtils::fitTextInBox(*keep("title", header.title), 24);
    return keep("btnClose", UIUtils::createActionButton(
                                "close", std::nullopt, scene.top + kCloseTop, closeButtonLeft(),
                                layerId("HUD"), frame.closeLevel, guarded([this] {
                                    playSoundFX("menu_click");
                                    close();
                                })));
}

double ScrollingScreen::closeButtonLeft() const {
    const SceneParams scene = getSceneParams();
    // The width comes from the button table: with a scene at left 0 and 1000 wide, the 102-wide
    // button lands at 1000 - 102 - 10 = 888.
    const double closeWidth = UIUtils::action_btn_info().at("close").width;
    return scene.left + scene.width - closeWidth - kCloseRight;
}

void ScrollingScreen::boundScrollToContent(const std::string& layer) {
    const SceneParams scene = getSceneParams();
    // Only what objects() holds at this moment is measured, so an object not kept there cannot
    // extend the scroll.
    const double bottom = contentBottom(objects(), layer, scene.top);
    scroll_->setBound(layer, scrollBoundFor(bottom, scene.top + scene.height, kContentEndMargin));
}

void ScrollingScreen::listenForScrolling() {
    // Call once per opening: closeScreen removes just the two ids stored here, and a second call
    // would overwrite them.
    touchListener_ = TLListeners.addEventListener(
        "touch",
        TLWrappedEventListener::Function(guarded([this](TLEvent& e) { scroll_->onTouch(e); })));
    wheelListener_ = TLListeners.addEventListener(
        "scroll",
        TLWrappedEventListener::Function(guarded([this](TLEvent& e) { scroll_->onWheel(e); })));
}

double ScrollingScreen::scrollOffset() const {
    if (!scroll_ || !scroll_->active()) return 0;
    return scroll_->offset(*scroll_->active());
}

double ScrollingScreen::scrollLimit() const {
    if (!scroll_ || !scroll_->active()) return 0;
    // A page with no bound set reads as 0, the same as one that cannot scroll.
    return scroll_->bound(*scroll_->active()).value_or(0);
}

bool ScrollingScreen::closeScreen(const std::function<void()>& report) {
    if (!isOpen()) return false;
    TLListeners.removeEventListener("touch", touchListener_);
    TLListeners.removeEventListener("scroll", wheelListener_);
    // The closing is reported before `report` runs, so a screen opened from `report` logs its
    // opening after this one's closing.
    return closeScene([&] {
        Analytics::onScreenChanged(pageName_, "close", reportedHero());
        if (report) report();
    });
}

void ScrollingScreen::releaseObjects() {
    if (!releaseAtOnce_) {
        Scene::releaseObjects();
        return;
    }
    // The objects are taken out and cleared before cleanMemory, because textures they still use
    // could not be freed.
    UIUtils::clearUIElements(std::make_shared<UIUtils::UIElements>(takeObjects()), true);
    cleanMemory(false);
}

}  // namespace cragholm
