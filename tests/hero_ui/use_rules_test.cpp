// The use rules over the game's own items: the first rule that applies
// decides, with its reason and whether the slot is forced to show as
// disabled.
#include <gtest/gtest.h>

#include "entities/magic/magic.hpp"
#include "hero_ui/use_rules.hpp"
#include "support/hero_ui/hero_ui_fixture.hpp"

namespace cragholm {
namespace {

// A table of cases is run through useVerdict, and a second test checks the wording of a refusal,
// heldWeaponExcludes and god mode. Each case's setup changes a fresh hero or monster and returns
// the item asked about; the loop then builds the context from the case's flags and compares the
// whole verdict. Because the first matching rule decides, a case has to satisfy the rules tried
// before the one it is after, which is why many setups raise mind and mana.
class UseRulesTest : public ::testing::Test, public test::HeroUiFixture {};

// Filled by position, with three flags in a row: quest, monster, chest. Swapping two of them still
// compiles and silently asks another question. A case that leaves out the last member expects no
// forced sign.
struct Case {
    const char* name;
    // Sets the hero (and the world) up and returns the item asked about.
    std::function<std::shared_ptr<Entity>(Hero&, Monster&)> setup;
    bool withQuest = false;
    // The setup receives the goblin either way. This flag decides whether the context carries it,
    // that is, whether there is a monster to aim at.
    bool withMonster = false;
    bool chest = false;
    // An empty string is a third outcome: refused without any reason, as the torch is.
    std::string reason;  // "ok" when usable
    bool forced = false;
};

TEST_F(UseRulesTest, TheFirstRuleThatAppliesDecides) {
    const std::vector<Case> cases = {
        {"another class's staff", [](Hero& h, Monster&) { return give(h, "Weapon", "staff"); },
         false, false, false, "hero_class_restriction", true},
        {"the held weapon",
         [](Hero& h, Monster&) {
             // The very object that is held is returned, so the question is about that weapon and
             // not about a second longsword.
             h.selectedWeapon = give(h, "Weapon", "longsword");
             return h.selectedWeapon;
         },
         false, false, false, "already_equipped"},
        {"a worn-out weapon",
         [](Hero& h, Monster&) {
             // The overridden num_attack leaves the sword with no uses, which is reported as an
             // empty quantity.
             return give(h, "Weapon", "rusty_sword", 1, {{"num_attack", 0}});
         },
         false, false, false, "quantity_empty"},
        {"a weapon heavier than the stamina",
         [](Hero& h, Monster&) {
             // The warhammer needs 5 stamina: 4 is refused here, and exactly 5 passes in the next
             // case.
             h.stamina = 4;
             return give(h, "Weapon", "warhammer");
         },
         false, false, false, "need_stamina"},
        {"a weapon the stamina carries",
         [](Hero& h, Monster&) {
             h.stamina = 5;
             return give(h, "Weapon", "warhammer");
         },
         false, false, false, "ok"},
        {"a worn shield while an axe is held",
         [](Hero& h, Monster&) {
             // give() also puts armour on, so this shield is worn as well as excluded by the axe.
             // The expected reason shows that the weapon's restriction is tried before
             // already_equipped.
             h.selectedWeapon = give(h, "Weapon", "battle_axe");
             return give(h, "Armor", "round_shield");
         },
         false, false, false, "weapon_restriction", true},
        {"a carried shield while an axe is held and none is worn",
         [](Hero& h, Monster&) {
             h.selectedWeapon = give(h, "Weapon", "battle_axe");
             // Made with item() and pushed into the inventory by hand, the shield is carried but
             // not worn, and the axe then does not stand in its way.
             auto shield = item("Armor", "round_shield");
             h.inventory.push_back(shield);
             return shield;
         },
         false, false, false, "ok"},
        {"the worn helmet", [](Hero& h, Monster&) { return give(h, "Armor", "iron_helm"); }, false,
         false, false, "already_equipped"},
        {"a spell above the hero's mind",
         [](Hero& h, Monster&) {
             // Plenty of mana, a quest and a monster leave the warrior's low mind as the obstacle.
             h.mana = 50;
             return give(h, "Spell", "lightning");
         },
         true, true, false, "need_mind"},
        {"a timed spell outside a quest",
         [](Hero& h, Monster&) {
             // Mind 9 and mana 50 take the need_mind and need_mana rules out of play, here and in
             // the attack spell cases that follow.
             h.mind = 9;
             h.mana = 50;
             return give(h, "Spell", "shield_of_faith");
         },
         false, false, false, "need_dungeon"},
        {"an attack spell with no monster",
         [](Hero& h, Monster&) {
             h.mind = 9;
             h.mana = 50;
             return give(h, "Spell", "fireball");
         },
         true, false, false, "need_monster"},
        {"an attack spell at an immune monster",
         [](Hero& h, Monster& m) {
             h.mind = 9;
             h.mana = 50;
             // The goblin's immunity stops a spell that names no monster class. Compare the case
             // below where the spell names the goblin.
             m.immunity_magic = true;
             return give(h, "Spell", "fireball");
         },
         true, true, false, "monster_immunity_magic"},
        {"a spell for another monster class",
         [](Hero& h, Monster&) {
             h.mind = 9;
             h.mana = 50;
             auto spell = give(h, "Spell", "fireball");
             // The spell is narrowed to trolls while the context holds a goblin, so the class
             // decides even though a monster is present.
             spell->magicItem()->magic[0].subjectClassId = "troll";
             return spell;
         },
         true, true, false, "need_monster_class"},
        {"a spell for this monster class, immune or not",
         [](Hero& h, Monster& m) {
             h.mind = 9;
             h.mana = 50;
             // The monster is immune again, but the spell now names its class, and that match
             // outweighs the immunity.
             m.immunity_magic = true;
             auto spell = give(h, "Spell", "fireball");
             spell->magicItem()->magic[0].subjectClassId = "goblin";
             return spell;
         },
         true, true, false, "ok"},
        {"a potion for another hero class",
         [](Hero& h, Monster&) {
             auto potion = give(h, "Potion", "healing_potion");
             // The potion's effect is narrowed to wizards, so the warrior drinking it is refused
             // by the effect's class and not by the item's type.
             potion->magicItem()->magic[0].subjectClassId = "wizard";
             return potion;
         },
         false, false, false, "need_hero_class"},
        {"a pet summoned while a pet is worn",
         [](Hero& h, Monster&) {
             h.mind = 9;
             h.mana = 50;
             // The dog is put on first; the wolf would be a second pet.
             give(h, "Armor", "war_dog");
             return give(h, "Spell", "summon_wolf");
         },
         true, false, false, "already_has_pet"},
        {"a resurrection with no mana",
         [](Hero& h, Monster&) {
             h.mind = 9;
             // Resurrection is accepted with an empty mana pool, although the heal below is
             // refused for lack of mana.
             h.mana = 0;
             return give(h, "Spell", "resurrection");
         },
         true, false, false, "ok"},
        {"a healing spell with too little mana",
         [](Hero& h, Monster&) {
             h.mind = 9;
             // The heal costs 2: a mana of 1 is refused here, and exactly 2 passes in the next
             // case.
             h.mana = 1;
             return give(h, "Spell", "heal");
         },
         false, false, false, "need_mana"},
        {"a healing spell with its mana",
         [](Hero& h, Monster&) {
             h.mind = 9;
             h.mana = 2;
             // One point below the maximum gives the spell something to heal. At full body the
             // same spell and mana end in full_health, as the case after this shows.
             h.body = h.body_max - 1;
             return give(h, "Spell", "heal");
         },
         false, false, false, "ok"},
        {"a healing spell with its mana at full body",
         [](Hero& h, Monster&) {
             h.mind = 9;
             h.mana = 2;
             h.body = h.body_max;
             return give(h, "Spell", "heal");
         },
         false, false, false, "full_health"},
        {"a healing potion at full body, in a fight",
         [](Hero& h, Monster&) {
             // The quest and the monster are both present, so being in a fight does not lift the
             // full body rule.
             h.body = h.body_max;
             return give(h, "Potion", "greater_healing_potion");
         },
         true, true, false, "full_health"},
        {"a healing potion one point short of full",
         [](Hero& h, Monster&) {
             h.body = h.body_max - 1;
             return give(h, "Potion", "healing_potion");
         },
         false, false, false, "ok"},
        {"a potion that heals and strengthens, at full body",
         [](Hero& h, Monster&) {
             h.body = h.body_max;
             auto potion = give(h, "Potion", "healing_potion");
             // The effect is copied by value, so changing the copy leaves the healing effect as it
             // was. With a second effect that is not healing, the potion is still of use at full
             // body.
             Magic strength = potion->magicItem()->magic[0];
             strength.effect = "attack_plus";
             potion->magicItem()->magic.push_back(strength);
             return potion;
         },
         false, false, false, "ok"},
        {"a timed heal at full body",
         [](Hero& h, Monster&) {
             h.body = h.body_max;
             auto potion = give(h, "Potion", "healing_potion");
             // A heal with a duration is not refused for a full body. The case has a quest because
             // timed magic needs one, as shield_of_faith shows.
             potion->magicItem()->magic[0].duration = 3;
             return potion;
         },
         true, false, false, "ok"},
        {"a monster potion outside fights",
         [](Hero& h, Monster&) {
             auto potion = give(h, "Potion", "healing_potion");
             // Aimed at a monster, the potion needs one in the context, and being in a quest is
             // not enough.
             potion->magicItem()->magic[0].subject = "Monster";
             return potion;
         },
         true, false, false, "need_monster"},
        {"an article", [](Hero& h, Monster&) { return give(h, "Article", "torch"); }, false, false,
         false, ""},
        {"a pet into the chest", [](Hero& h, Monster&) { return give(h, "Armor", "war_dog"); },
         false, false, true, "pets_transfer_chest"},
        {"a worn helmet into the chest",
         [](Hero& h, Monster&) { return give(h, "Armor", "iron_helm"); }, false, false, true, "ok"},
        {"another class's staff into the chest",
         [](Hero& h, Monster&) { return give(h, "Weapon", "staff"); }, false, false, true,
         "hero_class_restriction", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hero and monster are made anew for each case, so stamina, immunity or equipment set by
        // one setup cannot leak into the next.
        auto hero = currentHero("warrior");
        auto goblin = monster("goblin");
        auto it = c.setup(*hero, *goblin);
        // A missing item ends the whole test here, leaving the later cases unrun, since the item
        // is dereferenced below.
        ASSERT_TRUE(it);
        auto dungeon = quest();
        // The context borrows the hero, the dungeon and the goblin, which the loop body keeps
        // alive past the verdict. The mind is read after the setup, so a raised value counts.
        const UseContext context{*hero, c.withQuest ? dungeon.get() : nullptr,
                                 c.withMonster ? goblin.get() : nullptr, c.chest,
                                 static_cast<double>(hero->get_mind())};
        const UseVerdict v = useVerdict(*it, context);
        EXPECT_EQ(v.canUse, c.reason == "ok");
        // The word "ok" exists in the table alone. A usable item's verdict carries an empty
        // reason.
        EXPECT_EQ(v.reason, c.reason == "ok" ? "" : c.reason);
        EXPECT_EQ(v.forceDisplayDisableSign, c.forced);
        // The torch's refusal has no reason, so no text is demanded for it.
        if (!v.canUse && !c.reason.empty()) {
            EXPECT_FALSE(v.reasonText.empty());
        }
    }
}

TEST_F(UseRulesTest, TheWeaponRestrictionNamesTheHeldWeaponAndGodModeAllowsAll) {
    auto hero = currentHero("warrior");
    hero->selectedWeapon = give(*hero, "Weapon", "battle_axe");
    auto shield = give(*hero, "Armor", "round_shield");
    const UseContext context{*hero, nullptr, nullptr, false, 0};
    // The text names the weapon as the player sees it, not by its class id.
    EXPECT_EQ(useVerdict(*shield, context).reasonText, "Cannot be used together with Battle Axe.");
    // The exclusion goes by the kind of armour: an axe in hand rules out a shield but leaves the
    // head free.
    EXPECT_TRUE(heldWeaponExcludes(*hero, "shield"));
    EXPECT_FALSE(heldWeaponExcludes(*hero, "head"));

    // The context made earlier is used again below, so the verdict must consult the mode when it
    // is asked.
    config().GodMode = true;
    auto staff = give(*hero, "Weapon", "staff");
    auto torch = give(*hero, "Article", "torch");
    // Without the mode these four would be refused in different ways: by the held weapon, by
    // class, without a reason, and as already equipped. With it, each must equal a default-made
    // verdict.
    for (const auto& it : {shield, staff, torch, hero->selectedWeapon})
        EXPECT_EQ(useVerdict(*it, context), UseVerdict{}) << it->ent.classId;
}

}  // namespace
}  // namespace cragholm
