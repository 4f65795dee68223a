/*
 * Plays a quest through simulated input: playQuest repeats step until the dungeon scene is gone,
 * the time is up or the stop condition holds. A step deals with the first thing that applies, from
 * a fight, a popup, an unfinished walk or a landing choice to a potion, and only then picks a
 * target with chooseTarget and taps it with act. chooseTarget ranks targets by walking distance
 * and drops those whose count in tries_, raised by act, is used up. act also leaves answer_ behind
 * for answerPopup, which a later step or the fight loop calls.
 */
#include "support/e2e/autopilot.hpp"

#include <algorithm>
#include <deque>
#include <sstream>

#include "core/lang.hpp"
#include "entities/characters/furniture.hpp"
#include "entities/characters/non_playing_character.hpp"
#include "entities/characters/trap.hpp"
#include "hero_ui/inventory_screen/inventory_scene.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "world/board/dungeon_board.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/missions.hpp"

namespace cragholm::test {

namespace {

// How often a target may be tapped before it is left aside.
constexpr int kMaxTries = 4;
// Health below this share of the maximum is worth a potion.
constexpr double kLowHealth = 0.5;
// The health the smallest healing potion gives back.
constexpr int kPotionWorth = 8;
// Below this share the hero goes for anything but a monster first.
constexpr double kHurt = 0.7;
// In a fight, where every turn counts, a little lower.
constexpr double kLowInFight = 0.4;

// The wall between two edge neighbours, or null.
const DungeonWall* wallBetween(const DungeonBoardTile& a, const DungeonBoardTile& b) {
    // Expects edge neighbours and does not check for them. From row 2, column 3 to row 2, column 4
    // it reads a's right wall; any other tile in the same row is taken to be on the left.
    if (a.row == b.row) return b.col == a.col + 1 ? a.walls.right : a.walls.left;
    return b.row == a.row + 1 ? a.walls.bottom : a.walls.top;
}

// Whether a walker crosses from a to its edge neighbour b: no wall, or an
// open door in it.
bool edgeOpen(const Dungeon& dungeon, const DungeonBoardTile& a, const DungeonBoardTile& b) {
    const DungeonWall* wall = wallBetween(a, b);
    if (!wall) return true;
    const DungeonDoor* door = dungeon.doorById(wall->id);
    // A wall without a door gives null here and counts as closed.
    return door && door->opened();
}

std::vector<DungeonBoardTile*> edgeNeighbours(DungeonBoard& board, const DungeonBoardTile& t) {
    std::vector<DungeonBoardTile*> out;
    for (auto [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        // Rows and columns count from 1, so row 0 is off the board while row board.rows is still
        // on it. A position with no tile behind it is skipped as well, so callers get no null
        // pointers.
        const int r = t.row + dr, c = t.col + dc;
        if (r < 1 || c < 1 || r > board.rows || c > board.cols) continue;
        if (DungeonBoardTile* n = board.tileById(DungeonBoardTile::makeId(r, c))) out.push_back(n);
    }
    return out;
}

bool isHealing(const Entity& item) {
    return item.ent.entityClass == "Potion" &&
           item.ent.classId.find("healing") != std::string::npos;
}

bool carriesHealing(const Hero& hero) {
    for (const auto& item : hero.inventory)
        if (isHealing(*item)) return true;
    return false;
}

std::string labelOf(const std::shared_ptr<TLNode>& node) {
    // A null node or one that is not a button casts to null and yields an empty label, so callers
    // need no check of their own.
    auto button = std::dynamic_pointer_cast<TLButton>(node);
    return button && button->getLabel() ? button->getLabel()->getText() : "";
}

}  // namespace

// The pointer leads into the dungeon scene's state and does not keep that scene alive. Fetch it
// again after frames have run instead of holding on to it, as fight does on each turn of its loop.
Hero* Autopilot::heroInQuest() const {
    auto scene = run_.dungeonScene();
    return scene ? &scene->state().hero : nullptr;
}

void Autopilot::note(const std::string& line) {
    std::ostringstream s;
    s.precision(1);
    s << std::fixed << "t=" << run_.clock.seconds << " hero=" << run_.heroTile()
      << " top=" << run_.topScene() << " " << line;
    trace_.push_back(s.str());
}

std::string Autopilot::trace(std::size_t lines) const {
    std::string out;
    // With 100 lines in the trace and 40 asked for, it starts at index 60. Comparing the sizes
    // first keeps the unsigned subtraction from wrapping when the trace is shorter than that.
    const std::size_t from = trace_.size() > lines ? trace_.size() - lines : 0;
    for (std::size_t i = from; i < trace_.size(); ++i)
        out += "  " + trace_[i] + "\n";
    return out;
}

bool Autopilot::stopping() {
    // The result latches: once the condition has held it is not asked again, and only stopWhen
    // clears it. The middle test matters because calling an empty std::function throws.
    if (!stopped_ && stop_ && stop_()) {
        stopped_ = true;
        note("stops here");
    }
    return stopped_;
}

// False covers three endings: stopped by the condition, stuck, or out of time. A caller tells the
// first from the others with stopped(). True only says that the quest was left, not that it was
// won.
bool Autopilot::playQuest(double seconds) {
    const double end = run_.clock.seconds + seconds;
    int idle = 0;
    while (run_.clock.seconds < end) {
        if (stopping()) return false;
        if (!run_.dungeonScene()) {
            note("the quest is left");
            return true;
        }
        if (step()) {
            idle = 0;
        } else {
            // Notes the first idle round and then one in every 120 (1, 121, 241 and so on), so a
            // long wait does not flood the trace. The 601st idle round in a row gives up; a single
            // useful step sets the count back to 0.
            if (++idle % 120 == 1) note("nothing to do");
            if (idle > 600) return false;
            run_.frame();
        }
    }
    note("out of time");
    return false;
}

void Autopilot::readMissions() {
    auto scene = run_.dungeonScene();
    // With the scene gone, the last reading is kept on purpose: missionsCompleted is asked after
    // the quest has been left, when the missions can no longer be read.
    if (!scene) return;
    std::string text;
    bool all = true;
    for (const auto& m : scene->state().dungeon.missions) {
        text +=
            "  " + m.action + " " + m.param.value_or("") + (m.completed ? " done" : " open") + "\n";
        all = all && m.completed;
    }
    missions_ = text;
    missionsDone_ = all;
}

// Relies on playQuest having just seen a dungeon scene, since that scene is used below without a
// null check. The order of the tests is the priority, and a true result means only that time was
// spent, not that anything was gained.
bool Autopilot::step() {
    readMissions();
    auto scene = run_.dungeonScene();
    if (run_.fightScene()) {
        // Dropping the shared pointer before input is sent keeps this function from prolonging the
        // scene's life while the frames run. The same is done before the other calls that play on.
        scene.reset();
        fight();
        return true;
    }
    if (run_.topScene() != scene->id()) {
        scene.reset();
        answerPopup();
        return true;
    }
    // Before the start, after completion and during a walk there is nothing to decide, so one
    // frame passes. It counts as activity, which leaves only playQuest's time limit to end such a
    // wait.
    if (!scene->state().started || scene->state().dungeonCompleted || !run_.walkDone()) {
        run_.frame();
        return true;
    }
    if (scene->landingTiles().heroMustPickJumpLocation()) {
        // The offered tile picked least often so far (a pick that comes to
        // nothing is not made again and again).
        DungeonBoard& board = *scene->state().dungeon.board();
        const DungeonBoardTile* pick = nullptr;
        for (int i = 0; i < board.tileCount(); ++i) {
            const DungeonBoardTile& t = board.tileAt(i);
            if (scene->landingTiles().isJumpLocation(t.id) &&
                (!pick || landings_[t.id] < landings_[pick->id]))
                pick = &t;
        }
        if (pick) {
            // Counted before the tap, so a landing that leads nowhere still loses its rank. With
            // tiles A and B both at 0, A is taken first, then B at 0 beats A at 1.
            ++landings_[pick->id];
            note("lands on " + pick->id);
            scene.reset();
            run_.tapTile(pick->row, pick->col);
            run_.runFrames(5);
            return true;
        }
    }
    scene.reset();
    // The potion comes before the choice of target, because a target chosen first would be ranked
    // by the health from before the drink.
    if (drinkIfLow()) return true;
    const auto target = chooseTarget();
    if (!target) return false;
    if (target->kind == "monster" && cursed()) {
        // Weakened by a monster's spell, it waits for the spell to pass
        // before it seeks the next fight (monsters that come are fought).
        note("waits for the spell on the hero to pass");
        // This wait also returns true, so the idle count in playQuest does not grow while the
        // spell lasts.
        run_.runSeconds(1);
        return true;
    }
    // After topping up the step ends without acting; the next one chooses again with the new
    // health.
    if (target->kind == "monster" && topUp()) return true;
    act(*target);
    return true;
}

// Plays one fight a frame or an action at a time, looking everything up again on each turn of the
// loop. It gives up after 180 seconds of game time; if the fight is still open then, the next step
// comes back here and counts it as another fight.
void Autopilot::fight() {
    ++fights_;
    note("fights");
    const double end = run_.clock.seconds + 180;
    int worstHit = 0;
    bool drinkRefused = false;
    int lastBody = heroInQuest() ? heroInQuest()->body : 0;
    while (run_.fightScene() && run_.clock.seconds < end && !stopping()) {
        auto fightScene = run_.fightScene();
        const std::string top = run_.topScene();
        auto dungeon = run_.dungeonScene();
        // The top scene may be the fight itself or the dungeon under it; anything else is a popup
        // that has to be answered before the attack button is of use.
        const bool popupOnTop = top != fightScene->id() && (!dungeon || top != dungeon->id());
        auto attack = std::dynamic_pointer_cast<TLButton>(fightScene->object("btnAttack"));
        fightScene.reset();
        dungeon.reset();
        Hero* hero = heroInQuest();
        // Low: below the share, or where another hit like the worst one
        // taken in this fight would kill.
        if (hero && hero->body < lastBody) worstHit = std::max(worstHit, lastBody - hero->body);
        if (hero) lastBody = hero->body;
        const bool low =
            hero && (hero->body <= hero->body_max * kLowInFight || hero->body <= worstHit);
        if (popupOnTop) {
            attack.reset();
            answerPopup();
        } else if (low && !drinkRefused && attack && attack->enabled && attack->visible &&
                   carriesHealing(*hero) && run_.fightScene()->state().heroInventory &&
                   fightDrinks_ < 12) {
            // The hero's turn with little health left: a potion from the
            // fight's own inventory panel first.
            ++fightDrinks_;
            attack.reset();
            auto panel = run_.fightScene()->state().heroInventory;
            note("drinks in the fight, health " + std::to_string(hero->body));
            const bool drunk = drinkFrom(*panel, *hero);
            // Refused, the hero attacks this turn and tries again the next.
            drinkRefused = !drunk;
            note(std::string(drunk ? "health now " : "no potion taken, health ") +
                 std::to_string(hero->body));
        } else if (attack && attack->enabled && attack->visible) {
            run_.tapButton(attack);
            // The attack ends the pause after a refused potion. Without this reset, one refusal
            // would rule out drinking for the rest of the fight.
            drinkRefused = false;
        } else {
            // The attack button is missing, hidden or disabled, so it is not the hero's moment to
            // act and the fight simply runs on.
            run_.frame();
        }
    }
    Hero* hero = heroInQuest();
    note("the fight is over, health " + std::to_string(hero ? hero->body : 0));
}

// Tries the answers from the most specific to the most general: the menu, a pending discard, the
// target's own answer, the preferred labels in their order, and last a way to close. Each call
// answers one popup at most and then runs 3 frames, so a popup that follows is met by the next
// call.
void Autopilot::answerPopup() {
    const std::string top = run_.topScene();
    if (top == "PopupDungeonMenu") {
        note("closes the menu");
        run_.key(SDLK_ESCAPE);
        run_.runFrames(3);
        return;
    }
    // The buttons of the popup on top, by the label a player reads.
    std::map<std::string, std::string> buttons;  // label -> object name
    std::string labels;
    for (const char* name : {"btn1", "btn2", "btn3"})
        if (auto node = run_.findNamed(name)) {
            // Keyed by label, so if two buttons read the same, the later one is the one tapped.
            buttons[labelOf(node)] = name;
            labels += std::string(" [") + labelOf(node) + "]";
        }
    // The labels come from the same language table the game uses, so matching does not depend on
    // the language being played.
    const std::string alreadyOwned = Lang::text("Dungeon", "loot_popup", "btn_inventory");
    const std::vector<std::string> preferred = {
        Lang::text("DungeonCompleted", "btn_leave"),    Lang::text("Dungeon", "trap", "btn_disarm"),
        Lang::text("Dungeon", "trap", "btn_jump"),      Lang::text("NPCTalk", "btn_talk"),
        Lang::text("ObjectInspect", "btn_inspect"),     Lang::text("ObjectInspect", "btn_teleport"),
        Lang::text("Dungeon", "loot_popup", "btn_keep")};
    // Armour the hero cannot take (already worn) is left behind.
    if (discardNext_ && buttons.count(Lang::text("Dungeon", "loot_popup", "btn_discard"))) {
        discardNext_ = false;
        note("discards:" + labels);
        run_.tapNamed(buttons[Lang::text("Dungeon", "loot_popup", "btn_discard")]);
        run_.runFrames(3);
        return;
    }
    if (!answer_.empty() && buttons.count(answer_)) {
        note("answers " + answer_ + " of" + labels);
        run_.tapNamed(buttons[answer_]);
        // Used once. Left in place, it would also be given to a later popup that happens to show
        // the same label.
        answer_.clear();
        run_.runFrames(3);
        return;
    }
    for (const auto& label : preferred) {
        if (!buttons.count(label)) continue;
        note("answers " + label + " of" + labels);
        run_.tapNamed(buttons[label]);
        run_.runFrames(3);
        return;
    }
    // A popup offering nothing but this button marks the armour as not takeable. The flag is acted
    // on at the next popup that has a discard button, since this one has none.
    if (buttons.size() == 1 && buttons.count(alreadyOwned)) discardNext_ = true;
    if (run_.findNamed("btnClose")) {
        note("closes " + top + labels);
        run_.tapNamed("btnClose");
    } else if (!buttons.empty() && !buttons.count(Lang::text("NPCTalk", "btn_shop"))) {
        note("answers the first of" + labels);
        run_.tapNamed("btn1");
    } else {
        note("presses return on " + top);
        run_.key(SDLK_RETURN);
    }
    run_.runFrames(3);
}

// Works on whichever panel it is given, so the inventory screen and the fight share it. Each
// refusal returns false before the use button is tapped, and closing the panel is left to the
// caller.
bool Autopilot::drinkFrom(HeroInventoryPanel& inventory, Hero& hero) {
    run_.tapButton(inventory.tabButton("potions"));
    // The strongest healing potion on the first page.
    const InventoryEntry* potion = nullptr;
    // The longest class id stands for the strongest potion, so a new potion whose name breaks that
    // pattern would be ranked wrongly. Only the first entry's page is searched, because the slot
    // is tapped without turning pages.
    for (const auto& entry : inventory.entries())
        if (isHealing(*entry.item) && entry.page == inventory.entries().front().page &&
            (!potion || entry.item->ent.classId.size() > potion->item->ent.classId.size()))
            potion = &entry;
    if (!potion) return false;
    if (!potion->verdict.canUse) {
        note("cannot drink: " + potion->verdict.reason);
        return false;
    }
    // Taken before any tap on the potion, as the only proof of drinking accepted below is health
    // above this value. Up to 180 frames are allowed for it to rise.
    const int before = hero.body;
    run_.tapButton(inventory.slot(potion->row, potion->col).button);
    // In a fight the panel hides its use button while the turn cannot pay
    // for a potion.
    auto use = inventory.useButton();
    if (!use || !use->visible || !use->enabled) {
        note("the potion cannot be drunk now");
        return false;
    }
    run_.tapButton(use);
    // The potion takes effect after a short delay.
    for (int i = 0; i < 180 && hero.body <= before; ++i)
        run_.frame();
    if (hero.body <= before) return false;
    ++potions_;
    return true;
}

bool Autopilot::drinkIfLow() {
    Hero* hero = heroInQuest();
    // With a maximum of 15 the limit is 7.5, so the hero drinks at 7 and not at 8. A maximum of 0
    // is turned away first.
    if (!hero || hero->body_max <= 0 || hero->body > hero->body_max * kLowHealth) return false;
    // Three failed attempts end drinking from the bag for good, as nothing sets the count back.
    // Without this a potion that cannot be used would be tried at every step.
    if (!carriesHealing(*hero) || drinkFailed_ > 2) return false;
    note("drinks a potion, health " + std::to_string(hero->body));
    return drinkFromTheBag(*hero);
}

// Returns true even when nothing was drunk, because the attempt took up the step. Failure shows
// only in drinkFailed_, which both drinkIfLow and topUp consult.
bool Autopilot::drinkFromTheBag(Hero& hero) {
    const int before = hero.body;
    run_.key(SDLK_i);
    run_.runFrames(3);
    auto bag = run_.sceneOf<InventoryScene>();
    if (!bag) {
        ++drinkFailed_;
        note("no inventory screen");
        return true;
    }
    drinkFrom(*bag->inventory(), hero);
    // Released before the closing loop, which asks whether an inventory scene still exists.
    bag.reset();
    // The use may ask a question; the screen is closed whatever it showed.
    while (run_.sceneOf<InventoryScene>() && run_.findNamed("btnClose")) {
        run_.tapNamed("btnClose");
        run_.runFrames(5);
    }
    if (hero.body <= before) ++drinkFailed_;
    note("health now " + std::to_string(hero.body));
    return true;
}

bool Autopilot::cursed() const {
    auto scene = run_.dungeonScene();
    if (!scene) return false;
    bool weakened = false;
    scene->state().dungeon.forEachActiveMagic("Hero", scene->state().hero.ent.baseClassId,
                                              [&](const Magic& magic) {
                                                  // One effect ending in "_minus" is enough, and the
                                                  // callback then returns false as there is nothing
                                                  // more to learn.
                                                  if (magic.effect.ends_with("_minus"))
                                                      weakened = true;
                                                  return !weakened;
                                              });
    return weakened;
}

bool Autopilot::topUp() {
    Hero* hero = heroInQuest();
    if (!hero || !carriesHealing(*hero) || drinkFailed_ > 2) return false;
    // A potion's worth of health missing (the smallest potion heals 8).
    if (hero->body_max - hero->body < kPotionWorth) return false;
    note("tops up before the monster, health " + std::to_string(hero->body));
    return drinkFromTheBag(*hero);
}

bool Autopilot::backToVillage() {
    // At most 40 rounds of 10 frames, so a screen that will not close ends in false instead of an
    // endless loop. The rounds spent waiting for the dungeon to go count too.
    for (int i = 0; i < 40 && run_.topScene() != "Village"; ++i) {
        if (run_.dungeonScene() || run_.topScene().empty()) {
            run_.runFrames(10);
        } else if (run_.findNamed("btnClose")) {
            note("closes " + run_.topScene());
            run_.tapNamed("btnClose");
            run_.runFrames(10);
        } else {
            note("leaves " + run_.topScene());
            run_.key(SDLK_ESCAPE);
            run_.runFrames(10);
        }
    }
    return run_.topScene() == "Village";
}

// A breadth-first search from the hero's tile, indexed like the board. The first visit fixes the
// shortest distance, so a tile with 0 or more is not entered again. The caller must make sure that
// a dungeon scene exists.
std::vector<int> Autopilot::distances() const {
    auto scene = run_.dungeonScene();
    Dungeon& dungeon = scene->state().dungeon;
    DungeonBoard& board = *dungeon.board();
    std::vector<int> d(static_cast<std::size_t>(board.tileCount()), -1);
    DungeonBoardTile* start = board.tileById(run_.heroTile());
    // With no tile under the hero all distances stay -1, and chooseTarget then finds nothing to
    // offer.
    if (!start) return d;
    std::deque<DungeonBoardTile*> open{start};
    d[static_cast<std::size_t>(board.indexOf(*start))] = 0;
    while (!open.empty()) {
        DungeonBoardTile* t = open.front();
        open.pop_front();
        const int here = d[static_cast<std::size_t>(board.indexOf(*t))];
        for (DungeonBoardTile* n : edgeNeighbours(board, *t)) {
            int& dn = d[static_cast<std::size_t>(board.indexOf(*n))];
            // A tile holding an entity is not walked on and keeps -1. That is why chooseTarget
            // measures monsters and furniture by the tiles beside them.
            if (dn >= 0 || !n->visible || n->isBlocked() || n->entityInfo) continue;
            if (!edgeOpen(dungeon, *t, *n)) continue;
            dn = here + 1;
            open.push_back(n);
        }
    }
    return d;
}

std::optional<Autopilot::Target> Autopilot::chooseTarget() {
    auto scene = run_.dungeonScene();
    Dungeon& dungeon = scene->state().dungeon;
    DungeonBoard& board = *dungeon.board();
    const std::vector<int> d = distances();
    auto at = [&](const DungeonBoardTile& t) {
        return d[static_cast<std::size_t>(board.indexOf(t))];
    };
    // Steps to stand next to a tile (edge neighbours, through open edges).
    auto nextTo = [&](const DungeonBoardTile& t) {
        int best = -1;
        for (DungeonBoardTile* n : edgeNeighbours(board, t))
            if (at(*n) >= 0 && edgeOpen(dungeon, *n, t) && (best < 0 || at(*n) < best))
                best = at(*n);
        // One step more than the best neighbour: reached in 3 gives 4, and a target right beside
        // the hero gives 1. A neighbour behind a wall or closed door does not count.
        return best < 0 ? -1 : best + 1;
    };
    std::vector<Target> first, last;  // last: only when nothing else is left
    auto offer = [&](std::vector<Target>& list, std::string kind, std::string what,
                     const DungeonBoardTile& tap, int distance) {
        // The single gate for targets: out of reach (-1) or already tapped 4 times means not
        // listed. The counts are never lowered, so a target set aside stays so.
        if (distance < 0 || tries_[kind + " " + what] >= kMaxTries) return;
        list.push_back({std::move(kind), std::move(what), tap.row, tap.col, distance, ""});
    };
    std::set<const PlacedEntity*> seen;
    for (int i = 0; i < board.tileCount(); ++i) {
        const DungeonBoardTile& t = board.tileAt(i);
        if (!t.visible) continue;
        const auto& record = t.entityInfo;
        if (!record || !record->object) {
            // The edge of the fog: a tile in reach next to one not shown yet.
            if (at(t) < 0) continue;
            for (DungeonBoardTile* n : edgeNeighbours(board, t))
                if (!n->visible && !n->isBlocked() && edgeOpen(dungeon, t, *n)) {
                    offer(first, "fog", t.id, t, at(t));
                    break;
                }
            continue;
        }
        // An entity on several tiles is met once per tile through the same record. Only the first
        // visit lists it, with the shortest way to any of its parts as the distance.
        if (!seen.insert(record.get()).second) continue;
        int distance = nextTo(t);
        for (const auto& id : record->multiTiles)
            if (const DungeonBoardTile* part = board.tileById(id)) {
                const int dp = nextTo(*part);
                if (dp >= 0 && (distance < 0 || dp < distance)) distance = dp;
            }
        Entity& entity = *record->object;
        const std::string& cls = record->entityClass;
        if (cls == "Monster") {
            offer(first, "monster", entity.rezId, t, distance);
        } else if (auto* f = dynamic_cast<Furniture*>(&entity)) {
            if (f->opened) continue;
            if (f->teleport)
                offer(last, "passage", entity.rezId, t, distance);
            else if (!f->noloot)
                offer(first, "furniture", entity.rezId, t, distance);
        } else if (auto* npc = dynamic_cast<NonPlayingCharacter*>(&entity)) {
            if (!npc->talked) {
                offer(first, "npc", entity.rezId, t, distance);
                const auto& own = npc->action_label_talk;
                // offer may have refused the character, and the last entry would then be some
                // other target. Comparing the id keeps the talk label off it.
                if (!first.empty() && first.back().what == entity.rezId)
                    first.back().answer = own && !own->empty() ? *own : "";
            }
        } else if (dynamic_cast<Trap*>(&entity)) {
            offer(last, "trap", entity.rezId, t, distance);
        }
    }
    for (const auto& door : dungeon.doors()) {
        if (door->opened() || door->blocked || !door->teleport.is_null() || !door->tile1 ||
            !door->tile2)
            continue;
        // A locked door becomes a target only once its key is collected; until then it uses up no
        // tries.
        if (door->keyId && !dungeon.collectedKeys.count(*door->keyId)) continue;
        const int d1 = door->tile1->visible ? at(*door->tile1) : -1;
        const int d2 = door->tile2->visible ? at(*door->tile2) : -1;
        // The nearer side that can be reached: -1 and 5 give 5, 3 and 5 give 3, and two sides out
        // of reach stay -1 and are refused.
        const int distance = d1 < 0 ? d2 : (d2 < 0 ? d1 : std::min(d1, d2));
        // The door's sign is on the side not shown yet, the far side.
        const DungeonBoardTile& sign = door->tile1->visible ? *door->tile2 : *door->tile1;
        offer(first, "door", door->id, sign, distance);
    }
    auto nearest = [](std::vector<Target>& list) -> std::optional<Target> {
        if (list.empty()) return std::nullopt;
        // Stable, so targets equal in distance and rank keep the order they were offered in, board
        // tiles before doors. That keeps the choice repeatable from run to run.
        std::stable_sort(list.begin(), list.end(), [](const Target& a, const Target& b) {
            // Things before the fog at the same distance.
            if (a.distance != b.distance) return a.distance < b.distance;
            return (a.kind != "fog") > (b.kind != "fog");
        });
        return list.front();
    };
    // Hurt, the hero looks for loot and the rest of the board before it
    // goes for a monster (monsters that come for it are fought anyway).
    Hero& hero = scene->state().hero;
    // With a maximum of 20 the limit is 14, so 13 is hurt and 14 is not. If nothing calm is left,
    // the choice falls through to the full list, monsters included.
    if (hero.body < hero.body_max * kHurt || cursed()) {
        std::vector<Target> calm;
        for (const auto& t : first)
            if (t.kind != "monster") calm.push_back(t);
        if (auto t = nearest(calm)) return t;
    }
    if (auto t = nearest(first)) return t;
    return nearest(last);
}

void Autopilot::act(const Target& target) {
    // Counted at the tap, before the outcome is known, so a target that cannot be reached or does
    // nothing still runs out of tries.
    ++tries_[target.kind + " " + target.what];
    // Set even when empty, so an answer left over from the previous target is not given to this
    // one's popup.
    answer_ = target.answer;
    note("-> " + target.kind + " " + target.what + " at " +
         DungeonBoardTile::makeId(target.row, target.col) + " (" + std::to_string(target.distance) +
         " steps)");
    run_.tapTile(target.row, target.col);
    run_.runFrames(2);
    for (int i = 0; i < 1800; ++i) {
        auto scene = run_.dungeonScene();
        if (!scene || run_.fightScene() || run_.topScene() != scene->id() || stopping()) return;
        scene.reset();
        // The first rounds run a frame whatever walkDone says, since the walk may not have begun
        // yet and would look finished. The 1800 rounds bound a walk that never ends.
        if (i > 2 && run_.walkDone()) break;
        run_.frame();
    }
    run_.runFrames(2);
}

}  // namespace cragholm::test
