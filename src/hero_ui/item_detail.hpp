#pragma once
// What the inventory and equipment panels share in showing one item: the
// detail's picture, quantity badges and class pictograms, the point texts,
// and the confirmation dialogs of a drop, a sale and an upgrade.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "entities/items/weapon.hpp"
#include "tiralon/tl_object.hpp"
#include "ui/effects/clear_ui_elements.hpp"
#include "ui/popups/popup_confirm.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm {

class Entity;
class Hero;

// The detail's parts common to both panels.
struct ItemDetail {
    std::shared_ptr<TLObject> picture;  // the selected item's, remade per selection
    UIUtils::QuantityBadge badge, bodyBadge;
    std::vector<std::shared_ptr<TLObject>> pictos;  // the shown ones, in order

    // Removes the picture and hides the badges and pictograms.
    void clear();
    // Shows a number on the badge (the "body" one for a pet).
    void showBadge(bool pet, double number);
};

// The pictograms of the native hero classes allowed to use an item, each
// made on first need and kept for the panel's life.
class ClassPictos {
  public:
    // The pictograms for the item's allowed native classes, made on the
    // layer at the level and scale (new ones join `group`), all hidden.
    std::vector<std::shared_ptr<TLObject>> forItem(const Entity& item, const std::string& layerId,
                                                   int level, double scale,
                                                   UIUtils::UIElements& group);
    void clear() { byClass_.clear(); }

  private:
    std::map<std::string, std::shared_ptr<TLObject>> byClass_;
};

// The detail's points of an item by class, in their order, as shown:
// attack and defense of weapons and armour ("+N", or "-N" of a handicap),
// the mind of a spell.
std::vector<std::pair<std::string, std::string>> detailPoints(const Entity& item);
// "+N" and "-N" of the detail's points (whole numbers).
std::string plusText(double value);
std::string minusText(double value);
// A point of the upgrade dialog: "+N" above 0, "-N" of the absolute value
// below 0, none for 0.
std::optional<PointValue> signedPoint(int value);

// The confirmation of dropping ("drop") or selling ("sell") one item: its
// picture and name, the mode's message, the mode's button and "keep",
// closable; `price` shows the gold it sells for.
ConfirmOptions dropConfirmation(const std::shared_ptr<Entity>& item,
                                const std::shared_ptr<Hero>& hero, const std::string& mode,
                                bool price);
// The confirmation of an upgrade: the cost and the new values.
ConfirmOptions upgradeConfirmation(const std::shared_ptr<Entity>& item,
                                   const std::shared_ptr<Hero>& hero, const UpgradeInfo& info);

}  // namespace cragholm
