#include "hero_ui/popup_drop_item.hpp"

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

struct DropAnswer {
    std::optional<int> result;
    std::optional<double> quantity;
};

class DropItemPopup final : public Popup<DropAnswer> {
  public:
    DropItemPopup(std::shared_ptr<Entity> item, std::string mode, DropItemCallback done)
        : Popup("PopupDropItem",
                [done = std::move(done)](DropAnswer a) {
                    if (done) done(a.result, a.quantity);
                }),
          item_(std::move(item)),
          mode_(std::move(mode)) {}

  protected:
    void build() override {
        const SceneParams scene = getSceneParams();
        TLShapeOptions shade;
        shade.layer = layerId();
        shade.rgb = {0, 0, 0};
        if (auto rect = keep("shade", TLFactory::createRect(scene.top, scene.left, scene.width,
                                                            scene.height, shade))) {
            rect->setAlpha(0.75);
            rect->setLevel(0);
        }
        box_ = UIUtils::centredBox(kBoxWidth, kBoxHeight);
        keep("bg", UIUtils::createPopupBackground(box_, layerId()));
        const double closeWidth = UIUtils::action_btn_info().at("close").width;
        keep("btnClose", UIUtils::createActionButton("close", std::nullopt, box_.top + kGap,
                                                     box_.left + kBoxWidth - kGap - closeWidth,
                                                     layerId(), kLevel, guarded([this] {
                                                         playSoundFX("menu_click");
                                                         close({});
                                                     })));
        keep("title", panel_text::make(layerId(), text("title"),
                                       {box_.top + kGap, box_.left + kMargin,
                                        kBoxWidth - kMargin - closeWidth - 2 * kGap, 48},
                                       "heading", 42, 26, 1, TLJustify::Left, kLevel));
        buildContent();
        unitPrice_ = item_facts::sellPrice(*item_);
        buildButtons();
    }

    KeyAnswer onBack() override {
        close({});
        return KeyAnswer::handled;
    }

  private:
    std::string text(const char* key) const { return Lang::text("DropItem", key, mode_); }
    bool selling() const { return mode_ == "sell"; }
    double quantity() const { return static_cast<double>(item_facts::quantity(*item_)); }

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
                 layerId(), formatText(text("message"), {item_->ent.name}),
                 {top, messageLeft, box_.left + kBoxWidth - kMargin - messageLeft, kImageSide + 80},
                 "content", 32, 20, 5, TLJustify::Left, kLevel));
    }

    void buildButtons() {
        const auto& large = UIUtils::action_btn_info().at("large");
        const double top = box_.top + kBoxHeight - kMargin - large.height;
        const double lefts[] = {box_.left + kMargin, box_.left + (kBoxWidth - large.width) / 2,
                                box_.left + kBoxWidth - kMargin - large.width};
        const double q = quantity();
        button("btnOne", "btn_drop", top, lefts[0], [this] { close({1, 1}); });
        button("btnAll", "btn_dropAll", top, lefts[1], [this, q] { close({2, q}); });
        button("btnCount", "btn_dropQ", top, lefts[2], [this] { askCount(); });
        above("One", 1, lefts[0], top);
        above("All", q, lefts[1], top);
    }

    void button(const char* name, const char* key, double top, double left,
                std::function<void()> act) {
        auto b = UIUtils::createActionButton("large", text(key), top, left, layerId(), kLevel,
                                             guarded([act = std::move(act)] {
                                                 playSoundFX("menu_click");
                                                 act();
                                             }));
        if (b && b->getLabel()) panel_text::setFitted(*b->getLabel(), text(key), 32, 18);
        keep(name, b);
    }

    // The badge with the count over a button and, when selling, the price.
    void above(const std::string& suffix, double count, double left, double buttonTop) {
        const auto& info = UIUtils::quantity_badge_info().at("small");
        const double top = buttonTop - info.textHeight - 6;
        auto badge = UIUtils::createQuantityBadge(false, top, left, layerId(), kLevel + 1);
        keep("badge" + suffix, badge.image);
        keep("badgeText" + suffix, badge.text)->setText(UIUtils::wholeNumberText(count));
        if (!selling()) return;
        const double iconLeft = left + info.textWidth + 4;
        keep("gold" + suffix,
             UIUtils::createPointsImage("gold", 0.8, top + 6, iconLeft, layerId(), kLevel));
        const double priceLeft = iconLeft + UIUtils::points_info.width * 0.8 + 2;
        keep("price" + suffix,
             panel_text::make(layerId(), UIUtils::wholeNumberText(unitPrice_ * count),
                              {top, priceLeft, left + 148 - priceLeft, info.textHeight}, "points",
                              28, 16, 1, TLJustify::Left, kLevel));
    }

    void askCount() {
        KeyboardInputOptions ask;
        ask.title = formatText(text("title_Q"), {quantity()});
        ask.maxLength = 6;
        ask.mode = selling() ? KeyboardMode::price : KeyboardMode::numbers;
        ask.maxValue = quantity();
        const double unit = unitPrice_;
        if (selling()) ask.priceFunction = [unit](double value) { return unit * value; };
        std::weak_ptr<Scene> weak = weak_from_this();
        showPopupKeyboardInput(std::move(ask), [weak](const KeyboardResult& r) {
            auto self = std::static_pointer_cast<DropItemPopup>(weak.lock());
            if (self) self->close({3, std::min(r.number, self->quantity())});
        });
    }

    std::shared_ptr<Entity> item_;
    std::string mode_;
    SceneParams box_;
    double unitPrice_ = 0;
};

}  // namespace

void showPopupDropItem(const std::shared_ptr<Entity>& item, const std::string& mode,
                       DropItemCallback onPopupClosed) {
    if (!item) return;
    Scene::open<DropItemPopup>(item, mode, std::move(onPopupClosed));
}

}  // namespace cragholm
