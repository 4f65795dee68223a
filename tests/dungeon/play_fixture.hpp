#pragma once
// A small quest played in the dungeon scene with the game's own data and
// art, for the tests of doors, keys, traps, furniture, characters, loot and
// completion. The board is 6 by 8; the hero (field of view 3) enters at 2x2.
// A wall runs between columns 4 and 5, with a door on rows 1, 2, 4 and 6:
//
//   1x4|1x5 "portal"  teleports to 1x8        1x2  chest "chest1"
//   2x4|2x5 "gate"    a plain door            3x1  trapped chest "tchest"
//   4x4|4x5 "vault"   needs the gold key      3x3  the hermit "hermit1"
//   6x4|6x5 "rubble"  blocked                 5x2  spike trap "spikes"
//                                             6x1  bandit "boss"
//
// The shop and inventory screens, the hero's refresh and the hit flash are
// stand-ins that record calls; the HUD's toasts are recorded too.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dungeon/dungeon_scene_fixture.hpp"
#include "entities/characters/furniture.hpp"
#include "entities/characters/non_playing_character.hpp"
#include "entities/characters/trap.hpp"
#include "world/session.hpp"

namespace cragholm::test {

class PlayFixture : public DungeonSceneFixture {
  public:
    PlayFixture() : DungeonSceneFixture(Data::game) {
        hero->body = 10;
        hero->gold = 0;
        build();
        log.lines.clear();
    }

    void build() {
        std::vector<std::string> walls;
        for (int r = 1; r <= 6; ++r)
            walls.push_back(DungeonBoardTile::makeId(r, 4) + "|" + DungeonBoardTile::makeId(r, 5));
        makeBoard(6, 8, walls, "2x2", false, "watch");
        auto door = [&](int row, const char* tag, std::optional<std::string> key = std::nullopt,
                        Json blocked = Json(), Json teleport = Json()) {
            return addDoor(DungeonBoardTile::makeId(row, 4), DungeonBoardTile::makeId(row, 5), tag,
                           std::move(key), std::move(blocked), std::move(teleport));
        };
        portal = door(1, "portal", std::nullopt, Json(), "1x8");
        gate = door(2, "gate");
        vault = door(4, "vault", "gold");
        rubble = door(6, "rubble", std::nullopt, true);
        chest = place("Furniture", "chest", "chest1", "1x2");
        trappedChest = place("Furniture", "trapped_chest", "tchest", "3x1");
        hermit = place("NonPlayingCharacter", "hermit", "hermit1", "3x3");
        spikes = place("Trap", "spike_trap", "spikes", "5x2");
        bandit = place("Monster", "bandit", "boss", "6x1");
        // The bandit is never killed here: the quest is not completed by
        // what the tests do unless they give it other missions.
        missions(Json::array({{{"action", "killall"}}}));
    }

    // An entity of the game's data on a tile, tagged, with the overrides
    // given and its own loot.
    std::shared_ptr<PlacedEntity> place(const std::string& cls, const std::string& classId,
                                        const std::string& tag, const std::string& tileId,
                                        Json overrides = Json::object()) {
        overrides["tag"] = tag;
        return placeEntity(cls, classId, {tileId}, overrides, true);
    }
    template <class T>
    T& as(const std::shared_ptr<PlacedEntity>& placed) {
        return static_cast<T&>(*placed->cls);
    }
    // A loot record that gives exactly what it lists.
    static Loot& exactLoot(Entity& entity) {
        LootCarrier* carrier = lootCarrierOf(entity);
        carrier->always_loot = true;
        carrier->loot = Loot{};
        return *carrier->loot;
    }
    static std::shared_ptr<Entity> item(const std::string& cls, const std::string& classId,
                                        Json overrides = Json()) {
        auto made = GameEntityMgr::rez(cls, classId, "common", overrides);
        EXPECT_TRUE(made) << cls << " " << classId;
        return made;
    }
    void missions(const Json& list) {
        dungeon->missions.clear();
        for (const auto& m : list) {
            auto mission = DungeonMission::fromJSON(*dungeon, m);
            ASSERT_TRUE(mission) << m.dump();
            dungeon->missions.push_back(*mission);
        }
    }

    // Opens the scene, fills the stand-ins, and lets the start and the first
    // reveal run.
    DungeonScene& open() {
        makeScene();
        DungeonHooks& h = scene->hooks();
        defaults = h;
        h.openShop = [this](NonPlayingCharacter& npc, DungeonHooks::Done closed) {
            shopsOpened.push_back(npc.ent.tag.value_or(""));
            shopClosed = std::move(closed);
        };
        h.openInventory = [this](DungeonHooks::Done closed) {
            ++inventoriesOpened;
            inventoryClosed = std::move(closed);
        };
        h.updateHeroInfo = [this](bool) { ++heroInfoUpdates; };
        h.showHeroHit = [this] { ++heroHits; };
        auto hudToast = h.showHudToast;
        h.showHudToast = [this, hudToast](const std::string& text, double seconds, int level) {
            toasts.push_back("HUD: " + text);
            hudToast(text, seconds, level);
        };
        startScene(3);
        runSeconds(0.15);  // the stored zoom is restored
        return *scene;
    }
    void settle() { DungeonSceneFixture::settle(3); }
    // Puts the hero on a tile and lets the reveal run.
    void heroTo(const std::string& tileId) {
        scene->fog().teleportHero(tileId);
        settle();
    }
    // Taps the centre of a tile where the camera shows it.
    void tapTile(const std::string& tileId) {
        const DungeonBoardTile* t = dungeon->board()->tileById(tileId);
        ASSERT_TRUE(t);
        DungeonSceneFixture::tapTile(t->row, t->col);
        runFrames(2);
    }
    // Taps a button of the topmost popup and lets its answer run.
    void answer(const std::string& button) {
        ASSERT_TRUE(tapNamed(button));
        runFrames(3);
    }
    bool popupShown() const { return topScene() != "Dungeon"; }
    std::string popupTitle() const { return textOf("title"); }
    std::string popupMessage() const { return textOf("message"); }
    bool paused() const { return session().gamePaused(); }
    // The hero died for good: the quest ends with "hero.dead".
    bool heroDied() const { return scene->state().dungeonResult == "hero.dead"; }
    // The texts shown over the board's tiles now.
    std::vector<std::string> tileToasts() const { return scene->boardView().toastTexts(); }
    // The next die rolls (1 to 6) that the trap attempts read.
    void nextRolls(std::initializer_list<std::int64_t> faces) {
        random.integers.assign(faces.begin(), faces.end());
    }

    // The quest's action log as "<action> <param>" entries.
    std::vector<std::string> logged() const {
        std::vector<std::string> out;
        for (const auto& a : dungeon->actions)
            out.push_back(a.action + " " + a.paramText());
        return out;
    }
    double actionCount(const std::string& id) const {
        auto it = dungeon->stats.actions.find(id);
        return it == dungeon->stats.actions.end() ? 0 : it->second;
    }

    std::shared_ptr<DungeonDoor> portal, gate, vault, rubble;
    std::shared_ptr<PlacedEntity> chest, trappedChest, hermit, spikes, bandit;
    // The scene's own hooks, before the stand-ins took their place.
    DungeonHooks defaults;
    std::vector<std::string> toasts, shopsOpened;
    DungeonHooks::Done shopClosed, inventoryClosed;
    int inventoriesOpened = 0, heroInfoUpdates = 0, heroHits = 0;
};

}  // namespace cragholm::test
