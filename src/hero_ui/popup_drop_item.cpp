/*
 * Asks how many units of a stacked item to sell or move, and reports the choice through one
 * callback. build lays the popup out with the item_popup makers and keeps each part under a name;
 * every button, the back key and the keyboard dialog then end in close, whose DropAnswer the
 * constructor's lambda splits into the callback's two arguments. The mode picks the texts, and
 * "sell" adds prices to the badges and the dialog.
 */
#include "hero_ui/popup_drop_item.hpp"

#include "core/lang.hpp"
#include "entities/registry/entity.hpp"
#include "hero_ui/item_facts.hpp"
#include "hero_ui/item_popup.hpp"
#include "ui/popups/popup_keyboard_input.hpp"
#include "ui/scenes/scene.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm {

namespace {

// Both members empty means closed without a choice; otherwise result tells which button was used
// and quantity how many units.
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
        auto frame =
            item_popup::makeFrame(layerId(), text("title"), guarded([this] { close({}); }));
        keep("shade", frame.shade);
        keep("bg", frame.background);
        keep("btnClose", frame.close);
        keep("title", frame.title);
        auto content = item_popup::makeContent(layerId(), frame.box, *item_,
                                               formatText(text("message"), {item_->ent.name}));
        keep("image", content.picture);
        keep("message", content.message);
        // Has to be set before the calls to above, which multiply it by their counts.
        unitPrice_ = item_facts::sellPrice(*item_);

        const auto row = item_popup::buttonRow(frame.box);
        // Read once for the layout, so the count on the "All" badge and the quantity that button
        // answers are the same number.
        const double q = quantity();
        button("btnOne", "btn_drop", row.top, row.lefts[0], [this] { close({1, 1}); });
        button("btnAll", "btn_dropAll", row.top, row.lefts[1], [this, q] { close({2, q}); });
        button("btnCount", "btn_dropQ", row.top, row.lefts[2], [this] { askCount(); });
        above("One", 1, row.lefts[0], row.top);
        above("All", q, row.lefts[1], row.top);
    }

    KeyAnswer onBack() override {
        close({});
        return KeyAnswer::handled;
    }

  private:
    // The mode is part of the lookup, so one key such as "title" can give a different text for
    // selling and for each chest direction.
    std::string text(const char* key) const { return Lang::text("DropItem", key, mode_); }
    bool selling() const { return mode_ == "sell"; }
    double quantity() const { return static_cast<double>(item_facts::quantity(*item_)); }

    void button(const char* name, const char* key, double top, double left,
                std::function<void()> act) {
        keep(name,
             item_popup::makeButton(layerId(), text(key), top, left, guarded(std::move(act))));
    }

    // The badge with the count over a button and, when selling, the price.
    void above(const std::string& suffix, double count, double left, double buttonTop) {
        std::optional<std::string> price;
        // The price is for the whole count: 12 units at 15 show 15 over the first button and 180
        // over the second. In the chest modes it stays empty, and makeAbove leaves out the icon
        // and price.
        if (selling()) price = UIUtils::wholeNumberText(unitPrice_ * count);
        auto a = item_popup::makeAbove(layerId(), left, buttonTop, UIUtils::wholeNumberText(count),
                                       price, 28, 16);
        a.keepEach([this](const std::string& name, const auto& part) { keep(name, part); }, suffix);
    }

    void askCount() {
        KeyboardInputOptions ask;
        ask.title = formatText(text("title_Q"), {quantity()});
        ask.maxLength = 6;
        ask.mode = selling() ? KeyboardMode::price : KeyboardMode::numbers;
        ask.maxValue = quantity();
        // Copied into a local so that the price function does not reach back into this popup.
        const double unit = unitPrice_;
        if (selling()) ask.priceFunction = [unit](double value) { return unit * value; };
        // The dialog's callback holds only a weak pointer: it does not keep the popup alive, and
        // an answer that comes after the popup is gone is dropped.
        std::weak_ptr<Scene> weak = weak_from_this();
        showPopupKeyboardInput(std::move(ask), [weak](const KeyboardResult& r) {
            auto self = std::static_pointer_cast<DropItemPopup>(weak.lock());
            // Caps the count at what the item holds: 50 typed for a stack of 12 answers 12.
            if (self) self->close({3, std::min(r.number, self->quantity())});
        });
    }

    std::shared_ptr<Entity> item_;
    std::string mode_;
    double unitPrice_ = 0;
};

}  // namespace

void showPopupDropItem(const std::shared_ptr<Entity>& item, const std::string& mode,
                       DropItemCallback onPopupClosed) {
    // With no item nothing opens and onPopupClosed is not called.
    if (!item) return;
    Scene::open<DropItemPopup>(item, mode, std::move(onPopupClosed));
}

}  // namespace cragholm
