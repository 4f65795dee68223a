#include "hero_ui/shop/popup_buy_item.hpp"

#include <algorithm>
#include <cmath>

#include "core/lang.hpp"
#include "core/sound.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/entity_images.hpp"
#include "hero_ui/item_facts.hpp"
#include "hero_ui/panel_text.hpp"
#include "ui/popups/popup_keyboard_input.hpp"
#include "ui/scenes/scene.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm {

namespace {

// The layout, in design units from the popup's box (600 by 512).
constexpr double kBoxWidth = 600, kBoxHeight = 512;
constexpr double kMargin = 36, kGap = 16;
constexpr double kContentTop = 100, kImageSide = 128;
constexpr int kLevel = 10;
constexpr int kMaxDigits = 6;

class BuyItemPopup final : public Popup<long> {
  public:
    BuyItemPopup(std::shared_ptr<Entity> item, Callback done)
        : Popup("PopupBuyItem", std::move(done)), item_(std::move(item)) {}

  protected:
    void build() override {
        unitPrice_ = item_facts::price(*item_);
        keep("shade", UIUtils::createPopupShade(layerId()));
        box_ = UIUtils::centredBox(kBoxWidth, kBoxHeight);
        keep("bg", UIUtils::createPopupBackground(box_, layerId()));
        const double closeWidth = UIUtils::action_btn_info().at("close").width;
        keep("btnClose", UIUtils::createActionButton("close", std::nullopt, box_.top + kGap,
                                                     box_.left + kBoxWidth - kGap - closeWidth,
                                                     layerId(), kLevel, guarded([this] {
                                                         playSoundFX("menu_click");
                                                         close(0);
                                                     })));
        keep("title", panel_text::make(layerId(), Lang::text("BuyItem", "title"),
                                       {box_.top + kGap, box_.left + kMargin,
                                        kBoxWidth - kMargin - closeWidth - 2 * kGap, 48},
                                       "heading", 42, 26, 1, TLJustify::Left, kLevel));
        buildContent();
        buildButtons();
    }

    KeyAnswer onBack() override {
        close(0);
        return KeyAnswer::handled;
    }
    KeyAnswer onEnter() override {
        close(1);
        return KeyAnswer::handled;
    }

  private:
    void buildContent() {
        const double top = box_.top + kContentTop;
        double messageLeft = box_.left + kMargin;
        if (auto path = EntityImages::imagePath(*item_)) {
            if (auto image =
                    keep("image", TLFactory::createImage(*path, place(top, messageLeft)))) {
                image->setLevel(kLevel);
                const double longer =
                    std::max(image->getOriginalWidth(), image->getOriginalHeight());
                if (longer > kImageSide) {
                    image->setScale(kImageSide / longer, kImageSide / longer);
                    image->setTopLeftLocation(top, messageLeft);
                }
                messageLeft += kImageSide + kGap;
            }
        }
        keep("message",
             panel_text::make(
                 layerId(), Lang::format({"BuyItem", "message"}, {item_->ent.name}),
                 {top, messageLeft, box_.left + kBoxWidth - kMargin - messageLeft, kImageSide + 60},
                 "content", 32, 20, 5, TLJustify::Left, kLevel));
    }

    void buildButtons() {
        const auto& large = UIUtils::action_btn_info().at("large");
        const double top = box_.top + kBoxHeight - kMargin - large.height;
        const double lefts[] = {box_.left + kMargin, box_.left + (kBoxWidth - large.width) / 2,
                                box_.left + kBoxWidth - kMargin - large.width};
        button("btnBuy1", "btn_buy1", top, lefts[0], [this] { close(1); });
        button("btnBuy10", "btn_buy10", top, lefts[1], [this] { close(10); });
        button("btnBuyQ", "btn_buyQ", top, lefts[2], [this] { askCount(); });
        above("1", 1, lefts[0], top);
        above("10", 10, lefts[1], top);
    }

    void button(const char* name, const char* key, double top, double left,
                std::function<void()> act) {
        const std::string label = Lang::text("BuyItem", key);
        auto b = UIUtils::createActionButton("large", label, top, left, layerId(), kLevel,
                                             guarded([act = std::move(act)] {
                                                 playSoundFX("menu_click");
                                                 act();
                                             }));
        if (b && b->getLabel()) panel_text::setFitted(*b->getLabel(), label, 32, 18);
        keep(name, b);
    }

    // The count's badge over a button, a gold icon and the price of that many.
    void above(const std::string& suffix, long count, double left, double buttonTop) {
        const auto& info = UIUtils::quantity_badge_info().at("small");
        const double top = buttonTop - info.textHeight - 6;
        auto badge = UIUtils::createQuantityBadge(false, top, left, layerId(), kLevel + 1);
        keep("badge" + suffix, badge.image);
        keep("badgeText" + suffix, badge.text)->setText(std::to_string(count));
        const double iconLeft = left + info.textWidth + 4;
        keep("gold" + suffix,
             UIUtils::createPointsImage("gold", 0.8, top + 6, iconLeft, layerId(), kLevel));
        const double priceLeft = iconLeft + UIUtils::points_info.width * 0.8 + 2;
        const double figure = std::trunc(unitPrice_ * static_cast<double>(count));
        const double size = figure >= 10000 ? 28 : 32;
        keep("price" + suffix,
             panel_text::make(layerId(), UIUtils::wholeNumberText(figure),
                              {top, priceLeft, left + 148 - priceLeft + 40, info.textHeight},
                              "points", size, size, 1, TLJustify::Left, kLevel));
    }

    void askCount() {
        KeyboardInputOptions ask;
        ask.title = Lang::text("BuyItem", "title_Q");
        ask.maxLength = kMaxDigits;
        ask.mode = KeyboardMode::price;
        const double unit = unitPrice_;
        ask.priceFunction = [unit](double value) { return unit * value; };
        std::weak_ptr<Scene> weak = weak_from_this();
        showPopupKeyboardInput(std::move(ask), [weak](const KeyboardResult& r) {
            auto self = std::static_pointer_cast<BuyItemPopup>(weak.lock());
            if (self) self->close(static_cast<long>(std::max(0.0, std::trunc(r.number))));
        });
    }

    std::shared_ptr<Entity> item_;
    SceneParams box_;
    double unitPrice_ = 0;
};

}  // namespace

void showPopupBuyItem(const std::shared_ptr<Entity>& item,
                      std::function<void(long quantity)> onPopupClosed) {
    if (!item) {
        if (onPopupClosed) onPopupClosed(0);
        return;
    }
    Scene::open<BuyItemPopup>(item, std::move(onPopupClosed));
}

}  // namespace cragholm
