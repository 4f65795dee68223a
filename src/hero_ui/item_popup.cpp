/*
 * Builds the parts the quantity popups share, all placed relative to one box. makeFrame centres
 * that box and answers it with the shade, background, close button and title, so it comes first;
 * the other makers take their positions from it. buttonRow answers only positions, and passing its
 * lefts and top to both makeButton and makeAbove lines each badge and price up with its button.
 * Nothing is stored here: the caller holds what it is handed.
 */
#include "hero_ui/item_popup.hpp"

#include <algorithm>

#include "core/sound.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/entity_images.hpp"
#include "hero_ui/panel_text.hpp"
#include "tiralon/tl_factory.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm::item_popup {

namespace {

constexpr double kMargin = 36, kGap = 16;
// What runs along the top or the bottom stays this far from the sides, clear
// of the frame's corner brackets; the title row starts this far down.
constexpr double kCorner = 60, kTitleTop = 22;
// The title box ends at 22 + 48 = 70 below the top of the box, so content at 100 leaves 30 clear.
constexpr double kContentTop = 100, kImageSide = 128;

}  // namespace

Frame makeFrame(const std::string& layerId, const std::string& title,
                std::function<void()> onClose) {
    Frame f;
    f.shade = UIUtils::createPopupShade(layerId);
    f.box = UIUtils::centredBox(kBoxWidth, kBoxHeight);
    f.background = UIUtils::createPopupBackground(f.box, layerId);
    const double closeWidth = UIUtils::action_btn_info().at("close").width;
    f.close = UIUtils::createActionButton("close", std::nullopt, f.box.top + kTitleTop,
                                          f.box.left + kBoxWidth - kCorner - closeWidth, layerId,
                                          kLevel, [onClose = std::move(onClose)](TLEvent*) {
                                              playSoundFX("menu_click");
                                              if (onClose) onClose();
                                          });
    // The title gets the width the close button leaves, 464 less closeWidth, and so ends kGap
    // short of the button.
    f.title = panel_text::make(layerId, title,
                               {f.box.top + kTitleTop, f.box.left + kCorner,
                                kBoxWidth - 2 * kCorner - closeWidth - kGap, 48},
                               "heading", 42, 26, 1, TLJustify::Left, kLevel);
    return f;
}

Content makeContent(const std::string& layerId, const SceneParams& box, Entity& item,
                    const std::string& message) {
    Content c;
    const double top = box.top + kContentTop;
    double messageLeft = box.left + kMargin;
    if (auto path = EntityImages::imagePath(item)) {
        c.picture = TLFactory::createImage(*path, {layerId, nullptr, top, messageLeft});
        if (c.picture) {
            c.picture->setLevel(kLevel);
            const double longer =
                std::max(c.picture->getOriginalWidth(), c.picture->getOriginalHeight());
            // Scaling by the longer side keeps the proportions: 200 by 256 gets 0.5 and becomes
            // 100 by 128. A picture within 128 stays at its own size and is not enlarged.
            if (longer > kImageSide) {
                c.picture->setScale(kImageSide / longer, kImageSide / longer);
                c.picture->setTopLeftLocation(top, messageLeft);
            }
            // Moves on by the full 128 whatever the picture's real width, so the message starts
            // 180 in with a picture and 36 in without, and is 384 or 528 wide.
            messageLeft += kImageSide + kGap;
        }
    }
    c.message = panel_text::make(
        layerId, message,
        {top, messageLeft, box.left + kBoxWidth - kMargin - messageLeft, kImageSide + 60},
        "content", 32, 20, 5, TLJustify::Left, kLevel);
    return c;
}

ButtonRow buttonRow(const SceneParams& box) {
    const auto& large = UIUtils::action_btn_info().at("large");
    ButtonRow row;
    row.top = box.top + kBoxHeight - kMargin - large.height;
    row.lefts[0] = box.left + kCorner;
    // Centred on the box, while the outer two keep kCorner from the sides, so the gaps between the
    // three buttons are equal.
    row.lefts[1] = box.left + (kBoxWidth - large.width) / 2;
    row.lefts[2] = box.left + kBoxWidth - kCorner - large.width;
    return row;
}

std::shared_ptr<TLButton> makeButton(const std::string& layerId, const std::string& label,
                                     double top, double left, std::function<void()> act) {
    auto b = UIUtils::createActionButton("large", label, top, left, layerId, kLevel,
                                         [act = std::move(act)](TLEvent*) {
                                             playSoundFX("menu_click");
                                             if (act) act();
                                         });
    if (b && b->getLabel()) panel_text::setFittedLabel(*b->getLabel(), label, 32, 18);
    return b;
}

Above makeAbove(const std::string& layerId, double left, double buttonTop, const std::string& count,
                const std::optional<std::string>& price, double priceSize, double priceMinSize) {
    Above a;
    const auto& info = UIUtils::quantity_badge_info().at("small");
    const double top = buttonTop - info.textHeight - 6;
    auto badge = UIUtils::createQuantityBadge(false, top, left, layerId, kLevel + 1);
    a.badge = badge.image;
    a.count = badge.text;
    a.count->setText(count);
    // Without a price, gold and price stay null; keepEach still hands them on under their names.
    if (!price) return a;
    const double iconLeft = left + info.textWidth + 4;
    a.gold = UIUtils::createPointsImage("gold", 0.8, top + 6, iconLeft, layerId, kLevel);
    const double priceLeft = iconLeft + UIUtils::points_info.width * 0.8 + 2;
    // The right edge is fixed at 188 from `left`: what the badge and icon take comes off the
    // price's width, and the text shrinks towards priceMinSize to suit.
    a.price = panel_text::make(layerId, *price,
                               {top, priceLeft, left + 148 + 40 - priceLeft, info.textHeight},
                               "points", priceSize, priceMinSize, 1, TLJustify::Left, kLevel);
    return a;
}

}  // namespace cragholm::item_popup
