/*
 * Checks how a monster is read from its class file, how an instance is built from that definition
 * with overrides, and how its stats, dice, names and lists then behave. Definitions come from
 * f.definition and instances from f.newMonster, and both give a null pointer when the class cannot
 * be used. Timed magic is appended to the fixture's quest with f.live and reaches a stat only when
 * that quest is passed to the getter. Dice and name picks draw from f.random.integers, so a test
 * fills it right before the call that draws.
 */
#include <gtest/gtest.h>

#include "core/files.hpp"
#include "core/settings.hpp"
#include "core/text_bounds.hpp"
#include "entities/registry/item_components.hpp"
#include "world/monster/monster_fixture.hpp"
#include "world/session.hpp"

namespace cragholm {
namespace {

using test::MonsterFixture;

// GoogleTest builds a new object of this class for each test, so the quest, its magic and the log
// lines of one test do not reach the next.
class MonsterTest : public ::testing::Test {
  protected:
    MonsterFixture f;
};

TEST_F(MonsterTest, ClassFileIsReadWhole) {
    auto orc = f.definition("orc");
    ASSERT_TRUE(orc);
    EXPECT_EQ(orc->ent.name, "Orc");
    EXPECT_EQ(orc->race(), "Orc");
    EXPECT_EQ(orc->quest_level, 1);
    EXPECT_EQ(orc->difficulty_class, 2);
    EXPECT_EQ(orc->attack, 3);
    EXPECT_EQ(orc->defense, 2);
    EXPECT_EQ(orc->body, 30);
    // The class's body and mind are starting values as well as ceilings; the tests of overrides
    // and of mind_all rely on the two being equal here.
    EXPECT_EQ(orc->body_max, 30);
    EXPECT_EQ(orc->mind, 4);
    EXPECT_EQ(orc->mind_max, 4);
    EXPECT_EQ(orc->attack_speed, 90);
    EXPECT_EQ(orc->attack_speed_max, 90);
    EXPECT_EQ(orc->fov, 3);
    EXPECT_EQ(orc->death_stain_id, "blood_green");
    EXPECT_FALSE(orc->immunity_magic);

    // The empty entry is skipped; the items belong to a monster, their
    // "Self" and "Enemy" resolved for it.
    ASSERT_EQ(orc->spells.size(), 1u);
    EXPECT_EQ(orc->spells[0]->inventoryItem()->quantity, 2);
    EXPECT_EQ(orc->spells[0]->inventoryItem()->ownerClass, "Monster");
    EXPECT_EQ(orc->spells[0]->magicItem()->magic[0].subject, "Hero");
    ASSERT_EQ(orc->potions.size(), 1u);
    EXPECT_EQ(orc->potions[0]->magicItem()->magic[0].subject, "Monster");

    // ASSERT stops the test where EXPECT would go on, so the lines that follow a checked pointer
    // or size can use it without a null or an index past the end.
    ASSERT_TRUE(orc->loot);
    EXPECT_EQ(orc->loot->gold, 20);
    EXPECT_EQ(orc->loot->weapons.size(), 1u);
    EXPECT_FALSE(orc->always_loot);

    ASSERT_EQ(orc->hitzones.size(), 2u);
    const HitZone& head = orc->hitzones[0];
    EXPECT_EQ(head.id, "head");
    EXPECT_EQ(head.chance, 40);
    EXPECT_EQ(head.name, "Head");
    EXPECT_EQ(head.damage, Json::parse(R"({"body": 150})"));
    EXPECT_EQ(head.frame, (HitZone::Quad{10, 20, 80, 60}));
    EXPECT_EQ(head.rgba, (HitZone::Quad{255, 0, 0, 0.5}));
    EXPECT_EQ(head.lbl_frame, (HitZone::Quad{0, 0, 40, 20}));
    EXPECT_FALSE(head.rgba_h);
    // No text for the current language: the zone is kept without a name.
    EXPECT_EQ(orc->hitzones[1].id, "body");
    EXPECT_FALSE(orc->hitzones[1].name);

    EXPECT_EQ(orc->sounds.sounds,
              (std::map<std::string, std::string>{{"attack", "orc_attack"}, {"die", "orc_die"}}));
    // The raw ids keep "howl", while the exact map above shows that it is not taken over among the
    // sounds.
    EXPECT_EQ(orc->sound_ids["howl"], "orc_howl");

    // A header stops before the items, the loot and the zones.
    auto header = f.definition("orc", true);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->attack, 3);
    EXPECT_TRUE(header->spells.empty());
    EXPECT_TRUE(header->hitzones.empty());
    // The loot object exists even in a header and is merely empty, so it can be used without a
    // null check.
    EXPECT_TRUE(header->loot->holdsNothing());
}

TEST_F(MonsterTest, DefaultsWhereTheFileIsSilent) {
    auto rat = f.definition("rat");
    ASSERT_TRUE(rat);
    // Both fields can be absent, and a file that leaves them out gives no value rather than a
    // number.
    EXPECT_FALSE(rat->quest_level);
    EXPECT_FALSE(rat->difficulty_class);
    EXPECT_EQ(rat->size, (PieceSize{1, 1}));  // [2, 0] is ignored
    EXPECT_EQ(rat->attack_speed, 100);        // 0 is not a speed
    EXPECT_EQ(rat->death_stain_id, "blood_red");
    EXPECT_TRUE(rat->ent.name.empty());
    EXPECT_EQ(f.definition("warden")->size, (PieceSize{2, 2}));
    EXPECT_TRUE(f.definition("warden")->always_loot);  // its loot holds a key
}

// One broken field is enough to refuse the whole class. The definition and the instance are both
// tried, since a rez must fail as well when its class does.
TEST_F(MonsterTest, FaultyClassFilesAreRefusedWithTheirLine) {
    const struct {
        const char* id;
        const char* line;
    } cases[] = {
        {"broken_race", "Invalid 'race' value"},
        {"broken_attack", "Invalid 'attack' value"},
        {"broken_body", "Invalid 'body' value"},
        {"broken_fov", "Invalid 'fov' value"},
        {"broken_range", "Invalid 'attack_range' value"},
        {"broken_movement", "Invalid 'movement' value"},
        {"broken_spell", "Spell class not found"},
        {"broken_potion", "Potion class not found"},
        {"broken_zone_id", "invalid hitzone Id "},
        {"broken_zone_chance", "invalid hitzone chance\tz"},
        {"broken_zone_name", "invalid hitzone name\tz"},
        {"broken_zone_damage", "invalid hitzone damage\tz"},
        {"broken_zone_frame", "invalid hitzone frame\tz"},
        {"broken_zone_rgba", "invalid hitzone rgba\tz"},
        {"broken_zone_rgba_h", "invalid hitzone rgba_h\tz"},
        {"broken_zone_lbl_frame", "invalid hitzone lbl_frame\tz"},
        {"broken_zone_lbl_rgba", "invalid hitzone lbl_rgba\tz"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, or a line left by an earlier class would satisfy the check on the
        // common prefix.
        f.log.lines.clear();
        EXPECT_FALSE(f.definition(c.id)) << c.id;
        EXPECT_FALSE(f.newMonster(c.id)) << c.id;
        EXPECT_TRUE(f.log.contains(std::string("Cannot Load Monster Class source:\t"))) << c.id;
        EXPECT_TRUE(f.log.contains(c.line)) << c.id;
    }
    // A file that is absent is logged with a space before the colon, which tells it from the
    // faulty files above, whose line has the colon right after "source".
    f.log.lines.clear();
    EXPECT_FALSE(f.definition("missing"));
    EXPECT_TRUE(f.log.contains("Cannot Load Monster Class source :"));
}

TEST_F(MonsterTest, TheShownTextsOfAClassFileAreBounded) {
    auto json = loadJSONFile(config().resourcesPath + "common/Monster/orc.json", false);
    ASSERT_TRUE(json);
    // 1 << 20 is 1,048,576 characters, far over the limit of 2000 that the log line names.
    const std::string huge(1u << 20, 'x');
    (*json)["race"]["en"] = huge;
    (*json)["hitzones"][0]["name"]["en"] = huge;
    auto cls = GameEntityMgr::classObject("Monster");
    ASSERT_TRUE(cls);
    // The changed JSON goes straight to the class object's reader, so no huge file has to be kept
    // among the resources. The source name given here is what the log lines must repeat, followed
    // by the field or the zone's id.
    auto orc = std::dynamic_pointer_cast<Monster>(
        cls->fromJSON("huge.json", &*json, "orc", "common", false, nullptr));
    ASSERT_TRUE(orc);
    // An "x" takes one byte, so size(), which counts bytes, equals the number of characters here.
    EXPECT_EQ(orc->race_name.size(), kDataTextMaxCharacters);
    ASSERT_TRUE(orc->hitzones.at(0).name);
    EXPECT_EQ(orc->hitzones[0].name->size(), kDataTextMaxCharacters);
    EXPECT_TRUE(f.log.contains("Texts> Cut a text of more than 2000 characters\thuge.json race"));
    EXPECT_TRUE(f.log.contains("huge.json hitzone head"));
}

TEST_F(MonsterTest, PossessedMonstersHitHarder) {
    // Attack goes from 3 to 15, and an overridden 4 goes to 20, so the fivefold raise is applied
    // after the override and not before it. Defense goes from 2 to 6 in both cases.
    const struct {
        Json option;
        Json overrides;
        int attack;
        int defense;
    } cases[] = {
        {true, Json(), 15, 6}, {true, Json::parse(R"({"attack": 4})"), 20, 6},
        {1, Json(), 15, 6},    {false, Json(), 3, 2},
        {0, Json(), 3, 2},
    };
    for (const auto& c : cases) {
        // The option must be set before the monster is made, because the raise is stored in the
        // new monster's own fields. It passes through flag(), so 1 counts as true and 0 as false.
        session().game_options.monsters_possessed = flag(c.option);
        auto orc = f.newMonster("orc", c.overrides);
        ASSERT_TRUE(orc);
        EXPECT_EQ(orc->attack, c.attack) << c.option << c.overrides;
        EXPECT_EQ(orc->defense, c.defense) << c.option << c.overrides;
    }
    // The definition keeps its values.
    EXPECT_EQ(f.definition("orc")->attack, 3);
}

TEST_F(MonsterTest, OverridesOfTheStats) {
    // Zero is a valid attack but not a valid fov, and an empty stain id is ignored; the ignored
    // ones leave the class's value in place.
    auto orc = f.newMonster("orc", Json::parse(R"({"attack": 0, "body": 50, "mind": 9,
        "attack_speed": 120, "fov": 0, "death_stain_id": ""})"));
    ASSERT_TRUE(orc);
    EXPECT_EQ(orc->attack, 0);
    EXPECT_EQ(orc->get_attack(), 0);
    // With a quest the attack is held at 1 or more even when no magic is in force; without one the
    // plain field comes back. The dice below follow the field, so they are none.
    EXPECT_EQ(orc->get_attack(f.dungeon.get()), 1);
    EXPECT_EQ(orc->rollAttackDice(), 0);
    EXPECT_EQ(orc->body, 50);
    // Overriding body or mind alone moves the maximum along with it.
    EXPECT_EQ(orc->body_max, 50);
    EXPECT_EQ(orc->mind, 9);
    EXPECT_EQ(orc->mind_max, 9);
    EXPECT_EQ(orc->attack_speed, 120);
    EXPECT_EQ(orc->get_attack_speed_max(), 120);
    EXPECT_EQ(orc->fov, 3);  // 0 is no sight range
    EXPECT_EQ(orc->death_stain_id, "blood_green");
    EXPECT_EQ(orc->ent.classId, "orc_1");  // a class variation

    // The maximum alone also works downwards: the class's mind of 4 is cut to the new ceiling of
    // 2.
    auto cut = f.newMonster("orc", Json::parse(R"({"mind_max": 2})"));
    EXPECT_EQ(cut->mind, 2);
    EXPECT_EQ(cut->mind_max, 2);
    auto plain = f.newMonster("orc");
    EXPECT_EQ(plain->ent.classId, "orc");
    // rfind with position 0 can match only at the start, so this checks that the rezId begins with
    // "Monster".
    EXPECT_EQ(plain->rezId.rfind("Monster", 0), 0u);
}

TEST_F(MonsterTest, MagicImmunity) {
    // The immunity of a class cannot be overridden away: warden stays immune against a 0 and
    // remains plain "warden". An orc given a 1 becomes immune and a variation.
    const struct {
        const char* id;
        Json overrides;
        bool immune;
        bool variation;
    } cases[] = {
        {"warden", Json::parse(R"({"immunity_magic": 0})"), true, false},
        {"warden", Json(), true, false},
        {"orc", Json::parse(R"({"immunity_magic": 1})"), true, true},
        {"orc", Json::parse(R"({"immunity_magic": true})"), false, true},
        {"orc", Json::parse(R"({"immunity_magic": false})"), false, false},
    };
    for (const auto& c : cases) {
        auto m = f.newMonster(c.id, c.overrides);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->immunity_magic, c.immune) << c.id << c.overrides;
        // A variation gets a class id of its own, such as orc_1, so a difference from the
        // requested id shows that one was made.
        EXPECT_EQ(m->ent.classId != c.id, c.variation) << c.id << c.overrides;
    }
}

TEST_F(MonsterTest, StatsUnderLiveExpiredAndForeignMagic) {
    auto orc = f.newMonster("orc");
    f.live("Monster", "attack_minus", 10);
    f.live("Monster", "defense_minus", 10);
    f.live("Monster", "speed_plus", 7);
    f.live("Monster", "attack_plus", 50, 0);                      // expired
    f.live("Monster", "defense_plus", 50, 10, "goblin");          // another class
    f.live("Hero", "speed_plus", 50);                             // the hero's
    f.live("Monster", "speed_minus", 2, 10, std::string("orc"));  // this class
    // 3 - 10 is -7, raised to the floor of 1. Counting the expired effect would give 43.
    EXPECT_EQ(orc->get_attack(f.dungeon.get()), 1);
    // Defense has a lower floor than attack: 2 - 10 ends at 0. The goblin's 50 would have made it
    // 42.
    EXPECT_EQ(orc->get_defense(f.dungeon.get()), 0);
    // 90 + 7 - 2 = 95. An effect without a class id applies to every monster, one with an id only
    // to that class, and the hero's 50 is left out.
    EXPECT_EQ(orc->get_attack_speed(f.dungeon.get()), 95);
    EXPECT_EQ(orc->get_attack(), 3);
    EXPECT_EQ(orc->get_defense(), 2);
    // The dice count the fields, not the magic.
    f.random.integers = {1, 3, 4};
    // An attack field of 3 throws three dice, and the faces 1, 3 and 4 are all skulls. The attack
    // of 1 under magic would throw one die and could not reach 3.
    EXPECT_EQ(orc->rollAttackDice(), 3);
}

TEST_F(MonsterTest, MindUnderMagicWalksTheListInOrder) {
    auto orc = f.newMonster("orc");  // mind 4 of 4
    // Plus and minus add up: 4 + 3 - 1 = 6, and 4 - 9 stops at 0. mind_1 and mind_set end the walk
    // with their value, so a later mind_plus 5 leaves 1 and a later mind_1 leaves 7. mind_all
    // gives back the maximum, 4, after a loss of 3. The order of the effects is therefore part of
    // each case.
    const struct {
        std::vector<std::pair<const char*, double>> effects;
        int mind;
    } cases[] = {
        {{}, 4},
        {{{"mind_plus", 3}, {"mind_minus", 1}}, 6},
        {{{"mind_minus", 9}}, 0},
        {{{"mind_plus", 3}, {"mind_1", 0}, {"mind_plus", 5}}, 1},
        {{{"mind_set", 7}, {"mind_1", 0}}, 7},
        {{{"mind_minus", 3}, {"mind_all", 0}}, 4},
    };
    for (const auto& c : cases) {
        // The quest is shared by all cases, so effects left from the one before would be walked
        // first.
        f.dungeon->activeMagic.clear();
        for (const auto& [effect, q] : c.effects)
            f.live("Monster", effect, q);
        EXPECT_EQ(orc->get_mind(f.dungeon.get()), c.mind) << c.effects.size();
    }
    EXPECT_EQ(orc->get_mind(), 4);
}

TEST_F(MonsterTest, Paralysis) {
    auto orc = f.newMonster("orc");
    EXPECT_FALSE(orc->is_paralized(f.dungeon.get()));
    f.live("Monster", "paralize", 0, 5, std::string("goblin"));
    EXPECT_FALSE(orc->is_paralized(f.dungeon.get()));
    // live() still gives this effect a duration of 5, so the ttl of 0 is the only sign that it has
    // run out.
    f.live("Monster", "paralize", 0, 0);  // run out
    EXPECT_FALSE(orc->is_paralized(f.dungeon.get()));
    f.live("Monster", "paralize", 0, 3);
    EXPECT_TRUE(orc->is_paralized(f.dungeon.get()));
    // Without a quest only the monster's own field is asked, which is why setting it below changes
    // the answer.
    EXPECT_FALSE(orc->is_paralized());
    orc->paralized = true;
    EXPECT_TRUE(orc->is_paralized());
}

TEST_F(MonsterTest, NamesFromTheListOrTheRace) {
    EXPECT_EQ(f.newMonster("orc")->ent.name, "Orc");
    // The rat's definition has an empty name, so the text is filled in when the instance is made.
    EXPECT_EQ(f.newMonster("rat")->ent.name, "Rat");
    settingsSET(setting_keys::monsters_name, 1, true);
    // The draw counts from 1, so a 2 picks the second name. Both the setting and a list of names
    // are needed: the rat without a list falls back to its race even with the setting on.
    f.random.integers = {2};
    EXPECT_EQ(f.newMonster("rat", Json::parse(R"({"names": ["Squeak", "Nibbles"]})"))->ent.name,
              "Nibbles");
    EXPECT_EQ(f.newMonster("rat")->ent.name, "Rat");  // no names
    EXPECT_EQ(f.newMonster("orc")->ent.name, "Orc");  // a name of its own
}

TEST_F(MonsterTest, EveryMonsterOwnsItsLists) {
    auto orc = f.newMonster("orc");
    auto other = f.newMonster("orc");
    auto def = f.definition("orc");
    ASSERT_TRUE(orc && other && def);
    // The items are held by pointer, so different pointers mean that the records themselves were
    // copied and not just the list.
    EXPECT_NE(orc->spells[0], def->spells[0]);
    EXPECT_NE(orc->spells[0], other->spells[0]);
    EXPECT_NE(orc->loot->weapons[0], def->loot->weapons[0]);

    // Three kinds of change are tried: a longer list, a field inside an item and a field inside a
    // zone. A shallow copy would pass the first and let the second through to the definition.
    orc->spells.push_back(GameEntityMgr::rez("Spell", "sleep", "common"));
    orc->spells[0]->inventoryItem()->quantity = 9;
    orc->hitzones[0].chance = 5;
    EXPECT_EQ(def->spells.size(), 1u);
    EXPECT_EQ(def->spells[0]->inventoryItem()->quantity, 2);
    EXPECT_EQ(def->hitzones[0].chance, 40);
    EXPECT_EQ(f.newMonster("orc")->spells.size(), 1u);

    // Dropping takes out that very record, once.
    const Entity* potion = orc->potions[0].get();
    // The match is by address. The definition's potion is of the same class, yet it is not in this
    // monster's list and so is not dropped.
    EXPECT_FALSE(orc->dropPotion(def->potions[0].get()));
    EXPECT_TRUE(orc->dropPotion(potion));
    EXPECT_FALSE(orc->dropPotion(potion));
    EXPECT_TRUE(orc->potions.empty());
    // Index 1 is the sleep spell pushed above; the orc's first spell must be the one that stays.
    EXPECT_TRUE(orc->dropSpell(orc->spells[1].get()));
    EXPECT_EQ(orc->spells.size(), 1u);
    EXPECT_FALSE(orc->dropSpell(nullptr));
}

TEST_F(MonsterTest, OverridingItemsLootAndSounds) {
    // A list or loot given here replaces the class's own instead of adding to it: one spell
    // remains, an empty array removes the potions, and the loot loses its 20 gold.
    auto orc = f.newMonster("orc", Json::parse(R"({
        "spells": [{"class": "sleep"}], "potions": [],
        "loot": {"key": "gold"}, "always_loot": 0,
        "sound_ids": {"defend": "orc_block"}})"));
    ASSERT_TRUE(orc);
    ASSERT_EQ(orc->spells.size(), 1u);
    EXPECT_EQ(orc->spells[0]->ent.baseClassId, "sleep");
    // The subject is resolved for a monster in overriding items too, not only in those of the
    // class file.
    EXPECT_EQ(orc->spells[0]->magicItem()->magic[0].subject, "Hero");
    EXPECT_TRUE(orc->potions.empty());
    EXPECT_EQ(orc->loot->key, "gold");
    EXPECT_FALSE(orc->loot->gold);
    EXPECT_FALSE(orc->always_loot);  // 0 is present and not false
    EXPECT_EQ(orc->sounds.sounds.at("defend"), "orc_block");

    // With no always_loot given, a key in the loot turns it on, so a monster holding a key always
    // leaves it.
    auto keyed = f.newMonster("orc", Json::parse(R"({"loot": {"key": "gold"}})"));
    EXPECT_TRUE(keyed->always_loot);

    // A bad item in an override refuses the whole monster instead of giving one without the item,
    // and the line names the class that was asked for.
    f.log.lines.clear();
    EXPECT_FALSE(f.newMonster("orc", Json::parse(R"({"potions": [{"class": "nothing"}]})")));
    EXPECT_TRUE(f.log.contains("Cannot Rez Monster Class:\torc\tPotion class not found"));
}

TEST_F(MonsterTest, DiceCountBlackFaces) {
    auto warden = f.newMonster("warden");  // attack 4, defense 4
    // Black faces 1 to 6: skull, shield, skull, skull, shield, blank.
    f.random.integers = {1, 2, 4, 6};
    EXPECT_EQ(warden->rollAttackDice(), 2);
    // Defense counts shields: 2 and 5, while the skull on 1 no longer counts.
    f.random.integers = {2, 5, 1, 6};
    EXPECT_EQ(warden->rollDefenseDice(), 2);
    warden->defense = 0;
    // With no dice to throw no number may be drawn, or the sequence would shift for whatever rolls
    // next.
    const auto draws = f.random.integerDraws;
    EXPECT_EQ(warden->rollDefenseDice(), 0);
    EXPECT_EQ(f.random.integerDraws, draws);
}

TEST_F(MonsterTest, LootTraits) {
    auto warden = f.newMonster("warden", Json::parse(R"({"tag": "boss"})"));
    const auto traits = warden->monsterLootTraits();
    ASSERT_TRUE(traits);
    EXPECT_EQ(traits->baseClassId, "warden");
    // The width is the first number of the warden's size of 2 by 2.
    EXPECT_EQ(traits->width, 2);
    EXPECT_TRUE(traits->tagged);
    // A monster made without a tag still has traits; only the flag is off.
    EXPECT_FALSE(f.newMonster("rat")->monsterLootTraits()->tagged);
    EXPECT_EQ(f.newMonster("orc")->monsterLootTraits()->difficulty_class, 2);
}

}  // namespace
}  // namespace cragholm
