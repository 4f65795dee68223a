#pragma once
// The game's one general-purpose message dialog: a picture, a title, a
// message, an optional row of point values, an optional quantity badge and
// up to three action buttons. Every yes/no question, every loot found,
// every object inspected in the dungeon, every completed mission, the
// hero's death and the exit prompt go through it.
//
//   ConfirmOptions ask;
//   ask.title = "Quit Game";
//   ask.message = "Do you really want to leave?";
//   ask.labels = {{"Quit"}, {"Cancel"}};
//   ask.canClose = true;
//   showPopupConfirm(std::move(ask), [](int result) { ... });  // 1, 2, or 0 when closed
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/config.hpp"
#include "tiralon/tl_object.hpp"

namespace cragholm {

class Entity;
class Hero;

// A picture file to show, or a display object the dialog takes over (moved
// onto its layer and removed with it).
using ConfirmImage = std::variant<std::monostate, std::string, std::shared_ptr<TLObject>>;

// A point value: a number (shown as a whole number) or a text (shown as is).
using PointValue = std::variant<double, std::string>;
struct ConfirmPoints {
    std::optional<PointValue> gold, attack, defense, mind;
    std::optional<double> quantity;  // above 1: a quantity badge on the picture
};

struct ConfirmLabel {
    // Played when the button is pressed, instead of "menu_click": a sound id
    // or a loaded sound.
    using Sound = std::variant<std::monostate, std::string, SoundFX>;
    ConfirmLabel(std::string text = {}, Sound played = {})
        : label(std::move(text)), sound(std::move(played)) {}
    std::string label;  // empty: no button, but the position counts
    Sound sound;
};

struct ConfirmOptions {
    ConfirmImage image;
    std::string title;
    std::string message;
    std::optional<ConfirmPoints> points;
    std::vector<ConfirmLabel> labels;  // at most three with text
    bool canClose = false;             // a close button, and back closes it
    // With a hero, an item that hero cannot use is marked so.
    std::shared_ptr<Entity> item;
    std::shared_ptr<Hero> hero;
};

// The answer: the position (from 1) of the pressed button's label in the
// list; 0 when closed without an action.
using ConfirmCallback = std::function<void(int result)>;

void showPopupConfirm(ConfirmOptions options, ConfirmCallback callback);

}  // namespace cragholm
