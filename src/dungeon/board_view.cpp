/*
 * Puts the dungeon board on screen piece by piece and keeps a handle to each drawn piece in maps
 * keyed by tile, wall, door, overlay or entity instance. A call for a tile first draws its
 * picture, then its walls, which become doors where a door shares the wall's id, then the outer
 * edges, and last the entity standing there. Those maps and the tile's `visible` flag make
 * repeated calls harmless, so a wall reached from both its tiles is drawn once. Touch handlers
 * hold ids and look the tile or door up again when they fire.
 */
#include "dungeon/board_view.hpp"

#include <utility>
#include <vector>

#include "core/config.hpp"
#include "core/lang.hpp"
#include "dungeon/camera_and_input.hpp"
#include "dungeon/monster_marks.hpp"
#include "dungeon/tap_dispatch.hpp"
#include "entities/characters/furniture.hpp"
#include "entities/characters/non_playing_character.hpp"
#include "entities/characters/trap.hpp"
#include "tiralon/tl_factory.hpp"
#include "ui/entity_pictures.hpp"
#include "ui/ui_utils.hpp"
#include "world/board/tiles.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {
// Tries the concrete classes in turn and hands the first match's `tile_id` field to fn. The comma
// drops fn's result and yields true; for another class fn is not called and the result is false.
template <class F>
bool onTileIdOf(Entity& entity, F&& fn) {
    if (auto* h = dynamic_cast<Hero*>(&entity)) return fn(h->tile_id), true;
    if (auto* m = dynamic_cast<Monster*>(&entity)) return fn(m->tile_id), true;
    if (auto* f = dynamic_cast<Furniture*>(&entity)) return fn(f->tile_id), true;
    if (auto* n = dynamic_cast<NonPlayingCharacter*>(&entity)) return fn(n->tile_id), true;
    if (auto* t = dynamic_cast<Trap*>(&entity)) return fn(t->tile_id), true;
    return false;
}
}  // namespace

// An entity of a class that onTileIdOf does not know is left unchanged, without notice to the
// caller.
void setEntityTileId(Entity& entity, const std::string& tileId) {
    onTileIdOf(entity, [&](std::optional<std::string>& field) { field = tileId; });
}

// `blocked` is tested first, so a blocked door that also has a key shows the blocked sign. The
// open state is not read, which lets DoorsKeysTraps::openDoor ask for the name after the door has
// opened.
std::string doorOverlayName(const DungeonDoor& door) {
    if (door.blocked) return "/blocked_door_overlay";
    return door.keyId ? "/open_door_key_overlay" : "/open_door_overlay";
}

// Empty both when the entity is on no tile and when its class has no `tile_id`. The const_cast
// only lets this reader share onTileIdOf; the lambda copies the field and writes nothing to the
// entity.
std::optional<std::string> entityTileId(const Entity& entity) {
    std::optional<std::string> out;
    onTileIdOf(const_cast<Entity&>(entity),
               [&](std::optional<std::string>& field) { out = field; });
    return out;
}

BoardView::BoardView(DungeonState& state, std::string layerId, DungeonHooks& hooks,
                     CameraAndInput& camera, TapDispatch& taps)
    : state_(state), layerId_(std::move(layerId)), hooks_(hooks), camera_(camera), taps_(taps) {}

// Dereferences the pointer without a test, so the dungeon must have a board before anything is
// drawn or a tile is resolved.
DungeonBoard& BoardView::board() const {
    return *state_.dungeon.board();
}

TLPlaceOptions BoardView::at(double top, double left) const {
    TLPlaceOptions o;
    o.layer = layerId_;
    o.top = top;
    o.left = left;
    return o;
}

void BoardView::drawTile(DungeonBoardTile& tile) {
    if (tile.visible) return;
    const TopLeft p = tilePositionToTopLeft(tile.row, tile.col);
    std::shared_ptr<TLObject> picture;
    if (tile.imageInfo)
        picture = loadBoardTileImage(tile.imageInfo->id, tile.imageInfo->sourceClass,
                                     tile.imageInfo->sourcePackage, at(p.top, p.left));
    if (!picture) {
        // A missing picture still shows where the tile is.
        TLShapeOptions o;
        o.layer = layerId_;
        o.rgb = {40, 40, 40};
        picture = TLFactory::createRect(p.top, p.left, UIUtils::tileSize, UIUtils::tileSize, o);
    }
    if (picture) {
        if (tile.imageInfo && tile.imageInfo->rotate)
            picture->assignRotation(*tile.imageInfo->rotate);
        // A blocked tile is drawn and registered like the others but gets no id in `userdata` and
        // no touch handler.
        if (!tile.isBlocked()) {
            picture->userdata = tile.id;
            picture->setOnTouchUp([this, id = tile.id](TLEvent& event) {
                // The camera sees the event before `closing` is tested, so a drag is still ended
                // while the scene closes; only the tap is held back.
                auto* t = board().tileById(id);
                if (t && camera_.onTouchEvent(event) && !state_.closing) taps_.onTileTapped(*t);
            });
        }
        picture->setLevel(Level::tile);
        tiles_[tile.id] = picture;
    }
    // Must be set before the walls are added: addDoorToScreen reads `tile1->visible` to find the
    // undiscovered side. If this tile were tile1 and not yet marked, the door's overlay would land
    // on this tile instead of the one beyond the door.
    tile.visible = true;
    addWallToScreen(tile.walls.top);
    addWallToScreen(tile.walls.left);
    addWallToScreen(tile.walls.bottom);
    addWallToScreen(tile.walls.right);
    // Rows and columns count from 1. A corner tile passes two of these tests, so tile (1, 1) gets
    // a left and a top edge; the right and bottom edges lie one tile size further on.
    if (tile.col == 1) drawEdge("edge-left-" + tile.id, p.top, p.left, true);
    if (tile.col == board().cols)
        drawEdge("edge-right-" + tile.id, p.top, p.left + UIUtils::tileSize, true);
    if (tile.row == 1) drawEdge("edge-top-" + tile.id, p.top, p.left, false);
    if (tile.row == board().rows)
        drawEdge("edge-bottom-" + tile.id, p.top + UIUtils::tileSize, p.left, false);
}

std::shared_ptr<TLObject> BoardView::drawLine(double top, double left, bool vertical) {
    TLShapeOptions o;
    o.layer = layerId_;
    o.top = top;
    o.left = left;
    const auto& rgb = state_.dungeon.wallRGB;
    for (std::size_t i = 0; i < 3; ++i) {
        // The dungeon's own colour counts only when it has exactly three components; otherwise the
        // board's colour is used for all three. Clamping comes before the cast, so 300 becomes 255
        // and -5 becomes 0.
        const double v = rgb && rgb->size() == 3 ? (*rgb)[i] : board().wallRGB[i];
        o.rgb[i] = static_cast<int>(std::clamp(v, 0.0, 255.0));
    }
    o.alpha = state_.dungeon.wallAlpha.value_or(board().wallAlpha);
    auto line = TLFactory::createLine(vertical ? 0 : UIUtils::tileSize,
                                      vertical ? UIUtils::tileSize : 0, config().wallSize, o);
    if (line) line->setLevel(Level::wall);
    return line;
}

// Edges are kept in `walls_` beside the real walls, under keys such as "edge-left-" plus the tile
// id, so releaseAll takes them down with the walls.
void BoardView::drawEdge(const std::string& key, double top, double left, bool vertical) {
    if (walls_.count(key)) return;
    if (auto line = drawLine(top, left, vertical)) walls_[key] = line;
}

// A wall needs a tile on both sides; the outer border of the board is left to drawEdge. When a
// door has the wall's id, the door replaces the line and nothing is entered in `walls_`.
void BoardView::addWallToScreen(const DungeonWall* wall) {
    if (!wall || walls_.count(wall->id) || !wall->tile1 || !wall->tile2) return;
    if (DungeonDoor* door = state_.dungeon.doorById(wall->id)) {
        addDoorToScreen(door);
        return;
    }
    // The line starts at tile2's top-left, so tile2 has to be the right or lower one of the pair.
    // With tile1 in column 3 and tile2 in column 4 it runs down tile2's left side; with equal
    // columns it runs along tile2's top.
    const TopLeft p = tilePositionToTopLeft(wall->tile2->row, wall->tile2->col);
    const bool vertical = wall->tile1->col < wall->tile2->col;
    if (auto line = drawLine(p.top, p.left, vertical)) {
        line->userdata = wall->id;
        walls_[wall->id] = line;
    }
}

void BoardView::addDoorToScreen(DungeonDoor* door) {
    if (!door || doors_.count(door->id) || !door->tile1 || !door->tile2) return;
    // In GodMode a door without teleport, block, tag or key is opened before its picture is
    // chosen, so it appears open and gets no overlay.
    if (config().GodMode && door->teleport.is_null() && !door->blocked && door->tag.empty() &&
        !door->keyId)
        state_.dungeon.openDoor(*door);
    TopLeft p = tilePositionToTopLeft(door->tile2->row, door->tile2->col);
    // The shifts centre the picture on the shared edge when it is half a tile wide, one tile high
    // and turned about its middle. With tileSizeDiv2 at 128, a horizontal door moves up 128 and
    // right 64, which puts its middle 128 right of tile2's left and level with tile2's top; an
    // upright one only moves left 64.
    if (door->horizontal) {
        p.top -= UIUtils::tileSizeDiv2;
        p.left += UIUtils::tileSizeDiv2 / 2;
    } else {
        p.left -= UIUtils::tileSizeDiv2 / 2;
    }
    const ImageInfo info = door->imageInfo.value_or(ImageInfo{});
    auto picture = loadDoorImage(door->opened(), info.id, info.sourceClass, info.sourcePackage,
                                 at(p.top, p.left));
    if (!picture) return;
    picture->setLevel(Level::door);
    picture->userdata = door->id;
    if (door->horizontal) picture->assignRotation(90);
    doors_[door->id] = picture;
    if (!door->opened()) {
        // The overlay goes on tile2 when tile1 is already drawn, otherwise on tile1.
        DungeonBoardTile* side = door->tile1->visible ? door->tile2 : door->tile1;
        const std::string overlay = Lang::current().code() + doorOverlayName(*door);
        showTileOverlay(*side, overlay, std::nullopt, [this, id = door->id] {
            if (auto* d = state_.dungeon.doorById(id); d && !state_.closing)
                taps_.onDoorSelected(*d);
        });
    }
}

// drawTile sets `visible`, so the entity check runs at most once while a tile stays visible. Tiles
// drawn early as part of a larger entity return at the first test.
void BoardView::addTileToScreen(TileRef ref) {
    DungeonBoardTile* tile = board().resolve(ref);
    if (!tile || tile->visible) return;
    drawTile(*tile);
    if (!tile->isBlocked() && tile->entityInfo) revealEntity(*tile);
}

// An entity on several tiles is anchored on the first tile listed; if that id is unknown, the tile
// being revealed serves as anchor. The anchor gives the entity its tile id and its picture the
// position.
void BoardView::revealEntity(DungeonBoardTile& tile) {
    std::shared_ptr<PlacedEntity> record = tile.entityInfo;
    DungeonBoardTile* anchor = &tile;
    if (!record->multiTiles.empty()) {
        if (auto* first = board().tileById(record->multiTiles.front())) anchor = first;
        for (const auto& id : record->multiTiles)
            if (auto* t = board().tileById(id)) drawTile(*t);
    }
    if (!anchor->entityInfo) anchor->entityInfo = record;
    if (anchor->isBlocked()) return;
    // Only a record without an object is registered here, so an entity that was rezzed earlier is
    // not marked as revealed a second time.
    if (!record->object) {
        record->object = record->cls;
        if (!record->object) return;
        setEntityTileId(*record->object, anchor->id);
        state_.rezzedEntities[record->entityClass].insert(record->object);
        if (record->entityClass == "Monster") markMonsterRevealed(state_, *record);
    }
    Entity& entity = *record->object;
    // An entity that already has a picture keeps it; without this test setIcon would overwrite the
    // handle to the first one.
    if (icon(entity)) return;
    const TopLeft p = tilePositionToTopLeft(anchor->row, anchor->col);
    auto picture = loadEntityImage(entity, record->entityClass == "Monster" ? "board" : "icon",
                                   at(p.top, p.left));
    if (!picture) return;
    // The two flags add up to 0, 90, 180 or 270 degrees. A quarter turn swaps width and height: a
    // 512 by 256 picture then covers 256 by 512, so it is placed 128 right of and 256 below the
    // anchor's corner, the middle of that area. A half turn covers the same area and needs no
    // move.
    const double rotation = (record->vertical ? 90 : 0) + (record->mirror ? 180 : 0);
    if (rotation != 0) {
        picture->assignRotation(rotation);
        if (rotation == 90 || rotation == 270)
            picture->setLocation(p.left + picture->getOriginalHeight() / 2,
                                 p.top + picture->getOriginalWidth() / 2);
    }
    picture->setLevel(Level::entity);
    picture->userdata = std::static_pointer_cast<Entity>(record->object);
    setIcon(entity, picture);
}

std::shared_ptr<TLNode> BoardView::showTileOverlay(TileRef ref, const std::string& overlayId,
                                                   std::optional<int> level,
                                                   std::function<void()> tap) {
    DungeonBoardTile* tile = board().resolve(ref);
    if (!tile || hasOverlay(tile->id, overlayId)) return nullptr;
    const TopLeft p = tilePositionToTopLeft(tile->row, tile->col);
    // overlayId may hold a folder: language code "en" with "/open_door_overlay" gives
    // "dungeon/en/open_door_overlay.png", and the button's over image adds "_h" before the
    // extension.
    const std::string path = config().commonResourcesPath + "dungeon/" + overlayId;
    std::shared_ptr<TLNode> overlay;
    if (tap) {
        TLButtonOptions o;
        o.layer = layerId_;
        o.top = p.top;
        o.left = p.left;
        o.imageOver = path + "_h.png";
        o.onTouchUp = [tap = std::move(tap)](TLEvent*) { tap(); };
        overlay = TLFactory::createButton(path + ".png", o);
    } else {
        overlay = TLFactory::createImage(path + ".png", at(p.top, p.left));
    }
    // Nothing is registered when the picture fails, so hasOverlay stays false and a later call can
    // try again.
    if (!overlay) return nullptr;
    overlay->setLevel(level.value_or(Level::tileOverlay));
    overlays_[tile->id][overlayId] = overlay;
    return overlay;
}

bool BoardView::hasOverlay(std::string_view tileId, const std::string& overlayId) const {
    auto it = overlays_.find(std::string(tileId));
    return it != overlays_.end() && it->second.count(overlayId) != 0;
}

void BoardView::removeTileOverlay(TileRef ref, const std::string& overlayId) {
    DungeonBoardTile* tile = board().resolve(ref);
    if (!tile) return;
    auto it = overlays_.find(tile->id);
    if (it == overlays_.end()) return;
    auto o = it->second.find(overlayId);
    if (o == it->second.end()) return;
    o->second->remove();
    it->second.erase(o);
}

// Two-step lookup, class first and then rezId. It uses find, so asking for an unknown entity adds
// no empty entries.
std::shared_ptr<TLObject> BoardView::icon(const Entity& entity) const {
    auto cls = icons_.find(entity.ent.entityClass);
    if (cls == icons_.end()) return nullptr;
    auto it = cls->second.find(entity.rezId);
    return it == cls->second.end() ? nullptr : it->second;
}

// Replaces an existing entry without calling remove() on the old picture, so call removeIcon first
// when swapping icons.
void BoardView::setIcon(const Entity& entity, std::shared_ptr<TLObject> picture) {
    icons_[entity.ent.entityClass][entity.rezId] = std::move(picture);
}

void BoardView::removeIcon(const Entity& entity) {
    auto cls = icons_.find(entity.ent.entityClass);
    if (cls == icons_.end()) return;
    auto it = cls->second.find(entity.rezId);
    if (it == cls->second.end()) return;
    if (it->second) it->second->remove();
    cls->second.erase(it);
}

void BoardView::removeDoorPicture(const std::string& doorId) {
    auto it = doors_.find(doorId);
    if (it == doors_.end()) return;
    if (it->second) it->second->remove();
    doors_.erase(it);
}

void BoardView::releaseAll() {
    // Each piece is removed before its map is cleared, because the map holds the handle needed to
    // take it off the layer. Overlays and icons are nested, so this runs on every inner map before
    // the outer one is cleared.
    auto drop = [](auto& m) {
        for (auto& [id, o] : m)
            if (o) o->remove();
        m.clear();
    };
    drop(doors_);
    drop(walls_);
    drop(tiles_);
    for (const auto& toast : toasts_)
        toast->remove();
    toasts_.clear();
    for (auto& [id, m] : overlays_)
        drop(m);
    overlays_.clear();
    for (auto& [cls, m] : icons_)
        drop(m);
    icons_.clear();
}

}  // namespace cragholm
