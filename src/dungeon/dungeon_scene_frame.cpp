// The frame of the dungeon scene: the background, the music, the HUD and
// the hero panels with the record they report through, the hero's refresh,
// the hit flash, the pause, the menu and the inventory screen, and the
// render tables of the screen with or without a fight inside it.
#include <algorithm>
#include <utility>

#include "analytics/analytics.hpp"
#include "core/config.hpp"
#include "core/log.hpp"
#include "core/memory.hpp"
#include "core/random.hpp"
#include "core/settings.hpp"
#include "core/sound.hpp"
#include "dungeon/dungeon_scene.hpp"
#include "dungeon/menu/popup_dungeon_menu.hpp"
#include "entities/items/stack_items.hpp"
#include "entities/items/weapon.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "hero_ui/item_screens.hpp"
#include "hero_ui/ui_hero_equipment.hpp"
#include "hero_ui/ui_hero_info.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "host/base/coroutine.hpp"
#include "ui/effects/clear_ui_elements.hpp"
#include "ui/effects/magic_particles.hpp"
#include "ui/ui_utils.hpp"
#include "world/board/tiles.hpp"
#include "world/hero/hero.hpp"
#include "world/quest/dungeon.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

// Upper bound of the random number that openFrame puts into the picture name, as in
// "dungeon/bg/3". Raising it needs a picture for the new number.
constexpr int kBackgrounds = 4;
constexpr double kHitSeconds = 0.35;
// Where a spell cast from the inventory panel flies to, from the scene's
// bottom right corner.
constexpr double kSpellTargetUp = 80, kSpellTargetLeft = 180;

// The setting must hold a number equal to `value`. A setting of any other type matches no value,
// so the caller's default follows from how it uses the answer.
bool settingIs(const char* key, double value) {
    const Json v = settingsGET(key);
    return v.is_number() && v.get<double>() == value;
}

}  // namespace

// --- Creation, start and close ---------------------------------------------

void DungeonScene::openFrame() {
    Analytics::onScreenChanged("dungeon", "open", &state_.hero, &state_.dungeon);
    // The two fight settings lean opposite ways when they hold no number: real time stays on
    // unless `turnbased_fight` is exactly 1, while the blood splat is off unless `bloodsplat` is
    // exactly 1.
    state_.realtimeFight = !settingIs(setting_keys::turnbased_fight, 1);
    state_.bShowBloodSplat = settingIs(setting_keys::bloodsplat, 1);
    const Config& c = config();
    // The first flag that matches wins, so a configuration with both isSteam and isIPad set gets
    // 12 slots, not 9.
    state_.maxNumMagicSlots = c.isSteam ? 12 : c.isIPad ? 9 : 7;
    state_.lootToastLevel = c.combinedDungeonScreen ? 1 : 100;
    // Stands in for the weapon in updateHeroInfo when the hero has none selected, so the HUD still
    // has an entity to show. Its attack is set to 0 below.
    noWeaponWeapon_ = GameEntityMgr::rez("Weapon", Weapon::NoWeaponClassId, "common");
    if (auto* bare = dynamic_cast<Weapon*>(noWeaponWeapon_.get())) bare->attack = 0;

    const HudLayout layout = HudLayout::make(getSceneParams(), currentHudPlatform());
    hud_.attach(layout,
                {layerId("Dungeon"), layerId("HUD"), layerId("Inventory"), layerId("Armors"),
                 layerId("paused")},
                lifetime());
    // startFrame passes this record to the HUD's build, so openFrame has to run before startFrame.
    callbacks_ = makeCallbacks();

    if (!c.low_memory && settingIs(setting_keys::dungeon_bg, 1)) {
        const std::string name = UIUtils::makeDeviceAdaptedImageNameIfNeeded(
            "dungeon/bg/" + std::to_string(random(1, kBackgrounds)));
        keep("background",
             UIUtils::createSceneBackgroundImage(UIUtils::commonPath(name + ".jpg"), layerId()));
    }
}

void DungeonScene::startFrame() {
    cleanMemory(true);
    // Filled by position, in the order of DungeonState::Sounds: "menu_click" becomes btn_click,
    // then door_open and teleport. Reordering that struct's fields would swap the sounds without a
    // compile error.
    state_.sounds = {"menu_click", "door_open", "teleport"};
    playMusic(getMusic(state_.musicId, "common"), true);
    hud_.build(callbacks_);
}

void DungeonScene::closeFrame() {
    hud_.release();
    noWeaponWeapon_.reset();
}

void DungeonScene::releaseObjects() {
    UIUtils::clearUIElements(std::make_shared<UIUtils::UIElements>(takeObjects()), true);
}

// --- Render tables and the pause ---------------------------------------------

std::vector<std::string> DungeonScene::runningLayers() const {
    // With a fight inside the screen, the fight's layer takes the place of "Armors" and
    // "Inventory" stays. Without one, the combined screen lists both panels, and the separate
    // layout lists neither. A paused combined screen without a fight gives the scene's own layer,
    // Dungeon, Inventory, Armors, HUD, paused.
    std::vector<std::string> layers = {layerId(), layerId("Dungeon")};
    if (state_.heroFight) {
        layers.push_back(layerId("Inventory"));
        layers.push_back(state_.heroFight->layer);
    } else if (combinedScreen()) {
        layers.push_back(layerId("Inventory"));
        layers.push_back(layerId("Armors"));
    }
    layers.push_back(layerId("HUD"));
    if (pause_.held()) layers.push_back(layerId("paused"));
    return layers;
}

void DungeonScene::showRunningLayers() {
    // Popups and fights can report back after the scene began to close; from then on the render
    // table is left alone.
    if (state_.closing) return;
    ScenesManager::setSceneRenderTable(id(), runningLayers());
}

void DungeonScene::showFightLoadingLayers() {
    if (state_.closing) return;
    // The veil covers the board; on the combined screen the panels stay
    // under it, so the right-hand column never goes blank while the fight
    // is built.
    std::vector<std::string> layers = {layerId(), layerId("Dungeon")};
    if (combinedScreen()) {
        layers.push_back(layerId("Inventory"));
        layers.push_back(layerId("Armors"));
    }
    layers.push_back(layerId("loading"));
    // Listed after the veil, so the HUD is not covered by it while the fight loads.
    layers.push_back(layerId("HUD"));
    ScenesManager::setSceneRenderTable(id(), layers);
}

void DungeonScene::pauseGame(bool isPaused) {
    // The embedded fight is told before the held() tests, so it hears each call, even one that
    // changes nothing for the dungeon itself.
    if (state_.heroFight && state_.heroFight->pauseGame) state_.heroFight->pauseGame(isPaused);
    // Pauses are not counted: a second pauseGame(true) takes no new pause, and one
    // pauseGame(false) ends it. The test also protects the saved touch flag, since saving it again
    // during the pause would store true and leave the board deaf after the resume.
    if (isPaused && !pause_.held()) {
        // Taps may already be off for another reason. If a starting fight has set the flag to
        // true, the pause saves true and the resume puts true back, so the board stays blocked for
        // the fight.
        state_.disableTouchEventBeforePause = state_.disableTouchEvent;
        pause_ = session().takePause();
        state_.disableTouchEvent = true;
        hud_.setPauseVeilVisible(true);
        hud_.placePauseText(popupAbove());
        // One follower is enough. If the game is resumed and paused again before the running
        // follower wakes, its loop finds the pause held and carries on, and the flag keeps a
        // second one from starting.
        if (!pauseTextFollowed_) spawn(followPausingPopups());
        showRunningLayers();
    } else if (!isPaused && pause_.held()) {
        // Released before showRunningLayers, because runningLayers adds the "paused" layer for as
        // long as the pause is held.
        pause_.release();
        hud_.setPauseVeilVisible(false);
        showRunningLayers();
        state_.disableTouchEvent = state_.disableTouchEventBeforePause;
    }
}

// Looks only at scenes stacked after this one, and counts just those that are registered and
// visible. A hidden popup does not move the pause text, and a scene that is not on the stack
// reports false.
bool DungeonScene::popupAbove() const {
    const auto& registry = ScenesManager::registry();
    const auto& stack = registry.scenesStack;
    auto it = std::find(stack.begin(), stack.end(), id());
    if (it == stack.end()) return false;
    return std::any_of(std::next(it), stack.end(), [&](const std::string& above) {
        const auto record = registry.scenes.find(above);
        return record != registry.scenes.end() && record->second.visible;
    });
}

// The popups that pause the quest open after the pause and may close or
// open again while it lasts: the pause text is placed anew each frame.
host::Task DungeonScene::followPausingPopups() {
    pauseTextFollowed_ = true;
    while (pause_.held()) {
        hud_.placePauseText(popupAbove());
        co_await host::nextFrame();
    }
    pauseTextFollowed_ = false;
}

// --- The hero's refresh --------------------------------------------------------

void DungeonScene::heroUpdatedUpdateTabs(bool force, HeroPanel* caller, bool animated) {
    // The panel that reported the change is skipped, so it is not refreshed from inside its own
    // report. A null caller refreshes each panel that exists; panels that are not there are passed
    // over.
    if (auto& equipment = hud_.heroEquipment(); equipment && equipment.get() != caller)
        equipment->updateSelectedWeapon(force);
    if (auto& inventory = hud_.heroInventory(); inventory && inventory.get() != caller)
        inventory->updateSelectedTab(force);
    if (auto& info = hud_.heroInfo(); info && info.get() != caller) info->updateValues(animated);
}

void DungeonScene::onHeroInfoUpdated(HeroPanel* caller, bool animated) {
    heroUpdatedUpdateTabs(false, caller, animated);
    // The fight receives the caller too, so that it can tell which panel the report came from.
    if (state_.heroFight && state_.heroFight->callbacks.onHeroInfoUpdated)
        state_.heroFight->callbacks.onHeroInfoUpdated(caller);
}

void DungeonScene::updateHeroInfo(bool animated) {
    onHeroInfoUpdated(nullptr, animated);
    if (hud_.assignKeySlots(state_.dungeon.collectedKeys)) hud_.toggleMagicKeysPanel(false, true);
    if (!combinedScreen()) {
        Entity* weapon =
            state_.hero.selectedWeapon ? state_.hero.selectedWeapon.get() : noWeaponWeapon_.get();
        if (weapon) hud_.showSelectedWeapon(*weapon);
    }
}

void DungeonScene::showHeroHit() {
    hud_.setHitVisible(true);
    after(kHitSeconds, [this] { hud_.setHitVisible(false); });
}

HeroInventoryCallbacks DungeonScene::makeCallbacks() {
    HeroInventoryCallbacks cb;
    // A panel's report animates.
    cb.onHeroInfoUpdated = guarded([this](HeroPanel* caller) { onHeroInfoUpdated(caller, true); });
    cb.onHeroClick = guarded([this](TLEvent*) { camera_.centerCameraOnHero(); });
    // `apply` carries out the item's effect. During an embedded fight it is handed to the fight
    // and this scene never runs it. Otherwise a spell runs it after its particles, and other items
    // run it at once.
    cb.onItemMustBeUsed = guarded([this](const HeroInventoryCallbacks::ItemPtr& item,
                                         std::function<void()> apply, HeroPanel* caller) {
        if (state_.heroFight) {
            if (state_.heroFight->callbacks.onItemMustBeUsed)
                state_.heroFight->callbacks.onItemMustBeUsed(item, std::move(apply), caller);
            return;
        }
        auto* spell = dynamic_cast<Spell*>(item.get());
        if (!spell) {
            if (apply) apply();
            return;
        }
        // The target is measured from the bottom right corner: a scene at top 0, left 0, 1024 wide
        // and 768 high gives top 768 - 80 = 688 and left 1024 - 180 = 844.
        const SceneParams s = getSceneParams();
        const TopLeft target{s.top + s.height - kSpellTargetUp,
                             s.left + s.width - kSpellTargetLeft};
        UIUtils::doMagicParticles(s, layerId("Inventory"), std::nullopt,
                                  spell->mag.particles ? &*spell->mag.particles : nullptr,
                                  &state_.hero, target, target,
                                  [apply = std::move(apply), life = lifetime()] {
                                      // The particles may end after the scene is gone, so the
                                      // effect is applied only while the scene's lifetime token is
                                      // still valid.
                                      if (!life.expired() && apply) apply();
                                  });
    });
    cb.onItemUsed = guarded([this](const HeroInventoryCallbacks::ItemPtr& item, HeroPanel* caller) {
        Analytics::onItemAction(item.get(), "inventory", "use", &state_.hero, &state_.dungeon);
        heroUpdatedUpdateTabs(false, caller);
        if (state_.heroFight) {
            if (state_.heroFight->callbacks.onItemUsed)
                state_.heroFight->callbacks.onItemUsed(item, caller);
            return;
        }
        // An item can cost the hero the last body points. Death is handled before the mana, and
        // the rest is skipped.
        if (state_.hero.body <= 0) {
            death_.onHeroDead();
            return;
        }
        if (const auto* spell = dynamic_cast<const Spell*>(item.get())) {
            // Outside a fight the spell's mana is charged here, after its effect, and never falls
            // below zero: 3 mana with a cost of 5 leaves 0. The second refresh names no caller, so
            // the panel that cast the spell shows the new mana as well.
            state_.hero.mana = std::max(0.0, state_.hero.mana - spell->getMana());
            heroUpdatedUpdateTabs(false, nullptr);
        }
    });
    cb.onItemDropped = guarded([this](const HeroInventoryCallbacks::ItemPtr& item,
                                      std::optional<double> quantity, HeroPanel* caller) {
        Analytics::onItemAction(item.get(), "inventory", "drop", &state_.hero, &state_.dungeon);
        // A drop forces the weapon and tab refresh, unlike a use, which passes false.
        heroUpdatedUpdateTabs(true, caller);
        if (state_.heroFight && state_.heroFight->callbacks.onItemDropped)
            state_.heroFight->callbacks.onItemDropped(item, quantity, caller);
    });
    return cb;
}

// --- The menu and the inventory screen ----------------------------------------

void DungeonScene::showMenu() {
    if (state_.closing) return;
    pauseGame(true);
    // Requested each time the menu opens, whatever the player then chooses.
    state_.dungeon.requestQuicksave();
    showPopupDungeonMenu(state_.hero, &state_.dungeon, state_.dungeonResult,
                         guarded([this](const std::optional<std::string>& result) {
                             if (result == "exit") {
                                 // A completed quest keeps its result when the player leaves
                                 // through the menu; the initial "hero.flee" is replaced by
                                 // "exit". Any other answer, or none at all, resumes the game.
                                 if (state_.dungeonResult != "dungeon.completed")
                                     state_.dungeonResult = "exit";
                                 clearScene();
                             } else {
                                 pauseGame(false);
                             }
                         }));
}

// Returns false without running `closed` when there is no screen to open. A caller that waits for
// `closed` has to go on by itself then, as the openInventory hook does.
bool DungeonScene::openInventoryScreen(std::function<void()> closed) {
    const auto& open = itemScreens().loadInventoryScene;
    if (!open) {
        print("[WARN] Dungeon> No inventory screen to open");
        return false;
    }
    // shared_from_this needs a hero that is already owned by a shared_ptr; the screen gets a share
    // in that ownership.
    open(
        &state_.dungeon, std::static_pointer_cast<Hero>(state_.hero.shared_from_this()),
        "inventory", nullptr, false,
        [closed = std::move(closed)](bool) {
            if (closed) closed();
        },
        nullptr);
    return true;
}

void DungeonScene::showHeroInventory() {
    // Tested before the pause is taken: if the screen could not open, its closing callback would
    // never run and the game would stay paused.
    if (!itemScreens().loadInventoryScene) {
        print("[WARN] Dungeon> No inventory screen to open");
        return;
    }
    pauseGame(true);
    openInventoryScreen(guarded([this] {
        // The game resumes first, then the HUD takes over what changed on the screen. The hero may
        // have died from an item used there, so the body points are checked last.
        pauseGame(false);
        updateHeroInfo(false);
        if (state_.hero.body <= 0) {
            death_.onHeroDead();
        }
    }));
}

void DungeonScene::openMenu() {
    // Goes through the HUD's button instead of calling showMenu, so the HUD decides what the press
    // does.
    hud_.press("btnMenu");
}

void DungeonScene::openInventory() {
    hud_.press("btnInventory");
}

}  // namespace cragholm
