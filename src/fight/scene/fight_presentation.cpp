// How the fight shows and sounds what the exchange decides: the result
// texts of both sides, the monster's numbers and body bar, the red flash,
// the short animations and the tombstone.
#include <algorithm>
#include <array>

#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/settings.hpp"
#include "core/sound.hpp"
#include "core/text_format.hpp"
#include "fight/scene/fight_scene.hpp"
#include "host/sdl/action.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

// The difference stands in front only when the attack is the larger: 12 against 7 gives "(5) 12 /
// 7", while 7 against 7 gives just "7 / 7".
std::string formatAttackResultText(int attack, int defense) {
    if (defense < attack)
        return formatText("(%d) %d / %d",
                          {FormatArg(attack - defense), FormatArg(attack), FormatArg(defense)});
    return formatText("%d / %d", {FormatArg(attack), FormatArg(defense)});
}

namespace {

// How long a result stays at full strength before its fade: long enough
// to be read.
constexpr double kResultHoldSeconds = 1.6;
// The hit flash: a red wash at this strength, fading out.
constexpr double kFlashAlpha = 0.4, kFlashSeconds = 0.35;

// Holds the texts for `hold` seconds, fades them to transparent over
// `seconds`, easing out, then calls `then`; stops at once, leaving the texts
// alone, when `mine` turns false (a newer message took them over).
host::Task fadeTexts(std::vector<std::shared_ptr<TLText>> texts, double hold, double seconds,
                     std::function<bool()> mine, std::function<void()> then) {
    // The start lies ahead by the hold time, so the clamp below keeps t at 0 until then. With a
    // hold of 1.6 and a fade of 2 seconds, t reaches 0.5 after 2.6 seconds and 1 after 3.6.
    const double start = host::clock().now() + hold;
    for (;;) {
        // Asked in each frame before a text is touched. Leaving here also skips the final call, so
        // an outdated fade cannot hide a newer message.
        if (!mine()) co_return;
        const double t = std::clamp((host::clock().now() - start) / seconds, 0.0, 1.0);
        const double alpha = 1 - host::easeValue(host::Ease::EaseOut, t);
        for (auto& text : texts)
            if (text) text->setAlpha(alpha);
        if (t >= 1) break;
        co_await host::nextFrame();
    }
    if (then) then();
}

}  // namespace

// An empty id stands for no sound, so callers can pass an unset field of FightSounds without a
// check of their own.
void FightScene::playSound(const std::string& id) const {
    if (!id.empty()) playSoundFX(id);
}

// The flag picks the labels by whose attack is reported: true for the outcome of the hero's attack
// (showMonsterHit, showHeroMiss), false for the monster's (showHeroHit, showMonsterMiss). Each
// side counts its own messages, so a new result on one side does not cut short the fade on the
// other.
void FightScene::showResult(bool heroSide, const std::string& text, const std::string* zoneName,
                            int attack, int defense) {
    FightState& s = state_;
    if (!s.UI) return;
    FightUI& ui = *s.UI;
    // Each label at its own size, made smaller when the text needs it.
    const auto write = [](const std::shared_ptr<TLText>& label, const std::string& value,
                          double size) {
        label->setTextSize(size);
        label->setText(value);
        UIUtils::fitTextInBox(*label, size * 0.6);
    };
    int& counter = heroSide ? s.heroMessages : s.monsterMessages;
    // This message's number. Raising the counter ends the side's earlier fade at its next check,
    // since the number that fade holds no longer matches.
    const int mine = ++counter;
    std::vector<std::shared_ptr<TLText>> shown;
    auto result = heroSide ? ui.heroResult : ui.monsterResult;
    if (result) {
        write(result, text, 38);
        if (heroSide)
            result->setTextColor(255, 255, 0);
        else
            result->setTextColor(0, 255, 0);
        result->setAlpha(1);
        result->setVisible(true);
        shown.push_back(result);
    }
    if (heroSide && ui.hitzoneName) {
        if (zoneName) {
            write(ui.hitzoneName, *zoneName, 28);
            ui.hitzoneName->setTextColor(255, 255, 255);
            ui.hitzoneName->setAlpha(1);
            ui.hitzoneName->setVisible(true);
            shown.push_back(ui.hitzoneName);
        } else {
            // The earlier fade has just been cut off and will not hide this label any more, so an
            // old zone name would stay on the screen beside the new result.
            ui.hitzoneName->setVisible(false);
        }
    }
    auto figures = heroSide ? ui.heroFigures : ui.monsterFigures;
    if (figures && s.bShowFightStats) {
        write(figures, formatAttackResultText(attack, defense), 32);
        figures->setTextColor(255, 255, 255);
        figures->setAlpha(1);
        figures->setVisible(true);
        shown.push_back(figures);
    }
    // The UI is tested as well as the number, because the fade can still be waiting for a frame
    // when releaseObjects drops the UI.
    const auto stillMine = [this, heroSide, mine] {
        return state_.UI && (heroSide ? state_.heroMessages : state_.monsterMessages) == mine;
    };
    spawn(fadeTexts(shown, kResultHoldSeconds, 2, stillMine, [stillMine, shown] {
        if (!stillMine()) return;  // a newer message holds the labels
        for (const auto& label : shown)
            if (label) label->setVisible(false);
    }));
}

// Reports the hit, then flashes the monster's picture red and swells the body icon. The animation
// runs as its own task, so the caller goes on at once.
void FightScene::showMonsterHit(int attack, int defense, const HitZone* zone) {
    FightState& s = state_;
    if (!s.UI) return;
    playSound(s.sounds.monsterDamaged);
    showResult(true, Lang::text("Fight", "monster_hit"),
               zone && zone->name ? &*zone->name : nullptr, attack, defense);
    FightUI& ui = *s.UI;
    auto picture = ui.monsterPicture;
    auto icon = ui.bodyIcon;
    // The lambda captures nothing and takes all it needs as parameters: these are copied into the
    // coroutine's frame, while the lambda object itself is gone once the spawn statement ends.
    spawn([](FightScene* self, std::shared_ptr<TLObject> pic,
             std::shared_ptr<TLObject> bodyIcon) -> host::Task {
        host::Prop* p = pic ? pic->getProp() : nullptr;
        host::Prop* i = bodyIcon ? bodyIcon->getProp() : nullptr;
        std::shared_ptr<host::Action> a, b;
        // The size before the swelling, kept because the second half of the animation has to
        // return to it. Without an icon the value is not used.
        const auto scale = i ? i->getScl() : host::Point{1, 1};
        if (p) a = p->seekColor(0.6, 0.15, 0.15, 0.6, 0.15);
        if (i) b = i->seekScl(2 * scale.x, 2 * scale.y, 0.15);
        if (a) co_await a->done();
        // The fight may have released its objects during the wait; the way back is then skipped.
        if (!self->state().UI) co_return;
        if (p) a = p->seekColor(1, 1, 1, 1, 0.2);
        if (i) b = i->seekScl(scale.x, scale.y, 0.2);
        if (a) co_await a->done();
    }(this, picture, icon));
}

void FightScene::showHeroMiss(int attack, int defense, const HitZone* zone) {
    showResult(true, Lang::text("Fight", "hero_miss"), zone && zone->name ? &*zone->name : nullptr,
               attack, defense);
}

void FightScene::showHeroHit(int attack, int defense) {
    showResult(false, Lang::text("Fight", "hero_hit"), nullptr, attack, defense);
    showHitFlash();
}

void FightScene::showMonsterMiss(int attack, int defense) {
    showResult(false, Lang::text("Fight", "monster_miss"), nullptr, attack, defense);
}

void FightScene::showHitFlash() {
    FightState& s = state_;
    if (!s.UI || !s.UI->flash) return;
    const Json off = settingsGET(setting_keys::disable_hit_flash);
    // Only the number 1 switches the flash off; a missing setting or one that is not a number
    // leaves it on.
    if (off.is_number() && off.get<double>() == 1) return;
    const int mine = ++s.flashes;
    auto flash = s.UI->flash;
    flash->setAlpha(kFlashAlpha);
    flash->setVisible(true);
    spawn([](FightScene* self, std::shared_ptr<TLObject> wash, int me) -> host::Task {
        const double start = host::clock().now();
        for (;;) {
            // A newer flash uses the same object, so the older task leaves without hiding it and
            // the newer one does the hiding.
            if (!self->state().UI || self->state().flashes != me) co_return;
            const double t = std::min(1.0, (host::clock().now() - start) / kFlashSeconds);
            if (t >= 1) break;
            wash->setAlpha(kFlashAlpha * (1 - t));
            co_await host::nextFrame();
        }
        wash->setVisible(false);
    }(this, flash, mine));
}

// Doubles the icon's size and brings it back. The time given is for each half, so the 0.35 used
// for attack and defense makes a pulse of 0.7 seconds.
void FightScene::pulseIcon(const std::shared_ptr<TLObject>& icon, double seconds) {
    if (!icon || !icon->getProp()) return;
    spawn([](std::shared_ptr<TLObject> object, double span) -> host::Task {
        host::Prop* p = object->getProp();
        if (!p) co_return;
        const auto scale = p->getScl();
        const double sx = scale.x, sy = scale.y;
        if (auto grow = p->seekScl(2 * sx, 2 * sy, span)) co_await grow->done();
        if (auto back = p->seekScl(sx, sy, span)) co_await back->done();
    }(icon, seconds));
}

void FightScene::showHeroAttack() {
    playSound(state_.sounds.heroAttack);
}

void FightScene::showHeroDefense() {
    playSound(state_.sounds.heroDefense);
}

void FightScene::showMonsterAttack() {
    playSound(state_.sounds.monsterAttack);
    if (state_.UI) pulseIcon(state_.UI->attackIcon, 0.35);
}

void FightScene::showMonsterDefense() {
    playSound(state_.sounds.monsterDefense);
    if (state_.UI) pulseIcon(state_.UI->defenseIcon, 0.35);
}

// Brings the numbers and the body bar in line with the monster's present values. Call it after
// anything that changes them, as the cast of a potion or spell does; labels that do not exist are
// passed over.
void FightScene::updateMonsterPoints() {
    FightState& s = state_;
    if (!s.UI) return;
    FightUI& ui = *s.UI;
    const Monster& m = *s.monster;
    const auto number = [](const std::shared_ptr<TLText>& text, int value) {
        if (text) text->setText(formatText("%d", {FormatArg(value)}));
    };
    number(ui.bodyText, m.body);
    number(ui.attackText, m.get_attack(&s.dungeon));
    number(ui.defenseText, m.get_defense(&s.dungeon));
    number(ui.mindText, m.get_mind(&s.dungeon));
    if (ui.bodyBar) {
        // A maximum of 0 or less counts as no health instead of dividing by it, and a body above
        // the maximum still gives a full bar. Body 30 of 120 gives 0.25: a bar 90 wide, drawn in
        // the dying colour.
        const double h =
            m.body_max > 0 ? std::clamp(static_cast<double>(m.body) / m.body_max, 0.0, 1.0) : 0.0;
        const auto at = layout();
        // The rectangle is never made narrower than 1; an empty bar is hidden by setVisible below
        // instead.
        ui.bodyBar->resizeRect(std::max(1.0, 360 * h), 20);
        ui.bodyBar->setTopLeftLocation(at.nameAndBar.top + 46, at.nameAndBar.left);
        ui.bodyBar->setVisible(h > 0);
        std::array<double, 3> rgb{58, 155, 0};  // ok
        // This branch returns early, so anything meant for both kinds of bar has to stand above
        // it.
        if (!s.variant.bodyBarByHealth) {
            // One opaque colour, whatever the health left.
            ui.bodyBar->setPenColor(255, 155, 0, 1);
            return;
        }
        // The limits belong to the worse state: exactly 0.33 is still dying and exactly 0.9 still
        // injured.
        if (h <= 0.33)
            rgb = {255, 58, 0};  // dying
        else if (h <= 0.9)
            rgb = {255, 155, 0};  // injured
        ui.bodyBar->setPenColor(rgb[0], rgb[1], rgb[2], 0.75);
    }
}

// Clears away what belongs to the living monster, then drops the tombstone into the place of its
// picture. Parts that were not created are skipped.
void FightScene::showTombstone() {
    FightState& s = state_;
    if (!s.UI) return;
    FightUI& ui = *s.UI;
    if (ui.nameText) ui.nameText->setText("");
    for (const auto& object : {ui.bodyBar, ui.bodyTrack, ui.bodyIcon, ui.attackIcon, ui.defenseIcon,
                               ui.mindIcon, ui.monsterPicture})
        if (object) object->setVisible(false);
    for (const auto& text : {ui.bodyText, ui.attackText, ui.defenseText, ui.mindText})
        if (text) text->setVisible(false);
    if (ui.tombstone) {
        // Placed first with its lower edge at the top of the coordinates, then moved down to the
        // monster's place in a quarter of a second.
        ui.tombstone->setTopLeftLocation(-ui.tombstone->getOriginalHeight(), s.monsterRect.left);
        ui.tombstone->setVisible(true);
        ui.tombstone->setTopLeftLocation(s.monsterRect.top, s.monsterRect.left, 0.25,
                                         host::Ease::Linear);
    }
}

}  // namespace cragholm
