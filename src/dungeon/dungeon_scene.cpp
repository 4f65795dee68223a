/*
 * Runs one quest on screen, from the loading veil to the reported result. The collaborators are
 * wired by reference around a single shared state. The layers, input and monster clock are set up
 * first, and 0.1 s later the hero is put on the board and play begins. Closing also takes two
 * steps: the first raises the closing flag and detaches the input, the second, 0.1 s later,
 * releases everything and reports. Taps, keys and scrolls check that flag, so those arriving
 * between the two steps are dropped.
 */
#include "dungeon/dungeon_scene.hpp"

#include <utility>

#include "analytics/analytics.hpp"
#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/memory.hpp"
#include "core/settings.hpp"
#include "entities/magic/magic.hpp"
#include "hero_ui/ui_hero_equipment.hpp"
#include "tiralon/tl_factory.hpp"
#include "tiralon/tl_listeners.hpp"
#include "ui/entity_pictures.hpp"
#include "world/board/tiles.hpp"
#include "world/hero/hero.hpp"
#include "world/quest/dungeon.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {
Scene::Options dungeonOptions() {
    Scene::Options o;
    o.baseName = "Dungeon";
    // Exclusivity is switched on by startSequence, once the hero and the board are in place.
    o.exclusive = false;
    o.catchAllClicks = true;
    return o;
}
}  // namespace

// Members are built in the order the class declares them, and several receive references to later
// ones: `view_` gets `camera_` and `taps_`, `loot_` gets `death_`. Their constructors may
// therefore store such a reference but must not call through it.
DungeonScene::DungeonScene(Dungeon& dungeon, Hero& hero, ResultCallback onResult,
                           std::function<void()> onLoaded)
    : Scene(dungeonOptions()),
      state_(dungeon, hero),
      hooks_(makeHooks()),
      view_(state_, "", hooks_, camera_, taps_),
      fog_(state_, view_, hooks_, camera_, hud_),
      camera_(state_, hooks_, hud_),
      landing_(state_, view_, fog_),
      teleports_(state_, fog_),
      taps_(state_, view_, fog_, landing_, hooks_, makeTapHandlers()),
      hud_(state_, hooks_, camera_),
      loot_(state_, hooks_, death_),
      doorsKeysTraps_(state_, view_, fog_, hooks_, landing_, teleports_, loot_, death_),
      furniture_(state_, view_, hooks_, landing_, teleports_, doorsKeysTraps_, loot_, death_),
      fights_(state_, view_, hooks_, hud_, camera_, loot_, death_),
      death_(state_, fog_, hooks_, fights_),
      monsterClock_(state_, view_, fog_, fights_),
      magicClock_(state_, view_, hooks_, hud_),
      onResult_(std::move(onResult)),
      onLoaded_(std::move(onLoaded)) {}

void DungeonScene::build() {
    state_.heroStartingBodyPoints = state_.hero.body;
    state_.hero.fighting = false;
    view_.setLayerId(layerId("Dungeon"));
    addLayer("Dungeon");
    const SceneParams screen = getSceneParams();
    // On the combined screen the hero's panels take a column at the right.
    camera_.viewportWidth =
        screen.width - (config().combinedDungeonScreen ? UIHeroArmors::width + 10 : 0);
    camera_.viewportHeight = screen.height;
    openFrame();
    camera_.start();
    touchListener_ = TLListeners.addEventListener(
        "touch", TLWrappedEventListener::Function(guarded([this](TLEvent& e) {
            // The tile under a release dispatches it; here only the drag.
            if (e.phase != "ended") camera_.onTouchEvent(e);
        })));
    scrollListener_ = TLListeners.addEventListener(
        "scroll", TLWrappedEventListener::Function(guarded([this](TLEvent& e) {
            if (!state_.closing) camera_.onScrollEvent(e);
        })));
    startClock([this] { return monsterClock_.tick(); });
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
    // Moving up by half of the 64-high text centres it: with a top of 0 and a height of 768 it
    // spans 352 to 416.
    text.top = screen.top + screen.height / 2 - 32;
    text.left = screen.left;
    text.width = screen.width;
    text.height = 64;
    text.size = 64;
    keep("loadingText", TLFactory::createText(Lang::current().text({"Game", "loading"}), text));
    // Only the loading layer is drawn until startSequence calls showRunningLayers.
    setRenderTable({"loading"});
    after(0.1, [this] { startSequence(); });
}

void DungeonScene::startSequence() {
    Dungeon& dungeon = state_.dungeon;
    Hero& hero = state_.hero;
    // Both are dereferenced below. Giving up here leaves `started` false and never runs
    // `onLoaded_`; the caller hears only through the result callback.
    if (!dungeon.board() || !dungeon.entrance) {
        print("[WARN] Dungeon> The quest has no board or no entrance:", dungeon.dungeonId);
        clearScene();
        return;
    }
    startFrame();
    startClock([this] { return magicClock_.tick(); });
    const TopLeft p = tilePositionToTopLeft(dungeon.entrance->row, dungeon.entrance->col);
    TLPlaceOptions at = place(p.top, p.left, "Dungeon");
    // When no picture loads, the hero simply has no icon and the start goes on.
    if (auto icon = loadEntityImage(hero, "board", at)) {
        icon->setLevel(BoardView::Level::hero);
        icon->userdata = hero.shared_from_this();
        view_.setIcon(hero, icon);
    }
    hud_.buildOverlays();
    // GodMode raises the monster timer's stop flag, puts every tile on the screen and, at the end
    // of the start, skips the opening menu.
    if (config().GodMode) {
        state_.monstersMoveTimerStop = true;
        DungeonBoard& board = *dungeon.board();
        for (int i = 0; i < board.tileCount(); ++i)
            view_.addTileToScreen(board.tileAt(i));
    }
    if (dungeon.quicksave)
        restoreFromQuicksave();
    else
        fog_.teleportHero(dungeon.entrance->id);
    // Follows the restore or the teleport, so the panels are drawn from the state that these leave
    // behind.
    updateHeroInfo(false);
    hud_.toggleMagicKeysPanel(false, false);
    if (onLoaded_) onLoaded_();
    ScenesManager::setSceneExclusivity(id(), true);
    showRunningLayers();
    state_.started = true;
    after(0.1, [this] {
        // A missing or non-numeric setting counts as 1, while a stored 0 leaves the camera's scale
        // untouched.
        const Json zoom = settingsGET(setting_keys::dungeon_zoom);
        const double scale = zoom.is_number() ? zoom.get<double>() : 1;
        if (scale != 0) camera_.setCameraScl(scale);
    });
    // The menu pauses the game, so play normally begins paused. It comes after `started` is set,
    // which onBack also requires before it opens the menu.
    if (!config().GodMode) showMenu();
}

void DungeonScene::onTileTapped(DungeonBoardTile& tile) {
    if (state_.closing) return;
    taps_.onTileTapped(tile);
}

// The timer's id is known only once `every` has returned, yet the callback needs it to cancel
// itself. Both share one heap cell that is filled in afterwards; an id captured by value would
// still be 0.
host::Scheduler::TimerId DungeonScene::startClock(std::function<bool()> tick) {
    auto id = std::make_shared<host::Scheduler::TimerId>(0);
    *id = every(1, [id, tick = std::move(tick)] {
        if (!tick()) host::scheduler().cancel(*id);
    });
    return *id;
}

KeyAnswer DungeonScene::onKey(int key) {
    if (state_.closing) return KeyAnswer::nothing;
    camera_.onKey(key);
    return KeyAnswer::nothing;
}

// Answers handled even while loading or closing, when nothing is opened, so the back key does not
// close the scene by itself.
KeyAnswer DungeonScene::onBack() {
    if (state_.started && !state_.closing) showMenu();
    return KeyAnswer::handled;
}

void DungeonScene::clearScene() {
    state_.hero.removeTempFromInventory();
    setRenderTable({"loading"});
    // The exchange empties the optional before the removal, so a second call to clearScene does
    // not remove the same listener again.
    if (touchListener_) TLListeners.removeEventListener("touch", std::exchange(touchListener_, {}));
    if (scrollListener_)
        TLListeners.removeEventListener("scroll", std::exchange(scrollListener_, {}));
    state_.monstersMoveTimerStop = true;
    state_.magicTTLTimerStop = true;
    state_.closing = true;
    after(0.1, [this] { cleanup(); });
}

void DungeonScene::cleanup() {
    // Each call to clearScene queues a cleanup. The first one closes the scene and later ones stop
    // here, which keeps the report to one.
    if (!isOpen()) return;
    Analytics::onScreenChanged("dungeon", "close", &state_.hero, &state_.dungeon);
    for (auto& [cls, entities] : state_.rezzedEntities)
        for (const auto& entity : entities)
            if (entity) entity->unrez();
    state_.rezzedEntities.clear();
    view_.releaseAll();
    closeFrame();
    // The result and the callback are copied out before the scene closes, so the report does not
    // read them from a closed scene.
    const std::string result = state_.dungeonResult;
    auto report = onResult_;
    closeScene([] {});
    hud_.releasePanels();
    pause_.release();
    cleanMemory(true);
    // Runs last because the quest and the hero are lent only until this callback: nothing here
    // touches them afterwards.
    if (report) report(result);
}

// The hero must be owned by a shared_ptr. Here `lock` would only yield a null player, but
// startSequence calls shared_from_this, which throws for an unowned object.
std::shared_ptr<DungeonScene> loadDungeonScene(Dungeon& dungeon, Hero& hero,
                                               DungeonScene::ResultCallback onDungeonResultCallback,
                                               std::function<void()> onSceneLoadedCallback) {
    // What this scene plays is what the quest's quick-save records.
    dungeon.setPlayer(std::static_pointer_cast<const Hero>(hero.weak_from_this().lock()));
    return Scene::open<DungeonScene>(dungeon, hero, std::move(onDungeonResultCallback),
                                     std::move(onSceneLoadedCallback));
}

}  // namespace cragholm
