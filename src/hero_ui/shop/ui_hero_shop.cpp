// The shop panel: creation, tabs and the category window, listing, paging,
// selection and the detail. Buying and suggestions are in shop_purchase.cpp.
#include "hero_ui/shop/ui_hero_shop.hpp"

#include <algorithm>
#include <cmath>

#include "core/lang.hpp"
#include "core/settings.hpp"
#include "core/sound.hpp"
#include "entities/characters/shop.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/item_components.hpp"
#include "hero_ui/item_facts.hpp"
#include "hero_ui/panel_text.hpp"
#include "hero_ui/shop/shop_layout.hpp"
#include "ui/entity_pictures.hpp"
#include "world/hero/hero.hpp"

namespace cragholm {

using namespace shop_layout;

namespace {

// The setting is on unless it holds 0 (or false).
bool filterCanUse() {
    const Json v = settingsGET(setting_keys::store_filter_canuse);
    if (v.is_boolean()) return v.get<bool>();
    // A number turns the filter on only when it equals 1, and a string only when it is exactly
    // "1", so 2 or "true" leave it off. A value of any other kind, such as null, falls through to
    // on.
    if (v.is_number()) return v.get<double>() == 1;
    if (v.is_string()) return v.get<std::string>() == "1";
    return true;
}

// The shop's list behind a tab id.
const ItemInstances* shopList(const Shop& shop, const std::string& tabId) {
    if (tabId == "potions") return shop.items(Potion::kEntityClass);
    if (tabId == "spells") return shop.items(Spell::kEntityClass);
    if (tabId == "weapons") return shop.items(Weapon::kEntityClass);
    if (tabId == "articles") return shop.items(Article::kEntityClass);
    // Every other id is passed on as an armour kind, so "head" asks for the armour listed under
    // "head". A new tab that is not armour needs its own line above.
    return shop.items(Armor::kEntityClass, tabId);
}

// The number on an item's quantity badge: the uses of weapons and armour;
// none for unlimited uses, nor for potions, spells and articles, whatever
// the shop's own stack holds: a purchase gives the units chosen when buying,
// each at the price shown.
std::optional<double> badgeNumber(const Entity& item) {
    using namespace item_facts;
    // Stacks leave before their charges are looked at, so a potion shows no number even if it has
    // a count. For the rest, 12 uses give 12, and -1 (unlimited) or no count gives nothing.
    if (isStack(item)) return std::nullopt;
    const auto c = charges(item);
    if (!c || *c == -1) return std::nullopt;
    return static_cast<double>(*c);
}

}  // namespace

const std::vector<std::pair<std::string, double>>& HeroShopPanel::tabs_order() {
    // Built on the first call and alive until the program ends, so references into it stay valid.
    // The order here is the order of the strip, each id also forms the button's picture name and
    // its key in tabButtons_, and the widths are what setSelectedCatPage spaces the buttons by.
    static const std::vector<std::pair<std::string, double>> order = {
        {"potions", 68}, {"spells", 68}, {"weapons", 80}, {"head", 68}, {"body", 68},
        {"shield", 68},  {"arms", 68},   {"legs", 68},    {"pet", 68},  {"articles", 68}};
    return order;
}

std::shared_ptr<HeroShopPanel> UIHeroShop::create(
    double top, double left, const SceneParams& sceneParams, std::shared_ptr<Shop> shop,
    std::shared_ptr<Hero> hero, Dungeon* /*dungeon*/, const std::string& layer,
    std::optional<int> baseLevel, HeroInventoryCallbacks callbacks,
    const std::string& ownerSceneId) {
    // The constructor is private and open to UIHeroShop as a friend, which std::make_shared is
    // not, hence the plain new.
    std::shared_ptr<HeroShopPanel> panel(new HeroShopPanel(top, left, sceneParams, std::move(shop),
                                                           std::move(hero), layer, baseLevel,
                                                           std::move(callbacks), ownerSceneId));
    // The nodes must exist before updateAll, which lists the first tab and so writes to the slots,
    // the page label and the detail.
    panel->build();
    panel->updateAll();
    return panel;
}

// This class's own part only stores what it is given; the slots, arrows and texts come from
// build(), which create() calls right after.
HeroShopPanel::HeroShopPanel(double t, double l, const SceneParams& sceneParams,
                             std::shared_ptr<Shop> shop, std::shared_ptr<Hero> hero,
                             std::string layerId, std::optional<int> baseLevel,
                             HeroInventoryCallbacks cb, std::string owner)
    : ItemListPanel(kRows, kCols, t, l, sceneParams, UIHeroShop::width, UIHeroShop::height,
                    std::move(layerId), baseLevel, "shop/"),
      callbacks(std::move(cb)),
      ownerSceneId(std::move(owner)),
      shop_(std::move(shop)),
      hero_(std::move(hero)) {}

// --- Building -----------------------------------------------------------------

void HeroShopPanel::build() {
    // buildTabs fills valid_tabs, which the category window and the listing read later.
    // buildDetail ends by blanking the detail through showDetail, so its texts and the buy button
    // have to be made within it before that call.
    buildBackground("bg.png", left);
    buildTabs();
    buildSlots();
    buildArrows();
    buildDetail();
}

// Runs once per panel: it appends to valid_tabs without clearing it, so a second run would double
// the tabs. The filter setting and the shop's lists are read only here; a later listing works from
// the items gathered now and does not notice a changed setting.
void HeroShopPanel::buildTabs() {
    const bool filter = filterCanUse();
    const std::string folder = Lang::settingCode() + "/";
    for (const auto& [id, tabWidth] : tabs_order()) {
        const ItemInstances* list = shop_ ? shopList(*shop_, id) : nullptr;
        if (!list || list->empty()) continue;
        ShopTab t{id, tabWidth, {}};
        for (const auto& it : *list) {
            if (!it) continue;
            const auto* itm = it->inventoryItem();
            // Without a hero, or for an entity that has no inventory component, the filter has
            // nothing to test and the item stays.
            if (filter && hero_ && itm && !itm->canHeroUse(*hero_)) continue;
            t.items.push_back(it);
        }
        // Tested again after filtering: a shop whose spells are all barred to the hero's class
        // gets no spells tab, rather than an empty one.
        if (t.items.empty()) continue;
        const std::string tabId = id;
        auto button = keepIn(UI->buttons, clickButton(picture(folder + "btn_" + id), top + kTabTop,
                                                      left + kStripLeft, 2, "shoptab_" + id,
                                                      [this, tabId] { setSelectedTab(tabId); }));
        if (button) {
            // All the buttons are created at the same left end of the strip. They stay hidden
            // until setSelectedCatPage picks those in the window and gives each its own place.
            button->setVisible(false);
            tabButtons_[id] = button;
        }
        valid_tabs.push_back(std::move(t));
    }
    // Up to six tabs fit without scrolling, so no category arrows are made and both pointers stay
    // null; setSelectedCatPage checks for that.
    if (valid_tabs.size() <= static_cast<std::size_t>(kTabsShown)) return;
    previousCat_ =
        keepIn(UI->buttons, UIUtils::createActionButton("previous_cat", std::nullopt, top + kTabTop,
                                                        left + kCatArrowLeft, layerId(), level(2),
                                                        guarded([this] {
                                                            playSoundFX("menu_click");
                                                            // No bound is tested here: from tab 1 this asks for
                                                            // 0, which setSelectedCatPage clamps back to 1.
                                                            setSelectedCatPage(catPage - 1);
                                                        })));
    nextCat_ = keepIn(UI->buttons, UIUtils::createActionButton("next_cat", std::nullopt,
                                                               top + kTabTop, left + kCatArrowRight,
                                                               layerId(), level(2), guarded([this] {
                                                                   playSoundFX("menu_click");
                                                                   setSelectedCatPage(catPage + 1);
                                                               })));
}

void HeroShopPanel::buildSlots() {
    // Creates the nodes of the four rows once, all hidden. Paging and changing tabs only refill
    // them through fillSlot or hide them through emptySlot; just the item pictures are made anew
    // with each listing.
    auto& group = UI->group("slots");
    const auto text = [&](const SceneParams& box, double size, double minSize,
                          TLJustify alignment) {
        return keepIn(group, panel_text::make(layerId(), "", box, "points", size, minSize, 1,
                                              alignment, level(4)));
    };
    for (int row = 1; row <= kRows; ++row) {
        Slot s;
        // Rows are 97 apart and 92 high, which leaves a gap of 5: row 3 starts at 100 + 2 * 97 =
        // 294 below the panel's top.
        const double sTop = top + kSlotsTop + (row - 1) * kSlotPitch;
        const double sLeft = left + kSlotLeft;
        s.button = keepIn(group, clickButton(picture("btn_slot"), sTop, sLeft, 2,
                                             "shopslot_" + std::to_string(row),
                                             [this, row] { setSelectedSlot(row, 1); }));
        if (s.button) s.button->setVisible(false);
        const double textLeft = sLeft + kSlotTextLeft;
        s.name =
            keepIn(group, panel_text::make(layerId(), "",
                                           {sTop + 4, textLeft, kSlotNameWidth, kSlotNameHeight},
                                           "heading", 26, 14, 1, TLJustify::Left, level(4)));
        s.name->setTextColor(247, 227, 161);
        const double pointsTop = sTop + kSlotPointsTop;
        const char* kinds[] = {"gold", "attack", "defense", "mind"};
        for (const char* kind : kinds) {
            auto icon = keepIn(group, UIUtils::createPointsImage(kind, kSlotPointScale, pointsTop,
                                                                 textLeft, layerId(), level(3)));
            if (icon) icon->setVisible(false);
            s.pointIcons[kind] = icon;
        }
        const double iconWidth = UIUtils::points_info.width * kSlotPointScale;
        // The price and the three point texts all start in this one box. fillSlot moves those an
        // item needs to their own columns, so only the box's size matters in the end.
        const SceneParams priceBox{pointsTop, textLeft + iconWidth + 2, kSlotPointTextWidth,
                                   UIUtils::points_info.height * kSlotPointScale};
        s.price = text(priceBox, 24, 14, TLJustify::Left);
        for (const char* kind : {"attack", "defense", "mind"})
            s.points[kind] = text(priceBox, 24, 14, TLJustify::Left);
        // The badge corner lies 6 + 80 - 40 = 46 in from the slot's top and left, over the lower
        // right part of the picture.
        buildSlotParts(s, sTop + kPictureInset + kPictureSide - kSlotBadgeInset,
                       sLeft + kPictureInset + kPictureSide - kSlotBadgeInset, sTop, sLeft, group);
        TLPlaceOptions at;
        at.layer = layerId();
        at.top = sTop + 4;
        at.left = sLeft + kSlotWidth - kSuggestionInset;
        s.suggestion =
            keepIn(group, TLFactory::createImage(UIUtils::commonPath("suggestion_badge.png"), at));
        if (s.suggestion) s.suggestion->setLevel(level(5));
        // Nothing may show before a listing fills the row, and a shop with no valid tab never gets
        // one.
        for (auto& [kind, t] : s.points)
            t->setVisible(false);
        s.price->setVisible(false);
        s.name->setVisible(false);
        hideNode(s.suggestion);
        slots_.push_back(std::move(s));
    }
}

void HeroShopPanel::buildArrows() {
    // The handlers pass on the neighbouring page number without testing it against the page count;
    // a number past either end is left to setSelectedTabPage.
    const double arrowsTop = top + kSlotsTop;
    previousPage_ =
        keepIn(UI->buttons, UIUtils::createActionButton("previous_big", std::nullopt, arrowsTop,
                                                        left + kPageArrowLeft, layerId(), level(2),
                                                        guarded([this] {
                                                            playSoundFX("menu_click");
                                                            setSelectedTabPage(selectedTabPage - 1);
                                                        })));
    nextPage_ = keepIn(UI->buttons, UIUtils::createActionButton(
                                        "next_big", std::nullopt, arrowsTop, left + kPageArrowRight,
                                        layerId(), level(2), guarded([this] {
                                            playSoundFX("menu_click");
                                            setSelectedTabPage(selectedTabPage + 1);
                                        })));
    pageLabel_ = keepIn(
        UI->labels,
        panel_text::make(layerId(), "",
                         {top + kPageLabelTop, left + kSlotLeft, kSlotWidth, kPageLabelHeight},
                         "content", 24, 14, 1, TLJustify::Center, level(2)));
    // Whether these are needed depends on the tab, so they stay hidden until setSelectedTab has
    // counted its pages.
    for (const auto& b : {previousPage_, nextPage_})
        hideNode(b);
    pageLabel_->setVisible(false);
}

void HeroShopPanel::buildDetail() {
    const double textLeft = left + kDetailTextLeft;
    // Both constants are measured from the panel's left edge, so the width is 616 - 168 = 448
    // wherever the panel stands.
    const double textWidth = kDetailRight - kDetailTextLeft;
    DetailTexts texts;
    texts.nameBox = {top + kDetailTop, textLeft, textWidth, 40};
    texts.descriptionBox = {top + kDetailTop + 44, textLeft, textWidth, 76};
    texts.descriptionSize = 20;
    texts.descriptionLines = 3;
    texts.reasonBox = {top + kReasonTop, textLeft, textWidth, kReasonHeight};
    texts.reasonSize = 20;
    buildDetailTexts(detail_, texts);
    const double pointsLeft = left + kDetailPointsLeft;
    for (const char* kind : {"attack", "defense", "mind", "gold"}) {
        const bool gold = std::string(kind) == "gold";
        // Attack, defense and mind are all built at the same spot and spread along their row by
        // showDetailPoints for each item. Gold has a row of its own, 50 lower, with a wider text.
        const double rowTop = top + (gold ? kDetailPriceTop : kDetailPointsTop);
        buildDetailPoint(detail_, kind, rowTop, pointsLeft,
                         {rowTop, pointsLeft + UIUtils::points_info.width + 2,
                          gold ? 200 : kDetailPointTextWidth, UIUtils::points_info.height});
    }
    // A second name for the same text object, not a copy: whatever hides or changes the gold point
    // does so to the price as well, which is why showDetail shows it again each time.
    detail_.price = detail_.points["gold"];
    buildDetailBadges(detail_, top + kDetailTop + kDetailPictureSide - kLargeBadgeInset,
                      left + kDetailLeft + kDetailPictureSide - kLargeBadgeInset);
    // The two hero badges lie on the same spot, the second in the "body" style for pets.
    // showHeroBadge shows one of them at most, after showDetail has hidden both.
    detail_.heroBadge = UIUtils::createQuantityBadge(true, top + kHeroBadgeTop,
                                                     left + kHeroBadgeLeft, layerId(), level(3));
    detail_.heroBodyBadge = UIUtils::createQuantityBadge(
        true, top + kHeroBadgeTop, left + kHeroBadgeLeft, layerId(), level(3), "body");
    for (auto* b : {&detail_.heroBadge, &detail_.heroBodyBadge}) {
        keepIn(UI->images, b->image);
        keepIn(UI->labels, b->text);
    }
    buyButton_ = keepIn(UI->buttons,
                        UIUtils::createActionButton("small", Lang::text("Inventory", "btn_buy"),
                                                    top + kBuyTop, left + kBuyLeft, layerId(),
                                                    level(2), guarded([this] { buySelected(); })));
    if (buyButton_) buyButton_->name = "btnBuy";
    // Blanks the detail at once. When the shop has no valid tab, updateAll returns early and this
    // is the state that stays.
    showDetail(nullptr);
}

// --- The category window ----------------------------------------------------------

const ShopTab* HeroShopPanel::tab(const std::string& id) const {
    // The pointer returned leads into valid_tabs and holds only while that vector is unchanged;
    // null means the shop has no such tab, or that the filter emptied it.
    for (const auto& t : valid_tabs)
        if (t.id == id) return &t;
    return nullptr;
}

// Moves only the window of the strip. The selected tab and its list stay as they are, even if its
// button is scrolled out of view.
void HeroShopPanel::setSelectedCatPage(int k) {
    if (released() || valid_tabs.empty()) return;
    const int n = static_cast<int>(valid_tabs.size());
    // The last start that still fills the window: ten tabs give 10 - 5 = 5, showing tabs 5 to 10.
    // With three tabs the result would be -2, so it is raised to 1, which also keeps the clamp's
    // range valid.
    const int last = std::max(1, n - (kTabsShown - 1));
    k = std::clamp(k, 1, last);
    catPage = k;
    if (previousCat_) k == 1 ? previousCat_->disable() : previousCat_->enable();
    if (nextCat_) k == last ? nextCat_->disable() : nextCat_->enable();
    // Only a shown button moves x on, so the first one in the window stands at the left end
    // whatever its index. From tab 1 of a full shop the offsets are 74, 157, 240 and, after the
    // wider weapons tab, 335.
    double x = left + kStripLeft;
    for (int i = 1; i <= n; ++i) {
        const ShopTab& t = valid_tabs[static_cast<std::size_t>(i - 1)];
        auto button = tabButton(t.id);
        const bool shown = i >= k && i <= std::min(n, k + kTabsShown - 1);
        if (!button) continue;
        button->setVisible(shown);
        if (!shown) continue;
        button->setTopLeftLocation(top + kTabTop, x);
        x += t.width + kTabGap;
    }
}

// --- Listing --------------------------------------------------------------------------

void HeroShopPanel::setSelectedTab(const std::string& tabId, bool force) {
    if (released()) return;
    // An unforced call for the tab already shown keeps its page, selection and verdicts. Callers
    // that need fresh verdicts must force it.
    if (selectedTabId == tabId && !force) return;
    const ShopTab* t = tab(tabId);
    // Looked up before startListing, so an unknown id leaves the present list in place.
    if (!t) return;
    startListing(tabId);
    for (std::size_t i = 0; i < t->items.size(); ++i) {
        ShopEntry e;
        e.item = t->items[i];
        // Gives the entry its page, row and column. It has to come before the picture is placed,
        // which reads e.row.
        placeNext(e);
        // Without a hero the verdict keeps its default, which allows buying; doPurchaseItem then
        // returns before anything is bought.
        if (hero_) e.verdict = checkCanBuy(*e.item, *hero_);
        const double iTop = top + kSlotsTop + (e.row - 1) * kSlotPitch + kPictureInset;
        const double iLeft = left + kSlotLeft + kPictureInset;
        e.icon = loadEntityImage(*e.item, "", {layerId(), nullptr, iTop, iLeft});
        if (e.icon) {
            const double longer = std::max(e.icon->getOriginalWidth(), e.icon->getOriginalHeight());
            // Fits the longer side to 80 and keeps the proportions: a 160 by 120 picture is scaled
            // by 0.5 to 80 by 60. A picture that reports no size is left unscaled, which avoids
            // dividing by zero.
            if (longer > 0) e.icon->setScale(kPictureSide / longer, kPictureSide / longer);
            e.icon->setTopLeftLocation(iTop, iLeft);
            e.icon->setLevel(level(3));
            // Pictures are loaded for the whole tab, not just its first page, so they start hidden
            // or those of later pages would lie over the first.
            e.icon->setVisible(false);
        }
        list_.push_back(std::move(e));
    }
    // Needs the complete list. Five items take two pages and bring up the arrows and the label,
    // while four fit on one and hide them.
    countPages();
    for (const auto& b : {previousPage_, nextPage_})
        if (b) b->setVisible(pages_ > 1);
    pageLabel_->setVisible(pages_ > 1);
    // The page comes first, because a slot is selected on the page being shown.
    setSelectedTabPage(1);
    setSelectedSlot(1, 1);
}

// Refreshes the stored verdicts and draws nothing. The overlays and the buy button follow only
// when the page and the selection are shown again, as doPurchaseItem does after calling this.
void HeroShopPanel::evaluateAll() {
    if (!hero_) return;
    for (auto& e : list_)
        e.verdict = checkCanBuy(*e.item, *hero_);
}

void HeroShopPanel::updateAll() {
    if (released() || valid_tabs.empty()) return;
    // The strip always returns to its start, but the listing is unforced: if the first tab is
    // already selected, its page and selection stay.
    setSelectedCatPage(1);
    setSelectedTab(valid_tabs.front().id);
}

void HeroShopPanel::updateSelectedKind() {
    if (released() || valid_tabs.empty()) return;
    // value_or hands over a copy of the id, so the reference parameter does not point into
    // selectedTabId while the tab is being listed again. With no selection yet, the first valid
    // tab is used.
    setSelectedTab(selectedTabId.value_or(valid_tabs.front().id), true);
}

// --- Paging and selection ----------------------------------------------------------

void HeroShopPanel::showPage(int page) {
    // The text is set even for a single page, where setSelectedTab keeps the label hidden.
    pageLabel_->setText(Lang::format({"Inventory", "pagination"}, {page, pages_}));
    showSlots(page);
}

void HeroShopPanel::emptySlot(const Slot& s) {
    // Clears a row the page has no item for: six items leave rows 3 and 4 of page 2 empty. The
    // nodes are only hidden, since the next page may fill them again.
    hideNode(s.button);
    s.name->setVisible(false);
    s.price->setVisible(false);
    for (auto& [kind, icon] : s.pointIcons)
        hideNode(icon);
    for (auto& [kind, t] : s.points)
        t->setVisible(false);
    hideNode(s.overlay);
    hideNode(s.suggestion);
}

void HeroShopPanel::fillSlot(const Slot& s, const ShopEntry& e) {
    const Entity& item = *e.item;
    panel_text::setFitted(*s.name, item.ent.name, 26, 14);
    s.name->setVisible(true);
    const double iconWidth = UIUtils::points_info.width * kSlotPointScale;
    const double rowTop = top + kSlotsTop + (e.row - 1) * kSlotPitch + kSlotPointsTop;
    double x = left + kSlotLeft + kSlotTextLeft;
    // Puts one icon and its text in the next free column and moves x on by 135, so the values
    // close up without gaps: gold at 160 from the panel's left, then 295, then 430. A missing icon
    // leaves its space empty but still shows the text.
    const auto place = [&](const std::string& kind, const std::shared_ptr<TLText>& text,
                           const std::string& value) {
        if (const auto& icon = s.pointIcons.at(kind)) {
            icon->setTopLeftLocation(rowTop, x);
            icon->setVisible(true);
        }
        text->setTopLeftLocation(rowTop, x + iconWidth + 2);
        panel_text::setFitted(*text, value, 24, 14);
        text->setVisible(true);
        x += kSlotPointPitch;
    };
    // The row still holds the points of its previous item. Without this, an attack value would
    // stay visible under an item that has none.
    for (auto& [kind, icon] : s.pointIcons)
        hideNode(icon);
    for (auto& [kind, t] : s.points)
        t->setVisible(false);
    place("gold", s.price, UIUtils::wholeNumberText(item_facts::price(item)));
    // at() throws for a kind the slot was not built with, so a new kind returned by detailPoints
    // must also be added to the lists in buildSlots.
    for (const auto& [kind, value] : detailPoints(item))
        place(kind, s.points.at(kind), value);
    if (const auto number = badgeNumber(item))
        showQuantityBadge(item.armorKind() == "pet" ? s.bodyBadge : s.badge, *number);
    if (s.overlay) s.overlay->setVisible(!e.verdict.canBuy);
    if (s.suggestion) s.suggestion->setVisible(isSuggested(item));
}

void HeroShopPanel::showDetail(const ShopEntry* e) {
    // Everything is hidden first and then only what this item has is shown, so nothing of the last
    // selection is left over. Null stops after the hiding and leaves the detail blank.
    detail_.clear();
    for (const auto* b : {&detail_.heroBadge, &detail_.heroBodyBadge})
        hideQuantityBadge(*b);
    hideDetailPoints(detail_);
    detail_.reason->setVisible(false);
    hideNode(buyButton_);
    if (!e) {
        detail_.name->setVisible(false);
        detail_.description->setVisible(false);
        return;
    }
    Entity& item = *e->item;
    const double pictureLeft = left + kDetailLeft;
    showDetailPicture(detail_, item, top + kDetailTop, pictureLeft, std::nullopt);
    panel_text::setFitted(*detail_.name, item.ent.name, 32, 16);
    detail_.name->setVisible(true);
    // This size replaces the one given in buildDetail each time an item is shown: 24 for Russian,
    // 20 for other languages, shrunk to no less than 11 to fit three lines.
    const double descriptionSize = Lang::settingCode() == "ru" ? 24 : 20;
    panel_text::setFitted(*detail_.description, item.ent.description, descriptionSize, 11, 3);
    detail_.description->setVisible(true);

    showDetailPoints(detail_, detailPoints(item), top + kDetailPointsTop, left + kDetailPointsLeft,
                     UIUtils::points_info.width + 2 + kDetailPointTextWidth);
    const bool pet = item.armorKind() == "pet";
    if (const auto number = badgeNumber(item)) detail_.showBadge(pet, *number);
    showHeroBadge(item);

    // The reason and the buy button exclude each other. Both were hidden above, so a refused item
    // simply never gets its button back.
    if (!e->verdict.canBuy) {
        panel_text::setFitted(*detail_.reason, e->verdict.reasonText, 20, 12, 2);
        detail_.reason->setVisible(true);
    } else if (buyButton_) {
        const std::string label =
            Lang::text("Inventory", e->verdict.canBuyMore ? "btn_buy_more" : "btn_buy");
        buyButton_->setText(label);
        // The new text may be longer than the last one, and its length depends on the language, so
        // the label is fitted again after each change.
        if (buyButton_->getLabel())
            panel_text::setFittedLabel(*buyButton_->getLabel(), label, 32, 14);
        buyButton_->setVisible(true);
    }
    // The price is shown for refused items too, after hideDetailPoints has cleared the point rows.
    if (const auto& icon = detail_.pointIcons.at("gold")) icon->setVisible(true);
    panel_text::setFitted(*detail_.price, UIUtils::wholeNumberText(item_facts::price(item)), 28,
                          16);
    detail_.price->setVisible(true);

    const auto* itm = item.inventoryItem();
    // The same test as the first rule of checkCanBuy, so the class pictures go with a class
    // refusal and not with one over gold or ownership.
    if (hero_ && itm && !itm->canHeroUse(*hero_)) {
        showClassPictos(detail_, item, 3);
        placePictos(detail_, top + kPictosTop, pictureLeft, kPictosPerRow, kPictoPitch);
    }
}

void HeroShopPanel::showHeroBadge(const Entity& item) {
    using namespace item_facts;
    if (!hero_) return;
    std::optional<double> number;
    const Entity* owned = nullptr;
    if (isWeapon(item)) {
        // An item with unlimited uses, or with no count, has nothing to compare with the hero's
        // own, so no badge is shown.
        if (charges(item).value_or(-1) == -1) return;
        owned = hero_->getSimilarItemFromInventory(item.ent.entityClass, item);
        if (owned) number = charges(*owned).value_or(-1);
    } else if (isArmor(item)) {
        if (charges(item).value_or(-1) == -1) return;
        // A worn piece of this kind takes precedence, and the inventory is searched only when none
        // is worn. The number is then set only if the piece found has the same base class: a
        // different helmet on the hero's head gives no badge.
        auto worn = hero_->armors.find(item.armorKind());
        owned = worn != hero_->armors.end() && worn->second
                    ? worn->second.get()
                    : hero_->getSimilarItemFromInventory(item.ent.entityClass, item);
        if (owned && owned->ent.baseClassId == item.ent.baseClassId)
            number = charges(*owned).value_or(-1);
    } else {
        // Potions, spells and other items that are neither weapon nor armour show the units owned
        // instead of uses.
        owned = hero_->getSimilarItemFromInventory(item.ent.entityClass, item);
        if (owned) number = static_cast<double>(quantity(*owned));
    }
    // No number means nothing comparable is owned, and -1 means the owned one is unlimited;
    // neither shows a badge. A count of 0 does, so a used up weapon reads 0.
    if (!number || *number == -1) return;
    showQuantityBadge(item.armorKind() == "pet" ? detail_.heroBodyBadge : detail_.heroBadge,
                      *number);
}

// --- Release --------------------------------------------------------------------------

void HeroShopPanel::dropOwnState() {
    // Whoever still holds the panel would otherwise keep these nodes alive through it. Afterwards
    // pageLabel_ is null, and since setSelectedTab and showPage use it unchecked, the released()
    // tests at the public entry points have to come first.
    buyButton_ = previousPage_ = nextPage_ = previousCat_ = nextCat_ = nullptr;
    pageLabel_.reset();
}

}  // namespace cragholm
