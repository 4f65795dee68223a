#!/usr/bin/env bash
# Every setting is named through src/core/setting_keys.hpp: no reader or
# writer of a setting under src/ is handed a key spelled out in place (a
# mistyped key would read as absent and fail silently).
set -u
root="$1"
# settingsGET/settingsSET and the small readers over them (settingOr,
# settingIs, ...); settingsHeight is the height of a settings button.
pattern='\bsettings?[A-Z][A-Za-z]*\(\s*"'
hits=$(grep -rnP --include='*.cpp' --include='*.hpp' "$pattern" "$root/src" | grep -v 'settingsHeight(')
if [ -n "$hits" ]; then
    echo "settings named by a bare string instead of a key of src/core/setting_keys.hpp:"
    echo "$hits"
    exit 1
fi
echo "every setting is named through setting_keys.hpp"
