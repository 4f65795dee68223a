/*
 * Turns a tap on furniture or a character into a popup or a direct action, and from there into
 * loot, a passage, a shop or talk actions. A tap that is accepted pauses the game in readyToUse,
 * and resume lifts the pause, often from a callback once a popup, the loot or the shop is done.
 * Those callbacks share ownership of the entity they work on. `opened` and `talked` are set before
 * the loot is shown, so a later tap does not offer the same search or talk again.
 */
#include "dungeon/furniture_and_characters.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "entities/characters/furniture.hpp"
#include "entities/characters/non_playing_character.hpp"
#include "ui/entity_pictures.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {
// A missing entry and an empty one both give the fallback.
std::string soundOr(const EntitySounds& sounds, const std::string& key, const char* fallback) {
    auto it = sounds.sounds.find(key);
    return it != sounds.sounds.end() && !it->second.empty() ? it->second : fallback;
}
}  // namespace

FurnitureAndCharacters::FurnitureAndCharacters(DungeonState& state, BoardView& view,
                                               DungeonHooks& hooks, LandingTiles& landing,
                                               ObjectTeleports& teleports, DoorsKeysTraps& traps,
                                               LootAndCompletion& loot, HeroDeath& death)
    : state_(state),
      view_(view),
      hooks_(hooks),
      landing_(landing),
      teleports_(teleports),
      traps_(traps),
      loot_(loot),
      death_(death) {}

DungeonBoardTile* FurnitureAndCharacters::tileOf(const Entity& entity) const {
    const auto id = entityTileId(entity);
    DungeonBoard* board = state_.dungeon.board();
    return id && board ? board->tileById(*id) : nullptr;
}

void FurnitureAndCharacters::resume() {
    if (hooks_.pauseGame) hooks_.pauseGame(false);
}

bool FurnitureAndCharacters::readyToUse(const Entity& entity) {
    // Both refusals come before the pause, so a refused tap leaves the game running and its caller
    // can return without resume.
    if (state_.disableTouchEvent) return false;
    if (landing_.getHeroDistanceWithEntity(entity) < 0) return false;
    if (hooks_.pauseGame) hooks_.pauseGame(true);
    return true;
}

void FurnitureAndCharacters::onFurnitureSelected(DungeonBoardTile& tile, Furniture& furniture) {
    if (!readyToUse(furniture)) return;
    auto self = std::static_pointer_cast<Furniture>(furniture.shared_from_this());
    if (!furniture.trap || furniture.trap->disarmed) {
        searchStep(furniture, false);
        return;
    }
    traps_.showInspectTrap(tile, *furniture.trap,
                           [this, self](const std::optional<std::string>& outcome) {
                               // With any other outcome the trap stays on the furniture and meets
                               // the next tap again. Success removes it, so later taps go straight
                               // to the search.
                               if (outcome != TrapOutcome::disarm_success) {
                                   resume();
                                   return;
                               }
                               self->trap.reset();
                               // A trap with no button strikes with this
                               // outcome too; one that killed leaves the
                               // search to a hero back from the dead.
                               if (state_.hero.body <= 0) return;
                               searchStep(*self, true);
                           });
}

void FurnitureAndCharacters::searchStep(Furniture& furniture, bool forced) {
    const bool searchable = !furniture.opened;
    const bool passage = furniture.teleport.has_value();
    // A plain unopened piece is searched without asking. The popup is for the rest: after a trap,
    // where there is a passage, where `noloot` is set, or where the piece is already opened and
    // just its description is left to show.
    if (!forced && searchable && !passage && !furniture.noloot) {
        search(furniture);
        return;
    }
    // Such a passage is taken without a popup even after a disarmed trap, and the piece is then
    // not searched.
    if (passage && furniture.auto_teleport) {
        usePassage(furniture);
        return;
    }
    ConfirmOptions o;
    if (searchable)
        o.labels.push_back({Lang::text("ObjectInspect", "btn_inspect"),
                            soundOr(furniture.sounds, "open", "open_item")});
    if (passage)
        o.labels.push_back({Lang::text("ObjectInspect", "btn_teleport"),
                            soundOr(furniture.sounds, "teleport", "teleport")});
    o.image = loadEntityImage(furniture);
    o.title = furniture.ent.name;
    o.message = furniture.ent.description;
    o.canClose = true;
    auto self = std::static_pointer_cast<Furniture>(furniture.shared_from_this());
    showPopupConfirm(std::move(o), life_.guard([this, self, searchable, passage](int answer) {
        // Answers count the buttons from 1, and the search button comes first when present. An
        // unopened passage has 1 for the search and 2 for the passage; an opened one has a single
        // button, so 1 is the passage. Other answers leave the furniture as it was.
        if (answer == 1 && searchable)
            search(*self);
        else if (passage && (answer == 2 || answer == 1))
            usePassage(*self);
        else
            loot_.checkDungeonCompleted([this] { resume(); });
    }));
}

void FurnitureAndCharacters::search(Furniture& furniture) {
    furniture.opened = true;
    // Until its loot is resolved the quick-save leaves this search out, so a
    // game ended while an offer is open offers it again (a key above all).
    const std::string tag = furniture.ent.tag.value_or("");
    if (!tag.empty()) state_.dungeon.searchesWithOpenOffers.insert(tag);
    state_.dungeon.onActionObjectInspect(furniture);
    if (DungeonBoardTile* t = tileOf(furniture))
        view_.showTileOverlay(*t, "object_inspected_overlay");
    loot_.showEntityLoot(furniture, LootAndCompletion::kFound, true, [this, tag] {
        // The erase tells whether this search was being held back. Once it is settled a quick-save
        // may include it; a piece without a tag was never entered, so its end asks for no save
        // here.
        if (state_.dungeon.searchesWithOpenOffers.erase(tag) > 0) state_.dungeon.requestQuicksave();
        resume();
    });
}

void FurnitureAndCharacters::usePassage(Furniture& furniture) {
    state_.dungeon.stats.addAction(HeroAction::open_secretdoor);
    if (DungeonBoardTile* t = tileOf(furniture))
        view_.showTileOverlay(*t, "object_teleported_overlay");
    teleports_.teleportHeroFromObject(furniture);
    resume();
}

void FurnitureAndCharacters::onNPCSelected(DungeonBoardTile& /*tile*/,
                                           NonPlayingCharacter& character) {
    if (!readyToUse(character)) return;
    auto self = std::static_pointer_cast<NonPlayingCharacter>(character.shared_from_this());
    enum class Act { shop, talk };
    // Filled in step with the labels, so that answer n means acts[n - 1]. With a shop and a talk,
    // 1 is the shop and 2 the talk; without a shop, 1 is the talk.
    std::vector<Act> acts;
    ConfirmOptions o;
    if (character.shop) {
        acts.push_back(Act::shop);
        const auto& label = character.action_label_shop;
        o.labels.push_back({label && !label->empty() ? *label : Lang::text("NPCTalk", "btn_shop")});
    }
    if (!character.talked) {
        const bool givesNothing = !character.loot || character.loot->holdsNothing();
        // A `notalk` character with nothing to give counts as talked to on the first tap, with no
        // button. One that holds a gift keeps the talk button, since the gift is handed over
        // through it.
        if (character.notalk && givesNothing) {
            character.talked = true;
            state_.dungeon.onActionNPCTalk(character);
        } else {
            acts.push_back(Act::talk);
            const auto& label = character.action_label_talk;
            o.labels.push_back(
                {label && !label->empty() ? *label : Lang::text("NPCTalk", "btn_talk")});
        }
    }
    o.image = loadEntityImage(character);
    o.title = character.ent.name;
    o.message = character.ent.description;
    o.canClose = true;
    showPopupConfirm(std::move(o), life_.guard([this, self, acts](int answer) {
        NonPlayingCharacter& npc = *self;
        const bool chosen = answer >= 1 && answer <= static_cast<int>(acts.size());
        if (chosen && acts[answer - 1] == Act::talk) {
            npc.talked = true;
            state_.dungeon.onActionNPCTalk(npc);
            // The talk actions wait until the gift is settled, and the completion check comes last
            // so that it sees what they changed.
            loot_.showEntityLoot(npc, LootAndCompletion::kGive, true, [this, self] {
                resume();
                runTalkActions(*self);
                loot_.checkDungeonCompleted();
            });
        } else if (chosen) {
            // Used by both branches below, so the pause is lifted even when no shop can be opened.
            // The hero's body is tested because he may come back from the shop with none left.
            auto closed = life_.guard([this] {
                resume();
                if (hooks_.updateHeroInfo) hooks_.updateHeroInfo(false);
                loot_.checkDungeonCompleted();
                if (state_.hero.body <= 0) death_.onHeroDead();
            });
            if (hooks_.openShop) {
                hooks_.openShop(npc, std::move(closed));
            } else {
                print("[WARN] Dungeon> No shop screen to open");
                closed();
            }
        } else {
            // Reached by an answer that matches no button, as when the popup has none. The talk
            // actions run here too, which is how those of a `notalk` character without a gift get
            // their turn.
            resume();
            runTalkActions(npc);
            loot_.checkDungeonCompleted();
        }
        // Covers a talk chosen just now as well as `talked` set before the popup or on an earlier
        // tap.
        if (npc.talked)
            if (DungeonBoardTile* t = tileOf(npc)) view_.showTileOverlay(*t, "npc_talked_overlay");
    }));
}

void FurnitureAndCharacters::runTalkActions(NonPlayingCharacter& character) {
    bool changed = false;
    // `execute` stands on the left of the `||` so that every action runs; the other way round, the
    // first change would skip the actions after it.
    for (const NPCAction& action : character.talk_actions)
        changed = action.execute(state_.hero) || changed;
    if (!changed) return;
    if (hooks_.updateHeroInfo) hooks_.updateHeroInfo(true);
    // What the character took from the hero is in the quick-save at once.
    state_.dungeon.requestQuicksave();
}

}  // namespace cragholm
