/*
 * Supplies a full-screen page with touch and wheel scrolling and reports its opening and closing
 * to analytics. A derived screen calls startScreen() before listenForScrolling(), since the
 * listeners pass their events to the scroll_ created there. closeScreen() takes the listeners away
 * again.
 */
#include "village/scrolling_screen.hpp"

#include "analytics/analytics.hpp"
#include "core/memory.hpp"
#include "tiralon/tl_listeners.hpp"
#include "ui/effects/clear_ui_elements.hpp"
#include "world/hero/hero.hpp"

namespace cragholm {

namespace {

Scene::Options screenOptions(const std::string& baseName) {
    Scene::Options o;
    o.baseName = baseName;
    o.exclusive = true;
    o.catchAllClicks = true;
    return o;
}

}  // namespace

ScrollingScreen::ScrollingScreen(const std::string& baseName, std::string pageName,
                                 std::shared_ptr<Hero> hero)
    : Scene(screenOptions(baseName)), pageName_(std::move(pageName)), hero_(std::move(hero)) {}

void ScrollingScreen::startScreen() {
    Analytics::onScreenChanged(pageName_, "open", hero_.get());
    scroll_.emplace(id(), layerId());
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
    // The listeners go before the scene closes, so neither event reaches scroll_ from then on; the
    // closing itself is reported from closeScene()'s callback.
    TLListeners.removeEventListener("touch", touchListener_);
    TLListeners.removeEventListener("scroll", wheelListener_);
    return closeScene([this] { Analytics::onScreenChanged(pageName_, "close", hero_.get()); });
}

void ScrollingScreen::releaseObjects() {
    // takeObjects() hands over the kept objects, and the shared holder carries them into the
    // clearing call.
    UIUtils::clearUIElements(std::make_shared<UIUtils::UIElements>(takeObjects()), true);
    cleanMemory(false);
}

}  // namespace cragholm
