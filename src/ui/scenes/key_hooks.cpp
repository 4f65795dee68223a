/*
 * Routes released keys to the scenes and falls back to the exit prompt when no scene handles the
 * back action.
 */
#include "ui/scenes/key_hooks.hpp"

#include <memory>

#include "core/config.hpp"
#include "core/sound.hpp"
#include "host/sdl/input_devices.hpp"
#include "tiralon/tl_input_manager.hpp"
#include "tiralon/tl_listeners.hpp"
#include "ui/scenes/scenes_manager.hpp"
#include "ui/ui_utils.hpp"
#include "world/session.hpp"

namespace cragholm {

void hookBackEnterAndKeys() {
    constexpr const char* kName = "sceneKeys";
    // The listener's name marks it as installed, so a repeated call does not make each key act
    // twice.
    if (auto* keyboard = inputManager().registry("keyboard"); keyboard && keyboard->hasNamed(kName))
        return;
    TLListeners.addEventListener(
        "keyboard",
        [](TLEvent& e) {
            if (!e.up) return;
            if (e.key == host::keys::Escape) backAction();
            if (e.key == host::keys::Enter) ScenesManager::onEnterButtonPressed();
            ScenesManager::onKeyPressed(e.key);
        },
        kName);
}

void backAction() {
    playSoundFX("menu_click");
    if (ScenesManager::onBackButtonPressed() == KeyAnswer::handled) return;
    // The exit prompt holds the pause until it is answered.
    auto pause = std::make_shared<PauseToken>(session().takePause());
    // The callback shares the token, so the pause outlasts this function and ends when the prompt
    // calls back.
    UIUtils::applicationExitIfNeeded([pause] { pause->release(); });
}

}  // namespace cragholm
