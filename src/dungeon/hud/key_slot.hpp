#pragma once
// One key slot of the dungeon HUD: a 64 by 64 slot button and, while the
// slot holds a key, the key's icon at its top-left corner. A slot shows only
// when its panel is shown and it holds a key.
#include <memory>
#include <optional>
#include <string>

#include "tiralon/tl_button.hpp"
#include "tiralon/tl_object.hpp"

namespace cragholm {

class KeySlot {
  public:
    static constexpr double kSize = 64;

    // The slot button on the layer at that place; `onTap` runs when it is
    // released (the HUD ignores taps on an empty slot).
    KeySlot(const std::string& layerId, double top, double left, int level,
            TLButton::Callback onTap);

    // Removes the old picture, stores the key and, when given, makes the
    // key's icon picture.
    void setKeyId(const std::optional<std::string>& keyId);
    // Shows picture and button only when `visible` and the slot holds a key.
    void setVisible(bool visible);
    // Forgets the key and removes picture and button.
    void remove();

    const std::optional<std::string>& keyId() const { return keyId_; }
    const std::shared_ptr<TLButton>& button() const { return button_; }
    const std::shared_ptr<TLObject>& picture() const { return picture_; }
    double top() const { return top_; }
    double left() const { return left_; }

  private:
    std::string layerId_;
    double top_, left_;
    int level_;
    std::shared_ptr<TLButton> button_;
    std::shared_ptr<TLObject> picture_;
    std::optional<std::string> keyId_;
    bool visible_ = false;
};

}  // namespace cragholm
