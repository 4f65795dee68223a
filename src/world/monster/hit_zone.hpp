#pragma once
// A hit zone: a part of a monster's full picture that the hero's attack can
// aim at, with the chance to hit it and what a hit takes from the monster.
// The fight draws the zones and supplies its own defaults for the optional
// colours and the label's rectangle.
#include <array>
#include <optional>
#include <string>

#include "core/json.hpp"

namespace cragholm {

struct HitZone {
    using Quad = std::array<double, 4>;

    // Reads one entry of a `hitzones` list. On the first fault it logs
    // "<cannotLoad> <source> <complaint>" (the entry's dump for a bad id,
    // the zone's id otherwise) and answers nothing.
    static std::optional<HitZone> fromJSON(const Json& entry, const std::string& source,
                                           const char* cannotLoad);

    std::string id;
    double chance = 0;                // percent, above 0
    std::optional<std::string> name;  // the current language's text, when the zone has one
    // `body`: percent of the rolled attack points that count against the
    // monster's body; `attack`, `defense`, `mind`: points a hit takes away.
    Json damage = Json::object();
    Quad frame{};  // top, left, width, height on the full picture
    std::optional<Quad> rgba;
    std::optional<Quad> rgba_h;  // while the zone is touched
    std::optional<Quad> lbl_frame;
    std::optional<Quad> lbl_rgba;
};

}  // namespace cragholm
