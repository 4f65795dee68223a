// The gang fight's set-up, screen, active monster, target changes, items
// and deaths; its turns are in gang_fight_turns.cpp.
#include "fight/scene/gang_fight_scene.hpp"

#include <algorithm>
#include <utility>

#include "analytics/analytics.hpp"
#include "core/config.hpp"
#include "core/log.hpp"
#include "core/memory.hpp"
#include "entities/items/weapon.hpp"
#include "fight/rules/gang_members.hpp"
#include "fight/rules/gang_strength.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "tiralon/tl_factory.hpp"
#include "ui/entity_pictures.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {

// Drawing levels of the gang panel.
constexpr int kFrameLevel = 1;
// The place, counted from 1, is added so that later icons lie over earlier ones: places 1 to 9 get
// levels 11 to 19, all under the active icon's 20.
constexpr int kIconLevel = 10;  // + the icon's place
constexpr int kActiveIconLevel = 20;
constexpr double kIconScale = 0.9;
// Scale 0.9 times 1.5 is 1.35, so a 64-unit medallion is drawn 86.4 wide, the same side that
// GangPanelLayout::activeIcon() gives its box.
constexpr double kActiveIconScale = kIconScale * fight::GangPanelLayout::kActiveScale;

// Runs before the base constructor, so the base scene and setUp() see the gang with its duplicates
// already dropped and args.monster replaced by the gang's first member.
FightArgs gangArgs(FightArgs args) {
    args.monsters_gang = fight::distinctGangMembers(args.monsters_gang);
    if (!args.monsters_gang.empty()) args.monster = args.monsters_gang.front();
    // Always a screen of its own, never a training.
    args.dungeonSceneId.reset();
    args.sceneParams.reset();
    args.HeroInventory.reset();
    args.HeroInfo.reset();
    args.onFightTurnChangedCallback = nullptr;
    args.isTraining = false;
    return args;
}

}  // namespace

GangFightScene::GangFightScene(Args args) : FightScene(gangArgs(std::move(args)), "") {
    FightVariant& v = state().variant;
    v.spendsStamina = false;
    v.invincibleKeepsRoll = true;
    v.bodyBarByHealth = false;
}

void GangFightScene::setUp() {
    FightState& s = state();
    // initial_ keeps the whole gang in display order until the end, dead members included;
    // remaining_ loses each monster as it dies. Panel places, lookups by id and the hidden
    // pictures all go by initial_.
    initial_ = args().monsters_gang;
    setUpCommon();
    Hero& hero = *s.hero;
    // A weapon with no attacks left is put down: the hero fights bare-handed.
    if (const auto* fields = weaponFieldsOf(hero.selectedWeapon.get());
        fields && fields->num_attack == 0)
        hero.selectedWeapon.reset();

    fight::TurnRules rules;
    rules.turnBased = !s.realtimeFight;
    fight::AttackSpeed speed;
    speed.actionPoints = s.costs.total;  // never scaled by speed
    speed.heroAttackDuration = static_cast<int>(config().heroTurnDurationSeconds);
    s.turns.emplace(rules, speed);
    // Zero is nobody's turn: a tap on an icon is refused until changeTurn() has drawn the hero.
    s.turns->turn = 0;

    setUpSounds();
    // Comes after the exhausted weapon is put down, so the hero's points passed to raiseStrength()
    // below are those of the weapon he really fights with, or of none.
    const bool strengthen = fight::gangIsStrengthened(hero, s.dungeon.dungeonId);
    std::vector<fight::GangFighter> fighters;
    for (const auto& monster : initial_) {
        MonsterView& view = views_[monster->rezId];
        // onMonsterDead() ignores a monster whose flag is set. One that came in flagged could
        // never leave remaining_, and the fight could not be won.
        monster->dead = false;
        remaining_.push_back(monster);
        monsterMagic().prepare(*monster);
        // The common sounds are the base and the monster's own are laid over this copy, so
        // setUpSounds() has to run before the loop.
        view.sounds = s.sounds;
        setMonsterSounds(view.sounds, *monster);
        if (strengthen)
            fight::raiseStrength(
                *monster, hero.getAttackDefensePoints(hero.selectedWeapon.get(), &s.dungeon, true));
        fighters.push_back({monster->rezId, monster->get_attack_speed(&s.dungeon)});
    }
    // Built last because it needs every monster's speed, read after any strengthening. From here
    // on bag_ holds a value, which changeTurn(), onTurnsTick() and turnBag() rely on without a
    // check.
    bag_.emplace(fight::GangFighter{hero.rezId, hero.get_attack_speed(&s.dungeon)},
                 std::move(fighters), s.startWithMonster);
}

// Builds the pictures and hit zones of every monster at once and hides them, so that a change of
// target only switches visibility. setActiveMonster() then reveals one set; it must follow
// buildGangPanel(), whose layout and icons it places.
void GangFightScene::buildScreen() {
    FightState& s = state();
    if (!isOpen() || s.cleared) return;
    cleanMemory(false);
    s.UI.emplace();
    buildBackground();
    buildPanels();
    buildAttackButton();
    buildWeaponPlate();
    buildResultLabels();
    buildMonsterPanel();
    if (s.UI->nameText) s.UI->nameText->setText("");
    if (s.UI->raceText) s.UI->raceText->setText("");
    for (const auto& monster : initial_) {
        MonsterView& view = views_[monster->rezId];
        // The instance id keeps the names of the drawn objects apart when the gang has two
        // monsters of one class.
        const std::string prefix = monster->rezId + ":";
        view.pictures = buildMonsterPictures(*monster, prefix);
        if (view.pictures.picture) view.pictures.picture->setVisible(false);
        if (view.pictures.medallion) view.pictures.medallion->setVisible(false);
        view.hitzones = buildHitZoneViews(*monster, prefix, true);
        for (auto& zone : view.hitzones)
            for (const auto& part : {zone.rect, zone.highlight})
                if (part) part->setVisible(false);
    }
    for (auto& [id, view] : views_)
        for (auto& zone : view.hitzones)
            if (zone.label) zone.label->setVisible(false);
    buildHitMarker();
    buildGangPanel();
    buildMagicSlots();
    buildPauseOverlay();

    refreshHeroInfo(false);
    updateSelectedWeapon();
    // There is a first monster because openGangFightScene() refuses an empty gang.
    setActiveMonster(initial_.front());
    if (!s.realtimeFight) resetActionPoints();
    // The buttons stay off until changeTurn() draws the hero.
    setHeroAttackButtonsEnabled(false);
    handOverStart();
}

void GangFightScene::buildGangPanel() {
    FightState& s = state();
    // The size at the opening, not the number still alive, fixes the rows of the frame for the
    // whole fight.
    const int size = static_cast<int>(initial_.size());
    panel_ = fight::layOutGangPanel(size, layout(), s.sceneParams);
    // For a gang of one the layout comes back with no icons, and no icon or bar is made;
    // setActiveMonster() copes with the null pointers.
    if (!panel_.shown) return;
    // The frame: a dark, half-seen ground under the icons inside a white
    // rim that lightens what it crosses, so it reads as a highlight round
    // the gang and never as a white box over the picture.
    const SceneParams& f = panel_.frame;
    TLShapeOptions ground;
    ground.layer = layerId();
    ground.rgb = {28, 15, 6};
    frame_ = keep("gangFrame", TLFactory::createRect(f.top, f.left, f.width, f.height, ground));
    if (frame_) {
        frame_->setAlpha(0.55);
        frame_->setLevel(kFrameLevel);
    }
    TLShapeOptions white;
    white.layer = layerId();
    white.rgb = {255, 255, 255};
    constexpr double kRim = 3;
    // The side strips run only between the top and bottom ones, hence the height less two rims: a
    // frame 100 high has sides of 94. Additive strips that overlapped would show brighter corners.
    const SceneParams edges[] = {
        {f.top, f.left, f.width, kRim},
        {f.top + f.height - kRim, f.left, f.width, kRim},
        {f.top + kRim, f.left, kRim, f.height - 2 * kRim},
        {f.top + kRim, f.left + f.width - kRim, kRim, f.height - 2 * kRim}};
    int n = 0;
    for (const SceneParams& e : edges) {
        auto edge = keep("gangFrameRim" + std::to_string(++n),
                         TLFactory::createRect(e.top, e.left, e.width, e.height, white));
        if (!edge) continue;
        if (auto* prop = edge->getProp()) prop->setBlendMode(host::BlendMode::Add);
        edge->setAlpha(0.75);
        edge->setLevel(kFrameLevel);
        frameRim_.push_back(edge);
    }
    TLShapeOptions orange;
    orange.layer = layerId();
    orange.rgb = {255, 155, 0};
    // Icons and bars are made at the origin and hidden; setActiveMonster() gives them their place,
    // size and level.
    for (const auto& monster : initial_) {
        const std::string id = monster->rezId;
        MonsterView& view = views_[id];
        view.icon = keep(id + ":gangIcon", loadEntityImage(*monster, "medallion", place(0, 0)));
        if (view.icon) {
            view.icon->setVisible(false);
            // Lifted or cancelled on the icon alike.
            const auto tapped = guarded([this, id](TLEvent&) {
                // The handler keeps the id and looks the monster up when tapped. Whether the tap
                // counts is decided in onHeroChangesTarget(), which turns down dead monsters and
                // taps out of turn.
                if (auto target = monsterById(id)) onHeroChangesTarget(target);
            });
            view.icon->setOnTouchUp(tapped);
        }
        view.bar = keep(id + ":gangBar",
                        TLFactory::createRect(0, 0, fight::GangPanelLayout::kIconSize,
                                              fight::GangPanelLayout::kBarHeight, orange));
        if (view.bar) view.bar->setVisible(false);
    }
}

// Every change of target passes through here: the first display, a tap, and a drawn monster's
// turn. It points s.monster and the shared UI fields at this monster's own objects, then lays the
// icons out afresh, so deaths since the last call show in the panel too.
void GangFightScene::setActiveMonster(const std::shared_ptr<Monster>& monster) {
    FightState& s = state();
    if (!monster || !s.UI) return;
    FightUI& ui = *s.UI;
    s.monster = monster;
    if (ui.nameText) ui.nameText->setText(monster->ent.name);
    if (ui.raceText) ui.raceText->setText(monster->race_name);
    fitRaceText();
    // With one monster left there is nothing to choose, so the icons, bars and frame all go.
    const bool iconsShown = remaining_.size() > 1;
    // Counts only the icons that are shown, so the living close up. In a gang of A, B and C with A
    // dead, B takes icons[0] and C icons[1].
    std::size_t place = 1;
    for (const auto& m : initial_) {
        MonsterView& view = views_[m->rezId];
        const bool active = m == monster;
        const bool living = active && !m->dead;
        if (view.pictures.picture) view.pictures.picture->setVisible(living);
        if (view.pictures.medallion) view.pictures.medallion->setVisible(active);
        if (view.pictures.tombstone) view.pictures.tombstone->setVisible(active && m->dead);
        for (auto& zone : view.hitzones) {
            if (zone.rect) zone.rect->setVisible(living);
            if (zone.label) zone.label->setVisible(living && s.bShowFightStats);
            if (zone.highlight) zone.highlight->setVisible(false);
        }
        if (active) {
            ui.monsterPicture = view.pictures.picture;
            ui.tombstone = view.pictures.tombstone;
            ui.monsterMedallion = view.pictures.medallion;
            ui.hitzones = view.hitzones;
            // The hero's two sounds are taken from the current set, since the view's copies date
            // from set-up and would undo any change made to them during the fight.
            FightSounds sounds = view.sounds;
            sounds.heroAttack = s.sounds.heroAttack;
            sounds.heroDefense = s.sounds.heroDefense;
            s.sounds = sounds;
        }
        if (!view.icon) continue;
        // The test on place also guards the index place - 1 used below.
        if (m->dead || !iconsShown || place > panel_.icons.size()) {
            view.icon->setVisible(false);
            if (view.bar) view.bar->setVisible(false);
            continue;
        }
        const SceneParams at = active ? panel_.activeIcon(place) : panel_.icons[place - 1];
        const double scale = active ? kActiveIconScale : kIconScale;
        view.icon->setScale(scale, scale);
        view.icon->setTopLeftLocation(at.top, at.left);
        view.icon->setLevel(active ? kActiveIconLevel : kIconLevel + static_cast<int>(place));
        view.icon->setVisible(true);
        if (view.bar) {
            view.bar->setVisible(!active);
            if (!active) {
                const SceneParams& bar = panel_.bars[place - 1];
                // The bar is the body's share of 57.6: 25 of 100 gives 14.4. A width of 0 is
                // raised to 1, so the rectangle is never resized to nothing.
                view.bar->resizeRect(std::max(1.0, fight::gangBarWidth(m->body, m->body_max)),
                                     bar.height);
                view.bar->setTopLeftLocation(bar.top, bar.left);
                view.bar->setLevel(kIconLevel + static_cast<int>(place));
            }
        }
        ++place;
    }
    if (frame_) frame_->setVisible(iconsShown);
    for (const auto& edge : frameRim_)
        edge->setVisible(iconsShown);
    updateMonsterPoints();
    if (s.heroInventory) s.heroInventory->updateSelectedMonster(monster);
}

void GangFightScene::onHeroChangesTarget(const std::shared_ptr<Monster>& monster) {
    FightState& s = state();
    if (!s.UI || s.cleared || s.dying || s.disableTouchEvent) return;
    // Tapping the monster that is already active costs no points.
    if (!monster || monster->dead || monster == s.monster) return;
    auto& turns = *s.turns;
    if (turns.turn != fight::HERO_TURN) return;
    // A change that cannot be paid in full is refused, so the subtraction below never goes under
    // zero. In real time the change is free.
    if (!s.realtimeFight && turns.remainingActionPoints < s.costs.change_target) return;
    setActiveMonster(monster);
    if (s.realtimeFight) return;
    turns.remainingActionPoints -= s.costs.change_target;
    updateActionPoints();
}

// The item has already been used or dropped, so a cost above what is left is not refused but takes
// the points to 0: with 1 left and a cost of 3, none remain and 3 is returned. Real time returns
// 0, which makes the callers leave the points display alone.
int GangFightScene::spendItemPoints(const Entity& item) {
    FightState& s = state();
    if (item.ent.entityClass == Weapon::kEntityClass) updateSelectedWeapon();
    if (s.realtimeFight) return 0;
    const int cost = s.costs.costOf(item.ent.entityClass);
    if (cost > 0)
        s.turns->remainingActionPoints = std::max(0, s.turns->remainingActionPoints - cost);
    return cost;
}

void GangFightScene::onItemUsed(const std::shared_ptr<Entity>& item, HeroPanel* /*caller*/) {
    FightState& s = state();
    if (!item || s.cleared || s.dying) return;
    // A copy of the pointer keeps hold of the monster the item was used on, even if s.monster
    // changes during the calls below.
    const std::shared_ptr<Monster> target = s.monster;
    Analytics::onItemAction(item.get(), "fight", "use", s.hero.get(), &s.dungeon, target.get());
    const int cost = spendItemPoints(*item);
    refreshOwnHeroInfo(true);
    updateMonsterPoints();
    const bool kills = target && !target->dead && target->body <= 0;
    // A kill passes the turn by itself: points spent to the last one then
    // only show, so that the turn passes once.
    if (cost > 0) updateActionPoints(kills);
    if (kills) {
        setHeroAttackButtonsEnabled(false);
        onMonsterDead(*target);
    } else if (s.hero->body <= 0) {
        onHeroDead();
    }
}

// A drop costs the same points as a use of the item, but is not followed by the checks for a
// death.
void GangFightScene::onItemDropped(const std::shared_ptr<Entity>& item,
                                   std::optional<double> /*quantity*/, HeroPanel* /*caller*/) {
    FightState& s = state();
    if (!item || s.cleared || s.dying) return;
    Analytics::onItemAction(item.get(), "fight", "drop", s.hero.get(), &s.dungeon, s.monster.get());
    if (spendItemPoints(*item) > 0) updateActionPoints();
}

void GangFightScene::onMonsterDead() {
    if (state().monster) onMonsterDead(*state().monster);
}

void GangFightScene::onMonsterDead(Monster& monster) {
    FightState& s = state();
    // The dead flag lets each monster die once, however many times its death is reported.
    if (monster.dead || s.cleared || s.dying) return;
    print(monster.ent.classId + " Is Dead");
    const auto view = views_.find(monster.rezId);
    if (view != views_.end()) playSound(view->second.sounds.monsterDie);
    monster.dead = true;
    setHeroAttackButtonsEnabled(false);
    if (view != views_.end()) {
        const MonsterPictures& pictures = view->second.pictures;
        if (pictures.picture) pictures.picture->setVisible(false);
        if (const auto& tombstone = pictures.tombstone) {
            // The tombstone starts just above the top of the screen and slides down to the
            // monster's place in a quarter of a second.
            tombstone->setTopLeftLocation(-tombstone->getOriginalHeight(), s.monsterRect.left);
            tombstone->setVisible(true);
            tombstone->setTopLeftLocation(s.monsterRect.top, s.monsterRect.left, 0.25,
                                          host::Ease::Linear);
        }
        for (auto& zone : view->second.hitzones)
            for (const auto& part : {zone.rect, zone.highlight})
                if (part) part->setVisible(false);
        for (auto& zone : view->second.hitzones)
            if (zone.label) zone.label->setVisible(false);
    }
    // Must come before the test for an empty gang and before changeTurn(), which picks its new
    // target from remaining_. The reference stays valid after the erase because initial_ still
    // owns the monster.
    std::erase_if(remaining_, [&](const auto& m) { return m.get() == &monster; });
    bag_->removeMonster(monster.rezId);
    if (remaining_.empty()) {
        // The dying flag blocks further taps, items and deaths, and turnsTimerStop makes the next
        // tick cancel the timer. The delay of 0.75 s leaves the tombstone time to land before the
        // fight ends.
        s.dying = true;
        s.heroCanAttack = false;
        s.turnsTimerStop = true;
        after(0.75, [this] { endAfterDeath(FightResult::monsterDead); });
        return;
    }
    // Forced, so the next fighter is drawn at once without a pause, whoever's turn it was.
    changeTurn(true);
}

// Searches the whole gang, so it can return a dead monster; null means that no monster has the id,
// as with the hero's.
std::shared_ptr<Monster> GangFightScene::monsterById(const std::string& id) const {
    for (const auto& m : initial_)
        if (m->rezId == id) return m;
    return nullptr;
}

// Drops the scene's own references to drawn objects before the base class releases its part. The
// lists of monsters stay, so the gang can still be read.
void GangFightScene::releaseObjects() {
    views_.clear();
    frame_.reset();
    frameRim_.clear();
    FightScene::releaseObjects();
}

std::weak_ptr<GangFightScene> openGangFightScene(FightArgs args) {
    // Checked before a scene is made, because set-up and the first display use the hero and the
    // gang's first member without a test. On failure the returned pointer is empty and no callback
    // is called here.
    if (!args.dungeon || !args.hero || fight::distinctGangMembers(args.monsters_gang).empty()) {
        print("[WARN] Fight> A gang fight needs a quest, a hero and a monster: none is opened");
        return {};
    }
    return Scene::open<GangFightScene>(std::move(args));
}

void loadGangFightScene(Dungeon& dungeon, std::shared_ptr<Hero> hero,
                        std::vector<std::shared_ptr<Monster>> initial_monsters_gang,
                        FightArgs::LoadedCallback onSceneLoadedCallback,
                        FightArgs::ResultCallback onFightResultCallback, bool disableSave,
                        bool startWithMonster) {
    FightArgs args;
    // Only the address is kept, so the dungeon has to outlive the fight.
    args.dungeon = &dungeon;
    args.hero = std::move(hero);
    args.monsters_gang = std::move(initial_monsters_gang);
    args.onSceneLoadedCallback = std::move(onSceneLoadedCallback);
    args.onFightResultCallback = std::move(onFightResultCallback);
    args.disableSave = disableSave;
    args.startWithMonster = startWithMonster;
    openGangFightScene(std::move(args));
}

}  // namespace cragholm
