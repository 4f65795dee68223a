#pragma once
// The fixture of the shop tests: the hero panel fixture with shops made from
// the game's item definitions (the village's shop of every priced item, or
// a character's shop from its JSON) and a shop panel on the host scene's
// layer whose reports are recorded, purchases included.
#include <memory>
#include <string>
#include <vector>

#include "entities/characters/shop.hpp"
#include "hero_ui/shop/ui_hero_shop.hpp"
#include "support/hero_ui/hero_ui_fixture.hpp"

namespace cragholm::test {

class ShopFixture : public HeroUiFixture {
  public:
    // A character's shop: {"potions": [{"class": "healing_potion"}], ...}.
    static std::shared_ptr<Shop> shopOf(const Json& json) {
        auto shop = Shop::fromJSON(json);
        EXPECT_TRUE(shop);
        return shop;
    }
    HeroInventoryCallbacks shopCallbacks() {
        HeroInventoryCallbacks cb = recordingCallbacks();
        cb.onItemPurchased = [this](const std::shared_ptr<Entity>& item, HeroPanel*) {
            reports.push_back("purchased " + item->ent.classId);
        };
        return cb;
    }
    std::shared_ptr<HeroShopPanel> makeShopPanel(std::shared_ptr<Shop> shop,
                                                 const std::shared_ptr<Hero>& hero) {
        return UIHeroShop::create(100, -1, getSceneParams(), std::move(shop), hero, nullptr,
                                  host->layerId(), 1, shopCallbacks(), host->id());
    }
    // The ids of the tabs shown in the strip, in order.
    static std::vector<std::string> shownTabs(const HeroShopPanel& p) {
        std::vector<std::string> ids;
        for (const auto& t : p.valid_tabs)
            if (shown(p.tabButton(t.id))) ids.push_back(t.id);
        return ids;
    }
    static std::string selectedId(const HeroShopPanel& p) {
        const auto* e = p.selectedEntry();
        return e ? e->item->ent.classId : "";
    }
    // Selects the entry of that class id on the shown tab (its page first).
    static void select(HeroShopPanel& p, const std::string& classId) {
        for (const auto& e : p.entries())
            if (e.item->ent.classId == classId) {
                p.setSelectedTabPage(e.page);
                p.setSelectedSlot(e.row, e.col);
                return;
            }
        ADD_FAILURE() << "no " << classId << " on the tab";
    }
};

}  // namespace cragholm::test
