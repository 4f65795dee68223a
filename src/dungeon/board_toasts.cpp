// The board view's toasts and the removal of an entity from the board.
#include <algorithm>
#include <utility>

#include "core/fonts.hpp"
#include "dungeon/board_view.hpp"
#include "tiralon/tl_text.hpp"
#include "ui/ui_utils.hpp"
#include "world/board/tiles.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

// Creates the text node, keeps it in `toasts_` and schedules its removal through the `after` hook.
// Nothing is shown when the node cannot be created; without a colour the text is white.
void BoardView::showToastAtPosition(double top, double left, const std::string& message,
                                    double size, double width,
                                    std::optional<std::array<int, 3>> rgb) {
    TLTextOptions o;
    o.layer = layerId_;
    o.top = top;
    o.left = left;
    o.width = width;
    o.height = size;
    o.size = size;
    o.font = UIUtils::fontFile("toast");
    auto text = TLFactory::createText(message, o);
    if (!text) return;
    const auto colour = rgb.value_or(std::array<int, 3>{255, 255, 255});
    text->setTextColor(colour[0], colour[1], colour[2]);
    text->setLevel(Level::toast);
    toasts_.insert(text);
    // The weak pointer keeps the timer from extending the toast's life. If the toast has already
    // left `toasts_`, erase() finds nothing and remove() is not called again.
    auto drop = [this, weak = std::weak_ptr<TLText>(text)] {
        auto t = weak.lock();
        if (!t || !toasts_.erase(t)) return;
        t->remove();
    };
    if (hooks_.after) hooks_.after(kToastSeconds, std::move(drop));
}

std::vector<std::string> BoardView::toastTexts() const {
    std::vector<std::string> texts;
    for (const auto& node : toasts_)
        if (auto text = std::dynamic_pointer_cast<TLText>(node)) texts.push_back(text->getText());
    // Sorted so that the result does not depend on the order in which the set holds its nodes.
    std::sort(texts.begin(), texts.end());
    return texts;
}

void BoardView::showTileToast(TileRef ref, const std::string& message, double size, double width,
                              std::optional<std::array<int, 3>> rgb) {
    const DungeonBoardTile* tile = board().resolve(ref);
    if (!tile) return;
    const TopLeft p = tilePositionToTopLeft(tile->row, tile->col);
    // The toast sits right above the tile, centred on it. With a half tile of 32, a tile at left
    // 100 and a width of 200, it starts at 100 + 32 - 100 = 32.
    showToastAtPosition(p.top - size, p.left + UIUtils::tileSizeDiv2 - width / 2, message, size,
                        width, rgb);
}

void BoardView::showDoorToast(const DungeonDoor& door, const std::string& message, double size,
                              double width, std::optional<std::array<int, 3>> rgb) {
    if (!door.tile1) return;
    const TopLeft p = tilePositionToTopLeft(door.tile1->row, door.tile1->col);
    // A horizontal door has its toast centred on `tile1` both ways; otherwise it is centred on the
    // right edge of `tile1` and placed above it.
    if (door.horizontal)
        showToastAtPosition(p.top + UIUtils::tileSizeDiv2 - size / 2,
                            p.left + UIUtils::tileSizeDiv2 - width / 2, message, size, width, rgb);
    else
        showToastAtPosition(p.top - size, p.left + UIUtils::tileSize - width / 2, message, size,
                            width, rgb);
}

// Clears the tile links, the icon and the revealed list in turn; each step does nothing when it
// finds no trace of the entity. The caller must keep the entity alive meanwhile, because it is
// still read after the tile record is let go.
void BoardView::removeEntityFromBoard(Entity& entity) {
    if (const auto tileId = entityTileId(entity))
        if (DungeonBoardTile* anchor = board().tileById(*tileId)) {
            // Holds its own reference, since the loop below walks the record's tile list while
            // resetting the tiles' references to that record.
            std::shared_ptr<PlacedEntity> record = anchor->entityInfo;
            // Another entity may occupy the tile by now, so the record is cleared only when it
            // belongs to this very object.
            if (record && (record->object.get() == &entity || record->cls.get() == &entity)) {
                for (const auto& id : record->multiTiles)
                    if (DungeonBoardTile* t = board().tileById(id); t && t->entityInfo == record)
                        t->entityInfo.reset();
                // Done separately so that the anchor is cleared even if the record's tile list
                // does not name it.
                anchor->entityInfo.reset();
            }
        }
    auto cls = icons_.find(entity.ent.entityClass);
    if (cls != icons_.end()) {
        auto it = cls->second.find(entity.rezId);
        if (it != cls->second.end()) {
            if (it->second) it->second->remove();
            cls->second.erase(it);
        }
    }
    auto revealed = state_.rezzedEntities.find(entity.ent.entityClass);
    if (revealed != state_.rezzedEntities.end()) {
        for (auto it = revealed->second.begin(); it != revealed->second.end(); ++it)
            if (it->get() == &entity) {
                // The iterator is no longer valid after the erase, so the loop must end here.
                revealed->second.erase(it);
                break;
            }
    }
}

}  // namespace cragholm
