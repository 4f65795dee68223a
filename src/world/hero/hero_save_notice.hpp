#pragma once
// Telling the player that the hero could not be saved (a full disk, a folder
// that cannot be written). Every write of the hero's progress reports its
// outcome here: the hero's own file and the quick-save of a running quest.
// The first failure is told through the hook the screens install; the
// failures after it are not, until a save succeeds again, and the next
// failure is then told again. A failed save is not repeated on its own: the
// next change saves again, as every change does.
//
//   session().heroSaveNotice.tell = [] { /* a toast over the screen */ };
//   reportHeroSaved(host::fileSystem().writeAtomic(file, text));
#include <functional>

namespace cragholm {

struct HeroSaveNotice {
    // Shows the player the notice; none: nothing is shown (and the failure
    // is told at the next one once a hook is there).
    std::function<void()> tell;
    // A failure was told and no save has succeeded since.
    bool told = false;
};

// Records the outcome of one save of the hero's progress in the session's
// notice, telling the player of a failure when it is the first since the
// start or since the last success.
void reportHeroSaved(bool saved);

}  // namespace cragholm
