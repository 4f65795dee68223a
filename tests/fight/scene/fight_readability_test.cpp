// The fight's texts as a player reads them on the drawn screen: the
// monster's body number against its bar at every health, and the gang box's
// bonus line against its plate, stand-alone and in the combined column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "fight/scene/fight_fixture.hpp"
#include "support/ui/page_checks.hpp"
#include "tiralon/tl_factory.hpp"

namespace cragholm::test {
namespace {

// The relative luminance of an 0xRRGGBBAA pixel (sRGB).
double luminance(unsigned px) {
    auto channel = [](unsigned v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(px >> 24 & 0xff) + 0.7152 * channel(px >> 16 & 0xff) +
           0.0722 * channel(px >> 8 & 0xff);
}
double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

class FightReadabilityTest : public ::testing::TestWithParam<bool>, public FightFixture {
  protected:
    FightReadabilityTest() { hero->body = hero->body_max = 30; }

    // The contrast of a text with what lies behind it: the frame is drawn
    // with the text and without; the pixels that differ are the text's, and
    // the same pixels without it its ground. The medians of both. An outline
    // goes with its text, unless `outlineIsGround`: then only the text's own
    // glyphs are taken away, and the outline is part of the ground.
    double textContrast(const std::shared_ptr<TLText>& text, const SceneParams& box,
                        bool outlineIsGround = false) {
        auto with = crop(box);
        const double alpha = text->style->color.a;
        if (outlineIsGround)
            text->style->color.a = 0;
        else
            text->setVisible(false);
        text->getTextBox()->markDirty();
        auto without = crop(box);
        text->style->color.a = alpha;
        text->setVisible(true);
        text->getTextBox()->markDirty();
        std::vector<double> ink, ground;
        for (int y = 0; y < with->height(); ++y)
            for (int x = 0; x < with->width(); ++x) {
                const unsigned a = with->pixel(x, y), b = without->pixel(x, y);
                if (std::abs(luminance(a) - luminance(b)) < 0.2) continue;
                ink.push_back(luminance(a));
                ground.push_back(luminance(b));
            }
        if (ink.size() < 20) return 0;  // no text drawn
        std::sort(ink.begin(), ink.end());
        std::sort(ground.begin(), ground.end());
        const auto q = [](const std::vector<double>& v, double f) {
            return v[static_cast<std::size_t>(f * static_cast<double>(v.size() - 1))];
        };
        return contrast(q(ink, 0.5), q(ground, 0.5));
    }
    void openFight() {
        goblin = monster("bandit");
        goblin->body_max = 100;
        Open how;
        how.combined = GetParam();
        how.gang = {monster("goblin"), monster("goblin")};
        open(how);
        runSeconds(0.3);
    }
};
INSTANTIATE_TEST_SUITE_P(Screens, FightReadabilityTest, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Combined" : "StandAlone"; });

TEST_P(FightReadabilityTest, TheBodyNumberReadsOverItsBarAtEveryHealth) {
    openFight();
    auto s = scene();
    auto bar = part<TLObject>("bodyBar");
    auto number = part<TLText>("bodyText");
    ASSERT_TRUE(bar && number);
    goblin->body = 100;
    s->updateMonsterPoints();
    const auto [cx, cy] = bar->getLocation();
    const SceneParams box{cy - 14, cx - 180, 360, 28};
    for (int body : {100, 75, 50, 20, 5}) {
        goblin->body = body;
        s->updateMonsterPoints();
        runFrames(1);
        // White on its dark outline, over every colour of the bar.
        EXPECT_GE(textContrast(number, box, true), 3.0) << "body " << body;
        if (body == 75) saveScreen("injured");
    }
}

TEST_P(FightReadabilityTest, TheGangBonusReadsOnItsPlate) {
    openFight();
    auto text = part<TLText>("gangText");
    auto plate = part<TLObject>("gangBack");
    ASSERT_TRUE(text && plate);
    const auto [cx, cy] = plate->getLocation();
    const SceneParams box{cy - 47, cx - 97, 195, 34};
    EXPECT_GE(textContrast(text, box), 3.0);
    saveScreen();
}

// The texts drawn over the picture read on the lightest ground too: the
// picture is swapped for a pale parchment wash and each text is measured
// against what lies behind it.
TEST_P(FightReadabilityTest, TheTextsOverThePictureReadOnALightGround) {
    openFight();
    auto s = scene();
    if (auto bg = part<TLObject>("background")) bg->setVisible(false);
    const SceneParams r = s->state().sceneParams;
    TLShapeOptions pale;
    pale.layer = s->layerId();
    pale.rgb = {236, 220, 180};
    auto wash = TLFactory::createRect(r.top, r.left, r.width, r.height, pale);
    ASSERT_TRUE(wash);
    wash->setLevel(1);
    s->showMonsterHit(3, 1, nullptr);
    s->showHeroHit(4, 1);
    runSeconds(0.4);  // the flash is over
    for (const char* name : {"heroResult", "heroFigures", "monsterResult", "monsterFigures",
                             "nameText", "raceText", "attackText", "defenseText"}) {
        auto text = part<TLText>(name);
        ASSERT_TRUE(text) << name;
        const auto [x, y] = text->getLocation();  // a text's top-left corner
        auto box = text->getTextBox();
        ASSERT_TRUE(box);
        const SceneParams at{y - 3, x - 3, box->width() + 6, box->height() + 6};
        EXPECT_GE(textContrast(text, at), 3.0) << name;
    }
    saveScreen();
    wash->remove();
}

// The race under the medallion fits its place whole, however long.
TEST_P(FightReadabilityTest, TheRaceLabelIsFittedNotClipped) {
    goblin = monster("bandit");
    goblin->race_name = "Gepanzerter Sumpfkriecher";
    Open how;
    how.combined = GetParam();
    open(how);
    auto race = part<TLText>("raceText");
    ASSERT_TRUE(race && race->getTextBox());
    const auto& laid = race->getTextBox()->layout();
    ASSERT_EQ(laid.lines.size(), 1u);
    EXPECT_LE(laid.lines[0].width, race->getTextBox()->width() + 0.5);
    const auto [x, y] = race->getLocation();  // its top-left corner
    const SceneParams screen = getSceneParams();
    EXPECT_GE(x, screen.left);
    EXPECT_GE(y, screen.top);
    EXPECT_EQ(overflowingTexts(scene()->objects()), std::vector<std::string>{});
}

// A result stays at full strength long enough to be read, then fades; on
// the stand-alone screen it keeps its size.
TEST_P(FightReadabilityTest, AResultStaysReadableForASecondAndAHalf) {
    useLanguage("de");
    openFight();
    auto s = scene();
    s->showHeroHit(4, 1);
    auto result = part<TLText>("monsterResult");
    ASSERT_TRUE(result);
    if (!GetParam()) {
        EXPECT_DOUBLE_EQ(result->style->size, 38) << result->getText();
    }
    runSeconds(1.5);
    EXPECT_GE(result->getAlpha().value_or(1), 0.95);
    EXPECT_GE(part<TLText>("monsterFigures")->getAlpha().value_or(1), 0.95);
    runSeconds(2.2);
    EXPECT_FALSE(shown(result));
}

// The hit flash is a soft red wash that fades, not an opaque red block.
TEST_P(FightReadabilityTest, TheHitFlashIsSoftAndFades) {
    openFight();
    auto s = scene();
    auto flash = part<TLObject>("flash");
    ASSERT_TRUE(flash);
    s->showHeroHit(4, 1);
    runFrames(1);
    ASSERT_TRUE(shown(flash));
    const double first = flash->getAlpha().value_or(1);
    EXPECT_LE(first, 0.5);
    EXPECT_GT(first, 0.1);
    runSeconds(0.2);
    EXPECT_LT(flash->getAlpha().value_or(1), first);
    runSeconds(0.2);
    EXPECT_FALSE(shown(flash));
}

}  // namespace
}  // namespace cragholm::test
