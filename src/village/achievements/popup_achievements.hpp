#pragma once
// The popup of newly completed achievements: three a page, each with the
// upgrade points it gave, its name and its description, and paging buttons
// beside the title when there is more than one page. The village shows it
// after recording the achievements a quest completed.
#include <functional>
#include <memory>
#include <vector>

namespace cragholm {

class Hero;
class HeroAchievement;

inline constexpr int numAchievementsPerPage = 3;

// Opens the popup over the current screen and returns at once;
// `onPopupClosed()` runs once when it closes (close button, back or Enter).
void showPopupAchievements(std::shared_ptr<Hero> hero,
                           std::vector<std::shared_ptr<HeroAchievement>> achievements,
                           std::function<void()> onPopupClosed);

// The page shown for a requested one, with `pages` pages: 0 or less is the
// last page, above the last is page 1, and with no pages at all it is 0.
int achievementsPageFor(int requested, int pages);

}  // namespace cragholm
