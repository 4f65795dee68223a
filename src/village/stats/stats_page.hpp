#pragma once
// The statistics page: a set of counters laid out from top to bottom on a
// layer: an optional heading line, the gold collected, the doors and secret
// doors opened, then one section per kind of entity (monsters, weapons,
// armour, potions, spells, articles, furniture, traps) with a grid of
// pictures four to a row, each with its count. Tapping a picture shows the
// entity's name (a monster's race) in a toast. The statistics screens and
// the statistics tabs of the achievements scene show it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tiralon/tl_node.hpp"

namespace cragholm {

class EntitiesStats;

namespace StatsPage {

// The entity classes, in the order of their sections.
inline constexpr const char* kSections[] = {"Monster", "Weapon",  "Armor",     "Potion",
                                            "Spell",   "Article", "Furniture", "Trap"};
inline constexpr int kColumns = 4;
inline constexpr double kColumnWidth = 140;
inline constexpr double kRowHeight = 74;  // a 64-unit picture and 10
inline constexpr double kPictureSide = 64;

struct Options {
    std::string layerId;  // where the page is drawn
    double top = 0, left = 0;
    int level = 10;
    std::optional<std::string> headingLine;  // a first line (the quest's completions)
    // A picture was tapped (after its click): the text to show.
    std::function<void(const std::string& text)> onPictureTapped;
};

struct Page {
    // Every object made, with its name ("gold", "doors", "secretdoors",
    // "heading_<class>", "cell_<class>_<package>_<classId>" for a picture's
    // button, "picture_..." and "count_..." beside it).
    std::vector<std::pair<std::string, std::shared_ptr<TLNode>>> objects;
    double bottom = 0;  // the position below the last line or section
};

// Lays the page out. An entity whose definition cannot be found takes no
// cell; a class without counters has no section; an action counter that is
// not a number counts as 0.
Page create(const EntitiesStats& stats, const Options& options);

}  // namespace StatsPage
}  // namespace cragholm
