/*
 * Sells the current hero one meal. showPopupTavern refuses to open without a hero; build works out
 * the price once and shows it under the picture, beside the message and above the two buttons.
 * Refusing closes the popup through leave, while the buy button and the Enter key share buy, whose
 * outcome goes to afterPurchase in the base class.
 */
#include "village/upkeep/popup_tavern.hpp"

#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/sound.hpp"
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
constexpr double kPictureWidth = 280, kPictureHeight = 200;
constexpr double kGap = 16;
constexpr double kPriceTop = PopupFrame::kContentTop + kPictureHeight + kGap;

class TavernPopup final : public UpkeepPopup {
  public:
    TavernPopup(std::shared_ptr<Hero> hero, Callback done)
        : UpkeepPopup("PopupTavern", std::move(hero), std::move(done)) {}

  protected:
    void build() override {
        // Worked out before anything is drawn and kept for buy, so the price shown and the price
        // charged come from one value even if the hero changes while the popup is open.
        price_ = HeroUpkeep::tavernMealPrice(*hero_);
        const auto frame = keepFrame(Lang::text("Tavern", "title"));
        const SceneParams& box = frame.box;

        auto picture = keep(
            "picture",
            TLFactory::createImage(UIUtils::commonPath("tavern/tavern.png"),
                                   place(box.top + PopupFrame::kContentTop, box.left + kEdge)));
        if (picture) picture->setLevel(kLevel);
        const double messageLeft = kEdge + kPictureWidth + kGap;
        // Measured from the frame's corner; the pictures and buttons take scene positions and so
        // add box.top and box.left.
        keep("message", PopupFrame::text(frame, layerId(), Lang::text("Tavern", "message"),
                                         {PopupFrame::kContentTop, messageLeft,
                                          PopupFrame::kWidth - kEdge - messageLeft, kPictureHeight},
                                         "content", 30));

        // The price, centred under the picture.
        constexpr double kPriceWidth = 100;
        const double iconWidth = UIUtils::points_info.width;
        // Centres the icon and the price's box together under the picture: an icon 40 wide leaves
        // 280 - 40 - 100 = 140, so the icon starts 70 in from the picture's left edge.
        const double priceLeft = kEdge + (kPictureWidth - iconWidth - kPriceWidth) / 2;
        keep("priceIcon", UIUtils::createPointsImage("gold", 1, box.top + kPriceTop,
                                                     box.left + priceLeft, layerId(), kLevel));
        keep("price", PopupFrame::text(frame, layerId(), UIUtils::wholeNumberText(price_),
                                       {kPriceTop, priceLeft + iconWidth + 8, kPriceWidth,
                                        UIUtils::points_info.height},
                                       "points", 34));

        const double buttonWidth = UIUtils::action_btn_info().at("xlarge").width;
        // Leaving here reports false, since a purchase closes the popup at once and none can have
        // happened before.
        keep("btnNo", UIUtils::createActionButton("xlarge", Lang::text("Tavern", "btn_no"),
                                                  box.top + PopupFrame::kButtonsTop,
                                                  box.left + PopupFrame::kCorner, layerId(), kLevel,
                                                  guarded([this] {
                                                      playSoundFX("menu_click");
                                                      leave();
                                                  })));
        // Set from the frame's right corner by the button's own width, so the two buttons mirror
        // each other.
        keep("btnBuy",
             UIUtils::createActionButton(
                 "xlarge", Lang::text("Tavern", "btn_buy"), box.top + PopupFrame::kButtonsTop,
                 box.left + PopupFrame::kWidth - PopupFrame::kCorner - buttonWidth, layerId(),
                 kLevel, guarded([this] {
                     playSoundFX("menu_click");
                     buy();
                 })));
    }

    KeyAnswer onEnter() override {
        buy();
        return KeyAnswer::handled;
    }

  private:
    void buy() {
        afterPurchase(HeroUpkeep::buyTavernMeal(*hero_, price_), Lang::text("Tavern", "need_gold"));
    }

    double price_ = 0;
};

}  // namespace

void showPopupTavern(std::function<void(bool heroUpdated)> onPopupClosed) {
    auto hero = session().hero;
    // The popup dereferences its hero as soon as it is built, so a missing one has to be answered
    // here. The callback may be empty and is tested first.
    if (!hero) {
        print("[WARN] Tavern> No current hero");
        if (onPopupClosed) onPopupClosed(false);
        return;
    }
    // The popup shares ownership of the hero, which stays alive until it closes even if the
    // session takes another.
    Scene::open<TavernPopup>(std::move(hero), std::move(onPopupClosed));
}

}  // namespace cragholm
