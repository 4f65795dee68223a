/*
 * Asks how many of an item to buy and answers a single number, where 0 means none. build reads the
 * unit price first, since the check on the ten button and the prices over the buttons depend on
 * it, then lays out the parts from the item_popup makers and keeps them by name. The buttons, the
 * back and enter keys and the keyboard dialog all finish through close, which carries the quantity
 * to the callback.
 */
#include "hero_ui/shop/popup_buy_item.hpp"

#include <algorithm>
#include <cmath>

#include "core/lang.hpp"
#include "entities/registry/entity.hpp"
#include "hero_ui/item_facts.hpp"
#include "hero_ui/item_popup.hpp"
#include "ui/popups/popup_keyboard_input.hpp"
#include "ui/scenes/scene.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm {

namespace {

// Limits the digits typed, which also bounds the count: six digits reach at most 999999.
constexpr int kMaxDigits = 6;

class BuyItemPopup final : public Popup<long> {
  public:
    BuyItemPopup(std::shared_ptr<Entity> item, std::optional<double> heroGold, Callback done)
        : Popup("PopupBuyItem", std::move(done)), item_(std::move(item)), heroGold_(heroGold) {}

  protected:
    void build() override {
        unitPrice_ = item_facts::price(*item_);
        auto frame = item_popup::makeFrame(layerId(), Lang::text("BuyItem", "title"),
                                           guarded([this] { close(0); }));
        keep("shade", frame.shade);
        keep("bg", frame.background);
        keep("btnClose", frame.close);
        keep("title", frame.title);
        auto content = item_popup::makeContent(
            layerId(), frame.box, *item_, Lang::format({"BuyItem", "message"}, {item_->ent.name}));
        keep("image", content.picture);
        keep("message", content.message);

        const auto row = item_popup::buttonRow(frame.box);
        button("btnBuy1", "btn_buy1", row.top, row.lefts[0], [this] { close(1); });
        // Kept under its name before the gold check, which looks the button up by that name to
        // disable it.
        button("btnBuy10", "btn_buy10", row.top, row.lefts[1], [this] { close(10); });
        // Ten are not offered to a hero who cannot pay for ten.
        if (heroGold_ && *heroGold_ < std::trunc(unitPrice_ * 10))
            if (auto ten = objectAs<TLButton>("btnBuy10")) ten->disable();
        button("btnBuyQ", "btn_buyQ", row.top, row.lefts[2], [this] { askCount(); });
        above("1", 1, row.lefts[0], row.top);
        above("10", 10, row.lefts[1], row.top);
    }

    KeyAnswer onBack() override {
        close(0);
        return KeyAnswer::handled;
    }
    // Enter does the same as the first button and buys one.
    KeyAnswer onEnter() override {
        close(1);
        return KeyAnswer::handled;
    }

  private:
    void button(const char* name, const char* key, double top, double left,
                std::function<void()> act) {
        keep(name, item_popup::makeButton(layerId(), Lang::text("BuyItem", key), top, left,
                                          guarded(std::move(act))));
    }

    // The count's badge over a button, a gold icon and the price of that
    // many, smaller from five figures on.
    void above(const std::string& suffix, long count, double left, double buttonTop) {
        // The total is truncated, not the unit price: ten at 12.75 make 127.5 and show 127, where
        // cutting first would show 120.
        const double figure = std::trunc(unitPrice_ * static_cast<double>(count));
        const double size = figure >= 10000 ? 28 : 32;
        // The size is passed as both start and floor, so the price is not shrunk any further: 9999
        // is drawn at 32 and 10000 at 28.
        auto a = item_popup::makeAbove(layerId(), left, buttonTop, std::to_string(count),
                                       UIUtils::wholeNumberText(figure), size, size);
        a.keepEach([this](const std::string& name, const auto& part) { keep(name, part); }, suffix);
    }

    void askCount() {
        KeyboardInputOptions ask;
        ask.title = Lang::text("BuyItem", "title_Q");
        ask.maxLength = kMaxDigits;
        ask.mode = KeyboardMode::price;
        // A local copy lets the dialog price the typed value without touching this popup.
        const double unit = unitPrice_;
        ask.priceFunction = [unit](double value) { return unit * value; };
        // Held weakly so that the open dialog does not keep the popup alive; if the popup has gone
        // by then, the typed amount is ignored.
        std::weak_ptr<Scene> weak = weak_from_this();
        showPopupKeyboardInput(std::move(ask), [weak](const KeyboardResult& r) {
            auto self = std::static_pointer_cast<BuyItemPopup>(weak.lock());
            // Makes a whole count that is not negative: 7.9 answers 7, and anything below 1
            // answers 0, the same as closing.
            if (self) self->close(static_cast<long>(std::max(0.0, std::trunc(r.number))));
        });
    }

    std::shared_ptr<Entity> item_;
    // When empty, the ten button stays enabled. Otherwise it is compared with the truncated total:
    // at 12.75 each, 127 gold leaves the button enabled and 126 disables it.
    std::optional<double> heroGold_;
    double unitPrice_ = 0;
};

}  // namespace

void showPopupBuyItem(const std::shared_ptr<Entity>& item,
                      std::function<void(long quantity)> onPopupClosed,
                      std::optional<double> heroGold) {
    // With no item the callback still gets its answer, 0, at once and before this function
    // returns.
    if (!item) {
        if (onPopupClosed) onPopupClosed(0);
        return;
    }
    Scene::open<BuyItemPopup>(item, heroGold, std::move(onPopupClosed));
}

}  // namespace cragholm
