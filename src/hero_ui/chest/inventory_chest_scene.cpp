/*
 * Builds the chest screen from three panels and keeps them in step. Both item panels get the same
 * callbacks and name themselves as caller in each report; a report marks the hero as changed, asks
 * for a save and refreshes the panels other than the caller. An item move also turns the opposite
 * panel to the tab of the moved item. Closing releases the panels first and then tells the opener
 * whether anything was reported.
 */
#include "hero_ui/chest/inventory_chest_scene.hpp"

#include "analytics/analytics.hpp"
#include "core/config.hpp"
#include "core/log.hpp"
#include "core/memory.hpp"
#include "core/sound.hpp"
#include "entities/registry/entity.hpp"
#include "hero_ui/chest/ui_hero_inventory_chest.hpp"
#include "hero_ui/hero_panel_services.hpp"
#include "hero_ui/item_facts.hpp"
#include "hero_ui/ui_hero_info.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "ui/ui_utils.hpp"
#include "world/hero/hero.hpp"
#include "world/progress/hero_chest.hpp"

namespace cragholm {

namespace {

// The space under the status bar, above both the chest panel and the close button.
constexpr double kGap = 4;

// The tab of the panels that lists an item of that class.
std::string tabOf(const Entity& item) {
    using namespace item_facts;
    if (isWeapon(item)) return "weapons";
    if (isArmor(item)) return "armors";
    if (isSpell(item)) return "spells";
    if (isArticle(item)) return "articles";
    // Whatever is none of the four kinds above is listed with the potions.
    return "potions";
}

}  // namespace

void loadInventoryChestScene(std::shared_ptr<Hero> hero, std::shared_ptr<HeroChest> heroChest,
                             std::function<void(bool heroUpdated)> onSceneCompleted) {
    Scene::open<InventoryChestScene>(std::move(hero), std::move(heroChest),
                                     std::move(onSceneCompleted));
}

InventoryChestScene::Options InventoryChestScene::options() {
    Options o;
    o.baseName = "InventoryChest";
    o.exclusive = true;
    o.catchAllClicks = true;
    return o;
}

InventoryChestScene::InventoryChestScene(std::shared_ptr<Hero> hero,
                                         std::shared_ptr<HeroChest> heroChest,
                                         std::function<void(bool)> onSceneCompleted)
    : Scene(options()),
      hero_(std::move(hero)),
      heroChest_(std::move(heroChest)),
      onSceneCompleted_(std::move(onSceneCompleted)) {}

void InventoryChestScene::build() {
    Analytics::onScreenChanged("inventorychest", "open", hero_.get(), nullptr);
    const SceneParams scene = getSceneParams();
    // With low memory the screen does without its background picture, and nothing else here
    // depends on it.
    if (!config().low_memory) {
        const std::string bg = UIUtils::makeDeviceAdaptedImageNameIfNeeded("bg") + ".jpg";
        keep("bg", UIUtils::createSceneBackgroundImage(UIUtils::commonPath(bg), layerId()));
    }
    const HeroInventoryCallbacks cb = makeCallbacks();
    // Worked out from the constants of UIHeroInfo, because the status bar itself is created only
    // after both item panels.
    const double chestTop = UIHeroInfo::top + UIHeroInfo::height + kGap;
    chest_ = UIHeroInventoryChest::create(chestTop, -1, scene, hero_, heroChest_, layerId(), 1, cb);
    inventory_ =
        UIHeroInventory::create(scene.top + scene.height - UIHeroInventory::height, -1, scene,
                                hero_, nullptr, heroChest_, "chest_in", true, layerId(), 5, cb);
    heroInfo_ = UIHeroInfo::create(-1, -1, scene, nullptr, layerId(), 1);

    const double closeWidth = UIUtils::action_btn_info().at("close").width;
    double closeTop = heroInfo_->top + heroInfo_->height + kGap;
    double closeLeft = heroInfo_->left + heroInfo_->width - closeWidth;
    // On Steam the close button goes to the top right corner of the scene instead of under the
    // status bar.
    if (config().isSteam) {
        closeTop = scene.top;
        closeLeft = scene.left + scene.width - closeWidth;
    }
    keep("btnClose", UIUtils::createActionButton("close", std::nullopt, closeTop, closeLeft,
                                                 layerId(), 2, guarded([this] {
                                                     playSoundFX("menu_click");
                                                     closeScreen();
                                                 })));
    heroInfo_->updateValues(false);
}

KeyAnswer InventoryChestScene::onBack() {
    closeScreen();
    return KeyAnswer::handled;
}

// --- The panels' reports ----------------------------------------------------------

HeroInventoryCallbacks InventoryChestScene::makeCallbacks() {
    // The panels store these callbacks and the scene owns the panels, so a shared pointer here
    // would make a ring that keeps all of them alive. A report that comes after the scene has
    // closed finds null and does nothing.
    std::weak_ptr<Scene> weak = weak_from_this();
    const auto self = [weak]() -> InventoryChestScene* {
        auto s = weak.lock();
        return s && s->isOpen() ? static_cast<InventoryChestScene*>(s.get()) : nullptr;
    };
    HeroInventoryCallbacks cb;
    cb.onHeroInfoUpdated = [self](HeroPanel* caller) {
        if (auto* s = self()) s->refreshAll(false, caller);
    };
    cb.onItemDropped = [self](const std::shared_ptr<Entity>& item, std::optional<double>,
                              HeroPanel* caller) {
        if (auto* s = self()) s->itemDropped(item, caller);
    };
    return cb;
}

void InventoryChestScene::itemDropped(const std::shared_ptr<Entity>& item, HeroPanel* caller) {
    const std::string tab = item ? tabOf(*item) : "potions";
    // Both panels report through the same callback, so the caller alone tells the direction: from
    // the chest panel it is "chest_out", from any other "chest_in".
    const bool fromChest = chest_ && caller == chest_.get();
    // The receiving panel is turned to the tab where the item arrives; a report without an item
    // turns it to the potions.
    if (fromChest && inventory_)
        inventory_->setSelectedTab(tab);
    else if (!fromChest && chest_)
        chest_->setSelectedTab(tab);
    Analytics::onItemAction(item.get(), "inventory", fromChest ? "chest_out" : "chest_in",
                            hero_.get(), nullptr);
    refreshAll(true, caller);
}

void InventoryChestScene::refreshAll(bool reset, HeroPanel* caller) {
    heroUpdated_ = true;
    saveMove();
    // The caller is left out because it brings itself up to date, as takeGold does with its gold
    // line after reporting.
    if (chest_ && chest_.get() != caller && !chest_->released()) chest_->updateSelectedTab(reset);
    if (inventory_ && inventory_.get() != caller && !inventory_->released())
        inventory_->updateSelectedTab(reset);
    if (heroInfo_ && !heroInfo_->released()) heroInfo_->updateValues(true);
}

// One save at a time: a move made while one waits is in it, since the files
// are written as the hero and the chest are when the write runs.
void InventoryChestScene::saveMove() {
    // A move made while a save waits returns here without asking for a second one.
    if (!hero_ || !heroChest_ || saveWaiting_) return;
    const auto& save = heroPanelServices().saveHeroAndChest;
    if (!save) {
        if (!toldNoSave_)
            print("[WARN] InventoryChest> No hero and chest save service: the move is not saved");
        // The warning is printed once per screen, not at every move.
        toldNoSave_ = true;
        return;
    }
    // Set before the call: a service that answers at once, inside save, would otherwise clear the
    // flag first, and it would then stay true and hold back every later save.
    saveWaiting_ = true;
    std::weak_ptr<Scene> weak = weak_from_this();
    // The flag is cleared whatever the result, so the next move asks for a save again.
    save(hero_, heroChest_, [weak](bool) {
        if (auto s = weak.lock()) static_cast<InventoryChestScene*>(s.get())->saveWaiting_ = false;
    });
}

// --- Closing --------------------------------------------------------------------------

void InventoryChestScene::closeScreen() {
    // A second press, or back after the button, ends here, so the completion is not run twice.
    if (!isOpen() || !ScenesManager::registry().scenes.count(id())) return;
    const bool updated = heroUpdated_;
    auto done = onSceneCompleted_;
    auto hero = hero_;
    closeScene([&] {
        Analytics::onScreenChanged("inventorychest", "close", hero.get(), nullptr);
        // The panels go before the completion runs, so an opener that builds its next view there
        // does not find this screen's panels still in place.
        releaseAll();
        cleanMemory(false);
        if (done) done(updated);
    });
}

// Reached both from closeScreen and from releaseObjects; the panel pointers are emptied at the
// end, so a second run has no panel to release.
void InventoryChestScene::releaseAll() {
    UIUtils::clearUIElements(std::make_shared<UIUtils::UIElements>(takeObjects()), true);
    for (const std::shared_ptr<HeroPanel>& p :
         {std::shared_ptr<HeroPanel>(heroInfo_), std::shared_ptr<HeroPanel>(inventory_),
          std::shared_ptr<HeroPanel>(chest_)})
        if (p) p->release(true);
    heroInfo_.reset();
    inventory_.reset();
    chest_.reset();
}

void InventoryChestScene::releaseObjects() {
    releaseAll();
}

}  // namespace cragholm
