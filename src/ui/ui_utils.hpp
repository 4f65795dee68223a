#pragma once
// The shared UI helpers every screen, panel and popup draws with: the size
// tables of the button, badge and icon kinds, and the makers of the
// recurring display objects (action and settings buttons, quantity badges,
// points icons, full-screen backgrounds, the screen header, the toast), the
// device-adapted picture names and the exit prompt. The font of each text
// role is core/fonts.hpp's; the deferred clearing and the magic particles
// are under ui/effects/.
//
// Every maker draws on the layer the caller names, placing the object's
// top-left corner at (top, left) in design units, at a draw level (higher is
// drawn above). Pictures come from the common resources
// (config().commonResourcesPath). A picture that cannot be loaded makes no
// object: the makers then answer null, which callers may keep or skip.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/sdl/layer.hpp"
#include "tiralon/tl_button.hpp"
#include "tiralon/tl_event.hpp"
#include "tiralon/tl_factory.hpp"
#include "tiralon/tl_object.hpp"
#include "tiralon/tl_text.hpp"

namespace cragholm::UIUtils {

inline constexpr double toastDefaultDuration = 2;
struct EntityInfo {
    double icon_size = 48;
    double picture_size = 128;
};
inline constexpr EntityInfo entity_info{};
struct PointsInfo {
    double width = 50;
    double height = 40;
};
inline constexpr PointsInfo points_info{};

// One button kind: its size and, for labelled kinds, the label's size
// (replaced for some languages) and font role. No label size: an icon
// button, made without a label.
struct ButtonInfo {
    double width = 0;
    double height = 0;
    std::optional<double> labelSize;
    std::map<std::string, double, std::less<>> labelSizeByLanguage;
    std::string fontRole = "button";
};
using ButtonTable = std::map<std::string, ButtonInfo, std::less<>>;
const ButtonTable& action_btn_info();
const ButtonTable& settings_btn_info();

// One quantity badge kind.
struct BadgeInfo {
    std::string imageId;
    double textWidth = 0, textHeight = 0;
    double leftOffset = 0;
    double fontSize = 0;
};
// "small" and "large".
const std::map<std::string, BadgeInfo, std::less<>>& quantity_badge_info();

// A file of the common resources.
std::string commonPath(std::string_view file);

// A number as the player sees it: a whole number, the fraction dropped
// toward zero ("-2" for -2.7).
std::string wholeNumberText(double value);

// A box of that size centred in the visible scene rectangle.
SceneParams centredBox(double width, double height);

// Where a touch happened in the design units of a layer: events carry window
// pixels; this maps them through the layer's viewport and camera. The
// window point itself when the layer is not on the screen.
host::Point eventPosition(const TLEvent& event, const std::string& layerId);

// A text in a box on the layer, in a font role, vertically centred unless
// told otherwise; a text too long for its box gets a smaller size (down to
// 60 %).
std::shared_ptr<TLText> createRoleText(const std::string& layerId, const std::string& text,
                                       const SceneParams& box, const std::string& fontRole,
                                       double size, TLJustify alignment, int level,
                                       TLJustify valignment = TLJustify::Center);
// Whether the text's lines fit its box: not taller, none closer than
// `sidePadding` to its sides, no break inside a word, and (`maxLines` above
// 0) no more lines than that. A text without a box fits.
bool textFitsBox(const TLText& text, double sidePadding = 0, int maxLines = 0);
// Lowers the text's size, a point at a time down to `minSize`, until it
// fits its box as textFitsBox says. True when it fits at the end.
bool fitTextInBox(TLText& text, double minSize, double sidePadding = 0, int maxLines = 0);
// The room a button's label leaves on each side, clear of the button's
// frame: a twelfth of the label's box, and never less than 12 units.
double buttonLabelMargin(double boxWidth);
// Fits a label to its button (fitTextInBox with that margin on each side),
// down to `minSize`; every button label is fitted this way, also when its
// text changes.
bool fitButtonLabel(TLText& label, double minSize);

// The frame of the popups' background "confirm/popup_bg.png": content
// stays `edge` units in from each side, and what sits along an edge keeps
// `corner` units from the corners, clear of their brackets.
struct PopupFrameInfo {
    double edge = 24;
    double corner = 56;
};
inline constexpr PopupFrameInfo popup_frame{};

// The shade a popup lays over the screen below it: the visible scene
// covered in black at 75 %, at level 0.
std::shared_ptr<TLObject> createPopupShade(const std::string& layerId);

// The popups' background, "confirm/popup_bg.png", filling the box at level 1.
std::shared_ptr<TLObject> createPopupBackground(const SceneParams& box, const std::string& layerId);

// --- Buttons ----------------------------------------------------------------
struct ActionButtonExtras {
    std::optional<std::string> fontRole;  // instead of the kind's role
    bool invert = false;                  // the normal and disabled pictures trade places
    std::optional<double> labelSize;      // instead of the kind's size
};
// A button of `action_btn_info` from "btn_action_<id>.png" and its "_h"
// (pressed), "_d" (disabled) and "_s" (selected) pictures, the label centred
// in its box; the handler runs when a touch on it is lifted. Null for an
// unknown id or a missing normal picture.
std::shared_ptr<TLButton> createActionButton(const std::string& id,
                                             const std::optional<std::string>& label, double top,
                                             double left, const std::string& layerId, int level,
                                             TLButton::Callback onTouchUp,
                                             const ActionButtonExtras& extras = {});
// The same from `settings_btn_info` and "settings/btn_<id>.png".
std::shared_ptr<TLButton> createSettingsButton(const std::string& id,
                                               const std::optional<std::string>& label, double top,
                                               double left, const std::string& layerId, int level,
                                               TLButton::Callback onTouchUp,
                                               const std::optional<std::string>& fontRole = {});

// --- Badges, icons, backgrounds, header -------------------------------------
struct QuantityBadge {
    std::shared_ptr<TLObject> image;
    std::shared_ptr<TLText> text;  // empty; the caller writes the number
};
// The badge picture "quantity_badge_<small|large>[_<kind>].png" (kinds
// "body" and "upgrade", whose number is white) and its number text.
QuantityBadge createQuantityBadge(bool large, double top, double left, const std::string& layerId,
                                  int level, const std::optional<std::string>& kind = {});
// "points_<type>.png" ("gold", "attack", "defense", "body", "mind", ...),
// scaled about its top-left corner.
std::shared_ptr<TLObject> createPointsImage(const std::string& type, double scale, double top,
                                            double left, const std::string& layerId, int level);
// The name followed by "_ipad" on an iPad, by "_pc" on the desktop store
// build, else unchanged; the caller appends the extension.
std::string makeDeviceAdaptedImageNameIfNeeded(const std::string& name);
// The picture (a full path) at (0, 0), level 1, stretched to the design size.
std::shared_ptr<TLObject> createSceneBackgroundImage(const std::string& path,
                                                     const std::string& layerId);
struct SceneHeader {
    std::shared_ptr<TLObject> image;
    std::shared_ptr<TLText> title;  // none without a title
};
// The device-adapted "header.png", and the title in yellow over it.
SceneHeader createSceneHeader(double top, double left, const std::string& layerId,
                              std::optional<int> level = {},
                              const std::optional<std::string>& title = {},
                              double titleWidth = 380);

// --- Toast --------------------------------------------------------------------
// A one-line message strip across the scene ("bottom" when no position,
// "top" or "center"), removed after the duration (2 s unless a positive one
// is given), then the callback. Toasts do not queue.
void showToast(const std::string& layerId, const std::string& text,
               std::optional<double> duration = {}, std::function<void()> callback = {},
               const std::optional<std::string>& position = {}, std::optional<int> level = {});
// The same toast over whatever is on the screen: on the top layer the
// topmost shown scene draws (nothing shown, logged, while no scene is).
void showToastOnTopScene(const std::string& text, std::optional<double> duration = {},
                         const std::optional<std::string>& position = {});

// --- Leaving ------------------------------------------------------------------
// The exit prompt: a confirm dialog (with the current hero's picture when
// there is one). Quit (or Enter) ends the analytics session and quits the
// program once the player-file writes under way are done; Cancel or closing
// it calls the callback and the game goes on.
void applicationExitIfNeeded(std::function<void()> callback = {});
// Stops the frame loop; the program then finishes its pending writes.
void quitApplication();
// Runs frames until no player-file write is pending (at most `maxFrames`,
// logged when some are still going then). True when none is left. Quitting
// by any way ends with this.
bool finishPendingWrites(int maxFrames = 600);

}  // namespace cragholm::UIUtils
