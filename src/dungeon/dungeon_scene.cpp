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
            BoardView::Hooks{
                [this](DungeonBoardTile& t, TLEvent& e) {
                    if (camera_.onTouchEvent(e)) onTileTapped(t);
                },
                [this](DungeonDoor& door) {
                    if (!closing_) taps_.onDoorSelected(door);
                },
                [this](double s, std::function<void()> fn) { after(s, std::move(fn)); }}),
      fog_(state_, view_, [this](host::Task task) { spawn(std::move(task)); }),
      camera_(state_, [this] { return ScenesManager::getLayerCamera(id(), layerId("Dungeon")); }),
      landing_(state_, view_, fog_),
      teleports_(state_, fog_),
      taps_(
          state_, view_, fog_, landing_, [this](bool paused) { pauseGame(paused); },
          [this](double s, std::function<void()> fn) { after(s, std::move(fn)); }),
      hud_(state_),
      loot_(state_, boardPlay_),
      doorsKeysTraps_(state_, view_, fog_, loot_, boardPlay_),
      furniture_(state_, view_, doorsKeysTraps_, loot_, boardPlay_),
      fights_(state_, view_,
              FightHandOff::Hooks{
                  .sceneId = [this] { return id(); },
                  .showFightLoadingLayers = [this] { showFightLoadingLayers(); },
                  .showRunningLayers = [this] { showRunningLayers(); },
                  .after = [this](double s, std::function<void()> fn) { after(s, std::move(fn)); },
                  .centerCameraOnHero = [this] { camera_.centerCameraOnHero(); },
                  .updateHeroInfo = [this](bool animated) { updateHeroInfo(animated); },
                  .pauseGame = [this](bool paused) { pauseGame(paused); },
                  .showEntityLoot =
                      [this](Monster& m, const std::string& verb, std::function<void()> done) {
                          if (playHooks_.showEntityLoot)
                              playHooks_.showEntityLoot(m, verb, std::move(done));
                          else if (done)
                              done();
                      },
                  .checkDungeonCompleted =
                      [this] {
                          if (hooks_.checkDungeonCompleted) hooks_.checkDungeonCompleted();
                      },
                  .clearScene = [this] { clearScene(); },
                  .onHeroDead = [this] { death_.onHeroDead(); },
                  .panels =
                      [this] {
                          return DungeonPanels{hud_.heroInfo(), hud_.heroEquipment(),
                                               hud_.heroInventory()};
                      },
              }),
      death_(state_, fog_,
             HeroDeath::Hooks{
                 .pauseGame = [this](bool paused) { pauseGame(paused); },
                 .clearScene = [this] { clearScene(); },
                 .updateHeroInfo = [this](bool animated) { updateHeroInfo(animated); },
                 .endInterruptedFight = [this] { fights_.endAfterResurrection(); },
             }),
      monsterClock_(
          state_, view_, fog_,
          [this](Monster& monster, bool byMonster) { fights_.startFight(monster, byMonster); }),
      magicClock_(state_, view_,
                  MagicClock::Hooks{
                      .setMagic =
                          [this](int slot, const Magic* magic) {
                              if (playHooks_.setMagic) playHooks_.setMagic(slot, magic);
                          },
                      .setDuration =
                          [this](int slot, double ttl) {
                              if (playHooks_.setDuration) playHooks_.setDuration(slot, ttl);
                          },
                      .toggleMagicKeysPanel =
                          [this](bool magic, bool keys) {
                              if (playHooks_.toggleMagicKeysPanel)
                                  playHooks_.toggleMagicKeysPanel(magic, keys);
                          },
                      .onHeroInfoUpdated =
                          [this] {
                              if (playHooks_.onHeroInfoUpdated) playHooks_.onHeroInfoUpdated();
                          },
                      .updateHeroInfo =
                          [this](bool animated) {
                              if (playHooks_.updateHeroInfo) playHooks_.updateHeroInfo(animated);
                          },
                  }),
      onResult_(std::move(onResult)),
      onLoaded_(std::move(onLoaded)) {
    camera_.hooks = &hooks_;
    // A tap on a monster next to the hero: the hero starts the fight.
    taps_.handlers.startFight = [this](Monster& monster) { fights_.startFight(monster, false); };
    hooks_.checkDungeonCompleted = [this] { state_.dungeon.checkCompleted(); };
    onHeroDead = [this] { death_.onHeroDead(); };
    // The magic timer shows the effects in the HUD's magic slots.
    playHooks_.setMagic = [this](int slot, const Magic* magic) {
        auto& slots = hud_.magicSlots();
        if (slot < 1 || slot > static_cast<int>(slots.size())) return;
        slots[static_cast<std::size_t>(slot - 1)].setMagic(magic ? std::optional<Magic>(*magic)
                                                                 : std::nullopt);
    };
    playHooks_.setDuration = [this](int slot, double ttl) {
        auto& slots = hud_.magicSlots();
        if (slot < 1 || slot > static_cast<int>(slots.size())) return;
        slots[static_cast<std::size_t>(slot - 1)].setDuration(ttl);
    };
    playHooks_.toggleMagicKeysPanel = [this](bool magic, bool keys) {
        hud_.toggleMagicKeysPanel(magic, keys);
    };
    playHooks_.onHeroInfoUpdated = [this] { onHeroInfoUpdated(nullptr, true); };
    playHooks_.updateHeroInfo = [this](bool animated) { updateHeroInfo(animated); };
    installPlayHooks();
}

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
            if (!closing_) camera_.onScrollEvent(e);
        })));
    fog_.onTeleported = [this](DungeonBoardTile& tile) { camera_.centerCameraOnTile(tile); };
    fog_.onHeroWalkEnded = [this](DungeonBoardTile& tile) { onHeroWalkEnded(tile); };
    fog_.onHeroStepped = [this](DungeonBoardTile&) { camera_.keepHeroInView(); };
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
    startFrame();
    startClock([this] { return magicClock_.tick(); });
    const TopLeft p = tilePositionToTopLeft(dungeon.entrance->row, dungeon.entrance->col);
    TLPlaceOptions at = place(p.top, p.left, "Dungeon");
    if (auto icon = loadEntityImage(hero, "board", at)) {
        icon->setLevel(BoardView::Level::hero);
        icon->userdata = hero.shared_from_this();
        view_.setIcon(hero, icon);
    }
    hud_.buildOverlays();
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
    updateHeroInfo(false);
    hud_.toggleMagicKeysPanel(false, false);
    if (onLoaded_) onLoaded_();
    ScenesManager::setSceneExclusivity(id(), true);
    showRunningLayers();
    state_.started = true;
    after(0.1, [this] {
        const Json zoom = settingsGET(setting_keys::dungeon_zoom);
        const double scale = zoom.is_number() ? zoom.get<double>() : 1;
        if (scale != 0) camera_.setCameraScl(scale);
    });
    if (!config().GodMode) showMenu();
}

void DungeonScene::onTileTapped(DungeonBoardTile& tile) {
    if (closing_) return;
    taps_.onTileTapped(tile);
}

void DungeonScene::onHeroWalkEnded(DungeonBoardTile& tile) {
    if (closing_) return;
    if (tile.is_exit.value_or(false)) {
        const TopLeft p = tilePositionToTopLeft(tile.row, tile.col);
        if (hooks_.showExitButton) hooks_.showExitButton(p.top - UIUtils::tileSize, p.left);
    } else if (hooks_.hideExitButton) {
        hooks_.hideExitButton();
    }
}

host::Scheduler::TimerId DungeonScene::startClock(std::function<bool()> tick) {
    auto id = std::make_shared<host::Scheduler::TimerId>(0);
    *id = every(1, [id, tick = std::move(tick)] {
        if (!tick()) host::scheduler().cancel(*id);
    });
    return *id;
}

KeyAnswer DungeonScene::onKey(int key) {
    if (closing_) return KeyAnswer::nothing;
    camera_.onKey(key);
    return KeyAnswer::nothing;
}

KeyAnswer DungeonScene::onBack() {
    if (state_.started && !closing_) showMenu();
    return KeyAnswer::handled;
}

void DungeonScene::clearScene() {
    state_.hero.removeTempFromInventory();
    setRenderTable({"loading"});
    if (touchListener_) TLListeners.removeEventListener("touch", std::exchange(touchListener_, {}));
    if (scrollListener_)
        TLListeners.removeEventListener("scroll", std::exchange(scrollListener_, {}));
    state_.monstersMoveTimerStop = true;
    state_.magicTTLTimerStop = true;
    closing_ = true;
    after(0.1, [this] { cleanup(); });
}

void DungeonScene::cleanup() {
    if (!isOpen()) return;
    Analytics::onScreenChanged("dungeon", "close", &state_.hero, &state_.dungeon);
    for (auto& [cls, entities] : state_.rezzedEntities)
        for (const auto& entity : entities)
            if (entity) entity->unrez();
    state_.rezzedEntities.clear();
    view_.releaseAll();
    closeFrame();
    const std::string result = state_.dungeonResult;
    auto report = onResult_;
    closeScene([] {});
    hud_.releasePanels();
    pause_.release();
    cleanMemory(true);
    if (report) report(result);
}

std::shared_ptr<DungeonScene> loadDungeonScene(Dungeon& dungeon, Hero& hero,
                                               DungeonScene::ResultCallback onDungeonResultCallback,
                                               std::function<void()> onSceneLoadedCallback) {
    return Scene::open<DungeonScene>(dungeon, hero, std::move(onDungeonResultCallback),
                                     std::move(onSceneLoadedCallback));
}

}  // namespace cragholm
