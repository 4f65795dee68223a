#pragma once
// Articles, potions and spells: items with no rules of their own beyond
// their components and their prices. They stack: an instance stands for
// `quantity` units. Potions and spells carry magic effects, applied when one
// unit is used; a spell also costs its `mind` in mana to cast.
#include <memory>
#include <string>

#include "entities/registry/entity.hpp"
#include "entities/registry/item_components.hpp"

namespace cragholm {

// What one unit of a stacked item sells for: 0 when none is left, else the
// price x 0.75 rounded down. Selling several is the caller's product.
double unitSellPrice(double price, long quantity);

// What every stacked item has: the inventory item component and the unit
// prices.
class StackItem : public Entity {
  public:
    InventoryItemComponent itm;
    InventoryItemComponent* inventoryItem() override { return &itm; }

    // The price of one unit.
    double buyPrice() const { return itm.price; }
    double sellPrice() const { return unitSellPrice(itm.price, itm.quantity); }
};

// A stacked item that also carries magic effects.
class MagicStackItem : public StackItem {
  public:
    MagicItemComponent mag;
    MagicItemComponent* magicItem() override { return &mag; }
};

class Article : public EntityOf<Article, StackItem> {
  public:
    static constexpr const char* kEntityClass = "Article";
};

class Potion : public EntityOf<Potion, MagicStackItem> {
  public:
    static constexpr const char* kEntityClass = "Potion";
};

class Spell : public EntityOf<Spell, MagicStackItem> {
  public:
    static constexpr const char* kEntityClass = "Spell";

    // The mana one cast costs: the spell's mind.
    double getMana() const { return mag.mind; }
};

class ArticleClass : public EntityClass {
  public:
    std::string name() const override { return Article::kEntityClass; }
    std::shared_ptr<Entity> create(const std::string& classId, const std::string& package) override;
    std::string missingDefinitionMessage() const override {
        return "Cannot Load Article Class File :";
    }
};

class PotionClass : public EntityClass {
  public:
    std::string name() const override { return Potion::kEntityClass; }
    std::shared_ptr<Entity> create(const std::string& classId, const std::string& package) override;
    std::string missingDefinitionMessage() const override {
        return "Cannot Load Potion Class File :";
    }
};

class SpellClass : public EntityClass {
  public:
    std::string name() const override { return Spell::kEntityClass; }
    std::shared_ptr<Entity> create(const std::string& classId, const std::string& package) override;
    std::string missingDefinitionMessage() const override {
        return "Cannot Load Spell Class File :";
    }
};

}  // namespace cragholm
