/*
 * Loads characters in two ways and checks the result: npc() makes instances with optional JSON
 * overrides, while GameEntityMgr::getBaseClass returns the definition, or only its header. Each
 * test builds a CharactersFixture first, because loading is reached through static calls and what
 * was refused is read back from the fixture's log. The table tests build a new fixture for each
 * row, so a line logged for one row cannot satisfy the next. The last test runs a loaded talk
 * action against a small item holder.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "characters_fixture.hpp"
#include "core/text_bounds.hpp"
#include "entities/characters/non_playing_character.hpp"
#include "entities/registry/item_components.hpp"

namespace cragholm {
namespace {

using test::CharactersFixture;

// Gives null when the definition or an override is refused, so tests assert the pointer before
// they read from it. The fixture has to exist before this is called.
std::shared_ptr<NonPlayingCharacter> npc(const std::string& id, const Json& overrides = Json()) {
    return CharactersFixture::rez<NonPlayingCharacter>(id, overrides);
}

TEST(NonPlayingCharacter, DefinitionKeys) {
    CharactersFixture host;
    auto merchant = npc("merchant");
    ASSERT_TRUE(merchant);
    EXPECT_EQ(merchant->ent.classId, "merchant");
    EXPECT_EQ(merchant->action_label_talk, "Chat");
    EXPECT_EQ(merchant->action_label_shop, "Trade");
    EXPECT_FALSE(merchant->notalk);
    EXPECT_FALSE(merchant->talked);
    ASSERT_TRUE(merchant->loot);
    EXPECT_EQ(merchant->loot->gold, 20);
    EXPECT_FALSE(merchant->loot->gold_min);  // not below gold
    EXPECT_EQ(merchant->loot->potions.size(), 1u);
    // The outer braces make the vector and the inner pair makes one action, so exactly one action
    // with the parameter "quest" is expected.
    EXPECT_EQ(merchant->talk_actions, (std::vector<NPCAction>{{"drop_article", "quest"}}));
    EXPECT_TRUE(host.log.contains("Added Talk Action:drop_article | quest"));
    EXPECT_EQ(merchant->sounds.sounds.at("talk"), "merchant_hello");
    ASSERT_TRUE(merchant->shop);
    // items() gives a pointer that is null when there is no such list, hence the assert before the
    // list is read. Armour is looked up by class and kind, the rest by class alone.
    ASSERT_TRUE(merchant->shop->items("Weapon"));
    EXPECT_EQ(merchant->shop->items("Weapon")->size(), 1u);
    EXPECT_EQ(merchant->shop->items("Weapon")->at(0)->inventoryItem()->price, 50);
    EXPECT_EQ(merchant->shop->items("Armor", "body")->size(), 1u);
    EXPECT_EQ(merchant->shop->items("Armor", "head")->size(), 2u);

    // Talkative unless notalk is 1 or true; a size of 0 by 3 is ignored.
    auto hermit = npc("hermit");
    ASSERT_TRUE(hermit);
    EXPECT_FALSE(hermit->notalk);
    EXPECT_EQ(hermit->size, (PieceSize{1, 1}));
    EXPECT_TRUE(npc("mute")->notalk);
    // The label is optional: this checks that it is absent, which is not the same as an empty
    // text.
    EXPECT_FALSE(npc("mute")->action_label_talk);

    // A header stops before the loot, actions, sounds and shop.
    auto header = std::dynamic_pointer_cast<NonPlayingCharacter>(
        GameEntityMgr::getBaseClass("NonPlayingCharacter", "merchant", "", true));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->action_label_shop, "Trade");
    // The labels are read before the point where a header stops, so "Trade" is there while these
    // later parts are still empty.
    EXPECT_TRUE(header->talk_actions.empty());
    EXPECT_FALSE(header->shop);
}

TEST(NonPlayingCharacter, RefusedDefinitions) {
    struct Case {
        const char* id;
        // Each of these has to be in the log. A bad talk action leaves two lines, one from the
        // action and one from the character that held it.
        std::vector<std::string> logged;
    };
    const std::vector<Case> cases = {
        {"demanding",
         {"Cannot Load NPCAction class - Action requires parameter:\tdrop_article",
          "Cannot Load NPC Class File:\tresources/common/NonPlayingCharacter/demanding.json\t"
          "Invalid 'talk_action' value"}},
        {"confused",
         {"Cannot Load NPCAction class - invalid Action:\tdance",
          "Cannot Load NPC Class File:\tresources/common/NonPlayingCharacter/confused.json"}},
        {"mislabelled",
         {"Cannot Load NonPlayingCharacter Class source:\tresources/common/NonPlayingCharacter/"
          "mislabelled.json\tInvalid 'action_label_shop' value"}},
        {"nobody", {"Cannot Load NonPlayingCharacter Class source :"}},
    };
    for (const auto& c : cases) {
        CharactersFixture host;
        EXPECT_FALSE(npc(c.id)) << c.id;
        for (const auto& line : c.logged)
            EXPECT_TRUE(host.log.contains(line)) << c.id << ": " << line;
    }
}

TEST(NonPlayingCharacter, LabelsAreInTheCurrentLanguage) {
    CharactersFixture host;
    // Set after the fixture and before the first load, since the label's text is picked while the
    // character is being built. Changing the language later would not test that choice.
    settingsSET(setting_keys::lang, "de", true);
    // The shop label has no German text.
    EXPECT_FALSE(npc("merchant"));
    // Only the end of the logged line is given here; the part before it names the source.
    EXPECT_TRUE(host.log.contains("Invalid 'action_label_shop' value"));
    auto hermit = npc("hermit", Json{{"action_label_talk", {{"en", "Talk"}, {"de", "Reden"}}}});
    ASSERT_TRUE(hermit);
    EXPECT_EQ(hermit->action_label_talk, "Reden");
}

TEST(NonPlayingCharacter, HugeLabelsAreBounded) {
    CharactersFixture host;
    // 1u << 20 is 1,048,576 characters, far over the limit of 2000. Such a label is cut and logged
    // but does not refuse the character.
    const std::string huge(1u << 20, 'x');
    auto hermit = npc("hermit", Json{{"action_label_talk", {{"en", huge}}}});
    ASSERT_TRUE(hermit);
    ASSERT_TRUE(hermit->action_label_talk);
    EXPECT_EQ(hermit->action_label_talk->size(), kDataTextMaxCharacters);
    EXPECT_TRUE(
        host.log.contains("Texts> Cut a text of more than 2000 characters\thermit "
                          "action_label_talk"));
}

TEST(NonPlayingCharacter, Overrides) {
    struct Case {
        const char* id;
        const char* overrides;
        // True when the instance must get a class id other than the one it was made from.
        bool variation;
        // Nothing here means that the label must be absent.
        std::optional<std::string> talkLabel, shopLabel;
        bool notalk;
        std::size_t actions;
        std::optional<long long> lootGold;  // nothing: no loot at all
        std::optional<std::string> lootKey;
        bool always;
        bool shop;
        // Empty when the character has no "talk" sound at all.
        std::string talkSound;
    };
    const std::vector<Case> cases = {
        {"merchant", "{}", false, "Chat", "Trade", false, 1, 20, std::nullopt, false, true,
         "merchant_hello"},
        {"merchant", R"({"action_label_shop": {"en": "Barter"}})", true, "Chat", "Barter", false, 1,
         20, std::nullopt, false, true, "merchant_hello"},
        {"merchant", R"({"notalk": 1})", true, "Chat", "Trade", true, 1, 20, std::nullopt, false,
         true, "merchant_hello"},
        {"merchant", R"({"notalk": 0})", false, "Chat", "Trade", false, 1, 20, std::nullopt, false,
         true, "merchant_hello"},
        {"mute", R"({"notalk": false, "action_label_talk": {"en": "Try"}})", true, "Try",
         std::nullopt, true, 0, std::nullopt, std::nullopt, false, false, ""},
        {"merchant", R"({"talk_actions": []})", true, "Chat", "Trade", false, 0, 20, std::nullopt,
         false, true, "merchant_hello"},
        {"merchant", R"({"talk_actions": [{"action": "drop_article", "param": "a"},
                                          {"action": "drop_article", "param": "b"}]})",
         true, "Chat", "Trade", false, 2, 20, std::nullopt, false, true, "merchant_hello"},
        {"merchant", R"({"loot": {"key": "bronze"}})", true, "Chat", "Trade", false, 1,
         std::nullopt, "bronze", true, true, "merchant_hello"},
        {"merchant", R"({"loot": {"gold": 4}, "always_loot": 1})", true, "Chat", "Trade", false, 1,
         4, std::nullopt, true, true, "merchant_hello"},
        {"merchant", R"({"loot": {"key": "bronze"}, "always_loot": 0})", true, "Chat", "Trade",
         false, 1, std::nullopt, "bronze", false, true, "merchant_hello"},
        {"hermit", R"({"loot": {"gold": 4}})", true, std::nullopt, std::nullopt, false, 0, 4,
         std::nullopt, false, false, ""},
        {"merchant", R"({"shop": {}})", true, "Chat", "Trade", false, 1, 20, std::nullopt, false,
         false, "merchant_hello"},
        {"merchant", R"({"shop": {"weapons": [{"class": "nosuch"}]}})", true, "Chat", "Trade",
         false, 1, 20, std::nullopt, false, false, "merchant_hello"},
        {"hermit", R"({"shop": {"potions": [{"class": "healing"}]}})", true, std::nullopt,
         std::nullopt, false, 0, std::nullopt, std::nullopt, false, true, ""},
        {"merchant", R"({"sound_ids": {"talk": "merchant_hello"}})", false, "Chat", "Trade", false,
         1, 20, std::nullopt, false, true, "merchant_hello"},
        {"merchant", R"({"sound_ids": {"talk": "hey"}})", true, "Chat", "Trade", false, 1, 20,
         std::nullopt, false, true, "hey"},
    };
    for (const auto& c : cases) {
        CharactersFixture host;
        const std::string what = std::string(c.id) + " " + c.overrides;
        auto character = npc(c.id, Json::parse(c.overrides));
        ASSERT_TRUE(character) << what;
        // An override makes a variation only if it changes something. For the merchant, notalk 0
        // and the sound "merchant_hello" repeat the definition and keep the id; notalk 1 and "hey"
        // do not.
        EXPECT_EQ(character->ent.classId != c.id, c.variation) << what;
        EXPECT_EQ(character->action_label_talk, c.talkLabel) << what;
        EXPECT_EQ(character->action_label_shop, c.shopLabel) << what;
        // The mute row passes notalk false and still expects true: an override can silence a
        // character but does not make a mute one talk.
        EXPECT_EQ(character->notalk, c.notalk) << what;
        // An override replaces the whole list. The merchant has one action; two in the override
        // give 2, not 3, and an empty list gives 0.
        EXPECT_EQ(character->talk_actions.size(), c.actions) << what;
        // Loot is replaced as a whole too: with only the key "bronze" given, the merchant's 20
        // gold is gone and not merged in.
        EXPECT_EQ(character->loot.has_value(), c.lootGold || c.lootKey) << what;
        if (character->loot) {
            EXPECT_EQ(character->loot->gold, c.lootGold) << what;
            EXPECT_EQ(character->loot->key, c.lootKey) << what;
        }
        // Replacing the merchant's loot turns always_loot on unless the override also says
        // always_loot 0. The hermit, whose own loot is empty, gets 4 gold with the flag still off.
        EXPECT_EQ(character->always_loot, c.always) << what;
        // An empty shop, or one whose only item has an unknown class, takes the merchant's shop
        // away without refusing the character.
        EXPECT_EQ(character->shop != nullptr, c.shop) << what;
        const auto talk = character->sounds.sounds.find("talk");
        // Uses find because at() would throw for the rows without a talk sound.
        EXPECT_EQ(talk == character->sounds.sounds.end() ? "" : talk->second, c.talkSound) << what;
    }
}

TEST(NonPlayingCharacter, InvalidOverridesAreRefused) {
    struct Case {
        const char* overrides;
        const char* logged;
    };
    // One bad value refuses the whole instance; there is no fallback to the definition's value. A
    // label needs an object with a text in the current language that is not empty. Bad labels are
    // logged with "Cannot Rez" and bad talk actions with "Cannot Load", so the prefix depends on
    // the key.
    const std::vector<Case> cases = {
        {R"({"action_label_talk": {"fr": "Parler"}})",
         "Cannot Rez NPC Class:\tmerchant\tInvalid 'action_label_talk' value"},
        {R"({"action_label_talk": "Chat"})",
         "Cannot Rez NPC Class:\tmerchant\tInvalid 'action_label_talk' value"},
        {R"({"action_label_shop": {"en": ""}})",
         "Cannot Rez NPC Class:\tmerchant\tInvalid 'action_label_shop' value"},
        {R"({"talk_actions": [{"action": "drop_article", "param": ""}]})",
         "Cannot Load NPC Class:\tmerchant\tInvalid 'talk_action' value"},
        {R"({"talk_actions": [null]})",
         "Cannot Load NPC Class:\tmerchant\tInvalid 'talk_action' value"},
    };
    for (const auto& c : cases) {
        CharactersFixture host;
        EXPECT_FALSE(npc("merchant", Json::parse(c.overrides))) << c.overrides;
        EXPECT_TRUE(host.log.contains(c.logged)) << c.overrides;
    }
}

TEST(NonPlayingCharacter, EmptyLootIsNoLoot) {
    CharactersFixture host;
    // The definition keeps its (empty) record; its instances have none.
    auto definition = std::dynamic_pointer_cast<NonPlayingCharacter>(
        GameEntityMgr::getBaseClass("NonPlayingCharacter", "hermit"));
    // The && keeps a null definition from being read.
    ASSERT_TRUE(definition && definition->loot);
    EXPECT_FALSE(npc("hermit")->loot);
    // An empty object as override removes the merchant's 20 gold and its potion for this instance.
    EXPECT_FALSE(npc("merchant", Json{{"loot", Json::object()}})->loot);
    // A merchant made afterwards still has its potion, so the override above did not reach the
    // shared definition.
    EXPECT_EQ(npc("merchant")->loot->potions.size(), 1u);
}

// A hero stand-in that records what it is asked to give up.
class Pockets : public TaggedItemHolder {
  public:
    bool dropItemByTag(const std::string& tag) override {
        // Noted before the lookup, so that requests which fail are recorded as well.
        asked.push_back(tag);
        // erase returns how many entries it removed: 1 the first time a held tag is asked for,
        // then 0. Each item can thus be given up once.
        return held.erase(tag) > 0;
    }
    std::vector<std::string> asked;
    std::set<std::string> held;
};

TEST(NonPlayingCharacter, TalkActionsTakeTaggedItems) {
    CharactersFixture host;
    // Null JSON gives no action instead of throwing.
    EXPECT_FALSE(NPCAction::fromJSON(nullptr, Json()));
    // The parameter is given as the number 7 and kept as the text "7".
    auto action = NPCAction::fromJSON(nullptr, Json{{"action", "drop_article"}, {"param", 7}});
    ASSERT_TRUE(action);
    EXPECT_EQ(action->param, "7");

    auto merchant = npc("merchant");
    ASSERT_TRUE(merchant);
    Pockets hero;
    hero.held = {"quest"};
    EXPECT_TRUE(merchant->talk_actions.at(0).execute(hero));
    // The action stays in the list and can run again; it fails now because the hero gave the item
    // away in the first call.
    EXPECT_FALSE(merchant->talk_actions.at(0).execute(hero));
    EXPECT_EQ(hero.asked, (std::vector<std::string>{"quest", "quest"}));
}

}  // namespace
}  // namespace cragholm
