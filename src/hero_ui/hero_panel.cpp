/*
 * Holds what the hero panels have in common: placement, page wrapping, guarded buttons and a
 * one-time release. A panel draws into the groups of UI, and the presence of UI is also what marks
 * it as alive. Release ends the lifetime token, empties UI and hands the groups to a clean-up that
 * no longer needs the panel.
 */
#include "hero_ui/hero_panel.hpp"

#include "core/sound.hpp"
#include "host/base/coroutine.hpp"
#include "tiralon/tl_factory.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm {

// A linear search keeps the groups in creation order, which is their release order. Adding a group
// can move the others, so don't hold a returned reference across a call with a new name.
UIUtils::UIElements& PanelUI::group(const std::string& name) {
    for (auto& [id, elements] : groups)
        if (id == name) return elements;
    groups.emplace_back(name, UIUtils::UIElements{});
    return groups.back().second;
}

HeroPanel::HeroPanel(double w, double h, std::string layerId, std::optional<int> baseLevel,
                     std::string folder)
    : width(w),
      height(h),
      UI(PanelUI{}),
      resourcesPath(std::move(folder)),
      layerId_(std::move(layerId)),
      baseLevel_(baseLevel.value_or(1)) {}

HeroPanel::HeroPanel(double t, double l, const SceneParams& rect, double w, double h,
                     std::string layerId, std::optional<int> baseLevel, std::string folder)
    : HeroPanel(w, h, std::move(layerId), baseLevel, std::move(folder)) {
    top = t;
    // Reads width, which the delegated constructor has already set: on a rectangle 1024 wide, a
    // 640 panel with left -1 lands at 512 - 320 = 192.
    left = placedLeft(l, width, rect);
    sounds = {"menu_click"};
}

double HeroPanel::placedLeft(double left, double panelWidth, const SceneParams& rect) {
    return left < 0 ? rect.width / 2 - panelWidth / 2 : left;
}

int HeroPanel::wrappedPage(int page, int pages) {
    if (pages <= 0) return 1;
    if (page < 1) return pages;
    if (page > pages) return 1;
    return page;
}

std::string HeroPanel::picture(const std::string& file) const {
    return UIUtils::commonPath(resourcesPath + file);
}

std::shared_ptr<TLButton> HeroPanel::clickButton(const std::string& base, double t, double l,
                                                 int above, const std::string& name,
                                                 std::function<void()> act) {
    TLButtonOptions o;
    o.layer = layerId();
    o.top = t;
    o.left = l;
    o.imageOver = base + "_h.png";
    o.imageSelected = base + "_s.png";
    // The guard takes a weak pointer to the panel, so buttons must be made once a shared pointer
    // owns it, not in a constructor.
    o.onTouchUp = guarded([act = std::move(act)] {
        playSoundFX("menu_click");
        act();
    });
    auto button = TLFactory::createButton(base + ".png", o);
    if (!button) return nullptr;
    button->name = name;
    button->setLevel(level(above));
    return button;
}

namespace {

// Removes the groups one after the other, yielding a frame after each when
// allowed.
host::Task removeGroups(std::vector<std::shared_ptr<UIUtils::UIElements>> groups, bool canYield) {
    for (auto& g : groups) {
        UIUtils::clearUIElements(g, true);
        if (canYield) co_await host::nextFrame();
    }
}

}  // namespace

void HeroPanel::release(bool sync, bool canYield) {
    if (!UI) return;
    token_.end();  // pending uses, popup answers and timers of the panel are dropped
    // Runs while UI is still filled, so an override can reach the panel's groups.
    removeItemIcons();
    PanelUI ui = std::move(*UI);
    // From here released() is true, and a second release returns at its first line.
    UI.reset();
    std::vector<std::shared_ptr<UIUtils::UIElements>> groups;
    groups.push_back(std::make_shared<UIUtils::UIElements>(std::move(ui.labels)));
    groups.push_back(std::make_shared<UIUtils::UIElements>(std::move(ui.buttons)));
    groups.push_back(std::make_shared<UIUtils::UIElements>(std::move(ui.images)));
    for (auto& [name, elements] : ui.groups)
        groups.push_back(std::make_shared<UIUtils::UIElements>(std::move(elements)));
    sounds.clear();
    dropState();
    if (sync) {
        for (auto& g : groups)
            UIUtils::clearUIElements(g, true);
    } else {
        // The coroutine owns the groups through shared pointers, so the panel itself may be
        // destroyed before the last one is cleared.
        host::coroutines().spawn(removeGroups(std::move(groups), canYield));
    }
}

}  // namespace cragholm
