#pragma once
// The campaign list: a full screen with one card per campaign package of
// the tuning values (logo, name, description, number of quests, a badge once
// the hero has completed every quest of it, and a statistics button once
// the hero has statistics for it), the line about new quests on the
// website, and scrolling by drag and mouse wheel. Tapping a card opens that
// package's quest popup; a quest chosen there closes the screen and is
// handed back, loaded in full.
#include <functional>
#include <memory>

namespace cragholm {

class Dungeon;
class Entity;
class Hero;

// Opens the screen for the hero and returns at once.
// `onSceneCompleted(selectedDungeon, heroUpdated, selectedMonster)` runs once,
// when the screen has closed.
void loadSelectDungeonsPackageScene(
    std::shared_ptr<Hero> hero,
    std::function<void(std::shared_ptr<Dungeon>, bool, std::shared_ptr<Entity>)> onSceneCompleted);

}  // namespace cragholm
