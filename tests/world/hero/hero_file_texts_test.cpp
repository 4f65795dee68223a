// Texts of a hero file are shown on screen: a name is held to the length a
// typed one may have, every other text to the bound of data texts, however
// much the file holds, and no cut splits a character.
#include <gtest/gtest.h>

#include "core/config.hpp"
#include "core/files.hpp"
#include "core/text_bounds.hpp"
#include "support/world/hero_fixture.hpp"
#include "world/hero/hero_saves.hpp"

namespace cragholm {
namespace {

using test::HeroFixture;

class HeroFileTexts : public ::testing::Test {
  protected:
    HeroFixture f;
    const std::string id = "20260101120000";
    std::string file() const { return config().savedHeroesFolder + id + ".json"; }

    Json record() {
        auto hero = f.newHero("knight");
        hero->ent.name = "Arn";
        hero->saveId = id;
        return hero->toSaveJSON();
    }
};

TEST_F(HeroFileTexts, AHugeNameIsCutToTheTypedLengthAndTheFileStaysSmall) {
    ASSERT_EQ(config().heroNameMaxLength, 10);
    // 20 MB of two-byte characters: a cut by bytes would split one.
    std::string name = "Örn";
    while (name.size() < (20u << 20))
        name += "é";
    Json saved = record();
    saved["name"] = name;
    saved["description"] = std::string(1u << 20, 'd');
    saved["inventory"][0]["name"] = {{"en", std::string(1u << 20, 'n')}, {"fr", "Épée"}};
    f.home.write("heroes/" + id + ".json", jsonText(saved));
    saved = Json();
    name.clear();

    auto hero = Hero::restoreFromFile(file());
    ASSERT_TRUE(hero);
    ASSERT_LE(hero->ent.name.size(), 40u);
    EXPECT_EQ(hero->ent.name, "Örnééééééé");
    EXPECT_TRUE(f.log.contains("Heroes> Cut a hero name of more than 10 characters"));
    EXPECT_EQ(hero->ent.description.size(), kDataTextMaxCharacters);
    EXPECT_EQ(hero->inventory[0]->ent.name.size(), kDataTextMaxCharacters);

    // Saved back, the file holds the cut texts only.
    ASSERT_TRUE(saveHeroFile(*hero));
    const std::string written = f.home.read("heroes/" + id + ".json");
    EXPECT_LT(written.size(), 16u * kDataTextMaxCharacters);
    const Json back = Json::parse(written);
    EXPECT_EQ(back["name"], "Örnééééééé");
    EXPECT_EQ(back["inventory"][0]["name"]["fr"], "Épée");
}

TEST_F(HeroFileTexts, NamesAreCutByCharactersNeverInsideOne) {
    const struct {
        Json name;
        Json kept;
        bool cut;
    } cases[] = {
        {"Arn", "Arn", false},
        {"Ärnulfsbrö", "Ärnulfsbrö", false},                         // exactly 10 characters
        {"Ärnulfsbröd", "Ärnulfsbrö", true},                         // 11
        {"日本語の名前はとても長い", "日本語の名前はとても", true},  // three bytes each
        {"🐉🐉🐉🐉🐉🐉🐉🐉🐉🐉🐉", "🐉🐉🐉🐉🐉🐉🐉🐉🐉🐉", true},                         // four bytes each
        // A broken byte counts as the one character it is drawn as.
        {"\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff",
         "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff", true},
        // A name given per language: each text is held to the length.
        {Json{{"en", "Bartholomew the Bold"}, {"de", "Bart"}},
         Json{{"en", "Bartholome"}, {"de", "Bart"}}, true},
    };
    for (const auto& c : cases) {
        f.log.lines.clear();
        Json saved = record();
        saved["name"] = c.name;
        auto hero = Hero::restoreFromJSON("cut.json", saved);
        ASSERT_TRUE(hero) << jsonText(c.name);
        EXPECT_EQ(hero->ent.nameValue(), c.kept) << jsonText(c.name);
        EXPECT_EQ(f.log.contains("Heroes> Cut a hero name"), c.cut) << jsonText(c.name);
    }
    // The length typed names are held to is the one file names are held to.
    config().heroNameMaxLength = 3;
    Json saved = record();
    saved["name"] = "Ärnulf";
    EXPECT_EQ(Hero::restoreFromJSON("cut.json", saved)->ent.name, "Ärn");
}

}  // namespace
}  // namespace cragholm
