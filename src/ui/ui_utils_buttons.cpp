// Buttons, badges and points icons.
#include "core/config.hpp"
#include "core/fonts.hpp"
#include "core/lang.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm::UIUtils {

namespace {

// How small a label may get to fit its button, as a share of its size.
constexpr double kSmallestLabelShare = 0.6;

// The label sizes of German, Russian and Polish, whose words run longer.
std::map<std::string, double, std::less<>> longWords(double size) {
    return {{"de", size}, {"pl", size}, {"ru", size}};
}

// `size` applies to every language except the three in longWords, which share `longSize`:
// labelled(102, 48, 32, 28) gives 28 in German and 32 in English.
ButtonInfo labelled(double w, double h, double size, double longSize, std::string role = "button") {
    return {w, h, size, longWords(longSize), std::move(role)};
}

// Without a label size, makeButton ignores any label the caller passes and sets neither text nor
// font.
ButtonInfo icon(double w, double h) {
    return {w, h, std::nullopt, {}, "button"};
}

// A button of a table: pictures "<prefix><id><state>.png".
std::shared_ptr<TLButton> makeButton(const ButtonTable& table, const std::string& prefix,
                                     const std::string& id, const std::optional<std::string>& label,
                                     double top, double left, const std::string& layerId, int level,
                                     TLButton::Callback onTouchUp,
                                     const ActionButtonExtras& extras) {
    auto it = table.find(id);
    if (it == table.end()) return nullptr;
    const ButtonInfo& info = it->second;
    // The id doubles as part of the file name: "close" with the prefix "btn_action_" gives
    // "btn_action_close", to which each state's ending is added.
    const std::string base = commonPath(prefix + id);
    TLButtonOptions o;
    o.layer = layerId;
    o.top = top;
    o.left = left;
    o.imageOver = base + "_h.png";
    // Inverting swaps just the normal and disabled pictures; the pressed and selected ones stay
    // the same.
    o.imageDisabled = base + (extras.invert ? ".png" : "_d.png");
    o.imageSelected = base + "_s.png";
    if (label && info.labelSize) {
        o.text = *label;
        // The caller's font role wins over the kind's, and a kind with an empty role falls back to
        // "button".
        o.font =
            fontFile(extras.fontRole.value_or(info.fontRole.empty() ? "button" : info.fontRole));
        double size = *info.labelSize;
        if (auto l = info.labelSizeByLanguage.find(Lang::settingCode());
            l != info.labelSizeByLanguage.end())
            size = l->second;
        // A size given by the caller replaces the language's size too, so it then holds for every
        // language.
        o.size = extras.labelSize.value_or(size);
    }
    o.onTouchUp = std::move(onTouchUp);
    auto button = TLFactory::createButton(base + (extras.invert ? "_d.png" : ".png"), o);
    if (!button) return nullptr;
    button->setLevel(level);
    // A translation too long for the button gets a smaller size.
    if (const auto& l = button->getLabel()) fitButtonLabel(*l, o.size * kSmallestLabelShare);
    return button;
}

}  // namespace

// Built on the first call and shared by reference from then on. Renaming an id also changes the
// picture files makeButton asks for, and ScrollingScreen::closeButtonLeft looks up "close" with
// at(), which throws if the entry is gone. "keyboardkey" has equal sizes, so its label starts at
// 42 in every language.
const ButtonTable& action_btn_info() {
    static const ButtonTable table = {
        {"small", labelled(102, 48, 32, 28)},
        {"large", labelled(148, 48, 32, 28)},
        {"xlarge", labelled(200, 48, 32, 28)},
        {"upgrade", labelled(200, 48, 32, 28)},
        {"upgrade_small", labelled(102, 48, 26, 24)},
        {"keyboard", icon(102, 48)},
        {"keyboardkey", labelled(55, 55, 42, 42, "content")},
        {"close", icon(102, 48)},
        {"next", icon(85, 48)},
        {"previous", icon(85, 48)},
        {"next_big", icon(48, 385)},
        {"previous_big", icon(48, 385)},
        {"next_cat", icon(39, 74)},
        {"previous_cat", icon(39, 74)},
    };
    return table;
}

// Ids are separate from those of the action table: "large" is 340 by 55 here but 148 by 48 there,
// so the maker that is called decides which one applies.
const ButtonTable& settings_btn_info() {
    static const ButtonTable table = {
        {"large", labelled(340, 55, 42, 38)},
        {"fb", icon(50, 50)},
        {"twitter", icon(50, 50)},
        {"music_on", icon(69, 55)},
        {"music_off", icon(69, 55)},
        {"sound_on", icon(69, 55)},
        {"sound_off", icon(69, 55)},
    };
    return table;
}

// createQuantityBadge reads these two keys with at(), so both must stay. The image ids carry no
// extension because a kind may still be inserted before ".png".
const std::map<std::string, BadgeInfo, std::less<>>& quantity_badge_info() {
    static const std::map<std::string, BadgeInfo, std::less<>> table = {
        {"small", {"quantity_badge_small", 45, 45, 0, 22}},
        {"large", {"quantity_badge_large", 55, 54, 0, 24}},
    };
    return table;
}

// The two parts are joined with no separator between them, so commonResourcesPath has to end with
// its own.
std::string commonPath(std::string_view file) {
    return config().commonResourcesPath + std::string(file);
}

std::shared_ptr<TLButton> createActionButton(const std::string& id,
                                             const std::optional<std::string>& label, double top,
                                             double left, const std::string& layerId, int level,
                                             TLButton::Callback onTouchUp,
                                             const ActionButtonExtras& extras) {
    return makeButton(action_btn_info(), "btn_action_", id, label, top, left, layerId, level,
                      std::move(onTouchUp), extras);
}

// Of the extras, only the font role can be changed here; settings buttons are never inverted and
// keep the label size of their kind or language.
std::shared_ptr<TLButton> createSettingsButton(const std::string& id,
                                               const std::optional<std::string>& label, double top,
                                               double left, const std::string& layerId, int level,
                                               TLButton::Callback onTouchUp,
                                               const std::optional<std::string>& fontRole) {
    ActionButtonExtras extras;
    extras.fontRole = fontRole;
    return makeButton(settings_btn_info(), "settings/btn_", id, label, top, left, layerId, level,
                      std::move(onTouchUp), extras);
}

QuantityBadge createQuantityBadge(bool large, double top, double left, const std::string& layerId,
                                  int level, const std::optional<std::string>& kind) {
    const BadgeInfo& info = quantity_badge_info().at(large ? "large" : "small");
    QuantityBadge badge;
    TLPlaceOptions at;
    at.layer = layerId;
    at.top = top;
    at.left = left;
    // A large badge of kind "body" loads "quantity_badge_large_body.png"; without a kind the name
    // is "quantity_badge_large.png". If the picture is missing, `image` is null but the number
    // text is still made, so callers must check the image by itself.
    badge.image =
        TLFactory::createImage(commonPath(info.imageId + (kind ? "_" + *kind : "") + ".png"), at);
    if (badge.image) badge.image->setLevel(level);
    TLTextOptions t;
    t.layer = layerId;
    t.top = top;
    // A positive offset would move the number's box to the left of the picture's edge; both kinds
    // use 0, so the two share their top-left corner.
    t.left = left - info.leftOffset;
    t.width = info.textWidth;
    t.height = info.textHeight;
    t.font = fontFile("points");
    t.size = info.fontSize;
    badge.text = TLFactory::createText("", t);
    // The number sits one level above the picture, so a badge takes up both `level` and `level` +
    // 1.
    badge.text->setLevel(level + 1);
    const bool white = kind && (*kind == "body" || *kind == "upgrade");
    // One value serves all three channels, giving white (255) for the two named kinds and black
    // (0) for any other kind or none.
    const double c = white ? 255 : 0;
    badge.text->setTextColor(c, c, c);
    return badge;
}

std::shared_ptr<TLObject> createPointsImage(const std::string& type, double scale, double top,
                                            double left, const std::string& layerId, int level) {
    TLPlaceOptions at;
    at.layer = layerId;
    at.top = top;
    at.left = left;
    auto image = TLFactory::createImage(commonPath("points_" + type + ".png"), at);
    if (!image) return nullptr;
    // The location is set again after scaling so that the corner of the scaled picture ends up at
    // (top, left). At scale 1 the placement given on creation already holds, and both calls are
    // skipped.
    if (scale != 1) {
        image->setScale(scale, scale);
        image->setTopLeftLocation(top, left);
    }
    image->setLevel(level);
    return image;
}

}  // namespace cragholm::UIUtils
