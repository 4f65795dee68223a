#include "dungeon/dungeon_scene.hpp"

#include <utility>

#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/settings.hpp"
#include "entities/characters/furniture.hpp"
#include "entities/characters/non_playing_character.hpp"
#include "entities/characters/trap.hpp"
#include "tiralon/tl_factory.hpp"
#include "tiralon/tl_listeners.hpp"
#include "ui/entity_pictures.hpp"
#include "world/board/tiles.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {
Scene::Options dungeonOptions() {
    Scene::Options o;
    o.baseName = "Dungeon";
    o.exclusive = false;
    o.catchAllClicks = true;
    return o;
}
}  // namespace

DungeonScene::DungeonScene(Dungeon& dungeon, Hero& hero, ResultCallback onResult,
                           std::function<void()> onLoaded)
    : Scene(dungeonOptions()),
      state_(dungeon, hero),
      view_(state_, "",
            BoardView::Hooks{[this](DungeonBoardTile& t, TLEvent& e) {
                                 if (camera_.onTouchEvent(e)) onTileTapped(t);
                             },
                             [this](DungeonDoor& door) {
                                 if (!closing_) doorsKeysTraps_.onDoorSelected(door);
                             }}),
      fog_(state_, view_, [this](host::Task task) { spawn(std::move(task)); }),
      camera_(state_, [this] { return ScenesManager::getLayerCamera(id(), layerId("Dungeon")); }),
      loot_(state_, playHooks_),
      doorsKeysTraps_(state_, view_, fog_, loot_, playHooks_),
      furniture_(state_, view_, doorsKeysTraps_, loot_, playHooks_),
      onResult_(std::move(onResult)),
      onLoaded_(std::move(onLoaded)) {}

void DungeonScene::build() {
    state_.heroStartingBodyPoints = state_.hero.body;
    state_.hero.fighting = false;
    view_.setLayerId(layerId("Dungeon"));
    installPlayHooks();
    addLayer("Dungeon");
    const SceneParams screen = getSceneParams();
    camera_.viewportWidth = screen.width;
    camera_.viewportHeight = screen.height;
    camera_.start();
    touchListener_ = TLListeners.addEventListener(
        "touch", TLWrappedEventListener::Function(guarded([this](TLEvent& e) {
            // The tile under a release dispatches it; here only the drag.
            if (e.phase != "ended") camera_.onTouchEvent(e);
        })));
    fog_.onTeleported = [this](DungeonBoardTile& tile) { camera_.centerCameraOnTile(tile); };
    for (const char* suffix : {"HUD", "Inventory", "Armors", "paused", "loading"})
        addLayer(suffix);
    TLShapeOptions veil;
    veil.layer = layerId("loading");
    veil.rgb = {0, 0, 0};
    if (auto rect = keep("loadingVeil", TLFactory::createRect(screen.top, screen.left, screen.width,
                                                              screen.height, veil)))
        rect->setAlpha(0.45);
    TLTextOptions text;
    text.layer = layerId("loading");
    text.top = screen.top + screen.height / 2 - 32;
    text.left = screen.left;
    text.width = screen.width;
    text.height = 64;
    text.size = 64;
    keep("loadingText", TLFactory::createText(Lang::current().text({"Game", "loading"}), text));
    setRenderTable({"loading"});
    after(0.1, [this] { startSequence(); });
}

void DungeonScene::startSequence() {
    Dungeon& dungeon = state_.dungeon;
    Hero& hero = state_.hero;
    if (!dungeon.board() || !dungeon.entrance) {
        print("[WARN] Dungeon> The quest has no board or no entrance:", dungeon.dungeonId);
        clearScene();
        return;
    }
    const TopLeft p = tilePositionToTopLeft(dungeon.entrance->row, dungeon.entrance->col);
    TLPlaceOptions at = place(p.top, p.left, "Dungeon");
    if (auto icon = loadEntityImage(hero, "board", at)) {
        icon->setLevel(BoardView::Level::hero);
        icon->userdata = hero.shared_from_this();
        view_.setIcon(hero, icon);
    }
    if (config().GodMode) {
        state_.monstersMoveTimerStop = true;
        DungeonBoard& board = *dungeon.board();
        for (int i = 0; i < board.tileCount(); ++i)
            view_.addTileToScreen(board.tileAt(i));
    }
    fog_.teleportHero(dungeon.entrance->id);
    // A restored quest reports at once the missions its progress completes.
    if (dungeon.quicksave) loot_.checkDungeonCompleted();
    if (onLoaded_) onLoaded_();
    ScenesManager::setSceneExclusivity(id(), true);
    setRenderTable({"", "Dungeon", "HUD"});
    state_.started = true;
    after(0.1, [this] {
        const Json zoom = settingsGET("dungeon_zoom");
        const double scale = zoom.is_number() ? zoom.get<double>() : 1;
        if (scale != 0) camera_.setCameraScl(scale);
    });
}

void DungeonScene::onTileTapped(DungeonBoardTile& tile) {
    if (state_.disableTouchEvent || !state_.started || closing_) return;
    if (tile.isBlocked()) return;
    if (tile.entityInfo && tile.entityInfo->object) {
        Entity& entity = *tile.entityInfo->object;
        print("Selected:", entity.rezId, tile.entityInfo->entityClass);
        const std::string& cls = tile.entityInfo->entityClass;
        if (auto* monster = dynamic_cast<Monster*>(&entity))
            return furniture_.onMonsterSelected(tile, *monster);
        if (auto* furniture = dynamic_cast<Furniture*>(&entity))
            return furniture_.onFurnitureSelected(tile, *furniture);
        if (auto* character = dynamic_cast<NonPlayingCharacter*>(&entity))
            return furniture_.onNPCSelected(tile, *character);
        if (auto* trap = dynamic_cast<Trap*>(&entity))
            return doorsKeysTraps_.onTrapSelected(tile, *trap);
        const bool known = cls == "Hero" || cls == "Monster" || cls == "Furniture" ||
                           cls == "NonPlayingCharacter" || cls == "Trap";
        print("Tile is blocked (" + (known ? cls : std::string("Object")) + ")");
        return;
    }
    fog_.moveHeroToTile(tile, true);
}

KeyAnswer DungeonScene::onKey(int key) {
    if (closing_) return KeyAnswer::nothing;
    camera_.onKey(key);
    return KeyAnswer::nothing;
}

KeyAnswer DungeonScene::onBack() {
    return KeyAnswer::handled;
}

void DungeonScene::clearScene() {
    state_.hero.removeTempFromInventory();
    setRenderTable({"loading"});
    if (touchListener_) TLListeners.removeEventListener("touch", std::exchange(touchListener_, {}));
    state_.monstersMoveTimerStop = true;
    state_.magicTTLTimerStop = true;
    closing_ = true;
    after(0.1, [this] { cleanup(); });
}

void DungeonScene::cleanup() {
    if (!isOpen()) return;
    for (auto& [cls, entities] : state_.rezzedEntities)
        for (const auto& entity : entities)
            if (entity) entity->unrez();
    state_.rezzedEntities.clear();
    view_.releaseAll();
    const std::string result = state_.dungeonResult;
    auto report = onResult_;
    closeScene([] {});
    session().gamePaused = false;
    if (report) report(result);
}

std::shared_ptr<DungeonScene> loadDungeonScene(Dungeon& dungeon, Hero& hero,
                                               DungeonScene::ResultCallback onDungeonResultCallback,
                                               std::function<void()> onSceneLoadedCallback) {
    return Scene::open<DungeonScene>(dungeon, hero, std::move(onDungeonResultCallback),
                                     std::move(onSceneLoadedCallback));
}

}  // namespace cragholm
