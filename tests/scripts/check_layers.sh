#!/usr/bin/env bash
# The layer check refuses an upward include and an SDL header in the model,
# in words, and accepts a tree whose includes all point downwards.
set -u
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/core" "$tree/src/world/board" "$tree/src/ui"
printf '#include "core/log.hpp"\n#include "world/board/tiles.hpp"\n' > "$tree/src/ui/view.cpp"
printf '#include "core/log.hpp"\n' > "$tree/src/world/board/tiles.hpp"
printf '#include <string>\n' > "$tree/src/core/log.hpp"
out="$(bash "$check" "$tree")" || { echo "a downward tree was refused:"; echo "$out"; exit 1; }

printf '#include <SDL.h>\n#include "world/board/tiles.hpp"\n' > "$tree/src/core/log.hpp"
out="$(bash "$check" "$tree")"
rc=$?
if [ "$rc" -ne 1 ]; then echo "expected exit code 1, got $rc:"; echo "$out"; exit 1; fi
expect_line() {
    grep -qF "$1" <<<"$out" || { echo "missing line: $1"; echo "got:"; echo "$out"; exit 1; }
}
expect_line 'src/core/log.hpp:1 includes the SDL header <SDL.h>, but the core layer must build without SDL'
expect_line 'src/core/log.hpp:2 includes "world/board/tiles.hpp" from the world layer, but the core layer may use only core and host/base'
expect_line 'check-layers: 2 include(s) point the wrong way'
echo "the layer check works"
