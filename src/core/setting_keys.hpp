#pragma once
// The keys of the user settings (config().settings), named once. Every
// reader and writer of a setting names it by one of these.
namespace cragholm::setting_keys {

// The defaults of a new settings file.
inline constexpr const char* sound_fx = "sound_fx";
inline constexpr const char* music = "music";
inline constexpr const char* lang = "lang";
inline constexpr const char* hero = "hero";
inline constexpr const char* read_tutorial = "read_tutorial";
inline constexpr const char* UDID = "UDID";
inline constexpr const char* bloodsplat = "bloodsplat";
inline constexpr const char* dungeon_bg = "dungeon_bg";
inline constexpr const char* monsters_name = "monsters_name";
inline constexpr const char* turnbased_fight = "turnbased_fight";
inline constexpr const char* fight_show_stats = "fight_show_stats";
inline constexpr const char* store_filter_canuse = "store_filter_canuse";
inline constexpr const char* turnbased_dungeon = "turnbased_dungeon";
inline constexpr const char* last_version_number = "last_version_number";
inline constexpr const char* no_combine_fights = "no_combine_fights";

// Keys that are absent until something stores them.
inline constexpr const char* log = "log";
inline constexpr const char* low_memory = "low_memory";
// The zoom HUD shown from the start.
inline constexpr const char* zoomscreen_hud = "zoomscreen_hud";
// The mouse wheel scrolls the other way on every scrolling screen.
inline constexpr const char* inverted_scroll = "inverted_scroll";
// Fights take no gang of neighbouring monsters.
inline constexpr const char* fight_no_monstergang = "fight_no_monstergang";
// No flash when a hit lands in a fight.
inline constexpr const char* disable_hit_flash = "disable_hit_flash";
// Puts the items kept out of shops on sale too.
inline constexpr const char* cheat_kwobzine = "cheat.kwobzine";
// The zoom of the dungeon's board, as the wheel or the pinch left it.
inline constexpr const char* dungeon_zoom = "dungeon_zoom";
// The village's chest has been opened once (it stops blinking).
inline constexpr const char* chest_opened = "chest_opened";

// Keys made of a prefix and a name.
// "cheat.<code>": a code typed that may be used once.
inline constexpr const char* cheat_prefix = "cheat.";
// "unlock_hero.<class id>": a locked hero class unlocked.
inline constexpr const char* unlock_hero_prefix = "unlock_hero.";

}  // namespace cragholm::setting_keys
