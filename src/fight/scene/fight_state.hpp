#pragma once
// The state of one fight: one record, owned by the fight scene, that its
// parts (screen, turn engine, exchange, presentation, items, monster magic)
// share. The quest, the hero and the monster are lent by the caller; the
// fight changes them in place.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/rules/action_points.hpp"
#include "fight/rules/fight_turns.hpp"
#include "fight/scene/fight_args.hpp"
#include "host/base/clock.hpp"
#include "host/base/scheduler.hpp"
#include "tiralon/tl_button.hpp"
#include "tiralon/tl_factory_layout.hpp"
#include "tiralon/tl_object.hpp"
#include "tiralon/tl_text.hpp"
#include "ui/ui_utils.hpp"
#include "world/board/tiles.hpp"
#include "world/monster/hit_zone.hpp"
#include "world/session.hpp"

namespace cragholm {

class Dungeon;
class Entity;
class Hero;
class Monster;
class HeroInfoPanel;
class HeroInventoryPanel;

// The fight's clock: the wall clock in whole seconds.
inline double fightClockNow() {
    return std::floor(host::clock().now());
}

// The sound ids of a fight, chosen at the set-up.
struct FightSounds {
    std::string click = "menu_click";
    std::string heroAttack;
    std::string heroDefense;
    std::string monsterAttack;
    std::string monsterDamaged;
    std::string monsterDefense;
    std::string monsterDie;
    std::string monsterPotion = "potion_drink";
    std::string monsterSpell = "spell_cast";
    std::string monsterAttackChanged = "points_updated_attack";
    std::string monsterDefenseChanged = "points_updated_defense";
    std::string monsterBodyPlus = "points_updated_body_plus";
    std::string monsterMindChanged = "points_updated_mind";
};

// Sets the monster's own sounds (attack, damaged, defend, die), with the
// fight's defaults where it has none.
void setMonsterSounds(FightSounds& sounds, const Monster& monster);

// One hit zone as drawn: the zone (defaults filled in), its touch
// rectangle, highlight and chance label.
struct HitZoneView {
    HitZone zone;
    std::shared_ptr<TLObject> rect, highlight;
    std::shared_ptr<TLText> label;
};

// One active-magic slot of a stand-alone fight.
struct MagicSlotView {
    std::shared_ptr<TLButton> button;
    std::shared_ptr<TLObject> icon;
    std::shared_ptr<TLText> label;
    std::optional<std::string> magicId;  // the `rezId` of the magic it shows
};

// The rules in which the fights differ: the fight against one monster
// keeps the defaults; the gang fight spends no stamina (nor mana: it charges
// its items itself) and lets an invincible hero keep the defense he rolled.
struct FightVariant {
    bool spendsStamina = true;         // attacks cost stamina; a weapon too heavy is put down
    bool invincibleKeepsRoll = false;  // an invincible hero's defense stays as rolled
    bool bodyBarByHealth = true;       // the body bar's colour follows the health left
};

// The pictures of one monster: its full picture, its tombstone and its
// medallion for the monster's column.
struct MonsterPictures {
    std::shared_ptr<TLObject> picture, tombstone, medallion;
};

// Every display object of the fight.
struct FightUI {
    std::shared_ptr<TLObject> background, flash;
    std::shared_ptr<TLButton> btnAttack, btnMenu;
    std::vector<std::shared_ptr<TLObject>> img_attack_timer;
    std::shared_ptr<TLObject> attackWith, heroMedallion, weaponPicture;
    UIUtils::QuantityBadge weaponBadge;
    // Results of both sides.
    std::shared_ptr<TLText> heroResult, hitzoneName, heroFigures;
    std::shared_ptr<TLText> monsterResult, monsterFigures;
    // The gang row.
    std::vector<std::shared_ptr<TLObject>> gangMedallions;
    std::shared_ptr<TLObject> gangBack;
    std::shared_ptr<TLText> gangText;
    // The monster.
    std::shared_ptr<TLObject> monsterPicture, tombstone, monsterMedallionBg, monsterMedallion;
    std::shared_ptr<TLObject> attackIcon, defenseIcon, mindIcon, bodyIcon, bodyBar, bodyTrack;
    std::shared_ptr<TLText> attackText, defenseText, mindText, bodyText, nameText, raceText;
    std::shared_ptr<TLObject> castIcon;  // the monster's item while it casts
    std::vector<HitZoneView> hitzones;
    std::shared_ptr<TLObject> hitMarker;
    std::vector<MagicSlotView> magic_slots;
    // The pause overlay.
    std::shared_ptr<TLObject> pausedShade;
    std::shared_ptr<TLText> pausedText;
};

struct FightState {
    FightState(Dungeon& d, std::shared_ptr<Hero> h, std::shared_ptr<Monster> m)
        : dungeon(d), hero(std::move(h)), monster(std::move(m)) {}

    Dungeon& dungeon;
    std::shared_ptr<Hero> hero;
    std::shared_ptr<Monster> monster;
    std::vector<std::shared_ptr<Monster>> monsters_gang;

    // Where it is drawn.
    bool combined = false;
    std::string sceneId, thisLayer, gamePausedLayer;
    SceneParams sceneParams;
    bool disableSave = false, startWithMonster = false, isTraining = false;

    // The panels, borrowed or made (and then released) by the fight.
    std::shared_ptr<HeroInfoPanel> heroInfo;
    std::shared_ptr<HeroInventoryPanel> heroInventory;
    bool manageHeroInfo = false, manageHeroInventory = false;

    // The bare hands: the picture and sounds of fighting without a weapon
    // (the hero then holds no weapon).
    std::shared_ptr<Entity> noWeaponWeapon;

    // Every display object; none once the fight is cleared.
    std::optional<FightUI> UI;
    FightSounds sounds;

    FightVariant variant;
    bool bShowFightStats = true;
    bool realtimeFight = false;
    int maxNumMagicSlots = 5;
    int flashes = 0;       // hit flashes shown; the newest one fades
    double gangBonus = 0;  // percent, fractions kept

    // The turn engine and the action points.
    fight::ActionPointCosts costs;
    std::optional<fight::FightTurns> turns;
    bool heroCanAttack = true;

    // The timers and their stop flags.
    host::Scheduler::TimerId turnsTimer = 0, regenerationTimer = 0;
    bool turnsTimerStop = false, regenerationTimerStop = false;
    int lastTurnSeen = -1;
    double activeMagicLastUpdated = -1;

    // The pause. On its own screen the fight holds its own share of the
    // game's pause while it is paused; inside the dungeon's screen the
    // dungeon holds it.
    bool disableTouchEvent = false;
    bool disableTouchEventBeforePause = false;
    bool paused = false;
    PauseToken pause;

    // Screen anchors.
    SceneParams monsterRect;  // the monster's full picture
    TopLeft monsterTarget;    // its centre
    double backgroundBottom = 0;

    // Message counters of both sides' results.
    int heroMessages = 0, monsterMessages = 0;

    bool started = false;
    bool monsterActing = false;  // a monster action runs (a cast in flight)
    bool dying = false;          // a side died: the end is on its way
    bool cleared = false;
    // The destroyed-item popups open now, and the result of a death that
    // waits for them to close before the fight ends.
    // The popups hold one share of the game's pause between them.
    int itemPopupsOpen = 0;
    PauseToken itemPopupsPause;
    std::optional<FightResult> resultAfterItemPopups;
};

}  // namespace cragholm
