/*
 * Builds and shows the pieces that the list panels put their slots and detail together from.
 * Building makes the pieces once and keeps them in the panel's UI groups; showing then fills,
 * moves and reveals them for each item. The levels set the stacking: background 1, detail picture
 * and texts 2, icons and large badges 3, small badges 4, disabled overlay 5. Before another item
 * is shown, the old detail must be cleared and its points hidden, in two separate calls.
 */
#include "hero_ui/item_list_panel.hpp"

#include "hero_ui/panel_text.hpp"
#include "tiralon/tl_factory.hpp"
#include "ui/entity_pictures.hpp"

namespace cragholm {

void hideNode(const std::shared_ptr<TLNode>& node) {
    if (node) node->setVisible(false);
}

void hideQuantityBadge(const UIUtils::QuantityBadge& badge) {
    if (badge.image) badge.image->setVisible(false);
    if (badge.text) badge.text->setVisible(false);
}

void showQuantityBadge(const UIUtils::QuantityBadge& badge, double number) {
    if (badge.image) badge.image->setVisible(true);
    if (!badge.text) return;
    badge.text->setText(UIUtils::wholeNumberText(number));
    badge.text->setVisible(true);
}

void ItemListBase::buildBackground(const std::string& file, double bgLeft) {
    // Called for its effect, not its result: asking for the group first puts it ahead of the
    // slots' group in the order of release.
    UI->group("pictos");
    TLPlaceOptions at;
    at.layer = layerId();
    at.top = top;
    at.left = bgLeft;
    if (auto image = keepIn(UI->images, TLFactory::createImage(picture(file), at)))
        image->setLevel(level(1));
}

void ItemListBase::buildDetailTexts(ItemListDetail& detail, const DetailTexts& t) {
    detail.name =
        keepIn(UI->labels, panel_text::make(layerId(), "", t.nameBox, "heading", t.nameSize, 16,
                                            t.nameLines, TLJustify::Left, level(2)));
    detail.name->setTextColor(247, 227, 161);
    detail.description =
        keepIn(UI->labels,
               panel_text::make(layerId(), "", t.descriptionBox, "content", t.descriptionSize, 11,
                                t.descriptionLines, TLJustify::Left, level(2), TLJustify::Left));
    detail.reason =
        keepIn(UI->labels, panel_text::make(layerId(), "", t.reasonBox, "content", t.reasonSize,
                                            t.reasonMinSize, 2, TLJustify::Left, level(2)));
    detail.reason->setTextColor(t.reasonColor[0], t.reasonColor[1], t.reasonColor[2]);
}

// The kind is the key under which showDetailPoints finds the row again, so it must match the names
// detailPoints gives, such as "attack" or "mind".
void ItemListBase::buildDetailPoint(ItemListDetail& detail, const std::string& kind, double top,
                                    double left, const SceneParams& textBox) {
    detail.pointIcons[kind] =
        keepIn(UI->images, UIUtils::createPointsImage(kind, 1, top, left, layerId(), level(2)));
    detail.points[kind] = keepIn(UI->labels, panel_text::make(layerId(), "", textBox, "points", 28,
                                                              16, 1, TLJustify::Left, level(2)));
}

void ItemListBase::buildDetailBadges(ItemListDetail& detail, double top, double left) {
    detail.badge = UIUtils::createQuantityBadge(true, top, left, layerId(), level(3));
    detail.bodyBadge = UIUtils::createQuantityBadge(true, top, left, layerId(), level(3), "body");
    // The two badges share one corner, so no more than one of them should be visible at a time.
    for (auto* b : {&detail.badge, &detail.bodyBadge}) {
        keepIn(UI->images, b->image);
        keepIn(UI->labels, b->text);
    }
}

void ItemListBase::buildSlotParts(ItemSlot& slot, double badgeTop, double badgeLeft, double top,
                                  double left, UIUtils::UIElements& group) {
    slot.badge = UIUtils::createQuantityBadge(false, badgeTop, badgeLeft, layerId(), level(4));
    slot.bodyBadge =
        UIUtils::createQuantityBadge(false, badgeTop, badgeLeft, layerId(), level(4), "body");
    for (auto* b : {&slot.badge, &slot.bodyBadge}) {
        keepIn(group, b->image);
        keepIn(group, b->text);
        // A new slot starts blank; showSlots also hides both badges before each fillSlot, which
        // therefore has to show just the one it needs.
        hideQuantityBadge(*b);
    }
    TLPlaceOptions at;
    at.layer = layerId();
    at.top = top;
    at.left = left;
    slot.overlay = keepIn(group, TLFactory::createImage(picture("overlay_disabled.png"), at));
    if (slot.overlay) slot.overlay->setLevel(level(5));
    hideNode(slot.overlay);
}

// Stays hidden until showSlots reveals the icons of the current page, so icons of other pages at
// the same spot don't show through. Null when no picture could be loaded.
std::shared_ptr<TLObject> ItemListBase::loadSlotIcon(Entity& item, double iconTop,
                                                     double iconLeft) {
    auto icon = loadEntityImage(item, "icon", {layerId(), nullptr, iconTop, iconLeft});
    if (icon) {
        icon->setLevel(level(3));
        icon->setVisible(false);
    }
    return icon;
}

// Overwrites the handle of the earlier picture without removing it, so ItemDetail::clear has to
// run first or the old picture stays on the layer with nothing left to remove it by.
void ItemListBase::showDetailPicture(ItemListDetail& detail, Entity& item, double top, double left,
                                     std::optional<double> scale) {
    detail.picture = loadEntityImage(item, "", {layerId(), nullptr, top, left});
    if (!detail.picture) return;
    if (scale) {
        detail.picture->setScale(*scale, *scale);
        // Placed again after scaling, so that the corner of the picture at its new size lies at
        // (top, left).
        detail.picture->setTopLeftLocation(top, left);
    }
    detail.picture->setLevel(level(2));
}

void ItemListBase::showDetailPoints(ItemListDetail& detail,
                                    const std::vector<std::pair<std::string, std::string>>& points,
                                    double top, double left, double pitch) {
    // With left 100 and pitch 80, attack is put at 100 and defense at 180. A spell's single "mind"
    // takes 100, leaving no gap for the kinds it lacks.
    double x = left;
    for (const auto& [kind, value] : points) {
        if (auto icon = detail.pointIcons.find(kind);
            icon != detail.pointIcons.end() && icon->second) {
            icon->second->setTopLeftLocation(top, x);
            icon->second->setVisible(true);
        }
        if (auto text = detail.points.find(kind); text != detail.points.end() && text->second) {
            text->second->setTopLeftLocation(top, x + UIUtils::points_info.width + 2);
            // The text is fitted anew for each value, with the sizes 28 and 16 it was built with,
            // so a long number shrinks and a later short one can grow back.
            panel_text::setFitted(*text->second, value, 28, 16);
            text->second->setVisible(true);
        }
        // Advances even when the kind has no icon or text built, which leaves an empty place in
        // the row.
        x += pitch;
    }
}

void ItemListBase::hideDetailPoints(ItemListDetail& detail) {
    for (auto& [kind, icon] : detail.pointIcons)
        hideNode(icon);
    for (auto& [kind, text] : detail.points)
        hideNode(text);
}

// Replaces the list without hiding the earlier pictograms: a class the new item doesn't allow
// would stay visible unless the detail was cleared before.
void ItemListBase::showClassPictos(ItemListDetail& detail, const Entity& item, int above) {
    detail.pictos = classPictos_.forItem(item, layerId(), level(above), 1, UI->group("pictos"));
    for (const auto& p : detail.pictos)
        p->setVisible(true);
}

// Needs perRow above 0, as it divides by it. The row is a whole-number division made before the
// cast: with perRow 3 and pitch 20, the fifth pictogram (i = 4) is in row 1, column 1, at top + 20
// and left + 20.
void ItemListBase::placePictos(ItemListDetail& detail, double top, double left, int perRow,
                               double pitch) {
    const auto n = static_cast<std::size_t>(perRow);
    for (std::size_t i = 0; i < detail.pictos.size(); ++i)
        detail.pictos[i]->setTopLeftLocation(top + static_cast<double>(i / n) * pitch,
                                             left + static_cast<double>(i % n) * pitch);
}

}  // namespace cragholm
