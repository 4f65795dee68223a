#pragma once
// The gang fight: the hero against every monster of a gang at once, on the
// fight's own screen. One monster at a time is the active one: it is shown
// in the monster's picture and column, it is the target of the hero's
// attack, spells and items, and it acts on a monster's turn. The hero
// changes the target by tapping a monster's icon in the gang panel. Whose
// turn comes next is drawn from a bag weighted by attack speed
// (fight/rules/gang_turn_bag.hpp); the fight is won when the last monster
// of the gang is dead.
//
// Always a screen of its own, with its own status bar, item panel, menu,
// pause overlay and magic slots. No screen of the game opens it yet: the
// dungeon hands a gang to the ordinary fight.
//
//   loadGangFightScene(dungeon, hero, {orc, goblin, goblin}, nullptr,
//                      [&](FightResult result) {
//                          for (auto& m : gang) if (m->dead) ...;
//                      },
//                      false, false);
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/rules/gang_turn_bag.hpp"
#include "fight/scene/fight_scene.hpp"
#include "fight/scene/gang_panel_layout.hpp"

namespace cragholm {

class GangFightScene : public FightScene {
  public:
    // `args.monsters_gang` is the gang (at least one monster), in display
    // order; `args.monster` is unused and becomes the first of the gang.
    explicit GangFightScene(Args args);

    // The monster shown and targeted, and the living ones in gang order.
    const std::shared_ptr<Monster>& activeMonster() const { return state().monster; }
    const std::vector<std::shared_ptr<Monster>>& remainingMonsters() const { return remaining_; }
    const std::vector<std::shared_ptr<Monster>>& initialMonsters() const { return initial_; }
    const fight::GangTurnBag& turnBag() const { return *bag_; }
    // Whose turn it is (a fighter's instance id); empty between an action
    // and the next draw.
    const std::string& turnCreatureId() const { return turnCreatureId_; }
    const fight::GangPanelLayout& panelLayout() const { return panel_; }

    // Shows the monster as the active one and lays out the gang panel.
    void setActiveMonster(const std::shared_ptr<Monster>& monster);
    // A tap on a monster's icon.
    void onHeroChangesTarget(const std::shared_ptr<Monster>& monster);
    // The death of one monster of the gang.
    void onMonsterDead(Monster& monster);

    // With true: draws the next fighter and starts its turn; with false:
    // ends the current action with a pause.
    void changeTurn(bool forceChangeTurn) override;
    void startFight() override;
    void onMonsterDead() override;
    // Speed changes rebuild the bag of turns instead (on the timer's tick).
    void updateAttackSpeed() override {}
    void onItemUsed(const std::shared_ptr<Entity>& item, HeroPanel* caller) override;
    void onItemDropped(const std::shared_ptr<Entity>& item, std::optional<double> quantity,
                       HeroPanel* caller) override;

  protected:
    void setUp() override;
    void buildScreen() override;
    void releaseObjects() override;

  private:
    // What the gang fight draws of each monster, by its instance id.
    struct MonsterView {
        MonsterPictures pictures;
        std::vector<HitZoneView> hitzones;
        std::shared_ptr<TLObject> icon, bar;
        FightSounds sounds;  // its own sounds (the hero's parts unused)
    };
    void buildGangPanel();
    void onTurnsTick();
    // Spends an item's points in a turn-based fight; answers the cost.
    int spendItemPoints(const Entity& item);
    double monsterTurnSeconds() const;
    std::vector<fight::GangFighter> livingFighters() const;
    std::shared_ptr<Monster> monsterById(const std::string& id) const;

    std::vector<std::shared_ptr<Monster>> initial_;
    std::vector<std::shared_ptr<Monster>> remaining_;
    std::map<std::string, MonsterView> views_;
    std::optional<fight::GangTurnBag> bag_;
    std::string turnCreatureId_;
    double creatureTurnEnds_ = 0;
    fight::GangPanelLayout panel_;
    std::shared_ptr<TLObject> frame_;  // the frame's ground
    std::vector<std::shared_ptr<TLObject>> frameRim_;
};

// Opens the gang fight (see the top) and returns. `initial_monsters_gang`
// holds at least one monster; a monster on several tiles is one fighter.
// `onFightResultCallback` hears "monster.dead" (every monster of the gang is
// dead), "hero.dead" or "exit" once, after the screen has closed.
void loadGangFightScene(Dungeon& dungeon, std::shared_ptr<Hero> hero,
                        std::vector<std::shared_ptr<Monster>> initial_monsters_gang,
                        FightArgs::LoadedCallback onSceneLoadedCallback,
                        FightArgs::ResultCallback onFightResultCallback, bool disableSave,
                        bool startWithMonster);

// The same, answering the scene while it runs (for tests and wiring);
// null when no fight was opened.
std::weak_ptr<GangFightScene> openGangFightScene(FightArgs args);

}  // namespace cragholm
