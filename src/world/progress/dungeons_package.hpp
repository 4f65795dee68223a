#pragma once
// Campaign packages: a resource package that offers quests holds a
// "package.json" naming the campaign, describing it and listing its quests
// in order, and a "logo.png". The packages offered, and their order, are the
// tuning value `packages` (mods holding a "package.json" add theirs).
//
// A mod may supply the file (the last loaded mod holding it wins) and the
// other mods holding it deep-merge their copies into it.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cragholm {

class DungeonsPackage {
  public:
    static constexpr const char* kEntityClass = "DungeonsPackage";
    static constexpr int iconSize = 32;
    struct PictureSize {
        int width;
        int height;
    };
    // The logo's place in the package list.
    static constexpr PictureSize pictureSize{146, 160};

    // `new`: an empty record for the package id (one trailing "/" dropped).
    static DungeonsPackage create(const std::string& package);

    // Loads and checks "resources/<package>/package.json" with the texts of
    // the setting `lang`; nothing (logged) when it is missing, does not
    // decode, is empty, or lacks a name, a description or quests. An empty
    // id means "common"; an id that is not one safe path component is
    // refused (logged). With useCache the file goes through the JSON cache:
    // the first load patches the cached object with the mods and later
    // loads take it as it is.
    static std::optional<DungeonsPackage> fromJSONFile(const std::string& package,
                                                       bool useCache = true);

    // "resources/<package>/logo.png" (a mod's copy when one holds it), or
    // nothing (logged) when there is no such file.
    std::optional<std::string> logoPath() const;

    // The dungeon id of each quest ("<package>/<class>"), in order.
    std::vector<std::string> questIds() const;
    // Every quest of the list has an entry in `dungeonsCompleted`.
    bool isCompletedBy(const std::map<std::string, long long>& dungeonsCompleted) const;

    std::string entityClass = kEntityClass;
    std::string package;      // the package id, no trailing "/"
    std::string name;         // in the current language
    std::string description;  // in the current language
    // The `class` of each entry of `quests`, in the file's order ("" for an
    // entry without one, logged).
    std::vector<std::string> quests;
    int rezId = 0;
};

}  // namespace cragholm
