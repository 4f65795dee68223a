// The confirm dialog, answered by taps, Enter and back.
#include <gtest/gtest.h>

#include "entities/registry/entity.hpp"
#include "entities/registry/entity_images.hpp"
#include "entities/registry/item_components.hpp"
#include "support/ui/scene_fixture.hpp"
#include "ui/popups/popup_confirm.hpp"
#include "ui/ui_utils.hpp"
#include "world/hero/hero.hpp"

namespace cragholm {
namespace {

// An item record with the inventory component.
class Item : public EntityOf<Item> {
  public:
    // The returned pointer refers to a member of this record, so it is valid only while the record
    // itself lives.
    InventoryItemComponent* inventoryItem() override { return &itm; }
    InventoryItemComponent itm;
};

// Each test opens a dialog, answers it by a tap or a key, then compares `results`. The vector is
// not cleared between dialogs of one test, so an expected list holds all the answers given since
// the test began, oldest first.
class PopupConfirmTest : public ::testing::Test, public test::SceneFixture {
  protected:
    // Opens the dialog; the answers land in `results`.
    void open(ConfirmOptions options) {
        // Answers are appended, not overwritten: a dialog that answered twice would leave an extra
        // element and fail the comparison.
        showPopupConfirm(std::move(options), [this](int r) { results.push_back(r); });
    }
    // Without `canClose` the dialog has no close button and ignores back, so a test that leaves by
    // either of them must pass true.
    static ConfirmOptions ask(std::vector<ConfirmLabel> labels, bool canClose = false) {
        ConfirmOptions o;
        o.title = "Loot";
        o.message = "You found something.";
        o.labels = std::move(labels);
        o.canClose = canClose;
        return o;
    }
    static std::string picture(const std::string& file) {
        return test::kUiFixtures + "pictures/" + file;
    }
    std::vector<int> results;
};

// The answer is the label's place counted from 1, not the count of buttons shown: with labels ""
// and "Take" only btn2 exists, and tapping it gives 2.
TEST_F(PopupConfirmTest, ButtonsAnswerTheirPlaceInTheList) {
    open(ask({{""}, {"Take"}}));
    // One button, centred; an empty label keeps its place.
    auto take = named<TLButton>("btn2");
    // This has to stop the test on failure, because the pointer is dereferenced below.
    ASSERT_TRUE(take);
    EXPECT_FALSE(findNamed("btn1"));
    // The same 600 by 512 box is computed here as a reference; half its width is 300, so `box.left
    // + 300` is the middle.
    const SceneParams box = UIUtils::centredBox(600, 512);
    EXPECT_DOUBLE_EQ(take->getLoc().first, box.left + 300);
    tapNamed("btn2");
    EXPECT_EQ(results, (std::vector<int>{2}));
    EXPECT_EQ(click->plays, 1);
    EXPECT_TRUE(scenesOnScreen().empty());

    // Three buttons: left, centre, right; Enter takes the first, silently.
    open(ask({{"A"}, {"B"}, {"C"}}));
    const double lefts[] = {named<TLButton>("btn1")->getLoc().first,
                            named<TLButton>("btn2")->getLoc().first,
                            named<TLButton>("btn3")->getLoc().first};
    EXPECT_LT(lefts[0], lefts[1]);
    EXPECT_DOUBLE_EQ(lefts[1], box.left + 300);
    EXPECT_LT(lefts[1], lefts[2]);
    // Enter adds 1 after the earlier 2, while the click count stays at the 1 left by the tap.
    key(SDLK_RETURN);
    EXPECT_EQ(results, (std::vector<int>{2, 1}));
    EXPECT_EQ(click->plays, 1);
}

// With no labels there is no place to report, so each way out answers 0, a value no button can
// give since their numbers start at 1.
TEST_F(PopupConfirmTest, ClosingWithoutAnActionAnswersZero) {
    // Closable: the close button, back and Enter (no labels) all give 0.
    open(ask({}, true));
    tapNamed("btnClose");
    open(ask({}, true));
    key(SDLK_ESCAPE);
    open(ask({}, true));
    key(SDLK_RETURN);
    EXPECT_EQ(results, (std::vector<int>{0, 0, 0}));

    // Not closable: back is taken (no exit prompt) but changes nothing.
    open(ask({}, false));
    EXPECT_FALSE(findNamed("btnClose"));
    key(SDLK_ESCAPE);
    EXPECT_EQ(topScene(), "PopupConfirm");
    // An unpaused game shows that back was taken by the dialog and went no further.
    EXPECT_FALSE(session().gamePaused());
    // Enter still closes a dialog that has neither buttons nor a close button; it is the way out
    // when back does nothing.
    key(SDLK_RETURN);
    EXPECT_EQ(results, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(scenesOnScreen().empty());
}

// The button, back and Enter fire one after another with no time run in between. Only the first
// may answer, so `results` holds a single 1.
TEST_F(PopupConfirmTest, ItClosesOnceWhenTwoWaysFireTogether) {
    open(ask({{"OK"}}, true));
    // The id must be read while the dialog is open, as it is needed after the scene has gone.
    const std::string id = topScene();
    auto ok = named<TLButton>("btn1");
    ok->trigger();
    ScenesManager::onBackButtonPressed();
    ScenesManager::onEnterButtonPressed();
    EXPECT_EQ(results, (std::vector<int>{1}));
    // Unregistering by hand fails and logs the error, which proves that the first answer had
    // already removed the scene.
    EXPECT_FALSE(ScenesManager::unregisterScene(id));
    EXPECT_TRUE(log.contains("ScenesManager> Error, Scene '" + id + "' is not registered"));
}

// A label's sound can be a name, here "chime" found under "common/chime" in the config, or a sound
// object passed directly. The named one is registered before the dialog opens. Each tap closes the
// dialog, hence the second `open`.
TEST_F(PopupConfirmTest, ALabelsOwnSoundPlaysInsteadOfTheClick) {
    auto chime = std::make_shared<test::FakeSound>("chime.ogg");
    config().sounds["common/chime"] = chime;
    auto gong = std::make_shared<test::FakeSound>("gong.ogg");
    open(ask({{"Ring", "chime"}, {"Bang", SoundFX(gong)}}));
    tapNamed("btn1");
    open(ask({{"Ring", "chime"}, {"Bang", SoundFX(gong)}}));
    tapNamed("btn2");
    EXPECT_EQ(chime->plays, 1);
    EXPECT_EQ(gong->plays, 1);
    EXPECT_EQ(click->plays, 0);
}

// A point that is set gets a row even when it is 0, and an unset one gets none. Numbers lose their
// fraction toward zero, so -2.7 shows as "-2", not "-3"; strings such as "2-4" appear as given.
// The badge needs a quantity above 1: 5 and 12 show it, 1 does not.
TEST_F(PopupConfirmTest, PointsAndTheQuantityBadge) {
    struct Case {
        ConfirmPoints points;
        std::vector<std::pair<std::string, std::string>> row;  // shown values
        std::string badge;                                     // "" for none
    };
    ConfirmPoints onlyQuantity;
    onlyQuantity.quantity = 5;
    ConfirmPoints one;
    one.quantity = 1;
    ConfirmPoints mixed;
    mixed.gold = 0.0;
    mixed.attack = -2.7;
    mixed.mind = std::string("2-4");
    mixed.quantity = 12;
    const std::vector<Case> cases = {
        {onlyQuantity, {}, "5"},
        {one, {}, ""},
        {mixed, {{"gold", "0"}, {"attack", "-2"}, {"mind", "2-4"}}, "12"},
    };
    for (const Case& c : cases) {
        ConfirmOptions o = ask({{"OK"}});
        o.image = picture("square_80x80.png");
        o.points = c.points;
        open(std::move(o));
        for (const char* kind : {"gold", "attack", "defense", "mind"}) {
            const std::string name = std::string("points_") + kind;
            // Reaching the end of the expected row means this kind must have no object on screen
            // at all, not merely an empty value.
            const auto shown = std::find_if(c.row.begin(), c.row.end(),
                                            [&](const auto& p) { return p.first == kind; });
            EXPECT_EQ(static_cast<bool>(findNamed(name)), shown != c.row.end()) << name;
            if (shown != c.row.end()) {
                EXPECT_EQ(textOf(name + "_value"), shown->second);
            }
        }
        EXPECT_EQ(static_cast<bool>(findNamed("badge")), !c.badge.empty());
        EXPECT_EQ(textOf("badgeText"), c.badge);
        // The dialog must close before the next case, since every case looks up the same object
        // names.
        key(SDLK_RETURN);
    }
}

// The square is 160 a side. A 320x160 picture is halved to 160x80 and centred, leaving (160 - 80)
// / 2 = 40 above it. An 80x80 one is doubled. One whose longer side is already 160 is not resized
// and stays at the top, with 0 above it.
TEST_F(PopupConfirmTest, PicturesAreFittedToTheirSquare) {
    struct Case {
        std::string file;
        double width, height;  // as shown
        double topInSquare, leftInSquare;
    };
    const std::vector<Case> cases = {
        {"wide_320x160.png", 160, 80, 40, 0},
        {"square_80x80.png", 160, 160, 0, 0},
        {"flat_160x80.png", 160, 80, 0, 0},  // its longer side is 160 already
    };
    const SceneParams box = UIUtils::centredBox(600, 512);
    const double squareTop = box.top + 92, squareLeft = box.left + 36;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ConfirmOptions o = ask({{"OK"}});
        o.image = picture(c.file);
        open(std::move(o));
        auto image = named<TLObject>("image");
        ASSERT_TRUE(image);
        EXPECT_DOUBLE_EQ(image->getOriginalWidth(), c.width);
        EXPECT_DOUBLE_EQ(image->getOriginalHeight(), c.height);
        const auto [x, y] = image->getLocation();
        // `getLocation` gives the picture's centre, so half its size is taken off to reach the top
        // left corner.
        EXPECT_DOUBLE_EQ(y - c.height / 2, squareTop + c.topInSquare);
        EXPECT_DOUBLE_EQ(x - c.width / 2, squareLeft + c.leftInSquare);
        // The message starts right of the square.
        auto message = named<TLText>("message");
        EXPECT_DOUBLE_EQ(message->getLocation().first, squareLeft + 160 + 16);
        key(SDLK_RETURN);
    }
    // Without a picture (or a missing one) the message takes the whole width,
    // and without buttons everything moves down by half a button.
    ConfirmOptions o = ask({}, true);
    // A path that cannot be loaded must act like no picture: the message starts 36 from the box's
    // left instead of 36 + 160 + 16 = 212.
    o.image = picture("no_such_picture.png");
    open(std::move(o));
    EXPECT_FALSE(findNamed("image"));
    EXPECT_DOUBLE_EQ(named<TLText>("message")->getLocation().first, box.left + 36);
    EXPECT_DOUBLE_EQ(named<TLText>("message")->getLocation().second, squareTop + 24);
}

// The popup takes the object itself instead of loading a file: its layer becomes the popup's
// scene, and closing the popup removes its prop. The test keeps its own handle, so it can still
// ask the object afterwards.
TEST_F(PopupConfirmTest, AGivenPictureIsTakenOverAndRemovedWithThePopup) {
    TLPlaceOptions nowhere;
    auto given = TLFactory::createImage(picture("wide_320x160.png"), nowhere);
    ASSERT_TRUE(given);
    ConfirmOptions o = ask({{"OK"}});
    o.image = given;
    open(std::move(o));
    ASSERT_TRUE(given->layerId);
    EXPECT_EQ(*given->layerId, topScene());
    EXPECT_TRUE(given->getProp());
    tapNamed("btn1");
    // Props are released over time after the answer, so the clock has to run before the check.
    runSeconds(1);
    EXPECT_FALSE(given->getProp());
}

TEST_F(PopupConfirmTest, AnItemTheHeroCannotUseIsMarked) {
    // Both class pictures are redirected to one fixture file; other paths pass through unchanged.
    setModFileLookup([](const std::string& p) -> std::string {
        if (p == "resources/common/Hero/knight_picto.png" ||
            p == "resources/common/Hero/mage_picto.png")
            return test::kUiFixtures + "pictures/picto_32x32.png";
        return p;
    });
    auto header = [](const std::string& id, bool native) {
        auto h = std::make_shared<Item>();
        h->ent.entityClass = "Hero";
        h->ent.package = "common";
        h->ent.baseClassId = id;
        h->ent.entityId = "common/" + id;
        h->isNativeHeroClass = native;
        return h;
    };
    auto item = std::make_shared<Item>();
    item->itm.allowed_heroes["common/knight"] = header("knight", true);
    item->itm.allowed_heroes["common/mage"] = header("mage", true);
    // The ghost is allowed but not native, so it gets no picture: three allowed classes give two
    // pictos.
    item->itm.allowed_heroes["common/ghost"] = header("ghost", false);
    auto hero = std::make_shared<Hero>();
    // The thief is not among the allowed ids, which is what brings up the overlay and the text.
    hero->ent.entityId = "common/thief";

    ConfirmOptions o = ask({{"Keep"}, {"Discard"}});
    o.image = picture("square_80x80.png");
    o.item = item;
    o.hero = hero;
    ConfirmPoints p;
    p.gold = 250.0;
    p.attack = 4.0;
    p.defense = std::string("1-2");
    p.quantity = 3;
    o.points = p;
    open(std::move(o));
    EXPECT_TRUE(findNamed("overlay"));
    EXPECT_EQ(textOf("cannotUse"), "Your hero's class cannot use this item.");
    const SceneParams box = UIUtils::centredBox(600, 512);
    EXPECT_TRUE(matchesGolden(box, "confirm_cannot_use.png"));
    // The pictures of the native classes that may use it go first, with the rest.
    std::vector<std::shared_ptr<TLObject>> pictos;
    // The objects are collected before the tap, while the popup's layer is still the top one.
    // Holding them lets their props be checked after the scene is gone.
    for (const auto& layerProp : screen->layers.at(topScene())->drawOrder()) {
        auto owner = std::static_pointer_cast<TLObject>(layerProp->owner.lock());
        if (owner && owner->name.rfind("picto_", 0) == 0) pictos.push_back(owner);
    }
    EXPECT_EQ(pictos.size(), 2u);
    auto lastKept = named<TLText>("cannotUse");
    tapNamed("btn2");
    EXPECT_EQ(results, (std::vector<int>{2}));
    runSeconds(0.45);  // 0.1 s, then 0.25 s: the pictures go first
    for (const auto& picto : pictos)
        EXPECT_FALSE(picto->getProp());
    // At 0.45 s the pictos, due by 0.35 s, are gone while this text still has its prop, although
    // the scene has already left the screen.
    EXPECT_TRUE(lastKept->getProp());
    EXPECT_TRUE(scenesOnScreen().empty());
    setModFileLookup(nullptr);
    // A hero of an allowed class sees no marks.
    hero->ent.entityId = "common/knight";
    ConfirmOptions again = ask({{"OK"}});
    again.image = picture("square_80x80.png");
    again.item = item;
    again.hero = hero;
    open(std::move(again));
    EXPECT_FALSE(findNamed("overlay"));
    EXPECT_FALSE(findNamed("cannotUse"));
}

}  // namespace
}  // namespace cragholm
