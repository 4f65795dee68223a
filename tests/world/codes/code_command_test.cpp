/*
 * Types codes into doCheatCode and checks what each leaves behind: the result, the toast, changes
 * to the hero and a "cheat." key in the settings. CodeWorld supplies the global state the call
 * reads, namely the config, the texts, the session's hero and the toast callback. A code is
 * matched by its words but remembered by its full typed text, and several tests turn on that
 * difference. Tests that type codes build a fresh world, so a code remembered in one does not
 * count as used in the next.
 */
#include "world/codes/code_command.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "core/analytics_events.hpp"
#include "core/lang.hpp"
#include "support/world/hero_fixture.hpp"

namespace cragholm {
namespace {

// A registry over the code fixtures, the English texts, two campaign
// packages ("tutorial" with three quests; "frostmark", which has no
// package.json), a current knight, and the toasts recorded.
class CodeWorld : public test::HeroFixture {
  public:
    struct Toast {
        std::string layer, text;
    };

    // The hero is made last, when the path and misc values are in place. GodMode is set off
    // explicitly because the god codes toggle it: a flag left on would turn the first typed code
    // into a switch-off.
    explicit CodeWorld(bool withHero = true) {
        config().resourcesPath = "tests/fixtures/world/codes/resources/";
        config().MiscValues = MiscValues::fromJSON(Json::parse(R"({
            "mana_per_mind_point": 10, "packages": ["tutorial", "frostmark"]})"));
        Lang::load("en");
        config().GodMode = false;
        auto& services = codeCommandServices();
        services.showToast = [this](const std::string& layer, const std::string& text) {
            toasts.push_back({layer, text});
        };
        if (withHero) session().hero = newHero("knight");
    }
    // Drops the callback that captured this; left in place, a later toast would be pushed into a
    // destroyed vector.
    ~CodeWorld() { codeCommandServices() = {}; }

    Hero& hero() { return *session().hero; }
    CheatCodeResult type(const std::string& text) { return doCheatCode("hud", text); }
    // The last toast's text ("" when none).
    std::string lastToast() const { return toasts.empty() ? "" : toasts.back().text; }
    static bool used(const std::string& text) { return settingsGET("cheat." + text) == 1; }
    Entity* owned(const std::string& cls, const std::string& classId) {
        return hero().findItemByClass(cls, classId);
    }

    std::vector<Toast> toasts;
};

using R = CheatCodeResult;

TEST(CodeCommand, EachFamilyAppliesItsCodeShowsItsToastAndRemembersOneTimeCodes) {
    // One typed text with what it must leave behind; stored says whether the text is remembered as
    // used, and check looks at the hero or the settings afterwards.
    struct Case {
        std::string text;
        R result;
        std::string toast;
        bool stored;
        std::function<void(CodeWorld&)> check;
    };
    // The knight starts with 15 gold, so a gold gift shows as 15 plus its amount. Matching is
    // case-sensitive: POMK71 is refused though pomk71 pays 2000.
    const std::vector<Case> cases = {
        {"pomk71", R::HeroChanged, "You found 2000 gold coins", true,
         [](CodeWorld& w) { EXPECT_EQ(w.hero().gold, 15 + 2000); }},
        {"zorun41", R::HeroChanged, "You found 999999 gold coins", true,
         [](CodeWorld& w) { EXPECT_EQ(w.hero().gold, 15 + 999999); }},
        {"kjQW", R::HeroChanged, "You gained 20 upgrade points", true,
         [](CodeWorld& w) { EXPECT_EQ(w.hero().upgrade_points, 20); }},
        {"kj157", R::HeroChanged, "You gained 100 upgrade points", true,
         [](CodeWorld& w) { EXPECT_EQ(w.hero().upgrade_points, 100); }},
        {"brimsol", R::HeroUnchanged, "You have unlocked the hero Priestess", true,
         [](CodeWorld&) { EXPECT_EQ(settingsGET("unlock_hero.priestess"), 1); }},
        {"wenda42", R::HeroChanged, "God Mode ON", false,
         [](CodeWorld& w) {
             EXPECT_TRUE(config().GodMode);
             EXPECT_EQ(w.hero().gold, 500000);
             EXPECT_EQ(w.hero().body, 999);
             EXPECT_EQ(w.hero().body_max, 999);
             EXPECT_EQ(w.hero().mind, 100);
             EXPECT_EQ(w.hero().attack, 1000);
             EXPECT_EQ(w.hero().defense, 1000);
         }},
        {"wenda18", R::HeroChanged, "God Mode ON", false,
         [](CodeWorld& w) {
             // Unlike wenda42, this code switches the flag but leaves the knight's class values
             // alone.
             EXPECT_TRUE(config().GodMode);
             EXPECT_EQ(w.hero().gold, 15);
             EXPECT_EQ(w.hero().attack, 2);
         }},
        {"grud84", R::HeroChanged, "Your reward: 25 fireballs", true,
         [](CodeWorld& w) {
             Entity* spell = w.owned("Spell", "fireball");
             ASSERT_NE(spell, nullptr);
             EXPECT_EQ(spell->inventoryItem()->quantity, 25);
         }},
        {"plimsy Aldric", R::HeroChanged, "Name changed", false,
         [](CodeWorld& w) {
             EXPECT_EQ(w.hero().ent.name, "Aldric");
             EXPECT_EQ(w.hero().toSaveJSON()["name"], "Aldric");
         }},
        {"qej 1 2", R::HeroChanged, "Dungeon completed: cellar", true,
         [](CodeWorld& w) {
             // Both numbers count from 1: package 1 is tutorial, and its quest 2 is cellar. The
             // map is keyed by package and quest and holds the number of completions.
             EXPECT_EQ(w.hero().dungeons_completed,
                       (std::map<std::string, long long>{{"tutorial/cellar", 1}}));
         }},
        {"vorx Weapon sword", R::HeroChanged, "Added Weapon common/sword", false,
         [](CodeWorld& w) { EXPECT_NE(w.owned("Weapon", "sword"), nullptr); }},
        {"kwobzine", R::HeroUnchanged, "Reveal secret shop items, please restart", true,
         [](CodeWorld&) {}},
        {"nonsense", R::Invalid, "Code Invalid", false,
         [](CodeWorld& w) { EXPECT_EQ(w.hero().gold, 15); }},
        {"POMK71", R::Invalid, "Code Invalid", false,
         [](CodeWorld& w) { EXPECT_EQ(w.hero().gold, 15); }},
        {"!!! ...", R::Invalid, "Code Invalid", false, [](CodeWorld&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CodeWorld w;
        EXPECT_EQ(w.type(c.text), c.result);
        // An ASSERT, since the lines after it read toasts[0]; it also shows that one code gives
        // exactly one toast.
        ASSERT_EQ(w.toasts.size(), 1u);
        EXPECT_EQ(w.toasts[0].layer, "hud");
        EXPECT_EQ(w.toasts[0].text, c.toast);
        EXPECT_EQ(CodeWorld::used(c.text), c.stored);
        c.check(w);
        // The typed text never reaches the log in the clear.
        if (c.text.size() > 3) {
            EXPECT_FALSE(w.log.contains(c.text));
        }
    }
}

// The sign after the code makes a second key for the same gift: 15 + 2000, then a refusal, then
// 2000 more for 4015.
TEST(CodeCommand, AOneTimeCodeWorksOncePerTypedText) {
    CodeWorld w;
    EXPECT_EQ(w.type("pomk71"), R::HeroChanged);
    EXPECT_EQ(w.type("pomk71"), R::AlreadyUsed);
    EXPECT_EQ(w.lastToast(), "Code Already Used");
    EXPECT_STREQ(cheatCodeError(R::AlreadyUsed), "code.already_used");
    EXPECT_EQ(w.hero().gold, 15 + 2000);
    // The same code with a sign after it is another text.
    EXPECT_EQ(w.type("pomk71!"), R::HeroChanged);
    EXPECT_EQ(w.hero().gold, 15 + 4000);
    EXPECT_TRUE(CodeWorld::used("pomk71!"));
    // Remembered in the settings file, under a key masked in the log.
    const Json saved = Json::parse(w.home.read("settings.json"));
    EXPECT_EQ(saved["cheat.pomk71"], 1);
    EXPECT_TRUE(w.log.contains("cheat.****"));
    EXPECT_FALSE(w.log.contains("pomk71"));
}

// These codes can be typed again with the same text because nothing is stored for them. The calls
// build on each other: the flag left by one decides whether the next switches the mode on or off.
TEST(CodeCommand, ReusableCodesAreNeverRemembered) {
    CodeWorld w;
    EXPECT_EQ(w.type("wenda42"), R::HeroChanged);
    EXPECT_TRUE(config().GodMode);
    // A marker value: wenda42 sets 1000 when it switches on, so a 7 that survives shows that
    // neither switching off nor wenda18 writes the attack.
    w.hero().attack = 7;
    EXPECT_EQ(w.type("wenda42"), R::HeroChanged);
    EXPECT_EQ(w.lastToast(), "God Mode OFF");
    EXPECT_FALSE(config().GodMode);
    EXPECT_EQ(w.hero().attack, 7);     // switching off leaves the stats
    EXPECT_EQ(w.hero().gold, 500000);  // as set
    EXPECT_EQ(w.type("wenda18"), R::HeroChanged);
    EXPECT_TRUE(config().GodMode);
    EXPECT_EQ(w.hero().attack, 7);

    EXPECT_EQ(w.type("plimsy Brann Ironhand"), R::HeroChanged);
    // The name is the second word alone, so Ironhand is dropped. Giving the name the hero already
    // has still counts as a change.
    EXPECT_EQ(w.hero().ent.name, "Brann");
    EXPECT_EQ(w.type("plimsy Brann Ironhand"), R::HeroChanged);
    // A missing name gives the same result and toast as a missing hero, though a hero is there,
    // and the old name stays.
    EXPECT_EQ(w.type("plimsy"), R::HeroInvalid);
    EXPECT_EQ(w.lastToast(), "Please Select a Hero first");
    EXPECT_EQ(w.hero().ent.name, "Brann");

    EXPECT_EQ(w.type("vorx Weapon sword"), R::HeroChanged);
    EXPECT_EQ(w.type("vorx Weapon sword"), R::HeroChanged);
    EXPECT_EQ(weaponFieldsOf(w.owned("Weapon", "sword"))->num_attack, 10);  // charges merged
    for (const char* text : {"wenda42", "wenda18", "plimsy Brann Ironhand", "vorx Weapon sword"})
        EXPECT_FALSE(CodeWorld::used(text)) << text;
}

TEST(CodeCommand, QuestCompletionReadsItsNumbersStrictly) {
    CodeWorld w;
    EXPECT_EQ(w.type("qej 1 2"), R::HeroChanged);
    EXPECT_EQ(w.type("qej 1 2"), R::AlreadyUsed);
    EXPECT_EQ(w.type("qej 1 3"), R::HeroChanged);
    EXPECT_EQ(w.type("qej 1 2!"), R::HeroChanged);
    // "qej 1 2" and "qej 1 2!" are separate texts for the same quest, so cellar counts 2, while
    // quest 3 gives tower 1.
    EXPECT_EQ(w.hero().dungeons_completed,
              (std::map<std::string, long long>{{"tutorial/cellar", 2}, {"tutorial/tower", 1}}));
    // In turn: package 0, quest missing, both missing, a word in place of either number, quest 0,
    // quest 4 of three, package 3 of two, a package without its file, a number beyond 64 bits, and
    // a digit followed by a letter.
    for (const char* text : {"qej 0 1", "qej 1", "qej", "qej x 1", "qej 1 x", "qej 1 0", "qej 1 4",
                             "qej 3 1", "qej 2 1", "qej 1 99999999999999999999", "qej 1a 2"}) {
        SCOPED_TRACE(text);
        w.toasts.clear();
        EXPECT_EQ(w.type(text), R::Invalid);
        EXPECT_EQ(w.lastToast(), "Code Invalid");
        EXPECT_FALSE(CodeWorld::used(text));
    }
    EXPECT_EQ(w.hero().dungeons_completed.size(), 2u);
    // "frostmark" has no package file.
    EXPECT_TRUE(
        w.log.contains("Cannot Load DungeonsPackage File :\t"
                       "tests/fixtures/world/codes/resources/frostmark/package.json"));
}

// Two failures look different to the player. When no entity can be made there is no toast; when
// one is made but the hero does not take it, the toast says the code is invalid. The result is
// Invalid in both.
TEST(CodeCommand, AGiftThatCannotBeMadeOrIsRefusedIsNeverReportedAsAdded) {
    CodeWorld w;
    // Nothing made: a silent failure.
    for (const char* text : {"vorx Weapon long_sword", "vorx Dragon egg", "vorx", "vorx Weapon"}) {
        SCOPED_TRACE(text);
        w.toasts.clear();
        EXPECT_EQ(w.type(text), R::Invalid);
        EXPECT_TRUE(w.toasts.empty());
    }
    EXPECT_EQ(w.owned("Weapon", "long_sword"), nullptr);

    // Made but refused: not an item, or an unlimited weapon already owned.
    EXPECT_EQ(w.type("vorx Hero knight"), R::Invalid);
    EXPECT_EQ(w.lastToast(), "Code Invalid");
    EXPECT_EQ(w.type("vorx Weapon staff"), R::HeroChanged);
    EXPECT_EQ(w.lastToast(), "Added Weapon common/staff");
    const auto items = w.hero().inventory.size();
    EXPECT_EQ(w.type("vorx Weapon staff"), R::Invalid);
    EXPECT_EQ(w.lastToast(), "Code Invalid");
    EXPECT_EQ(w.hero().inventory.size(), items);
}

TEST(CodeCommand, TheSpellGiftWithoutAFireballDefinitionIsInvalid) {
    CodeWorld w;
    // Switched after the constructor has made the hero, so the knight exists and the lookup of the
    // fireball is what fails.
    config().resourcesPath = test::kHeroFixtureResources;  // no fireball there
    EXPECT_EQ(w.type("grud84"), R::Invalid);
    EXPECT_EQ(w.lastToast(), "Code Invalid");
    EXPECT_FALSE(CodeWorld::used("grud84"));
}

// A code refused for want of a hero is not used up, so it can be typed again once a hero is
// chosen.
TEST(CodeCommand, WithoutAHeroOnlyUnlocksAndTheSecretShopWork) {
    CodeWorld w(false);
    for (const char* text :
         {"pomk71", "kj48", "wenda42", "grud84", "plimsy Bob", "qej 1 1", "vorx Weapon sword"}) {
        SCOPED_TRACE(text);
        w.toasts.clear();
        EXPECT_EQ(w.type(text), R::HeroInvalid);
        EXPECT_EQ(w.lastToast(), "Please Select a Hero first");
        EXPECT_FALSE(CodeWorld::used(text));
    }
    // wenda42 was among the refused codes, so the global flag must not have flipped.
    EXPECT_FALSE(config().GodMode);
    EXPECT_STREQ(cheatCodeError(R::HeroInvalid), "hero.invalid");

    EXPECT_EQ(w.type("zolt"), R::HeroUnchanged);
    EXPECT_EQ(w.lastToast(), "You have unlocked the hero Sorceress");
    EXPECT_EQ(settingsGET("unlock_hero.sorceress"), 1);
    EXPECT_TRUE(CodeWorld::used("zolt"));
    EXPECT_EQ(w.type("zolt"), R::AlreadyUsed);
    EXPECT_EQ(w.type("kwobzine"), R::HeroUnchanged);
    EXPECT_STREQ(cheatCodeError(R::HeroUnchanged), "");
}

// Two keys must be stored: the text as typed and the plain "cheat.kwobzine". After "kwobzine!"
// both are set, so either form is then refused as used.
TEST(CodeCommand, TheSecretShopCodeWithTextAroundItStillSetsTheKeyTheShopReads) {
    for (const std::string text : {"kwobzine!", " kwobzine", "kwobzine please"}) {
        SCOPED_TRACE(text);
        CodeWorld w;
        EXPECT_EQ(w.type(text), R::HeroUnchanged);
        EXPECT_EQ(w.lastToast(), "Reveal secret shop items, please restart");
        EXPECT_TRUE(CodeWorld::used(text));
        EXPECT_TRUE(CodeWorld::used("kwobzine"));
        // Typed again in any form, it is used.
        EXPECT_EQ(w.type(text), R::AlreadyUsed);
        EXPECT_EQ(w.type("kwobzine"), R::AlreadyUsed);
    }
}

TEST(CodeCommand, UnlockHeroInConfigStoresTheClassAndNamesTheHero) {
    CodeWorld w(false);
    unlockHeroInConfig("settings", "paladin", "Paladin");
    EXPECT_EQ(settingsGET("unlock_hero.paladin"), 1);
    ASSERT_EQ(w.toasts.size(), 1u);
    EXPECT_EQ(w.toasts[0].layer, "settings");
    EXPECT_EQ(w.toasts[0].text, "You have unlocked the hero Paladin");
}

// Four codes are typed but two are reported: nonsense is invalid and the second kj48 is already
// used. A reusable code such as wenda18 is reported as well, and the value sent is the settings
// key with the typed text in it.
TEST(CodeCommand, AnAppliedCodeIsReportedToAnalyticsOnAPhone) {
    CodeWorld w;
    config().isDevice = true;
    std::vector<std::pair<std::string, Json>> events;
    Analytics::setEventSender(
        [&](const std::string& event, const Json& params) { events.emplace_back(event, params); });
    w.type("kj48");
    w.type("wenda18");
    w.type("nonsense");
    w.type("kj48");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, "settings.cheat");
    EXPECT_EQ(events[0].second, (Json{{"value", "cheat.kj48"}}));
    EXPECT_EQ(events[1].second, (Json{{"value", "cheat.wenda18"}}));
}

// A missing presenter must not stop the code: the gift still applies and the toast's text goes to
// the log instead.
TEST(CodeCommand, WithoutAToastPresenterTheToastIsLogged) {
    CodeWorld w;
    codeCommandServices().showToast = nullptr;
    EXPECT_EQ(w.type("kj48"), R::HeroChanged);
    EXPECT_TRUE(w.log.contains("Show Toast\tYou gained 5 upgrade points"));
}

// Anything else separates words, including the underscore and the bytes of characters outside
// ASCII: the two bytes of the accented letter vanish and leave "mile". A text with no words gives
// an empty list, so a caller must check before taking the first word.
TEST(CodeCommand, WordsAreRunsOfAsciiLettersAndDigits) {
    using V = std::vector<std::string>;
    EXPECT_EQ(cheatCodeWords("qej 1 2"), (V{"qej", "1", "2"}));
    EXPECT_EQ(cheatCodeWords("  kj48!!x-y_z"), (V{"kj48", "x", "y", "z"}));
    EXPECT_EQ(cheatCodeWords("plimsy \xC3\x89mile"), (V{"plimsy", "mile"}));
    EXPECT_EQ(cheatCodeWords("...,"), V{});
    EXPECT_EQ(cheatCodeWords(""), V{});
}

}  // namespace
}  // namespace cragholm
