#pragma once
// What the quantity popups (drop and sell, buy) draw alike in their 600 by
// 512 box: the shade, background, title and close button; the item's
// picture with the message beside it; the three large buttons along the
// bottom; and over a button the count's badge with, when priced, a gold
// icon and the price of that many. Each maker answers the objects for the
// popup to keep.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tiralon/tl_button.hpp"
#include "tiralon/tl_factory_layout.hpp"
#include "tiralon/tl_object.hpp"
#include "tiralon/tl_text.hpp"

namespace cragholm {

class Entity;

namespace item_popup {

inline constexpr double kBoxWidth = 600, kBoxHeight = 512;
inline constexpr int kLevel = 10;

struct Frame {
    SceneParams box;
    std::shared_ptr<TLObject> shade, background;
    std::shared_ptr<TLButton> close;
    std::shared_ptr<TLText> title;
};
// The box centred in the visible scene; the close button plays
// "menu_click", then runs `onClose`.
Frame makeFrame(const std::string& layerId, const std::string& title,
                std::function<void()> onClose);

struct Content {
    std::shared_ptr<TLObject> picture;  // none when the item has none
    std::shared_ptr<TLText> message;
};
Content makeContent(const std::string& layerId, const SceneParams& box, Entity& item,
                    const std::string& message);

// The left of the bottom buttons (left, centre, right) and their top.
struct ButtonRow {
    double top = 0;
    double lefts[3] = {0, 0, 0};
};
ButtonRow buttonRow(const SceneParams& box);
// A large action button whose touch plays "menu_click", then runs `act`;
// its label shrinks to fit.
std::shared_ptr<TLButton> makeButton(const std::string& layerId, const std::string& label,
                                     double top, double left, std::function<void()> act);

struct Above {
    std::shared_ptr<TLObject> badge, gold;
    std::shared_ptr<TLText> count, price;

    // Hands each part to `keep` by its name ("badge", "badgeText", "gold",
    // "price") with the suffix.
    template <class Keep>
    void keepEach(Keep&& keep, const std::string& suffix) const {
        keep("badge" + suffix, badge);
        keep("badgeText" + suffix, count);
        keep("gold" + suffix, gold);
        keep("price" + suffix, price);
    }
};
// Over the button at `left`: the count's badge and, with a price, a gold
// icon and the price in the given size.
Above makeAbove(const std::string& layerId, double left, double buttonTop, const std::string& count,
                const std::optional<std::string>& price, double priceSize, double priceMinSize);

}  // namespace item_popup
}  // namespace cragholm
