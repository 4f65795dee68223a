/*
 * Keeps a slot's button for the slot's whole life but makes the key picture anew at each key
 * change, with visibility stored so that a new picture matches the button.
 */
#include "dungeon/hud/key_slot.hpp"

#include <utility>

#include "dungeon/hud/slot_button.hpp"
#include "tiralon/tl_factory.hpp"
#include "ui/entity_pictures.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm {

KeySlot::KeySlot(const std::string& layerId, double top, double left, int level,
                 TLButton::Callback onTap)
    : layerId_(layerId), top_(top), left_(left), level_(level) {
    button_ = makeSlotButton("btn_keys_slot", layerId, top, left, kSize, level_, std::move(onTap));
}

void KeySlot::setKeyId(const std::optional<std::string>& keyId) {
    // The member is emptied before the old picture is removed, so it stays null when no key
    // follows or loading fails.
    if (picture_) std::exchange(picture_, nullptr)->remove();
    keyId_ = keyId;
    if (!keyId_) return;
    TLPlaceOptions at;
    at.layer = layerId_;
    at.top = top_;
    at.left = left_;
    picture_ = loadKeyImage(*keyId_, true, at);
    if (picture_) {
        picture_->setLevel(level_ + 1);
        picture_->setVisible(visible_);
    }
}

void KeySlot::setVisible(bool visible) {
    // An empty slot stores false even when asked to show, so after a key is put into it
    // setVisible(true) must be called again.
    visible_ = visible && keyId_.has_value();
    if (button_) button_->setVisible(visible_);
    if (picture_) picture_->setVisible(visible_);
}

void KeySlot::remove() {
    keyId_.reset();
    if (picture_) std::exchange(picture_, nullptr)->remove();
    if (button_) std::exchange(button_, nullptr)->remove();
}

}  // namespace cragholm
