#include "village/scrolling_screen.hpp"

#include "analytics/analytics.hpp"
#include "core/config.hpp"
#include "core/memory.hpp"
#include "core/sound.hpp"
#include "tiralon/tl_listeners.hpp"
#include "ui/effects/clear_ui_elements.hpp"
#include "ui/ui_utils.hpp"
#include "village/stats/stats_screen_layout.hpp"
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

ScrollingScreen::ScrollingScreen(const std::string& baseName, std::string pageName,
                                 std::shared_ptr<Hero> hero, std::optional<Color> clearColor)
    : Scene(screenOptions(baseName, clearColor)),
      pageName_(std::move(pageName)),
      hero_(std::move(hero)) {}

void ScrollingScreen::startScreen() {
    Analytics::onScreenChanged(pageName_, "open", hero_.get());
    scroll_.emplace(id(), layerId());
}

std::shared_ptr<TLButton> ScrollingScreen::buildListFrame(const std::string& title,
                                                          double titleWidth, int level) {
    const SceneParams scene = getSceneParams();
    addLayer("list");
    addLayer("HUD");
    setRenderTable({"", "list", "HUD"});
    if (!config().low_memory) {
        keep("bg",
             UIUtils::createSceneBackgroundImage(
                 UIUtils::commonPath(UIUtils::makeDeviceAdaptedImageNameIfNeeded("bg") + ".jpg"),
                 layerId()));
    }
    auto header =
        UIUtils::createSceneHeader(scene.top, scene.left, layerId("HUD"), level, title, titleWidth);
    keep("header", header.image);
    if (header.title) UIUtils::fitTextInBox(*keep("title", header.title), 24);
    const double closeWidth = UIUtils::action_btn_info().at("close").width;
    return keep("btnClose",
                UIUtils::createActionButton(
                    "close", std::nullopt, scene.top + StatsScreenLayout::kCloseTop,
                    scene.left + scene.width - closeWidth - StatsScreenLayout::kCloseRight,
                    layerId("HUD"), level + 5, guarded([this] {
                        playSoundFX("menu_click");
                        close();
                    })));
}

void ScrollingScreen::listenForScrolling() {
    touchListener_ = TLListeners.addEventListener(
        "touch",
        TLWrappedEventListener::Function(guarded([this](TLEvent& e) { scroll_->onTouch(e); })));
    wheelListener_ = TLListeners.addEventListener(
        "scroll",
        TLWrappedEventListener::Function(guarded([this](TLEvent& e) { scroll_->onWheel(e); })));
}

bool ScrollingScreen::closeScreen() {
    TLListeners.removeEventListener("touch", touchListener_);
    TLListeners.removeEventListener("scroll", wheelListener_);
    return closeScene([this] { Analytics::onScreenChanged(pageName_, "close", hero_.get()); });
}

void ScrollingScreen::releaseObjects() {
    UIUtils::clearUIElements(std::make_shared<UIUtils::UIElements>(takeObjects()), true);
    cleanMemory(false);
}

}  // namespace cragholm
