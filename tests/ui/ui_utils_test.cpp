// The shared UI helpers: button kinds and their labels, badges, icons,
// backgrounds, the header, the toast, picture names, and the exit prompt.
#include <gtest/gtest.h>

#include "core/pending_writes.hpp"
#include "core/settings.hpp"
#include "entities/registry/entity_images.hpp"
#include "host/base/coroutine.hpp"
#include "support/recording_analytics.hpp"
#include "support/ui/scene_fixture.hpp"
#include "ui/ui_utils.hpp"
#include "world/hero/hero.hpp"

namespace cragholm {
namespace {

// The tests create widgets straight on one scene's layer, then read back their pictures, sizes and
// places, or tap them and let time run through the fixture.
class UIUtilsTest : public ::testing::Test, public test::SceneFixture {
  protected:
    // The layer id "Screen" used throughout comes from this scene. The toast tests also count on
    // that layer starting empty.
    UIUtilsTest() { showPlainScene("Screen"); }
    static std::string picture(const std::string& file) {
        return test::kUiFixtures + "pictures/" + file;
    }
    // A missing picture object yields an empty string, so a comparison fails with a readable
    // message instead of a null access.
    static std::string deckOf(const std::shared_ptr<TLObject>& o) {
        return o ? o->getImageName() : "";
    }
};

TEST_F(UIUtilsTest, ActionButtonLabelsTakeTheSizeOfTheirLanguage) {
    struct Case {
        const char* id;
        const char* lang;
        std::optional<double> sizeOverride;
        double size;
    };
    // The size depends on kind and language: small is 32 in English and French but 28 in German,
    // Russian and Polish. An override of 40 replaces the German 28, and keyboardkey has 42 in
    // Russian.
    const std::vector<Case> cases = {
        {"small", "en", {}, 32},         {"small", "fr", {}, 32}, {"small", "de", {}, 28},
        {"small", "ru", {}, 28},         {"small", "pl", {}, 28}, {"upgrade_small", "en", {}, 26},
        {"upgrade_small", "de", {}, 24}, {"small", "de", 40, 40}, {"keyboardkey", "ru", {}, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.lang);
        settingsSET(setting_keys::lang, c.lang, true);
        UIUtils::ActionButtonExtras extras;
        extras.labelSize = c.sizeOverride;
        // One letter, as on the keyboard's keys.
        auto b = UIUtils::createActionButton(c.id, "W", 10, 20, "Screen", 7, nullptr, extras);
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->getLabel());
        // A single letter is narrow enough not to be shrunk to the button's width, so the size
        // read here is the one picked for the language.
        EXPECT_DOUBLE_EQ(b->getLabel()->size, c.size);
        // The next pass puts its button in the same place, so this one is taken away first.
        b->remove();
    }
    // Icon kinds have no label; an unknown kind makes nothing.
    auto close = UIUtils::createActionButton("close", "X", 10, 20, "Screen", 7, nullptr);
    ASSERT_TRUE(close);
    EXPECT_FALSE(close->getLabel());
    EXPECT_FALSE(UIUtils::createActionButton("huge", "X", 10, 20, "Screen", 7, nullptr));
}

// Long German and Hungarian labels shrink until they keep clear of their
// button's frame: at least 12 units on each side, a twelfth of a wide
// button; short ones keep their size.
TEST_F(UIUtilsTest, ButtonLabelsKeepAMarginFromTheirButtonsSides) {
    struct Case {
        const char* kind;
        const char* lang;
        const char* label;
        double margin;
    };
    // For xlarge, 200.0 / 12 is about 16.7, more than the floor of 12, so the two sides together
    // keep about 33.3 units free.
    const Case cases[] = {
        {"small", "de", "Nachkaufen", 12},         {"xlarge", "de", "Versionshinweise", 200.0 / 12},
        {"large", "hu", "Felszerelés", 12},        {"small", "hu", "Felszerelés", 12},
        {"upgrade_small", "de", "Verbessern", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.label);
        useLanguage(c.lang);
        auto b = UIUtils::createActionButton(c.kind, c.label, 10, 20, "Screen", 7, nullptr);
        ASSERT_TRUE(b && b->getLabel());
        const auto& box = *b->getLabel()->getTextBox();
        const auto& lines = b->getLabel()->getTextBox()->layout().lines;
        // A wrapped label would be narrow enough too; a single line shows that it was the letter
        // size that gave way.
        ASSERT_EQ(lines.size(), 1u);
        // Half a unit is allowed as tolerance. With a box 148 wide and a margin of 12, the line
        // may reach 148 - 24 + 0.5 = 124.5.
        EXPECT_LE(lines[0].width, box.width() - 2 * c.margin + 0.5);
        EXPECT_GT(lines[0].width, box.width() / 2);  // shrunk no further than needed
        b->remove();
    }
    useLanguage("en");
    settingsSET(setting_keys::lang, "en", true);
    auto ok = UIUtils::createActionButton("small", "OK", 10, 20, "Screen", 7, nullptr);
    // Back in English, small starts at 32 where German would give 28, and a label this short has
    // no need to shrink.
    EXPECT_DOUBLE_EQ(ok->getLabel()->size, 32);
}

TEST_F(UIUtilsTest, ButtonsUseTheirStatePicturesAndTheInvertFlagSwapsTwo) {
    int presses = 0;
    auto plain = UIUtils::createActionButton("large", "OK", 100, 200, "Screen", 7,
                                             [&](TLEvent*) { ++presses; });
    ASSERT_TRUE(plain);
    const std::string base = config().commonResourcesPath + "btn_action_large";
    EXPECT_EQ(deckOf(plain->getDefaultImage()), base + ".png");
    EXPECT_EQ(deckOf(plain->getOverImage()), base + "_h.png");
    EXPECT_EQ(deckOf(plain->getDisabledImage()), base + "_d.png");
    EXPECT_EQ(deckOf(plain->getSelectedImage()), base + "_s.png");
    EXPECT_EQ(plain->getDefaultImage()->getLevel(), 7);
    // Placed by its top-left corner.
    EXPECT_DOUBLE_EQ(plain->getLoc().first, 200 + 74);
    EXPECT_DOUBLE_EQ(plain->getLoc().second, 100 + 24);
    // The tap goes to that centre and has to reach the callback once.
    drive.tap(274, 124);
    EXPECT_EQ(presses, 1);

    UIUtils::ActionButtonExtras inverted;
    inverted.invert = true;
    auto selector =
        UIUtils::createActionButton("large", "On", 300, 200, "Screen", 7, nullptr, inverted);
    // With invert set, the default and disabled pictures trade places, so an enabled button looks
    // like a plain one that is disabled.
    EXPECT_EQ(deckOf(selector->getDefaultImage()), base + "_d.png");
    EXPECT_EQ(deckOf(selector->getDisabledImage()), base + ".png");

    auto settings = UIUtils::createSettingsButton("large", "Music", 400, 200, "Screen", 3, nullptr);
    ASSERT_TRUE(settings);
    // Settings buttons take their pictures from a settings subfolder, so the kind "large" leads to
    // another file than above.
    EXPECT_EQ(deckOf(settings->getDefaultImage()),
              config().commonResourcesPath + "settings/btn_large.png");
    EXPECT_DOUBLE_EQ(settings->getLabel()->size, 42);
    // A missing picture makes no button.
    EXPECT_FALSE(UIUtils::createSettingsButton("fb", {}, 0, 0, "Screen", 3, nullptr));
}

TEST_F(UIUtilsTest, BadgesIconsBackgroundsAndHeaders) {
    auto badge = UIUtils::createQuantityBadge(true, 50, 60, "Screen", 4);
    ASSERT_TRUE(badge.image);
    EXPECT_EQ(deckOf(badge.image), config().commonResourcesPath + "quantity_badge_large.png");
    // The text object exists from the start but is empty until a quantity is set.
    EXPECT_EQ(badge.text->getText(), "");
    EXPECT_DOUBLE_EQ(badge.text->size, 24);
    EXPECT_DOUBLE_EQ(badge.text->r, 0);
    auto body = UIUtils::createQuantityBadge(true, 50, 60, "Screen", 4, "body");
    EXPECT_EQ(deckOf(body.image), config().commonResourcesPath + "quantity_badge_large_body.png");
    EXPECT_DOUBLE_EQ(body.text->r, 255);
    EXPECT_DOUBLE_EQ(UIUtils::createQuantityBadge(false, 0, 0, "Screen", 4).text->size, 22);

    // Scaled about its top-left corner.
    auto icon = UIUtils::createPointsImage("gold", 0.8, 100, 200, "Screen", 5);
    ASSERT_TRUE(icon);
    EXPECT_DOUBLE_EQ(icon->getOriginalWidth(), 40);
    // getLocation gives the centre: the icon is 40 by 32 when drawn, so its centre lies 20 right
    // of left 200 and 16 below top 100.
    EXPECT_DOUBLE_EQ(icon->getLocation().first - 20, 200);
    EXPECT_DOUBLE_EQ(icon->getLocation().second - 16, 100);

    // Stretched to the design size, the ratio not kept; an exact fit stays.
    auto bg = UIUtils::createSceneBackgroundImage(picture("bg_100x50.png"), "Screen");
    ASSERT_TRUE(bg);
    // The 100 by 50 picture is stretched by 18.2 across and 20.48 down, so its 2:1 shape is lost.
    EXPECT_DOUBLE_EQ(bg->getOriginalWidth(), 1820);
    EXPECT_DOUBLE_EQ(bg->getOriginalHeight(), 1024);
    EXPECT_DOUBLE_EQ(bg->getLocation().first, 910);
    EXPECT_EQ(bg->getLevel(), 1);

    // The desktop store build's header: "_pc", the title ending 10 units
    // before 512; without a title only the picture.
    auto header = UIUtils::createSceneHeader(0, 100, "Screen", {}, "Settings", 380);
    EXPECT_EQ(deckOf(header.image), config().commonResourcesPath + "header_pc.png");
    ASSERT_TRUE(header.title);
    // A title's location is its left edge, not its centre: 100 + 512 - 10 - 380 = 222, so a title
    // 380 wide ends at 602.
    EXPECT_DOUBLE_EQ(header.title->getLocation().first + 380, 100 + 512 - 10);
    EXPECT_DOUBLE_EQ(header.title->getLocation().second, 11);
    EXPECT_FALSE(UIUtils::createSceneHeader(0, 0, "Screen").title);
    config().isSteam = false;
    auto phone = UIUtils::createSceneHeader(0, 0, "Screen", 2, "Shop", 300);
    EXPECT_EQ(deckOf(phone.image), config().commonResourcesPath + "header.png");
    // With isSteam off, the title is centred on the 1820 wide design instead: 1520 / 2 = 760.
    EXPECT_DOUBLE_EQ(phone.title->getLocation().first, (1820 - 300) / 2.0);
}

TEST_F(UIUtilsTest, DeviceAdaptedNamesAndWholeNumbers) {
    EXPECT_EQ(UIUtils::makeDeviceAdaptedImageNameIfNeeded("bg"), "bg_pc");
    config().isIPad = true;
    // isSteam is still on at this point, so the iPad suffix wins over the desktop one.
    EXPECT_EQ(UIUtils::makeDeviceAdaptedImageNameIfNeeded("bg"), "bg_ipad");
    config().isIPad = false;
    config().isSteam = false;
    EXPECT_EQ(UIUtils::makeDeviceAdaptedImageNameIfNeeded("bg"), "bg");
    EXPECT_EQ(UIUtils::wholeNumberText(12.9), "12");
    // The fraction is cut off towards zero; rounding down would give -3.
    EXPECT_EQ(UIUtils::wholeNumberText(-2.7), "-2");
    // A small negative number must come out as plain zero, without a minus sign.
    EXPECT_EQ(UIUtils::wholeNumberText(-0.4), "0");
}

TEST_F(UIUtilsTest, AToastStaysItsTimeThenCallsBack) {
    struct Case {
        std::optional<double> duration;
        double stays;
    };
    // An unset, zero or negative duration falls back to 2 s, while 0.5 is taken as given.
    for (const Case& c : {Case{{}, 2}, Case{0.0, 2}, Case{-1.0, 2}, Case{0.5, 0.5}}) {
        int called = 0;
        UIUtils::showToast("Screen", "Saved", c.duration, [&] { ++called; });
        EXPECT_TRUE(log.contains("Show Toast\tSaved"));
        const std::size_t shown = screen->layers.at("Screen")->size();
        // A toast puts two objects on an otherwise empty layer, so a leftover from the pass before
        // would show up here.
        EXPECT_EQ(shown, 2u);
        // The end is bracketed on both sides: for a stay of 2 s the callback is checked at 1.95 s
        // and at 2.05 s.
        runSeconds(c.stays - 0.05);
        EXPECT_EQ(called, 0);
        runSeconds(0.1);
        EXPECT_EQ(called, 1);
        EXPECT_EQ(screen->layers.at("Screen")->size(), 0u);
    }
}

TEST_F(UIUtilsTest, ToastsSitAtTheirPosition) {
    const SceneParams scene = getSceneParams();
    struct Case {
        std::optional<std::string> position;
        bool steam;
        double top;
    };
    // The strip is 50 high. No position means bottom, which leaves 5 units under it, and center
    // splits the space that is left over. The top position depends on the build: 90 units down
    // with isSteam, 5 without.
    const std::vector<Case> cases = {
        {{}, true, scene.top + scene.height - 55},
        {"bottom", false, scene.top + scene.height - 55},
        {"top", true, scene.top + 90},
        {"top", false, scene.top + 5},
        {"center", true, scene.top + (scene.height - 50) / 2},
    };
    for (const Case& c : cases) {
        config().isSteam = c.steam;
        UIUtils::showToast("Screen", "Hello", 1.0, {}, c.position);
        auto props = screen->layers.at("Screen")->drawOrder();
        ASSERT_EQ(props.size(), 2u);
        // The strip is drawn first, under the text. A prop holds a weak link to its owner, hence
        // the lock, and the unchecked cast relies on that owner being a TLObject.
        auto strip = std::static_pointer_cast<TLObject>(props[0]->owner.lock());
        // Location is the centre, so half the height is taken off to get the top edge.
        EXPECT_DOUBLE_EQ(strip->getLocation().second - strip->getOriginalHeight() / 2, c.top)
            << c.position.value_or("none");
        EXPECT_EQ(strip->getLevel(), 100);
        // A tenth past the 1 s duration, so the layer is empty again and the count of two holds in
        // the next pass.
        runSeconds(1.1);
    }
}

TEST_F(UIUtilsTest, TouchesAreMappedIntoTheLayersUnits) {
    // Window pixels equal design units here until the layer's camera moves.
    std::optional<host::Point> seen;
    auto area = rect(0, 0, 1820, 1024, "Screen");
    area->setTouchable(true);
    area->setOnTouchUp([&](TLEvent& e) { seen = UIUtils::eventPosition(e, "Screen"); });
    drive.tap(300, 200);
    // The value stays unset if the touch callback did not run, and the reads below would then be
    // invalid.
    ASSERT_TRUE(seen);
    EXPECT_NEAR(seen->x, 300, 1);
    EXPECT_NEAR(seen->y, 200, 1);
    // Moving the camera shifts the result by the same amount: 300 + 100 = 400 and 200 + 50 = 250.
    screen->cameras.at("Screen")->setLoc(100, 50);
    // The event is built by hand, so this part checks the mapping alone, without finding the
    // touched object first.
    TLEvent e;
    e.x = 300;
    e.y = 200;
    const host::Point moved = UIUtils::eventPosition(e, "Screen");
    EXPECT_NEAR(moved.x, 400, 1);
    EXPECT_NEAR(moved.y, 250, 1);
    // A layer that is not on the screen leaves the point as it is.
    EXPECT_NEAR(UIUtils::eventPosition(e, "Nowhere").x, 300, 1e-9);
}

class ExitPromptTest : public UIUtilsTest {
  protected:
    // Members are built after base classes, so this is set up once the base has shown its screen
    // and is gone before the base is torn down. It records the analytics calls that quitting
    // makes.
    test::ActiveAnalytics reported;
};

TEST_F(ExitPromptTest, StayingCallsBackAndQuittingEndsTheLoop) {
    // Cancel, the close button and back all stay.
    for (const char* way : {"btn2", "btnClose", "back"}) {
        int stayed = 0;
        // A new prompt is opened in each pass, so the answer given in the pass before must have
        // closed the last one.
        UIUtils::applicationExitIfNeeded([&] { ++stayed; });
        EXPECT_FALSE(findNamed("image"));  // no hero, no picture
        EXPECT_EQ(textOf("title"), "Quit Game");
        if (std::string(way) == "back") {
            key(SDLK_ESCAPE);
        } else {
            tapNamed(way);
        }
        // The count must be exactly one, so a way out that closes the popup may not call back a
        // second time.
        EXPECT_EQ(stayed, 1) << way;
        EXPECT_FALSE(loop.quitting());
    }
    // Staying three times must leave the analytics session untouched.
    EXPECT_TRUE(reported.clients.calls.empty());
    // Enter chooses Quit: the analytics session ends, then the program.
    UIUtils::applicationExitIfNeeded();
    // No callback was passed this time, so quitting has to work without one.
    key(SDLK_RETURN);
    EXPECT_TRUE(loop.quitting());
    // The order matters as well: the events are closed before the player session that they belong
    // to.
    EXPECT_EQ(reported.clients.calls, (std::vector<std::string>{"endEvents", "endPlayerSession"}));
}

TEST_F(ExitPromptTest, TheCurrentHeroIsPictured) {
    // The hook answers the hero's picture path with an 80 by 80 fixture and hands other paths back
    // unchanged.
    setModFileLookup([](const std::string& p) -> std::string {
        return p == "resources/common/Hero/knight_full.png" ? picture("square_80x80.png") : p;
    });
    auto hero = std::make_shared<Hero>();
    // The package, the class and the base id make up the path the hook waits for: common, then
    // Hero, then knight with "_full.png" added.
    hero->ent.entityClass = "Hero";
    hero->ent.package = "common";
    hero->ent.baseClassId = "knight";
    session().hero = hero;
    UIUtils::applicationExitIfNeeded();
    auto image = named<TLObject>("image");
    ASSERT_TRUE(image);
    // The picture is 80 wide and is shown at 160.
    EXPECT_DOUBLE_EQ(image->getOriginalWidth(), 160);
    // btn1 is Quit here, while btn2 stays in the game.
    tapNamed("btn1");
    EXPECT_TRUE(loop.quitting());
    // The hook is not part of the test object, so it is cleared by hand, or later picture loads
    // would still go through it.
    setModFileLookup(nullptr);
}

TEST_F(ExitPromptTest, BackThatNoSceneTakesPausesAndOpensThePrompt) {
    key(SDLK_ESCAPE);  // the screen has no back handler
    // The program opens the prompt here, not the test: when no scene takes back, the game is
    // paused as well, and staying resumes it.
    EXPECT_TRUE(session().gamePaused());
    EXPECT_EQ(textOf("title"), "Quit Game");
    // One click has sounded for the key press alone, before a button of the prompt is tapped.
    EXPECT_EQ(click->plays, 1);
    tapNamed("btn2");
    EXPECT_FALSE(session().gamePaused());
    EXPECT_EQ(topScene(), "Screen");
}

TEST_F(ExitPromptTest, QuittingWaitsForTheHeroBeingSaved) {
    auto hero = std::make_shared<Hero>();
    hero->ent.entityClass = "Hero";
    hero->ent.entityId = "common/knight";
    hero->ent.classId = "knight";
    const std::string file = home / "hero.json";
    bool saved = false;
    // The save finishes later. Its write is still counted on the next line, which gives quitting
    // something to wait for.
    hero->saveToFile(file, [&](std::shared_ptr<Hero>, bool ok) { saved = ok; });
    EXPECT_EQ(PendingWrites::count(), 1u);
    UIUtils::quitApplication();
    // Waiting carries the save to its end, callback included, and true means that no write was
    // left over.
    EXPECT_TRUE(UIUtils::finishPendingWrites());
    EXPECT_TRUE(saved);
    EXPECT_EQ(PendingWrites::count(), 0u);
    // The file has content, so the write was really carried out and not just struck off the count.
    EXPECT_FALSE(home.read("hero.json").empty());
}

TEST_F(ExitPromptTest, AWriteThatNeverEndsIsLoggedAndQuittingGoesOn) {
    // This write is registered by hand and left open, so the wait has to give up on it.
    auto stuck = PendingWrites::begin("heroes/stuck.json");
    // False means the wait ended at its limit of 5 with the write still open. The log names the
    // path that was given to begin.
    EXPECT_FALSE(UIUtils::finishPendingWrites(5));
    EXPECT_TRUE(
        log.contains("A player file was still being written when quitting:\theroes/stuck.json"));
    // The count is shared, not owned by the test, so the write is closed here; left open, it would
    // still be counted afterwards.
    stuck.done();
    EXPECT_EQ(PendingWrites::count(), 0u);
}

}  // namespace
}  // namespace cragholm
