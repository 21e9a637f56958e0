#!/usr/bin/env bash
# The layer check (scripts/check-layers.sh) on a small source folder of its own: luabind and the
# luabind view of script values are refused outside the script layer and the bindings.
set -euo pipefail
check=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# A source folder of four layers, each file including what it names.
layout() {
  rm -rf "$work/src"
  mkdir -p "$work/src"
  printf 'add_subdirectory(core)\nadd_subdirectory(script)\nadd_subdirectory(board)\nadd_subdirectory(lua_api)\n' \
    >"$work/src/CMakeLists.txt"
  for dir in core script board lua_api; do
    mkdir -p "$work/src/$dir"
    : >"$work/src/$dir/CMakeLists.txt"
  done
  printf '#include "script/lua_table.h"\n' >"$work/src/board/reads.cpp"
  printf '#include <luabind/object.hpp>\n' >"$work/src/script/lua_table.cpp"
  printf '#include "script/lua_object.h"\n#include <luabind/luabind.hpp>\n' >"$work/src/lua_api/bind.cpp"
}
# run <what> <expected status> [<text the output must hold>]
run() {
  local out status=0
  out=$(KORVANE_SRC="$work/src" bash "$check" 2>&1) || status=$?
  [[ $status -eq $2 ]] || fail "$1: status $status, expected $2: $out"
  if [[ -n "${3:-}" && "$out" != *"$3"* ]]; then fail "$1: the output lacks '$3': $out"; fi
}

layout
run "the script layer and the bindings" 0

layout
printf '#include <luabind/object.hpp>\n' >"$work/src/board/planted.cpp"
run "luabind in the battle model" 1 \
  "src/board/planted.cpp:1: luabind used outside src/script and src/lua_api"

layout
printf '#include "script/lua_object.h"\n' >"$work/src/core/planted.h"
run "the luabind view of script values in a low layer" 1 "src/core/planted.h:1: luabind used"

# No file outside the two is let off: the readers that once walked luabind objects themselves
# read through LuaTable now.
for planted in board/board_state.cpp board/state_check.cpp board/map_data.cpp \
  campaign/island_map.cpp campaign/game_map.cpp profiles/profile.cpp progress/stat_tracker.cpp \
  units/effect.cpp; do
  layout
  mkdir -p "$work/src/${planted%%/*}"
  printf '#include "script/lua_object.h"\n' >"$work/src/$planted"
  run "the luabind view in $planted" 1 "src/$planted:1: luabind used"
done

if ((failures > 0)); then exit 1; fi
echo "all layer check cases passed"
