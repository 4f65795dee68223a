// The fight screen's parts, built 0.1 s after the call.
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/config.hpp"
#include "core/fonts.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/memory.hpp"
#include "core/random.hpp"
#include "core/text_format.hpp"
#include "entities/items/equipment_prices.hpp"
#include "entities/magic/magic.hpp"
#include "fight/scene/fight_layout.hpp"
#include "fight/scene/fight_scene.hpp"
#include "hero_ui/ui_hero_info.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "tiralon/tl_factory.hpp"
#include "ui/entity_pictures.hpp"
#include "ui/popups/popup_confirm.hpp"
#include "world/board/dungeon_board.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {

// Drawing levels, bottom first.
enum Level : int {
    // A higher level is drawn over a lower one. Some parts add an offset of their own, so the gaps
    // between the values matter: a new level must not land among the offsets of its neighbour.
    kBackground = 1,
    kPanel = 1,
    kHeroInfo = 4,
    kMonster = 2,
    // The zones count from 1, so the first lies at level 4. Up to 26 zones reach at most level 29
    // and stay under the texts at 30.
    kZones = 3,  // + the zone's position
    kTexts = 30,
    kButtons = 31,
    kPlate = 32,
    kFlash = 40,
    kMarker = 50,
};

// Returns a copy, so the caller can write the result back into the very field it was read from.
HitZone::Quad quadOr(const std::optional<HitZone::Quad>& q, HitZone::Quad fallback) {
    return q ? *q : fallback;
}

}  // namespace

// Runs after a delay, so the scene may have closed or the fight may have ended in the meantime;
// then nothing is built. The order of the parts matters: each part works on state_.UI, and the
// background sets sizes and places that later parts read.
void FightScene::buildScreen() {
    if (!isOpen() || state_.cleared) return;
    cleanMemory(false);
    // Must come before the first part, since the build functions dereference state_.UI without a
    // test.
    state_.UI.emplace();
    // First of the parts: layout() takes the picture's original size from it, and the hit zones
    // are placed in the monsterRect it stores.
    buildBackground();
    buildPanels();
    buildAttackButton();
    buildWeaponPlate();
    buildResultLabels();
    buildGangRow();
    buildMonster();
    buildHitZones();
    // A combined fight leaves these members of FightUI empty, so code that uses the slots, the
    // menu button or the overlay has to allow for that.
    if (!state_.combined) {
        buildMagicSlots();
        buildPauseOverlay();
    }
    // The current values.
    refreshHeroInfo(false);
    // The value labels were created with empty texts, so these calls come after all the parts
    // exist and before the fight can start.
    updateSelectedWeapon();
    updateMonsterPoints();
    updateAttackSpeed();
    if (!state_.realtimeFight) resetActionPoints();
    // The button takes over the gate's present state, so state_.turns must already be set when the
    // screen is built.
    setHeroAttackButtonsEnabled(state_.turns->heroGateOpen);
    // Has to stay last: without a loaded callback the fight starts inside this call, and
    // everything it touches must be there.
    handOverStart();
}

// The caller decides when the fight begins if it gave a callback; it may keep the start function
// and call it later.
void FightScene::handOverStart() {
    if (args_.onSceneLoadedCallback) {
        // The start function holds only a weak pointer. A caller that keeps it does not keep the
        // scene alive, and calling it after the scene is gone does nothing. shared_from_this needs
        // the scene to be owned by a shared_ptr already.
        std::weak_ptr<FightScene> weak = std::static_pointer_cast<FightScene>(shared_from_this());
        args_.onSceneLoadedCallback([weak] {
            if (auto self = weak.lock()) self->startFight();
        });
    } else {
        startFight();
    }
}

// Computes the places anew at each call from the present state and stores nothing. A result taken
// before the background picture exists lacks its size, so the builders ask for the layout
// themselves instead of sharing an early one.
fight::FightLayout FightScene::layout() const {
    fight::FightLayoutInput in;
    in.rect = state_.sceneParams;
    in.combined = state_.combined;
    in.desktop = config().isSteam;
    // Without the screen or without a loaded picture the input keeps its default background size.
    if (state_.UI && state_.UI->background) {
        in.backgroundWidth = state_.UI->background->getOriginalWidth();
        in.backgroundHeight = state_.UI->background->getOriginalHeight();
    }
    in.statusBarTop = UIHeroInfo::top;
    in.statusBarHeight = UIHeroInfo::height;
    in.statusBarWidth = UIHeroInfo::width;
    in.panelWidth = UIHeroInventory::width;
    in.panelHeight = UIHeroInventory::height;
    in.gangSize = static_cast<int>(state_.monsters_gang.size());
    in.magicSlots = state_.maxNumMagicSlots;
    return fight::layOutFight(in);
}

// Picks one of the board's pictures at random, scales and centres it, then records the places the
// monster and its zones are built from. A board without pictures or a picture that fails to load
// only gives a warning: the places are still computed and the fight goes on.
void FightScene::buildBackground() {
    FightState& s = state_;
    FightUI& ui = *s.UI;
    const DungeonBoard* board = s.dungeon.board();
    if (board && !board->fightBgImages.empty()) {
        // The draw counts from 1 and the index from 0: with three pictures, a draw of 3 takes
        // element 2.
        const auto n = static_cast<std::size_t>(
            random(1, static_cast<std::int64_t>(board->fightBgImages.size())));
        std::string path = board->fightBgImages[n - 1];
        // The adapted name is made from the path without its extension; ".jpg" is added
        // afterwards. A combined fight uses the board's path as it is.
        if (!s.combined) path = UIUtils::makeDeviceAdaptedImageNameIfNeeded(path);
        ui.background = keep("background", TLFactory::createImage(path + ".jpg", place(0, 0)));
        if (!ui.background) print("[WARN] Fight> Cannot load the fight background", path + ".jpg");
    } else {
        print("[WARN] Fight> The quest's board has no fight background");
    }
    // Asked for only after ui.background is set, so that the scale is worked out from the real
    // size of the picture.
    const auto at = layout();
    if (ui.background) {
        ui.background->setScale(at.backgroundScale, at.backgroundScale);
        // setLocation takes the centre with x first, unlike setTopLeftLocation, which takes the
        // top first.
        ui.background->setLocation(at.background.left + at.background.width / 2,
                                   at.background.top + at.background.height / 2);
        ui.background->setLevel(kBackground);
    }
    // These three are read after this function returns; the zones, for one, are placed relative to
    // monsterRect. monsterTarget is the middle of the monster's box, top first: top 100, height
    // 400, left 50 and width 300 give {300, 200}.
    s.backgroundBottom = at.background.top + at.background.height;
    s.monsterRect = at.monster;
    s.monsterTarget = {at.monster.top + at.monster.height / 2,
                       at.monster.left + at.monster.width / 2};

    // A red sheet over the whole area of the fight. It lies above the texts and buttons, so it has
    // to stay hidden except while a hit is shown.
    TLShapeOptions red;
    red.layer = layerId();
    red.rgb = {165, 0, 0};
    const SceneParams& r = s.sceneParams;
    ui.flash = keep("flash", TLFactory::createRect(r.top, r.left, r.width, r.height, red));
    if (ui.flash) {
        ui.flash->setLevel(kFlash);
        ui.flash->setVisible(false);
    }
}

// Creates the text first and then an outline bound to it, so callers change only the text
// afterwards. The returned pointer is null when the text could not be created.
std::shared_ptr<TLText> FightScene::createShadedText(
    const std::string& name, const std::string& value, const SceneParams& box,
    const std::string& role, double size, TLJustify justify, int level, TLJustify vertical) {
    auto text = keep(
        name, UIUtils::createRoleText(layerId(), value, box, role, size, justify, level, vertical));
    // The outline needs a text to follow, so none is made without it.
    if (!text) return text;
    // Eight dark copies around it; they follow the text's words, size, place
    // and fading as it changes.
    keep(name + "Outline", TLFactory::createTextOutline(text,
                                                        {{-2.0, -2.0},
                                                         {2.0, -2.0},
                                                         {-2.0, 2.0},
                                                         {2.0, 2.0},
                                                         {0.0, 2.5},
                                                         {0.0, -2.5},
                                                         {2.5, 0.0},
                                                         {-2.5, 0.0}},
                                                        {28, 15, 6}, 0.9));
    // Only the text is returned; the outline is held under its own name.
    return text;
}

// Can be called again whenever the race changes; it does nothing before the label exists.
void FightScene::fitRaceText() {
    if (!state_.UI || !state_.UI->raceText) return;
    TLText& race = *state_.UI->raceText;
    // Back to the full size first. The fitting starts from the present size, so a short name shown
    // after a long one would otherwise keep the small letters.
    race.setTextSize(28);
    UIUtils::fitTextInBox(race, 10, 0, 1);
}

// Takes the caller's panels where given. A stand-alone fight creates whichever is missing, and
// each one is decided separately, so one panel may be borrowed and the other its own.
void FightScene::buildPanels() {
    FightState& s = state_;
    const auto at = layout();
    s.heroInfo = args_.HeroInfo;
    s.heroInventory = args_.HeroInventory;
    // A combined fight works with what it was given, even if that is no panel at all.
    if (s.combined) return;
    if (!s.heroInfo) {
        s.heroInfo = UIHeroInfo::create(at.statusBar.top, at.statusBar.left, s.sceneParams,
                                        &s.dungeon, layerId(), kHeroInfo);
        // Marks the status bar as the fight's own, and only when it was really created; a borrowed
        // one does not set the flag here.
        s.manageHeroInfo = s.heroInfo != nullptr;
    }
    if (!s.heroInventory) {
        // The item panel gets the fight's own callbacks, so that using or dropping an item in it
        // reaches this fight.
        s.heroInventory = UIHeroInventory::create(at.panel.top, at.panel.left, s.sceneParams,
                                                  s.hero, &s.dungeon, s.monster, "fight", false,
                                                  layerId(), kPanel, inventoryCallbacks());
        s.manageHeroInventory = s.heroInventory != nullptr;
    }
}

// Builds the button and, over it, the row of timer pictures that count the hero's turn.
void FightScene::buildAttackButton() {
    FightUI& ui = *state_.UI;
    const auto at = layout();
    const std::string folder = "fight/" + Lang::settingCode() + "/";
    TLButtonOptions o;
    o.layer = layerId();
    o.top = at.attackButton.top;
    o.left = at.attackButton.left;
    o.imageOver = UIUtils::commonPath(folder + "btn_attack.png");
    o.imageDisabled = UIUtils::commonPath(folder + "btn_attack_d.png");
    // An attack by the button names no hit zone, unlike a tap on the monster, which passes the
    // zone that was touched.
    o.onTouchUp = guarded([this](TLEvent*) { doAttackHero(false); });
    ui.btnAttack = keep("btnAttack",
                        TLFactory::createButton(UIUtils::commonPath(folder + "btn_attack.png"), o));
    if (!ui.btnAttack) {
        // A language without its own button shows the English one.
        const std::string en = "fight/en/";
        // The options are reused: layer, place and touch handler stay, and only the picture paths
        // change.
        o.imageOver = UIUtils::commonPath(en + "btn_attack.png");
        o.imageDisabled = UIUtils::commonPath(en + "btn_attack_d.png");
        ui.btnAttack = keep("btnAttack",
                            TLFactory::createButton(UIUtils::commonPath(en + "btn_attack.png"), o));
    }
    if (ui.btnAttack) ui.btnAttack->setLevel(kButtons);
    // One picture for each whole second of the hero's turn; the fraction is cut off, so 5.8
    // seconds give five pictures.
    const int images = static_cast<int>(config().heroTurnDurationSeconds);
    for (int i = 1; i <= images; ++i) {
        auto img = keep("timer" + std::to_string(i),
                        TLFactory::createImage(
                            UIUtils::commonPath("fight/timer_attack_" + std::to_string(i) + ".png"),
                            place(at.timerTop, at.timerLeft + (i - 1) * at.timerPitch)));
        if (img) {
            img->setLevel(kButtons + 1);
            img->setVisible(false);
        }
        // Added even when the picture is missing, so that element i - 1 still stands for picture
        // i. Readers of the list must therefore expect null entries.
        ui.img_attack_timer.push_back(img);
    }
}

// Builds the plate with the hero's medallion and the badge. Every offset inside the plate is
// multiplied by the plate's scale, so the parts keep their places when the plate is drawn smaller.
void FightScene::buildWeaponPlate() {
    FightState& s = state_;
    FightUI& ui = *s.UI;
    const auto at = layout();
    const double k = at.plateScale;
    ui.attackWith =
        keep("attackWith", TLFactory::createImage(UIUtils::commonPath("fight/attack_with.png"),
                                                  place(at.plate.top, at.plate.left)));
    if (ui.attackWith) {
        ui.attackWith->setLevel(kPlate);
        if (k != 1) ui.attackWith->setScale(k, k);
        // Placed again after the scaling, so that the corner of the scaled picture sits at the
        // plate's corner.
        ui.attackWith->setTopLeftLocation(at.plate.top, at.plate.left);
    }
    // With a plate scale of 0.5 the medallion is drawn at 0.45 and stands 4 from the plate's edges
    // instead of 8.
    const double medallionScale = 0.9 * k;
    ui.heroMedallion = keep(
        "heroMedallion", loadEntityImage(*s.hero, "medallion", place(at.plate.top, at.plate.left)));
    if (ui.heroMedallion) {
        ui.heroMedallion->setLevel(kPlate + 1);
        ui.heroMedallion->setScale(medallionScale, medallionScale);
        ui.heroMedallion->setTopLeftLocation(at.plate.top + 8 * k, at.plate.left + 8 * k);
    }
    // Measured from the right edge: on a plate 200 wide at scale 1, the badge begins 156 from the
    // left.
    ui.weaponBadge = UIUtils::createQuantityBadge(false, at.plate.top + 8 * k,
                                                  at.plate.left + at.plate.width - 44 * k,
                                                  layerId(), kPlate + 3);
    keep("weaponBadge", ui.weaponBadge.image);
    keep("weaponBadgeText", ui.weaponBadge.text);
    // Picture and text are separate objects that may each be missing, so both are tested and both
    // start hidden.
    if (ui.weaponBadge.image) ui.weaponBadge.image->setVisible(false);
    if (ui.weaponBadge.text) ui.weaponBadge.text->setVisible(false);
}

void FightScene::buildResultLabels() {
    FightState& s = state_;
    FightUI& ui = *s.UI;
    const auto at = layout();
    // Makes an empty, hidden label; `top` counts from the top of the label area, so moving the
    // area moves the whole group.
    const auto label = [&](const char* name, double top, double height, double size) {
        const SceneParams box{at.labels.top + top, at.labels.left, at.labels.width, height};
        auto text = createShadedText(name, "", box, "fight_result", size, TLJustify::Left, kTexts,
                                     TLJustify::Left);
        if (text) text->setVisible(false);
        return text;
    };
    // Three lines for the hero's result, then a gap, then two for the monster's. Neighbouring
    // boxes overlap slightly: the first ends at 34 and the next begins at 32. The group takes 192
    // in height (158 + 34).
    ui.heroResult = label("heroResult", 0, 34, 38);
    ui.hitzoneName = label("hitzoneName", 32, 30, 28);
    ui.heroFigures = label("heroFigures", 60, 34, 32);
    ui.monsterResult = label("monsterResult", 120, 40, 38);
    ui.monsterFigures = label("monsterFigures", 158, 34, 32);
}

void FightScene::buildGangRow() {
    FightState& s = state_;
    FightUI& ui = *s.UI;
    // A lone monster has no row; the gang's objects stay null and the list of medallions stays
    // empty.
    if (s.monsters_gang.empty()) return;
    const auto at = layout();
    // A framed plate, the bonus over its rule, the medallions below; a
    // narrow column squeezes it to the row's width.
    ui.gangBack =
        keep("gangBack", TLFactory::createImage(UIUtils::commonPath("fight/gang_bonus_bg.png"),
                                                place(at.gang.top, at.gang.left)));
    if (ui.gangBack) {
        ui.gangBack->setLevel(kTexts - 2);
        // Width and height are scaled separately, so the plate fills the row exactly even if its
        // shape changes: a picture 400 wide in a row of 300 gets 0.75 across. The test for zero
        // avoids a division by zero.
        const double w = ui.gangBack->getOriginalWidth(), h = ui.gangBack->getOriginalHeight();
        if (w > 0 && h > 0) ui.gangBack->setScale(at.gang.width / w, at.gang.height / h);
        ui.gangBack->setTopLeftLocation(at.gang.top, at.gang.left);
    }
    const SceneParams textBox{at.gang.top + 2, at.gang.left, at.gang.width, 28};
    // The texts take a whole percentage: the nearest one.
    const int shownBonus = equipment::clampToInt(std::round(s.gangBonus));
    // Only the shown number is rounded: a bonus of 12.5 reads 13, while gangBonus keeps its
    // fraction.
    ui.gangText =
        keep("gangText",
             UIUtils::createRoleText(
                 layerId(), Lang::format({"Fight", "monsters_gang_bonus"}, {FormatArg(shownBonus)}),
                 textBox, "content", 22, TLJustify::Center, kTexts));
    // The drawn side of a medallion, 57.6, used to set the row 4 above the lower edge of the
    // plate. In a plate 100 high the medallions begin at 38.4.
    const double side = 64 * 0.9;
    const std::size_t n = s.monsters_gang.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double left = at.gang.left + 8 + static_cast<double>(i) * at.gangStep;
        auto img =
            keep("gang" + std::to_string(i + 1),
                 loadEntityImage(*s.monsters_gang[i], "medallion", place(at.gang.top + 32, left)));
        // A missing picture leaves a gap, since the place comes from i. The list then has fewer
        // entries than the gang, so an index into it is not always an index into monsters_gang.
        if (!img) continue;
        img->setScale(0.9, 0.9);
        img->setTopLeftLocation(at.gang.top + at.gang.height - side - 4, left);
        // Earlier medallions lie over later ones where a small step makes them overlap: with three
        // monsters the levels are 32, 31 and 30.
        img->setLevel(kTexts - 1 + static_cast<int>(n - i));
        ui.gangMedallions.push_back(img);
    }
}

// The pictures go into the screen's record here, because buildMonsterPictures only returns them.
void FightScene::buildMonster() {
    FightUI& ui = *state_.UI;
    const MonsterPictures pictures = buildMonsterPictures(*state_.monster, "");
    ui.monsterPicture = pictures.picture;
    ui.tombstone = pictures.tombstone;
    ui.monsterMedallion = pictures.medallion;
    buildMonsterPanel();
}

// Works for the monster passed in, not for the one in the state, and leaves state_.UI alone. With
// different prefixes the names of two sets do not clash.
MonsterPictures FightScene::buildMonsterPictures(Monster& monster, const std::string& prefix) {
    const auto at = layout();
    MonsterPictures out;
    out.picture = keep(prefix + "monsterPicture",
                       loadEntityImage(monster, "full", place(at.monster.top, at.monster.left)));
    if (out.picture) out.picture->setLevel(kMonster);
    // The lower limit of 1 keeps the range valid when the configured number is zero or negative;
    // picture 1 is then used.
    const auto tombstone = random(1, std::max(1, config().numTombstoneVariations));
    // Waits above the top of the layer: for a monster box 500 high it is placed at -510. It is
    // also hidden, and lies one level over the monster so that it covers the picture when it comes
    // down.
    out.tombstone =
        keep(prefix + "tombstone",
             TLFactory::createImage(
                 UIUtils::commonPath("fight/tombstone_" + std::to_string(tombstone) + ".png"),
                 place(-at.monster.height - 10, at.monster.left)));
    if (out.tombstone) {
        out.tombstone->setLevel(kMonster + 1);
        out.tombstone->setVisible(false);
    }
    const SceneParams& c = at.monsterColumn;
    out.medallion = keep(prefix + "monsterMedallion",
                         loadEntityImage(monster, "medallion", place(c.top + 6, c.left + 6)));
    if (out.medallion) out.medallion->setLevel(kTexts);
    return out;
}

// Builds the labels and bars but fills in only the race and the name. The figures stay empty until
// updateMonsterPoints runs at the end of buildScreen.
void FightScene::buildMonsterPanel() {
    FightState& s = state_;
    FightUI& ui = *s.UI;
    Monster& monster = *s.monster;
    const auto at = layout();
    // The column: medallion, race, then attack, defense and mind.
    const SceneParams& c = at.monsterColumn;
    ui.monsterMedallionBg =
        keep("monsterMedallionBg",
             TLFactory::createImage(UIUtils::commonPath("fight/monster_medaillon_bg.png"),
                                    place(c.top, c.left)));
    if (ui.monsterMedallionBg) ui.monsterMedallionBg->setLevel(kTexts - 1);
    // The race centred under the medallion (76 wide), in a place kept on
    // the screen, made smaller when it is long.
    const double raceLeft = std::max(s.sceneParams.left + 2, c.left + 38 - 75);
    // The box is 150 wide around the medallion's middle, but its left end is held inside the
    // screen while the right end stays. With the column at 20 and the screen at 0, the left end
    // would be -17, becomes 2, and the width shrinks to 131.
    ui.raceText = createShadedText("raceText", monster.race_name,
                                   {c.top + 80, raceLeft, c.left + 38 + 75 - raceLeft, 30},
                                   "fight_monster_name", 28, TLJustify::Center, kTexts);
    fitRaceText();
    // Builds one row of icon and figure. The rows are 42 apart, so row 2 begins 196 below the top
    // of the column. The type also forms the names, such as "attackIcon" and "attackText".
    const auto points = [&](const char* type, int row, std::shared_ptr<TLObject>& icon,
                            std::shared_ptr<TLText>& text) {
        const double top = c.top + 112 + row * 42;
        icon = keep(std::string(type) + "Icon",
                    UIUtils::createPointsImage(type, 1, top, c.left, layerId(), kTexts));
        text = createShadedText(std::string(type) + "Text", "", {top, c.left + 54, 56, 40},
                                "points", 32, TLJustify::Left, kTexts);
    };
    points("attack", 0, ui.attackIcon, ui.attackText);
    points("defense", 1, ui.defenseIcon, ui.defenseText);
    points("mind", 2, ui.mindIcon, ui.mindText);

    // The name over the body bar.
    const SceneParams& nb = at.nameAndBar;
    ui.nameText = createShadedText("nameText", monster.ent.name, {nb.top, nb.left, nb.width, 40},
                                   "fight_monster_name", 36, TLJustify::Center, kTexts);
    // A dark track under the whole bar: the bar's colours show as they are
    // and the body number stays readable over the bar and past its end.
    TLShapeOptions track;
    track.layer = layerId();
    track.rgb = {28, 15, 6};
    // Reaches 2 past the full bar on each side: 364 by 24 around 360 by 20. It lies one level
    // under the bar, so its size must follow if the bar's changes.
    ui.bodyTrack =
        keep("bodyTrack", TLFactory::createRect(nb.top + 44, nb.left - 2, 364, 24, track));
    if (ui.bodyTrack) {
        ui.bodyTrack->setAlpha(0.8);
        ui.bodyTrack->setLevel(kTexts - 1);
    }
    TLShapeOptions bar;
    bar.layer = layerId();
    bar.rgb = {58, 155, 0};  // coloured by updateMonsterPoints
    // Created at its full width of 360; the same width is used for the text box over it, which
    // keeps the number centred on the full bar.
    ui.bodyBar = keep("bodyBar", TLFactory::createRect(nb.top + 46, nb.left, 360, 20, bar));
    if (ui.bodyBar) {
        // Additive blending adds the bar's colour to what lies below. Over a bright picture it
        // would wash out, which is why the dark track has to be there.
        if (auto* prop = ui.bodyBar->getProp()) prop->setBlendMode(host::BlendMode::Add);
        ui.bodyBar->setLevel(kTexts);
    }
    ui.bodyIcon = keep("bodyIcon", UIUtils::createPointsImage("body", 0.6, nb.top + 42,
                                                              nb.left - 34, layerId(), kTexts));
    // The body number in white with a dark outline of four copies set off
    // diagonally, so that it reads over every colour of the bar.
    ui.bodyText =
        keep("bodyText", UIUtils::createRoleText(layerId(), "", {nb.top + 44, nb.left, 360, 24},
                                                 "points", 26, TLJustify::Center, kTexts + 2));
    keep("bodyTextOutline",
         TLFactory::createTextOutline(
             ui.bodyText, {{-2.0, -2.0}, {2.0, -2.0}, {-2.0, 2.0}, {2.0, 2.0}}, {28, 15, 6}, 1.0));
}

// The views must end up in state_.UI->hitzones, because the touch handlers look their zone up in
// that list.
void FightScene::buildHitZones() {
    state_.UI->hitzones = buildHitZoneViews(*state_.monster, "", false);
    buildHitMarker();
}

// Makes, for each zone, a touch area, a hidden highlight and perhaps a chance label, and returns
// them in the monster's order. The touch handlers keep only a position and search
// state_.UI->hitzones, so a returned list answers touches correctly only once it is stored there
// in the same order.
std::vector<HitZoneView> FightScene::buildHitZoneViews(const Monster& monster,
                                                       const std::string& prefix,
                                                       bool alwaysLabels) {
    FightState& s = state_;
    std::vector<HitZoneView> views;
    const SceneParams& pic = s.monsterRect;
    int i = 0;
    for (const HitZone& source : monster.hitzones) {
        ++i;
        HitZoneView view;
        // A copy: the defaults filled in below do not change the monster's own zones.
        view.zone = source;
        HitZone& z = view.zone;
        // Written as a negation so that a value that is not a number is caught too, along with
        // zero and negative chances.
        if (!(z.chance > 0)) z.chance = 100;
        // A zone without usable damage data puts its full 100 on the body.
        if (!z.damage.is_object() || z.damage.empty()) z.damage = Json{{"body", 100}};
        // By default the area itself is fully transparent, the highlight a faint yellow, and the
        // label white inside the zone's own frame.
        const auto rgba = quadOr(z.rgba, {255, 255, 255, 0});
        const auto rgbaH = quadOr(z.rgba_h, {255, 255, 0, 0.2});
        const auto lblFrame = quadOr(z.lbl_frame, z.frame);
        const auto lblRgba = quadOr(z.lbl_rgba, {255, 255, 255, 0.75});
        // Written back so that the optional fields are set in the view's zone, which is also the
        // one passed on to the attack.
        z.rgba = rgba;
        z.rgba_h = rgbaH;
        z.lbl_frame = lblFrame;
        z.lbl_rgba = lblRgba;
        // A frame is top, left, width, height, counted from the monster's box: a box at top 100
        // and a frame starting at 40 give 140.
        const double top = pic.top + z.frame[0], left = pic.left + z.frame[1];

        TLShapeOptions o;
        o.layer = layerId();
        o.rgb = {static_cast<int>(rgba[0]), static_cast<int>(rgba[1]), static_cast<int>(rgba[2])};
        // Created even when it is transparent, because this rectangle is what takes the touches.
        view.rect = keep(prefix + "hitzone_" + z.id,
                         TLFactory::createRect(top, left, z.frame[2], z.frame[3], o));
        if (view.rect) {
            if (auto* prop = view.rect->getProp()) prop->setBlendMode(host::BlendMode::Add);
            view.rect->setAlpha(rgba[3]);
            view.rect->setLevel(kZones + i);
            // Read before the view is added, so it equals the position the view will get. A
            // position stays right when the list grows or is moved, where a pointer to the view
            // would not.
            const std::size_t index = views.size();
            view.rect->setOnTouchDown(guarded([this, index](TLEvent& e) {
                // Checked when touched, not when built, since touches can be turned off and the
                // screen can go away while the rectangle exists.
                if (state_.disableTouchEvent || !state_.UI) return;
                auto& zones = state_.UI->hitzones;
                if (index >= zones.size()) return;
                const auto p = UIUtils::eventPosition(e, layerId());
                if (auto& marker = state_.UI->hitMarker) {
                    marker->setLocation(p.x, p.y);
                    marker->setVisible(true);
                }
                if (zones[index].highlight) zones[index].highlight->setVisible(true);
            }));
            // The marker and highlight are hidden before the test for disabled touches. If touches
            // are turned off while a finger is down, nothing stays lit, and no attack follows.
            view.rect->setOnTouchUp(guarded([this, index](TLEvent& e) {
                if (!state_.UI) return;
                auto& zones = state_.UI->hitzones;
                if (index >= zones.size()) return;
                if (state_.UI->hitMarker) state_.UI->hitMarker->setVisible(false);
                if (zones[index].highlight) zones[index].highlight->setVisible(false);
                if (state_.disableTouchEvent) return;
                // Only a touch that really ended attacks; one that was cancelled just clears the
                // marker and highlight.
                if (e.phase == "ended") doAttackHero(false, zones[index].zone);
            }));
        }
        o.rgb = {static_cast<int>(rgbaH[0]), static_cast<int>(rgbaH[1]),
                 static_cast<int>(rgbaH[2])};
        // Covers the same frame at the same level and has no touch handler of its own; the
        // handlers of the rectangle show and hide it.
        view.highlight = keep(TLFactory::createRect(top, left, z.frame[2], z.frame[3], o));
        if (view.highlight) {
            view.highlight->setAlpha(rgbaH[3]);
            view.highlight->setLevel(kZones + i);
            view.highlight->setVisible(false);
        }
        // The chance is cut to a whole number, so 37.9 reads 37%.
        if (s.bShowFightStats || alwaysLabels) {
            const SceneParams box{pic.top + lblFrame[0], pic.left + lblFrame[1], lblFrame[2],
                                  lblFrame[3]};
            view.label =
                createShadedText(prefix + "hitzoneLabel_" + z.id,
                                 formatText("%d%%", {FormatArg(static_cast<int>(z.chance))}), box,
                                 "points", 20, TLJustify::Center, kTexts);
            if (view.label) {
                // Set after the creation, so the zone's colours replace those of the text role.
                view.label->setTextColor(lblRgba[0], lblRgba[1], lblRgba[2]);
                view.label->setAlpha(lblRgba[3]);
            }
        }
        // The view is moved away here, so neither it nor the reference z may be used after this
        // line.
        views.push_back(std::move(view));
    }
    return views;
}

// One marker serves all the zones: a touch moves it under the finger and shows it. Its level is
// the highest, so nothing of the fight's screen covers it.
void FightScene::buildHitMarker() {
    FightUI& ui = *state_.UI;
    ui.hitMarker = keep(
        "hitMarker", TLFactory::createImage(UIUtils::commonPath("fight/hitzone.png"), place(0, 0)));
    if (ui.hitMarker) {
        ui.hitMarker->setScale(0.8, 0.8);
        ui.hitMarker->setLevel(kMarker);
        ui.hitMarker->setVisible(false);
    }
}

// Builds the menu button and a fixed row of empty slots. The slots are only filled, updated and
// hidden later, not created again.
void FightScene::buildMagicSlots() {
    FightState& s = state_;
    FightUI& ui = *s.UI;
    const auto at = layout();
    ui.btnMenu =
        keep("btnMenu", UIUtils::createActionButton("small", Lang::text("Dungeon", "btn_menu"),
                                                    at.menuButton.top, at.menuButton.left,
                                                    layerId(), kButtons, guarded([this](TLEvent*) {
                                                        playSound(state_.sounds.click);
                                                        showMenu();
                                                    })));
    for (int i = 0; i < s.maxNumMagicSlots; ++i) {
        MagicSlotView slot;
        const SceneParams slotBox = fight::magicSlotAt(at, i);
        TLButtonOptions o;
        o.layer = layerId();
        o.top = slotBox.top;
        o.left = slotBox.left;
        o.imageOver = UIUtils::commonPath("dungeon/btn_magic_slot_h.png");
        // The handler keeps the slot's number, not a magic, because what the slot holds changes
        // during the fight; the magic is looked up at the tap.
        const auto index = static_cast<std::size_t>(i);
        o.onTouchUp = guarded([this, index](TLEvent*) { onMagicSlotTapped(index); });
        slot.button =
            keep("magicSlot" + std::to_string(i + 1),
                 TLFactory::createButton(UIUtils::commonPath("dungeon/btn_magic_slot.png"), o));
        if (slot.button) {
            slot.button->setLevel(kButtons);
            slot.button->setVisible(false);
        }
        // The label stands to the right of the slot's left edge by 56; its "0" is never seen, as
        // it is hidden at once and gets its number before it is shown.
        slot.label = createShadedText("magicSlotLabel" + std::to_string(i + 1), "0",
                                      {slotBox.top, slotBox.left + 56, 44, 52}, "points", 20,
                                      TLJustify::Left, kButtons);
        if (slot.label) slot.label->setVisible(false);
        // Added even if the button failed, so that the position in the list still matches the
        // number the handler keeps.
        ui.magic_slots.push_back(std::move(slot));
    }
}

// Puts a half transparent shade and a text into gamePausedLayer, not into the fight's layer.
// Nothing is hidden here, so whether the overlay is seen depends on that layer.
void FightScene::buildPauseOverlay() {
    FightState& s = state_;
    FightUI& ui = *s.UI;
    const SceneParams& r = s.sceneParams;
    TLShapeOptions black;
    black.layer = s.gamePausedLayer;
    black.rgb = {0, 0, 0};
    ui.pausedShade =
        keep("pausedShade", TLFactory::createRect(r.top, r.left, r.width, r.height, black));
    if (ui.pausedShade) ui.pausedShade->setAlpha(0.5);
    // The box is 80 high and set 40 above the middle: in an area 768 high it runs from 344 to 424.
    ui.pausedText =
        keep("pausedText", UIUtils::createRoleText(s.gamePausedLayer, Lang::text("Game", "paused"),
                                                   {r.top + r.height / 2 - 40, r.left, r.width, 80},
                                                   "heading", 64, TLJustify::Center, 2));
}

namespace {
// The item a magic comes from: the instance it holds itself goes first, else the one it only
// refers to. The result is null when that item no longer exists.
std::shared_ptr<Entity> ownerItemOf(const Magic& magic) {
    if (magic.ownerInstance) return magic.ownerInstance;
    return magic.owner.lock();
}
}  // namespace

// Returns the first match, or null once the magic has ended. The pointer leads into the quest's
// list, so use it at once and do not store it; the slots keep the id for that reason.
const Magic* FightScene::activeMagicById(const std::string& rezId) const {
    for (const Magic& magic : state_.dungeon.activeMagic)
        if (magic.rezId == rezId) return &magic;
    return nullptr;
}

// Also serves to put another magic into an occupied slot: the id and the icon are replaced and the
// duration is written anew.
void FightScene::showMagicSlot(MagicSlotView& slot, const Magic& magic) {
    slot.magicId = magic.rezId;
    // Dropping the pointer is not enough; the old picture must be taken off the screen first, or
    // it could stay under the new one.
    if (slot.icon) slot.icon->remove();
    slot.icon.reset();
    const auto owner = ownerItemOf(magic);
    if (owner && slot.button) {
        // The location comes as x, y while place takes top, left, hence the swapped pair: a button
        // at (300, 500) puts the icon at top 476, left 276.
        const auto loc = slot.button->getLoc();
        slot.icon = loadEntityImage(*owner, "icon", place(loc.second - 24, loc.first - 24));
        if (slot.icon) {
            slot.icon->setLevel(kButtons + 1);
            // The icon lies over the button, so it must let the tap through to it.
            slot.icon->setTouchable(false);
            // Magic cast by a monster is tinted red: green and blue are cut to 0.3.
            if (magic.spellCasterClass && *magic.spellCasterClass == Monster::kEntityClass)
                if (auto* prop = slot.icon->getProp()) prop->setColor(1, 0.3, 0.3, 1);
            keep(slot.icon);
        }
    }
    // Shown even without an icon, so an active magic whose item is gone still has its slot and
    // duration.
    if (slot.button) slot.button->setVisible(true);
    updateMagicSlotDuration(slot, magic);
}

// Changes only the label and leaves id and icon alone, so it can be called repeatedly while the
// magic runs.
void FightScene::updateMagicSlotDuration(MagicSlotView& slot, const Magic& magic) {
    if (!slot.label) return;
    const int ttl = static_cast<int>(magic.ttl);
    slot.label->setText(formatText("%d", {FormatArg(ttl)}));
    // The test uses the whole number that is shown: 9.6 reads 9 in red, 10 is white, and so is 0.
    if (ttl >= 1 && ttl <= 9)
        slot.label->setTextColor(255, 0, 0);
    else
        slot.label->setTextColor(255, 255, 255);
    slot.label->setVisible(true);
}

// Clearing the id is what frees the slot; without it a lookup could still find the old magic.
void FightScene::hideMagicSlot(MagicSlotView& slot) {
    slot.magicId.reset();
    if (slot.icon) slot.icon->remove();
    slot.icon.reset();
    if (slot.button) slot.button->setVisible(false);
    if (slot.label) slot.label->setVisible(false);
}

// Shows the item behind the slot's magic while the fight is paused. Every test comes before the
// pause, so a tap that finds nothing cannot leave the fight paused.
void FightScene::onMagicSlotTapped(std::size_t index) {
    FightState& s = state_;
    if (!s.UI || index >= s.UI->magic_slots.size()) return;
    const auto& slot = s.UI->magic_slots[index];
    // The magic may have ended since the slot was filled; the lookup then gives null and the tap
    // has no effect.
    const Magic* magic = slot.magicId ? activeMagicById(*slot.magicId) : nullptr;
    const auto owner = magic ? ownerItemOf(*magic) : nullptr;
    if (!owner) return;
    playSound(s.sounds.click);
    pauseGame(true);
    ConfirmOptions o;
    o.image = loadEntityImage(*owner, "", {});
    o.title = owner->ent.name;
    o.message = owner->ent.description;
    o.canClose = true;
    // Resumes the fight whatever the answer is, since the popup only informs.
    showPopupConfirm(std::move(o), guarded([this](int) { pauseGame(false); }));
}

}  // namespace cragholm
