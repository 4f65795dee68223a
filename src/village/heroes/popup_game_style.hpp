#pragma once
// The new-hero options popup shown before the class list: permanent death
// and turn-based fights, each with ON and OFF buttons and a description,
// and a Done button. Only the options the player touched are returned.
#include <functional>
#include <optional>
#include <string>

#include "village/heroes/select_hero_scene.hpp"

namespace cragholm {

// `onPopupClosed(style, options)` runs once: the style is always "original";
// both are absent when the popup was closed (only with `canClose`).
void showPopupGameStyleSelection(bool canClose,
                                 std::function<void(std::optional<std::string> gameStyle,
                                                    std::optional<GameOptionsRecord> options)>
                                     onPopupClosed);

}  // namespace cragholm
