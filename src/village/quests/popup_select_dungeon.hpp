#pragma once
// The quest popup of a campaign package: its quests on pages of eight
// numbered slots along a path, each marked locked or completed, the
// selected quest's name and description, its statistics, and Select, which
// loads the whole quest and hands it back; a quest that does not load is
// said to be broken and the popup stays open.
#include <functional>
#include <memory>

namespace cragholm {

class Dungeon;
class DungeonsPackage;
class Hero;

// Opens the popup over the current screen and returns at once.
// `onPopupClosed(dungeon, heroUpdated)` runs once when it closes: the quest
// loaded in full after Select, or null (closed); heroUpdated is always
// false.
void showPopupSelectDungeon(std::shared_ptr<Hero> hero, const DungeonsPackage& dungeonsPackage,
                            std::function<void(std::shared_ptr<Dungeon>, bool)> onPopupClosed);

}  // namespace cragholm
