// Fitting the panels' texts: a text is shrunk until it fits its box in the
// lines allowed, never breaking a word, and keeps its floor when nothing fits.
#include <gtest/gtest.h>

#include "hero_ui/panel_text.hpp"
#include "support/hero_ui/hero_ui_fixture.hpp"

namespace cragholm {
namespace {

class PanelTextTest : public ::testing::Test, public test::HeroUiFixture {
  protected:
    std::shared_ptr<TLText> text(const std::string& s, double w, double h, double size,
                                 double floor, int lines) {
        return panel_text::make(host->layerId(), s, {10, 10, w, h}, "heading", size, floor, lines,
                                TLJustify::Left, 2);
    }
    static double sizeOf(const TLText& t) { return t.getTextBox()->style()->size; }
};

TEST_F(PanelTextTest, ATextShrinksUntilItFitsAndKeepsItsFloorOtherwise) {
    auto shortText = text("Mace", 200, 44, 32, 16, 1);
    EXPECT_EQ(sizeOf(*shortText), 32);
    EXPECT_TRUE(panel_text::fits(*shortText, 1));

    auto longWord = text("Drachenschuppenpanzer", 180, 44, 32, 12, 1);
    EXPECT_LT(sizeOf(*longWord), 32);
    EXPECT_TRUE(panel_text::fits(*longWord, 1));
    // At 32 it did not: it would have broken the word.
    longWord->setTextSize(32);
    EXPECT_FALSE(panel_text::fits(*longWord, 1));
    EXPECT_FALSE(panel_text::fits(*longWord, 3));

    // Two words may take two lines when allowed.
    auto twoLines = text("Runed Greatsword", 150, 80, 32, 16, 2);
    EXPECT_EQ(sizeOf(*twoLines), 32);
    EXPECT_EQ(twoLines->getTextBox()->layout().lines.size(), 2u);

    // Nothing fits a tiny box: the floor is kept.
    auto tiny = text("Unbreakable", 20, 10, 30, 18, 1);
    EXPECT_EQ(sizeOf(*tiny), 18);
    EXPECT_FALSE(panel_text::fits(*tiny, 1));
}

}  // namespace
}  // namespace cragholm
