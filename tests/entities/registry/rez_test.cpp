/*
 * Checks how the registry turns a definition into live instances: numbering, copying of state,
 * merging of overrides, choice of language and the save round trip. Every test but the one on
 * overrideClassProperty starts with an EntitiesFixture, because expected ids such as "Monster1"
 * hold only when counting starts afresh. Within a test the order of the rez calls matters: each
 * call takes the next instance number of its class, and one whose overrides count as a change also
 * takes the next "_n" suffix. A rez call inserted in the middle therefore shifts the ids expected
 * after it.
 */
#include <gtest/gtest.h>

#include "entities/registry/game_entity_mgr.hpp"
#include "test_classes.hpp"

namespace cragholm {
namespace {

using test::EntitiesFixture;
using test::TestMonster;

// Two independent counters are at work. rezId counts the rez calls per class, so orc and goblin
// share one sequence, while the suffix on classId counts the variations of one definition.
TEST(Rez, CountersNumberInstancesPerClassAndVariationsPerBaseClassId) {
    EntitiesFixture host;
    auto m1 = GameEntityMgr::rez("Monster", "orc");
    auto m2 = GameEntityMgr::rez("Monster", "goblin");
    ASSERT_TRUE(m1 && m2);
    EXPECT_EQ(m1->rezId, "Monster1");
    EXPECT_EQ(m2->rezId, "Monster2");
    EXPECT_EQ(m1->rezClass, GameEntityMgr::classObject("Monster"));
    EXPECT_EQ(m1->ent.classId, "orc");

    // The orc's body is 4, so 10 is a change and yields "orc_1"; a new names list yields "orc_2".
    // These are the third and fourth Monster calls, which makes `plain` below "Monster5".
    auto v1 = GameEntityMgr::rez("Monster", "orc", "", Json{{"body", 10}});
    auto v2 = GameEntityMgr::rez("Monster", "orc", "", Json{{"names", {"Gash"}}});
    auto plain = GameEntityMgr::rez("Monster", "orc", "", Json{{"body", 4}, {"tag", "boss"}});
    ASSERT_TRUE(v1 && v2 && plain);
    EXPECT_EQ(v1->ent.classId, "orc_1");
    EXPECT_EQ(v2->ent.classId, "orc_2");
    EXPECT_EQ(v1->ent.baseClassId, "orc");
    // Equal to the definition's values, a tag only: no variation.
    EXPECT_EQ(plain->ent.classId, "orc");
    EXPECT_EQ(plain->ent.tag, "boss");
    EXPECT_EQ(plain->rezId, "Monster5");

    // A failed rez still uses up a number.
    EXPECT_EQ(GameEntityMgr::rez("Monster", "orc", "", Json{{"name", ""}}), nullptr);
    EXPECT_TRUE(host.log.contains("Monster\torc\tCannot Rez: Invalid 'name' value"));
    // Five successful calls and the failed one, which took 6, come before this, hence 7.
    EXPECT_EQ(GameEntityMgr::rez("Monster", "orc")->rezId, "Monster7");
    // Other classes count on their own.
    EXPECT_EQ(GameEntityMgr::rez("Article", "rope")->rezId, "Article1");
}

// Here rez is called on the definition itself rather than through the manager. Each instance must
// get deep copies: if a set, list or sound table were shared, changing `a` would show up in `b`
// and in every later orc.
TEST(Rez, InstancesOwnTheirListsAndLeaveTheDefinitionAlone) {
    EntitiesFixture host;
    auto definition = GameEntityMgr::getBaseClass("Monster", "orc");
    auto a = definition->rez(Json{{"body", 12}});
    auto b = definition->rez();
    ASSERT_TRUE(a && b);
    a->ent.traits.insert("scarred");
    static_cast<TestMonster&>(*a).loot.push_back("extra");
    EXPECT_EQ(definition->ent.traits, std::set<std::string>{"greenskin"});
    EXPECT_EQ(b->ent.traits, std::set<std::string>{"greenskin"});
    EXPECT_EQ(static_cast<TestMonster&>(*definition).loot.size(), 1u);
    EXPECT_EQ(static_cast<TestMonster&>(*definition).body, 4);
    EXPECT_EQ(static_cast<TestMonster&>(*a).body, 12);
    // Body 12 makes `a` a variation, but the new id belongs to the instance; the definition has to
    // keep "orc", the id it is looked up by.
    EXPECT_EQ(definition->ent.classId, "orc");

    // One instance's sounds are its own.
    GameEntityMgr::loadEntitySound(static_cast<TestMonster&>(*a).sounds, "attack", "roar");
    // An empty key sets the single `sound` value instead of adding to the table, and an empty
    // sound is dropped. Of these three calls only "attack" therefore reaches the table, which
    // leaves its size at 1.
    GameEntityMgr::loadEntitySound(static_cast<TestMonster&>(*a).sounds, "", "grunt");
    GameEntityMgr::loadEntitySound(static_cast<TestMonster&>(*a).sounds, "hit", "");
    EXPECT_EQ(static_cast<TestMonster&>(*a).sounds.sounds.size(), 1u);
    EXPECT_EQ(static_cast<TestMonster&>(*a).sounds.sound, "grunt");
    EXPECT_TRUE(static_cast<TestMonster&>(*b).sounds.sounds.empty());
    EXPECT_TRUE(static_cast<TestMonster&>(*definition).sounds.sounds.empty());
}

// The function reports whether the key changed and writes the new value into the record. Numbers
// compare by value, so 1 and 1.0 are equal, while the text "1" differs from the number 1; arrays
// compare in order. A key the record lacks counts as changed even when the override is false.
TEST(Rez, OverrideClassPropertyComparesByTypeAndContent) {
    struct Case {
        const char* record;
        const char* overrides;
        bool changed;
        const char* after;
    };
    const Case cases[] = {
        {R"({"a":1})", R"({})", false, R"({"a":1})"},
        {R"({"a":1})", R"({"a":1.0})", false, R"({"a":1})"},
        {R"({"a":1})", R"({"a":2})", true, R"({"a":2})"},
        {R"({"a":1})", R"({"a":"1"})", true, R"({"a":"1"})"},
        {R"({"a":[1,2]})", R"({"a":[1,2]})", false, R"({"a":[1,2]})"},
        {R"({"a":[1,2]})", R"({"a":[2,1]})", true, R"({"a":[2,1]})"},
        {R"({"a":{"x":[1]}})", R"({"a":{"x":[1]}})", false, R"({"a":{"x":[1]}})"},
        {R"({})", R"({"a":false})", true, R"({"a":false})"},
    };
    for (const auto& c : cases) {
        Json record = Json::parse(c.record);
        EXPECT_EQ(GameEntityMgr::overrideClassProperty(record, Json::parse(c.overrides), "a"),
                  c.changed)
            << c.record << " " << c.overrides;
        EXPECT_EQ(record, Json::parse(c.after)) << c.record << " " << c.overrides;
    }
    // Overrides may be a null Json, as when a caller has none; that is no change rather than an
    // error.
    Json record = Json{{"a", 1}};
    EXPECT_FALSE(GameEntityMgr::overrideClassProperty(record, Json(), "a"));
}

// The return value and the edit of `current` are separate results: with "de" current and no
// override, the function returns false and still adds "de":"Orc" to the map. Each row therefore
// checks both.
TEST(Rez, LocalizedOverrides) {
    EntitiesFixture host;
    struct Case {
        const char* lang;
        const char* current;
        const char* override_;
        bool changed;
        const char* after;
    };
    const Case cases[] = {
        // A plain text always counts as a change, even the same text.
        {"en", R"("Orc")", R"("Orc")", true, R"("Orc")"},
        // A map with the same English text is no change, whatever else differs.
        {"en", R"({"en":"Orc","fr":"Orque"})", R"({"en":"Orc","fr":"Autre"})", false,
         R"({"en":"Orc","fr":"Orque"})"},
        {"en", R"({"en":"Orc"})", R"({"en":"Big Orc"})", true, R"({"en":"Big Orc"})"},
        // The current language's missing entry is filled from "en", in the
        // current map and in the override's from the current value.
        {"de", R"({"en":"Orc"})", R"({"en":"Big Orc"})", true, R"({"en":"Big Orc","de":"Orc"})"},
        {"de", R"({"en":"Orc"})", R"({})", false, R"({"en":"Orc","de":"Orc"})"},
        // Two absent "en" entries are equal; a plain text has no "en".
        {"fr", R"({"fr":"Orque"})", R"({"fr":"Autre"})", false, R"({"fr":"Orque"})"},
        {"en", R"("Orc")", R"({"fr":"Orque"})", false, R"("Orc")"},
        // An override without the current language that the current value
        // cannot fill falls back to its own "en".
        {"de", R"("Orc")", R"({"en":"Big Orc","fr":"Grand orque"})", true,
         R"({"en":"Big Orc","fr":"Grand orque","de":"Big Orc"})"},
    };
    for (const auto& c : cases) {
        host.setLang(c.lang);
        Json current = Json::parse(c.current);
        Json overrides = Json::object();
        Json given = Json::parse(c.override_);
        // An empty object in the table stands for no override: the key is left out, so the
        // function meets a missing "name" and not an empty map.
        if (!(given.is_object() && given.empty())) overrides["name"] = given;
        EXPECT_EQ(GameEntityMgr::overrideClassLocalizedProperty(current, overrides, "name"),
                  c.changed)
            << c.current << " " << c.override_;
        EXPECT_EQ(current, Json::parse(c.after)) << c.current << " " << c.override_;
    }
}

// The name is picked at rez time, so changing the language between two calls gives the same
// definition two names. The orc has no "de" entry: its "en" text is used and also written into
// json_name["de"], and that filling in does not count as a variation.
TEST(Rez, NamesTakenInTheCurrentLanguageWithEnglishFallback) {
    EntitiesFixture host;
    host.setLang("fr");
    auto orc = GameEntityMgr::rez("Monster", "orc");
    EXPECT_EQ(orc->ent.name, "Orque");
    host.setLang("de");
    auto orcDe = GameEntityMgr::rez("Monster", "orc");
    EXPECT_EQ(orcDe->ent.name, "Orc");
    EXPECT_EQ(orcDe->ent.json_name["de"], "Orc");
    EXPECT_EQ(orcDe->ent.classId, "orc");
    // A definition whose name map lacks the current language does not load...
    host.setLang("en");
    EXPECT_EQ(GameEntityMgr::getBaseClass("Monster", "nameless_lang"), nullptr);
    EXPECT_TRUE(
        host.log.contains("Cannot Load from source:\tresources/common/Monster/"
                          "nameless_lang.json\tInvalid 'name' value"));
    // ...but it does while that language is current.
    host.setLang("fr");
    // The same request failed a moment ago under "en". It succeeds now, so a failed load must not
    // be remembered as final.
    auto loaded = GameEntityMgr::rez("Monster", "nameless_lang");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->ent.name, "Seulement");
    // A language the game has no table for counts as English.
    host.setLang("xx");
    auto rope = GameEntityMgr::rez("Article", "rope");
    ASSERT_TRUE(rope);
    EXPECT_EQ(rope->ent.name, "Rope");
}

// With the "monsters_name" setting at 0, which the fixture sets, a nameless monster is called by
// its race. At 1 it draws one of the definition's names.
TEST(Rez, MonsterWithoutNameTakesAPersonalNameOrItsRace) {
    EntitiesFixture host;
    auto plain = GameEntityMgr::rez("Monster", "goblin");
    EXPECT_EQ(plain->ent.name, "goblin");
    EXPECT_FALSE(plain->ent.names.has_value());

    settingsSET("monsters_name", 1, true);
    // The draw counts from 1, so 2 picks the second of "Snik" and "Grub".
    host.random.integers = {2};
    auto named = GameEntityMgr::rez("Monster", "goblin");
    EXPECT_EQ(named->ent.name, "Grub");  // "" was dropped from the names
    EXPECT_FALSE(named->ent.names.has_value());
    EXPECT_EQ(named->ent.classId, "goblin");
    // The instance gives up its names list once it is named, but the definition must keep both for
    // the next goblin.
    auto definition = GameEntityMgr::getBaseClass("Monster", "goblin");
    EXPECT_EQ(definition->ent.names, (std::vector<std::string>{"Snik", "Grub"}));
}

// A save is fed back as the overrides of a new rez, so whatever toSaveJSON writes must be accepted
// there and give the same save again.
TEST(Rez, SavedItemRestoresThroughItsOverrides) {
    EntitiesFixture host;
    auto rope = GameEntityMgr::rez("Article", "rope", "", Json{{"quantity", 3}, {"tag", "t1"}});
    ASSERT_TRUE(rope);
    Json saved = rope->toSaveJSON();
    EXPECT_EQ(saved, Json::parse(R"({"class":"rope","package":"common",
        "name":{"en":"Rope","de":"Seil"},"description":"A rope.","tag":"t1",
        "price":5,"quantity":3,"weight":1})"));
    // This is the first suffix used for rope: the quantity of 3 and the tag on the first one made
    // no variation. The saved name map has the same English text and makes none either.
    auto back = GameEntityMgr::rez("Article", text(saved, "class"), text(saved, "package"), saved);
    ASSERT_TRUE(back);
    // The saved plain-text description counts as a changed text.
    EXPECT_EQ(back->ent.classId, "rope_1");
    EXPECT_EQ(back->toSaveJSON(), saved);

    // A name saved as a plain text replaces the map and survives the next save.
    Json renamed = saved;
    renamed["name"] = "Old rope";
    auto custom = GameEntityMgr::rez("Article", "rope", "common", renamed);
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->ent.classId, "rope_2");
    EXPECT_EQ(custom->ent.name, "Old rope");
    EXPECT_EQ(custom->toSaveJSON()["name"], "Old rope");
    // The save holds the definition's id and not "rope_2", since a suffix exists only for the
    // running count and could not be looked up later.
    EXPECT_EQ(custom->toSaveJSON()["class"], "rope");
}

// Each classId below also tests the calls before it: "orc_3" for the described orc is right only
// if the empty names array and the `true` switch took no suffix.
TEST(Rez, CommonOverrides) {
    EntitiesFixture host;
    auto temp = GameEntityMgr::rez("Monster", "orc", "", Json{{"temporary", 1}});
    EXPECT_TRUE(temp->ent.temporary);
    EXPECT_EQ(temp->ent.classId, "orc_1");
    auto notTemp = GameEntityMgr::rez("Monster", "orc", "", Json{{"temporary", 0}, {"tag", ""}});
    EXPECT_FALSE(notTemp->ent.temporary);
    EXPECT_FALSE(notTemp->ent.tag.has_value());
    EXPECT_EQ(notTemp->ent.classId, "orc");
    // A names list of empty strings still replaces the names: a variation.
    auto renamed = GameEntityMgr::rez("Monster", "orc", "", Json{{"names", {""}}});
    EXPECT_EQ(renamed->ent.names, std::vector<std::string>{});
    EXPECT_EQ(renamed->ent.classId, "orc_2");
    // An empty array is ignored, unlike the list holding one empty string above, which clears the
    // names.
    EXPECT_EQ(GameEntityMgr::rez("Monster", "orc", "", Json{{"names", Json::array()}})->ent.classId,
              "orc");
    // Only the number 1 sets the switch.
    auto notTempEither = GameEntityMgr::rez("Monster", "orc", "", Json{{"temporary", true}});
    EXPECT_FALSE(notTempEither->ent.temporary);
    EXPECT_EQ(notTempEither->ent.classId, "orc");
    auto described = GameEntityMgr::rez("Monster", "orc", "", Json{{"description", "Tall."}});
    EXPECT_EQ(described->ent.description, "Tall.");
    EXPECT_EQ(described->ent.classId, "orc_3");
    // A description map with only "fr" gives no usable text here, so the definition's stays. An
    // empty plain text, by contrast, makes the whole rez fail.
    EXPECT_EQ(
        GameEntityMgr::rez("Monster", "orc", "", Json{{"description", Json::object({{"fr", "x"}})}})
            ->ent.description,
        "A green brute.");
    EXPECT_EQ(GameEntityMgr::rez("Monster", "orc", "", Json{{"description", ""}}), nullptr);
    EXPECT_TRUE(host.log.contains("Cannot Rez: Invalid 'description' value"));
}

// A null list means no condition and matches any entity; an empty list is a condition that nothing
// meets. Callers must keep the two apart.
TEST(Rez, HasAnyTrait) {
    EntitiesFixture host;
    auto orc = GameEntityMgr::rez("Monster", "orc");
    const std::vector<std::string> none;
    const std::vector<std::string> some = {"undead", "greenskin"};
    const std::vector<std::string> other = {"undead"};
    EXPECT_TRUE(orc->hasAnyTrait(nullptr));
    EXPECT_FALSE(orc->hasAnyTrait(&none));
    EXPECT_TRUE(orc->hasAnyTrait(&some));
    EXPECT_FALSE(orc->hasAnyTrait(&other));
}

}  // namespace
}  // namespace cragholm
