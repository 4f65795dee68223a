#pragma once
// The fixture of the chest tests: the hero panel fixture with a chest filled
// from the game's item definitions and helpers that read the chest panel.
#include <memory>
#include <string>
#include <vector>

#include "hero_ui/chest/ui_hero_inventory_chest.hpp"
#include "support/hero_ui/hero_ui_fixture.hpp"
#include "world/progress/hero_chest.hpp"

namespace cragholm::test {

class ChestFixture : public HeroUiFixture {
  public:
    // Puts an item into the chest by the chest's own rule; the entry it is now in.
    std::shared_ptr<Entity> store(HeroChest& chest, const std::string& cls,
                                  const std::string& classId, long quantity = 1,
                                  const Json& overrides = Json()) {
        Json o = overrides.is_object() ? overrides : Json::object();
        if (cls == "Potion" || cls == "Spell" || cls == "Article") o["quantity"] = quantity;
        auto it = item(cls, classId, o);
        chest.addToInventory(cls, it);
        return chest.list(cls)->back();
    }
    std::shared_ptr<HeroInventoryChestPanel> makeChestPanel(const std::shared_ptr<Hero>& hero,
                                                            const std::shared_ptr<HeroChest>& c) {
        return UIHeroInventoryChest::create(75, -1, getSceneParams(), hero, c, host->layerId(), 1,
                                            recordingCallbacks());
    }
    static std::string selectedId(const HeroInventoryChestPanel& p) {
        const auto* e = p.selectedEntry();
        return e ? e->item->ent.classId : "";
    }
    // The class ids of the shown tab's entries, in order.
    static std::vector<std::string> listed(const HeroInventoryChestPanel& p) {
        std::vector<std::string> ids;
        for (const auto& e : p.entries())
            ids.push_back(e.item->ent.classId);
        return ids;
    }
    // The text of a slot's shown badge ("" when none shows).
    static std::string badgeOf(const HeroInventoryChestPanel& p, int row, int col) {
        const auto& s = p.slot(row, col);
        for (const auto* b : {&s.badge, &s.bodyBadge})
            if (shown(b->text)) return b->text->getText();
        return "";
    }
};

}  // namespace cragholm::test
