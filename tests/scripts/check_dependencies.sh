#!/usr/bin/env bash
# Every library the build requires through pkg-config (cmake/Dependencies.cmake)
# is linked by some target: a library that nothing links would only make every
# machine install it for nothing.
set -u
root="$1"
deps="$root/cmake/Dependencies.cmake"
mapfile -t modules < <(sed -n 's/^[[:space:]]*pkg_check_modules(\([A-Za-z0-9_]*\)[[:space:]].*IMPORTED_TARGET.*/\1/p' "$deps")
if [ ${#modules[@]} -eq 0 ]; then
    echo "no pkg-config library found in $deps"
    exit 1
fi
status=0
for m in "${modules[@]}"; do
    if ! grep -rqF --include=CMakeLists.txt --include='*.cmake' --exclude=Dependencies.cmake \
            --exclude-dir=build "PkgConfig::$m" "$root/CMakeLists.txt" "$root/cmake" "$root/src" \
            "$root/tests" "$root/bench" "$root/scripts"; then
        echo "cmake/Dependencies.cmake requires $m, but no target links PkgConfig::$m"
        status=1
    fi
done
if [ "$status" -eq 0 ]; then echo "every required pkg-config library is linked (${#modules[@]})"; fi
exit "$status"
