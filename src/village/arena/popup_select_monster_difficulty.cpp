/*
 * Lays the difficulty groups out as a grid of buttons and hands the touched slot's monsters to the
 * callback. build loads the groups into difficulties_, and makeSlot stacks an icon, a button and a
 * number for each slot. A button remembers only its slot's index and reads difficulties_ when
 * touched, so that member must not change while the popup is open. Each way out goes through
 * leave, with an empty list for the close button and back.
 */
#include "village/arena/popup_select_monster_difficulty.hpp"

#include <array>
#include <string>

#include "analytics/analytics.hpp"
#include "core/lang.hpp"
#include "core/sound.hpp"
#include "tiralon/tl_factory.hpp"
#include "ui/scenes/scene.hpp"
#include "ui/ui_utils.hpp"
#include "village/arena/arena_difficulties.hpp"
#include "village/popup_frame.hpp"
#include "world/monster/monster.hpp"

namespace cragholm {

namespace {

using PopupFrame::kLevel;
using Monsters = std::vector<std::shared_ptr<Monster>>;

// The slots inside the 600 by 512 frame.
constexpr std::array<double, 2> kRowTops{215, 358};
// Columns are 145 apart and slots 100 wide, so 45 units separate them and the last ends at 565 of
// 600. The second row ends at 358 + 124 = 482 of 512.
constexpr std::array<double, 4> kColumnLefts{30, 175, 320, 465};
constexpr double kSlotWidth = 100, kSlotHeight = 124;
// An inset of 10 on both sides and 80 of icon fill the slot's width of 100.
constexpr double kIconInset = 10;  // the 80 by 80 icon inside the ring
constexpr double kNumberTop = 98, kNumberHeight = 24;

using Done = std::function<void(Monsters)>;

class PopupSelectMonsterDifficulty final : public Scene {
  public:
    explicit PopupSelectMonsterDifficulty(Done done)
        : Scene(popupOptions("PopupSelectMonsterDifficulty")), done_(std::move(done)) {}

  protected:
    void build() override {
        Analytics::onScreenChanged("selectmonsterdifficulty", "open");
        const std::string layer = layerId();
        const auto frame = PopupFrame::create(
            layer, Lang::text("SelectMonster", "title_difficulty"), guarded([this] { leave({}); }));
        keep("dim", frame.dim);
        keep("bg", frame.background);
        if (frame.title) UIUtils::fitTextInBox(*keep("title", frame.title), 24);
        keep("btnClose", frame.closeButton);
        // Kept in a member and not a local, because the touch handlers read it long after build
        // has returned.
        difficulties_ = ArenaDifficulties::load();
        for (const auto& slot : difficulties_.slots)
            makeSlot(frame.box, slot);
    }

    KeyAnswer onBack() override {
        leave({});
        return KeyAnswer::handled;
    }

  private:
    void makeSlot(const SceneParams& box, const ArenaDifficultySlot& slot) {
        const std::string layer = layerId();
        // The position picks both the icon file and the number shown. If the smallest difficulty
        // is 3, its slot still shows 1.
        const std::string n = std::to_string(slot.position);
        // Position 6 gives index 5, so row 5 / 4 = 1 and column 5 % 4 = 1: top 358, left 175 in
        // the frame. Positions must stay within 1 to 8, as the two arrays have no room for more.
        const int index = slot.position - 1;
        const double top = box.top + kRowTops[static_cast<std::size_t>(index / 4)];
        const double left = box.left + kColumnLefts[static_cast<std::size_t>(index % 4)];
        if (auto icon = keep("slotIcon" + n,
                             TLFactory::createImage(
                                 UIUtils::commonPath("selectdungeon/level_" + n + "_icon.png"),
                                 place(top + kIconInset, left + kIconInset))))
            icon->setLevel(kLevel + 1);
        TLButtonOptions button;
        button.layer = layer;
        button.top = top;
        button.left = left;
        button.width = kSlotWidth;
        button.height = kSlotHeight;
        button.imageOver = UIUtils::commonPath("selectdungeon/btn_level_icon_h.png");
        button.imageSelected = UIUtils::commonPath("selectdungeon/btn_level_icon_s.png");
        const std::size_t at = static_cast<std::size_t>(index);
        // Slots are stored in order of position from 1 without gaps, so this index finds the same
        // slot again on touch.
        button.onTouchUp = guarded([this, at] {
            playSoundFX("menu_click");
            leave(difficulties_.slots[at].monsters);
        });
        // One level above the icon and one below the number, so both stay visible in their order
        // around the button's picture.
        if (auto b = keep("slot" + n,
                          TLFactory::createButton(
                              UIUtils::commonPath("selectdungeon/btn_level_icon.png"), button)))
            b->setLevel(kLevel + 2);
        keep("slotNumber" + n,
             UIUtils::createRoleText(layer, n, {top + kNumberTop, left, kSlotWidth, kNumberHeight},
                                     "points", 22, TLJustify::Center, kLevel + 3));
    }

    // Closes once: the page is reported closed, then the callback runs; the
    // display objects go 0.1 s later.
    void leave(Monsters monsters) {
        // The lambda refers to the parameter `monsters`, so closeScene has to run it before leave
        // returns.
        closeScene([&] {
            Analytics::onScreenChanged("selectmonsterdifficulty", "close");
            if (done_) done_(std::move(monsters));
        });
    }

    Done done_;
    ArenaDifficulties difficulties_;
};

}  // namespace

void showPopupSelectMonsterDifficulty(std::function<void(Monsters)> onPopupClosed) {
    Scene::open<PopupSelectMonsterDifficulty>(std::move(onPopupClosed));
}

}  // namespace cragholm
