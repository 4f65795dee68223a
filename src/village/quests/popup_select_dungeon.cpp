/*
 * Lets the player browse the quests of one dungeons package in pages of slots and start one. build
 * creates the widgets empty, then loadItemsList fills the list and selects the first quest. Paging
 * and selecting are separate: setSelectedPage only changes what the slots show, while
 * setSelectedSlot also changes the quest whose name, description and buttons are displayed. The
 * ways out shown here go through close, which gives the callback the loaded quest, or null when
 * the player backs out.
 */
#include "village/quests/popup_select_dungeon.hpp"

#include <array>

#include "analytics/analytics.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/sound.hpp"
#include "core/text_format.hpp"
#include "ui/popups/popup_confirm.hpp"
#include "ui/scenes/scene.hpp"
#include "ui/ui_utils.hpp"
#include "village/quests/quest_list.hpp"
#include "village/stats/dungeon_stats_scene.hpp"
#include "world/hero/hero.hpp"
#include "world/progress/dungeons_package.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {

constexpr double kWidth = 600, kHeight = 894;
constexpr double kEdge = 36;        // buttons stay this far inside the frame
constexpr double kTopRow = 18;      // the close and statistics buttons
constexpr double kTitleLeft = 146;  // the title runs between them
constexpr double kPathTop = 108;    // the path behind the slots
constexpr double kSlotsTop = 124;   // the first row of slots
// Steps between slot origins, not gaps. Two rows of slots end at 124 + 173 + 124 = 421, above the
// name at 452; a third row would start at 470 and run into it.
constexpr double kSlotStepX = 145, kSlotStepY = 173;
constexpr double kSlotWidth = 100, kSlotHeight = 124;
constexpr double kPictureInset = 10;  // the 80 by 80 picture inside the ring
// Offsets from the slot's top-left corner: the badge starts 27 above the slot's top edge and 50 in
// from its left.
constexpr double kBadgeSize = 54, kBadgeUp = 27, kBadgeRight = 50;
constexpr double kNameTop = 452, kNameHeight = 52;
constexpr double kDescriptionTop = 512, kDescriptionHeight = 270;
constexpr double kButtonsBottom = 36;  // the bottom row, above the frame's edge
constexpr double kNameSize = 34, kDescriptionSize = 26;
constexpr int kLevel = 10;

// The widgets of one place in the grid. They are made once and reused for each page; only `item`
// and what depends on it change. The code that uses a widget tests its pointer first, and new code
// should do the same.
struct Slot {
    std::shared_ptr<TLObject> picture;
    std::shared_ptr<TLText> number;
    std::shared_ptr<TLButton> button;
    std::shared_ptr<TLObject> locked, completed;
    // Null while the slot is empty. It is not owned: it comes from list_ and must be dropped
    // before that list is replaced.
    const QuestListItem* item = nullptr;
    bool selected = false;
};

using Done = std::function<void(std::shared_ptr<Dungeon>, bool)>;

class PopupSelectDungeon final : public Scene {
  public:
    PopupSelectDungeon(std::shared_ptr<Hero> hero, DungeonsPackage package, Done done)
        : Scene(popupOptions("PopupSelectDungeon")),
          hero_(std::move(hero)),
          package_(std::move(package)),
          done_(std::move(done)) {}

  protected:
    void build() override {
        Analytics::onScreenChanged("selectdungeon", "open", hero_.get(), nullptr, nullptr,
                                   package_.package);
        const std::string layer = layerId();
        box_ = UIUtils::centredBox(kWidth, kHeight);
        keep("shade", UIUtils::createPopupShade(layer));
        if (auto bg =
                keep("bg", TLFactory::createImage(UIUtils::commonPath("confirm/popup_large_bg.png"),
                                                  place(box_.top, box_.left))))
            bg->setLevel(1);
        keep("title", UIUtils::createRoleText(
                          layer, package_.name,
                          {box_.top + kTopRow, box_.left + kTitleLeft, kWidth - 2 * kTitleLeft, 48},
                          "heading", 34, TLJustify::Center, kLevel));
        if (auto path = keep(
                "path", TLFactory::createImage(UIUtils::commonPath("selectdungeon/level_path.png"),
                                               place(box_.top + kPathTop, box_.left + 30))))
            path->setLevel(kLevel);

        const double closeWidth = UIUtils::action_btn_info().at("close").width;
        keep("btnClose", UIUtils::createActionButton("close", std::nullopt, box_.top + kTopRow,
                                                     box_.left + kWidth - kEdge - closeWidth, layer,
                                                     kLevel + 5, guarded([this] {
                                                         playSoundFX("menu_click");
                                                         // Null tells the callback that no quest was chosen.
                                                         close(nullptr);
                                                     })));
        btnStats_ = keep("btnStats",
                         UIUtils::createActionButton(
                             "small", Lang::text("SelectDungeon", "btn_stats"), box_.top + kTopRow,
                             box_.left + kEdge, layer, kLevel + 5, guarded([this] {
                                 playSoundFX("menu_click");
                                 openStats();
                             })));
        // Slots are numbered from 1, in the picture names and in the calls to the list, while
        // slots_ is indexed from 0.
        for (int i = 0; i < QuestList::num_slots; ++i)
            makeSlot(i + 1);

        name_ = keep("questName",
                     UIUtils::createRoleText(layer, "",
                                             {box_.top + kNameTop, box_.left + kEdge + 10,
                                              kWidth - 2 * kEdge - 20, kNameHeight},
                                             "heading", kNameSize, TLJustify::Center, kLevel));
        description_ =
            keep("questDescription",
                 UIUtils::createRoleText(layer, "",
                                         {box_.top + kDescriptionTop, box_.left + kEdge + 10,
                                          kWidth - 2 * kEdge - 20, kDescriptionHeight},
                                         "content", kDescriptionSize, TLJustify::Center, kLevel,
                                         TLJustify::Left));

        // The row starts 894 - 36 - 48 = 810 below the box's top, 28 under the end of the
        // description box at 782.
        const double buttonsTop = box_.top + kHeight - kButtonsBottom - 48;
        const auto& info = UIUtils::action_btn_info();
        btnPrevious_ =
            keep("btnPrevious",
                 UIUtils::createActionButton("previous", std::nullopt, buttonsTop,
                                             box_.left + kEdge, layer, kLevel + 5, guarded([this] {
                                                 playSoundFX("menu_click");
                                                 // The page asked for may be one outside the list, 0
                                                 // here or one past the last for the next button;
                                                 // setSelectedPage passes it through wrapPage before
                                                 // using it.
                                                 setSelectedPage(currentPage_ - 1);
                                             })));
        btnNext_ = keep("btnNext", UIUtils::createActionButton(
                                       "next", std::nullopt, buttonsTop,
                                       box_.left + kWidth - kEdge - info.at("next").width, layer,
                                       kLevel + 5, guarded([this] {
                                           playSoundFX("menu_click");
                                           setSelectedPage(currentPage_ + 1);
                                       })));
        btnSelect_ =
            keep("btnSelect", UIUtils::createActionButton(
                                  "large", Lang::text("SelectDungeon", "btn_select"), buttonsTop,
                                  box_.left + (kWidth - info.at("large").width) / 2, layer,
                                  kLevel + 5, guarded([this] {
                                      playSoundFX("menu_click");
                                      selectQuest();
                                  })));
        // Comes last because it fills the slots, writes the name and description and switches the
        // buttons, which must exist by then.
        loadItemsList();
    }

    KeyAnswer onBack() override {
        close(nullptr);
        return KeyAnswer::handled;
    }

    void releaseObjects() override {
        // Empties the slots while their widgets are still in place, before the base class releases
        // the scene's objects.
        clearSlots();
        Scene::releaseObjects();
    }

  private:
    // Closes once: the page is reported closed, then the callback runs.
    void close(std::shared_ptr<Dungeon> quest) {
        // The lambda refers to `quest`, a parameter of this method, so closeScene has to run it
        // before returning and must not keep it for later.
        closeScene([&] {
            Analytics::onScreenChanged("selectdungeon", "close", hero_.get(), nullptr, nullptr,
                                       package_.package);
            if (done_) done_(std::move(quest), mHeroUpdated);
        });
    }

    // Creates the widgets of one slot and leaves it empty and hidden. The levels build up from
    // picture to button, number and badges, so the button's ring lies over the picture and the
    // badges over both.
    void makeSlot(int index) {
        const std::string layer = layerId();
        const std::string n = std::to_string(index);
        // Four slots to a row, filled from left to right. Index 6 gives column 1 and row 1.
        const int column = (index - 1) % 4, row = (index - 1) / 4;
        // A row is 3 * 145 + 100 = 535 wide, which leaves 32.5 on either side of the 600 box;
        // column 1 thus starts 177.5 from the box's left.
        const double left =
            box_.left + (kWidth - 3 * kSlotStepX - kSlotWidth) / 2 + column * kSlotStepX;
        const double top = box_.top + kSlotsTop + row * kSlotStepY;
        Slot& slot = slots_[index - 1];
        slot.picture = keep(
            "slotPicture" + n,
            TLFactory::createImage(UIUtils::commonPath("selectdungeon/level_" + n + "_icon.png"),
                                   place(top + kPictureInset, left + kPictureInset)));
        if (slot.picture) slot.picture->setLevel(kLevel + 1);
        TLButtonOptions button;
        button.layer = layer;
        button.top = top;
        button.left = left;
        button.width = kSlotWidth;
        button.height = kSlotHeight;
        button.imageOver = UIUtils::commonPath("selectdungeon/btn_level_icon_h.png");
        button.imageSelected = UIUtils::commonPath("selectdungeon/btn_level_icon_s.png");
        button.onTouchUp = guarded([this, index] {
            // The handler keeps the slot's index, not its quest, because the same button stands
            // for another quest after a page change.
            const Slot& s = slots_[index - 1];
            if (!s.item) return;
            playSoundFX("menu_click");
            setSelectedSlot(s.item->page, index);
        });
        slot.button =
            keep("slot" + n, TLFactory::createButton(
                                 UIUtils::commonPath("selectdungeon/btn_level_icon.png"), button));
        if (slot.button) slot.button->setLevel(kLevel + 2);
        slot.number = keep("slotNumber" + n,
                           UIUtils::createRoleText(layer, "", {top + 98, left, kSlotWidth, 24},
                                                   "points", 22, TLJustify::Center, kLevel + 3));
        const double badgeTop = top - kBadgeUp, badgeLeft = left + kBadgeRight;
        slot.locked =
            keep("slotLocked" + n,
                 TLFactory::createImage(UIUtils::commonPath("selectdungeon/locked_icon.png"),
                                        place(badgeTop, badgeLeft)));
        slot.completed =
            keep("slotCompleted" + n,
                 TLFactory::createImage(UIUtils::commonPath("selectdungeon/completed_icon.png"),
                                        place(badgeTop, badgeLeft)));
        for (auto& badge : {slot.locked, slot.completed})
            if (badge) badge->setLevel(kLevel + 4);
        showInSlot(slot, index, nullptr);
    }

    // Empties the slots and the list, then loads the headers and shows the
    // first page with its first quest selected.
    void loadItemsList() {
        // Runs before the new list is loaded, so that no slot or selection still points into the
        // old one.
        clearItemsList();
        list_ = QuestList::load(hero_.get(), package_);
        // With a single page, or none, there is nothing to turn to.
        if (list_.numPages() <= 1) {
            for (auto& b : {btnPrevious_, btnNext_})
                if (b) b->setVisible(false);
        }
        // Set before the test for an empty list: a package without quests then leaves the popup
        // open with no statistics button and a disabled select button.
        if (btnStats_) btnStats_->setVisible(false);
        if (btnSelect_) btnSelect_->disable();
        if (list_.items().empty()) return;
        setSelectedPage(1);
        setSelectedSlot(1, 1);
    }

    void clearItemsList() {
        // The slots give up their items first, while the list that holds them still exists.
        clearSlots();
        list_ = QuestList();
        selectedItem_ = nullptr;
        // -1 matches no slot or page, so the first setSelectedPage is not taken for a repeat of
        // the current page.
        selectedSlot_ = -1;
        currentPage_ = -1;
    }

    void clearSlots() {
        for (int i = 0; i < QuestList::num_slots; ++i)
            showInSlot(slots_[i], i + 1, nullptr);
    }

    // Shows a page without changing the selected quest. After choosing slot 3 on page 1 and
    // turning to page 2, no slot is lit, but the name, the description and the select button still
    // belong to the quest from page 1; turning back lights slot 3 again.
    void setSelectedPage(int pageNum, bool force = false) {
        if (list_.items().empty()) return;
        // Has to come before the comparison, so that a number which wraps round to the current
        // page is recognised as such.
        pageNum = list_.wrapPage(pageNum);
        if (!force && pageNum == currentPage_) return;
        currentPage_ = pageNum;
        for (int i = 0; i < QuestList::num_slots; ++i) {
            Slot& slot = slots_[i];
            // at gives null for a place with no quest, as on a last page that is not full, and the
            // slot is then hidden.
            showInSlot(slot, i + 1, list_.at(pageNum, i + 1));
            slot.selected = slot.item && selectedItem_ && selectedItem_->page == pageNum &&
                            i + 1 == selectedSlot_;
            if (slot.button) slot.button->setSelected(slot.selected);
        }
    }

    void setSelectedSlot(int pageNum, int slotIndex) {
        // The page is turned first, so the slot lit below belongs to the quest being selected. If
        // the place turns out to be empty, the page has changed but the previous selection stays.
        setSelectedPage(pageNum);
        const QuestListItem* item = list_.at(pageNum, slotIndex);
        if (!item) return;
        selectedSlot_ = slotIndex;
        selectedItem_ = item;
        for (int i = 0; i < QuestList::num_slots; ++i) {
            Slot& slot = slots_[i];
            slot.selected = i + 1 == slotIndex;
            if (slot.button) slot.button->setSelected(slot.selected);
        }
        if (name_) {
            // The fit for the previous quest may have changed the size, so each text starts again
            // from its full size; otherwise a short name could keep the size of a long one.
            name_->setTextSize(kNameSize);
            name_->setText(item->item->name);
            UIUtils::fitTextInBox(*name_, 20);
        }
        if (description_) {
            description_->setTextSize(kDescriptionSize);
            description_->setText(item->item->description);
            UIUtils::fitTextInBox(*description_, 16);
        }
        // A locked quest can be selected and read about, but not started.
        if (btnSelect_) item->locked ? btnSelect_->disable() : btnSelect_->enable();
        if (btnStats_) btnStats_->setVisible(item->stats.has_value());
    }

    // Ties one slot to a quest, or empties it when `item` is null. It does not light the slot for
    // a quest; setSelectedPage and setSelectedSlot decide that afterwards.
    void showInSlot(Slot& slot, int index, const QuestListItem* item) {
        slot.item = item;
        const bool shown = item != nullptr;
        if (slot.picture) slot.picture->setVisible(shown);
        if (slot.button) {
            slot.button->setVisible(shown);
            if (!shown) slot.button->setSelected(false);
        }
        if (slot.number) {
            slot.number->setVisible(shown);
            // Numbers run on across the pages: with 8 slots to a page, slot 3 of page 2 would show
            // 3 + (2 - 1) * 8 = 11.
            slot.number->setText(
                shown ? formatText("%d", {index + (item->page - 1) * QuestList::num_slots}) : "");
        }
        if (slot.locked) slot.locked->setVisible(shown && item->locked);
        if (slot.completed) slot.completed->setVisible(shown && item->completed);
        if (!shown) slot.selected = false;
    }

    void selectQuest() {
        // Repeats the lock test that governs the button, so a locked quest is refused here
        // whatever state the button is in.
        if (!selectedItem_ || selectedItem_->locked) return;
        const Dungeon& header = *selectedItem_->item;
        // The list holds only headers; the quest to be played is loaded here from its package and
        // class id, and null means that the load failed.
        std::shared_ptr<Dungeon> quest =
            Dungeon::fromJSONFile(hero_.get(), header.baseClassId, header.package, false);
        if (!quest) {
            // Its header loads but the quest does not (a broken or half
            // removed mod): the player is told, and the list stays open.
            print("[WARN] Quests> The quest cannot start, it does not load:",
                  header.package + "::" + header.baseClassId);
            ConfirmOptions ask;
            ask.title = header.name;
            ask.message = Lang::text("SelectDungeon", "cannot_load");
            ask.labels = {{Lang::text("Game", "btn_OK")}};
            ask.canClose = false;
            showPopupConfirm(std::move(ask), [](int) {});
            return;
        }
        close(std::move(quest));
    }

    void openStats() {
        // The statistics are optional; this test guards the dereference below.
        if (!selectedItem_ || !selectedItem_->stats) return;
        const Dungeon& header = *selectedItem_->item;
        loadDungeonStatsScene(hero_, header.package, header.baseClassId, *selectedItem_->stats,
                              [] {});
    }

    std::shared_ptr<Hero> hero_;
    // A copy of its own, so the popup does not depend on how long the caller keeps the package.
    const DungeonsPackage package_;
    Done done_;
    const bool mHeroUpdated = false;  // the popup never changes the hero
    SceneParams box_;
    // Slot n is at position n - 1.
    std::array<Slot, QuestList::num_slots> slots_;
    QuestList list_;
    int currentPage_ = -1;
    int selectedSlot_ = -1;
    // Points into list_ and may belong to a page that is not on show. Null until a quest is
    // selected.
    const QuestListItem* selectedItem_ = nullptr;
    std::shared_ptr<TLText> name_, description_;
    std::shared_ptr<TLButton> btnStats_, btnSelect_, btnPrevious_, btnNext_;
};

}  // namespace

void showPopupSelectDungeon(std::shared_ptr<Hero> hero, const DungeonsPackage& dungeonsPackage,
                            std::function<void(std::shared_ptr<Dungeon>, bool)> onPopupClosed) {
    Scene::open<PopupSelectDungeon>(std::move(hero), dungeonsPackage, std::move(onPopupClosed));
}

}  // namespace cragholm
