/*
 * Builds the village screen, opens the other screens from its buttons and brings the hub up to
 * date when they report back. build creates the hero's elements blank or hidden, and
 * onConfigHeroChanged fills them from session().hero, so it has to run whenever that hero is
 * replaced or healed. Callbacks given to other screens hold the hub by a shared pointer, which
 * keeps the object alive until they have run, even if its scene has been cleared meanwhile.
 * openHub() remembers the present hub without owning it; loadVillageScene clears that one before
 * opening the next, and clearScene does its work once per hub.
 */
#include "village/hub/village_hub.hpp"

#include "analytics/analytics.hpp"
#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/settings.hpp"
#include "core/sound.hpp"
#include "core/text_format.hpp"
#include "core/web_links.hpp"
#include "entities/characters/shop.hpp"
#include "hero_ui/inventory_screen/inventory_scene.hpp"
#include "hero_ui/item_screens.hpp"
#include "hero_ui/shop/ui_hero_shop.hpp"
#include "hero_ui/ui_hero_info.hpp"
#include "ui/effects/clear_ui_elements.hpp"
#include "ui/entity_pictures.hpp"
#include "ui/popups/popup_confirm.hpp"
#include "ui/ui_utils.hpp"
#include "village/hub/hero_saving.hpp"
#include "village/hub/village_layout.hpp"
#include "village/settings/settings_scene.hpp"
#include "village/upkeep/popup_tavern.hpp"
#include "village/village_scene.hpp"
#include "village/village_screens.hpp"
#include "world/hero/hero.hpp"
#include "world/progress/hero_achievement.hpp"
#include "world/progress/hero_chest.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

constexpr double kChestBlinkSeconds = 1.5;

// Held weakly, so this record alone never keeps a hub alive and current() gives null once the hub
// is gone.
std::weak_ptr<VillageHub>& openHub() {
    static std::weak_ptr<VillageHub> hub;
    return hub;
}

Scene::Options hubOptions() {
    Scene::Options o;
    o.baseName = "Village";
    o.exclusive = true;
    o.catchAllClicks = true;
    return o;
}

std::string villageImage(const std::string& name, bool deviceSuffix, const std::string& ext) {
    return UIUtils::commonPath(
        "village/" + (deviceSuffix ? UIUtils::makeDeviceAdaptedImageNameIfNeeded(name) : name) +
        ext);
}

bool settingIsOne(const char* key) {
    return number(settingsGET(key)) == 1;
}

// One missing point is enough: 9 of 10 counts as hurt and brings up the tavern in place of the
// name plate.
bool isHurt(const Hero& hero) {
    return hero.body != hero.body_max;
}

}  // namespace

VillageHub::VillageHub(std::string loadAction, std::function<void()> onSceneCompleted)
    : Scene(hubOptions()),
      loadAction_(std::move(loadAction)),
      onSceneCompleted_(std::move(onSceneCompleted)) {}

std::shared_ptr<VillageHub> VillageHub::current() {
    return openHub().lock();
}

void VillageHub::build() {
    Analytics::onScreenChanged("village", "open", session().hero.get());
    shop_ = Shop::fromAllItems();
    playMusic(getMusic("village_1"), true);
    // showInventoryScene creates its shop panel on this layer and keeps it there between visits.
    addLayer("shop");
    setRenderTable({""});
    openHub() = self();

    const SceneParams scene = getSceneParams();
    const VillageLayout layout = villageLayout(scene);
    heroInfo_ = UIHeroInfo::create(layout.statusBar.top, layout.statusBar.left, scene, nullptr,
                                   layerId(), 10);
    // Remembers the filter in force, so that showInventoryScene can tell whether a panel it kept
    // was made under another one.
    settingsFilterShop_ = settingIsOne(setting_keys::store_filter_canuse);

    // The ratio is optional; comparing it with a filled optional makes an absent ratio simply
    // unequal, with no separate test.
    const bool xwide = config().sceneSize.ratio == std::optional<std::string>("xwide");
    const std::string background = villageImage(xwide ? "bgxwide" : "bg", true, ".jpg");
    if (auto bg = keep(
            "bg", TLFactory::createImage(background, place(scene.top, layout.backgroundLeft)))) {
        bg->setLevel(1);
    }
    if (auto logo = keep("logo", TLFactory::createImage(UIUtils::commonPath("village/logo.png"),
                                                        place(layout.logo.top, layout.logo.left))))
        logo->setLevel(3);

    // Creates a button from a picture and its "_h" variant, which serves for both hovering and
    // selected. The click handler owns its copy of the action, because this helper and its
    // arguments are gone after build.
    auto pictureButton = [&](const std::string& name, const std::string& image, bool deviceImage,
                             const SceneParams& at, int level, std::function<void()> action) {
        TLButtonOptions o;
        o.layer = layerId();
        o.top = at.top;
        o.left = at.left;
        o.imageOver = villageImage(image + "_h", deviceImage, ".png");
        o.imageSelected = o.imageOver;
        o.width = at.width;
        o.height = at.height;
        o.onTouchUp = guarded([this, action = std::move(action)] {
            if (!isTopmost()) return;  // a touch that reached it under another screen
            playSoundFX("menu_click");
            action();
        });
        auto button =
            keep(name, TLFactory::createButton(villageImage(image, deviceImage, ".png"), o));
        if (button) button->setLevel(level);
        return button;
    };
    // Each label is given a level one above its button, for instance 3 over 2 or 7 over 6, so that
    // it is drawn on top. The result may be null.
    auto label = [&](const std::string& name, const std::string& text, const SceneParams& box,
                     double size, int level) {
        auto t = keep(name, UIUtils::createRoleText(layerId(), text, box, "village_heading", size,
                                                    TLJustify::Center, level));
        if (!t) return t;
        t->setTextColor(247, 227, 161);
        // A sign's label keeps clear of its edges, as a button's does.
        UIUtils::fitButtonLabel(*t, size * 0.6);
        return t;
    };

    pictureButton("btnQuests", "btn_quests", true, layout.quests, 2, [this] { openQuests(); });
    label("lblQuests", Lang::text("Village", "quests"), layout.questsLabel, 44, 3);
    pictureButton("btnShop", "btn_shop", true, layout.shop, 2,
                  [this] { showInventoryScene("shop"); });
    label("lblShop", Lang::text("Village", "shop"), layout.shopLabel, 44, 3);
    if (isIOSDevice()) {
        pictureButton("btnPublisher", "marrowfen", false, layout.publisher, 3, [] {
            Analytics::onScreenChanged("village.marrowfen", "open");
            openWebView(config().marrowfen);
        });
    }
    pictureButton("btnSettings", "btn_settings", true, layout.settings, 2,
                  [this] { openSettings(); });
    label("lblSettings", Lang::text("Village", "settings"), layout.settingsLabel, 44, 3);
    // The chest's selected picture is its highlighted one: the blinking.
    pictureButton("btnChest", "btn_chest", false, layout.chest, 3, [this] { pressChest(); });
    // The chest blinks until it has been pressed once; the setting carries that over to later
    // hubs.
    if (!settingIsOne(setting_keys::chest_opened)) startChestBlinking();

    if (auto plate = keep("namePlate", TLFactory::createImage(
                                           UIUtils::commonPath("village/hero_name_bg.png"),
                                           place(layout.namePlate.top, layout.namePlate.left))))
        plate->setLevel(4);
    // Created without text; onConfigHeroChanged puts in the name of the current hero.
    if (auto name =
            keep("heroName", UIUtils::createRoleText(layerId(), "", layout.heroName,
                                                     "village_heading", 38, TLJustify::Center, 5)))
        name->setTextColor(0x3a, 0x24, 0x14);  // ink on the parchment
    if (auto medallion = keep("medallion", TLFactory::createImage(
                                               UIUtils::commonPath("village/medaillon_large.png"),
                                               place(layout.medallion.top, layout.medallion.left))))
        medallion->setLevel(5);
    pictureButton("btnInventory", "btn_inventory", false, layout.inventory, 6,
                  [this] { showInventoryScene("sell"); });
    label("lblInventory", Lang::text("Village", "inventory"), layout.inventoryLabel, 38, 7);
    pictureButton("btnTavern", "btn_tavern", false, layout.tavern, 10, [this] { openTavern(); });
    label("lblTavern", Lang::text("Village", "tavern"), layout.tavernLabel, 38, 11);
    // The tavern starts hidden and appears only when onConfigHeroChanged finds the hero hurt.
    for (const char* hidden : {"btnTavern", "lblTavern"})
        if (auto node = object(hidden)) node->setVisible(false);
    if (config().isSteam) {
        keep("btnExit", UIUtils::createActionButton("large", Lang::text("Village", "btn_exit"),
                                                    layout.exit.top, layout.exit.left, layerId(),
                                                    100, guarded([] {
                                                        playSoundFX("menu_click");
                                                        UIUtils::applicationExitIfNeeded();
                                                    })));
    }
}

void VillageHub::startChestBlinking() {
    // Each tick flips the picture, so a full blink takes two ticks, 3 seconds. The button is
    // looked up every time because it may no longer be among the objects.
    chestTimer_ = every(kChestBlinkSeconds, [this] {
        if (auto chest = objectAs<TLButton>("btnChest")) chest->setSelected(!chest->selected);
    });
}

void VillageHub::pressChest() {
    showHeroChest();
    // Counts as opened even if showHeroChest only told the player how many dungeons are still
    // required, so the blinking ends either way.
    settingsSET(setting_keys::chest_opened, 1);
    if (chestTimer_) host::scheduler().cancel(chestTimer_);
    // Zero stands for no running timer, which keeps a later press from cancelling the same one
    // twice.
    chestTimer_ = 0;
    // The timer may have stopped in the highlighted half of a blink, so the normal picture is put
    // back.
    if (auto chest = objectAs<TLButton>("btnChest")) chest->setSelected(false);
}

KeyAnswer VillageHub::onKey(int key) {
    // Only while the hub is the topmost scene: a screen over it that lets a
    // key pass must not start a second quest under the first.
    if (!isTopmost()) return KeyAnswer::nothing;
    if (key < 32 || key > 127) return KeyAnswer::nothing;
    switch (key) {
        case 'q':
        case 'Q':
            pressIfLive("btnQuests");
            break;
        case 'i':
        case 'I':
            pressIfLive("btnInventory");
            break;
        case 'e':
        case 'E':
            pressIfLive("btnSettings");
            break;
        case 't':
        case 'T':
            pressIfLive("btnTavern");
            break;
        case 's':
        case 'S':
            pressIfLive("btnShop");
            break;
        default:
            break;
    }
    // The answer is nothing even after a button was pressed, so the hub never claims a key for
    // itself.
    return KeyAnswer::nothing;
}

void VillageHub::pressIfLive(const std::string& name) {
    // Triggers the button instead of calling the action directly, so keys and touches share one
    // path. A missing button is ignored.
    if (auto button = objectAs<TLButton>(name)) button->trigger();
}

bool VillageHub::isTopmost() const {
    const auto& stack = ScenesManager::registry().scenesStack;
    // The empty stack is ruled out first, since back() must not be called on it.
    return !stack.empty() && stack.back() == id();
}

void VillageHub::openQuests() {
    if (playing_ || training_) return;  // one quest at a time
    auto hub = self();
    villageScreens().selectQuest(session().hero, [hub](QuestChoice choice) {
        // A quest takes precedence over a monster; with neither, the player chose nothing and the
        // hub stays as it is. The village music is released only for a quest.
        if (choice.quest) {
            if (choice.heroUpdated) hub->refreshStatusBar(true);
            releaseMusic(getMusic("village_1"));
            hub->loadDungeon(std::move(choice.quest));
        } else if (choice.monster) {
            hub->loadFight(std::move(choice.monster));
        }
    });
}

void VillageHub::openSettings() {
    auto hub = self();
    loadSettingsScene([hub] {
        hub->onConfigHeroChanged();
        // The settings are written once the save has answered, whatever the outcome, because
        // saveVillageHero names the hero in the setting `hero` and empties it again when the write
        // fails. Writing earlier could store a name that is then withdrawn.
        hub->saveHero([hub](bool) {
            settingsSAVE();
            hub->checkAchievements();
        });
    });
}

void VillageHub::openTavern() {
    auto hub = self();
    showPopupTavern([hub](bool updated) {
        if (!updated) return;
        // Healing changes which elements are visible, so a refresh of the status bar alone would
        // leave the tavern showing for a hero who is no longer hurt.
        hub->onConfigHeroChanged(true);
        hub->saveHero([hub](bool) { hub->refreshStatusBar(); });
    });
}

void VillageHub::showInventoryScene(const std::string& mode) {
    if (!session().hero) return;  // the screens show the current hero
    const bool filter = settingIsOne(setting_keys::store_filter_canuse);
    // A kept panel is reused with updateAll as long as the filter setting is unchanged. After a
    // change it is released and built anew, and the new filter is remembered for the next visit.
    if (heroShop_ && filter != settingsFilterShop_) {
        settingsFilterShop_ = filter;
        heroShop_->release(true);
        heroShop_.reset();
    }
    if (!heroShop_) {
        heroShop_ = UIHeroShop::create(InventoryScene::shopPanelTop(), -1, getSceneParams(), shop_,
                                       session().hero, nullptr, layerId("shop"), 1, {}, id());
    } else {
        heroShop_->updateAll();
    }
    if (heroShop_ && !heroShop_->hasItemSuggestions()) {
        // The suggestions may arrive after the panel is gone, so the request must not keep it
        // alive. A panel can also be released while someone still holds it, hence the second test
        // in the callback.
        std::weak_ptr<HeroShopPanel> weakPanel = heroShop_;
        Analytics::getSuggestions("suggestion.shop",
                                  [weakPanel](std::vector<Analytics::Suggestion> suggestions) {
                                      auto panel = weakPanel.lock();
                                      if (panel && !panel->released())
                                          panel->updateSuggestions(suggestions);
                                  });
    }
    auto hub = self();
    auto& open = itemScreens().loadInventoryScene;
    if (!open) {
        print("[WARN] Village> No inventory screen");
        return;
    }
    open(
        nullptr, session().hero, mode, shop_, true,
        [hub](bool updated) {
            if (updated) hub->refreshStatusBar();
            // Read again on closing instead of being captured, so that the check and the save
            // concern whoever is the current hero by then.
            auto hero = session().hero;
            // A hero killed by an item he used is not saved: the hub is cleared first, then the
            // death screen is shown, and the return skips the save below. The hero's file
            // therefore keeps his earlier state.
            if (hero && hero->body <= 0) {
                hub->clearScene();
                hub->showHeroDeadScreen();
                return;
            }
            hub->saveHero();
            hub->checkAchievements();
        },
        heroShop_);
}

void VillageHub::showHeroChest() {
    auto hero = session().hero;
    if (!hero) return;
    const auto completed = static_cast<long long>(hero->dungeons_completed.size());
    const long long needed = config().minCompletedDungeonsToUnlockChest;
    // Reaching the number is enough: if 5 dungeons are required, 4 bring up this popup and 5 open
    // the chest.
    if (completed < needed) {
        ConfirmOptions ask;
        ask.image = UIUtils::commonPath("village/btn_chest_popup.png");
        ask.title = Lang::text("Village", "heroChestUnlockRequirements_title");
        ask.message = formatText(Lang::text("Village", "heroChestUnlockRequirements"),
                                 {static_cast<double>(needed)});
        ask.labels = {{Lang::text("Game", "btn_OK")}};
        ask.canClose = false;
        showPopupConfirm(std::move(ask), [](int) {});
        return;
    }
    // Read afresh at each opening, with a new chest when nothing could be restored. The callback
    // below holds this same chest and hero, so what gets saved is the pair the screen worked on.
    auto chest = HeroChest::restoreFromFile(config().heroChestFilename);
    if (!chest) chest = HeroChest::create();
    auto hub = self();
    auto& open = itemScreens().loadInventoryChestScene;
    if (!open) {
        print("[WARN] Village> No chest screen");
        return;
    }
    // Each move has both files written as it is made (the screen asks for
    // it); once more on the way out, as every change in the hub ends.
    open(hero, chest, [hub, hero, chest](bool updated) {
        if (!updated) return;
        hub->refreshStatusBar();
        saveVillageHeroAndChest(hero, chest);
        hub->checkAchievements();
    });
}

void VillageHub::refreshStatusBar(bool animated) {
    // Absent before build and after clearScene, when late callbacks may still ask for a refresh.
    if (heroInfo_) heroInfo_->updateValues(animated);
}

void VillageHub::onConfigHeroChanged(bool animated) {
    // A callback can reach a hub whose elements are already gone; there is nothing to update then.
    if (!hasElements()) return;
    // The old picture is taken off the screen and out of the kept objects. To drop that one entry
    // the whole list is taken out, the picture erased and the rest kept again, named ones under
    // their names so that object() still finds them.
    if (auto picture = object("heroPicture")) {
        picture->remove();
        auto all = takeObjects();
        std::erase(all, picture);
        for (auto& node : all) {
            if (node->name.empty())
                keep(node);
            else
                keep(node->name, node);
        }
    }
    refreshStatusBar(animated);
    auto hero = session().hero;
    const char* heroOnly[] = {"namePlate", "heroName",  "btnInventory", "lblInventory",
                              "medallion", "btnTavern", "lblTavern"};
    // Without a hero everything that belongs to one is hidden, and the session's game options stay
    // as they were.
    if (!hero) {
        for (const char* name : heroOnly)
            if (auto node = object(name)) node->setVisible(false);
        return;
    }
    const VillageLayout layout = villageLayout(getSceneParams());
    if (auto picture = keep(
            "heroPicture",
            loadEntityImage(*hero, "full", place(layout.heroPicture.top, layout.heroPicture.left))))
        picture->setLevel(20);
    for (const char* name : {"btnInventory", "lblInventory", "medallion"})
        if (auto node = object(name)) node->setVisible(true);
    if (auto name = objectAs<TLText>("heroName")) name->setText(hero->ent.name);
    // The name plate and the tavern take turns: a hurt hero shows the tavern, an unhurt one his
    // name.
    const bool hurt = isHurt(*hero);
    for (const char* name : {"namePlate", "heroName"})
        if (auto node = object(name)) node->setVisible(!hurt);
    for (const char* name : {"btnTavern", "lblTavern"})
        if (auto node = object(name)) node->setVisible(hurt);
    // The session follows the hero's own style and options, so they must be copied again whenever
    // the hero changes.
    session().game_options.game_style = hero->game_style;
    session().game_options.monsters_possessed = hero->monsters_possessed;
    if (config().isSteam) catchUpStoreAchievements();
}

void VillageHub::catchUpStoreAchievements() {
    auto hero = session().hero;
    if (!hero) return;
    for (const auto& achievement : heroAchievements()) {
        if (!achievement->checkCompleted(*hero).completed || !achievement->steam_id) continue;
        // Only a definite no is reported. Any other answer is passed over and looked at again the
        // next time the hero changes.
        if (achievement->storeAnswer() != host::StoreAnswer::no) continue;
        print("Achievement not stored on steam, catching up:", achievement->id);
        achievement->reportToStore();
    }
}

void VillageHub::releaseObjects() {
    UIUtils::clearUIElements(std::make_shared<UIUtils::UIElements>(takeObjects()), true);
}

void VillageHub::clearScene() {
    if (cleared_) return;
    // Set before closing starts, so that a call arriving from one of the steps below returns at
    // once instead of releasing things twice.
    cleared_ = true;
    const bool wasOpen = closeScene([this] {
        Analytics::onScreenChanged("village", "close", session().hero.get());
        // Forgets the hub only if it is still this one, so a newer hub's record is not wiped.
        if (openHub().lock().get() == this) openHub().reset();
        if (heroInfo_) heroInfo_->release(true);
        heroInfo_.reset();
        if (heroShop_) heroShop_->release(true);
        heroShop_.reset();
        chestTimer_ = 0;  // stopped with the scene
    });
    // Runs after the panels are released and only if this call closed the scene, so the receiver
    // can open the next screen at once.
    if (wasOpen && onSceneCompleted_) onSceneCompleted_();
}

void VillageHub::reopen(const std::string& action) {
    // loadVillageScene takes the callback by value, so the next hub gets its own copy before this
    // one is cleared.
    loadVillageScene(action, onSceneCompleted_);
}

void loadVillageScene(const std::string& onLoadAction, std::function<void()> onSceneCompleted) {
    // The previous hub is cleared before the new one opens, so that its panels are released and
    // its completion callback has run by the time build registers the next.
    if (auto previous = VillageHub::current()) previous->clearScene();
    openHub().reset();
    auto hub = Scene::open<VillageHub>(onLoadAction, std::move(onSceneCompleted));
    // The load action waits until the scene has been opened, and is skipped if the hub did not
    // stay open.
    if (hub && hub->isOpen()) hub->carryOutLoadAction();
}

}  // namespace cragholm
