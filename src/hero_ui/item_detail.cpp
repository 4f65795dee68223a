/*
 * Fills and clears the detail of one selected item, and words its points and its confirmation
 * dialogs. The detail has to be cleared before the next item is shown, because showing a part
 * hides none of the earlier ones. The picture belongs to one selection and is removed, while
 * badges and pictograms outlive it and are merely hidden. The dialog builders just fill in a
 * ConfirmOptions; the drop, sale or upgrade itself is left to the caller.
 */
#include "hero_ui/item_detail.hpp"

#include "core/lang.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/entity_images.hpp"
#include "entities/registry/item_components.hpp"
#include "hero_ui/item_facts.hpp"
#include "tiralon/tl_factory.hpp"
#include "world/hero/hero.hpp"

namespace cragholm {

void ItemDetail::clear() {
    for (const auto* b : {&badge, &bodyBadge}) {
        if (b->image) b->image->setVisible(false);
        if (b->text) b->text->setVisible(false);
    }
    if (picture) {
        picture->remove();
        picture.reset();
    }
    // The pictograms are shared with the ClassPictos cache, so they are hidden before the list
    // lets go of them; a removed one would come back from the cache for the next item.
    for (const auto& p : pictos)
        p->setVisible(false);
    pictos.clear();
}

// Leaves the other badge as it is: going from a pet to a plain item without clear() in between
// would show both numbers.
void ItemDetail::showBadge(bool pet, double number) {
    const UIUtils::QuantityBadge& b = pet ? bodyBadge : badge;
    if (b.image) b.image->setVisible(true);
    b.text->setText(UIUtils::wholeNumberText(number));
    b.text->setVisible(true);
}

// Layer, level and scale count just when a class's pictogram is first made; a later call with
// other values gets the cached picture unchanged. An item without the inventory component yields
// an empty list.
std::vector<std::shared_ptr<TLObject>> ClassPictos::forItem(const Entity& item,
                                                            const std::string& layerId, int level,
                                                            double scale,
                                                            UIUtils::UIElements& group) {
    std::vector<std::shared_ptr<TLObject>> shown;
    const auto* itm = item.inventoryItem();
    if (!itm) return shown;
    for (const auto& [id, header] : itm->allowed_heroes) {
        if (!header || !header->isNativeHeroClass) continue;
        // A reference into the cache, so the assignment below stores the new picture. When the
        // path or the image is missing the entry stays null, the class is skipped and the next
        // call tries again.
        auto& picto = byClass_[id];
        if (!picto) {
            const auto path = EntityImages::entityImagePath(
                header->ent.package, header->ent.entityClass, header->ent.baseClassId, "picto");
            if (!path) continue;
            picto = TLFactory::createImage(*path, {layerId, nullptr, 0, 0});
            if (!picto) continue;
            picto->name = "picto_" + id;
            if (scale != 1) picto->setScale(scale, scale);
            picto->setLevel(level);
            group.push_back(picto);
        }
        // A cached pictogram may still be showing from an earlier item, so it is hidden here to
        // keep the promise that the result is all hidden.
        picto->setVisible(false);
        shown.push_back(picto);
    }
    return shown;
}

std::string plusText(double value) {
    return "+" + UIUtils::wholeNumberText(value);
}

std::string minusText(double value) {
    return "-" + UIUtils::wholeNumberText(value);
}

// The value is widened before negation, since the lowest int has no positive counterpart: -3 gives
// "-3", and -2147483648 gives its digits without overflow.
std::optional<PointValue> signedPoint(int value) {
    if (value > 0) return PointValue{"+" + std::to_string(value)};
    if (value < 0) return PointValue{"-" + std::to_string(-static_cast<long long>(value))};
    return std::nullopt;
}

ConfirmOptions dropConfirmation(const std::shared_ptr<Entity>& item,
                                const std::shared_ptr<Hero>& hero, const std::string& mode,
                                bool price) {
    ConfirmOptions ask;
    if (auto path = EntityImages::imagePath(*item)) ask.image = *path;
    ask.title = item->ent.name;
    ask.message = Lang::text("Inventory", "confirm_drop", mode);
    if (price) {
        ConfirmPoints points;
        points.gold = item_facts::sellPrice(*item);
        ask.points = points;
    }
    // The acting button comes first and "keep" second. Any mode but "sell" gets the drop button,
    // yet the message is looked up by the mode itself.
    ask.labels = {{Lang::text("Inventory", mode == "sell" ? "btn_sell" : "btn_drop")},
                  {Lang::text("Inventory", "btn_keep")}};
    ask.canClose = true;
    ask.item = item;
    ask.hero = hero;
    return ask;
}

ConfirmOptions upgradeConfirmation(const std::shared_ptr<Entity>& item,
                                   const std::shared_ptr<Hero>& hero, const UpgradeInfo& info) {
    ConfirmOptions ask;
    if (auto path = EntityImages::imagePath(*item)) ask.image = *path;
    ask.title = Lang::text("EquipmentUpgrade", "title");
    ask.message = Lang::format({"EquipmentUpgrade", "message"}, {item->ent.name});
    ConfirmPoints points;
    points.gold = info.cost;
    // A value the upgrade leaves alone (0) becomes an unset point, not "+0".
    points.attack = signedPoint(info.attack);
    points.defense = signedPoint(info.defense);
    ask.points = points;
    ask.labels = {{Lang::text("EquipmentUpgrade", "btn_upgrade")}};
    ask.canClose = true;
    ask.item = item;
    ask.hero = hero;
    return ask;
}

std::vector<std::pair<std::string, std::string>> detailPoints(const Entity& item) {
    std::vector<std::pair<std::string, std::string>> points;
    if (const auto* w = dynamic_cast<const Weapon*>(&item)) {
        points.emplace_back("attack", plusText(w->attack));
        // A handicap wins over a bonus: defense_handicap 2 with defense_bonus 1 gives "-2", and
        // the bonus is not shown. Armour does the same with its attack.
        points.emplace_back("defense", w->defense_handicap > 0 ? minusText(w->defense_handicap)
                                                               : plusText(w->defense_bonus));
    } else if (const auto* a = dynamic_cast<const Armor*>(&item)) {
        points.emplace_back("attack", a->attack_handicap > 0 ? minusText(a->attack_handicap)
                                                             : plusText(a->attack_bonus));
        points.emplace_back("defense", plusText(a->defense));
    } else if (item_facts::isSpell(item) && item.magicItem()) {
        points.emplace_back("mind", UIUtils::wholeNumberText(item.magicItem()->mind));
    }
    return points;
}

}  // namespace cragholm
