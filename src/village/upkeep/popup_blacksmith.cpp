/*
 * Sells extra uses for one weapon or armour piece. showPopupBlacksmith opens the popup only for a
 * hero and an item that can be repaired; build then lays out the picture, the message and a row of
 * repair buttons with their prices. Both the buttons and the Enter key lead to repair, which hands
 * the outcome of HeroUpkeep::buyRepair to afterPurchase in the base class. That either closes the
 * popup reporting a change or leaves it open under a toast.
 */
#include "village/upkeep/popup_blacksmith.hpp"

#include <array>

#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/sound.hpp"
#include "core/text_format.hpp"
#include "entities/items/armor_fields.hpp"
#include "entities/items/weapon_fields.hpp"
#include "entities/registry/entity.hpp"
#include "ui/entity_pictures.hpp"
#include "ui/ui_utils.hpp"
#include "village/popup_frame.hpp"
#include "village/upkeep/upkeep_popup.hpp"
#include "world/hero/hero.hpp"
#include "world/hero/hero_upkeep.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

using PopupFrame::kEdge;
using PopupFrame::kLevel;

// The layout inside the frame (600 by 512).
constexpr double kPictureSide = 128;
constexpr double kGap = 16;
constexpr double kButtonsTop = 420;
constexpr double kPriceScale = 0.8;
constexpr double kPriceWidth = 64;

class BlacksmithPopup final : public UpkeepPopup {
  public:
    BlacksmithPopup(std::shared_ptr<Hero> hero, std::shared_ptr<Entity> item, Callback done)
        : UpkeepPopup("PopupBlacksmith", std::move(hero), std::move(done)),
          item_(std::move(item)) {}

  protected:
    void build() override {
        const auto frame = keepFrame(Lang::text("Blacksmith", "title"));
        const SceneParams& box = frame.box;

        if (auto picture = keep("picture", loadEntityImage(*item_, "",
                                                           place(box.top + PopupFrame::kContentTop,
                                                                 box.left + kEdge)))) {
            picture->setLevel(kLevel);
            const double w = picture->getOriginalWidth(), h = picture->getOriginalHeight();
            // The two axes are scaled separately, so a picture of 64 by 128 gets factors 2 and 1
            // and ends up square. The test for positive sizes keeps the divisions below from
            // dividing by zero. The corner is set again after scaling so that it lies at the
            // content's top left whatever the scaling did to it.
            if (w > 0 && h > 0 && (w != kPictureSide || h != kPictureSide)) {
                picture->setScale(kPictureSide / w, kPictureSide / h);
                picture->setTopLeftLocation(box.top + PopupFrame::kContentTop, box.left + kEdge);
            }
        }
        const double messageLeft = kEdge + kPictureSide + kGap;
        // This rectangle is measured from the frame's own corner, while the picture above is
        // placed in scene units with box.top and box.left added.
        keep("message", PopupFrame::text(frame, layerId(), message(),
                                         {PopupFrame::kContentTop, messageLeft,
                                          PopupFrame::kWidth - kEdge - messageLeft, kPictureSide},
                                         "content", 30));
        buildChoices(frame);
    }

    KeyAnswer onEnter() override {
        // Enter buys the first choice, the one on the left button.
        repair(HeroUpkeep::kRepairChoices[0]);
        return KeyAnswer::handled;
    }

  private:
    // A piece is worn out only once it has no use left; one with uses left
    // is told how many it has.
    std::string message() const {
        // Stays -1 for an item with neither weapon nor armour fields, which then gets the same
        // text as a worn-out one. With 3 uses left the text is "message_used" and names the 3;
        // with 0 it is "message".
        long left = -1;
        if (const auto* w = weaponFieldsOf(item_.get()))
            left = w->num_attack;
        else if (const auto* a = armorFieldsOf(item_.get()))
            left = a->num_defense;
        if (left > 0)
            return Lang::format({"Blacksmith", "message_used"},
                                {item_->ent.name, static_cast<double>(left)});
        return formatText(Lang::text("Blacksmith", "message"), {item_->ent.name});
    }

    // The three repairs along the bottom: left, centre, right.
    void buildChoices(const PopupFrame::Frame& frame) {
        const SceneParams& box = frame.box;
        const double w = UIUtils::action_btn_info().at("large").width;
        // With a frame 600 wide and buttons 160 wide, the middle one starts at 220.
        const std::array<double, 3> lefts = {PopupFrame::kCorner, (PopupFrame::kWidth - w) / 2,
                                             PopupFrame::kWidth - PopupFrame::kCorner - w};
        const auto& badgeInfo = UIUtils::quantity_badge_info().at("small");
        const double iconWidth = UIUtils::points_info.width * kPriceScale;
        const double iconHeight = UIUtils::points_info.height * kPriceScale;
        // The same index picks the place and the number of uses, so kRepairChoices needs an entry
        // for each place here.
        for (std::size_t i = 0; i < lefts.size(); ++i) {
            const int uses = HeroUpkeep::kRepairChoices[i];
            // The number is also the suffix of the kept names, as in "btnRepair10", so the choices
            // must differ from each other.
            const std::string n = std::to_string(uses);
            const double left = box.left + lefts[i];
            const double top = box.top + kButtonsTop;
            // The uses are captured by value because the loop's variables are gone by the time the
            // button is tapped.
            keep("btnRepair" + n,
                 UIUtils::createActionButton("large", Lang::text("Blacksmith", "btn_repair"), top,
                                             left, layerId(), kLevel, guarded([this, uses] {
                                                 playSoundFX("menu_click");
                                                 repair(uses);
                                             })));
            // The uses on a badge at the button's right end, the price
            // above its left part.
            auto badge = UIUtils::createQuantityBadge(false, top - badgeInfo.textHeight / 2 - 4,
                                                      left + w - badgeInfo.textWidth * 2 / 3,
                                                      layerId(), kLevel + 2);
            keep("badge" + n, badge.image);
            if (badge.text) {
                badge.text->setText(n);
                keep("uses" + n, badge.text);
            }
            const double priceTop = top - iconHeight - 14;
            keep("priceIcon" + n, UIUtils::createPointsImage("gold", kPriceScale, priceTop,
                                                             left + 6, layerId(), kLevel));
            // This number is for display: buyRepair is given the item and the uses, not the price
            // shown. An item without a price would show 0.
            const double price = HeroUpkeep::repairPrice(*item_, uses).value_or(0);
            keep("price" + n, UIUtils::createRoleText(
                                  layerId(), UIUtils::wholeNumberText(price),
                                  {priceTop, left + 6 + iconWidth + 4, kPriceWidth, iconHeight},
                                  "points", 28, TLJustify::Left, kLevel));
        }
    }

    void repair(int uses) {
        afterPurchase(HeroUpkeep::buyRepair(*hero_, *item_, uses),
                      Lang::text("Blacksmith", "need_gold"));
    }

    std::shared_ptr<Entity> item_;
};

}  // namespace

void showPopupBlacksmith(std::shared_ptr<Entity> item,
                         std::function<void(bool heroUpdated)> onPopupClosed) {
    auto hero = session().hero;
    // Checked before opening, because the popup dereferences both the hero and the item without
    // testing them again.
    if (!hero || !item || !HeroUpkeep::canRepair(*item)) {
        print("[WARN] Blacksmith> Nothing to repair:", item ? item->ent.entityId : "no item",
              hero ? "" : "(no current hero)");
        if (onPopupClosed) onPopupClosed(false);
        return;
    }
    Scene::open<BlacksmithPopup>(std::move(hero), std::move(item), std::move(onPopupClosed));
}

}  // namespace cragholm
