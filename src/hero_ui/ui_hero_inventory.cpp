// The inventory panel: creation, tabs, listing, paging, selection, detail
// and the use gates. Its actions are in ui_hero_inventory_actions.cpp.
#include "hero_ui/ui_hero_inventory.hpp"

#include <cmath>

#include "core/config.hpp"
#include "core/fonts.hpp"
#include "core/lang.hpp"
#include "core/sound.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/entity_images.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/item_components.hpp"
#include "hero_ui/inventory_layout.hpp"
#include "hero_ui/item_facts.hpp"
#include "hero_ui/panel_text.hpp"
#include "ui/entity_pictures.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/session.hpp"

namespace cragholm {

using namespace inventory_layout;

namespace {

// The order here is the order of the buttons on screen, since buildTabs() places them by index.
const std::vector<std::string>& allTabs() {
    static const std::vector<std::string> tabs = {"potions", "spells", "weapons", "articles",
                                                  "armors"};
    return tabs;
}

}  // namespace

// Constructs, builds, then selects a first tab. build() must run before the selection, because
// listing a tab fills the slots, buttons and detail texts it creates. "potions" is the default;
// repair has no such tab and starts on "weapons".
std::shared_ptr<HeroInventoryPanel> UIHeroInventory::create(
    double top, double left, const SceneParams& sceneParams, std::shared_ptr<Hero> hero,
    Dungeon* dungeon, InventoryCounterpart monster, const std::string& mode, bool canDrop,
    const std::string& layer, std::optional<int> baseLevel, HeroInventoryCallbacks callbacks) {
    std::shared_ptr<HeroInventoryPanel> panel(
        new HeroInventoryPanel(top, left, sceneParams, std::move(hero), dungeon, std::move(monster),
                               mode, canDrop, layer, baseLevel, std::move(callbacks)));
    panel->build();
    std::string first = "potions";
    if (panel->mode_ == "repair") {
        first = "weapons";
    } else if (panel->fightMode_) {
        // In a fight the panel reopens on the tab last clicked in a fight, provided that this
        // panel has that tab.
        const auto& remembered = session().fight_data.last_inventory_tab_opened;
        if (remembered &&
            std::find(panel->tabs.begin(), panel->tabs.end(), *remembered) != panel->tabs.end())
            first = *remembered;
    }
    panel->setSelectedTab(first);
    // Does nothing outside the chest modes, so it needs no check here.
    panel->updateGoldValue();
    return panel;
}

// The mode string decides what the panel offers. The counterpart is a variant: its monster is
// taken in a fight and its chest in the chest modes. If it holds something else, get_if yields
// null and monster_ or chest_ stays empty.
HeroInventoryPanel::HeroInventoryPanel(double t, double l, const SceneParams& sceneParams,
                                       std::shared_ptr<Hero> hero, Dungeon* dungeon,
                                       InventoryCounterpart counterpart, std::string mode,
                                       bool canDrop, std::string layerId,
                                       std::optional<int> baseLevel,
                                       HeroInventoryCallbacks callbacks)
    : ItemListPanel(3, 3, t, l, sceneParams, UIHeroInventory::width, UIHeroInventory::height,
                    std::move(layerId), baseLevel, "heroinventory/"),
      hero_(std::move(hero)),
      dungeon_(dungeon),
      mode_(std::move(mode)),
      callbacks_(std::move(callbacks)) {
    fightMode_ = mode_ == "fight";
    chestMode_ = mode_ == "chest_in" || mode_ == "chest_out";
    // The repair button is built as the panel's second action, which depends on canDrop_, so
    // repair mode turns it on whatever the caller passed.
    canDrop_ = canDrop || mode_ == "repair";
    if (fightMode_) {
        if (auto* m = std::get_if<std::shared_ptr<Monster>>(&counterpart)) monster_ = *m;
    }
    if (chestMode_) {
        if (auto* c = std::get_if<std::shared_ptr<HeroChest>>(&counterpart)) chest_ = *c;
    }
    // Made once per panel and reused by the weapons listings, so the entry refers to the same
    // object after a relisting.
    bareHands_ = item_facts::makeBareHands();
}

// --- Building ---------------------------------------------------------------

void HeroInventoryPanel::build() {
    buildBackground(UIUtils::makeDeviceAdaptedImageNameIfNeeded("bg") + ".png",
                    config().isSteam ? left : 0);
    if (chestMode_ && hero_) {
        medallion_ =
            keepIn(UI->images,
                   loadEntityImage(*hero_, "medallion",
                                   {layerId(), nullptr, top + kMedallionTop, left + kDetailLeft}));
        if (medallion_) medallion_->setLevel(level(2));
    }
    // The detail comes last: buildDetail() ends with showDetail(nullptr), which also hides the
    // action buttons made here.
    buildButtons();
    buildSlots();
    buildTabs();
    if (chestMode_) buildChestObjects();
    buildDetail();
}

void HeroInventoryPanel::buildTabs() {
    tabs = mode_ == "repair" ? std::vector<std::string>{"weapons", "armors"} : allTabs();
    const std::string folder = Lang::settingCode() + "/";
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // A copy for this pass of the loop; the click handler captures it by value and so keeps
        // its own name.
        const std::string tab = tabs[i];
        const double tabLeft = left + kTabLeft + static_cast<double>(i) * kTabPitch;
        auto button = keepIn(
            UI->buttons, clickButton(picture(folder + "btn_" + tab), top + kTabTop, tabLeft, 2,
                                     "tab_" + tab, [this, tab] {
                                         // Stored on a click in a fight, for create() to read when
                                         // the next fight panel opens. Other modes leave the
                                         // remembered tab alone.
                                         if (fightMode_)
                                             session().fight_data.last_inventory_tab_opened = tab;
                                         setSelectedTab(tab);
                                     }));
        // A tab whose button could not be made gets no entry in tabButtons_, but keeps its place
        // in the row because positions come from the index.
        if (!button) continue;
        tabButtons_[tab] = button;
    }
}

void HeroInventoryPanel::buildSlots() {
    buildSquareSlots(kGridTop, kGridLeft, kSlotPitch, kSlotSide, kSlotBadgeInset, "slot_");
}

void HeroInventoryPanel::buildButtons() {
    previousButton_ =
        keepIn(UI->buttons,
               UIUtils::createActionButton("previous", std::nullopt, top + kPagesTop,
                                           left + kGridLeft, layerId(), level(2), guarded([this] {
                                               playSoundFX("menu_click");
                                               setSelectedTabPage(selectedTabPage - 1);
                                           })));
    // Puts the right edge of the button on the right edge of the grid, using the width from the
    // button table.
    const double nextLeft =
        left + kGridLeft + kGridWidth - UIUtils::action_btn_info().at("next").width;
    nextButton_ = keepIn(
        UI->buttons, UIUtils::createActionButton("next", std::nullopt, top + kPagesTop, nextLeft,
                                                 layerId(), level(2), guarded([this] {
                                                     playSoundFX("menu_click");
                                                     setSelectedTabPage(selectedTabPage + 1);
                                                 })));
    // Hidden until setSelectedTab() has counted more than one page.
    for (auto& b : {previousButton_, nextButton_})
        if (b) b->setVisible(false);

    // The next free place in the action row. The use button takes the first place and moves the
    // second action one pitch to the right; in repair mode there is no use button, so the second
    // action stands first.
    double actionLeft = left + kGridLeft;
    if (mode_ != "repair") {
        useButton_ = keepIn(
            UI->buttons, UIUtils::createActionButton("small", Lang::text("Inventory", "btn_use"),
                                                     top + kActionsTop, actionLeft, layerId(),
                                                     level(2), guarded([this] { useSelected(); })));
        if (useButton_) useButton_->setVisible(false);
        // In the chest modes showDetail() keeps the use button hidden, so the second action takes
        // the same place and leaves no gap.
        if (!chestMode_) actionLeft += kActionPitch;
    }
    if (canDrop_) {
        // One button serves as drop, sell, repair or chest transfer. The label is chosen here by
        // mode, and the click goes to secondActionSelected() in each case.
        std::string key = "btn_drop";
        if (mode_ == "sell") key = "btn_sell";
        if (mode_ == "repair") key = "btn_repair";
        if (mode_ == "chest_in") key = "btn_chest_in";
        if (mode_ == "chest_out") key = "btn_chest_out";
        const std::string label = Lang::text("Inventory", key);
        actionButton_ = keepIn(
            UI->buttons,
            UIUtils::createActionButton("small", label, top + kActionsTop, actionLeft, layerId(),
                                        level(2), guarded([this] { secondActionSelected(); })));
        if (actionButton_) {
            panel_text::setFittedLabel(*actionButton_->getLabel(), label, 32, 16);
            actionButton_->setVisible(false);
        }
        // The upgrade button sits exactly where the repair button is. They do not show together,
        // because evaluate() sets canUpgrade only when canRepair is false.
        if (mode_ == "repair") {
            const std::string up = Lang::text("Inventory", "btn_upgrade");
            upgradeButton_ = keepIn(
                UI->buttons, UIUtils::createActionButton("upgrade_small", up, top + kActionsTop,
                                                         actionLeft, layerId(), level(2),
                                                         guarded([this] { upgradeSelected(); })));
            if (upgradeButton_) {
                panel_text::setFittedLabel(*upgradeButton_->getLabel(), up, 26, 14);
                upgradeButton_->setVisible(false);
            }
        }
    }
}

// Built for both chest directions, and the label is the "in" text in both, because this button
// moves the hero's gold into the chest through goldToChest().
void HeroInventoryPanel::buildChestObjects() {
    goldIcon_ =
        keepIn(UI->images, UIUtils::createPointsImage("gold", 0.8, top + kChestGoldTop,
                                                      left + kChestGoldLeft, layerId(), level(2)));
    goldText_ =
        keepIn(UI->labels, panel_text::make(layerId(), "0",
                                            {top + kChestGoldTop - 4, left + kChestGoldTextLeft,
                                             kDetailRight - kChestGoldTextLeft, 40},
                                            "points", 28, 16, 1, TLJustify::Left, level(2)));
    const std::string label = Lang::text("Inventory", "btn_chest_in");
    goldButton_ =
        keepIn(UI->buttons, UIUtils::createActionButton("small", label, top + kChestButtonTop,
                                                        left + kChestGoldLeft, layerId(), level(2),
                                                        guarded([this] { goldToChest(); })));
    if (goldButton_) panel_text::setFittedLabel(*goldButton_->getLabel(), label, 32, 16);
}

// Creates the texts, point rows and badges of the detail once; showDetail() later refills, moves
// and hides them. Positions are the panel's top and left plus layout constants.
void HeroInventoryPanel::buildDetail() {
    const double dl = left + kDetailLeft;
    const double textLeft = left + kDetailTextLeft;
    const double textWidth = kDetailRight - kDetailTextLeft;
    DetailTexts texts;
    texts.nameBox = {top + kDetailTop, textLeft, textWidth, 44};
    texts.nameLines = 2;
    texts.descriptionBox = {top + kDetailTop + 46, textLeft, textWidth, 76};
    texts.reasonBox = {top + kReasonTop, dl, kDetailRight - kDetailLeft, 40};
    texts.reasonSize = kReasonSize;
    texts.reasonMinSize = kReasonMinSize;
    texts.reasonColor = {255, 205, 120};
    buildDetailTexts(detail_, texts);
    for (const char* kind : {"attack", "defense", "mind", "gold"}) {
        // The gold row is the sell price and has a line of its own; attack, defense and mind start
        // on the points line, where showDetail() lays out those that apply.
        const double rowTop = top + (std::string(kind) == "gold" ? kPriceTop : kPointsTop);
        buildDetailPoint(detail_, kind, rowTop, dl,
                         {rowTop, dl, kPointsTextWidth, UIUtils::points_info.height});
    }
    // Measured back from the picture's lower right corner, so the badge overlaps that corner by
    // the inset.
    buildDetailBadges(detail_, top + kDetailTop + kDetailPictureSide - kLargeBadgeInset,
                      dl + kDetailPictureSide - kLargeBadgeInset);
    // Starts with nothing selected. It needs the texts built above, which showDetail()
    // dereferences without a check.
    showDetail(nullptr);
}

// --- Listing ----------------------------------------------------------------

std::vector<std::shared_ptr<Entity>> HeroInventoryPanel::tabItems(const std::string& tabId) const {
    // Collects what a tab lists, in display order. Without a hero, or for an unknown tab name, the
    // list is empty.
    std::vector<std::shared_ptr<Entity>> items;
    if (!hero_) return items;
    // Appends the carried items of one entity class in inventory order, skipping empty pointers.
    const auto carried = [&](const char* cls) {
        for (const auto& it : hero_->inventory)
            if (it && it->ent.entityClass == cls) items.push_back(it);
    };
    if (tabId == "weapons") {
        // No bare hands without the weapon class (a broken install).
        if (mode_ != "repair" && !chestMode_ && bareHands_) items.push_back(bareHands_);
        carried(Weapon::kEntityClass);
    } else if (tabId == "armors") {
        // Worn armour comes first, in the fixed order of kArmorKinds, followed by the carried
        // pieces. A kind may be absent from the map or hold an empty pointer; both are skipped.
        for (const auto& kind : kArmorKinds) {
            auto worn = hero_->armors.find(std::string(kind.name));
            if (worn != hero_->armors.end() && worn->second) items.push_back(worn->second);
        }
        carried(Armor::kEntityClass);
    } else if (tabId == "potions") {
        carried(Potion::kEntityClass);
    } else if (tabId == "spells") {
        carried(Spell::kEntityClass);
    } else if (tabId == "articles") {
        carried(Article::kEntityClass);
    }
    return items;
}

// Dereferences hero_, so callers check it first. The context borrows the hero and the monster and
// holds the mind as it is now, so it is made anew for each evaluation pass and not stored.
UseContext HeroInventoryPanel::useContext() const {
    return UseContext{*hero_, dungeon_, monster_.get(), chestMode_,
                      static_cast<double>(hero_->get_mind(dungeon_))};
}

void HeroInventoryPanel::evaluate(InventoryEntry& e, const UseContext& context) const {
    using namespace item_facts;
    // The ordinary verdict, kept in modes other than repair. The two repair flags are cleared
    // first so that a second evaluation leaves nothing old behind.
    e.verdict = useVerdict(*e.item, context);
    e.canRepair = e.canUpgrade = false;
    if (mode_ != "repair") return;
    const auto* itm = e.item->inventoryItem();
    const bool heroMay = itm && itm->canHeroUse(*hero_);
    const auto left = charges(*e.item);
    // Common ground for both services: a real item with a price that this hero may use. Bare hands
    // are ruled out.
    const bool base = !isBareHands(*e.item) && price(*e.item) > 0 && heroMay;
    // With the common conditions met, 3 charges left means repair, a negative count such as -1
    // means upgrade if the item allows it, and 0 means neither. An item without a charge count
    // gets neither.
    e.canRepair = base && left && *left > 0;
    e.canUpgrade = base && !e.canRepair && left && *left != 0 && canUpgrade(*e.item);
    // Nothing is used here: the detail tells what the blacksmith can do.
    e.verdict = repairVerdict(*e.item, *hero_, e.canRepair, e.canUpgrade);
}

// Recomputes the stored verdicts, for one page or, without a page, for the whole list. It does not
// redraw slots or detail; that is left to the caller.
void HeroInventoryPanel::reevaluate(std::optional<int> page) {
    if (!hero_) return;
    const UseContext context = useContext();
    for (auto& e : list_)
        if (!page || e.page == *page) evaluate(e, context);
}

// Lists a tab from scratch: collects the items, places and evaluates them, loads their icons, then
// selects a page and a slot. Choosing the current tab again does nothing unless `force` is set,
// which updateAll() uses to relist after a change.
void HeroInventoryPanel::setSelectedTab(const std::string& tabId, bool force) {
    if (released()) return;
    if (selectedTabId == tabId && !force) return;
    startListing(tabId);

    const auto items = tabItems(tabId);
    if (hero_) {
        // One context serves the whole listing, so the items are judged against the same hero,
        // monster and mind.
        const UseContext context = useContext();
        for (std::size_t i = 0; i < items.size(); ++i) {
            InventoryEntry e;
            e.item = items[i];
            placeNext(e);
            e.tabId = tabId;
            evaluate(e, context);
            loadGridIcon(e, kGridTop, kGridLeft, kSlotPitch, kIconInset);
            // Comes last in the loop because the entry is moved from and must not be used
            // afterwards.
            list_.push_back(std::move(e));
        }
    }
    countPages();
    for (auto& b : {previousButton_, nextButton_})
        if (b) b->setVisible(pages_ > 1);
    // The two tab comparisons together form the condition: both weapons and armors read "equip",
    // the other tabs "use".
    if (useButton_)
        useButton_->setText(Lang::text(
            "Inventory", tabId == "weapons" || tabId == "armors" ? "btn_equip" : "btn_use"));
    // The text has just changed, so it is fitted to the button again, from size 32 down to 16.
    if (useButton_ && useButton_->getLabel())
        panel_text::setFittedLabel(*useButton_->getLabel(), useButton_->getLabel()->getText(), 32,
                                   16);

    // The first selection: the held weapon on the weapons tab, else (1, 1).
    int page = 1, row = 1, col = 1;
    if (tabId == "weapons" && !list_.empty()) {
        // Starts at the first entry, which stays the choice when no weapon is held or the held one
        // is not listed. The match is by object, not by name, so two equal swords are told apart.
        const InventoryEntry* at = &list_.front();
        if (hero_ && hero_->selectedWeapon)
            for (const auto& e : list_)
                if (e.item == hero_->selectedWeapon) at = &e;
        page = at->page;
        row = at->row;
        col = at->col;
    }
    // The page goes first, as the row and column refer to a slot on the page shown.
    setSelectedTabPage(page);
    setSelectedSlot(row, col);
    useSound_ = useSound();
}

// Goes by selectedTabId, so it is called once the tab has changed. Weapons and armors both end at
// the equip sound.
std::string HeroInventoryPanel::useSound() const {
    if (selectedTabId == "potions") return "potion_drink";
    if (selectedTabId == "spells") return "spell_cast";
    if (selectedTabId == "articles") return "article_use";
    return "weapon_equip";
}

// --- Paging and selection ------------------------------------------------------

void HeroInventoryPanel::fillSlot(const Slot& s, const InventoryEntry& e) {
    // The held weapon is spared the disabled overlay even if its verdict says it cannot be used,
    // unless the verdict forces the sign.
    const bool held = hero_ && e.item == hero_->selectedWeapon;
    if (s.overlay)
        s.overlay->setVisible(e.verdict.forceDisplayDisableSign || (!e.verdict.canUse && !held));
    const bool stack = item_facts::isStack(*e.item);
    // Stacks count pieces, other items count charges, and -1 stands for no count and hides the
    // badge. A single article shows none and three articles show 3, while for other kinds even 0
    // is shown.
    const double number = stack ? static_cast<double>(item_facts::quantity(*e.item))
                                : item_facts::charges(*e.item).value_or(-1);
    const bool showBadge = item_facts::isArticle(*e.item) ? number > 1 : number >= 0;
    if (!showBadge || item_facts::isBareHands(*e.item)) return;
    // Pets use the slot's body badge in place of the normal one; showDetail() makes the same
    // distinction.
    showQuantityBadge(e.item->armorKind() == "pet" ? s.bodyBadge : s.badge, number);
}

// Says whether the item's kind is enabled at the moment, from the flags set by the setGlobalCanUse
// methods. Articles and other kinds have no flag and stay open.
bool HeroInventoryPanel::gateOpen(const Entity& item) const {
    using namespace item_facts;
    if (isWeapon(item)) return globalCanUseWeapons;
    if (isArmor(item)) return globalCanUseArmors;
    if (isPotion(item)) return globalCanUsePotions;
    if (isSpell(item)) return globalCanUseSpells;
    return true;
}

// Fills the detail for an entry, or empties it for null. The nodes are reused between items, so
// each part is either set or hidden here; one left out would still show the previous item.
void HeroInventoryPanel::showDetail(const InventoryEntry* e) {
    detail_.clear();
    for (auto& b : {actionButton_, upgradeButton_})
        if (b) b->setVisible(false);
    if (!e) {
        detail_.name->setVisible(false);
        detail_.description->setVisible(false);
        detail_.reason->setVisible(false);
        hideDetailPoints(detail_);
        if (useButton_) useButton_->setVisible(false);
        return;
    }
    using namespace item_facts;
    Entity& item = *e->item;
    const bool bare = isBareHands(item);

    // The second action and the upgrade button.
    if (mode_ == "repair") {
        // Asks the item itself again besides the flag, which dates from the last evaluation.
        if (e->canUpgrade && upgradeButton_ && canUpgrade(item)) upgradeButton_->setVisible(true);
        if (e->canRepair && actionButton_) actionButton_->setVisible(true);
    } else if (actionButton_ && !bare && !(chestMode_ && item.armorKind() == "pet")) {
        actionButton_->setVisible(true);
    }

    // The picture and, for an item the hero's class may not use, the classes
    // that may.
    const double dl = left + kDetailLeft;
    showDetailPicture(detail_, item, top + kDetailTop, dl, kDetailPictureScale);
    const auto* itm = item.inventoryItem();
    // The class pictograms appear only when the hero's class rules the item out, not for other
    // reasons such as a closed gate.
    if (hero_ && itm && !itm->canHeroUse(*hero_)) showClassPictos(detail_, item, 2);

    panel_text::setFitted(*detail_.name, item.ent.name, 32, 16, 2);
    detail_.name->setVisible(true);
    const double descriptionSize = Lang::settingCode() == "ru" ? 20 : 18;
    panel_text::setFitted(*detail_.description, item.ent.description, descriptionSize, 11, 4);
    detail_.description->setVisible(true);

    // The points by class, packed from the left.
    std::vector<std::pair<std::string, std::string>> points;
    double badgeNumber = -1;
    bool badgeShown = false;
    // The class decides the rows. A handicap takes the place of the bonus: a weapon with
    // defense_handicap 1 shows minus 1 for defense, and its defense_bonus is not shown. Armour
    // does the same for attack.
    if (const auto* w = dynamic_cast<const Weapon*>(&item)) {
        points.emplace_back("attack", plusText(w->attack));
        points.emplace_back("defense", w->defense_handicap > 0 ? minusText(w->defense_handicap)
                                                               : plusText(w->defense_bonus));
        badgeNumber = w->num_attack;
        badgeShown = !bare && badgeNumber >= 0;
    } else if (const auto* a = dynamic_cast<const Armor*>(&item)) {
        points.emplace_back("attack", a->attack_handicap > 0 ? minusText(a->attack_handicap)
                                                             : plusText(a->attack_bonus));
        points.emplace_back("defense", plusText(a->defense));
        badgeNumber = a->num_defense;
        badgeShown = badgeNumber >= 0;
    } else {
        badgeNumber = static_cast<double>(quantity(item));
        badgeShown = isArticle(item) ? badgeNumber > 1 : badgeNumber >= 0;
        if (isSpell(item) && item.magicItem())
            points.emplace_back("mind", UIUtils::wholeNumberText(item.magicItem()->mind));
    }
    // Hides the three rows first, since showDetailPoints() is handed just the kinds this item has;
    // a mind row from a spell would otherwise remain on a potion.
    for (const char* kind : {"attack", "defense", "mind"}) {
        hideNode(detail_.pointIcons[kind]);
        hideNode(detail_.points[kind]);
    }
    showDetailPoints(detail_, points, top + kPointsTop, dl,
                     UIUtils::points_info.width + 2 + kPointsTextWidth);
    if (badgeShown) detail_.showBadge(item.armorKind() == "pet", badgeNumber);

    // The verdict, with the fight's gates.
    // A closed gate with the monster dead has no turn left to wait for: the
    // use button stays hidden, without the hint.
    UseVerdict verdict = e->verdict;
    if (verdict.canUse && !gateOpen(item)) {
        const bool monsterDead = monster_ && monster_->body <= 0;
        verdict.canUse = false;
        verdict.reason = monsterDead ? "" : "wait_for_turn";
        verdict.reasonText = monsterDead ? "" : cannotUseReasonText("wait_for_turn");
    }
    if (!verdict.canUse) {
        panel_text::setFitted(*detail_.reason, verdict.reasonText, kReasonSize, kReasonMinSize, 2);
        detail_.reason->setVisible(true);
        if (useButton_) useButton_->setVisible(false);
    } else {
        detail_.reason->setVisible(false);
        // In the chest modes a usable item shows neither a reason nor the use button; it can only
        // be moved.
        if (useButton_) useButton_->setVisible(!chestMode_);
    }

    // The sell price.
    const bool priced = mode_ == "sell" && !bare;
    // The price shows in sell mode, and not for bare hands, which cannot be sold.
    if (auto& icon = detail_.pointIcons["gold"]) icon->setVisible(priced);
    if (priced) {
        auto& price = detail_.points["gold"];
        price->setTopLeftLocation(top + kPriceTop, dl + UIUtils::points_info.width + 2);
        panel_text::setFitted(*price, UIUtils::wholeNumberText(sellPrice(item)), 28, 16);
        price->setVisible(true);
    } else {
        detail_.points["gold"]->setVisible(false);
    }
    // Where the reason and the pictograms sit depends on the price row.
    const double reasonTop = top + (priced ? kReasonTop : kPriceTop);
    detail_.reason->setTopLeftLocation(reasonTop, dl);
    placePictos(detail_, reasonTop + 44, dl, kPictosPerRow, kPictoPitch);
}

// Selects the current entry's own slot again so that the detail is drawn with the new flags. With
// nothing selected it does nothing.
void HeroInventoryPanel::refreshSelection() {
    const InventoryEntry* e = selectedEntry();
    if (e) setSelectedSlot(e->row, e->col);
}

// --- Refreshing --------------------------------------------------------------

void HeroInventoryPanel::updateAll(std::optional<int> page) {
    if (released() || !selectedTabId) return;
    // Read before relisting, because setSelectedTab() chooses a page of its own. The caller's page
    // wins over the one shown, and page 1 is used if none was shown yet.
    const int shown = selectedTabPage;
    setSelectedTab(*selectedTabId, true);
    setSelectedTabPage(page.value_or(shown > 0 ? shown : 1), true);
    // Replaces the selection made by the relisting, so after this call the first slot is selected
    // even on the weapons tab.
    setSelectedSlot(1, 1);
    updateGoldValue();
}

// Does nothing on the other tabs, or before a tab is chosen: an unset selectedTabId equals no
// name.
void HeroInventoryPanel::updateSelectedWeapon(bool reset) {
    if (selectedTabId == "weapons" || selectedTabId == "armors") updateSelectedTab(reset);
}

void HeroInventoryPanel::updateSelectedMonster(std::shared_ptr<Monster> monster) {
    if (released()) return;
    // Set before the refresh, since useContext() reads monster_ and the present verdicts were made
    // for the previous one.
    monster_ = std::move(monster);
    updateSelectedWeapon(false);
    updateSelectedTab(false);
}

// Sets both flags before a single refresh, so the detail is not drawn with one changed and the
// other not.
void HeroInventoryPanel::setGlobalCanUsePotionsAndSpells(bool flag) {
    globalCanUsePotions = flag;
    globalCanUseSpells = flag;
    refreshSelection();
}
void HeroInventoryPanel::setGlobalCanUsePotions(bool flag) {
    globalCanUsePotions = flag;
    refreshSelection();
}
void HeroInventoryPanel::setGlobalCanUseSpells(bool flag) {
    globalCanUseSpells = flag;
    refreshSelection();
}
// Like the other gate setters it changes no stored verdict: the entries keep theirs, and
// showDetail() applies the flag on top.
void HeroInventoryPanel::setGlobalCanUseWeapons(bool flag) {
    globalCanUseWeapons = flag;
    refreshSelection();
}
void HeroInventoryPanel::setGlobalCanUseArmors(bool flag) {
    globalCanUseArmors = flag;
    refreshSelection();
}

// Shows the hero's gold, not the chest's, and hides the transfer button when there is none to
// move.
void HeroInventoryPanel::updateGoldValue() {
    if (released() || !chestMode_ || !hero_) return;
    if (goldText_) goldText_->setText(UIUtils::wholeNumberText(static_cast<double>(hero_->gold)));
    if (goldButton_) goldButton_->setVisible(hero_->gold > 0);
}

// --- Release -------------------------------------------------------------------

void HeroInventoryPanel::dropOwnState() {
    // Releases this panel's own pointers to its buttons, gold text and pictures. hero_, monster_
    // and chest_ are left as they are.
    useButton_ = actionButton_ = upgradeButton_ = previousButton_ = nextButton_ = goldButton_ =
        nullptr;
    goldText_.reset();
    medallion_ = goldIcon_ = nullptr;
}

}  // namespace cragholm
