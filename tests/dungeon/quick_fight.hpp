#pragma once
// A fight that is over in a moment, for the tests that only need a fight to
// happen: loaded 0.1 s after the hand-off, won ("monster.dead") 0.25 s after
// it, each only while the dungeon scene is still open. It logs
// "Fight> stand-in fight with <rezId>" and "Fight> result monster.dead".
#include <memory>

#include "core/log.hpp"
#include "dungeon/fight_launch.hpp"
#include "host/base/scheduler.hpp"
#include "ui/scenes/scene.hpp"
#include "world/monster/monster.hpp"

namespace cragholm::test {

inline FightLauncher quickFight(std::weak_ptr<Scene> dungeonScene) {
    return [dungeonScene](FightLaunch launch) {
        print("Fight> stand-in fight with " + launch.monster->rezId);
        auto open = [dungeonScene] {
            auto scene = dungeonScene.lock();
            return scene && scene->isOpen();
        };
        host::scheduler().start(0.1, [open, loaded = launch.onSceneLoadedCallback] {
            if (open() && loaded) loaded([] {});
        });
        host::scheduler().start(0.25, [open, result = launch.onFightResultCallback] {
            if (!open() || !result) return;
            print("Fight> result monster.dead");
            result(FightResult::monsterDead);
        });
        return EmbeddedFight{};
    };
}

}  // namespace cragholm::test
