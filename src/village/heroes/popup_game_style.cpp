/*
 * Lets the player switch a fixed list of options on or off and hands the outcome to a callback.
 * build lays out one row per option and disables the button of the current value, so the pair of
 * buttons shows the state by itself. A click goes through choose, which records the value in
 * touched_ and redraws the row with show; build calls show directly, so starting values are not
 * recorded. Done, Enter, the close button and the back key end in leave, which fills an Answer,
 * and showPopupGameStyleSelection unpacks that into the caller's two arguments.
 */
#include "village/heroes/popup_game_style.hpp"

#include "analytics/analytics.hpp"
#include "core/lang.hpp"
#include "core/settings.hpp"
#include "core/sound.hpp"
#include "ui/scenes/scene.hpp"
#include "ui/ui_utils.hpp"
#include "village/popup_frame.hpp"
#include "world/hero/hero.hpp"

namespace cragholm {

namespace {

using PopupFrame::kEdge;
using PopupFrame::kLevel;

constexpr double kLabelWidth = 280, kRowHeight = 48;
// A description has room for two lines.
constexpr double kDescriptionGap = 4, kDescriptionHeight = 60;
constexpr const char* kOptions[] = {"permadeath", "turnbased_fight"};
constexpr double kOptionCount = sizeof kOptions / sizeof kOptions[0];
// The rows share the room between the frame's rule and the bottom row of
// buttons with even spaces above, between and below them.
constexpr double kRowBlock = kRowHeight + kDescriptionGap + kDescriptionHeight;
// A row block is 48 + 4 + 60 = 112 high, so two options take 224 and what is left is split into
// three equal spaces. Adding an option to kOptions shrinks the spaces by itself.
constexpr double kRowSpace =
    (PopupFrame::kButtonsTop - PopupFrame::kContentTop - kOptionCount * kRowBlock) /
    (kOptionCount + 1);
constexpr double kFirstRowTop = PopupFrame::kContentTop + kRowSpace;
constexpr double kRowStep = kRowBlock + kRowSpace;

// Both fields are set after Done and both are absent after closing. An empty options map is
// therefore not the same as none: it means Done was used with nothing touched.
struct Answer {
    std::optional<std::string> style;
    std::optional<GameOptionsRecord> options;
};

class GameStylePopup final : public Scene {
  public:
    using Callback = std::function<void(Answer)>;
    GameStylePopup(bool canClose, Callback done)
        : Scene(popupOptions("PopupGameStyle")), canClose_(canClose), done_(std::move(done)) {}

  protected:
    void build() override {
        Analytics::onScreenChanged("gamestyleselect", "open");
        TLButton::Callback onClose;
        if (canClose_) onClose = guarded([this] { leave(true); });
        frame_ = PopupFrame::create(layerId(), Lang::text("GameStyle", "title"), onClose);
        keep("dim", frame_.dim);
        keep("bg", frame_.background);
        keep("title", frame_.title);
        keep("btnClose", frame_.closeButton);
        const SceneParams& box = frame_.box;
        const double small = UIUtils::action_btn_info().at("small").width;
        double rowTop = kFirstRowTop;
        // The id is copied into a string that the click handlers capture by value, since they
        // outlive the loop. It is the language key and also the start of the element names:
        // permadeath gives permadeathLabel, permadeathOn, permadeathOff and permadeathDesc, and
        // show finds the buttons by those names.
        for (const std::string option : kOptions) {
            keep(option + "Label",
                 PopupFrame::text(frame_, layerId(), Lang::text("GameStyle", option),
                                  {rowTop, kEdge, kLabelWidth, kRowHeight}, "heading", 32,
                                  TLJustify::Right));
            const double onLeft = kEdge + kLabelWidth + 16;
            UIUtils::ActionButtonExtras swapped;
            swapped.invert = true;
            // Buttons are placed in scene coordinates, so the box's origin is added here, whereas
            // the texts are given positions within frame_.
            keep(option + "On", UIUtils::createActionButton(
                                    "small", Lang::text("GameStyle", "btn_on"), box.top + rowTop,
                                    box.left + onLeft, layerId(), kLevel, guarded([this, option] {
                                        playSoundFX("menu_click");
                                        choose(option, 1);
                                    }),
                                    swapped));
            keep(option + "Off",
                 UIUtils::createActionButton("small", Lang::text("GameStyle", "btn_off"),
                                             box.top + rowTop, box.left + onLeft + small + 10,
                                             layerId(), kLevel, guarded([this, option] {
                                                 playSoundFX("menu_click");
                                                 choose(option, 0);
                                             }),
                                             swapped));
            auto description =
                keep(option + "Desc",
                     PopupFrame::text(frame_, layerId(), Lang::text("GameStyle", option + "_desc"),
                                      {rowTop + kRowHeight + kDescriptionGap, kEdge,
                                       PopupFrame::kWidth - 2 * kEdge, kDescriptionHeight},
                                      "content", 24, TLJustify::Center));
            if (description) description->setTextColor(255, 255, 0);
            rowTop += kRowStep;
        }
        const double large = UIUtils::action_btn_info().at("large").width;
        keep("btnDone", UIUtils::createActionButton("large", Lang::text("GameStyle", "btn_done"),
                                                    box.top + PopupFrame::kButtonsTop,
                                                    box.left + (PopupFrame::kWidth - large) / 2,
                                                    layerId(), kLevel, guarded([this] {
                                                        playSoundFX("menu_click");
                                                        leave(false);
                                                    })));
        // Shown as they stand, without recording anything.
        show("permadeath", 0);
        // Anything but 1 in the setting is shown as off. The value is not put into touched_, so an
        // untouched option stays out of the answer.
        show("turnbased_fight", number(settingsGET(setting_keys::turnbased_fight)) == 1 ? 1 : 0);
    }

    // Answers handled even when closing is not allowed, so the key is used up without effect.
    KeyAnswer onBack() override {
        if (canClose_) leave(true);
        return KeyAnswer::handled;
    }
    KeyAnswer onEnter() override {
        leave(false);
        return KeyAnswer::handled;
    }

  private:
    void choose(const std::string& option, int value) {
        // The last click wins, and going back to the starting value still counts as touched: On
        // and then Off leaves 0 in the map, not a missing entry.
        touched_[option] = value;
        show(option, value);
    }
    // The chosen value's button is disabled (drawn as the normal one), the
    // other enabled.
    void show(const std::string& option, int value) {
        auto on = objectAs<TLButton>(option + "On");
        auto off = objectAs<TLButton>(option + "Off");
        if (!on || !off) return;
        if (value == 1) {
            on->disable();
            off->enable();
        } else {
            off->disable();
            on->enable();
        }
    }
    void leave(bool closed) {
        Answer answer;
        if (!closed) {
            answer.style = GameStyle::original;
            answer.options = touched_;
        }
        // answer is captured by reference, so the callback has to run before leave returns.
        closeScene([&] {
            Analytics::onScreenChanged("gamestyleselect", "close");
            if (done_) done_(std::move(answer));
        });
    }

    bool canClose_;
    Callback done_;
    PopupFrame::Frame frame_;
    GameOptionsRecord touched_;
};

}  // namespace

void showPopupGameStyleSelection(bool canClose,
                                 std::function<void(std::optional<std::string> gameStyle,
                                                    std::optional<GameOptionsRecord> options)>
                                     onPopupClosed) {
    Scene::open<GameStylePopup>(canClose, [done = std::move(onPopupClosed)](Answer answer) {
        if (done) done(std::move(answer.style), std::move(answer.options));
    });
}

}  // namespace cragholm
