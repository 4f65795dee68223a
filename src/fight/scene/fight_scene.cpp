/*
 * Runs a fight either as a scene of its own or, when the arguments name a dungeon scene, as one
 * more layer drawn on that scene. loadFightScene checks the arguments, opens the scene and returns
 * a handle that does not keep it alive. build fills the shared FightState and calls buildScreen a
 * moment later; startFight then sets the timers going. Flags in that state keep starting, pausing
 * and closing from taking effect twice. clearScene is the way out: it stops the timers, closes the
 * scene and passes the result on through reportOnce.
 */
#include "fight/scene/fight_scene.hpp"

#include <cmath>
#include <utility>

#include "analytics/analytics.hpp"
#include "core/config.hpp"
#include "core/log.hpp"
#include "core/memory.hpp"
#include "core/settings.hpp"
#include "core/sound.hpp"
#include "entities/items/equipment_prices.hpp"
#include "entities/items/weapon.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/misc_values.hpp"
#include "fight/scene/fight_services.hpp"
#include "hero_ui/ui_hero_info.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "tiralon/tl_screen.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

// A setting that is missing or not a number gives the fallback; a fraction is cut off towards
// zero, so 1.9 reads as 1.
int settingOr(const char* key, int fallback) {
    const Json value = settingsGET(key);
    return value.is_number() ? static_cast<int>(value.get<double>()) : fallback;
}

// The order of the list is the order of preference. An id that is present but empty counts as not
// set, so the search goes on to the next.
std::string firstSet(std::initializer_list<std::optional<std::string>> ids,
                     const std::string& fallback) {
    for (const auto& id : ids)
        if (id && !id->empty()) return *id;
    return fallback;
}

std::optional<std::string> soundOf(const std::map<std::string, std::string>& sounds,
                                   const char* role) {
    const auto it = sounds.find(role);
    if (it == sounds.end()) return std::nullopt;
    return it->second;
}

// A layer id of the caller's scene that no fight uses: the scene id,
// "fight#" and a number counted up for every combined fight.
std::string combinedFightLayerId(const std::string& dungeonSceneId) {
    static unsigned long counter = 0;
    auto screen = TLScreen::current();
    std::string id;
    // Ids already among the current screen's layers are passed over. Without a screen the first
    // one counted is taken.
    do {
        id = dungeonSceneId + "fight#" + std::to_string(++counter);
    } while (screen && screen->layers.count(id));
    return id;
}

}  // namespace

// Works from the arguments alone, since the constructor calls it for the base class, before any
// member of the scene exists.
Scene::Options FightScene::optionsFor(const Args& args, const std::string& combinedLayerId) {
    Options o;
    if (args.dungeonSceneId) {
        o.baseName = combinedLayerId;
        o.hostSceneId = args.dungeonSceneId;
        o.catchAllClicks = false;
    } else {
        o.baseName = "Fight";
        o.exclusive = true;
        o.catchAllClicks = true;
        o.clearColor = Color{0, 0, 0, 1};
        o.offScreen = true;
    }
    return o;
}

// The base reads args before args_ takes them over by move. state_ is built from args_, so args_
// has to be declared ahead of it in the class. The dungeon pointer is dereferenced here without a
// test; loadFightScene has turned away a null one by then.
FightScene::FightScene(Args args, const std::string& combinedLayerId)
    : Scene(optionsFor(args, combinedLayerId)),
      args_(std::move(args)),
      state_(*args_.dungeon, args_.hero, args_.monster),
      monsterMagic_(*this) {}

// These functions hold a bare pointer to the scene and are handed out in HeroFight, whose holder
// may keep them longer than the scene lives; that is why each goes through guarded.
HeroInventoryCallbacks FightScene::inventoryCallbacks() {
    HeroInventoryCallbacks cb;
    cb.onHeroInfoUpdated = guarded([this](HeroPanel* caller) { onHeroInfoUpdated(caller); });
    cb.onItemMustBeUsed =
        guarded([this](const std::shared_ptr<Entity>& item, std::function<void()> apply,
                       HeroPanel* caller) { onItemMustBeUsed(item, std::move(apply), caller); });
    cb.onItemUsed = guarded([this](const std::shared_ptr<Entity>& item, HeroPanel* caller) {
        onItemUsed(item, caller);
    });
    cb.onItemDropped =
        guarded([this](const std::shared_ptr<Entity>& item, std::optional<double> quantity,
                       HeroPanel* caller) { onItemDropped(item, quantity, caller); });
    return cb;
}

void FightScene::build() {
    // Has to come first: it sets combined, sceneId and thisLayer, which the branches below read.
    setUp();
    if (!state_.combined) {
        addLayer("paused");
        setRenderTable({""});
    } else if (auto* host = ScenesManager::getScene(state_.sceneId)) {
        // Drawn on top of what the dungeon draws, until the fight ends.
        auto table = host->renderTable;
        // Added to a copy of the host's table, so the dungeon's own layers stay in it. clearScene
        // takes this one entry out again.
        table.push_back(state_.thisLayer);
        ScenesManager::setSceneRenderTable(state_.sceneId, table);
    }
    after(0.1, [this] { buildScreen(); });
}

void FightScene::setUpCommon() {
    FightState& s = state_;
    Analytics::onScreenChanged("fight", "open", s.hero.get(), &s.dungeon, s.monster.get());

    s.bShowFightStats = settingOr(setting_keys::fight_show_stats, 1) == 1;
    // Without stored settings the figures are shown and the fight is turn-based; real time needs a
    // number other than 1.
    s.realtimeFight = settingOr(setting_keys::turnbased_fight, 1) != 1;
    if (config().MiscValues)
        s.costs = fight::ActionPointCosts::fromMiscValues(*config().MiscValues);
    // The bare hands are an instance of the fight's own, created here with an attack of 0 and
    // given back with unrez in releaseObjects.
    s.noWeaponWeapon = GameEntityMgr::rez(Weapon::kEntityClass, Weapon::NoWeaponClassId, "common");
    if (auto* fields = weaponFieldsOf(s.noWeaponWeapon.get())) fields->attack = 0;

    s.combined = args_.dungeonSceneId.has_value();
    s.thisLayer = id();
    // The scene whose render table shows the fight: the dungeon's when combined, otherwise the
    // fight's own.
    s.sceneId = s.combined ? *args_.dungeonSceneId : id();
    s.gamePausedLayer = s.thisLayer + "paused";
    s.sceneParams = args_.sceneParams ? *args_.sceneParams : getSceneParams();
    s.disableSave = args_.disableSave;
    s.startWithMonster = args_.startWithMonster;
    s.isTraining = args_.isTraining;
    s.maxNumMagicSlots = config().isSteam ? 8 : 5;
}

// Prepares the rules, the monster and the sounds before anything is drawn. The weapon check comes
// ahead of setUpSounds, which takes the hero's attack sound from the weapon still selected.
void FightScene::setUp() {
    FightState& s = state_;
    Hero& hero = *s.hero;
    Monster& monster = *s.monster;
    s.monsters_gang = args_.monsters_gang;
    setUpCommon();

    // A weapon worn out, or too heavy for the stamina left, is put down.
    if (const auto* weapon = dynamic_cast<const Weapon*>(hero.selectedWeapon.get())) {
        if (weapon->num_attack == 0 || hero.stamina < weapon->getStamina())
            hero.selectedWeapon.reset();
    } else {
        // Reached with nothing selected, and also with a selected item that is not a Weapon.
        hero.selectedWeapon.reset();
    }

    fight::TurnRules rules;
    rules.turnBased = !s.realtimeFight;
    rules.monsterTurnDurationSeconds = config().monsterTurnDurationSeconds;
    rules.monsterTurnDurationSecondsTurnBased = config().monsterTurnDurationSecondsTurnBased;
    fight::AttackSpeed speed;
    speed.actionPoints = s.costs.total;
    speed.heroAttackDuration = static_cast<int>(config().heroTurnDurationSeconds);
    s.turns.emplace(rules, speed);
    // Possible only after the emplace above, as turns holds no object until then.
    if (s.startWithMonster) s.turns->startWithMonster();

    const Json bonus =
        config().MiscValues ? config().MiscValues->get("monsters_gang_bonus") : Json();
    const double perMonster = bonus.is_number() ? bonus.get<double>() : 0;
    // The bonus is a percentage for each monster of the gang. With a value of 10 and three
    // monsters it is 30, the factor is 1.3, and an attack of 7 becomes 9.1, rounded up to 10. A
    // missing value gives 0 and leaves the monster as it is.
    s.gangBonus = perMonster * static_cast<double>(s.monsters_gang.size());
    if (s.gangBonus > 0) {
        const double factor = 1 + s.gangBonus / 100.0;
        monster.attack = equipment::clampToInt(std::ceil(monster.attack * factor));
        monster.defense = equipment::clampToInt(std::ceil(monster.defense * factor));
    }

    setUpSounds();
    monsterMagic_.prepare(monster);
}

void FightScene::setUpSounds() {
    FightState& s = state_;
    const Hero& hero = *s.hero;
    playMusic(getMusic("fight_1"), true);
    FightSounds& snd = s.sounds;
    const auto* weapon = dynamic_cast<const Weapon*>(hero.selectedWeapon.get());
    // The weapon's own sound goes before the hero's, and a fixed one serves when neither is set.
    snd.heroAttack = firstSet(
        {weapon ? weapon->sound : std::nullopt, soundOf(hero.sounds, "attack")}, "attack_punch");
    snd.heroDefense = firstSet({soundOf(hero.sounds, "defend")}, "defend_shield");
    setMonsterSounds(snd, *s.monster);
}

// Sets only the four sounds that come from the monster and leaves the rest of the struct alone, so
// it can be called again for another monster without disturbing the hero's.
void setMonsterSounds(FightSounds& snd, const Monster& monster) {
    snd.monsterAttack = firstSet({soundOf(monster.sounds.sounds, "attack")}, "attack_sword");
    snd.monsterDamaged = firstSet({soundOf(monster.sounds.sounds, "damaged")}, "damaged_monster");
    snd.monsterDefense = firstSet({soundOf(monster.sounds.sounds, "defend")}, "defend_shield");
    snd.monsterDie = firstSet({soundOf(monster.sounds.sounds, "die")}, "die_monster");
}

// Does nothing when the scene is closed or the fight has already started, so the timers are
// created once. A combined fight gets no regeneration timer here and is not pushed to the screen,
// being drawn through the dungeon's scene.
void FightScene::startFight() {
    if (!isOpen() || state_.started) return;
    state_.started = true;
    state_.turnsTimer = every(0.25, [this] { onTurnsTimerTick(); });
    if (!state_.combined) {
        state_.regenerationTimer = every(1, [this] { onRegenerationTimerTick(); });
        ScenesManager::pushSceneToScreen(id());
    }
}

KeyAnswer FightScene::onBack() {
    showMenu();
    return KeyAnswer::handled;
}

KeyAnswer FightScene::onKey(int key) {
    if (!state_.UI) return KeyAnswer::nothing;
    if (key == 32) {
        if (state_.UI->btnAttack) state_.UI->btnAttack->trigger();
        return KeyAnswer::nothing;
    }
    // Keeps codes outside this range away from the conversion to char below.
    if (key < 32 || key > 127) return KeyAnswer::nothing;
    const char c = static_cast<char>(key);
    if (c == 'M' || c == 'm') {
        if (state_.UI->btnMenu) state_.UI->btnMenu->trigger();
        return KeyAnswer::nothing;
    }
    // The number keys work only on an inventory panel the fight manages itself. The digit less '1'
    // is the index, so '3' opens "weapons".
    if (state_.manageHeroInventory && state_.heroInventory && c >= '1' && c <= '5') {
        static const char* const tabs[] = {"potions", "spells", "weapons", "articles", "armors"};
        auto& panel = *state_.heroInventory;
        panel.setSelectedTab(tabs[c - '1']);
        panel.setSelectedTabPage(1);
        panel.setSelectedSlot(1, 1);
    }
    return KeyAnswer::nothing;
}

// The fight is paused before the quicksave is requested and the menu opens. Each way on from there
// must either resume it or clear the scene, or it would stay paused.
void FightScene::showMenu() {
    if (state_.combined || !state_.UI) return;
    pauseGame(true);
    if (!state_.disableSave) state_.dungeon.requestQuicksave();
    const auto& service = fightServices().showPopupDungeonMenu;
    if (!service) {
        print("[WARN] Fight> No quest menu is installed: the fight goes on");
        pauseGame(false);
        return;
    }
    service(*state_.hero, state_.dungeon, guarded([this](std::optional<std::string> answer) {
        // Only "exit" ends the fight; any other answer, or none, resumes it.
        if (answer && *answer == "exit") {
            clearScene(FightResult::exit);
        } else {
            pauseGame(false);
        }
    }),
            state_.disableSave);
}

// Pauses do not add up: a second pause is ignored and a single resume ends it. A stand-alone fight
// also takes the session's pause and shows its "paused" layer, while a combined one changes only
// its own flags.
void FightScene::pauseGame(bool isPaused) {
    FightState& s = state_;
    if (s.cleared) return;
    if (isPaused) {
        if (s.paused) return;
        s.paused = true;
        // Kept so that resuming brings back the earlier state: touches that were already disabled
        // before the pause stay disabled after it.
        s.disableTouchEventBeforePause = s.disableTouchEvent;
        s.disableTouchEvent = true;
        if (!s.combined) {
            s.pause = session().takePause();
            setRenderTable({"", "paused"});
        }
    } else {
        if (!s.paused) return;
        s.paused = false;
        if (!s.combined) {
            setRenderTable({""});
            s.pause.release();
        }
        s.disableTouchEvent = s.disableTouchEventBeforePause;
    }
}

void FightScene::clearScene(FightResult result) {
    FightState& s = state_;
    if (s.cleared) return;
    // Set before anything is torn down, so a second call arriving during the closing returns at
    // once and the first result stands.
    s.cleared = true;
    s.turnsTimerStop = true;
    s.regenerationTimerStop = true;
    if (s.combined) {
        if (auto* host = ScenesManager::getScene(s.sceneId)) {
            auto table = host->renderTable;
            std::erase(table, s.thisLayer);
            ScenesManager::setSceneRenderTable(s.sceneId, table);
        }
    }
    // Holds the scene alive to the end of this method, as reportOnce still uses its members after
    // closeScene.
    auto self = shared_from_this();
    // The caller hears the result once everything of the fight is released.
    const bool closed = closeScene([this] {
        FightState& st = state_;
        Analytics::onScreenChanged("fight", "close", st.hero.get(), &st.dungeon, st.monster.get());
        st.pause.release();
        st.itemPopupsPause.release();
        if (st.heroInventory) {
            // The panel may belong to the caller and live on after the fight, so its global
            // switches are turned on again before it is let go.
            st.heroInventory->setGlobalCanUsePotions(true);
            st.heroInventory->setGlobalCanUseSpells(true);
            st.heroInventory->setGlobalCanUseWeapons(true);
            st.heroInventory->setGlobalCanUseArmors(true);
        }
        // Panels are released only when the fight manages them; for the others it just drops its
        // reference.
        if (st.manageHeroInventory && st.heroInventory) st.heroInventory->release(true);
        if (st.manageHeroInfo && st.heroInfo) st.heroInfo->release(true);
        st.heroInventory.reset();
        st.heroInfo.reset();
    });
    // When closeScene returns false, the result is not reported here.
    if (closed) reportOnce(result);
}

void FightScene::reportOnce(FightResult result) {
    if (reported_) return;
    // Set before the callback runs, so a callback that leads back here cannot report a second
    // time.
    reported_ = true;
    FightState& s = state_;
    Analytics::onFightResult(s.hero.get(), &s.dungeon, s.monster.get(),
                             std::string(fightResultText(result)));
    if (args_.onFightResultCallback) args_.onFightResultCallback(result);
}

void FightScene::releaseObjects() {
    // Everything goes at once: the fight's objects, then its bare hands.
    FightState& s = state_;
    auto objects = std::make_shared<UIUtils::UIElements>(takeObjects());
    UIUtils::clearUIElements(objects, true);
    // Fades, flashes and key handling test this pointer and stop once it is null.
    s.UI.reset();
    if (s.noWeaponWeapon) s.noWeaponWeapon->unrez();
    s.noWeaponWeapon.reset();
    s.sounds = {};
}

// With a quest, hero or monster missing, the caller gets an empty HeroFight and none of its
// callbacks is called.
HeroFight loadFightScene(FightArgs args) {
    if (!args.dungeon || !args.hero || !args.monster) {
        print("[WARN] Fight> A fight needs a quest, a hero and a monster: none is opened");
        return {};
    }
    // Must be worked out before the arguments are moved into the scene on the next line.
    const std::string layer = args.dungeonSceneId ? combinedFightLayerId(*args.dungeonSceneId) : "";
    auto scene = Scene::open<FightScene>(std::move(args), layer);
    HeroFight fight;
    fight.HeroInventoryCallbacks = scene->inventoryCallbacks();
    fight.layer = scene->state().thisLayer;
    // The handle holds the scene weakly, so keeping a HeroFight does not prolong the fight, and
    // pauseGame does nothing once the scene is gone.
    std::weak_ptr<FightScene> weak = scene;
    fight.pauseGame = [weak](bool isPaused) {
        if (auto s = weak.lock()) s->pauseGame(isPaused);
    };
    fight.scene = weak;
    return fight;
}

HeroFight loadFightScene(Dungeon& dungeon, std::shared_ptr<Hero> hero,
                         std::shared_ptr<Monster> monster,
                         std::vector<std::shared_ptr<Monster>> monsters_gang,
                         FightScene::LoadedCallback onSceneLoadedCallback,
                         FightScene::ResultCallback onFightResultCallback,
                         FightScene::TurnCallback onFightTurnChangedCallback, bool disableSave,
                         bool startWithMonster, std::shared_ptr<HeroInventoryPanel> HeroInventory,
                         std::shared_ptr<HeroInfoPanel> HeroInfo,
                         std::optional<std::string> dungeonSceneId,
                         std::optional<SceneParams> sceneParams, bool isTraining) {
    FightArgs args;
    // Only the address is stored, so the dungeon has to outlive the fight; the hero and the
    // monsters are held by shared pointers.
    args.dungeon = &dungeon;
    args.hero = std::move(hero);
    args.monster = std::move(monster);
    args.monsters_gang = std::move(monsters_gang);
    args.onSceneLoadedCallback = std::move(onSceneLoadedCallback);
    args.onFightResultCallback = std::move(onFightResultCallback);
    args.onFightTurnChangedCallback = std::move(onFightTurnChangedCallback);
    args.disableSave = disableSave;
    args.startWithMonster = startWithMonster;
    args.HeroInventory = std::move(HeroInventory);
    args.HeroInfo = std::move(HeroInfo);
    args.dungeonSceneId = std::move(dungeonSceneId);
    args.sceneParams = sceneParams;
    args.isTraining = isTraining;
    return loadFightScene(std::move(args));
}

}  // namespace cragholm
