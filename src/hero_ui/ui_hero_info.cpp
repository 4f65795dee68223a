/*
 * Builds the status bar from pictures, number labels and two resizable bars, then keeps them in
 * step with the session's hero. create() constructs the panel, builds its objects and runs a first
 * silent update. From then on updateValues() reads the hero and passes one value after another to
 * compare(), which stores it in `backup`, rewrites its label and redraws a bar or starts a sound
 * and a floating difference. The field name, such as "body_max", is the key that ties together the
 * number boxes, the backup slots, the labels and the sounds. The floating texts run as coroutines
 * of their own and do not depend on the panel once started.
 */
#include "hero_ui/ui_hero_info.hpp"

#include <array>
#include <map>
#include <tuple>

#include "core/config.hpp"
#include "core/fonts.hpp"
#include "core/sound.hpp"
#include "host/base/coroutine.hpp"
#include "host/sdl/prop.hpp"
#include "tiralon/tl_factory.hpp"
#include "ui/ui_utils.hpp"
#include "world/hero/hero.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

// The number boxes along the top row, laid out on the background's value
// icons (gold at 8, body at 150, attack at 318, defense at 412, mind at
// 506, each 34 wide).
struct NumberBox {
    // The key shared with slotOf(), numbers_ and compare(); a name that differs there would leave
    // the label without updates.
    const char* field;
    double left, width;
    TLJustify alignment;
};
constexpr double kNumberTop = 3, kNumberHeight = 40, kNumberSize = 32;
// Texts start just right of their icon: gold's icon ends at 8 + 34 = 42 and its text begins at 46.
// The body group has no gaps: body ends at 186 + 58 = 244, where the slash starts, and the slash
// ends at 244 + 14 = 258, where the maximum starts. Right and left alignment keep both numbers
// close to the slash.
constexpr std::array<NumberBox, 6> kNumbers = {{
    {"gold", 46, 100, TLJustify::Left},
    {"body", 186, 58, TLJustify::Right},
    {"body_max", 258, 58, TLJustify::Left},
    {"attack", 356, 54, TLJustify::Left},
    {"defense", 450, 54, TLJustify::Left},
    {"mind", 544, 46, TLJustify::Left},
}};
// The "/" between the body and its maximum.
constexpr double kSlashLeft = 244, kSlashWidth = 14;
// The bar wells.
constexpr double kBarsTop = 50, kStaminaLeft = 36, kManaLeft = 318;
constexpr std::array<int, 3> kStaminaColour = {78, 154, 58}, kManaColour = {47, 95, 168};
// A floating difference: its box, its start and end below the number's top.
constexpr double kFloatWidth = 150, kFloatHeight = 42, kFloatSize = 42;
// Offsets from the number's top, so the text climbs 50 units: for a bar at top 1 the number is at
// 4 and the text moves from 74 to 24.
constexpr double kFloatFrom = 70, kFloatTo = 20;
constexpr double kGlideSeconds = 0.55, kFadeSeconds = 0.75;

// Body has no entry because compare() picks its sound by direction; null means that nothing is
// played.
const char* soundOf(const std::string& field) {
    if (field == "body_max") return "points_updated_body_plus";
    if (field == "mind") return "points_updated_mind";
    if (field == "attack") return "points_updated_attack";
    if (field == "defense") return "points_updated_defense";
    if (field == "gold") return "points_updated_gold";
    return nullptr;
}

// The backup field of a value.
double HeroInfoBackup::*slotOf(const std::string& field) {
    // Pointers to members let compare() read and write a backup value by name. The map is built on
    // the first call, and at() throws for a name that is not listed.
    static const std::map<std::string, double HeroInfoBackup::*, std::less<>> slots = {
        {"gold", &HeroInfoBackup::gold},
        {"body", &HeroInfoBackup::body},
        {"body_max", &HeroInfoBackup::body_max},
        {"mana", &HeroInfoBackup::mana},
        {"mana_max", &HeroInfoBackup::mana_max},
        {"stamina", &HeroInfoBackup::stamina},
        {"stamina_max", &HeroInfoBackup::stamina_max},
        {"mind", &HeroInfoBackup::mind},
        {"attack", &HeroInfoBackup::attack},
        {"defense", &HeroInfoBackup::defense},
    };
    return slots.at(field);
}

// Returns a pointer into the constant table, or null for a field without a number box, such as
// "mana".
const NumberBox* numberBox(const std::string& field) {
    for (const NumberBox& n : kNumbers)
        if (field == n.field) return &n;
    return nullptr;
}

// Glides the difference up, fades it out and removes it; it outlives the
// bar when the bar is released meanwhile.
host::Task floatAway(std::shared_ptr<TLText> text, double top, double left) {
    // The parameters are held by value in the coroutine, so the text stays alive across both
    // waits. A step that yields no animation is skipped and the text is still removed at the end.
    if (auto glide = text->setTopLeftLocation(top, left, kGlideSeconds, host::Ease::Linear))
        co_await glide->done();
    if (auto* prop = text->getProp()) {
        if (auto fade = prop->seekColor(0, 0, 0, 0, kFadeSeconds, host::Ease::Linear))
            co_await fade->done();
    }
    text->remove();
}

}  // namespace

std::shared_ptr<HeroInfoPanel> UIHeroInfo::create(double top, double left,
                                                  const SceneParams& sceneParams, Dungeon* dungeon,
                                                  const std::string& layer,
                                                  std::optional<int> baseLevel) {
    // The parameter hides the layout constant of the same name, hence the qualified
    // UIHeroInfo::top. Zero counts as a real position; a negative value selects the default.
    const double placedTop = top < 0 ? UIHeroInfo::top : top;
    const double placedLeft = HeroPanel::placedLeft(left, width, sceneParams);
    // The constructor is private and reached through friendship, which std::make_shared does not
    // have.
    std::shared_ptr<HeroInfoPanel> bar(
        new HeroInfoPanel(placedTop, placedLeft, dungeon, layer, baseLevel));
    // build() has to come first: updateValues() dereferences wash_ and fills labels and bars that
    // build() creates.
    bar->build();
    bar->updateValues(false);
    return bar;
}

HeroInfoPanel::HeroInfoPanel(double t, double l, Dungeon* dungeon, std::string layerId,
                             std::optional<int> baseLevel)
    : HeroPanel(UIHeroInfo::width, UIHeroInfo::height, std::move(layerId), baseLevel, "heroinfo/"),
      dungeon_(dungeon) {
    top = t;
    left = l;
    // The fixed names that compare() can play. A hero's own "damaged" sound is not among them, as
    // it is looked up at the first update with a hero.
    sounds = {"points_updated_body_plus", "points_updated_body_minus", "points_updated_mind",
              "points_updated_attack",    "points_updated_defense",    "points_updated_gold"};
}

void HeroInfoPanel::build() {
    TLPlaceOptions at;
    at.layer = layerId();
    at.top = top;
    at.left = left;
    if (auto bg = keepIn(UI->images, TLFactory::createImage(picture("bg.png"), at)))
        bg->setLevel(level(1));
    if (auto fg = keepIn(UI->images, TLFactory::createImage(picture("stamina_mana_fg.png"), at)))
        fg->setLevel(level(10));

    TLShapeOptions washAt;
    washAt.layer = layerId();
    washAt.rgb = {128, 0, 0};
    // The wash starts at 0, 0 with the factory's full size, not at the bar's position, and stays
    // hidden until updateValues() finds a low body.
    wash_ = keepIn(UI->images,
                   TLFactory::createRect(0, 0, TLFactory::width, TLFactory::height, washAt));
    if (auto* prop = wash_->getProp()) prop->setBlendMode(host::BlendMode::Add);
    wash_->setAlpha(0.4);
    wash_->setLevel(level(1));
    wash_->setVisible(false);

    auto& barGroup = UI->group("bars");
    for (const auto& [field, barLeft, colour] :
         {std::tuple{"stamina", kStaminaLeft, kStaminaColour},
          std::tuple{"mana", kManaLeft, kManaColour}}) {
        TLShapeOptions o;
        o.layer = layerId();
        o.rgb = colour;
        // Created with length 0; redrawBar() gives the bar its length once values are known.
        auto rect = keepIn(barGroup,
                           TLFactory::createRect(top + kBarsTop, left + barLeft, 0, kBarHeight, o));
        if (auto* prop = rect->getProp()) prop->setBlendMode(host::BlendMode::Add);
        rect->setLevel(level(2));
        bars_[field] = rect;
    }

    TLTextOptions t;
    t.layer = layerId();
    t.top = top + kNumberTop;
    t.height = kNumberHeight;
    t.font = UIUtils::fontFile("points_bar");
    t.size = kNumberSize;
    t.valignment = TLJustify::Center;
    for (const NumberBox& n : kNumbers) {
        // One options object serves all the labels; left, width and alignment are overwritten for
        // each box, while font, size, top and height carry over, also to the slash below.
        t.left = left + n.left;
        t.width = n.width;
        t.alignment = n.alignment;
        auto text = keepIn(UI->labels, TLFactory::createText("0", t));
        text->setLevel(level(2));
        numbers_[n.field] = text;
    }
    t.left = left + kSlashLeft;
    t.width = kSlashWidth;
    t.alignment = TLJustify::Center;
    keepIn(UI->labels, TLFactory::createText("/", t))->setLevel(level(2));
}

std::shared_ptr<TLText> HeroInfoPanel::number(const std::string& field) const {
    auto it = numbers_.find(field);
    return it == numbers_.end() ? nullptr : it->second;
}

std::shared_ptr<TLObject> HeroInfoPanel::bar(const std::string& field) const {
    auto it = bars_.find(field);
    return it == bars_.end() ? nullptr : it->second;
}

// After this number() and bar() return null, and updateValues() stops at its released() check
// before it would touch the empty wash_.
void HeroInfoPanel::dropState() {
    numbers_.clear();
    bars_.clear();
    wash_.reset();
}

void HeroInfoPanel::updateValues(bool animated) {
    if (released()) return;
    const std::shared_ptr<Hero> hero = session().hero;
    if (hero) {
        // Looked up once, at the first update that finds a hero, and then kept. A missing or empty
        // "damaged" entry falls back to the general sound.
        if (!bodyDownSound_) {
            auto damaged = hero->sounds.find("damaged");
            bodyDownSound_ = damaged != hero->sounds.end() && !damaged->second.empty()
                                 ? damaged->second
                                 : std::string("points_updated_body_minus");
        }
        // The points depend on the held weapon and the dungeon, so they are computed afresh at
        // each update.
        const AttackDefensePoints points =
            hero->getAttackDefensePoints(hero->selectedWeapon.get(), dungeon_);
        compare("gold", static_cast<double>(hero->gold), animated);
        compare("body", hero->body, animated);
        compare("body_max", hero->body_max, animated);
        compare("mana", hero->mana, animated);
        compare("mana_max", hero->mana_max, animated);
        compare("stamina", hero->stamina, animated);
        compare("stamina_max", hero->stamina_max, animated);
        compare("mind", hero->get_mind(dungeon_), animated);
        compare("attack", points.attack, animated);
        compare("defense", points.defense, animated);
        // The minimums have no label or sound, so they go straight into the backup without
        // compare().
        backup.attack_min = points.attack_min;
        backup.defense_min = points.defense_min;
    } else {
        // Without a hero the values fall to zero through the same path, so an animated update
        // floats the losses: 50 gold gives a difference of -50.
        for (const char* field : {"gold", "body", "body_max", "mind", "attack", "defense", "mana",
                                  "mana_max", "stamina", "stamina_max"})
            compare(field, 0, animated);
    }
    wash_->setVisible(hero && hero->body < config().hero_dying_layer_min_body_value);
}

void HeroInfoPanel::compare(const std::string& field, double value, bool animated) {
    // The old value is saved and the new one stored before anything is drawn, because redrawBar()
    // reads the backup and not the argument.
    double& stored = backup.*slotOf(field);
    const double old = stored;
    stored = value;
    auto text = number(field);
    if (text) text->setText(UIUtils::wholeNumberText(value));
    // Either half of a pair redraws the bar. On the first update mana 10 arrives while the maximum
    // is still 0 and gives length 0; the maximum 20 then gives 248 * 10 / 20 = 124. Bars have no
    // sound or floating text.
    if (field == "mana_max" || field == "mana") {
        redrawBar("mana");
        return;
    }
    if (field == "stamina_max" || field == "stamina") {
        redrawBar("stamina");
        return;
    }
    // Stops here for silent updates and unchanged values; the label has already been rewritten.
    if (!animated || value == old) return;
    if (field == "body") {
        if (value > old)
            playSoundFX("points_updated_body_plus");
        else
            playSoundFX(bodyDownSound_.value_or("points_updated_body_minus"));
    } else if (const char* sound = soundOf(field)) {
        playSoundFX(sound);
    }
    if (text) floatDifference(field, value - old);
}

void HeroInfoPanel::redrawBar(const std::string& field) {
    auto rect = bar(field);
    if (!rect) return;
    const double value = field == "mana" ? backup.mana : backup.stamina;
    const double max = field == "mana" ? backup.mana_max : backup.stamina_max;
    // A maximum of 0 gives an empty bar instead of a division by zero. A value of 15 out of 20
    // gives 248 * 15 / 20 = 186.
    const double length = max == 0 ? 0 : kBarLength * value / max;
    rect->resizeRect(length, kBarHeight);
    rect->setTopLeftLocation(top + kBarsTop, left + (field == "mana" ? kManaLeft : kStaminaLeft));
}

void HeroInfoPanel::floatDifference(const std::string& field, double difference) {
    const NumberBox* box = numberBox(field);
    if (!box) return;
    const std::string whole = UIUtils::wholeNumberText(difference);
    const bool rise = difference > 0;
    const double numberTop = top + kNumberTop;
    const double numberLeft = left + box->left;
    TLTextOptions t;
    t.layer = layerId();
    t.top = numberTop + kFloatFrom;
    t.left = numberLeft;
    t.width = kFloatWidth;
    t.height = kFloatHeight;
    t.font = UIUtils::fontFile("points_bar");
    t.size = kFloatSize;
    t.alignment = TLJustify::Left;
    t.valignment = TLJustify::Center;
    // A plus is put in front of a rise; a fall uses the number's text as it is. Rises are green,
    // falls yellow.
    auto text = TLFactory::createText(rise ? "+" + whole : whole, t);
    text->name = "float";
    text->setLevel(level(3));
    if (rise)
        text->setTextColor(0, 255, 0);
    else
        text->setTextColor(255, 255, 0);
    // The text is not passed to keepIn() as the labels are; the coroutine gets its own pointer and
    // removes the text when the fade ends.
    host::coroutines().spawn(floatAway(text, numberTop + kFloatTo, numberLeft));
}

}  // namespace cragholm
