#pragma once
// What the item list panels (inventory, chest, shop) share: the entries of
// the shown tab laid out page by page on a grid of slots, the selection,
// the tab buttons, the detail of the selected item, and the pieces each of
// them builds its slots and its detail from. A panel lists its tab into
// `list_` itself; the base pages, selects and releases.
//
//   class HeroInventoryChestPanel final
//       : public ItemListPanel<ChestEntry, ItemSlot, ItemListDetail> {
//       void fillSlot(const Slot& s, const ChestEntry& e) override;   // badge, overlay
//       void showDetail(const ChestEntry* e) override;
//   };
#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "entities/registry/entity.hpp"
#include "hero_ui/hero_panel.hpp"
#include "hero_ui/item_detail.hpp"
#include "tiralon/tl_button.hpp"
#include "tiralon/tl_object.hpp"
#include "tiralon/tl_text.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm {

class Entity;

// One slot of a list panel's grid: its button, the small quantity badges
// over its corner (the "body" one for pets) and the disabled overlay.
struct ItemSlot {
    std::shared_ptr<TLButton> button;
    UIUtils::QuantityBadge badge, bodyBadge;
    std::shared_ptr<TLObject> overlay;
};

// The detail of a list panel: the common picture and badges, the name,
// the description, the reason it cannot be used or bought, and the points.
struct ItemListDetail : ItemDetail {
    std::shared_ptr<TLText> name, description, reason;
    std::map<std::string, std::shared_ptr<TLObject>> pointIcons;  // attack, defense, mind, gold
    std::map<std::string, std::shared_ptr<TLText>> points;
};

void hideNode(const std::shared_ptr<TLNode>& node);
void hideQuantityBadge(const UIUtils::QuantityBadge& badge);
void showQuantityBadge(const UIUtils::QuantityBadge& badge, double number);

// The building and showing pieces of the list panels, over the panel's
// layer and base level.
class ItemListBase : public HeroPanel {
  protected:
    using HeroPanel::HeroPanel;

    // The group of the class pictograms (released before the slots), then
    // the background picture at the panel's top and at `left`.
    void buildBackground(const std::string& file, double left);

    // The texts of a detail: the name in the heading font (its colour set),
    // the description from the box's top, and the reason in its colour.
    struct DetailTexts {
        SceneParams nameBox;
        double nameSize = 32;
        int nameLines = 1;
        SceneParams descriptionBox;
        double descriptionSize = 18;
        int descriptionLines = 4;
        SceneParams reasonBox;
        double reasonSize = 18, reasonMinSize = 12;
        std::array<double, 3> reasonColor{255, 220, 60};
    };
    void buildDetailTexts(ItemListDetail& detail, const DetailTexts& texts);
    // A point row's pictogram at (top, left) and its number in the box.
    void buildDetailPoint(ItemListDetail& detail, const std::string& kind, double top, double left,
                          const SceneParams& textBox);
    // The large badges with their corner at (top, left).
    void buildDetailBadges(ItemListDetail& detail, double top, double left);
    // The small badges with their corner at (badgeTop, badgeLeft) and the
    // overlay over the slot at (top, left), all hidden, kept in `group`.
    void buildSlotParts(ItemSlot& slot, double badgeTop, double badgeLeft, double top, double left,
                        UIUtils::UIElements& group);

    // The item's "icon" picture at (top, left), hidden.
    std::shared_ptr<TLObject> loadSlotIcon(Entity& item, double top, double left);
    // The item's picture at (top, left), scaled when told.
    void showDetailPicture(ItemListDetail& detail, Entity& item, double top, double left,
                           std::optional<double> scale);
    // The points packed from `left` on the row at `top`, one each `pitch`.
    void showDetailPoints(ItemListDetail& detail,
                          const std::vector<std::pair<std::string, std::string>>& points,
                          double top, double left, double pitch);
    void hideDetailPoints(ItemListDetail& detail);
    // The pictograms of the classes that may use the item, shown.
    void showClassPictos(ItemListDetail& detail, const Entity& item, int above);
    // The shown pictograms in rows of `perRow` from (top, left).
    static void placePictos(ItemListDetail& detail, double top, double left, int perRow,
                            double pitch);

    ClassPictos classPictos_;
};

template <class Entry, class SlotT, class DetailT>
class ItemListPanel : public ItemListBase {
  public:
    using Slot = SlotT;
    using Detail = DetailT;

    std::optional<std::string> selectedTabId;
    int selectedTabPage = 0;

    int pageCount() const { return pages_; }
    const std::vector<Entry>& entries() const { return list_; }
    const Entry* selectedEntry() const {
        return selected_ && *selected_ < list_.size() ? &list_[*selected_] : nullptr;
    }
    const Slot& slot(int row, int col) const {
        return slots_.at(static_cast<std::size_t>((row - 1) * cols_ + (col - 1)));
    }
    const Detail& detail() const { return detail_; }
    std::shared_ptr<TLButton> tabButton(const std::string& tabId) const {
        auto it = tabButtons_.find(tabId);
        return it == tabButtons_.end() ? nullptr : it->second;
    }

    // Shows a page, wrapping around at both ends (page 1 of an empty tab).
    void setSelectedTabPage(int page, bool force = false) {
        if (released()) return;
        page = wrappedPage(page, pages_);
        if (page == selectedTabPage && !force) return;
        selectedTabPage = page;
        showPage(page);
    }
    // Removes the icons and empties the list.
    void clearItemsList() {
        for (auto& e : list_)
            if (e.icon) e.icon->remove();
        list_.clear();
        pages_ = 0;
        selected_.reset();
    }

  protected:
    ItemListPanel(int rows, int cols, double top, double left, const SceneParams& rect,
                  double width, double height, std::string layerId, std::optional<int> baseLevel,
                  std::string resourcesPath)
        : ItemListBase(top, left, rect, width, height, std::move(layerId), baseLevel,
                       std::move(resourcesPath)),
          rows_(rows),
          cols_(cols) {}

    int slotsPerPage() const { return rows_ * cols_; }

    // The square slots of a grid from (gridTop, gridLeft), one each `pitch`,
    // named "<prefix><row>_<col>", selecting their slot when touched.
    void buildSquareSlots(double gridTop, double gridLeft, double pitch, double side,
                          double badgeInset, const std::string& namePrefix) {
        auto& group = UI->group("slots");
        for (int row = 1; row <= rows_; ++row) {
            for (int col = 1; col <= cols_; ++col) {
                Slot s;
                const double sTop = top + gridTop + (row - 1) * pitch;
                const double sLeft = left + gridLeft + (col - 1) * pitch;
                s.button = keepIn(
                    group, clickButton(picture("btn_slot"), sTop, sLeft, 2,
                                       namePrefix + std::to_string(row) + "_" + std::to_string(col),
                                       [this, row, col] { selectSlot(row, col); }));
                hideNode(s.button);
                buildSlotParts(s, sTop + side - badgeInset, sLeft + side - badgeInset, sTop, sLeft,
                               group);
                slots_.push_back(std::move(s));
            }
        }
    }
    // The entry's "icon" picture on its square slot, `inset` in, hidden.
    void loadGridIcon(Entry& e, double gridTop, double gridLeft, double pitch, double inset) {
        e.icon = loadSlotIcon(*e.item, top + gridTop + (e.row - 1) * pitch + inset,
                              left + gridLeft + (e.col - 1) * pitch + inset);
    }
    // The start of a listing: the tab shown from page 0 with nothing
    // selected, its button alone selected, the old list gone.
    void startListing(const std::string& tabId) {
        selectedTabId = tabId;
        selectedTabPage = 0;
        selected_.reset();
        for (const auto& [id, button] : tabButtons_)
            button->setSelected(id == tabId);
        clearItemsList();
    }
    // The page, row and column (from 1) of the next entry listed.
    void placeNext(Entry& e) const {
        const int n = static_cast<int>(list_.size());
        e.page = n / slotsPerPage() + 1;
        e.row = n % slotsPerPage() / cols_ + 1;
        e.col = n % cols_ + 1;
    }
    // The page count of the list.
    void countPages() {
        pages_ = static_cast<int>((list_.size() + slotsPerPage() - 1) / slotsPerPage());
    }
    Entry* entryAt(int page, int row, int col) {
        if (page < 1) return nullptr;
        const long index =
            static_cast<long>(page - 1) * slotsPerPage() + (row - 1) * cols_ + (col - 1);
        if (index < 0 || index >= static_cast<long>(list_.size())) return nullptr;
        return &list_[static_cast<std::size_t>(index)];
    }

    virtual void showPage(int page) { showSlots(page); }
    // The page's icons, and each slot: filled with its entry (badges hidden
    // first), else emptied.
    void showSlots(int page) {
        for (auto& e : list_)
            if (e.icon) e.icon->setVisible(e.page == page);
        const Entry* chosen = selectedEntry();
        for (int row = 1; row <= rows_; ++row) {
            for (int col = 1; col <= cols_; ++col) {
                const Slot& s = slot(row, col);
                hideQuantityBadge(s.badge);
                hideQuantityBadge(s.bodyBadge);
                Entry* e = entryAt(page, row, col);
                if (!e) {
                    emptySlot(s);
                    continue;
                }
                fillSlot(s, *e);
                if (s.button) {
                    s.button->setVisible(true);
                    s.button->setSelected(chosen == e);
                }
            }
        }
    }
    virtual void fillSlot(const Slot& s, const Entry& e) = 0;
    virtual void emptySlot(const Slot& s) {
        hideNode(s.button);
        hideNode(s.overlay);
    }

    // Selects the entry at the slot of the shown page and shows its detail
    // (an empty slot keeps a selection).
    void selectSlot(int row, int col) {
        if (released()) return;
        Entry* e = entryAt(selectedTabPage, row, col);
        if (!e && selected_) return;
        selected_.reset();
        if (e) selected_ = static_cast<std::size_t>(e - list_.data());
        showDetail(e);
        for (int r = 1; r <= rows_; ++r)
            for (int c = 1; c <= cols_; ++c)
                if (const auto& b = slot(r, c).button) b->setSelected(e && r == row && c == col);
    }
    virtual void showDetail(const Entry* e) = 0;

    // Lists the shown tab again at that page.
    virtual void relistAt(int /*page*/) {}
    // The entries' verdicts again: of those of `page`, or of all.
    virtual void reevaluate(std::optional<int> /*page*/) {}
    // The end of an in-place refresh (the gold line).
    virtual void refreshed() {}

    // After the hero or the chest changed elsewhere: with reset, or with
    // nothing selected, the tab listed again at the shown page; otherwise the
    // shown page's verdicts again, the page shown again with the same slot
    // selected, then `refreshed`.
    void refreshTab(bool reset) {
        if (released()) return;
        const Entry* e = selectedEntry();
        if (reset || !e) {
            relistAt(selectedTabPage);
            return;
        }
        const int row = e->row, col = e->col;
        reevaluate(selectedTabPage);
        setSelectedTabPage(selectedTabPage, true);
        selectSlot(row, col);
        refreshed();
    }
    // The end of an action: the tab listed again at `page` (relist), else
    // every verdict again and the page shown again; then (row, col) selected.
    void finishAction(int page, int row, int col, bool relist) {
        if (released()) return;
        if (relist) {
            relistAt(page);
        } else {
            reevaluate(std::nullopt);
            setSelectedTabPage(page, true);
        }
        selectSlot(row, col);
    }
    // The end of a drop, sale or move: reports onItemDropped (with the units
    // moved) and onHeroInfoUpdated; a spent item is released and the tab
    // listed again, else the list is refreshed in place. Nothing more once a
    // report released the panel.
    void finishDrop(const HeroInventoryCallbacks& cb, const std::shared_ptr<Entity>& item,
                    std::optional<double> units, bool spent, int page, int row, int col) {
        if (cb.onItemDropped) cb.onItemDropped(item, units, this);
        if (released()) return;
        if (cb.onHeroInfoUpdated) cb.onHeroInfoUpdated(this);
        if (released()) return;
        if (spent) {
            item->unrez();
            selected_.reset();
        }
        finishAction(page, row, col, spent);
    }

    void removeItemIcons() override {
        for (auto& e : list_)
            if (e.icon) e.icon->remove();
        if (detail_.picture) detail_.picture->remove();
    }
    void dropState() override {
        list_.clear();
        selected_.reset();
        pages_ = 0;
        detail_ = {};
        slots_.clear();
        tabButtons_.clear();
        classPictos_.clear();
        dropOwnState();
    }
    // The panel's own buttons and records, dropped last.
    virtual void dropOwnState() {}

    std::vector<Entry> list_;
    int pages_ = 0;
    std::optional<std::size_t> selected_;
    std::map<std::string, std::shared_ptr<TLButton>> tabButtons_;
    std::vector<Slot> slots_;  // row by row
    Detail detail_;

  private:
    int rows_, cols_;
};

}  // namespace cragholm
