#pragma once
// One magic slot of the dungeon HUD: a 52 by 52 slot button, the seconds
// left above it and, while the slot holds an effect, the icon of the potion
// or spell the effect came from. A slot shows only when its panel is shown
// and it holds an effect.
#include <memory>
#include <optional>
#include <string>

#include "entities/magic/magic.hpp"
#include "tiralon/tl_button.hpp"
#include "tiralon/tl_object.hpp"
#include "tiralon/tl_text.hpp"

namespace cragholm {

class MagicSlot {
  public:
    static constexpr double kSize = 52;
    static constexpr double kCounterHeight = 22;
    static constexpr double kCounterSize = 20;
    // Below this many seconds (and above 0) the counter turns red.
    static constexpr double kWarnBelow = 10;

    MagicSlot(const std::string& layerId, double top, double left, int level,
              TLButton::Callback onTap);

    // Drops the shown effect (picture removed, counter at 0), then stores the
    // new one and, when given, shows its owner's icon and its time to live.
    void setMagic(const std::optional<Magic>& magic);
    // The counter shows the seconds as a whole number, red when above 0 and
    // below 10, white otherwise.
    void setDuration(double duration);
    void setVisible(bool visible);
    void remove();

    const std::optional<Magic>& magic() const { return magic_; }
    // The item the shown effect came from, or null.
    std::shared_ptr<Entity> owner() const;
    const std::shared_ptr<TLButton>& button() const { return button_; }
    const std::shared_ptr<TLObject>& picture() const { return picture_; }
    const std::shared_ptr<TLText>& counter() const { return counter_; }

  private:
    std::string layerId_;
    double top_, left_;
    int level_;
    std::shared_ptr<TLButton> button_;
    std::shared_ptr<TLText> counter_;
    std::shared_ptr<TLObject> picture_;
    std::optional<Magic> magic_;
    bool visible_ = false;
};

}  // namespace cragholm
