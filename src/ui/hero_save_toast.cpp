/*
 * Hooks a toast into the session's save notice; the text is looked up at each notice, not at
 * installation.
 */
#include "ui/hero_save_toast.hpp"

#include "core/lang.hpp"
#include "ui/ui_utils.hpp"
#include "world/session.hpp"

namespace cragholm {

void installHeroSaveToast() {
    session().heroSaveNotice.tell = [] {
        UIUtils::showToastOnTopScene(Lang::text("Game", "hero_not_saved"), kHeroSaveToastSeconds,
                                     std::string("top"));
    };
}

}  // namespace cragholm
