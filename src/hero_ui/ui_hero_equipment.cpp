/*
 * Builds and drives the equipment panel: a paper doll of slots at the left and the detail of one
 * chosen item at the right. Construction makes the lasting frames, labels and buttons once;
 * updateAll then copies the hero's weapon and armours into items_, and setSelectedSlot turns one
 * of those entries into the detail and decides which buttons show. The actions work on selected_,
 * ask through a popup or a service, change the hero or the item, and rebuild the panel before or
 * after telling the owner's callbacks. Those callbacks can release the panel, after which slots_
 * and the detail labels are gone, so released() is tested before going on.
 */
#include "hero_ui/ui_hero_equipment.hpp"

#include <algorithm>
#include <cmath>

#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/sound.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/entity_images.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/item_components.hpp"
#include "hero_ui/hero_panel_services.hpp"
#include "hero_ui/item_facts.hpp"
#include "hero_ui/panel_text.hpp"
#include "hero_ui/use_rules.hpp"
#include "ui/entity_pictures.hpp"
#include "ui/popups/popup_confirm.hpp"
#include "world/hero/hero.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

// The layout, in design units from the panel's top-left corner (640 by 340,
// inside a frame of 12): the paper doll at the left, the detail at the right.
struct At {
    // The order is top first, then left, as in the rest of the layout: {38, 264} means 38 down and
    // 264 to the right.
    double top, left;
};
// The slots lie on rows 38, 135 and 232 and columns 16, 140 and 264. Rows are 97 apart for a slot
// of 96, which leaves one unit between them. Both buildSlots and updateAll look places up with
// at(), which throws for an unknown kind, so a kind added to kKinds needs an entry here too.
const std::map<std::string, At>& slotPlaces() {
    static const std::map<std::string, At> places = {
        {"head", {38, 16}},     {"body", {135, 16}},  {"legs", {232, 16}}, {"weapon", {38, 264}},
        {"shield", {135, 264}}, {"arms", {232, 264}}, {"pet", {232, 140}},
    };
    return places;
}
// These values depend on each other: a picture of 128 scaled by 0.625 is 80 wide, and with an
// inset of 8 on both sides it fills the slot's 96.
constexpr double kSlotSide = 96, kSlotPictureInset = 8, kSlotIconScale = 0.625;
constexpr double kSlotBadgeInset = 45;
constexpr double kHeroTop = 36, kHeroLeft = 116, kHeroScale = 0.64;
constexpr double kNameTop = 8, kNameLeft = 16, kNameWidth = 344, kNameHeight = 30;
constexpr double kUpgradeHeroTop = 12, kUpgradeHeroLeft = 556;
constexpr double kDetailLeft = 376, kItemNameTop = 12, kItemNameWidth = 176;
// The large picture's square is 128 * 1.2 = 153.6 units; the large badge, the overlay and the
// pictos are all placed from this side length.
constexpr double kPictureTop = 48, kPictureScale = 1.2, kPictureSide = 128 * kPictureScale;
constexpr double kLargeBadgeInset = 48;
constexpr double kPointsTop = 208, kPointsTextWidth = 66, kDefenseLeft = 496;
constexpr double kPriceTop = 268, kPriceTextWidth = 84;
constexpr double kActionTop = 272, kActionLeft = 520;
// Eight pictos at a pitch of 30 take 240 units. They start 4 right of the detail's left edge at
// 376, so a full row ends at 620, inside the width of 640.
constexpr double kPictoScale = 0.875, kPictoPitch = 30;
constexpr int kPictosPerRow = 8;

}  // namespace

std::shared_ptr<HeroEquipmentPanel> UIHeroArmors::create(
    double top, double left, const SceneParams& sceneParams, std::shared_ptr<Hero> hero,
    Dungeon* dungeon, const std::string& mode, const std::string& layer,
    std::optional<int> baseLevel, HeroInventoryCallbacks callbacks) {
    // The constructor is private and reached through friendship, which std::make_shared would not
    // have, hence the plain new handed straight to the shared_ptr.
    std::shared_ptr<HeroEquipmentPanel> panel(
        new HeroEquipmentPanel(top, left, sceneParams, std::move(hero), dungeon, mode, layer,
                               baseLevel, std::move(callbacks)));
    // The order matters: updateAll reads slots_.at(kind) and writes to the detail labels, and
    // these exist only once build has run.
    panel->build();
    panel->updateAll();
    return panel;
}

HeroEquipmentPanel::HeroEquipmentPanel(double t, double l, const SceneParams& sceneParams,
                                       std::shared_ptr<Hero> hero, Dungeon* dungeon,
                                       std::string mode, std::string layerId,
                                       std::optional<int> baseLevel,
                                       HeroInventoryCallbacks callbacks)
    : HeroPanel(t, l, sceneParams, UIHeroArmors::width, UIHeroArmors::height, std::move(layerId),
                baseLevel, "heroarmors/"),
      hero_(std::move(hero)),
      dungeon_(dungeon),
      mode_(std::move(mode)),
      callbacks_(std::move(callbacks)) {
    // Made once and kept as long as the panel, so that each rebuild puts the same entity in the
    // weapon slot while the hero holds no weapon.
    bareHands_ = item_facts::makeBareHands();
}

// --- Building ---------------------------------------------------------------

void HeroEquipmentPanel::build() {
    UI->group("slots");
    UI->group("pictos");
    // Turns an offset inside the panel into a place on the layer; top and left are the panel's own
    // corner.
    const auto at = [this](double t, double l) {
        return TLPlaceOptions{layerId(), nullptr, top + t, left + l};
    };
    if (auto bg = keepIn(UI->images, TLFactory::createImage(picture("bg.png"), at(0, 0))))
        bg->setLevel(level(1));
    // Without a hero the picture and the name stay null, but the slots and the detail are still
    // built, and updateAll then shows every slot empty.
    if (hero_) {
        heroPicture_ = keepIn(UI->images, loadEntityImage(*hero_, "full", at(kHeroTop, kHeroLeft)));
        if (heroPicture_) {
            heroPicture_->setScale(kHeroScale, kHeroScale);
            heroPicture_->setTopLeftLocation(top + kHeroTop, left + kHeroLeft);
            heroPicture_->setLevel(level(2));
            heroPicture_->setOnTouchUp(guarded([this](TLEvent& e) {
                if (callbacks_.onHeroClick) callbacks_.onHeroClick(&e);
            }));
        }
        heroName_ =
            keepIn(UI->labels,
                   panel_text::make(layerId(), hero_->ent.name,
                                    {top + kNameTop, left + kNameLeft, kNameWidth, kNameHeight},
                                    "item_name", 26, 14, 1, TLJustify::Center, level(2)));
        heroName_->setTextColor(247, 227, 161);
    }
    buildSlots();
    buildDetail();

    // Any mode other than "sell" or "repair" gets the drop label, and the click handler below
    // sends it to dropOrSellSelected as well.
    std::string key = "btn_drop";
    if (mode_ == "sell") key = "btn_sell";
    if (mode_ == "repair") key = "btn_repair";
    const std::string label = Lang::text("Inventory", key);
    actionButton_ = keepIn(UI->buttons, UIUtils::createActionButton(
                                            "small", label, top + kActionTop, left + kActionLeft,
                                            layerId(), level(2), guarded([this] {
                                                if (mode_ == "repair")
                                                    repairSelected();
                                                else
                                                    dropOrSellSelected();
                                            })));
    if (actionButton_) {
        panel_text::setFittedLabel(*actionButton_->getLabel(), label, 32, 16);
        // Hidden until setSelectedSlot finds an item that the button may act on.
        actionButton_->setVisible(false);
    }
    // This button takes the very place of the action button. They cannot cover each other, because
    // canUpgradeItem refuses whatever canRepair accepts.
    if (mode_ == "repair") {
        const std::string up = Lang::text("Inventory", "btn_upgrade");
        upgradeButton_ =
            keepIn(UI->buttons, UIUtils::createActionButton(
                                    "upgrade_small", up, top + kActionTop, left + kActionLeft,
                                    layerId(), level(2), guarded([this] { upgradeSelected(); })));
        if (upgradeButton_) {
            panel_text::setFittedLabel(*upgradeButton_->getLabel(), up, 26, 14);
            upgradeButton_->setVisible(false);
        }
    }
    if (!dungeon_) {
        TLButtonOptions o;
        o.layer = layerId();
        o.top = top + kUpgradeHeroTop;
        o.left = left + kUpgradeHeroLeft;
        o.imageOver = picture("btn_upgrade_h.png");
        o.onTouchUp = guarded([this] { openHeroUpgrades(); });
        heroUpgradeButton_ =
            keepIn(UI->buttons, TLFactory::createButton(picture("btn_upgrade.png"), o));
        if (heroUpgradeButton_) {
            heroUpgradeButton_->name = "btnUpgradeHero";
            heroUpgradeButton_->setLevel(2);
        }
    }
}

// Makes the lasting parts of each slot. The item's icon is left out, since updateAll loads it anew
// for whatever the hero wears. Levels order the parts: empty picture and icon at 3, badge at 4,
// overlay at 5, so the overlay also covers the badge.
void HeroEquipmentPanel::buildSlots() {
    auto& group = UI->group("slots");
    for (const char* kindName : kKinds) {
        const std::string kind = kindName;
        const At place = slotPlaces().at(kind);
        const double sTop = top + place.top, sLeft = left + place.left;
        Slot s;
        // The handler captures its own copy of kind, because the loop's string is gone by the time
        // of a click.
        s.frame = keepIn(group, clickButton(picture("btn_slot"), sTop, sLeft, 2, "slot_" + kind,
                                            [this, kind] { setSelectedSlot(kind); }));
        s.empty = keepIn(
            group, TLFactory::createImage(
                       picture("btn_" + kind + ".png"),
                       {layerId(), nullptr, sTop + kSlotPictureInset, sLeft + kSlotPictureInset}));
        if (s.empty) s.empty->setLevel(level(3));
        // The badge's corner lies 96 - 45 + 4 = 55 units inside the slot both ways. For the weapon
        // slot at {38, 264} that is 93 down and 319 right of the panel's corner.
        const double bTop = sTop + kSlotSide - kSlotBadgeInset + 4;
        const double bLeft = sLeft + kSlotSide - kSlotBadgeInset + 4;
        s.badge = UIUtils::createQuantityBadge(
            false, bTop, bLeft, layerId(), level(4),
            kind == "pet" ? std::optional<std::string>("body") : std::nullopt);
        keepIn(group, s.badge.image);
        keepIn(group, s.badge.text);
        s.overlay = keepIn(group, TLFactory::createImage(picture("overlay_disabled_slot.png"),
                                                         {layerId(), nullptr, sTop, sLeft}));
        if (s.overlay) s.overlay->setLevel(level(5));
        slots_[kind] = std::move(s);
    }
}

// Makes the labels, icons, badges and overlay that stay for the panel's whole life;
// setSelectedSlot later only fills, shows or hides them. The large picture and the pictos depend
// on the item and are made at selection.
void HeroEquipmentPanel::buildDetail() {
    const double dl = left + kDetailLeft;
    detail_.name = keepIn(
        UI->labels, panel_text::make(layerId(), "", {top + kItemNameTop, dl, kItemNameWidth, 34},
                                     "heading", 28, 14, 1, TLJustify::Left, level(2)));
    detail_.name->setTextColor(247, 227, 161);
    for (const char* kind : {"attack", "defense", "gold"}) {
        const std::string k = kind;
        // Attack and defense share one row, with defense moved right to 496; gold has a row of its
        // own below, under attack, and a wider text.
        const double t = top + (k == "gold" ? kPriceTop : kPointsTop);
        const double l = k == "defense" ? left + kDefenseLeft : dl;
        detail_.pointIcons[k] =
            keepIn(UI->images, UIUtils::createPointsImage(kind, 1, t, l, layerId(), level(2)));
        detail_.points[k] =
            keepIn(UI->labels, panel_text::make(layerId(), "",
                                                {t, l + UIUtils::points_info.width + 2,
                                                 k == "gold" ? kPriceTextWidth : kPointsTextWidth,
                                                 UIUtils::points_info.height},
                                                "points", 28, 16, 1, TLJustify::Left, level(2)));
    }
    const double badgeTop = top + kPictureTop + kPictureSide - kLargeBadgeInset;
    const double badgeLeft = dl + kPictureSide - kLargeBadgeInset;
    detail_.badge = UIUtils::createQuantityBadge(true, badgeTop, badgeLeft, layerId(), level(4));
    detail_.bodyBadge =
        UIUtils::createQuantityBadge(true, badgeTop, badgeLeft, layerId(), level(4), "body");
    // Both badges sit on the same spot and are both registered here; showBadge is told at
    // selection whether the item is in the pet slot and so which one to use.
    for (auto* b : {&detail_.badge, &detail_.bodyBadge}) {
        keepIn(UI->images, b->image);
        keepIn(UI->labels, b->text);
    }
    // The overlay over the large picture, fitted into its square.
    detail_.overlay =
        keepIn(UI->images, TLFactory::createImage(picture("overlay_disabled_full.png"),
                                                  {layerId(), nullptr, top + kPictureTop, dl}));
    if (detail_.overlay) {
        const double w = detail_.overlay->getOriginalWidth();
        const double h = detail_.overlay->getOriginalHeight();
        // The smaller ratio keeps the whole overlay inside the square, and the rest is split
        // evenly. An image of 256 by 128 gets min(0.6, 1.2) = 0.6, becomes 153.6 by 76.8, and is
        // moved down by 38.4.
        const double s = std::min(kPictureSide / w, kPictureSide / h);
        detail_.overlay->setScale(s, s);
        detail_.overlay->setTopLeftLocation(top + kPictureTop + (kPictureSide - h * s) / 2,
                                            dl + (kPictureSide - w * s) / 2);
        detail_.overlay->setLevel(level(5));
        detail_.overlay->setVisible(false);
    }
}

// --- Rules --------------------------------------------------------------------

bool HeroEquipmentPanel::usable(const Entity& item) const {
    // With no hero nothing counts as usable. An item without an inventory component passes the
    // hero test below and can then be ruled out only as armour that the held weapon excludes.
    if (!hero_) return false;
    const auto* itm = item.inventoryItem();
    if (itm && !itm->canHeroUse(*hero_)) return false;
    return !(item_facts::isArmor(item) && heldWeaponExcludes(*hero_, item.armorKind()));
}

// Repair needs a priced item with a known number of charges above zero that this hero can use.
// Bare hands, a used-up item (0 left) and an unlimited one (-1) are all refused.
bool HeroEquipmentPanel::canRepair(const Entity& item) const {
    using namespace item_facts;
    const auto* itm = item.inventoryItem();
    const auto left = charges(item);
    return !isBareHands(item) && price(item) > 0 && left && *left > 0 && itm && hero_ &&
           itm->canHeroUse(*hero_);
}

// The conditions shared with canRepair mean that, once it has said no and 0 is ruled out, only a
// negative count is left. So 5 charges offer repair, 0 offers nothing, and -1 offers an upgrade if
// canUpgrade agrees.
bool HeroEquipmentPanel::canUpgradeItem(const Entity& item) const {
    using namespace item_facts;
    const auto* itm = item.inventoryItem();
    const auto left = charges(item);
    return !canRepair(item) && !isBareHands(item) && price(item) > 0 && left && *left != 0 &&
           canUpgrade(item) && itm && hero_ && itm->canHeroUse(*hero_);
}

// --- Rebuilding and selecting ------------------------------------------------------

std::shared_ptr<Entity> HeroEquipmentPanel::itemIn(const std::string& kind) const {
    auto it = items_.find(kind);
    return it == items_.end() ? nullptr : it->second;
}

// Icons are taken off the display before their references are dropped. Frames, badges and overlays
// stay in slots_ for the next fill.
void HeroEquipmentPanel::clearItemsList() {
    for (auto& [kind, s] : slots_) {
        if (s.icon) s.icon->remove();
        s.icon.reset();
    }
    items_.clear();
}

void HeroEquipmentPanel::updateAll() {
    if (released()) return;
    // The selection must be empty before the final setSelectedSlot("weapon"): that call ignores an
    // empty slot while something is selected, so without a hero the old detail would stay on show.
    selectedKind_.reset();
    selected_.reset();
    clearItemsList();
    if (hero_) {
        items_["weapon"] = hero_->selectedWeapon ? hero_->selectedWeapon : bareHands_;
        for (const char* kind : kKinds) {
            auto worn = hero_->armors.find(kind);
            // A null entry in armors is skipped, so the slot counts as empty and the code below
            // may dereference what itemIn returns.
            if (worn != hero_->armors.end() && worn->second) items_[kind] = worn->second;
        }
    }
    for (const char* kindName : kKinds) {
        const std::string kind = kindName;
        Slot& s = slots_.at(kind);
        auto item = itemIn(kind);
        const bool filled = item != nullptr;
        if (s.frame) s.frame->setVisible(filled);
        if (s.empty) s.empty->setVisible(!filled);
        if (s.badge.image) s.badge.image->setVisible(false);
        s.badge.text->setVisible(false);
        // The filled test comes first because item is null for an empty slot.
        if (s.overlay) s.overlay->setVisible(filled && !usable(*item));
        if (!filled) continue;
        const At place = slotPlaces().at(kind);
        s.icon =
            loadEntityImage(*item, "", {layerId(), nullptr, top + place.top, left + place.left});
        if (s.icon) {
            s.icon->setScale(kSlotIconScale, kSlotIconScale);
            s.icon->setTopLeftLocation(top + place.top + kSlotPictureInset,
                                       left + place.left + kSlotPictureInset);
            s.icon->setLevel(level(3));
        } else if (s.empty) {
            s.empty->setVisible(true);  // an item without a picture (bare hands)
        }
        // A missing count is folded into -1, the value for unlimited, and neither shows a badge. A
        // count of 0 does show one.
        const int uses = item_facts::charges(*item).value_or(-1);
        if (uses != -1 && !item_facts::isBareHands(*item)) {
            if (s.badge.image) s.badge.image->setVisible(true);
            s.badge.text->setText(UIUtils::wholeNumberText(uses));
            s.badge.text->setVisible(true);
        }
    }
    setSelectedSlot("weapon");
}

void HeroEquipmentPanel::updateSelectedWeapon(bool reset) {
    if (released()) return;
    // Copied first, since updateAll clears selectedKind_ and ends on the weapon. With "head"
    // selected, the panel returns to "head" if a helmet is still worn and otherwise stays on the
    // weapon, which is why "weapon" itself needs no second selection.
    const auto before = selectedKind_;
    updateAll();
    if (!reset && before && *before != "weapon" && itemIn(*before)) setSelectedSlot(*before);
}

void HeroEquipmentPanel::setSelectedSlot(const std::string& kind) {
    if (released() || !slots_.count(kind)) return;
    auto item = itemIn(kind);
    // An empty slot gets past this line only when nothing is selected, as at the end of updateAll
    // for a panel without a hero.
    if (!item && selectedKind_) return;
    selectedKind_ = kind;
    selected_ = item;
    detail_.clear();
    if (detail_.overlay) detail_.overlay->setVisible(false);
    for (auto& b : {actionButton_, upgradeButton_})
        if (b) b->setVisible(false);
    for (auto& [k, s] : slots_)
        if (s.frame) s.frame->setSelected(k == kind);
    // The lasting labels would keep the text of the former item, so they are hidden here; the
    // buttons and the overlay were already hidden above.
    if (!item) {
        detail_.name->setVisible(false);
        for (auto& [k, icon] : detail_.pointIcons)
            if (icon) icon->setVisible(false);
        for (auto& [k, text] : detail_.points)
            text->setVisible(false);
        return;
    }
    using namespace item_facts;
    const bool bare = isBareHands(*item);
    // Repair mode tests each button by its own rule. The other modes show the action button for
    // anything but bare hands, even an item the hero cannot use.
    if (mode_ == "repair") {
        if (canRepair(*item) && actionButton_) actionButton_->setVisible(true);
        if (canUpgradeItem(*item) && upgradeButton_) upgradeButton_->setVisible(true);
    } else if (!bare && actionButton_) {
        actionButton_->setVisible(true);
    }

    const double dl = left + kDetailLeft;
    detail_.picture = loadEntityImage(*item, "", {layerId(), nullptr, top + kPictureTop, dl});
    if (detail_.picture) {
        detail_.picture->setScale(kPictureScale, kPictureScale);
        detail_.picture->setTopLeftLocation(top + kPictureTop, dl);
        detail_.picture->setLevel(level(2));
    }
    const auto* itm = item->inventoryItem();
    // Two reasons lead to the overlay. An item this hero cannot use also gets the class pictos;
    // armour that is merely excluded by the held weapon gets the overlay alone.
    if (hero_ && itm && !itm->canHeroUse(*hero_)) {
        showPictos(*item);
        if (detail_.overlay) detail_.overlay->setVisible(true);
    } else if (!usable(*item) && detail_.overlay) {
        detail_.overlay->setVisible(true);
    }

    panel_text::setFitted(*detail_.name, item->ent.name, 28, 14);
    detail_.name->setVisible(true);
    std::string attack, defense;
    // Stays -1, meaning no badge, for an item that is neither Weapon nor Armor; its attack and
    // defense texts are then empty.
    int uses = -1;
    if (const auto* w = dynamic_cast<const Weapon*>(item.get())) {
        attack = plusText(w->attack);
        // A handicap above zero replaces the bonus instead of being summed with it: a handicap of
        // 3 beside a bonus of 2 shows only the minus text for 3. Armour treats attack the same
        // way.
        defense =
            w->defense_handicap > 0 ? minusText(w->defense_handicap) : plusText(w->defense_bonus);
        uses = w->num_attack;
    } else if (const auto* a = dynamic_cast<const Armor*>(item.get())) {
        attack = a->attack_handicap > 0 ? minusText(a->attack_handicap) : plusText(a->attack_bonus);
        defense = plusText(a->defense);
        uses = a->num_defense;
    }
    for (const auto& [k, value] : {std::pair{"attack", attack}, std::pair{"defense", defense}}) {
        if (auto& icon = detail_.pointIcons[k]) icon->setVisible(true);
        panel_text::setFitted(*detail_.points[k], value, 28, 16);
        detail_.points[k]->setVisible(true);
    }
    if (uses != -1 && !bare) detail_.showBadge(kind == "pet", uses);
    // The gold row is set on each selection, both ways, because its icon and label outlive the
    // item.
    const bool priced = mode_ == "sell" && !bare;
    if (auto& icon = detail_.pointIcons["gold"]) icon->setVisible(priced);
    if (priced)
        panel_text::setFitted(*detail_.points["gold"], UIUtils::wholeNumberText(sellPrice(*item)),
                              28, 16);
    detail_.points["gold"]->setVisible(priced);
}

void HeroEquipmentPanel::showPictos(const Entity& item) {
    detail_.pictos =
        classPictos_.forItem(item, layerId(), level(6), kPictoScale, UI->group("pictos"));
    // In rows of eight, from the bottom of the large picture upwards.
    const double dl = left + kDetailLeft;
    // The lowest row starts at 48 + 153.6 - 30 = 171.6 below the panel's top. Picto 9 falls in row
    // 1, column 1, so it lies at 141.6 down and 34 right of the detail's edge.
    const double bottom = top + kPictureTop + kPictureSide - kPictoPitch;
    for (std::size_t i = 0; i < detail_.pictos.size(); ++i) {
        const auto row = static_cast<double>(i / kPictosPerRow);
        const auto col = static_cast<double>(i % kPictosPerRow);
        detail_.pictos[i]->setTopLeftLocation(bottom - row * kPictoPitch,
                                              dl + 4 + col * kPictoPitch);
        detail_.pictos[i]->setVisible(true);
    }
}

// --- Actions ------------------------------------------------------------------

void HeroEquipmentPanel::dropOrSellSelected() {
    if (!selected_ || item_facts::isBareHands(*selected_) || !hero_) return;
    // The popup answers later, when the selection may have changed. The handler holds this item by
    // its own reference, so the answer applies to the piece that was asked about and keeps it
    // alive.
    const std::shared_ptr<Entity> item = selected_;
    const bool selling = mode_ == "sell";
    ConfirmOptions ask = dropConfirmation(item, hero_, selling ? "sell" : "drop", selling);
    showPopupConfirm(std::move(ask), guarded([this, item, selling](int result) {
                         if (result != 1) return;
                         // The price is read while the item is still untouched, before it leaves
                         // the hero.
                         const double price = item_facts::sellPrice(*item);
                         selectedKind_.reset();
                         selected_.reset();
                         // The hero's reference to the held weapon is cleared separately from
                         // dropItem, so that the rebuild falls back to bare hands.
                         if (hero_->selectedWeapon == item) hero_->selectedWeapon.reset();
                         hero_->dropItem(*item);
                         if (callbacks_.onItemDropped) callbacks_.onItemDropped(item, 1, this);
                         if (released()) return;
                         if (selling)
                             hero_->addToInventory(Hero::GoldEntityClass,
                                                   static_cast<long long>(price));
                         if (callbacks_.onHeroInfoUpdated) callbacks_.onHeroInfoUpdated(this);
                         if (released()) return;
                         // The item is released only after both callbacks have had their use of
                         // it, and the rebuild comes last so that it reads the hero's final state.
                         item->unrez();
                         updateAll();
                     }));
}

void HeroEquipmentPanel::repairSelected() {
    if (!selected_ || item_facts::isBareHands(*selected_)) return;
    // The service is optional; without one the click leaves a warning in the log and changes
    // nothing.
    auto& blacksmith = heroPanelServices().showBlacksmith;
    if (!blacksmith) {
        print("[WARN] HeroPanels> No blacksmith service: cannot repair", selected_->ent.entityId);
        return;
    }
    const std::shared_ptr<Entity> item = selected_;
    blacksmith(item, guarded([this, item](bool repaired) {
                   if (!repaired) return;
                   // The panel is rebuilt before the callbacks run, so they find it with the new
                   // count of uses and with the repaired slot still selected.
                   updateSelectedWeapon(false);
                   if (callbacks_.onHeroInfoUpdated) callbacks_.onHeroInfoUpdated(this);
                   if (released()) return;
                   if (callbacks_.onItemRepaired) callbacks_.onItemRepaired(item, this);
               }));
}

void HeroEquipmentPanel::upgradeSelected() {
    if (!selected_ || item_facts::isBareHands(*selected_) || !hero_) return;
    // An item without upgrade information ends the action before any popup appears.
    const auto info = item_facts::upgradeInfo(*selected_);
    if (!info) return;
    const std::shared_ptr<Entity> item = selected_;
    ConfirmOptions ask = upgradeConfirmation(item, hero_, *info);
    const double cost = info->cost;
    showPopupConfirm(std::move(ask), guarded([this, item, cost](int result) {
                         if (result != 1) return;
                         // Gold is compared when the answer arrives, not when the question is
                         // asked, since it can change in between. With 80 gold and a cost of 100 a
                         // message appears and nothing changes; exactly 100 is enough and leaves
                         // 0.
                         if (static_cast<double>(hero_->gold) < cost) {
                             UIUtils::showToast(layerId(), Lang::text("Blacksmith", "need_gold"),
                                                {}, {}, "top");
                             return;
                         }
                         // Payment and upgrade come before the rebuild, which then shows the
                         // item's new values.
                         hero_->gold -= static_cast<long long>(cost);
                         item_facts::upgrade(*item);
                         updateSelectedWeapon(false);
                         if (callbacks_.onHeroInfoUpdated) callbacks_.onHeroInfoUpdated(this);
                         if (released()) return;
                         if (callbacks_.onItemUpgraded) callbacks_.onItemUpgraded(item, this);
                     }));
}

void HeroEquipmentPanel::openHeroUpgrades() {
    playSoundFX("menu_click");
    auto& open = heroPanelServices().loadHeroAchievementsScene;
    if (!open) {
        print("[WARN] HeroPanels> No hero upgrade service: the upgrade screen cannot open");
        return;
    }
    // The hero comes from the session rather than from hero_, and the callback gets a null panel
    // where the item actions pass this one, so a handler of onHeroInfoUpdated must accept null.
    open(session().hero, "upgrade", guarded([this](bool changed) {
             if (changed && callbacks_.onHeroInfoUpdated) callbacks_.onHeroInfoUpdated(nullptr);
         }));
}

// --- Release ------------------------------------------------------------------

void HeroEquipmentPanel::removeItemIcons() {
    for (auto& [kind, s] : slots_)
        if (s.icon) s.icon->remove();
    if (detail_.picture) detail_.picture->remove();
}

// Drops the references to items and display objects. From then on slots_.at(kind) would throw and
// detail_.name is null, which is why updateAll and setSelectedSlot test released() first. hero_,
// callbacks_ and bareHands_ are kept.
void HeroEquipmentPanel::dropState() {
    items_.clear();
    selectedKind_.reset();
    selected_.reset();
    slots_.clear();
    detail_ = {};
    classPictos_.clear();
    actionButton_ = upgradeButton_ = heroUpgradeButton_ = nullptr;
    heroPicture_.reset();
    heroName_.reset();
}

}  // namespace cragholm
