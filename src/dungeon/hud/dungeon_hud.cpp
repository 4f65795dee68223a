/*
 * Builds, updates and removes the dungeon scene's controls, choosing them by the platform in the
 * layout. attach has to come first, since build and buildOverlays read the layout and layers it
 * stores and their handlers copy its lifetime. Most controls pass through add into one list of
 * named objects, which later calls search by name, doing nothing when a name is absent. Taps move
 * the camera, call scene hooks, switch the footer panels or open popups that pause the game.
 * release clears the named controls, slots and weapon picture, while releasePanels handles the
 * hero panels.
 */
#include "dungeon/hud/dungeon_hud.hpp"

#include <algorithm>
#include <utility>

#include "core/fonts.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/sound.hpp"
#include "dungeon/camera_and_input.hpp"
#include "entities/registry/entity.hpp"
#include "hero_ui/ui_hero_equipment.hpp"
#include "hero_ui/ui_hero_info.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "tiralon/tl_factory.hpp"
#include "ui/effects/clear_ui_elements.hpp"
#include "ui/entity_pictures.hpp"
#include "ui/popups/popup_confirm.hpp"
#include "ui/ui_utils.hpp"
#include "world/hero/hero.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {

// Drawing levels on the HUD layer.
constexpr int kCatcherLevel = 1;
// Shared by the buttons, the slots and the header picture. It has to stay above the footer
// pictures at 2 and the tap catchers at 1, or those strips would cover the controls.
constexpr int kControlLevel = 10;
constexpr int kFooterLevel = 2;
constexpr int kMedallionLevel = 11;
// The weapon picture lies on its background, which is at level 10, so it needs a higher one.
constexpr int kWeaponLevel = 12;
constexpr int kExitButtonLevel = 3;  // on the dungeon layer
// The pause veil's and the loading veil's text height.
constexpr double kVeilTextSize = 64;
constexpr double kPauseVeilAlpha = 0.5;
constexpr double kPanelsBackdropAlpha = 0.85;
constexpr int kBaseLevelPanels = 2;
constexpr int kStatusBarLevel = 10;

// Takes the name without its extension: the device adaptation works on the bare name and ".png" is
// added afterwards, so a caller passing "x.png" would end up with a doubled extension.
std::string adapted(const std::string& name) {
    return UIUtils::commonPath(UIUtils::makeDeviceAdaptedImageNameIfNeeded(name) + ".png");
}

}  // namespace

void DungeonHud::attach(const HudLayout& layout, Layers layers,
                        std::weak_ptr<const void> lifetime) {
    layout_ = layout;
    layers_ = std::move(layers);
    // guard copies this weak pointer at the moment a handler is made. A handler built before
    // attach would hold an empty pointer, which counts as expired, and its button would never act;
    // attaching again does not renew handlers already made.
    lifetime_ = std::move(lifetime);
}

// A name that is missing, or that belongs to something other than a button, is ignored, so a key
// may be pressed on a platform that lacks the control.
void DungeonHud::press(const std::string& name) {
    if (auto b = button(name)) b->trigger();
}

void DungeonHud::selectInventoryTab(const std::string& tab) {
    // The panel exists only on the combined screen, between buildPanels and releasePanels; at
    // other times there is no tab to select.
    if (!heroInventory_) return;
    heroInventory_->setSelectedTab(tab);
    heroInventory_->setSelectedTabPage(1);
    heroInventory_->setSelectedSlot(1, 1);
}

// Slots count from 1 and the vector from 0: with three slots, 3 reaches index 2, while 0 and 4 are
// ignored. The effect is copied into an optional, so nothing here keeps the caller's pointer.
void DungeonHud::setMagic(int slot, const Magic* magic) {
    if (slot < 1 || slot > static_cast<int>(magicSlots_.size())) return;
    magicSlots_[static_cast<std::size_t>(slot - 1)].setMagic(magic ? std::optional<Magic>(*magic)
                                                                   : std::nullopt);
}

void DungeonHud::setMagicDuration(int slot, double ttl) {
    if (slot < 1 || slot > static_cast<int>(magicSlots_.size())) return;
    magicSlots_[static_cast<std::size_t>(slot - 1)].setDuration(ttl);
}

// An empty btn_click in the state's sounds falls back to "menu_click".
void DungeonHud::click() const {
    playSoundFX(state_.sounds.btn_click.empty() ? std::string("menu_click")
                                                : state_.sounds.btn_click);
}

// Records the node for lookup by name and for release, and hands named ones to the scene's keep
// hook as well. A null node is passed straight back and not recorded, which lets callers create,
// add and test in a single `if`.
template <class T>
std::shared_ptr<T> DungeonHud::add(const std::string& name, std::shared_ptr<T> node) {
    if (!node) return node;
    objects_.emplace_back(name, node);
    if (hooks_.keep && !name.empty()) hooks_.keep(name, node);
    return node;
}

// Searches in the order of adding, so with a repeated name the first node added is the one found.
std::shared_ptr<TLNode> DungeonHud::object(const std::string& name) const {
    for (const auto& [n, node] : objects_)
        if (n == name) return node;
    return nullptr;
}

std::shared_ptr<TLButton> DungeonHud::button(const std::string& name) const {
    return std::dynamic_pointer_cast<TLButton>(object(name));
}

// Derives the pictures from one base name: "_h" for pressed and, on request, "_d" for disabled.
// disabledIsNormal is applied last and wins, giving a disabled button its ordinary look. The
// action is wrapped by guard here, so callers pass it bare.
std::shared_ptr<TLButton> DungeonHud::makeButton(const std::string& name,
                                                 const std::string& picture,
                                                 const std::string& layer, TopLeft at, int level,
                                                 bool withDisabled, bool disabledIsNormal,
                                                 std::function<void()> action) {
    const std::string base = UIUtils::commonPath(picture);
    TLButtonOptions o;
    o.layer = layer;
    o.top = at.top;
    o.left = at.left;
    o.imageOver = base + "_h.png";
    if (withDisabled) o.imageDisabled = base + "_d.png";
    if (disabledIsNormal) o.imageDisabled = base + ".png";
    o.onTouchUp = guard(std::move(action));
    auto made = TLFactory::createButton(base + ".png", o);
    if (made) made->setLevel(level);
    return add(name, made);
}

// A strip across the scene at that top, stretched to the scene's width: a
// button that catches taps (its pressed picture the same), or a picture.
std::shared_ptr<TLObject> DungeonHud::makeStrip(const std::string& name, const std::string& picture,
                                                double top, int level, bool button) {
    const SceneParams& s = layout_.scene;
    if (button) {
        TLButtonOptions o;
        o.layer = layers_.hud;
        o.top = top;
        o.left = s.left;
        o.imageOver = adapted(picture);
        o.onTouchUp = [](TLEvent*) {};
        auto made = TLFactory::createButton(adapted(picture), o);
        if (!made) return nullptr;
        made->setLevel(level);
        add(name, made);
        // Only the picture is returned; the button itself is found under its name through
        // button().
        return made->getDefaultImage();
    }
    TLPlaceOptions at;
    at.layer = layers_.hud;
    at.top = top;
    at.left = s.left;
    auto image = add(name, TLFactory::createImage(adapted(picture), at));
    if (image) {
        image->setLevel(level);
        // A width of 0 would divide by zero, and an equal width needs no scaling. A picture 640
        // wide in a scene 960 wide is scaled by 1.5 across and keeps its height; it is then placed
        // again so that its corner stays at the scene's left edge.
        if (image->getOriginalWidth() > 0 && image->getOriginalWidth() != s.width) {
            image->setScale(s.width / image->getOriginalWidth(), 1);
            image->setTopLeftLocation(top, s.left);
        }
    }
    return image;
}

// The overlays are not part of this: until buildOverlays has run, the calls for the exit button,
// the pause veil and the hit flash find no object and do nothing.
void DungeonHud::build(const HeroInventoryCallbacks& callbacks) {
    buildControls();
    buildPanels(callbacks);
    buildFooter();
}

void DungeonHud::buildControls() {
    const HudLayout& l = layout_;
    const bool phone = l.platform == HudPlatform::phone;
    const bool combined = l.platform == HudPlatform::combined;
    if (phone) {
        makeStrip("headerCatcher", "dungeon/bg_header_btn", l.scene.top, kCatcherLevel, true);
        makeStrip("headerPicture", "dungeon/bg_header", l.scene.top, kControlLevel, false);
    }
    heroInfo_ = UIHeroInfo::create(l.statusBar.top, l.statusBar.left, l.scene, &state_.dungeon,
                                   layers_.hud, kStatusBarLevel);
    add("btnMenu",
        UIUtils::createActionButton("small", Lang::text("Dungeon", "btn_menu"), l.menuButton.top,
                                    l.menuButton.left, layers_.hud, kControlLevel, guard([this] {
                                        click();
                                        if (hooks_.showMenu) hooks_.showMenu();
                                    })));
    // The combined screen has its inventory open in the column, so it gets neither this button nor
    // the weapon background and medallion. showSelectedWeapon returns early there to match.
    if (!combined) {
        TLButtonOptions o;
        o.layer = layers_.hud;
        o.top = l.inventoryButton.top;
        o.left = l.inventoryButton.left;
        o.onTouchUp = guard([this] {
            click();
            if (hooks_.showHeroInventory) hooks_.showHeroInventory();
        });
        if (auto b = add("btnInventory", TLFactory::createButton(
                                             UIUtils::commonPath("dungeon/btn_inventory.png"), o)))
            b->setLevel(kControlLevel);
        TLPlaceOptions at;
        at.layer = layers_.hud;
        at.top = l.weaponBackground.top;
        at.left = l.weaponBackground.left;
        if (auto bg = add("weaponBackground",
                          TLFactory::createImage(UIUtils::commonPath("btn_action_large.png"), at)))
            bg->setLevel(kControlLevel);
        // The same options are used again: the layer stays and only the position changes.
        at.top = l.medallion.top;
        at.left = l.medallion.left;
        if (auto m = add("heroMedallion", loadEntityImage(state_.hero, "medallion", at)))
            m->setLevel(kMedallionLevel);
        TLButtonOptions c;
        c.layer = layers_.hud;
        c.top = l.medallion.top;
        c.left = l.medallion.left;
        const std::string ring = UIUtils::commonPath("dungeon/btn_centeronhero.png");
        // The pressed picture is the normal one, so the ring over the medallion looks the same
        // while it is held.
        c.imageOver = ring;
        c.onTouchUp = guard([this] { camera_.centerCameraOnHero(); });
        if (auto b = add("btnCenterOnHero", TLFactory::createButton(ring, c)))
            b->setLevel(kMedallionLevel);
    }
    if (phone) {
        // Makes one handler for each direction, with the step held by value because it outlives
        // this call. A positive step zooms out and a negative one zooms in.
        auto zoom = [this](double step) {
            return [this, step] {
                click();
                camera_.userIncrementCameraZoom(step);
            };
        };
        makeButton("btnZoomOut", "dungeon/btn_zoomout", layers_.hud, l.zoomOut, kControlLevel, true,
                   false, zoom(0.25));
        makeButton("btnZoomIn", "dungeon/btn_zoomin", layers_.hud, l.zoomIn, kControlLevel, true,
                   false, zoom(-0.25));
        TLPlaceOptions at;
        at.layer = layers_.hud;
        at.top = l.zoomOut.top;
        at.left = l.zoomOut.left;
        if (auto o = add(
                "zoomOverlay",
                TLFactory::createImage(UIUtils::commonPath("dungeon/btn_zoom_overlay.png"), at)))
            o->setLevel(kControlLevel + 1);
    }
}

void DungeonHud::buildPanels(const HeroInventoryCallbacks& callbacks) {
    // On other platforms heroEquipment_ and heroInventory_ stay null, and callers of their
    // accessors have to allow for that.
    if (layout_.platform != HudPlatform::combined) return;
    const SceneParams& col = layout_.column;
    TLShapeOptions dark;
    dark.layer = layers_.inventory;
    dark.rgb = {0, 0, 0};
    if (auto backdrop = add("panelsBackdrop", TLFactory::createRect(col.top, col.left, col.width,
                                                                    col.height, dark))) {
        backdrop->setAlpha(kPanelsBackdropAlpha);
        // It takes the taps that land between the panels.
        backdrop->setTouchable(true);
        backdrop->setOnTouchUp([](TLEvent&) {});
    }
    // Both panels share ownership of the hero. shared_from_this works only if a shared_ptr already
    // owns him, and the static cast relies on the state's hero really being a Hero, as nothing is
    // checked at run time.
    auto hero = std::static_pointer_cast<Hero>(state_.hero.shared_from_this());
    heroEquipment_ = UIHeroArmors::create(layout_.equipmentPanel.top, layout_.equipmentPanel.left,
                                          layout_.scene, hero, &state_.dungeon, "drop",
                                          layers_.equipment, kBaseLevelPanels, callbacks);
    heroInventory_ =
        UIHeroInventory::create(layout_.inventoryPanel.top, layout_.inventoryPanel.left,
                                layout_.scene, hero, &state_.dungeon, InventoryCounterpart{},
                                "drop", true, layers_.inventory, kBaseLevelPanels, callbacks);
}

void DungeonHud::buildFooter() {
    const HudLayout& l = layout_;
    const bool phone = l.platform == HudPlatform::phone;
    if (phone) {
        if (auto strip = makeStrip("footerCatcher", "dungeon/bg_footer_btn", l.footerTop,
                                   kCatcherLevel, true))
            button("footerCatcher")->setVisible(false);
        for (const char* name : {"footerKeys", "footerMagic"}) {
            // The letter at index 6 comes right after "footer": 'K' in "footerKeys" selects the
            // keys picture, 'M' in "footerMagic" the magic one.
            const std::string file =
                std::string("dungeon/bg_footer_") + (name[6] == 'K' ? "keys" : "magic");
            if (auto strip = makeStrip(name, file, l.footerTop, kFooterLevel, false))
                strip->setVisible(false);
        }
    }
    // The two flags are the arguments a tap passes to toggleMagicKeysPanel, so they name the panel
    // to open and not the one the button pictures.
    struct Toggle {
        const char* name;
        const char* picture;
        TopLeft at;
        bool magic, keys;
    };
    std::vector<Toggle> toggles = {
        {"btnMagicSmall", "dungeon/btn_magic_small", l.magicPlace, true, false},
        {"btnKeysSmall", "dungeon/btn_keys_small", l.keysPlace, false, true},
    };
    // The flags are crossed on purpose: a large button is visible while its own panel is open, so
    // tapping it asks for the other one.
    if (phone) {
        toggles.push_back(
            {"btnMagicLarge", "dungeon/btn_magic_large", l.magicLargePlace, false, true});
        toggles.push_back(
            {"btnKeysLarge", "dungeon/btn_keys_large", l.keysLargePlace, true, false});
    }
    for (const Toggle& t : toggles) {
        auto b = makeButton(t.name, t.picture, layers_.hud, t.at, kControlLevel, false, true,
                            [this, magic = t.magic, keys = t.keys] {
                                click();
                                toggleMagicKeysPanel(magic, keys);
                            });
        if (!b) continue;
        // Hidden at first, because which toggles apply depends on what the hero holds;
        // toggleMagicKeysPanel decides that.
        b->setVisible(false);
        // On the desktop they only tell which panels are shown.
        if (!phone) b->disable();
    }
    // The layout and the object names count from 1, the tap handler from 0. Handlers capture the
    // index and not the slot, since a growing vector may move its elements and leave a reference
    // dangling.
    for (int i = 1; i <= state_.maxNumKeySlots; ++i) {
        const TopLeft at = l.keySlot(i);
        keySlots_.emplace_back(layers_.hud, at.top, at.left, kControlLevel,
                               guard([this, i] { onKeySlotTapped(i - 1); }));
        add("keySlot" + std::to_string(i), keySlots_.back().button());
    }
    for (int i = 1; i <= state_.maxNumMagicSlots; ++i) {
        const TopLeft at = l.magicSlot(i);
        magicSlots_.emplace_back(layers_.hud, at.top, at.left, kControlLevel,
                                 guard([this, i] { onMagicSlotTapped(i - 1); }));
        add("magicSlot" + std::to_string(i), magicSlots_.back().button());
    }
}

// Creates everything hidden, so the order in which the scene later shows these does not matter.
// The exit button gets no position here; showExitButton supplies it.
void DungeonHud::buildOverlays() {
    const SceneParams& s = layout_.scene;
    const std::string exitBase =
        UIUtils::commonPath("dungeon/" + Lang::settingCode() + "/btn_exit");
    TLButtonOptions o;
    // On the dungeon layer and not the HUD's, because it belongs beside a tile of the board.
    o.layer = layers_.dungeon;
    o.imageOver = exitBase + "_h.png";
    o.onTouchUp = guard([this] { showExitPrompt(); });
    if (auto exit = add("btnExit", TLFactory::createButton(exitBase + ".png", o))) {
        exit->setLevel(kExitButtonLevel);
        exit->setVisible(false);
    }
    TLShapeOptions veil;
    veil.layer = layers_.paused;
    veil.rgb = {0, 0, 0};
    if (auto rect =
            add("pausedVeil", TLFactory::createRect(s.top, s.left, s.width, s.height, veil))) {
        rect->setAlpha(kPauseVeilAlpha);
        rect->setLevel(1);
        rect->setVisible(false);
    }
    TLTextOptions t;
    t.layer = layers_.paused;
    t.top = layout_.pauseTextTop(kVeilTextSize, false);
    t.left = s.left;
    t.width = s.width;
    t.height = kVeilTextSize;
    t.size = kVeilTextSize;
    t.font = UIUtils::fontFile("loading");
    if (auto text = add("pausedText", TLFactory::createText(Lang::text("Game", "paused"), t))) {
        // One above the veil's level 1, so the veil does not dim the text.
        text->setLevel(2);
        text->setVisible(false);
    }
    TLShapeOptions red;
    red.layer = layers_.hud;
    red.rgb = {165, 0, 0};
    if (auto hit = add("rectHit", TLFactory::createRect(s.top, s.left, s.width, s.height, red))) {
        // Below the footer pictures and the controls, which therefore stay readable through the
        // flash.
        hit->setLevel(1);
        hit->setVisible(false);
    }
}

// Works out from the state which panels have content, remembers the choice and applies it to
// buttons, strips and slots. Off the phone both panels can show together; on the phone they share
// the footer, so at most one does. It has to be called again after keys or magic change, as
// nothing here watches them.
void DungeonHud::toggleMagicKeysPanel(bool forceShowMagic, bool forceShowKeys) {
    const bool magic = !state_.dungeon.activeMagic.empty();
    const bool keys = !state_.dungeon.collectedKeys.empty();
    const bool phone = layout_.platform == HudPlatform::phone;
    bool showMagic = false, showKeys = false;
    if (!phone) {
        showMagic = magic;
        showKeys = keys;
    } else if (magic && keys) {
        // With both kinds held, a forced panel wins, magic before keys. With neither forced the
        // panels alternate: if magic was shown, showKeys becomes true; if keys were shown, or
        // nothing yet, it is false and magic appears.
        showKeys = !forceShowMagic && (forceShowKeys || magicPanelShown_);
        showMagic = !showKeys;
    } else {
        showMagic = magic;
        showKeys = keys;
    }
    magicPanelShown_ = showMagic;
    keysPanelShown_ = showKeys;

    // Leaving `enabled` out keeps the button's current state, which matters off the phone, where
    // buildFooter disabled the toggles for good.
    auto show = [this](const char* name, bool visible, std::optional<bool> enabled = {}) {
        auto node = object(name);
        if (!node) return;
        node->setVisible(visible);
        if (auto b = std::dynamic_pointer_cast<TLButton>(node); b && enabled) {
            if (*enabled)
                b->enable();
            else
                b->disable();
        }
    };
    if (!phone) {
        show("btnKeysSmall", showKeys);
        show("btnMagicSmall", showMagic);
    } else {
        // A small button offers the panel that is not open, so it needs content of its kind. The
        // large one marks the open panel and is enabled only if there is another to switch to:
        // with magic alone, btnMagicLarge is visible but disabled.
        show("btnKeysSmall", showMagic && keys);
        show("btnKeysLarge", showKeys, magic);
        show("btnMagicLarge", showMagic, keys);
        show("btnMagicSmall", showKeys && magic);
        show("footerCatcher", showMagic || showKeys);
        show("footerMagic", showMagic);
        show("footerKeys", showKeys);
    }
    for (KeySlot& slot : keySlots_)
        slot.setVisible(showKeys);
    for (MagicSlot& slot : magicSlots_)
        slot.setVisible(showMagic);
}

// Only adds: a slot keeps its key even if the set no longer holds it. The set is sorted, so
// several new keys take their slots in the order of their ids. The result is true only when a slot
// was filled, not for a key that found no room.
bool DungeonHud::assignKeySlots(const std::set<std::string>& collectedKeys) {
    bool added = false;
    for (const std::string& keyId : collectedKeys) {
        const bool shown = std::any_of(keySlots_.begin(), keySlots_.end(),
                                       [&](const KeySlot& s) { return s.keyId() == keyId; });
        // Remembering the keys that found no room keeps the warning from being logged again at
        // every call.
        if (shown || keysWithoutSlot_.count(keyId)) continue;
        // The slot after the highest one in use.
        int next = 0;
        // With slots 1 and 2 of four filled, the last filled index is 1, so next becomes 2, the
        // third slot. With all four filled it becomes 4, which equals the size and means no room.
        for (std::size_t i = 0; i < keySlots_.size(); ++i)
            if (keySlots_[i].keyId()) next = static_cast<int>(i) + 1;
        if (next >= static_cast<int>(keySlots_.size())) {
            print("[WARN] Dungeon> No key slot left for the key", keyId);
            keysWithoutSlot_.insert(keyId);
            continue;
        }
        keySlots_[static_cast<std::size_t>(next)].setKeyId(keyId);
        added = true;
    }
    return added;
}

void DungeonHud::showSelectedWeapon(Entity& weapon) {
    if (layout_.platform == HudPlatform::combined) return;
    // The member is emptied before the old picture is removed, so if loading the new one fails it
    // stays null and does not point at a removed picture.
    if (weaponPicture_) std::exchange(weaponPicture_, nullptr)->remove();
    TLPlaceOptions at;
    at.layer = layers_.hud;
    weaponPicture_ = loadEntityImage(weapon, "", at);
    if (!weaponPicture_) return;
    // Brings a picture of the standard entity size to 80 units: a picture_size of 160 would give
    // 0.5.
    const double scale = 80.0 / UIUtils::entity_info.picture_size;
    weaponPicture_->setScale(scale, scale);
    // Centred on the weapon background.
    const double w = weaponPicture_->getOriginalWidth(), h = weaponPicture_->getOriginalHeight();
    const auto& info = UIUtils::action_btn_info().at("large");
    weaponPicture_->setTopLeftLocation(layout_.weaponBackground.top + (info.height - h) / 2,
                                       layout_.weaponBackground.left + (info.width - w) / 2);
    weaponPicture_->setLevel(kWeaponLevel);
}

void DungeonHud::showExitButton(double top, double left) {
    if (auto exit = button("btnExit")) {
        exit->setTopLeftLocation(top, left);
        exit->setVisible(true);
    }
}

void DungeonHud::hideExitButton() {
    if (auto exit = button("btnExit")) exit->setVisible(false);
}

// Also false before buildOverlays and after release, when there is no button to ask.
bool DungeonHud::exitButtonShown() const {
    auto exit = button("btnExit");
    return exit && exit->visible;
}

void DungeonHud::setPauseVeilVisible(bool visible) {
    for (const char* name : {"pausedVeil", "pausedText"})
        if (auto node = object(name)) node->setVisible(visible);
}

void DungeonHud::placePauseText(bool popupOver) {
    auto text = std::dynamic_pointer_cast<TLObject>(object("pausedText"));
    if (!text) return;
    const double top = layout_.pauseTextTop(kVeilTextSize, popupOver);
    // Moves the text only when its place really changes, so repeated calls cost little.
    // setLocation takes the left value first, unlike setTopLeftLocation.
    if (text->getY() != top) text->setLocation(layout_.scene.left, top);
}

void DungeonHud::setHitVisible(bool visible) {
    if (auto hit = object("rectHit")) hit->setVisible(visible);
}

// Without zoom buttons, as on any platform but the phone, both lookups give null and nothing
// happens.
void DungeonHud::updateZoomButtons(bool canZoomIn, bool canZoomOut) {
    for (const auto& [name, can] :
         {std::pair<const char*, bool>{"btnZoomIn", canZoomIn}, {"btnZoomOut", canZoomOut}}) {
        if (auto b = button(name)) {
            if (can)
                b->enable();
            else
                b->disable();
        }
    }
}

// Takes an index from 0; at() throws if it is out of range. An empty slot returns before the
// pause, since no popup would follow to lift it.
void DungeonHud::onKeySlotTapped(int index) {
    const KeySlot& slot = keySlots_.at(static_cast<std::size_t>(index));
    if (!slot.keyId()) return;
    click();
    if (hooks_.pauseGame) hooks_.pauseGame(true);
    const std::string name = Lang::text("Keys", "names", *slot.keyId());
    ConfirmOptions o;
    if (auto picture = loadKeyImage(*slot.keyId(), false)) o.image = picture;
    o.title = Lang::format({"HeroKey", "title"}, {name});
    o.message = Lang::format({"HeroKey", "message"}, {name});
    o.canClose = true;
    // Any answer resumes the game. The popup may outlast the scene, so the lifetime is tested
    // first: `hooks_` is reached through `this`, which may be gone by then.
    showPopupConfirm(std::move(o), [this, life = lifetime_](int) {
        if (!life.expired() && hooks_.pauseGame) hooks_.pauseGame(false);
    });
}

void DungeonHud::onMagicSlotTapped(int index) {
    const MagicSlot& slot = magicSlots_.at(static_cast<std::size_t>(index));
    if (!slot.magic()) return;
    click();
    if (hooks_.pauseGame) hooks_.pauseGame(true);
    ConfirmOptions o;
    // Without an owner the popup opens with no picture, title or message, but it still pauses the
    // game and resumes it when answered.
    if (auto owner = slot.owner()) {
        if (auto picture = loadEntityImage(*owner)) o.image = picture;
        o.title = owner->ent.name;
        o.message = owner->ent.description;
    }
    o.canClose = true;
    showPopupConfirm(std::move(o), [this, life = lifetime_](int) {
        if (!life.expired() && hooks_.pauseGame) hooks_.pauseGame(false);
    });
}

// The message depends on the result at the time of the tap: only "dungeon.completed" gives the
// text about saving.
void DungeonHud::showExitPrompt() {
    if (hooks_.pauseGame) hooks_.pauseGame(true);
    ConfirmOptions o;
    if (auto picture = loadEntityImage(state_.hero, "full")) o.image = picture;
    o.title = Lang::text("ConfirmExitDungeon", "title");
    o.message =
        Lang::text("ConfirmExitDungeon",
                   state_.dungeonResult == "dungeon.completed" ? "message_save" : "message_nosave");
    o.labels = {{Lang::text("ConfirmExitDungeon", "lbl_OK")},
                {Lang::text("ConfirmExitDungeon", "lbl_CANCEL")}};
    o.canClose = true;
    showPopupConfirm(std::move(o), [this, life = lifetime_](int result) {
        if (life.expired()) return;
        // 1 is the first label, OK, and closes the scene without lifting the pause. Any other
        // answer resumes the game.
        if (result == 1) {
            if (hooks_.clearScene) hooks_.clearScene();
        } else if (hooks_.pauseGame) {
            hooks_.pauseGame(false);
        }
    });
}

// Slots remove their own parts first, then the remaining nodes go into one table that is cleared
// together. objects_ is emptied as well, so later calls by name find nothing.
void DungeonHud::release() {
    auto table = std::make_shared<UIUtils::UIElements>();
    for (KeySlot& slot : keySlots_)
        slot.remove();
    for (MagicSlot& slot : magicSlots_)
        slot.remove();
    keySlots_.clear();
    magicSlots_.clear();
    // Taken out of the member, so that a later showSelectedWeapon does not remove the same picture
    // twice.
    if (weaponPicture_) table->push_back(std::exchange(weaponPicture_, nullptr));
    for (auto& [name, node] : objects_)
        table->push_back(node);
    objects_.clear();
    UIUtils::clearUIElements(table, true);
}

void DungeonHud::releasePanels() {
    // The list is built before the loop starts, so all three members are already null when the
    // first panel is released. A second call finds only nulls and does nothing.
    for (std::shared_ptr<HeroPanel> panel :
         {std::shared_ptr<HeroPanel>(std::exchange(heroInfo_, nullptr)),
          std::shared_ptr<HeroPanel>(std::exchange(heroEquipment_, nullptr)),
          std::shared_ptr<HeroPanel>(std::exchange(heroInventory_, nullptr))})
        if (panel) panel->release(true);
}

}  // namespace cragholm
