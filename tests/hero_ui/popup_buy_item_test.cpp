// The buy quantity popup: one, ten, a typed amount, or 0 when closed, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "core/fonts.hpp"
#include "hero_ui/item_popup.hpp"
#include "hero_ui/panel_text.hpp"
#include "hero_ui/popup_drop_item.hpp"
#include "hero_ui/shop/popup_buy_item.hpp"
#include "support/hero_ui/hero_ui_fixture.hpp"
#include "support/ui/page_checks.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm {
namespace {

// Drives the buy quantity popup by taps, typed digits and keys, and checks the number its callback
// receives. open() shows the popup for an item and appends what comes back to answers, so a test
// that opens it repeatedly has to clear that list first. The later tests measure labels in eight
// languages and positions against the frame's corners, and the last two take in the drop popup as
// well. Widgets are looked up by name, so one popup is closed before the next one opens.
class PopupBuyItemTest : public ::testing::Test, public test::HeroUiFixture {
  protected:
    std::vector<long> answers;
    void open(const std::shared_ptr<Entity>& it) {
        showPopupBuyItem(it, [this](long q) { answers.push_back(q); });
    }
    std::shared_ptr<Entity> potion = item("Potion", "healing_potion");
    // rfind with position 0 can match only at the start, which makes this a prefix test: whatever
    // follows "PopupBuyItem" in the scene's id is ignored.
    bool onScreen() { return topScene().rfind("PopupBuyItem", 0) == 0; }
};

TEST_F(PopupBuyItemTest, EachWayOutAnswersItsQuantityOnce) {
    // Plays one way out from opening to closing. The answers are returned as a copy of the whole
    // list, so a callback that ran twice would give two entries, and one that never ran none; both
    // fail the comparison with a single value.
    const auto play = [&](const std::function<void()>& act) {
        answers.clear();
        open(potion);
        EXPECT_TRUE(onScreen());
        act();
        runFrames(2);
        EXPECT_FALSE(onScreen());
        // Only the host may remain: this also catches a keyboard left open above or below the
        // closed popup.
        EXPECT_EQ(scenesOnScreen(), std::vector<std::string>{host->id()});
        return answers;
    };
    EXPECT_EQ(play([&] { tapNamed("btnBuy1"); }), std::vector<long>{1});
    EXPECT_EQ(play([&] { tapNamed("btnBuy10"); }), std::vector<long>{10});
    EXPECT_EQ(play([&] { tapNamed("btnClose"); }), std::vector<long>{0});
    EXPECT_EQ(play([&] { key(SDLK_ESCAPE); }), std::vector<long>{0});
    // Enter on the popup itself buys one, whereas the drop popup ignores that key.
    EXPECT_EQ(play([&] { key(SDLK_RETURN); }), std::vector<long>{1});
    EXPECT_EQ(play([&] {
                  tapNamed("btnBuyQ");
                  type("42");
                  tapNamed("btnDone");
              }),
              std::vector<long>{42});
    // Nothing typed, or 0: 0, and both popups are gone.
    EXPECT_EQ(play([&] {
                  tapNamed("btnBuyQ");
                  tapNamed("btnDone");
              }),
              std::vector<long>{0});
    EXPECT_EQ(play([&] {
                  tapNamed("btnBuyQ");
                  type("0");
                  // Enter confirms the keyboard here, standing in for the tap on btnDone used
                  // above.
                  key(SDLK_RETURN);
              }),
              std::vector<long>{0});
    // Back closes the keyboard, which closes the popup with 0.
    EXPECT_EQ(play([&] {
                  tapNamed("btnBuyQ");
                  key(SDLK_ESCAPE);
              }),
              std::vector<long>{0});
    // Six digits at most.
    EXPECT_EQ(play([&] {
                  tapNamed("btnBuyQ");
                  type("9999999");
                  tapNamed("btnDone");
              }),
              std::vector<long>{999999});
}

TEST_F(PopupBuyItemTest, ThePricesOfOneAndTenShrinkFromFiveFigures) {
    // A unit price of 1000 puts the two prices on either side of the limit: one costs 1000, four
    // digits at size 32, and ten cost 10000, five digits at size 28.
    open(item("Potion", "healing_potion", {{"price", 1000}}));
    EXPECT_EQ(textOf("price1"), "1000");
    EXPECT_EQ(textOf("price10"), "10000");
    EXPECT_EQ(named<TLText>("price1")->size, 32);
    EXPECT_EQ(named<TLText>("price10")->size, 28);
    EXPECT_EQ(textOf("badgeText1"), "1");
    EXPECT_EQ(textOf("badgeText10"), "10");
    EXPECT_EQ(textOf("message"), "Healing Potion: how many do you want to buy?");
    // The typed amount's total in gold.
    tapNamed("btnBuyQ");
    type("3");
    runFrames(1);
    saveScreen("keyboard");
    tapNamed("btnDone");
    EXPECT_EQ(answers, std::vector<long>{3});
}

TEST_F(PopupBuyItemTest, TheTextsFitInEveryLanguage) {
    for (const char* code : {"de", "en", "es", "fr", "hu", "it", "pl", "ru"}) {
        useLanguage(code);
        // The language is set first, then the registry is emptied and filled again, so the item
        // opened below comes from classes registered under the language being tested.
        GameEntityMgr::reset();
        registerHeroClass();
        registerItemClasses();
        open(item("Potion", "greater_healing_potion"));
        for (const char* name : {"title", "message", "price1", "price10"}) {
            auto text = named<TLText>(name);
            ASSERT_TRUE(text) << name;
            // Titles, messages and prices may wrap to five lines; the button labels further down
            // get a single line.
            EXPECT_TRUE(panel_text::fits(*text, 5)) << code << " " << text->getText();
        }
        for (const char* name : {"btnBuy1", "btnBuy10", "btnBuyQ"}) {
            auto button = named<TLButton>(name);
            ASSERT_TRUE(button) << name;
            EXPECT_TRUE(panel_text::fits(*button->getLabel(), 1))
                << code << " " << button->getLabel()->getText();
        }
        saveScreen(code);
        key(SDLK_ESCAPE);
        runFrames(2);
    }
}

// The count button opens the keyboard for a typed amount: in every language
// and mode its label is none of the other buttons' labels nor a part of
// them (a bare "Sell" beside "Sell" with its badge of 1 reads as the same
// button).
TEST_F(PopupBuyItemTest, TheCountButtonReadsApartFromTheOthersInEveryLanguage) {
    const auto lower = [](std::string s) {
        // The cast to unsigned char matters: UTF-8 bytes above 127 can be negative as plain char,
        // and tolower is undefined for such values.
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    // The count button's name must come last in the list, since its label is taken from the back
    // and compared with those before it. A failed ASSERT in here leaves this lambda only, and the
    // caller goes on to the next popup.
    const auto expectApart = [&](const std::vector<std::string>& names, const std::string& where) {
        std::vector<std::string> labels;
        for (const auto& name : names) {
            auto button = named<TLButton>(name);
            ASSERT_TRUE(button && button->getLabel()) << where << " " << name;
            labels.push_back(lower(button->getLabel()->getText()));
        }
        const std::string& count = labels.back();
        for (std::size_t i = 0; i + 1 < labels.size(); ++i) {
            // Both directions are needed: "sell" is found in "sell all", but "sell all" is not
            // found in "sell". An empty label fails too, because an empty string is found at
            // position 0 of any other.
            EXPECT_EQ(count.find(labels[i]), std::string::npos) << where << ": " << count;
            EXPECT_EQ(labels[i].find(count), std::string::npos) << where << ": " << count;
        }
        // On one line, clear of the rivets at the button's ends.
        auto label = named<TLButton>(names.back())->getLabel();
        EXPECT_TRUE(UIUtils::textFitsBox(
            *label, UIUtils::buttonLabelMargin(label->getTextBox()->width()), 1))
            << where << ": " << count;
    };
    for (const char* code : {"de", "en", "es", "fr", "hu", "it", "pl", "ru"}) {
        useLanguage(code);
        GameEntityMgr::reset();
        registerHeroClass();
        registerItemClasses();
        open(item("Potion", "healing_potion"));
        expectApart({"btnBuy1", "btnBuy10", "btnBuyQ"}, std::string(code) + " buy");
        key(SDLK_ESCAPE);
        runFrames(2);
        for (const char* mode : {"drop", "sell", "chest_in", "chest_out"}) {
            showPopupDropItem(item("Potion", "healing_potion", {{"quantity", 5}}), mode, {});
            expectApart({"btnOne", "btnAll", "btnCount"}, std::string(code) + " " + mode);
            key(SDLK_ESCAPE);
            runFrames(2);
        }
    }
}

// The quantity popups (buy, and drop, sell or move to the chest) share a
// frame whose corners carry brackets about 50 units square: the title, the
// close button and the row of buttons keep clear of them.
TEST_F(PopupBuyItemTest, TheQuantityPopupsKeepClearOfTheFramesCorners) {
    constexpr double kBracket = 50;
    // The corners are derived from the popups' shared size constants, so the check follows when
    // that size changes.
    const SceneParams box = UIUtils::centredBox(item_popup::kBoxWidth, item_popup::kBoxHeight);
    struct Rect {
        double top, left, bottom, right;
    };
    const Rect corners[] = {
        {box.top, box.left, box.top + kBracket, box.left + kBracket},
        {box.top, box.left + box.width - kBracket, box.top + kBracket, box.left + box.width},
        {box.top + box.height - kBracket, box.left, box.top + box.height, box.left + kBracket},
        {box.top + box.height - kBracket, box.left + box.width - kBracket, box.top + box.height,
         box.left + box.width},
    };
    // A button is measured by its default image's original size and a text by its whole box, not
    // by the glyphs drawn. Any other kind of node keeps a size of 0 and counts as a point.
    const auto rectOf = [&](const std::string& name) {
        auto node = findNamed(name);
        const auto [top, left] = test::topLeftOf(node);
        double width = 0, height = 0;
        if (auto b = std::dynamic_pointer_cast<TLButton>(node)) {
            width = b->getDefaultImage()->getOriginalWidth();
            height = b->getDefaultImage()->getOriginalHeight();
        } else if (auto t = std::dynamic_pointer_cast<TLText>(node)) {
            width = t->getTextBox()->width();
            height = t->getTextBox()->height();
        }
        return Rect{top, left, top + height, left + width};
    };
    const auto check = [&](const std::vector<std::string>& names) {
        for (const auto& name : names) {
            const Rect r = rectOf(name);
            for (const Rect& c : corners) {
                // The comparisons are strict, so touching is allowed: with the box's left edge at
                // 100 the bracket ends at 150, and a button starting at 150 passes while one at
                // 149 overlaps if their heights meet.
                const bool overlaps =
                    r.left < c.right && c.left < r.right && r.top < c.bottom && c.top < r.bottom;
                EXPECT_FALSE(overlaps)
                    << topScene() << " " << name << " at " << r.left << "," << r.top
                    << " meets the corner at " << c.left << "," << c.top;
            }
        }
    };
    open(potion);
    check({"title", "btnClose", "btnBuy1", "btnBuy10", "btnBuyQ"});
    saveScreen("buy");
    key(SDLK_ESCAPE);
    runFrames(2);
    // The sell mode is opened with a stack of 3, and its answer is ignored because only the layout
    // counts here.
    showPopupDropItem(item("Potion", "healing_potion", {{"quantity", 3}}), "sell",
                      [](auto, auto) {});
    check({"title", "btnClose", "btnOne", "btnAll", "btnCount"});
    saveScreen("sell");
    key(SDLK_ESCAPE);
}

}  // namespace
}  // namespace cragholm
