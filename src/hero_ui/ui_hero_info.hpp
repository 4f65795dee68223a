#pragma once
// The hero status bar: the current hero's gold, body against its maximum,
// attack, defense and mind as numbers, stamina and mana as two bars. An
// animated update plays a sound and floats the difference (+N, -N) over a
// changed number; below a body of 20 a red wash over the whole screen warns
// that the hero is dying. It always shows the session's current hero.
//
// `backup` keeps the values last shown: the fight reads the hero's dice
// counts and roll floors from it, so this is where the hero's effective
// attack and defense (weapon, armour and the quest's magic) are computed
// for fights.
//
//   auto bar = UIHeroInfo::create(-1, -1, getSceneParams(), dungeon, layerId(), 5);
//   ... the hero changed ...
//   bar->updateValues(true);
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "hero_ui/hero_panel.hpp"
#include "tiralon/tl_object.hpp"
#include "tiralon/tl_text.hpp"

namespace cragholm {

class Dungeon;

// The values the bar last showed.
struct HeroInfoBackup {
    double gold = 0;
    double body = 0, body_max = 0;
    double mana = 0, mana_max = 0;
    double stamina = 0, stamina_max = 0;
    double mind = 0;
    double attack = 0, defense = 0;
    double attack_min = 0, defense_min = 0;
    bool operator==(const HeroInfoBackup&) const = default;
};

class HeroInfoPanel final : public HeroPanel {
  public:
    HeroInfoBackup backup;

    // Re-reads the current hero and refreshes the numbers, bars, backup and
    // the dying wash; with `animated`, changed values play their sound and
    // float their difference. A released bar ignores it.
    void updateValues(bool animated = false);

    // The quest the bar counts the active magic of (none in the village).
    Dungeon* dungeon() const { return dungeon_; }
    // Display objects, for the screens' layout and the tests.
    std::shared_ptr<TLText> number(const std::string& field) const;
    std::shared_ptr<TLObject> bar(const std::string& field) const;  // "stamina", "mana"
    std::shared_ptr<TLObject> dyingWash() const { return wash_; }

    // The bars are 248 long at full value, 9 high.
    static constexpr double kBarLength = 248, kBarHeight = 9;

  private:
    friend struct UIHeroInfo;
    HeroInfoPanel(double top, double left, Dungeon* dungeon, std::string layerId,
                  std::optional<int> baseLevel);
    void build();
    void compare(const std::string& field, double value, bool animated);
    void redrawBar(const std::string& field);
    void floatDifference(const std::string& field, double difference);
    void dropState() override;

    Dungeon* dungeon_ = nullptr;
    std::optional<std::string> bodyDownSound_;
    std::map<std::string, std::shared_ptr<TLText>> numbers_;
    std::map<std::string, std::shared_ptr<TLObject>> bars_;
    std::shared_ptr<TLObject> wash_;
};

// The layout table of the status bar.
struct UIHeroInfo {
    static constexpr double width = 593;
    static constexpr double height = 70;
    static constexpr double top = 1;  // the top of a bar created with a negative top

    // A bar on the layer: a negative top means `top`, a negative left
    // centres it on the rectangle's width. `dungeon` (may be null) is used
    // by every update. Shows the current values at once, silently.
    static std::shared_ptr<HeroInfoPanel> create(double top, double left,
                                                 const SceneParams& sceneParams, Dungeon* dungeon,
                                                 const std::string& layer,
                                                 std::optional<int> baseLevel = std::nullopt);
};

}  // namespace cragholm
