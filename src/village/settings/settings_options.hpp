#pragma once
// The ON/OFF options of the settings screen, in screen order: the setting
// each stores (1 for ON, 0 for OFF) and the platforms that show it.
#include <array>
#include <string_view>

#include "core/setting_keys.hpp"

namespace cragholm {

enum class OptionShownOn {
    always,
    phones,   // phones and tablets
    desktop,  // the desktop store build
};

struct SettingsOption {
    const char* key;  // the setting; its label is Settings.<key>, its line Settings.<key>_desc
    OptionShownOn shownOn;
};

inline constexpr std::array<SettingsOption, 12> kSettingsOptions = {{
    {setting_keys::low_memory, OptionShownOn::phones},
    {setting_keys::turnbased_fight, OptionShownOn::always},
    {setting_keys::fight_show_stats, OptionShownOn::always},
    {setting_keys::inverted_scroll, OptionShownOn::desktop},
    {setting_keys::no_combine_fights, OptionShownOn::desktop},
    {setting_keys::fight_no_monstergang, OptionShownOn::always},
    {setting_keys::monsters_name, OptionShownOn::always},
    {setting_keys::dungeon_bg, OptionShownOn::always},
    {setting_keys::bloodsplat, OptionShownOn::always},
    {setting_keys::store_filter_canuse, OptionShownOn::always},
    {setting_keys::disable_hit_flash, OptionShownOn::always},
    {setting_keys::zoomscreen_hud, OptionShownOn::phones},
}};

// The language buttons, in screen order (two rows of four).
inline constexpr std::array<std::string_view, 8> kSettingsLanguages = {"en", "fr", "es", "it",
                                                                       "de", "ru", "hu", "pl"};

}  // namespace cragholm
