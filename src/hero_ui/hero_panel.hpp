#pragma once
// What every hero panel shares: the report record a panel calls back
// through, and the base of the panels themselves.
//
// A panel is not a scene: it registers nothing and owns no layer. The
// embedding scene (dungeon, fight, inventory screen, chest screen, village)
// creates it on one of its own layers at a base drawing level, calls its
// refresh operations when the hero changed elsewhere, and releases it with
// `release(true)` from its own clean-up. Panels change the hero and the
// chest in memory only: the embedding scene saves, reports to the analytics
// facade, charges mana and action points and refreshes its other panels
// after each report (never the reporting one, the `caller`).
//
//   HeroInventoryCallbacks cb;
//   cb.onItemDropped = [this](const auto& item, auto quantity, HeroPanel* caller) {
//       refreshAllBut(caller);
//   };
//   inventory_ = UIHeroInventory::create(top, -1, getSceneParams(), hero, nullptr, {}, "drop",
//                                        true, layerId(), 1, cb);
//   ...
//   inventory_->release(true);
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/base/lifetime.hpp"
#include "tiralon/tl_button.hpp"
#include "tiralon/tl_event.hpp"
#include "tiralon/tl_factory_layout.hpp"
#include "ui/effects/clear_ui_elements.hpp"

namespace cragholm {

class Entity;
class HeroPanel;

// The reports of the panels to the scene that embeds them. Every field is
// optional; a panel calls only those that are set. `caller` is the panel
// that reports. The item passed may already be spent (a potion whose last
// unit was drunk, a sold weapon): read only its class, package, ids, price
// and mana cost.
struct HeroInventoryCallbacks {
    using ItemPtr = std::shared_ptr<Entity>;
    // The panel changed the hero's values or gold. The equipment panel
    // reports it with no caller when the hero-upgrade screen it opened came
    // back with a change.
    std::function<void(HeroPanel* caller)> onHeroInfoUpdated;
    // The hero's picture on the equipment panel was touched and released.
    std::function<void(TLEvent* event)> onHeroClick;
    // 0.75 s after use or equip was pressed. `apply` performs the use: the
    // scene calls it exactly once (at once or after an effect of its own),
    // never after it closed. Without this field the panel applies the use.
    std::function<void(const ItemPtr& item, std::function<void()> apply, HeroPanel* caller)>
        onItemMustBeUsed;
    // A use or an equip took effect (every item class).
    std::function<void(const ItemPtr& item, HeroPanel* caller)> onItemUsed;
    // An item left the hero or the chest (dropped, sold, moved). `quantity`:
    // the units moved of potions, spells and articles; none for weapons and
    // armour from the list panels; 1 from the equipment panel.
    std::function<void(const ItemPtr& item, std::optional<double> quantity, HeroPanel* caller)>
        onItemDropped;
    // After the blacksmith reported a paid repair.
    std::function<void(const ItemPtr& item, HeroPanel* caller)> onItemRepaired;
    // After an upgrade was paid and applied.
    std::function<void(const ItemPtr& item, HeroPanel* caller)> onItemUpgraded;
    // After a purchase was paid and the item added (the shop panel).
    std::function<void(const ItemPtr& item, HeroPanel* caller)> onItemPurchased;
};

// The display objects of a panel, in the groups its release removes one
// after the other: labels, buttons, images, then the panel's own groups.
struct PanelUI {
    UIUtils::UIElements labels;
    UIUtils::UIElements buttons;
    UIUtils::UIElements images;
    // The panel's own groups, in release order (bars, slots, pictograms...).
    std::vector<std::pair<std::string, UIUtils::UIElements>> groups;
    // One of the own groups by name (made empty on first use).
    UIUtils::UIElements& group(const std::string& name);
};

class HeroPanel : public std::enable_shared_from_this<HeroPanel> {
  public:
    virtual ~HeroPanel() = default;
    HeroPanel(const HeroPanel&) = delete;
    HeroPanel& operator=(const HeroPanel&) = delete;

    // Where the panel was placed (after the defaults of create) and its size.
    double top = 0, left = 0;
    double width = 0, height = 0;
    // The panel's display objects; none once released.
    std::optional<PanelUI> UI;
    // The sound ids the panel plays.
    std::vector<std::string> sounds;
    // The panel's picture folder under the common resources.
    std::string resourcesPath;

    // Removes the panel, once: the item icons at once, then its groups one
    // after the other, at once with `sync`, else from a coroutine of its own
    // that yields a frame after each group when `canYield` is set. After it
    // no operation but release may be called, and pending work is dropped.
    void release(bool sync = true, bool canYield = false);
    bool released() const { return !UI; }

    // The layer every object of the panel is drawn on.
    const std::string& layerId() const { return layerId_; }
    int baseLevel() const { return baseLevel_; }

    // The left a panel of that width takes: a negative left centres it on
    // the rectangle's width alone (the rectangle's own left is not added).
    static double placedLeft(double left, double panelWidth, const SceneParams& rect);
    // A page number of a list of `pages`: below 1 the last, above the last
    // 1 (1 for an empty list).
    static int wrappedPage(int page, int pages);

  protected:
    HeroPanel(double width, double height, std::string layerId, std::optional<int> baseLevel,
              std::string resourcesPath);
    // A panel at `top` and at the left placedLeft gives on the rectangle,
    // playing "menu_click".
    HeroPanel(double top, double left, const SceneParams& rect, double width, double height,
              std::string layerId, std::optional<int> baseLevel, std::string resourcesPath);

    // The item panels remove their item icons at once (first step of release).
    virtual void removeItemIcons() {}
    // Drops the panel's selection and own records (last step of release).
    virtual void dropState() {}

    // A handler that does nothing once the panel is released (buttons,
    // touches, popup answers).
    template <class F>
    auto guarded(F fn) {
        return [weak = weak_from_this(), fn = std::move(fn)](auto&&... args) mutable {
            auto self = weak.lock();
            if (!self || self->released()) return;
            if constexpr (std::is_invocable_v<F&, decltype(args)...>)
                fn(std::forward<decltype(args)>(args)...);
            else  // (through a generic lambda, so clang checks it only when taken)
                [](auto& f, auto&&...) { f(); }(fn, args...);
        };
    }
    // Carried by the panel's delayed calls and coroutines: gone once the
    // panel is released.
    std::weak_ptr<const void> lifetime() const { return token_.token(); }

    // Keeps an object in one of the groups (a null object is skipped) and
    // gives it back.
    template <class T>
    std::shared_ptr<T> keepIn(UIUtils::UIElements& group, std::shared_ptr<T> node) {
        if (node) group.push_back(node);
        return node;
    }
    // The path of a picture of the panel's folder.
    std::string picture(const std::string& file) const;
    // A button of the picture "<base>.png" (a path without its extension)
    // with its "_h" (pressed) and "_s" (selected) pictures, at (top, left) on
    // the panel's layer, `above` levels over the base level, named. A touch
    // plays "menu_click", then runs `act` while the panel lives. Null when
    // the picture is missing.
    std::shared_ptr<TLButton> clickButton(const std::string& base, double top, double left,
                                          int above, const std::string& name,
                                          std::function<void()> act);
    // A drawing level relative to the base level.
    int level(int above) const { return baseLevel_ + above; }

  private:
    std::string layerId_;
    int baseLevel_ = 1;
    host::Lifetime token_;
};

}  // namespace cragholm
