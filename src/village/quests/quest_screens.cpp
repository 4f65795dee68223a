/*
 * Assigns the village's selectQuest hook a function that opens the campaign list and packs its
 * three results into one QuestChoice for the caller.
 */
#include "village/quests/quest_screens.hpp"

#include "village/quests/select_dungeons_package_scene.hpp"
#include "village/village_screens.hpp"

namespace cragholm {

void installQuestScreens() {
    villageScreens().selectQuest = [](std::shared_ptr<Hero> hero,
                                      std::function<void(QuestChoice)> done) {
        loadSelectDungeonsPackageScene(
            std::move(hero),
            [done = std::move(done)](std::shared_ptr<Dungeon> quest, bool heroUpdated,
                                     std::shared_ptr<Entity> monster) {
                // An empty callback is accepted; the choice is then dropped.
                if (done) done(QuestChoice{std::move(quest), heroUpdated, std::move(monster)});
            });
    };
}

}  // namespace cragholm
