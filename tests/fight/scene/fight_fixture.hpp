#pragma once
// The fixture of the fight scene tests: the hero panels' fixture (the
// game's art and data, fake sounds, a host scene that stands for the
// dungeon screen), a quest whose board has the shipped hall background, a
// warrior and a goblin, the fight's menu replaced by a recording stand-in,
// and helpers that open a fight stand-alone or in the host's column and
// play it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fight/scene/fight_scene.hpp"
#include "fight/scene/fight_services.hpp"
#include "hero_ui/ui_hero_info.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "support/hero_ui/hero_ui_fixture.hpp"
#include "support/world/layout_builder.hpp"

namespace cragholm {
// A result as the test output shows it.
inline void PrintTo(FightResult result, std::ostream* out) {
    *out << fightResultText(result);
}
}  // namespace cragholm

namespace cragholm::test {

class FightFixture : public HeroUiFixture {
  public:
    FightFixture() {
        dungeon = Dungeon::create("crypt", "common");
        dungeon->setLayout(makeLayout(3, 3, {}));
        dungeon->board()->fightBgImages = {"resources/common/DungeonBoard/fight/hall"};
        hero = currentHero("warrior");
        hero->body = hero->body_max = 12;
        hero->attack = 2;
        hero->defense = 2;
        goblin = monster("goblin");
        for (const char* id : {"attack_punch", "attack_sword", "defend_shield", "damaged_monster",
                               "die_monster", "menu_click"}) {
            if (sound.count(id)) continue;
            auto s = std::make_shared<FakeSound>(std::string(id) + ".ogg");
            config().sounds[std::string("common/") + id] = s;
            sound[id] = s;
        }
        services.showPopupDungeonMenu = [this](Hero&, Dungeon&,
                                               std::function<void(std::optional<std::string>)> done,
                                               bool disableSave) {
            ++menusOpened;
            menuDisabledSave = disableSave;
            menuAnswer = std::move(done);
        };
    }

    struct Open {
        bool combined = false;
        bool startWithMonster = false;
        bool waitForStart = false;  // a loaded callback keeps the start function
        std::vector<std::shared_ptr<Monster>> gang;
        std::optional<SceneParams> rect;  // stand-alone: the rectangle laid out in
    };
    // Opens a fight and lets the screen build (0.1 s later).
    HeroFight open() { return open(Open()); }
    HeroFight open(const Open& how) {
        std::optional<std::string> hostId;
        std::optional<SceneParams> column = how.rect;
        if (how.combined) {
            hostId = host->id();
            const SceneParams screen = getSceneParams();
            column = SceneParams{0, screen.left + screen.width - 640, 640, screen.height};
            hostInfo = UIHeroInfo::create(1, 20, getSceneParams(), dungeon.get(), host->id(), 4);
            hostInventory = UIHeroInventory::create(500, 20, getSceneParams(), hero, dungeon.get(),
                                                    goblin, "fight", true, host->id(), 1);
        }
        FightScene::LoadedCallback loaded;
        if (how.waitForStart)
            loaded = [this](FightScene::StartFunction f) { start = std::move(f); };
        fight = loadFightScene(
            *dungeon, hero, goblin, how.gang, loaded,
            [this](FightResult r) {
                results.push_back(r);
                if (alsoOnResult) alsoOnResult(r);
            },
            [this](int turn) { turns.push_back(turn); }, false, how.startWithMonster,
            how.combined ? hostInventory : nullptr, how.combined ? hostInfo : nullptr, hostId,
            column, false);
        runSeconds(0.15);
        return fight;
    }
    std::shared_ptr<FightScene> scene() const { return fight.scene.lock(); }
    // The fight's named object.
    template <class T = TLNode>
    std::shared_ptr<T> part(const std::string& name) const {
        auto s = scene();
        return s ? std::dynamic_pointer_cast<T>(s->object(name)) : nullptr;
    }
    // Scripts integer draws (dice faces, hit tests) in order.
    void script(std::initializer_list<std::int64_t> draws) {
        random.integers.insert(random.integers.end(), draws);
    }
    // Presses the attack button as a player does.
    void attack() { tap(part("btnAttack")); }
    // Whether the attack button takes a press now.
    bool canAttack() const {
        auto b = part<TLButton>("btnAttack");
        return b && b->enabled && b->visible;
    }
    // Presses the attack button whenever it is open, until the fight has
    // reported (or the limit); the number of presses.
    int attackUntilTheEnd(double seconds = 60) {
        int presses = 0;
        const double end = clock.seconds + seconds;
        while (results.empty() && clock.seconds < end) {
            if (canAttack()) {
                attack();
                ++presses;
            } else {
                frame();
            }
        }
        return presses;
    }
    // Frames until the fight has reported (or the limit).
    bool runUntilResult(double seconds = 30) {
        const double end = clock.seconds + seconds;
        while (results.empty() && clock.seconds < end)
            frame();
        return !results.empty();
    }

    std::unique_ptr<Dungeon> dungeon;
    std::shared_ptr<Hero> hero;
    std::shared_ptr<Monster> goblin;
    std::shared_ptr<HeroInfoPanel> hostInfo;
    std::shared_ptr<HeroInventoryPanel> hostInventory;
    HeroFight fight;
    FightScene::StartFunction start;
    std::vector<FightResult> results;
    std::function<void(FightResult)> alsoOnResult;  // runs inside the result callback
    std::vector<int> turns;
    FightServices services;
    host::ScopedPort<FightServices> servicesPort{services};
    int menusOpened = 0;
    bool menuDisabledSave = false;
    std::function<void(std::optional<std::string>)> menuAnswer;
};

}  // namespace cragholm::test
