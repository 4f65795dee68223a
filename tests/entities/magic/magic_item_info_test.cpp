/*
 * Checks how a list of magic effects is condensed into one MagicItemInfo of counts, points and
 * flags. The outcome depends on who casts and who is the enemy, on the order of the records and on
 * whether the caster's maxima are known. A table covers the effects seen from a monster fighting a
 * hero, and a second test swaps the sides.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/magic/magic_item_info.hpp"

namespace cragholm {
namespace {

// Holds just the three fields the summary reads. As this type is local to the test, the function
// under test has to accept any record type with these members.
struct Rec {
    std::string subject;
    std::string effect;
    double quantity = 0;
};

// Fixes the sides for the table: "Monster" is the caster, so it equals "Self", and "Hero" is the
// enemy. Without own, the caster's maxima are unknown.
MagicItemInfo summary(const std::vector<Rec>& records,
                      std::optional<MagicInfoMaxima> own = std::nullopt) {
    return summarizeMagicRecords(records, "Monster", "Hero", own);
}

TEST(MagicItemInfo, Summaries) {
    struct Case {
        const char* what;
        std::vector<Rec> records;
        std::optional<MagicInfoMaxima> own;
        MagicItemInfo expected;
    };
    // Body maximum 12 and mind maximum 7; they differ so that a mix-up of the two would show.
    const MagicInfoMaxima maxima{12, 7};
    // Starts from a default summary and changes just the named fields. The comparison covers the
    // whole value, so a count or flag set by mistake fails the row as well.
    auto with = [](auto change) {
        MagicItemInfo info;
        change(info);
        return info;
    };
    const std::vector<Case> cases = {
        {"no records", {}, {}, {}},
        {"enemy body_minus", {{"Enemy", "body_minus", 4}}, {}, with([](auto& i) { i.attack = 1; })},
        {"the enemy named directly", {{"Hero", "body_1"}}, {}, with([](auto& i) { i.attack = 1; })},
        {"enemy mind effects",
         {{"Enemy", "mind_1"}, {"Enemy", "mind_set"}, {"Enemy", "mind_minus", 2}},
         {},
         with([](auto& i) {
             // Three records against the enemy's mind count 3 attacks, but just mind_minus raises
             // the flag.
             i.attack = 3;
             i.mind_minus = true;
         })},
        {"enemy attack and defense taken",
         {{"Enemy", "attack_minus", 2}, {"Enemy", "defense_minus", 3}, {"Enemy", "speed_minus", 9}},
         {},
         with([](auto& i) {
             // The speed loss counts as an attack, making three, but its 9 shows up in no points
             // field.
             i.attack = 3;
             i.attack_points = 2;
             i.defense_points = 3;
         })},
        {"paralyse", {{"Enemy", "paralize"}}, {}, with([](auto& i) {
             i.attack = 1;
             i.paralize = true;
         })},
        {"heal then set: the set replaces",
         {{"Self", "body_plus", 3}, {"Self", "body_set", 5}},
         {},
         with([](auto& i) {
             // Both records count, yet the 5 replaces the 3 collected before it.
             i.healing = 2;
             i.healing_points = 5;
         })},
        {"set then heal: the heal adds",
         {{"Self", "body_set", 5}, {"Monster", "body_plus", 3}},
         {},
         with([](auto& i) {
             // In the other order the points add up to 5 + 3 = 8. "Monster" names the caster and
             // works like "Self".
             i.healing = 2;
             i.healing_points = 8;
         })},
        {"body_all without an entity", {{"Self", "body_all"}}, {}, with([](auto& i) {
             // The effect still counts, but without maxima there is no number of points to give.
             i.healing = 1;
         })},
        {"body_all and mind_all with an entity",
         {{"Self", "body_all"}, {"Self", "mind_all"}},
         maxima,
         with([](auto& i) {
             i.healing = 1;
             i.healing_points = 12;
             i.mind = 1;
             i.mind_points = 7;
         })},
        {"mind_set gives the maximum, replacing",
         {{"Self", "mind_plus", 2}, {"Self", "mind_set", 99}},
         maxima,
         with([](auto& i) {
             // The points are the caster's maximum of 7; neither the record's 99 nor the earlier 2
             // is used.
             i.mind = 2;
             i.mind_points = 7;
         })},
        {"mind_set without an entity",
         {{"Self", "mind_plus", 2}, {"Self", "mind_set", 99}},
         {},
         with([](auto& i) {
             // With no maximum known, mind_set adds to the count and leaves the 2 points as they
             // were.
             i.mind = 2;
             i.mind_points = 2;
         })},
        {"strengthening itself",
         {{"Self", "attack_plus", 2},
          {"Self", "defense_plus", 3},
          {"Self", "speed_plus", 20},
          {"Self", "immunity_magic"}},
         {},
         with([](auto& i) {
             // All four records count as defense, even attack_plus, whose quantity still goes to
             // attack_points.
             i.defense = 4;
             i.attack_points = 2;
             i.defense_points = 3;
             i.speed_points = 20;
             i.immunity_magic = true;
         })},
        {"effects on the wrong side count nothing",
         {{"Self", "body_minus", 3},
          {"Enemy", "body_plus", 3},
          {"Self", "paralize"},
          {"Enemy", "immunity_magic"},
          {"Self", "kill"}},
         {},
         {}},
        {"another subject changes nothing",
         {{"Dungeon", "door_open"}, {"Dungeon", "body_minus", 3}},
         {},
         {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(summary(c.records, c.own), c.expected) << c.what;
}

TEST(MagicItemInfo, SidesFollowTheCaller) {
    // The same spell summarised for the hero against a monster.
    const std::vector<Rec> records = {{"Enemy", "body_minus"}, {"Self", "body_plus", 4}};
    // "Hero" is now the caster, so "Enemy" stands for the monster. The body_minus without a
    // quantity still counts as one attack.
    const auto forHero = summarizeMagicRecords(records, "Hero", "Monster", std::nullopt);
    EXPECT_EQ(forHero.attack, 1);
    EXPECT_EQ(forHero.healing, 1);
    EXPECT_EQ(forHero.healing_points, 4);
    // Subjects already resolved to the hero count against a monster caster.
    const std::vector<Rec> bound = {{"Hero", "body_plus", 4}};
    // "Hero" is the enemy in this call, and healing the enemy counts nothing.
    EXPECT_EQ(summarizeMagicRecords(bound, "Monster", "Hero", std::nullopt).healing, 0);
}

}  // namespace
}  // namespace cragholm
