#pragma once
// The on-screen controls of the dungeon scene: the hero's status bar, the
// menu and inventory buttons, the medallion that recentres the board, the
// selected weapon, the zoom buttons, the footer with the keys the hero
// collected and the magic running on him, the exit button of exit tiles,
// the pause veil and the red hit flash; on the combined desktop screen the
// hero's equipment and inventory panels in the right-hand column. Built
// once when the scene starts, released with it. What the buttons lead to
// is the scene's (its hooks) and the camera's; the slots' contents come
// from the scene and the magic timer.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dungeon/dungeon_hooks.hpp"
#include "dungeon/dungeon_state.hpp"
#include "dungeon/hud/hud_layout.hpp"
#include "dungeon/hud/key_slot.hpp"
#include "dungeon/hud/magic_slot.hpp"
#include "hero_ui/hero_panel.hpp"
#include "tiralon/tl_button.hpp"
#include "tiralon/tl_object.hpp"

namespace cragholm {

class CameraAndInput;
class HeroInfoPanel;
class HeroEquipmentPanel;
class HeroInventoryPanel;
class TLNode;

class DungeonHud {
  public:
    struct Layers {
        std::string dungeon, hud, inventory, equipment, paused;
    };
    // The menu and inventory buttons open the scene's menu and inventory
    // screen, the medallion and the zoom buttons move the camera, and the
    // exit button's OK closes the scene.
    DungeonHud(DungeonState& state, DungeonHooks& hooks, CameraAndInput& camera)
        : state_(state), hooks_(hooks), camera_(camera) {}
    // Where it will draw; button and popup handlers run only while
    // `lifetime` is alive.
    void attach(const HudLayout& layout, Layers layers, std::weak_ptr<const void> lifetime);

    // The controls and the panels (the panels given `callbacks`).
    void build(const HeroInventoryCallbacks& callbacks);
    // The exit button (hidden), the pause veil (hidden) and the hit flash
    // (hidden).
    void buildOverlays();

    // Runs the action of the named button when it exists and is shown and
    // enabled (the keys M and I).
    void press(const std::string& name);
    // The inventory panel (combined screen) shows that tab ("potions",
    // "spells", "weapons", "articles", "armors") at its first page with the
    // slot at row 1, column 1 selected.
    void selectInventoryTab(const std::string& tab);
    // A magic slot (numbered from 1) shows the effect (null empties it), or
    // its counter is rewritten; nothing for a slot that does not exist.
    void setMagic(int slot, const Magic* magic);
    void setMagicDuration(int slot, double ttl);

    // Chooses and shows the magic panel, the keys panel or neither.
    void toggleMagicKeysPanel(bool forceShowMagic, bool forceShowKeys);
    bool magicPanelShown() const { return magicPanelShown_; }
    bool keysPanelShown() const { return keysPanelShown_; }

    // Gives each collected key without a slot the next free slot; true when
    // a key was new. Keys beyond the last slot get none (logged once each).
    bool assignKeySlots(const std::set<std::string>& collectedKeys);
    // The selected weapon's picture on the weapon background (not combined).
    void showSelectedWeapon(Entity& weapon);

    // The exit button shown with its top-left corner there (one tile above
    // the exit tile), or hidden.
    void showExitButton(double top, double left);
    void hideExitButton();
    bool exitButtonShown() const;
    // The pause veil shown or hidden.
    void setPauseVeilVisible(bool visible);
    // The pause text in the middle of the scene, or below the popup that
    // paused the quest while one covers the middle.
    void placePauseText(bool popupOver);
    // The red rectangle over the scene shown or hidden.
    void setHitVisible(bool visible);
    // Enables each zoom button while the scale can go further its way.
    void updateZoomButtons(bool canZoomIn, bool canZoomOut);

    // Removes every control at once; the panels are released by
    // releasePanels.
    void release();
    void releasePanels();

    const HudLayout& layout() const { return layout_; }
    const std::shared_ptr<HeroInfoPanel>& heroInfo() const { return heroInfo_; }
    const std::shared_ptr<HeroEquipmentPanel>& heroEquipment() const { return heroEquipment_; }
    const std::shared_ptr<HeroInventoryPanel>& heroInventory() const { return heroInventory_; }
    const std::vector<KeySlot>& keySlots() const { return keySlots_; }
    std::vector<MagicSlot>& magicSlots() { return magicSlots_; }
    std::shared_ptr<TLButton> button(const std::string& name) const;
    std::shared_ptr<TLNode> object(const std::string& name) const;
    // The selected weapon's picture, or null.
    const std::shared_ptr<TLObject>& weaponPicture() const { return weaponPicture_; }

  private:
    template <class F>
    auto guard(F fn) {
        return [life = lifetime_, fn = std::move(fn)](TLEvent*) mutable {
            if (!life.expired()) fn();
        };
    }
    void click() const;
    template <class T>
    std::shared_ptr<T> add(const std::string& name, std::shared_ptr<T> node);
    std::shared_ptr<TLButton> makeButton(const std::string& name, const std::string& picture,
                                         const std::string& layer, TopLeft at, int level,
                                         bool withDisabled, bool disabledIsNormal,
                                         std::function<void()> action);
    std::shared_ptr<TLObject> makeStrip(const std::string& name, const std::string& picture,
                                        double top, int level, bool button);
    void buildControls();
    void buildPanels(const HeroInventoryCallbacks& callbacks);
    void buildFooter();
    void onKeySlotTapped(int index);
    void onMagicSlotTapped(int index);
    void showExitPrompt();

    DungeonState& state_;
    DungeonHooks& hooks_;
    CameraAndInput& camera_;
    Layers layers_;
    std::weak_ptr<const void> lifetime_;
    HudLayout layout_;
    std::vector<std::pair<std::string, std::shared_ptr<TLNode>>> objects_;
    std::shared_ptr<HeroInfoPanel> heroInfo_;
    std::shared_ptr<HeroEquipmentPanel> heroEquipment_;
    std::shared_ptr<HeroInventoryPanel> heroInventory_;
    std::vector<KeySlot> keySlots_;
    std::vector<MagicSlot> magicSlots_;
    std::set<std::string> keysWithoutSlot_;
    std::shared_ptr<TLObject> weaponPicture_;
    bool magicPanelShown_ = false, keysPanelShown_ = false;
};

}  // namespace cragholm
