#pragma once
// The quests of one campaign package as the quest popup offers them: each
// quest whose header loads, in the package's order, numbered from 1 and laid
// out on pages of eight, with whether the hero has completed it, whether it
// is locked (a quest it requires has not been completed yet; nothing is
// locked in god mode) and the hero's statistics for it.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "world/progress/entities_stats.hpp"

namespace cragholm {

class Dungeon;
class DungeonsPackage;
class Hero;

struct QuestListItem {
    std::shared_ptr<Dungeon> item;  // the header
    int page = 1;                   // from 1
    bool completed = false;
    bool locked = false;
    std::optional<EntitiesStats> stats;
};

class QuestList {
  public:
    static constexpr int num_slots = 8;

    // The headers of the package's quests for the hero ("Item Loaded: "
    // logged for each); quests that fail to load are left out.
    static QuestList load(const Hero* hero, const DungeonsPackage& package);

    // Locked unless god mode is on: some quest it requires is not a key of
    // the hero's `dungeons_completed`.
    static bool isLocked(const Hero* hero, const Dungeon& quest);

    const std::vector<QuestListItem>& items() const { return items_; }
    int numPages() const;
    // Page numbers wrap: below 1 is the last page, above the last is page 1.
    int wrapPage(int page) const;
    // The item in that slot (1 to 8) of that page, or null.
    const QuestListItem* at(int page, int slot) const;

  private:
    std::vector<QuestListItem> items_;
};

}  // namespace cragholm
