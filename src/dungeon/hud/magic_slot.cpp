/*
 * Shows one magic effect with three nodes: a button and a counter made once in the constructor,
 * and a picture made anew by setMagic() for each effect. setMagic() also starts the counter from
 * the effect's time to live, and setDuration() updates it afterwards. The nodes share one
 * visibility flag, and each may be null if it could not be made.
 */
#include "dungeon/hud/magic_slot.hpp"

#include <utility>

#include "core/fonts.hpp"
#include "dungeon/hud/slot_button.hpp"
#include "tiralon/tl_factory.hpp"
#include "ui/entity_pictures.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm {

namespace {
constexpr double kIconInset = 2;
}

MagicSlot::MagicSlot(const std::string& layerId, double top, double left, int level,
                     TLButton::Callback onTap)
    : layerId_(layerId), top_(top), left_(left), level_(level) {
    button_ = makeSlotButton("btn_magic_slot", layerId, top, left, kSize, level_, std::move(onTap));
    TLTextOptions t;
    t.layer = layerId;
    // The counter sits outside the slot's square, directly above it, so a slot needs 22 more units
    // of room at its top.
    t.top = top - kCounterHeight;
    t.left = left;
    t.width = kSize;
    t.height = kCounterHeight;
    t.size = kCounterSize;
    t.font = UIUtils::fontFile("button");
    counter_ = TLFactory::createText("0", t);
    if (counter_) {
        // Button, picture and counter take levels level_, level_ + 1 and level_ + 2.
        counter_->setLevel(level_ + 2);
        counter_->setVisible(false);
    }
}

// The instance held by the effect is preferred; otherwise the weak owner is tried, which gives
// null once that item is gone.
std::shared_ptr<Entity> MagicSlot::owner() const {
    if (!magic_) return nullptr;
    if (magic_->ownerInstance) return magic_->ownerInstance;
    return magic_->owner.lock();
}

void MagicSlot::setMagic(const std::optional<Magic>& magic) {
    if (picture_) {
        std::exchange(picture_, nullptr)->remove();
        if (counter_) counter_->setText("0");
    }
    magic_ = magic;
    if (!magic_) return;
    if (auto item = owner()) {
        TLPlaceOptions at;
        at.layer = layerId_;
        at.top = top_ + kIconInset;
        at.left = left_ + kIconInset;
        picture_ = loadEntityImage(*item, "icon", at);
        if (picture_) {
            picture_->setLevel(level_ + 1);
            picture_->setVisible(visible_);
        }
    }
    setDuration(magic_->ttl);
}

void MagicSlot::setDuration(double duration) {
    if (!counter_) return;
    counter_->setText(UIUtils::wholeNumberText(duration));
    // 9.5 is shown in red, while 10 and 0 are white. The colour is set on both paths, so a reused
    // counter loses the red of the effect before.
    if (duration > 0 && duration < kWarnBelow)
        counter_->setTextColor(255, 0, 0);
    else
        counter_->setTextColor(255, 255, 255);
}

void MagicSlot::setVisible(bool visible) {
    // Stored as false while the slot is empty, so setVisible() must follow setMagic() when an
    // empty slot is filled.
    visible_ = visible && magic_.has_value();
    if (button_) button_->setVisible(visible_);
    if (picture_) picture_->setVisible(visible_);
    if (counter_) counter_->setVisible(visible_);
}

void MagicSlot::remove() {
    magic_.reset();
    // Each member is null before any node is removed, and the list's own pointers keep the nodes
    // alive until their remove() has run.
    for (std::shared_ptr<TLNode> node : {std::shared_ptr<TLNode>(std::exchange(picture_, nullptr)),
                                         std::shared_ptr<TLNode>(std::exchange(counter_, nullptr)),
                                         std::shared_ptr<TLNode>(std::exchange(button_, nullptr))})
        if (node) node->remove();
}

}  // namespace cragholm
