/*
 * Shows a question box and reports the answer as a number: 0 when it is closed without a choice,
 * otherwise the chosen label's position counted from 1. The constructor reduces the labels to
 * actions_, build() lays everything out from box_ and contentTop_, and a button, the back key or
 * the enter key can end it through close(). The order in build() matters: buildImage() decides
 * where the message starts, buildPoints() how far down the usage notice goes. Objects are kept by
 * name, except the hero pictures, which are held in pictos_ so that they can be cleared first.
 */
#include "ui/popups/popup_confirm.hpp"

#include <algorithm>

#include "core/delayed_call.hpp"
#include "core/lang.hpp"
#include "core/sound.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/entity_images.hpp"
#include "entities/registry/item_components.hpp"
#include "ui/effects/clear_ui_elements.hpp"
#include "ui/scenes/scene.hpp"
#include "ui/ui_utils.hpp"
#include "world/hero/hero.hpp"

namespace cragholm {

namespace {

// The layout, in design units from the popup's box (600 by 512).
constexpr double kBoxWidth = 600, kBoxHeight = 512;
constexpr double kMargin = 36;  // inside the frame of the background
constexpr UIUtils::PopupFrameInfo kFrame = UIUtils::popup_frame;
// Also the height of the message, so that what follows starts below both the picture and the text.
constexpr double kImageSide = 160;
constexpr double kContentTop = 92;  // the picture and the message, under the title
constexpr double kGap = 16;
constexpr double kPictoSide = 32, kPictoGap = 4;
constexpr int kPictosPerRow = 5;
constexpr int kLevel = 10;

struct ActionButton {
    std::string text;
    ConfirmLabel::Sound sound;
    int result = 0;
};

class ConfirmPopup final : public Popup<int> {
  public:
    ConfirmPopup(ConfirmOptions options, ConfirmCallback callback)
        : Popup("PopupConfirm", std::move(callback)), options_(std::move(options)) {
        // Empty labels get no button but still count: "Yes", "", "No" gives two actions with the
        // results 1 and 3, so callers can rely on a label's position.
        for (std::size_t i = 0; i < options_.labels.size(); ++i) {
            const ConfirmLabel& l = options_.labels[i];
            if (!l.label.empty()) actions_.push_back({l.label, l.sound, static_cast<int>(i) + 1});
        }
    }

  protected:
    void build() override {
        box_ = UIUtils::centredBox(kBoxWidth, kBoxHeight);
        keep("shade", UIUtils::createPopupShade(layerId()));
        keep("bg", UIUtils::createPopupBackground(box_, layerId()));
        if (options_.canClose) {
            keep("btnClose",
                 UIUtils::createActionButton("close", std::nullopt, box_.top + kFrame.edge,
                                             box_.left + kBoxWidth - kFrame.corner - width("close"),
                                             layerId(), kLevel, guarded([this] {
                                                 playSoundFX("menu_click");
                                                 close(0);
                                             })));
        }
        // The title and the close button sit between the top corners.
        keep("title", text(options_.title, box_.top + kFrame.edge, box_.left + kFrame.corner,
                           kBoxWidth - 2 * kFrame.corner - width("close") - kGap, 48, "heading", 36,
                           TLJustify::Left));
        // Without buttons the content moves down by half a button.
        contentTop_ = box_.top + kContentTop + (actions_.empty() ? height("large") / 2 : 0);
        buildButtons();
        // With a picture the message starts 36 + 160 + 16 = 212 from the box's left and is 352
        // wide; without one it starts at 36 and is 528 wide.
        const bool withImage = buildImage();
        const double messageLeft =
            withImage ? box_.left + kMargin + kImageSide + kGap : box_.left + kMargin;
        const double messageWidth = box_.left + kBoxWidth - kMargin - messageLeft;
        keep("message", text(options_.message, contentTop_, messageLeft, messageWidth, kImageSide,
                             "content", 28, withImage ? TLJustify::Left : TLJustify::Center));
        // Starts 168 below contentTop_. A row of points pushes the usage notice further down;
        // without one the notice takes its place.
        double below = contentTop_ + kImageSide + kGap / 2;
        if (buildPoints(below)) below += UIUtils::points_info.height + kGap / 2;
        if (cannotUse()) buildCannotUse(withImage, messageLeft, messageWidth, below);
    }

    // When the popup may not be closed, the key is still used up and nothing happens.
    KeyAnswer onBack() override {
        if (options_.canClose) close(0);
        return KeyAnswer::handled;  // never reaches the screens below
    }
    // Enter stands for the first button, without its sound. With no buttons it closes with 0,
    // whatever canClose says.
    KeyAnswer onEnter() override {
        close(actions_.empty() ? 0 : actions_.front().result);
        return KeyAnswer::handled;
    }

    // The hero pictures go first.
    void releaseObjects() override {
        auto table = std::make_shared<UIUtils::UIElements>(std::move(pictos_));
        for (auto& o : takeObjects())
            table->push_back(std::move(o));
        // The lambda owns the table and does not refer to the popup, so the delayed clearing works
        // even if the popup is gone by then.
        callWithDelay(0.1, [table] { UIUtils::clearUIElements(table); });
    }

  private:
    static double width(const char* id) { return UIUtils::action_btn_info().at(id).width; }
    static double height(const char* id) { return UIUtils::action_btn_info().at(id).height; }

    std::shared_ptr<TLText> text(const std::string& s, double top, double left, double w, double h,
                                 const char* role, double size, TLJustify align) {
        return UIUtils::createRoleText(layerId(), s, {top, left, w, h}, role, size, align, kLevel);
    }

    void buildButtons() {
        const double w = width("large");
        // Along the bottom edge, between the corners.
        const double top = box_.top + kBoxHeight - kFrame.edge - height("large");
        const double leftEdge = box_.left + kFrame.corner;
        const double centre = box_.left + (kBoxWidth - w) / 2;
        const double rightEdge = box_.left + kBoxWidth - kFrame.corner - w;
        std::vector<double> lefts;
        switch (actions_.size()) {
            case 0:
                break;
            case 1:
                lefts = {centre};
                break;
            case 2:
                lefts = {leftEdge, rightEdge};
                break;
            // Reached with three actions or more. The loop below counts positions, not actions, so
            // actions_[i] exists in every case.
            default:
                lefts = {leftEdge, centre, rightEdge};
                break;
        }
        for (std::size_t i = 0; i < lefts.size(); ++i) {
            // Copied, and captured by value below, because the button is pressed long after this
            // loop has ended. The object's name follows the result, so the third label is "btn3"
            // even when the second is empty.
            const ActionButton action = actions_[i];
            keep("btn" + std::to_string(action.result),
                 UIUtils::createActionButton("large", action.text, top, lefts[i], layerId(), kLevel,
                                             guarded([this, action] {
                                                 playChosenSound(action.sound);
                                                 close(action.result);
                                             })));
        }
    }

    // A sound can be given by id or already loaded; anything else falls back to the usual click.
    static void playChosenSound(const ConfirmLabel::Sound& sound) {
        if (const auto* id = std::get_if<std::string>(&sound)) {
            playSoundFX(*id);
        } else if (const auto* loaded = std::get_if<SoundFX>(&sound)) {
            playSoundFX(*loaded);
        } else {
            playSoundFX("menu_click");
        }
    }

    // The picture, scaled so that its longer side is 160 and centred in its
    // square; false without one.
    bool buildImage() {
        const double top = contentTop_, left = box_.left + kMargin;
        std::shared_ptr<TLObject> image;
        // The picture is either loaded from a path or handed over by the caller. An object handed
        // over moves to this popup's layer and is kept like the popup's own, so it is released
        // with them.
        if (const auto* path = std::get_if<std::string>(&options_.image)) {
            image = TLFactory::createImage(*path, place(top, left));
        } else if (const auto* given = std::get_if<std::shared_ptr<TLObject>>(&options_.image)) {
            image = *given;
            if (image) image->changeLayer(layerId());
        }
        if (!image) return false;
        keep("image", image);
        image->setLevel(kLevel);
        const double w = image->getOriginalWidth(), h = image->getOriginalHeight();
        const double longer = std::max(w, h);
        // A picture of 320 by 200 gets the scale 0.5, becomes 160 by 100 and moves down by 30;
        // smaller pictures are enlarged the same way. The test for 0 prevents a division by zero.
        if (longer > 0 && longer != kImageSide) {
            const double s = kImageSide / longer;
            image->setScale(s, s);
            image->setTopLeftLocation(top + (kImageSide - h * s) / 2,
                                      left + (kImageSide - w * s) / 2);
        } else {
            image->setTopLeftLocation(top, left);
        }
        // The quantity appears only here, not in the row of points, so without a picture it is not
        // shown. Its level is two above the picture's, which keeps it over the overlay that
        // buildCannotUse() puts one above.
        if (options_.points && options_.points->quantity && *options_.points->quantity > 1) {
            const auto& badgeInfo = UIUtils::quantity_badge_info().at("large");
            auto badge = UIUtils::createQuantityBadge(true, top + kImageSide - badgeInfo.textHeight,
                                                      left + kImageSide - badgeInfo.textWidth,
                                                      layerId(), kLevel + 2);
            keep("badge", badge.image);
            keep("badgeText", badge.text);
            badge.text->setText(UIUtils::wholeNumberText(*options_.points->quantity));
        }
        return true;
    }

    // The row of point values; false when there is none.
    bool buildPoints(double top) {
        if (!options_.points) return false;
        const ConfirmPoints& p = *options_.points;
        const std::pair<const char*, const std::optional<PointValue>*> kinds[] = {
            {"gold", &p.gold}, {"attack", &p.attack}, {"defense", &p.defense}, {"mind", &p.mind}};
        constexpr double kValueWidth = 80;
        double left = box_.left + kMargin;
        bool any = false;
        // Only missing values are skipped; a 0 is shown. left advances only after a shown value,
        // so the row has no holes.
        for (const auto& [kind, value] : kinds) {
            if (!*value) continue;
            any = true;
            const std::string name = std::string("points_") + kind;
            keep(name, UIUtils::createPointsImage(kind, 1, top, left, layerId(), kLevel));
            // Numbers are formatted as whole numbers, while strings are shown as they were given.
            const std::string shown = std::holds_alternative<double>(**value)
                                          ? UIUtils::wholeNumberText(std::get<double>(**value))
                                          : std::get<std::string>(**value);
            keep(name + "_value",
                 text(shown, top, left + UIUtils::points_info.width + 6, kValueWidth,
                      UIUtils::points_info.height, "points", 28, TLJustify::Left));
            left += UIUtils::points_info.width + kValueWidth;
        }
        return any;
    }

    bool cannotUse() const {
        // Needs both an item and a hero to compare. An item without an inventory component counts
        // as usable.
        if (!options_.item || !options_.hero) return false;
        const auto* itm = options_.item->inventoryItem();
        return itm && !itm->canHeroUse(*options_.hero);
    }

    // Call this only after cannotUse() has returned true: it uses options_.item and its inventory
    // component without checking them again.
    void buildCannotUse(bool withImage, double messageLeft, double messageWidth, double top) {
        if (withImage) {
            auto overlay = keep("overlay", TLFactory::createImage(
                                               UIUtils::commonPath("confirm/overlay_disabled.png"),
                                               place(contentTop_, box_.left + kMargin)));
            if (overlay) overlay->setLevel(kLevel + 1);
        }
        keep("cannotUse",
             text(Lang::text("Inventory", "cannot_use_reasons", "hero_class_restriction"), top,
                  messageLeft, messageWidth, kPictoSide, "content", 22, TLJustify::Left));
        // The classes that may use it, five to a row (in the order of their ids).
        int n = 0;
        for (const auto& [id, header] : options_.item->inventoryItem()->allowed_heroes) {
            if (!header || !header->isNativeHeroClass) continue;
            const auto path = EntityImages::entityImagePath(
                header->ent.package, header->ent.entityClass, header->ent.baseClassId, "picto");
            if (!path) continue;
            // The seventh picture (n = 6) goes to row 1, column 1: 36 down and 36 across. Five in
            // a row take 5 * 36 - 4 = 176, so beside a picture the row ends at 212, just where the
            // notice text starts; keep this in mind when changing the sizes.
            const double pictoTop = top + (n / kPictosPerRow) * (kPictoSide + kPictoGap);
            const double pictoLeft =
                box_.left + kMargin + (n % kPictosPerRow) * (kPictoSide + kPictoGap);
            if (auto picto = TLFactory::createImage(*path, place(pictoTop, pictoLeft))) {
                picto->name = "picto_" + id;
                picto->setLevel(kLevel);
                pictos_.push_back(std::move(picto));
                // Counted only once a picture was made, so a class without one leaves no empty
                // place in the grid.
                ++n;
            }
        }
    }

    const ConfirmOptions options_;
    std::vector<ActionButton> actions_;
    SceneParams box_;
    // Set in build() before the helpers run; the picture, the message and the overlay must share
    // it to stay aligned.
    double contentTop_ = 0;
    std::vector<std::shared_ptr<TLNode>> pictos_;
};

}  // namespace

// Returns without the answer, which arrives later through the callback. Both arguments are moved
// into the popup, so the caller need not keep them.
void showPopupConfirm(ConfirmOptions options, ConfirmCallback callback) {
    Scene::open<ConfirmPopup>(std::move(options), std::move(callback));
}

}  // namespace cragholm
