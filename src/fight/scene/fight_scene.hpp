#pragma once
// The fight of the hero against one monster. loadFightScene is the only
// entry: it sets the fight up at once from its FightArgs and returns its
// HeroFight record; the screen is built 0.1 s later, the fight starts when
// the start function handed to onSceneLoadedCallback is called (at once
// without one), and exactly one FightResult reaches onFightResultCallback
// when it ends.
//
// Two ways of drawing it:
// - stand-alone (no dungeonSceneId): a scene of its own pushed over the
//   dungeon, with its own status bar, item panel, menu button, pause
//   overlay, keys (space, M, 1 to 5) and active-magic slots;
// - combined (dungeonSceneId given): one layer of that scene, laid out in
//   `sceneParams` (the dungeon's right-hand column), with the caller's
//   status bar and item panel borrowed; the caller forwards its panels'
//   callbacks (HeroFight.HeroInventoryCallbacks) and its pause
//   (HeroFight.pauseGame) and keeps its own keys, menu and magic slots.
//
//   FightArgs args;
//   args.dungeon = &dungeon;
//   args.hero = hero;
//   args.monster = monster;
//   args.onFightResultCallback = [](FightResult result) { ... };
//   auto fight = loadFightScene(std::move(args));
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/rules/fight_items.hpp"
#include "fight/scene/fight_args.hpp"
#include "fight/scene/fight_layout.hpp"
#include "fight/scene/fight_monster_magic.hpp"
#include "fight/scene/fight_state.hpp"
#include "hero_ui/hero_panel.hpp"
#include "ui/popups/popup_confirm.hpp"
#include "ui/scenes/scene.hpp"
#include "world/hero/hero.hpp"

namespace cragholm {

class FightScene;
struct Magic;

// What loadFightScene answers at once.
struct HeroFight {
    // The fight's panel callbacks: given to its own item panel, or called
    // by the caller's panels in a combined fight.
    cragholm::HeroInventoryCallbacks HeroInventoryCallbacks;
    // The id of the fight's layer.
    std::string layer;
    // Pauses (true) or resumes (false) the fight.
    std::function<void(bool isPaused)> pauseGame;
    // The fight itself, while it runs (for the caller's wiring and tests).
    std::weak_ptr<FightScene> scene;
};

class FightScene : public Scene {
  public:
    using Args = FightArgs;
    using StartFunction = FightArgs::StartFunction;
    using LoadedCallback = FightArgs::LoadedCallback;
    using ResultCallback = FightArgs::ResultCallback;
    using TurnCallback = FightArgs::TurnCallback;

    // The scene options of a fight: stand-alone an exclusive scene, black,
    // catching every touch, not yet pushed; combined a layer of the caller.
    static Options optionsFor(const Args& args, const std::string& combinedLayerId);
    FightScene(Args args, const std::string& combinedLayerId);

    FightState& state() { return state_; }
    const FightState& state() const { return state_; }
    HeroInventoryCallbacks inventoryCallbacks();
    FightMonsterMagic& monsterMagic() { return monsterMagic_; }

    // --- Lifecycle (fight_scene.cpp) ---------------------------------------
    // The start function: starts the timers; stand-alone, shows the scene.
    virtual void startFight();
    // Pauses or resumes the fight.
    void pauseGame(bool isPaused);
    // Ends the fight once: later calls do nothing.
    void clearScene(FightResult result);
    // The menu of a stand-alone fight (button, M, back).
    void showMenu();

    // --- Turns, timers, action points (fight_turn_engine.cpp) --------------
    virtual void changeTurn(bool forceChangeTurn);
    // What the screen and the turn callback show of a change of turn made
    // by the engine (`before`: the turn before it; `report`: the callback is
    // due).
    void showTurnChange(int before, bool report);
    virtual void updateAttackSpeed();
    void setHeroAttackButtonsEnabled(bool bEnabled);
    void updateActionPoints(bool fromReset = false);
    void resetActionPoints();
    void showAttackTimer(int count);
    void onTurnsTimerTick();
    void onRegenerationTimerTick();

    // --- The attack exchange (fight_exchange.cpp) ---------------------------
    void doAttackHero(bool forceChangeTurn, std::optional<HitZone> hitzone_info = std::nullopt);
    void doAttackMonster(bool forceChangeTurn);
    virtual void onMonsterDead();
    void onHeroDead();
    void updateSelectedWeapon();
    void updateSelectedWeaponAttacks(bool updateInventory);
    // The hero's status bar values the dice are rolled from.
    AttackDefensePoints heroDicePoints() const;

    // --- Presentation (fight_presentation.cpp) ------------------------------
    void showMonsterHit(int attack, int defense, const HitZone* zone);
    void showHeroMiss(int attack, int defense, const HitZone* zone);
    void showHeroHit(int attack, int defense);
    void showMonsterMiss(int attack, int defense);
    void showHeroAttack();
    void showHeroDefense();
    void showMonsterAttack();
    void showMonsterDefense();
    void updateMonsterPoints();
    void showTombstone();
    void playSound(const std::string& id) const;

    // --- Items used in the fight (fight_items.cpp) --------------------------
    void onHeroInfoUpdated(HeroPanel* caller);
    void onItemMustBeUsed(const std::shared_ptr<Entity>& item, std::function<void()> apply,
                          HeroPanel* caller);
    virtual void onItemUsed(const std::shared_ptr<Entity>& item, HeroPanel* caller);
    virtual void onItemDropped(const std::shared_ptr<Entity>& item, std::optional<double> quantity,
                               HeroPanel* caller);
    // Flies `n` bolts of the item's particles, the hero's side to the
    // monster (or back), and calls `landed` once, when the last one lands,
    // only while the fight runs.
    void flyBolts(const Entity& item, bool fromHero, std::function<void()> landed);
    // The content column the bolts start from.
    SceneParams boltColumn() const;

    // Refreshes the fight's own status bar (animated), when it owns one.
    void refreshOwnHeroInfo(bool animated = true);
    // Refreshes the status bar, own or borrowed.
    void refreshHeroInfo(bool animated = true);

  protected:
    void build() override;
    KeyAnswer onBack() override;
    KeyAnswer onKey(int key) override;
    void releaseObjects() override;

    // The set-up: what every fight sets up, then the rest of this fight's.
    virtual void setUp();
    void setUpCommon();
    // The music and the hero's and the monster's sounds.
    void setUpSounds();
    virtual void buildScreen();
    // Hands the start function to the caller, or starts at once.
    void handOverStart();
    // The parts of the screen (fight_screen.cpp).
    void buildBackground();
    void buildPanels();
    void buildAttackButton();
    void buildWeaponPlate();
    void buildResultLabels();
    // A text over the picture, with its dark outline (named <name>Outline)
    // one level below it.
    std::shared_ptr<TLText> createShadedText(const std::string& name, const std::string& value,
                                             const SceneParams& box, const std::string& role,
                                             double size, TLJustify justify, int level,
                                             TLJustify vertical = TLJustify::Center);
    // The race under the medallion, made smaller until it fits its place.
    void fitRaceText();
    void buildGangRow();
    void buildMonster();
    // The monster's pictures (names prefixed), hidden but the picture.
    MonsterPictures buildMonsterPictures(Monster& monster, const std::string& prefix);
    // The monster's column of values, its name and its body bar.
    void buildMonsterPanel();
    void buildHitZones();
    // The hit zones of a monster (names prefixed); their chance labels when
    // the statistics are shown, or always with `alwaysLabels`.
    std::vector<HitZoneView> buildHitZoneViews(const Monster& monster, const std::string& prefix,
                                               bool alwaysLabels);
    void buildHitMarker();
    void buildMagicSlots();
    void buildPauseOverlay();
    // The active-magic slots against the quest's timed magic.
    void refreshMagicSlots();
    // Ends the fight after a death, once no destroyed-item popup is open.
    void endAfterDeath(FightResult result);
    fight::FightLayout layout() const;
    const Args& args() const { return args_; }

  private:
    friend class FightMonsterMagic;  // shows its cast icon among the fight's objects
    void showMagicSlot(MagicSlotView& slot, const Magic& magic);
    void updateMagicSlotDuration(MagicSlotView& slot, const Magic& magic);
    void hideMagicSlot(MagicSlotView& slot);
    const Magic* activeMagicById(const std::string& rezId) const;
    void onMagicSlotTapped(std::size_t slot);
    // A result of one side (fight_presentation.cpp).
    void showResult(bool heroSide, const std::string& text, const std::string* zoneName, int attack,
                    int defense);
    void showHitFlash();
    void pulseIcon(const std::shared_ptr<TLObject>& icon, double seconds);
    void showDestroyedArmor(const std::shared_ptr<Entity>& piece);
    void showDestroyedWeapon(const std::shared_ptr<Entity>& weapon);
    // A destroyed-item popup (it pauses the fight until it closes).
    void showItemPopup(ConfirmOptions options);
    void reportOnce(FightResult result);
    void showItemCharge(const fight::ItemCharge& charge, int turnBefore);
    void finishMonsterAction(int heroBodyBefore, bool forceChangeTurn);
    void reopenHeroGateLater();

    Args args_;
    FightState state_;
    FightMonsterMagic monsterMagic_;
    bool reported_ = false;
};

// The figures line of a result: "(%d) %d / %d" with the difference, the
// attack and the defense when the defense is below the attack, else
// "%d / %d" with the attack and the defense.
std::string formatAttackResultText(int attack, int defense);

// Sets the fight up and returns its record at once (see the top).
HeroFight loadFightScene(FightArgs args);
// The same with the arguments one by one, in the record's order.
HeroFight loadFightScene(Dungeon& dungeon, std::shared_ptr<Hero> hero,
                         std::shared_ptr<Monster> monster,
                         std::vector<std::shared_ptr<Monster>> monsters_gang,
                         FightScene::LoadedCallback onSceneLoadedCallback,
                         FightScene::ResultCallback onFightResultCallback,
                         FightScene::TurnCallback onFightTurnChangedCallback, bool disableSave,
                         bool startWithMonster, std::shared_ptr<HeroInventoryPanel> HeroInventory,
                         std::shared_ptr<HeroInfoPanel> HeroInfo,
                         std::optional<std::string> dungeonSceneId,
                         std::optional<SceneParams> sceneParams, bool isTraining);

}  // namespace cragholm
