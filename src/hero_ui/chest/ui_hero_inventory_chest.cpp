// The chest panel: creation, tabs, listing, paging, selection, the detail
// and the gold line. The moves to the hero are in chest_moves.cpp.
#include "hero_ui/chest/ui_hero_inventory_chest.hpp"

#include <algorithm>

#include "core/lang.hpp"
#include "core/sound.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/item_components.hpp"
#include "hero_ui/chest/chest_layout.hpp"
#include "hero_ui/chest/chest_move_rule.hpp"
#include "hero_ui/item_facts.hpp"
#include "hero_ui/panel_text.hpp"
#include "ui/entity_pictures.hpp"
#include "world/hero/hero.hpp"
#include "world/progress/hero_chest.hpp"

namespace cragholm {

using namespace chest_layout;

namespace {

// The chest list behind a tab id.
const HeroChest::Items* chestList(const HeroChest& chest, const std::string& tabId) {
    // An id that is not a tab gives null, which setSelectedTab uses to refuse it before it touches
    // the present listing.
    if (tabId == "potions") return &chest.potions;
    if (tabId == "spells") return &chest.spells;
    if (tabId == "weapons") return &chest.weapons;
    if (tabId == "articles") return &chest.articles;
    if (tabId == "armors") return &chest.armors;
    return nullptr;
}

// The badge number: the quantity of a stack, the uses left of a weapon or an
// armour; none for unlimited uses or an article of one.
std::optional<double> badgeNumber(const Entity& item) {
    using namespace item_facts;
    if (isStack(item)) {
        const long q = quantity(item);
        // An article stack of 1 shows no number and one of 2 shows "2", while a potion or spell
        // shows its number even at 1 or 0. A negative quantity shows none.
        if (q < 0 || (isArticle(item) && q <= 1)) return std::nullopt;
        return static_cast<double>(q);
    }
    const auto c = charges(item);
    // No charges at all and a negative count are treated alike: no badge.
    if (!c || *c < 0) return std::nullopt;
    return static_cast<double>(*c);
}

}  // namespace

const std::vector<std::string>& HeroInventoryChestPanel::tabs_order() {
    // The order also sets the places on screen, since buildTabs walks it from left to right.
    static const std::vector<std::string> order = {"potions", "spells", "weapons", "articles",
                                                   "armors"};
    return order;
}

std::shared_ptr<HeroInventoryChestPanel> UIHeroInventoryChest::create(
    double initTop, double initLeft, const SceneParams& sceneParams, std::shared_ptr<Hero> hero,
    std::shared_ptr<HeroChest> heroChest, const std::string& thisLayer,
    std::optional<int> baseLevel, HeroInventoryCallbacks callbacks) {
    // The constructor is private and open to this struct only as a friend, so std::make_shared
    // could not reach it.
    std::shared_ptr<HeroInventoryChestPanel> panel(new HeroInventoryChestPanel(
        initTop, initLeft, sceneParams, std::move(hero), std::move(heroChest), thisLayer, baseLevel,
        std::move(callbacks)));
    // The nodes must exist before a tab is listed, because listing ends by selecting a slot and
    // showDetail uses the detail texts without testing them for null. The gold line is filled
    // separately, as setSelectedTab does not touch it.
    panel->build();
    panel->setSelectedTab("potions");
    panel->updateGoldValue();
    return panel;
}

HeroInventoryChestPanel::HeroInventoryChestPanel(double t, double l, const SceneParams& sceneParams,
                                                 std::shared_ptr<Hero> hero,
                                                 std::shared_ptr<HeroChest> chest,
                                                 std::string layerId, std::optional<int> baseLevel,
                                                 HeroInventoryCallbacks cb)
    : ItemListPanel(kRows, kCols, t, l, sceneParams, UIHeroInventoryChest::width,
                    UIHeroInventoryChest::height, std::move(layerId), baseLevel, "heroinventory/"),
      hero_(std::move(hero)),
      chest_(std::move(chest)),
      callbacks_(std::move(cb)) {}

// --- Building -----------------------------------------------------------------

void HeroInventoryChestPanel::build() {
    buildBackground("bg_chest.png", left);
    buildTabs();
    buildSlots();
    buildDetail();
    buildButtons();
}

void HeroInventoryChestPanel::buildTabs() {
    const std::string folder = Lang::settingCode() + "/";
    // With a pitch of 123 the five tabs start at 14, 137, 260, 383 and 506 from the panel's left;
    // the last ends at 626, inside the width of 640. A wider pitch or a sixth tab would run out of
    // the panel.
    double x = left + kTabLeft;
    for (const auto& id : tabs_order()) {
        auto button =
            keepIn(UI->buttons, clickButton(picture(folder + "btn_" + id), top + kTabTop, x, 2,
                                            "chesttab_" + id, [this, id] { setSelectedTab(id); }));
        // Only buttons that were really made are entered, so the map holds no null.
        if (button) tabButtons_[id] = button;
        x += kTabPitch;
    }
}

void HeroInventoryChestPanel::buildSlots() {
    // These offsets are passed without top and left, unlike those of the detail. The columns start
    // at 20, 106 and 192, so the grid ends at 272, before the detail at 296.
    buildSquareSlots(kGridTop, kGridLeft, kSlotPitch, kSlotSide, kSlotBadgeInset, "chestslot_");
}

void HeroInventoryChestPanel::buildDetail() {
    const double textLeft = left + kDetailTextLeft;
    const double textWidth = kDetailRight - kDetailTextLeft;
    DetailTexts texts;
    // The boxes are stacked to follow one another: the name takes 118 to 158, the description 160
    // to 232, and the points start at 240. A taller box here needs the ones below it moved.
    texts.nameBox = {top + kDetailTop, textLeft, textWidth, 40};
    texts.nameSize = 30;
    texts.nameLines = 2;
    texts.descriptionBox = {top + kDetailTop + 42, textLeft, textWidth, 72};
    // The reason uses the full width of the detail, 326, and ends at 306, just above the class
    // pictures at 308.
    texts.reasonBox = {top + kReasonTop, left + kDetailLeft, kDetailRight - kDetailLeft,
                       kReasonHeight};
    texts.reasonMinSize = 11;
    buildDetailTexts(detail_, texts);
    // All three kinds are built at the same spot; showDetail later hands the start and the pitch
    // of the row to showDetailPoints.
    for (const char* kind : {"attack", "defense", "mind"})
        buildDetailPoint(
            detail_, kind, top + kPointsTop, left + kDetailLeft,
            {top + kPointsTop, left + kDetailLeft, kPointsTextWidth, UIUtils::points_info.height});
    // Puts the large badge over the lower right corner of the picture: the side is 128 * 0.9 =
    // 115.2, so the badge starts 71.2 from the picture's top and left.
    buildDetailBadges(detail_, top + kDetailTop + kDetailPictureSide - kLargeBadgeInset,
                      left + kDetailLeft + kDetailPictureSide - kLargeBadgeInset);
}

void HeroInventoryChestPanel::buildButtons() {
    const std::string label = Lang::text("Inventory", "btn_chest_out");
    previousPage_ =
        keepIn(UI->buttons, UIUtils::createActionButton("previous", std::nullopt, top + kFootTop,
                                                        left + kPreviousLeft, layerId(), level(2),
                                                        guarded([this] {
                                                            playSoundFX("menu_click");
                                                            setSelectedTabPage(selectedTabPage - 1);
                                                        })));
    nextPage_ = keepIn(UI->buttons, UIUtils::createActionButton(
                                        "next", std::nullopt, top + kFootTop, left + kNextLeft,
                                        layerId(), level(2), guarded([this] {
                                            playSoundFX("menu_click");
                                            setSelectedTabPage(selectedTabPage + 1);
                                        })));
    // Both stay hidden until setSelectedTab finds more than one page.
    hideNode(previousPage_);
    hideNode(nextPage_);
    moveButton_ =
        keepIn(UI->buttons, UIUtils::createActionButton("small", label, top + kFootTop,
                                                        left + kMoveLeft, layerId(), level(2),
                                                        guarded([this] { moveSelectedToHero(); })));
    if (moveButton_) {
        moveButton_->name = "btnChestOut";
        if (moveButton_->getLabel())
            panel_text::setFittedLabel(*moveButton_->getLabel(), label, 32, 16);
        // showDetail brings it back for an item that may move.
        hideNode(moveButton_);
    }

    goldIcon_ =
        keepIn(UI->images, UIUtils::createPointsImage("gold", kGoldScale, top + kGoldTop,
                                                      left + kGoldLeft, layerId(), level(2)));
    // The amount's box ends at 62 + 84 = 146 and the button starts at 178, so both keep off the
    // band ends between them. A longer amount has to fit the box, not widen it.
    goldText_ = keepIn(
        UI->labels, panel_text::make(layerId(), "0",
                                     {top + kGoldTop - 4, left + kGoldTextLeft, kGoldTextWidth, 40},
                                     "points", 28, 16, 1, TLJustify::Left, level(2)));
    goldButton_ =
        keepIn(UI->buttons, UIUtils::createActionButton("small", label, top + kGoldTop - 8,
                                                        left + kGoldButtonLeft, layerId(), level(2),
                                                        guarded([this] { takeGold(); })));
    if (goldButton_) {
        goldButton_->name = "btnChestGold";
        if (goldButton_->getLabel())
            panel_text::setFittedLabel(*goldButton_->getLabel(), label, 32, 16);
    }
}

// --- Listing --------------------------------------------------------------------------

void HeroInventoryChestPanel::setSelectedTab(const std::string& tabId, bool force) {
    if (released()) return;
    // Asking for the shown tab again does nothing, which keeps its page and selection; updateAll
    // passes force because the list behind the tab may have changed.
    if (selectedTabId == tabId && !force) return;
    const HeroChest::Items* items = chest_ ? chestList(*chest_, tabId) : nullptr;
    // Tested before startListing, so an unknown id leaves the shown tab as it is. Without a chest
    // the tab is still opened, with no items.
    if (!items && chest_) return;  // not a tab of the chest
    startListing(tabId);
    if (items) {
        for (const auto& item : *items) {
            // A null item takes no slot, so the shown items stay without gaps.
            if (!item) continue;
            ChestEntry e;
            e.item = item;
            // The entry needs its page, row and column before its icon is loaded, since the icon
            // is put at that place. With nine slots a page, the tenth item opens page 2.
            placeNext(e);
            e.tabId = tabId;
            loadGridIcon(e, kGridTop, kGridLeft, kSlotPitch, kIconInset);
            list_.push_back(std::move(e));
        }
    }
    // The verdicts must be set before a page is shown, because fillSlot and showDetail read them
    // from the entry. The pages are counted next, as the page buttons depend on the count.
    checkAll();
    countPages();
    for (const auto& b : {previousPage_, nextPage_})
        if (b) b->setVisible(pages_ > 1);
    setSelectedTabPage(1);
    setSelectedSlot(1, 1);
}

void HeroInventoryChestPanel::checkAll() {
    for (auto& e : list_) {
        ChestMoveVerdict v;
        if (hero_) v = checkCanUse(*e.item, *hero_);
        // Without a hero nothing may move and the reason stays empty, so the detail hides the move
        // button and gives no text for it.
        e.canUse = hero_ && v.canUse;
        e.cannotUseReason = v.reason;
        e.forceDisplayDisableSign = v.forceDisplayDisableSign;
    }
}

void HeroInventoryChestPanel::updateAll(std::optional<int> selectedPage) {
    if (released()) return;
    // The forced listing also goes to page 1 and selects its first slot, so the wanted page has to
    // be set after it.
    setSelectedTab(selectedTabId.value_or("potions"), true);
    setSelectedTabPage(selectedPage.value_or(1));
    // An empty slot keeps the selection, so without this the item chosen on page 1 would stay
    // selected if the wanted page had nothing at (1, 1).
    selected_.reset();
    setSelectedSlot(1, 1);
    updateGoldValue();
}

void HeroInventoryChestPanel::updateGoldValue() {
    if (released() || !chest_) return;
    if (goldText_) goldText_->setText(UIUtils::wholeNumberText(static_cast<double>(chest_->gold)));
    // The same condition as in takeGold: the button is there only while the chest has gold.
    if (goldButton_) goldButton_->setVisible(chest_->gold > 0);
}

// --- Slots and detail ---------------------------------------------------------------

void HeroInventoryChestPanel::fillSlot(const Slot& s, const ChestEntry& e) {
    const Entity& item = *e.item;
    // An armour refused because its kind is already worn gets no sign on its slot; the reason
    // shows only in the detail. Potions and spells get the sign for any refusal, also when there
    // is no hero.
    const bool stackBlocked =
        (item_facts::isPotion(item) || item_facts::isSpell(item)) && !e.canUse;
    if (s.overlay) s.overlay->setVisible(e.forceDisplayDisableSign || stackBlocked);
    if (const auto number = badgeNumber(item))
        showQuantityBadge(item.armorKind() == "pet" ? s.bodyBadge : s.badge, *number);
}

void HeroInventoryChestPanel::showDetail(const ChestEntry* e) {
    // Everything optional is cleared or hidden first, so no badge, reason or button of the
    // previous item is left when the new one does not set it. A null entry then hides the two
    // remaining texts and stops.
    detail_.clear();
    hideDetailPoints(detail_);
    detail_.reason->setVisible(false);
    hideNode(moveButton_);
    if (!e) {
        detail_.name->setVisible(false);
        detail_.description->setVisible(false);
        return;
    }
    Entity& item = *e->item;
    const double pictureLeft = left + kDetailLeft;
    showDetailPicture(detail_, item, top + kDetailTop, pictureLeft, kDetailPictureScale);
    panel_text::setFitted(*detail_.name, item.ent.name, 30, 16, 2);
    detail_.name->setVisible(true);
    panel_text::setFitted(*detail_.description, item.ent.description, 18, 11, 4);
    detail_.description->setVisible(true);

    // The pitch is the point picture's width plus 60: 2 before the number, 50 for its text and 8
    // before the next picture.
    showDetailPoints(detail_, detailPoints(item), top + kPointsTop, left + kDetailLeft,
                     UIUtils::points_info.width + 2 + kPointsTextWidth + 8);
    if (const auto number = badgeNumber(item))
        detail_.showBadge(item.armorKind() == "pet", *number);

    std::string reason;
    if (!e->canUse) {
        reason = e->cannotUseReason;
    } else {
        // Waiting for the turn only explains itself in the text: the move button below depends on
        // canUse alone, so such an item can still be moved to the hero.
        const bool waiting = (item_facts::isWeapon(item) && !globalCanUseWeapons) ||
                             (item_facts::isPotion(item) && !globalCanUsePotions) ||
                             (item_facts::isSpell(item) && !globalCanUseSpells);
        if (waiting) reason = Lang::text("Inventory", "cannot_use_reasons", "wait_for_turn");
    }
    if (!reason.empty()) {
        panel_text::setFitted(*detail_.reason, reason, 18, 11, 2);
        detail_.reason->setVisible(true);
    }
    if (moveButton_) moveButton_->setVisible(e->canUse);

    const auto* itm = item.inventoryItem();
    // The class is asked again instead of reading canUse, which is also false for an armour kind
    // already worn, where the class pictures would explain nothing.
    if (hero_ && itm && !itm->canHeroUse(*hero_)) {
        showClassPictos(detail_, item, 3);
        // Seven pictures at a pitch of 37 take 259 of the detail's 326 units before a new row
        // starts.
        placePictos(detail_, top + kPictosTop, pictureLeft, kPictosPerRow, kPictoPitch);
    }
}

// --- Flags -------------------------------------------------------------------------

void HeroInventoryChestPanel::setGlobalCanUsePotionsAndSpells(bool canUse) {
    // The flag is stored even with nothing selected and is read at the next showDetail. Only the
    // open detail is drawn again, since fillSlot does not read these flags. The three setters
    // below work the same way.
    globalCanUsePotions = globalCanUseSpells = canUse;
    if (!released() && selectedEntry()) showDetail(selectedEntry());
}
void HeroInventoryChestPanel::setGlobalCanUsePotions(bool canUse) {
    globalCanUsePotions = canUse;
    if (!released() && selectedEntry()) showDetail(selectedEntry());
}
void HeroInventoryChestPanel::setGlobalCanUseSpells(bool canUse) {
    globalCanUseSpells = canUse;
    if (!released() && selectedEntry()) showDetail(selectedEntry());
}
void HeroInventoryChestPanel::setGlobalCanUseWeapons(bool canUse) {
    globalCanUseWeapons = canUse;
    if (!released() && selectedEntry()) showDetail(selectedEntry());
}

// --- Release --------------------------------------------------------------------------

void HeroInventoryChestPanel::dropOwnState() {
    // Lets go of the nodes that this class keeps besides the base's; the hero and the chest stay
    // set. Methods that run later must test released() or these pointers first, as updateGoldValue
    // does.
    moveButton_ = goldButton_ = previousPage_ = nextPage_ = nullptr;
    goldText_.reset();
    goldIcon_.reset();
}

}  // namespace cragholm
