/*
 * Runs the full-screen inventory: hero values on top, and below them a tab for the hero's items,
 * one for repairs and one for a shop, the last two only when the caller allows them. Each tab has
 * its own layer, and choosing a tab sets the scene's render table to the base layer plus that one.
 * The panels change the hero themselves and report through one set of callbacks, which log the
 * action, request a save and refresh the other panels. A shop panel may be lent by another scene;
 * its layer and callbacks are taken over in build() and handed back in closeScreen().
 */
#include "hero_ui/inventory_screen/inventory_scene.hpp"

#include <algorithm>
#include <cmath>

#include "analytics/analytics.hpp"
#include "core/config.hpp"
#include "core/delayed_call.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/sound.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/item_components.hpp"
#include "hero_ui/hero_panel_services.hpp"
#include "hero_ui/item_facts.hpp"
#include "hero_ui/shop/ui_hero_shop.hpp"
#include "hero_ui/ui_hero_equipment.hpp"
#include "hero_ui/ui_hero_info.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "ui/effects/magic_particles.hpp"
#include "ui/ui_utils.hpp"
#include "world/hero/hero.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {

constexpr int kButtonLevel = 2;
constexpr double kGap = 8;
// The tab buttons from the status bar's left.
constexpr double kTabPitch = 168;

}  // namespace

void loadInventoryScene(Dungeon* dungeon, std::shared_ptr<Hero> hero,
                        const std::string& startingTabId, std::shared_ptr<Shop> shop,
                        bool canRepair, std::function<void(bool heroUpdated)> onSceneCompleted,
                        std::shared_ptr<HeroShopPanel> HeroShop) {
    InventoryScene::Args args;
    args.dungeon = dungeon;
    args.hero = std::move(hero);
    args.startingTabId = startingTabId;
    args.shop = std::move(shop);
    args.canRepair = canRepair;
    args.onSceneCompleted = std::move(onSceneCompleted);
    // Without a shop the lent panel is ignored, so later code can take a set HeroShop to mean that
    // there is a shop too.
    args.HeroShop = args.shop ? std::move(HeroShop) : nullptr;
    auto scene = Scene::open<InventoryScene>(std::move(args));
    // Once on the screen: the starting tab sets the render table.
    if (scene->isOpen()) scene->showStartingTab();
}

InventoryScene::Options InventoryScene::options() {
    Options o;
    o.baseName = "Inventory";
    o.exclusive = true;
    o.catchAllClicks = true;
    return o;
}

InventoryScene::InventoryScene(Args args) : Scene(options()), args_(std::move(args)) {
    // The mode of the item panels on the first tab: with a shop at hand items are sold, otherwise
    // dropped. The repair tab's panels have their own fixed mode.
    firstMode_ = args_.shop ? "sell" : "drop";
}

// The same sum as panelsTop in build(), taken from the class constants, so that a shop panel
// placed with it lines up with the equipment panel. Change both together. With a top of 10, a
// height of 60 and buttons 50 high it gives 10 + 60 + 8 + 50 + 8 = 136.
double InventoryScene::shopPanelTop() {
    return UIHeroInfo::top + UIHeroInfo::height + kGap +
           UIUtils::action_btn_info().at("large").height + kGap;
}

bool InventoryScene::hasTab(const std::string& tabId) const {
    if (tabId == "inventory") return true;
    if (tabId == "repair") return args_.canRepair;
    // Depends on the panel rather than on args_.shop, so the shop tab doesn't exist until build()
    // has made or taken over the panel.
    if (tabId == "shop") return static_cast<bool>(shopPanel_);
    return false;
}

void InventoryScene::build() {
    Analytics::onScreenChanged("inventory", "open", args_.hero.get(), args_.dungeon);
    const SceneParams scene = getSceneParams();
    // A lent panel already released is replaced by one of the screen's own.
    ownShop_ = args_.shop && (!args_.HeroShop || args_.HeroShop->released());
    // Only the screen's own shop panel needs a layer here; a lent one brings its layer along in
    // the transfer below.
    if (ownShop_) addLayer("shop");
    addLayer("inventory");
    addLayer("repair");

    // The background picture is skipped to spare memory; nothing else in the screen relies on it.
    if (!config().low_memory) {
        const std::string bg = UIUtils::makeDeviceAdaptedImageNameIfNeeded("bg") + ".jpg";
        keep("bg", UIUtils::createSceneBackgroundImage(UIUtils::commonPath(bg), layerId()));
    }
    heroInfo_ = UIHeroInfo::create(-1, -1, scene, args_.dungeon, layerId(), 1);
    const HeroInventoryCallbacks cb = makeCallbacks();

    const double rowTop = heroInfo_->top + heroInfo_->height + kGap;
    const double panelsTop = rowTop + UIUtils::action_btn_info().at("large").height + kGap;
    // The item list hangs from the bottom edge while the equipment hangs from the top row, so a
    // taller scene widens the space between them. A panel 490 high on a scene 960 high with top 0
    // starts at 470.
    const double bottomTop = scene.top + scene.height - UIHeroInventory::height;
    equipment_ = UIHeroArmors::create(panelsTop, -1, scene, args_.hero, args_.dungeon, firstMode_,
                                      layerId("inventory"), 1, cb);
    inventory_ = UIHeroInventory::create(bottomTop, -1, scene, args_.hero, args_.dungeon, {},
                                         firstMode_, true, layerId("inventory"), 1, cb);
    if (args_.canRepair) {
        repairEquipment_ = UIHeroArmors::create(panelsTop, -1, scene, args_.hero, args_.dungeon,
                                                "repair", layerId("repair"), 1, cb);
        repairInventory_ = UIHeroInventory::create(bottomTop, -1, scene, args_.hero, args_.dungeon,
                                                   {}, "repair", false, layerId("repair"), 1, cb);
    }
    if (ownShop_) {
        shopPanel_ = UIHeroShop::create(panelsTop, -1, scene, args_.shop, args_.hero, args_.dungeon,
                                        layerId("shop"), 1, cb, id());
    } else if (args_.shop) {
        shopPanel_ = args_.HeroShop;
        // The lender's callbacks are kept before they are overwritten, since closeScreen() has to
        // put them back. Until then the panel's reports come to this screen.
        savedShopCallbacks_ = shopPanel_->callbacks;
        shopPanel_->callbacks = cb;
        if (!ScenesManager::transferLayerForScene(shopPanel_->ownerSceneId, id(),
                                                  shopPanel_->layerId()))
            print("[WARN] Inventory> Could not take over the shop panel's layer",
                  shopPanel_->layerId());
    }

    const double closeWidth = UIUtils::action_btn_info().at("close").width;
    keep("btnClose", UIUtils::createActionButton("close", std::nullopt, rowTop,
                                                 heroInfo_->left + heroInfo_->width - closeWidth,
                                                 layerId(), kButtonLevel, guarded([this] {
                                                     playSoundFX("menu_click");
                                                     closeScreen();
                                                 })));
    // With neither shop nor repair there is a single tab, so no buttons are shown and onKey() uses
    // the digits for the item kinds instead.
    if (shopPanel_ || args_.canRepair) buildTabButtons(rowTop);
}

void InventoryScene::showStartingTab() {
    setSelectedTab(args_.startingTabId == "shop" && shopPanel_ ? "shop" : "inventory");
    if (heroInfo_) heroInfo_->updateValues(false);
}

void InventoryScene::buildTabButtons(double top) {
    const double barLeft = heroInfo_->left;
    const auto tabButton = [&](const std::string& tab, const char* kind, double left) {
        auto button = keep("tab_" + tab, UIUtils::createActionButton(
                                             kind, Lang::text("Inventory", "tab_" + tab), top, left,
                                             layerId(), kButtonLevel, guarded([this, tab] {
                                                 playSoundFX("menu_click");
                                                 setSelectedTab(tab);
                                             })));
        if (button) tabButtons_[tab] = button;
    };
    tabButton("inventory", "large", barLeft);
    if (args_.canRepair) tabButton("repair", "large", barLeft + kTabPitch);
    // The shop button closes up when there is no repair tab: it stands 168 from the bar's left
    // instead of 336.
    if (shopPanel_) tabButton("shop", "small", barLeft + (args_.canRepair ? 2 : 1) * kTabPitch);
}

void InventoryScene::setSelectedTab(const std::string& tabId) {
    // Choosing the current tab again stops here, so it is not logged a second time as an opened
    // screen.
    if (!isOpen() || !hasTab(tabId) || selectedTab_ == tabId) return;
    Analytics::onScreenChanged("inventory." + tabId, "open", args_.hero.get(), args_.dungeon);
    selectedTab_ = tabId;
    for (const auto& [id, button] : tabButtons_)
        button->setSelected(id == tabId);
    // A lent shop panel lives on a layer named by its own scene, so the id must come from the
    // panel and can't be built from the tab name.
    const std::string second = tabId == "shop" ? shopPanel_->layerId() : layerId(tabId);
    ScenesManager::setSceneRenderTable(id(), {layerId(), second});
}

KeyAnswer InventoryScene::onBack() {
    closeScreen();
    return KeyAnswer::handled;
}

KeyAnswer InventoryScene::onKey(int key) {
    // Keys outside this range are refused before the narrowing to char, so the comparisons below
    // see plain character codes.
    if (key < 32 || key > 127) return KeyAnswer::nothing;
    const char c = static_cast<char>(key);
    // When tab buttons exist the digits choose among them. The numbers are fixed: the shop stays
    // on 3 even without a repair tab, and a digit whose tab is absent does nothing.
    if (shopPanel_ || args_.canRepair) {
        if (c == '1') setSelectedTab("inventory");
        if (c == '2' && args_.canRepair) setSelectedTab("repair");
        if (c == '3' && shopPanel_) setSelectedTab("shop");
        return KeyAnswer::nothing;
    }
    if (!inventory_) return KeyAnswer::nothing;
    static const char* const kTabs[] = {"potions", "spells", "weapons", "articles", "armors"};
    // For example '3' gives index 2, the weapons; a character other than 1 to 5 selects the
    // potions. The list then starts again at page 1 with its first slot selected.
    const std::string tab = c >= '1' && c <= '5' ? kTabs[c - '1'] : "potions";
    inventory_->setSelectedTab(tab);
    inventory_->setSelectedTabPage(1);
    inventory_->setSelectedSlot(1, 1);
    return KeyAnswer::nothing;
}

// --- The panels' reports ----------------------------------------------------------

HeroInventoryCallbacks InventoryScene::makeCallbacks() {
    // The panels belong to the scene and hold these callbacks, so a strong pointer here would keep
    // the scene alive in a cycle. Reports that arrive after closing find a null self() and are
    // dropped. This must run once the scene is owned by a shared pointer, hence from build() and
    // not the constructor.
    std::weak_ptr<Scene> weak = weak_from_this();
    const auto self = [weak]() -> InventoryScene* {
        auto s = weak.lock();
        return s && s->isOpen() ? static_cast<InventoryScene*>(s.get()) : nullptr;
    };
    HeroInventoryCallbacks cb;
    cb.onHeroInfoUpdated = [self](HeroPanel* caller) {
        if (auto* s = self()) s->refreshAll(false, caller);
    };
    cb.onItemMustBeUsed = [self](const std::shared_ptr<Entity>& item, std::function<void()> apply,
                                 HeroPanel*) {
        if (auto* s = self()) s->mustBeUsed(item, std::move(apply));
    };
    cb.onItemUsed = [self](const std::shared_ptr<Entity>& item, HeroPanel* caller) {
        auto* s = self();
        if (!s) return;
        s->itemAction(item, "use");
        // The panel leaves the mana to the scene, so a spell is paid for here, before refreshAll()
        // saves the hero and shows his values. Fractions round down and the result stops at zero:
        // 10 mana less a cost of 3.5 leaves 6, and less a cost of 12 leaves 0.
        if (item && item_facts::isSpell(*item) && s->args_.hero) {
            Hero& hero = *s->args_.hero;
            const double left = static_cast<double>(hero.mana) - item_facts::mana(*item);
            hero.mana = static_cast<int>(std::max(0.0, std::floor(left)));
        }
        s->refreshAll(false, caller);
    };
    cb.onItemDropped = [self](const std::shared_ptr<Entity>& item, std::optional<double>,
                              HeroPanel* caller) {
        auto* s = self();
        if (!s) return;
        // Decides only the name under which the action is logged: an item without a price counts
        // as dropped even when a shop is present.
        const bool sold = s->args_.shop && item && item_facts::price(*item) > 0;
        s->itemAction(item, sold ? "sell" : "drop");
        s->refreshAll(true, caller);
    };
    // Builds the handlers that differ just in action name and reset flag. The name is kept as a
    // bare pointer, so pass string literals, which outlive the callbacks.
    const auto reported = [self](const char* action, bool reset) {
        return [self, action, reset](const std::shared_ptr<Entity>& item, HeroPanel* caller) {
            auto* s = self();
            if (!s) return;
            s->itemAction(item, action);
            s->refreshAll(reset, caller);
        };
    };
    cb.onItemRepaired = reported("repair", false);
    cb.onItemUpgraded = reported("upgrade", false);
    cb.onItemPurchased = reported("buy", true);
    return cb;
}

void InventoryScene::itemAction(const std::shared_ptr<Entity>& item, const std::string& action) {
    Analytics::onItemAction(item.get(), "inventory", action, args_.hero.get(), args_.dungeon);
}

// The common end of the reports that change the hero. The reporting panel is left out, while a
// null caller leaves out none, and panels that are absent or already released are passed over.
// heroUpdated_ is never cleared here, so a single change is enough for the completion callback to
// get true.
void InventoryScene::refreshAll(bool reset, HeroPanel* caller) {
    heroUpdated_ = true;
    saveChange();
    const auto skip = [caller](const auto& panel) {
        return !panel || panel.get() == caller || panel->released();
    };
    if (!skip(equipment_)) equipment_->updateSelectedWeapon(reset);
    if (!skip(inventory_)) inventory_->updateSelectedTab(reset);
    if (!skip(repairEquipment_)) repairEquipment_->updateSelectedWeapon(reset);
    if (!skip(repairInventory_)) repairInventory_->updateSelectedTab(reset);
    if (!skip(heroInfo_)) heroInfo_->updateValues(true);
    if (!skip(shopPanel_)) shopPanel_->updateSelectedKind();
}

// In a quest a change goes to the quick-save (the hero's file keeps him as he
// was before the quest). In the village, one save at a time: a change made
// while one waits is in it, since the file is written as the hero is when
// the write runs.
void InventoryScene::saveChange() {
    if (args_.dungeon) {
        args_.dungeon->requestQuicksave();
        return;
    }
    if (!args_.hero || saveWaiting_) return;
    const auto& save = heroPanelServices().saveHero;
    if (!save) {
        if (!toldNoSave_) print("[WARN] Inventory> No hero save service: the change is not saved");
        toldNoSave_ = true;
        return;
    }
    // Set before the call, because a service that answers at once clears it inside save(); set
    // afterwards, it would stay true and block later saves.
    saveWaiting_ = true;
    std::weak_ptr<Scene> weak = weak_from_this();
    // The flag is cleared whether or not the write succeeded, so the next change can start another
    // save. The weak pointer lets the answer arrive after the scene is gone.
    save(args_.hero, [weak](bool) {
        if (auto s = weak.lock()) static_cast<InventoryScene*>(s.get())->saveWaiting_ = false;
    });
}

// Runs apply straight away for anything but a spell with particles; such a spell takes effect when
// its animation ends, and not at all if the screen has closed by then.
void InventoryScene::mustBeUsed(const std::shared_ptr<Entity>& item, std::function<void()> apply) {
    const auto* magic = item ? item->magicItem() : nullptr;
    if (!item || !item_facts::isSpell(*item) || !magic || !magic->particles) {
        apply();
        return;
    }
    const SceneParams scene = getSceneParams();
    // A point near the bottom right corner: on a 640 by 960 scene at the origin it is top 880,
    // left 460.
    const TopLeft target{scene.top + scene.height - 80, scene.left + scene.width - 180};
    std::weak_ptr<Scene> weak = weak_from_this();
    UIUtils::doMagicParticles(scene, layerId("inventory"), std::nullopt, &*magic->particles,
                              args_.hero.get(), target, target, [weak, apply = std::move(apply)] {
                                  auto s = weak.lock();
                                  if (s && s->isOpen()) apply();
                              });
}

// --- Closing --------------------------------------------------------------------------

void InventoryScene::closeScreen() {
    // Both the close button and the back key lead here, so a repeated call must stop before it
    // gives the shop panel back or logs the closing twice.
    if (!isOpen() || !ScenesManager::registry().scenes.count(id())) return;
    if (shopPanel_ && !ownShop_) {
        // Given back before the screen unregisters, which removes every
        // layer it still holds.
        if (savedShopCallbacks_) shopPanel_->callbacks = *savedShopCallbacks_;
        ScenesManager::transferLayerForScene(id(), shopPanel_->ownerSceneId, shopPanel_->layerId());
    }
    Analytics::onScreenChanged("inventory", "close", args_.hero.get(), args_.dungeon);
    // Both values are copied before closing starts, so the completion callback doesn't read them
    // from a scene that is being taken down. The lambda refers to these locals, so it has to run
    // before closeScene() returns.
    const bool updated = heroUpdated_;
    auto done = args_.onSceneCompleted;
    closeScene([&] {
        if (done) done(updated);
    });
}

void InventoryScene::releaseObjects() {
    auto objects = std::make_shared<UIUtils::UIElements>(takeObjects());
    std::vector<std::shared_ptr<HeroPanel>> panels = {heroInfo_, inventory_, equipment_};
    // A lent shop panel is not put on the list: its own scene goes on using it and releases it,
    // and here only the reference is dropped.
    if (ownShop_) panels.push_back(shopPanel_);
    panels.push_back(repairEquipment_);
    panels.push_back(repairInventory_);
    heroInfo_.reset();
    equipment_.reset();
    inventory_.reset();
    repairEquipment_.reset();
    repairInventory_.reset();
    shopPanel_.reset();
    tabButtons_.clear();
    // The delayed call owns the objects and panels and doesn't touch the scene, which may be
    // destroyed in the meantime. The members were reset above, so nothing can reach the panels
    // through the scene while they wait.
    callWithDelay(0.1, [objects, panels] {
        UIUtils::clearUIElements(objects, true);
        for (const auto& p : panels)
            if (p) p->release(true);
    });
}

}  // namespace cragholm
