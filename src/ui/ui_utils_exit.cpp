// The exit prompt, and quitting once the player's files are written.
#include "analytics/analytics.hpp"
#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/pending_writes.hpp"
#include "host/sdl/frame_loop.hpp"
#include "ui/entity_pictures.hpp"
#include "ui/popups/popup_confirm.hpp"
#include "ui/ui_utils.hpp"
#include "world/hero/hero.hpp"
#include "world/session.hpp"

namespace cragholm::UIUtils {

// Asks for confirmation and returns without waiting for the answer. Only result 1 quits; every
// other result runs the callback, which may be empty. The hero's picture is a bonus: with no hero
// or no picture the prompt goes out without one.
void applicationExitIfNeeded(std::function<void()> callback) {
    ConfirmOptions prompt;
    if (auto hero = session().hero) {
        if (auto picture = loadEntityImage(*hero, "full")) prompt.image = picture;
    }
    prompt.title = Lang::text("ConfirmExit", "title");
    prompt.message = Lang::text("ConfirmExit", "message");
    prompt.labels = {{Lang::text("ConfirmExit", "lbl_OK")},
                     {Lang::text("ConfirmExit", "lbl_CANCEL")}};
    prompt.canClose = true;
    showPopupConfirm(std::move(prompt), [callback = std::move(callback)](int result) {
        if (result == 1) {
            // The session is ended first, while the application is still running.
            Analytics::endSession();
            quitApplication();
            return;
        }
        if (callback) callback();
    });
}

void quitApplication() {
    print("Cragholm> quitting");
    host::frameLoop().quit();
}

// Turns the frame loop itself so that writes can finish, for at most maxFrames frames. With
// nothing pending it runs no frame and returns true.
bool finishPendingWrites(int maxFrames) {
    auto& loop = host::frameLoop();
    for (int frame = 0; PendingWrites::count() > 0 && frame < maxFrames; ++frame)
        loop.runFrame();
    // Counted afresh, since the last permitted frame may have finished the writes.
    if (PendingWrites::count() == 0) return true;
    for (const auto& file : PendingWrites::files())
        print("[WARN] Cragholm> A player file was still being written when quitting:", file);
    return false;
}

}  // namespace cragholm::UIUtils
