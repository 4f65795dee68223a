#include "world/hero/hero_save_notice.hpp"

#include "world/session.hpp"

namespace cragholm {

void reportHeroSaved(bool saved) {
    HeroSaveNotice& notice = session().heroSaveNotice;
    if (saved) {
        notice.told = false;
        return;
    }
    if (notice.told || !notice.tell) return;
    notice.told = true;
    // The hook may show a screen that saves again: it runs with the state
    // already recorded.
    auto tell = notice.tell;
    tell();
}

}  // namespace cragholm
