/*
 * Turns a package's quest ids into the flat, ordered vector that the quest popup pages through.
 * load() does the reading and fixes each item's page, lock and completion at that moment; a later
 * change to the hero needs a new load. The lookups then work on positions in that vector alone.
 */
#include "village/quests/quest_list.hpp"

#include "core/config.hpp"
#include "core/log.hpp"
#include "world/hero/hero.hpp"
#include "world/progress/dungeons_package.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

// Without a hero, a quest that requires anything is locked and one without requirements stays
// open.
bool QuestList::isLocked(const Hero* hero, const Dungeon& quest) {
    if (config().GodMode) return false;
    for (const auto& required : quest.required_completed_dungeons)
        if (!hero || !hero->dungeons_completed.contains(required)) return true;
    return false;
}

QuestList QuestList::load(const Hero* hero, const DungeonsPackage& package) {
    QuestList list;
    for (const auto& classId : package.quests) {
        if (classId.empty()) continue;
        std::shared_ptr<Dungeon> header =
            Dungeon::fromJSONFile(hero, classId, package.package, true);
        if (!header) {
            print("[WARN] Quests> Left out of the list, its header does not load:",
                  package.package + "::" + classId);
            continue;
        }
        print("Item Loaded: " + header->package + "::" + header->classId);
        QuestListItem item;
        // Counts the items kept so far, so a skipped quest leaves no gap: the eighth item gets 7 /
        // 8 + 1 = 1, the ninth 8 / 8 + 1 = 2.
        item.page = static_cast<int>(list.items_.size()) / num_slots + 1;
        item.completed = hero && hero->dungeons_completed.contains(header->dungeonId);
        item.locked = isLocked(hero, *header);
        if (hero) {
            // Statistics are filed under baseClassId, whereas completion above goes by dungeonId.
            const auto& packages = hero->stats.dungeon_packages;
            if (auto p = packages.find(package.package); p != packages.end())
                if (auto q = p->second.dungeons.find(header->baseClassId);
                    q != p->second.dungeons.end())
                    item.stats = q->second;
        }
        item.item = std::move(header);
        list.items_.push_back(std::move(item));
    }
    return list;
}

int QuestList::numPages() const {
    // Rounds up: 0 items give 0 pages, 8 give 1 and 9 give 2.
    return static_cast<int>((items_.size() + num_slots - 1) / num_slots);
}

int QuestList::wrapPage(int page) const {
    const int last = numPages();
    if (page < 1) return last;
    if (page > last) return 1;
    return page;
}

const QuestListItem* QuestList::at(int page, int slot) const {
    if (slot < 1 || slot > num_slots) return nullptr;
    // Page 2, slot 3 is index 3 + 8 - 1 = 10; a page below 1 comes out negative and yields null.
    const long index = static_cast<long>(slot) + static_cast<long>(page - 1) * num_slots - 1;
    if (index < 0 || index >= static_cast<long>(items_.size())) return nullptr;
    return &items_[static_cast<std::size_t>(index)];
}

}  // namespace cragholm
