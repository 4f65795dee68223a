// The chest panel: creation, tabs, listing, paging, selection, the detail
// and the gold line. The moves to the hero are in chest_moves.cpp.
#include "hero_ui/chest/ui_hero_inventory_chest.hpp"

#include <algorithm>

#include "core/lang.hpp"
#include "core/settings.hpp"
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

std::string settingLanguage() {
    const Json lang = settingsGET(setting_keys::lang);
    return lang.is_string() ? lang.get<std::string>() : "en";
}

// The chest list behind a tab id.
const HeroChest::Items* chestList(const HeroChest& chest, const std::string& tabId) {
    if (tabId == "potions") return &chest.potions;
    if (tabId == "spells") return &chest.spells;
    if (tabId == "weapons") return &chest.weapons;
    if (tabId == "articles") return &chest.articles;
    if (tabId == "armors") return &chest.armors;
    return nullptr;
}

void hide(const std::shared_ptr<TLNode>& node) {
    if (node) node->setVisible(false);
}

void hideBadge(const UIUtils::QuantityBadge& b) {
    if (b.image) b.image->setVisible(false);
    if (b.text) b.text->setVisible(false);
}

void showBadge(const UIUtils::QuantityBadge& b, double number) {
    if (b.image) b.image->setVisible(true);
    if (!b.text) return;
    b.text->setText(UIUtils::wholeNumberText(number));
    b.text->setVisible(true);
}

// The badge number: the quantity of a stack, the uses left of a weapon or an
// armour; none for unlimited uses or an article of one.
std::optional<double> badgeNumber(const Entity& item) {
    using namespace item_facts;
    if (isStack(item)) {
        const long q = quantity(item);
        if (q < 0 || (isArticle(item) && q <= 1)) return std::nullopt;
        return static_cast<double>(q);
    }
    const auto c = charges(item);
    if (!c || *c < 0) return std::nullopt;
    return static_cast<double>(*c);
}

}  // namespace

const std::vector<std::string>& HeroInventoryChestPanel::tabs_order() {
    static const std::vector<std::string> order = {"potions", "spells", "weapons", "articles",
                                                   "armors"};
    return order;
}

std::shared_ptr<HeroInventoryChestPanel> UIHeroInventoryChest::create(
    double initTop, double initLeft, const SceneParams& sceneParams, std::shared_ptr<Hero> hero,
    std::shared_ptr<HeroChest> heroChest, const std::string& thisLayer,
    std::optional<int> baseLevel, HeroInventoryCallbacks callbacks) {
    std::shared_ptr<HeroInventoryChestPanel> panel(new HeroInventoryChestPanel(
        initTop, initLeft, sceneParams, std::move(hero), std::move(heroChest), thisLayer, baseLevel,
        std::move(callbacks)));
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
    : HeroPanel(UIHeroInventoryChest::width, UIHeroInventoryChest::height, std::move(layerId),
                baseLevel, "heroinventory/"),
      hero_(std::move(hero)),
      chest_(std::move(chest)),
      callbacks_(std::move(cb)) {
    top = t;
    left = placedLeft(l, width, sceneParams);
    sounds = {"menu_click"};
}

// --- Building -----------------------------------------------------------------

void HeroInventoryChestPanel::build() {
    UI->group("pictos");  // released before the slots
    TLPlaceOptions at;
    at.layer = layerId();
    at.top = top;
    at.left = left;
    if (auto image = keepIn(UI->images, TLFactory::createImage(picture("bg_chest.png"), at)))
        image->setLevel(level(1));
    buildTabs();
    buildSlots();
    buildDetail();
    buildButtons();
}

void HeroInventoryChestPanel::buildTabs() {
    const std::string folder = settingLanguage() + "/";
    double x = left + kTabLeft;
    for (const auto& id : tabs_order()) {
        auto button =
            keepIn(UI->buttons, clickButton(picture(folder + "btn_" + id), top + kTabTop, x, 2,
                                            "chesttab_" + id, [this, id] { setSelectedTab(id); }));
        if (button) tabButtons_[id] = button;
        x += kTabPitch;
    }
}

void HeroInventoryChestPanel::buildSlots() {
    auto& group = UI->group("slots");
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kCols; ++col) {
            Slot s;
            const double sTop = top + kGridTop + (row - 1) * kSlotPitch;
            const double sLeft = left + kGridLeft + (col - 1) * kSlotPitch;
            s.button = keepIn(
                group, clickButton(picture("btn_slot"), sTop, sLeft, 2,
                                   "chestslot_" + std::to_string(row) + "_" + std::to_string(col),
                                   [this, row, col] { setSelectedSlot(row, col); }));
            hide(s.button);
            const double bTop = sTop + kSlotSide - kSlotBadgeInset;
            const double bLeft = sLeft + kSlotSide - kSlotBadgeInset;
            s.badge = UIUtils::createQuantityBadge(false, bTop, bLeft, layerId(), level(4));
            s.bodyBadge =
                UIUtils::createQuantityBadge(false, bTop, bLeft, layerId(), level(4), "body");
            for (auto* b : {&s.badge, &s.bodyBadge}) {
                keepIn(group, b->image);
                keepIn(group, b->text);
                hideBadge(*b);
            }
            TLPlaceOptions at;
            at.layer = layerId();
            at.top = sTop;
            at.left = sLeft;
            s.overlay = keepIn(group, TLFactory::createImage(picture("overlay_disabled.png"), at));
            if (s.overlay) s.overlay->setLevel(level(5));
            hide(s.overlay);
            slots_.push_back(std::move(s));
        }
    }
}

void HeroInventoryChestPanel::buildDetail() {
    const double textLeft = left + kDetailTextLeft;
    const double textWidth = kDetailRight - kDetailTextLeft;
    detail_.name = keepIn(
        UI->labels, panel_text::make(layerId(), "", {top + kDetailTop, textLeft, textWidth, 40},
                                     "heading", 30, 16, 2, TLJustify::Left, level(2)));
    detail_.name->setTextColor(247, 227, 161);
    detail_.description =
        keepIn(UI->labels,
               panel_text::make(layerId(), "", {top + kDetailTop + 42, textLeft, textWidth, 72},
                                "content", 18, 11, 4, TLJustify::Left, level(2), TLJustify::Left));
    detail_.reason =
        keepIn(UI->labels, panel_text::make(layerId(), "",
                                            {top + kReasonTop, left + kDetailLeft,
                                             kDetailRight - kDetailLeft, kReasonHeight},
                                            "content", 18, 11, 2, TLJustify::Left, level(2)));
    detail_.reason->setTextColor(255, 220, 60);
    for (const char* kind : {"attack", "defense", "mind"}) {
        auto icon =
            keepIn(UI->images, UIUtils::createPointsImage(kind, 1, top + kPointsTop,
                                                          left + kDetailLeft, layerId(), level(2)));
        auto text =
            keepIn(UI->labels, panel_text::make(layerId(), "",
                                                {top + kPointsTop, left + kDetailLeft,
                                                 kPointsTextWidth, UIUtils::points_info.height},
                                                "points", 28, 16, 1, TLJustify::Left, level(2)));
        detail_.pointIcons[kind] = icon;
        detail_.points[kind] = text;
    }
    const double pictureLeft = left + kDetailLeft;
    const double badgeTop = top + kDetailTop + kDetailPictureSide - kLargeBadgeInset;
    const double badgeLeft = pictureLeft + kDetailPictureSide - kLargeBadgeInset;
    detail_.badge = UIUtils::createQuantityBadge(true, badgeTop, badgeLeft, layerId(), level(3));
    detail_.bodyBadge =
        UIUtils::createQuantityBadge(true, badgeTop, badgeLeft, layerId(), level(3), "body");
    for (auto* b : {&detail_.badge, &detail_.bodyBadge}) {
        keepIn(UI->images, b->image);
        keepIn(UI->labels, b->text);
    }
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
    hide(previousPage_);
    hide(nextPage_);
    moveButton_ =
        keepIn(UI->buttons, UIUtils::createActionButton("small", label, top + kFootTop,
                                                        left + kMoveLeft, layerId(), level(2),
                                                        guarded([this] { moveSelectedToHero(); })));
    if (moveButton_) {
        moveButton_->name = "btnChestOut";
        if (moveButton_->getLabel()) panel_text::setFitted(*moveButton_->getLabel(), label, 32, 16);
        hide(moveButton_);
    }

    goldIcon_ =
        keepIn(UI->images, UIUtils::createPointsImage("gold", kGoldScale, top + kGoldTop,
                                                      left + kGoldLeft, layerId(), level(2)));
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
        if (goldButton_->getLabel()) panel_text::setFitted(*goldButton_->getLabel(), label, 32, 16);
    }
}

// --- Listing --------------------------------------------------------------------------

void HeroInventoryChestPanel::setSelectedTab(const std::string& tabId, bool force) {
    if (released()) return;
    if (selectedTabId == tabId && !force) return;
    const HeroChest::Items* items = chest_ ? chestList(*chest_, tabId) : nullptr;
    if (!items && chest_) return;  // not a tab of the chest
    selectedTabId = tabId;
    selectedTabPage = 0;
    selected_.reset();
    for (const auto& [id, button] : tabButtons_)
        button->setSelected(id == tabId);
    clearItemsList();
    if (items) {
        for (const auto& item : *items) {
            if (!item) continue;
            const int n = static_cast<int>(list_.size()) + 1;
            ChestEntry e;
            e.item = item;
            e.page = (n + kSlotsPerPage - 1) / kSlotsPerPage;
            const int p = n - (e.page - 1) * kSlotsPerPage;
            e.row = (p + kCols - 1) / kCols;
            e.col = p - (e.row - 1) * kCols;
            e.tabId = tabId;
            const double iTop = top + kGridTop + (e.row - 1) * kSlotPitch + kIconInset;
            const double iLeft = left + kGridLeft + (e.col - 1) * kSlotPitch + kIconInset;
            e.icon = loadEntityImage(*e.item, "icon", {layerId(), nullptr, iTop, iLeft});
            if (e.icon) {
                e.icon->setLevel(level(3));
                e.icon->setVisible(false);
            }
            list_.push_back(std::move(e));
        }
    }
    checkAll();
    pages_ = static_cast<int>((list_.size() + kSlotsPerPage - 1) / kSlotsPerPage);
    for (const auto& b : {previousPage_, nextPage_})
        if (b) b->setVisible(pages_ > 1);
    setSelectedTabPage(1);
    setSelectedSlot(1, 1);
}

void HeroInventoryChestPanel::checkAll() {
    for (auto& e : list_) {
        ChestMoveVerdict v;
        if (hero_) v = checkCanUse(*e.item, *hero_);
        e.canUse = hero_ && v.canUse;
        e.cannotUseReason = v.reason;
        e.forceDisplayDisableSign = v.forceDisplayDisableSign;
    }
}

void HeroInventoryChestPanel::clearItemsList() {
    for (auto& e : list_)
        if (e.icon) e.icon->remove();
    list_.clear();
    pages_ = 0;
    selected_.reset();
}

void HeroInventoryChestPanel::updateAll(std::optional<int> selectedPage) {
    if (released()) return;
    setSelectedTab(selectedTabId.value_or("potions"), true);
    setSelectedTabPage(selectedPage.value_or(1));
    selected_.reset();
    setSelectedSlot(1, 1);
    updateGoldValue();
}

void HeroInventoryChestPanel::updateSelectedTab(bool reset) {
    if (released()) return;
    const ChestEntry* chosen = selectedEntry();
    if (reset || !chosen) {
        updateAll(selectedTabPage);
        return;
    }
    const int row = chosen->row, col = chosen->col;
    checkAll();
    setSelectedTabPage(selectedTabPage, true);
    setSelectedSlot(row, col);
    updateGoldValue();
}

void HeroInventoryChestPanel::updateGoldValue() {
    if (released() || !chest_) return;
    if (goldText_) goldText_->setText(UIUtils::wholeNumberText(static_cast<double>(chest_->gold)));
    if (goldButton_) goldButton_->setVisible(chest_->gold > 0);
}

// --- Paging and selection ----------------------------------------------------------

void HeroInventoryChestPanel::setSelectedTabPage(int page, bool force) {
    if (released()) return;
    page = wrappedPage(page, pages_);
    if (page == selectedTabPage && !force) return;
    selectedTabPage = page;
    showPage(page);
}

void HeroInventoryChestPanel::showPage(int page) {
    for (auto& e : list_)
        if (e.icon) e.icon->setVisible(e.page == page);
    const ChestEntry* chosen = selectedEntry();
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kCols; ++col) {
            const Slot& s = slot(row, col);
            hideBadge(s.badge);
            hideBadge(s.bodyBadge);
            ChestEntry* e = entryAt(page, row, col);
            if (!e) {
                hide(s.button);
                hide(s.overlay);
                continue;
            }
            fillSlot(s, *e);
            if (s.button) {
                s.button->setVisible(true);
                s.button->setSelected(chosen == e);
            }
        }
    }
}

void HeroInventoryChestPanel::fillSlot(const Slot& s, const ChestEntry& e) {
    const Entity& item = *e.item;
    const bool stackBlocked =
        (item_facts::isPotion(item) || item_facts::isSpell(item)) && !e.canUse;
    if (s.overlay) s.overlay->setVisible(e.forceDisplayDisableSign || stackBlocked);
    if (const auto number = badgeNumber(item))
        showBadge(item.armorKind() == "pet" ? s.bodyBadge : s.badge, *number);
}

ChestEntry* HeroInventoryChestPanel::entryAt(int page, int row, int col) {
    if (page < 1) return nullptr;
    const long index = static_cast<long>(page - 1) * kSlotsPerPage + (row - 1) * kCols + (col - 1);
    if (index < 0 || index >= static_cast<long>(list_.size())) return nullptr;
    return &list_[static_cast<std::size_t>(index)];
}

const ChestEntry* HeroInventoryChestPanel::selectedEntry() const {
    return selected_ && *selected_ < list_.size() ? &list_[*selected_] : nullptr;
}

const HeroInventoryChestPanel::Slot& HeroInventoryChestPanel::slot(int row, int col) const {
    return slots_.at(static_cast<std::size_t>((row - 1) * kCols + (col - 1)));
}

void HeroInventoryChestPanel::setSelectedSlot(int row, int col) {
    if (released()) return;
    ChestEntry* e = entryAt(selectedTabPage, row, col);
    if (!e && selected_) return;
    selected_.reset();
    if (e) selected_ = static_cast<std::size_t>(e - list_.data());
    showDetail(e);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c)
            if (const auto& b = slot(r, c).button) b->setSelected(r == row && c == col);
}

void HeroInventoryChestPanel::showDetail(const ChestEntry* e) {
    detail_.clear();
    for (auto& [kind, icon] : detail_.pointIcons)
        hide(icon);
    for (auto& [kind, text] : detail_.points)
        text->setVisible(false);
    detail_.reason->setVisible(false);
    hide(moveButton_);
    if (!e) {
        detail_.name->setVisible(false);
        detail_.description->setVisible(false);
        return;
    }
    Entity& item = *e->item;
    const double pictureLeft = left + kDetailLeft;
    detail_.picture =
        loadEntityImage(item, "", {layerId(), nullptr, top + kDetailTop, pictureLeft});
    if (detail_.picture) {
        detail_.picture->setScale(kDetailPictureScale, kDetailPictureScale);
        detail_.picture->setTopLeftLocation(top + kDetailTop, pictureLeft);
        detail_.picture->setLevel(level(2));
    }
    panel_text::setFitted(*detail_.name, item.ent.name, 30, 16, 2);
    detail_.name->setVisible(true);
    panel_text::setFitted(*detail_.description, item.ent.description, 18, 11, 4);
    detail_.description->setVisible(true);

    double x = left + kDetailLeft;
    for (const auto& [kind, value] : detailPoints(item)) {
        if (const auto& icon = detail_.pointIcons.at(kind)) {
            icon->setTopLeftLocation(top + kPointsTop, x);
            icon->setVisible(true);
        }
        const auto& text = detail_.points.at(kind);
        text->setTopLeftLocation(top + kPointsTop, x + UIUtils::points_info.width + 2);
        panel_text::setFitted(*text, value, 28, 16);
        text->setVisible(true);
        x += UIUtils::points_info.width + 2 + kPointsTextWidth + 8;
    }
    if (const auto number = badgeNumber(item))
        detail_.showBadge(item.armorKind() == "pet", *number);

    std::string reason;
    if (!e->canUse) {
        reason = e->cannotUseReason;
    } else {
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
    if (hero_ && itm && !itm->canHeroUse(*hero_)) {
        detail_.pictos = classPictos_.forItem(item, layerId(), level(3), 1, UI->group("pictos"));
        for (std::size_t i = 0; i < detail_.pictos.size(); ++i) {
            const double pTop =
                top + kPictosTop + static_cast<double>(i / kPictosPerRow) * kPictoPitch;
            const double pLeft = pictureLeft + static_cast<double>(i % kPictosPerRow) * kPictoPitch;
            detail_.pictos[i]->setTopLeftLocation(pTop, pLeft);
            detail_.pictos[i]->setVisible(true);
        }
    }
}

// --- Flags -------------------------------------------------------------------------

void HeroInventoryChestPanel::setGlobalCanUsePotionsAndSpells(bool canUse) {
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

std::shared_ptr<TLButton> HeroInventoryChestPanel::tabButton(const std::string& tabId) const {
    auto it = tabButtons_.find(tabId);
    return it == tabButtons_.end() ? nullptr : it->second;
}

// --- Release --------------------------------------------------------------------------

void HeroInventoryChestPanel::removeItemIcons() {
    for (auto& e : list_)
        if (e.icon) e.icon->remove();
    if (detail_.picture) detail_.picture->remove();
}

void HeroInventoryChestPanel::dropState() {
    list_.clear();
    selected_.reset();
    pages_ = 0;
    detail_ = {};
    slots_.clear();
    tabButtons_.clear();
    classPictos_.clear();
    moveButton_ = goldButton_ = previousPage_ = nextPage_ = nullptr;
    goldText_.reset();
    goldIcon_.reset();
}

}  // namespace cragholm
