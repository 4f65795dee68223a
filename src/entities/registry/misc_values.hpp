#pragma once
// The game-wide tuning values of "resources/misc_values.json": campaign
// packages, achievements, fight costs, upgrade costs, regeneration, tavern
// prices, the hero-level to quest-level table. Read once at start-up,
// patched by mods, completed with the packages mods add, kept in
// config().MiscValues; every other part reads it by key.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config.hpp"
#include "core/json.hpp"

namespace cragholm {

// An achievement object made from one record of `achievements`. The
// achievements module (a layer above) derives its achievement type from it
// and installs its reader with MiscValues::setAchievementReader.
class AchievementRecord {
  public:
    virtual ~AchievementRecord() = default;
};

struct MiscValues {
    static constexpr const char* kEntityClass = "MiscValues";
    // Makes an achievement from its record; null when the record is invalid.
    using AchievementReader = std::function<std::shared_ptr<AchievementRecord>(const Json&)>;
    static void setAchievementReader(AchievementReader reader);

    // Reads the file (resource root + "misc_values.json"), lets every loaded
    // mod holding "resources/misc_values.json" patch it, and builds the
    // object; null when the file is missing or empty (logged).
    static std::shared_ptr<MiscValues> fromJSONFile(const std::string& fileName);
    // Every top-level key as read; the records of `achievements` made into
    // `achievements` (those that fail are left out; none while no reader is
    // installed); the packages that mods add appended to `packages`.
    static std::shared_ptr<MiscValues> fromJSON(const Json& json);

    // A top-level key, or null.
    const Json& get(const std::string& key) const { return member(values, key.c_str()); }
    // `packages`: the campaign package ids in display order.
    std::vector<std::string> packages() const;
    // `default_price_per_q1` of a class, when given.
    std::optional<double> defaultPricePerQ1(const std::string& className) const;

    std::string entityClass = kEntityClass;
    Json values = Json::object();
    std::vector<std::shared_ptr<AchievementRecord>> achievements;  // in display order
};

}  // namespace cragholm
