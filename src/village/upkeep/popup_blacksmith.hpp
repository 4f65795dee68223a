#pragma once
// The blacksmith: a popup that sells the current hero extra uses for one
// weapon or armour piece, 10, 50 or 100 at a time, each at the item's
// repair price. Too little gold shows a toast and keeps the popup open, so
// the player can pick a cheaper repair or leave. The hero and the item
// change in memory only: saving is the caller's business.
#include <functional>
#include <memory>

namespace cragholm {

class Entity;

// Opens the blacksmith for `item` (a weapon or armour piece of the
// session's hero) over the current screen and returns at once.
// `onPopupClosed(heroUpdated)` runs once when it closes; true only after a
// repair was bought. Without a current hero, or for an item that is
// neither a weapon nor an armour piece or whose uses are unlimited, it logs
// and answers false at once.
void showPopupBlacksmith(std::shared_ptr<Entity> item,
                         std::function<void(bool heroUpdated)> onPopupClosed);

}  // namespace cragholm
