// The keyboard dialog in its three modes, typed on the physical keyboard
// and tapped on its own keys.
#include <gtest/gtest.h>

#include "support/ui/page_checks.hpp"
#include "support/ui/scene_fixture.hpp"
#include "ui/popups/popup_keyboard_input.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm {
namespace {

class PopupKeyboardInputTest : public ::testing::Test, public test::SceneFixture {
  protected:
    void open(KeyboardInputOptions options) {
        showPopupKeyboardInput(std::move(options),
                               [this](const KeyboardResult& r) { results.push_back(r); });
    }
    static KeyboardInputOptions mode(KeyboardMode m, std::optional<int> maxLength = {}) {
        KeyboardInputOptions o;
        o.title = "Enter code";
        o.mode = m;
        o.maxLength = maxLength;
        return o;
    }
    // Taps the on-screen key of a page ('L', 'U' or 'N').
    void tapKey(char page, char c) { tapNamed(std::string("key_") + page + "_" + c); }
    bool keyShown(char page, char c) {
        auto key = named<TLButton>(std::string("key_") + page + "_" + c);
        return key && key->visible;
    }
    std::string input() const { return textOf("input"); }
    std::vector<KeyboardResult> results;
};

TEST_F(PopupKeyboardInputTest, TextIsTypedAndTappedUpToItsLength) {
    open(mode(KeyboardMode::text, 10));
    type("Hero 1");
    tapKey('L', 'x');
    tapNamed("btnSpace");
    tapNamed("btnErase");
    EXPECT_EQ(input(), "Hero 1x");
    type("abcdefgh");  // three fit
    EXPECT_EQ(input(), "Hero 1xabc");
    key(SDLK_BACKSPACE);
    key(SDLK_DELETE);
    EXPECT_EQ(input(), "Hero 1xa");
    EXPECT_EQ(click->plays, 3);  // the taps only
    tapNamed("btnDone");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].text, "Hero 1xa");
    EXPECT_TRUE(scenesOnScreen().empty());
}

TEST_F(PopupKeyboardInputTest, TheLongestInputIs40UnlessAShorterLimitIsGiven) {
    for (std::optional<int> asked :
         {std::optional<int>{}, std::optional<int>{-1}, std::optional<int>{0},
          std::optional<int>{45}, std::optional<int>{40}, std::optional<int>{39}}) {
        SCOPED_TRACE(asked ? std::to_string(*asked) : "none");
        open(mode(KeyboardMode::text, asked));
        type(std::string(42, 'q'));
        EXPECT_EQ(input().size(), asked == 39 ? 39u : 40u);
        key(SDLK_ESCAPE);
    }
}

TEST_F(PopupKeyboardInputTest, DoneAndCloseAnswerByMode) {
    open(mode(KeyboardMode::text));
    key(SDLK_RETURN);  // done with nothing typed
    open(mode(KeyboardMode::text));
    tapNamed("btnClose");
    open(mode(KeyboardMode::numbers));
    key(SDLK_RETURN);
    open(mode(KeyboardMode::numbers));
    type("42");
    key(SDLK_ESCAPE);  // back closes: 0 whatever was typed
    open(mode(KeyboardMode::price));
    type("42");
    key(SDLK_RETURN);
    ASSERT_EQ(results.size(), 5u);
    EXPECT_EQ(results[0].text, "");
    EXPECT_EQ(results[1].text, std::nullopt);
    EXPECT_EQ(results[2].number, 0);
    EXPECT_EQ(results[3].number, 0);
    EXPECT_EQ(results[4].number, 42);
    EXPECT_FALSE(results[4].text);
    EXPECT_FALSE(session().gamePaused());  // back never reached the exit prompt
}

TEST_F(PopupKeyboardInputTest, AMaximumValueReplacesWhatIsAboveIt) {
    KeyboardInputOptions o = mode(KeyboardMode::numbers, 6);
    o.maxValue = 7;
    open(o);
    type("9");
    EXPECT_EQ(input(), "7");
    type("5");  // 75 is above 7 too
    EXPECT_EQ(input(), "7");
    tapNamed("btnDone");
    o.maxValue = 0;
    open(o);
    tapKey('N', '5');
    EXPECT_EQ(input(), "0");
    tapNamed("btnDone");
    o.maxValue = 12.75;  // written as its whole part
    open(o);
    type("99");
    EXPECT_EQ(input(), "12");
    key(SDLK_RETURN);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].number, 7);
    EXPECT_EQ(results[1].number, 0);
    EXPECT_EQ(results[2].number, 12);
}

TEST_F(PopupKeyboardInputTest, ThePriceFollowsTheTypedQuantity) {
    KeyboardInputOptions o = mode(KeyboardMode::price, 2);
    o.priceFunction = [](double q) { return q * 15; };
    open(o);
    EXPECT_EQ(textOf("price"), "0");
    type("2");
    EXPECT_EQ(textOf("price"), "30");
    type("34");  // the 4 does not fit, the price is refreshed all the same
    EXPECT_EQ(input(), "23");
    EXPECT_EQ(textOf("price"), "345");
    EXPECT_TRUE(matchesGolden(UIUtils::centredBox(600, 512), "keyboard_price.png"));
    key(SDLK_BACKSPACE);
    key(SDLK_BACKSPACE);
    EXPECT_EQ(textOf("price"), "0");
    key(SDLK_ESCAPE);
    // A negative price shows nothing.
    o.priceFunction = [](double q) { return q - 5; };
    open(o);
    type("3");
    EXPECT_EQ(textOf("price"), "");
    type("7");
    EXPECT_EQ(textOf("price"), "32");
}

TEST_F(PopupKeyboardInputTest, PageKeysSwitchPagesAndTypeOnTheirOwnPage) {
    open(mode(KeyboardMode::text));
    EXPECT_TRUE(keyShown('L', 'q'));
    EXPECT_FALSE(keyShown('U', 'Q'));
    tapKey('L', 'A');  // to upper case, nothing typed
    EXPECT_TRUE(keyShown('U', 'Q'));
    EXPECT_FALSE(keyShown('L', 'q'));
    EXPECT_EQ(input(), "");
    tapKey('U', 'Q');
    tapKey('U', 'a');  // back to lower case
    tapKey('L', 'q');
    tapKey('L', '#');
    EXPECT_TRUE(keyShown('N', '7'));
    tapKey('N', '7');
    tapKey('N', 'A');
    tapKey('U', 'W');
    tapKey('U', '#');
    tapKey('N', 'a');
    EXPECT_TRUE(keyShown('L', 'w'));
    EXPECT_EQ(input(), "Qq7W");
    saveScreen("lower");
    // From the keyboard, "A", "a" and "#" type like any other key: only the
    // on-screen page keys switch pages.
    type("A#a");
    EXPECT_EQ(input(), "Qq7WA#a");
    EXPECT_TRUE(keyShown('L', 'w'));
}

// Any character the field's font draws is typed, as SDL's text input gives
// it (UTF-8): German, Hungarian, Polish and Russian letters; the limit and
// the erase keys count whole characters, however many bytes each takes.
TEST_F(PopupKeyboardInputTest, TextTakesEveryLetterTheFontDraws) {
    struct Case {
        std::string typed;
        std::optional<int> maxLength;
        int erased;
        std::string left;
    };
    const Case cases[] = {
        {"Jörg Müßig", {}, 0, "Jörg Müßig"},
        {"Gőz Űrsula", {}, 2, "Gőz Űrsu"},
        {"Łukasz Żółć", {}, 3, "Łukasz Ż"},
        {"Жанна Ёж", {}, 1, "Жанна Ё"},
        {"Ärger", 3, 1, "Är"},  // three characters fit, not three bytes
        {"ő", {}, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        open(mode(KeyboardMode::text, c.maxLength));
        type(c.typed);
        for (int i = 0; i < c.erased; ++i)
            key(i % 2 == 0 ? SDLK_BACKSPACE : SDLK_DELETE);
        EXPECT_EQ(input(), c.left);
        key(SDLK_RETURN);
        ASSERT_FALSE(results.empty());
        EXPECT_EQ(results.back().text, c.left);
    }
    // A character no font of the game draws is left out; the digits modes
    // take digits only, whatever the letter.
    open(mode(KeyboardMode::text));
    type("a\U0001F600b\u4E2D");
    EXPECT_EQ(input(), "ab");
    key(SDLK_ESCAPE);
    open(mode(KeyboardMode::numbers));
    type("1ä2Ж");
    EXPECT_EQ(input(), "12");
    key(SDLK_ESCAPE);
}

// The field and its cursor show before the first key, the cursor just after
// the typed text, and in the field however long the text grows.
TEST_F(PopupKeyboardInputTest, TheFieldAndItsCursorShowFromTheStart) {
    open(mode(KeyboardMode::text));
    auto field = named<TLObject>("field");
    auto cursor = named<TLObject>("cursor");
    ASSERT_TRUE(field && cursor);
    EXPECT_TRUE(test::drawnOnScreen(*field));
    EXPECT_TRUE(test::drawnOnScreen(*cursor));
    const auto [fieldTop, fieldLeft] = test::topLeftOf(field);
    const double fieldRight = fieldLeft + field->getOriginalWidth();
    const double centre = fieldLeft + field->getOriginalWidth() / 2;
    auto cursorLeft = [&] { return test::topLeftOf(cursor).second; };
    EXPECT_NEAR(cursorLeft(), centre, 4);  // the empty field: in its middle
    const double cursorTop = test::topLeftOf(cursor).first;
    EXPECT_GE(cursorTop, fieldTop);
    EXPECT_LE(cursorTop + cursor->getOriginalHeight(), fieldTop + field->getOriginalHeight());
    saveScreen("empty");
    type("Ödön");
    const double afterName = cursorLeft();
    auto input = named<TLText>("input");
    const auto& line = input->getTextBox()->layout().lines.back();
    EXPECT_NEAR(afterName, centre + line.width / 2, 4);  // just after the text
    type("W");
    EXPECT_GT(cursorLeft(), afterName);
    key(SDLK_BACKSPACE);
    EXPECT_DOUBLE_EQ(cursorLeft(), afterName);
    type(std::string(40, 'W'));
    EXPECT_LE(cursorLeft() + cursor->getOriginalWidth(), fieldRight);
    saveScreen("typed");
}

TEST_F(PopupKeyboardInputTest, NumberModesTakeDigitsOnly) {
    open(mode(KeyboardMode::numbers, 6));
    EXPECT_TRUE(keyShown('N', '0'));
    EXPECT_FALSE(findNamed("key_N_a"));
    EXPECT_FALSE(findNamed("key_N_A"));
    EXPECT_FALSE(findNamed("key_L_q"));
    EXPECT_FALSE(findNamed("btnSpace"));
    type("1a#A 2x");
    EXPECT_EQ(input(), "12");
    key(SDLK_RETURN);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].number, 12);
}

TEST_F(PopupKeyboardInputTest, KeysAreReleasedAtOnceAndTheRestAFrameApart) {
    open(mode(KeyboardMode::text));
    auto q = named<TLButton>("key_L_q");
    auto title = named<TLText>("title");
    key(SDLK_ESCAPE);
    runSeconds(0.12);
    EXPECT_FALSE(q->getProp());
    EXPECT_TRUE(title->getProp());
    runSeconds(1);
    EXPECT_FALSE(title->getProp());
}

}  // namespace
}  // namespace cragholm
