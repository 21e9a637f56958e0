#!/usr/bin/env bash
# Checks the layer order of src/: a folder may include only itself and the folders before it in
# src/CMakeLists.txt. The battle model's three folders (board, units, skills) form one layer.
# Prints every include that reaches up, and every library that links one above its own folder,
# and exits 1 when there is one.
set -euo pipefail
# KORVANE_SRC names another source folder to check (the check's own test plants faults in one).
cd "${KORVANE_SRC:-$(dirname "$0")/../src}"

mapfile -t order < <(sed -n 's/^add_subdirectory(\([a-z_]*\))$/\1/p' CMakeLists.txt)
declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done
rank[units]=${rank[board]}
rank[skills]=${rank[board]}

bad=0
for dir in */; do
  dir=${dir%/}
  [[ -n "${rank[$dir]:-}" ]] || continue
  while IFS=: read -r file line text; do
    [[ "$text" =~ ^#include\ \"([a-z_]*)/ ]] || continue
    target=${BASH_REMATCH[1]}
    [[ -n "${rank[$target]:-}" ]] || continue
    if ((rank[$target] > rank[$dir])); then
      echo "src/$file:$line: $dir includes the higher layer $target: $text"
      bad=1
    fi
  done < <(grep -rn '^#include "[a-z_]*/' "$dir" --include='*.h' --include='*.cpp' || true)
done
# The libraries' links: korvane_<folder> (korvane_main_services for main) may link only libraries
# of its own layer or below.
libfolder() {
  case $1 in
    korvane_main_services) echo main ;;
    korvane_*) echo "${1#korvane_}" ;;
  esac
}
for dir in "${order[@]}"; do
  # Each call to korvane_add_library or target_link_libraries, on one line.
  while read -r call; do
    read -r -a words <<<"$(sed 's/^[a-z_]*(//; s/)$//' <<<"$call")"
    owner=$(libfolder "${words[0]}")
    [[ -n "$owner" && -n "${rank[$owner]:-}" ]] || continue
    for lib in "${words[@]:1}"; do
      target=$(libfolder "$lib")
      [[ -n "$target" && -n "${rank[$target]:-}" ]] || continue
      if ((rank[$target] > rank[$owner])); then
        echo "src/$dir/CMakeLists.txt: ${words[0]} links the higher layer $lib"
        bad=1
      fi
    done
  done < <(tr '\n' ' ' <"$dir/CMakeLists.txt" |
    grep -oE '(korvane_add_library|target_link_libraries)\([^)]*\)' || true)
done

# The Lua call layer's internals stay inside src/script: the rest calls its templates.
while IFS=: read -r file line text; do
  echo "src/$file:$line: the script layer's lua_call_detail used outside src/script: $text"
  bad=1
done < <(grep -rnE 'lua_call_detail::' --include='*.h' --include='*.cpp' . |
  sed 's|^\./||' | grep -v '^script/' || true)

# The binding library and the luabind view of script values (script/lua_object.h) belong to the
# script layer and the bindings: every other folder reads script values through LuaTable and the
# typed calls.
while IFS=: read -r file line text; do
  echo "src/$file:$line: luabind used outside src/script and src/lua_api (read through LuaTable): $text"
  bad=1
done < <(grep -rnE '#include *[<"](luabind/|script/lua_object\.h)' --include='*.h' --include='*.cpp' . |
  sed 's|^\./||' | grep -vE '^(script|lua_api)/' || true)

# The calls into Lua report their own failures (the fixed text, Lua's message, the last error, an
# empty result) and throw nothing: no code outside src/script wraps one in a try block.
while IFS= read -r found; do
  echo "src/$found"
  bad=1
done < <(find . -path ./script -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' |
  xargs awk 'FNR == 1 { tried = -10 }
    /(^|[^a-z_])try *\{/ { tried = FNR }
    FNR - tried <= 3 && /(CallLuaFunction|CallLuaMethod|LuaCallFunctionIntList)[A-Za-z]*[<(]/ {
      print FILENAME ":" FNR ": a call into Lua wrapped in a try block (the call reports its own failure)"
    }' || true)

# A read of script data never throws: a value of the wrong type reads as the default and says so in
# the log. No code outside src/script wraps a table read in a try block to decide that itself.
while IFS= read -r found; do
  echo "src/$found"
  bad=1
done < <(find . -path ./script -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' |
  xargs awk 'FNR == 1 { open = 0 }
    /(^|[^a-z_])try *\{/ { open = 1; read = 0 }
    open && /LuaTable|GetGlobalList<|[.>]Get(Int|Bool|Float|String|Point|IntList|FloatList|StringList|Table|Keys)?(<[^>]*>)?\(/ {
      if (!read) read = FNR
    }
    open && /catch *\(/ {
      if (read) print FILENAME ":" read ": a table read wrapped in a try block (the read reports a wrong type itself)"
      open = 0
    }' || true)

# A class's methods are defined in its own folder or a lower one, never above it: a method
# declared in a lower layer and defined in a higher one hides a call that reaches up.
declare -A classFolder
while IFS=: read -r file name; do
  folder=${file%%/*}
  [[ -n "${rank[$folder]:-}" ]] || continue
  known=${classFolder[$name]:-}
  if [[ -z "$known" ]]; then
    classFolder[$name]=$folder
  elif [[ "$known" != "$folder" ]]; then
    classFolder[$name]='?'  # the same name in two folders: not checked
  fi
done < <(grep -rHE '^ *(class|struct) [A-Z][A-Za-z0-9_]*( final)?( *[:{].*)?$' --include='*.h' . |
  sed -E 's|^\./||; s/^([^:]*): *(class|struct) ([A-Za-z0-9_]+).*/\1:\3/')
while IFS=: read -r file line name; do
  folder=${file%%/*}
  owner=${classFolder[$name]:-}
  [[ -n "${rank[$folder]:-}" && -n "$owner" && "$owner" != '?' ]] || continue
  if ((rank[$owner] < rank[$folder])); then
    echo "src/$file:$line: a method of $name (declared in $owner) is defined in the higher layer $folder"
    bad=1
  fi
done < <(grep -rnE '^[A-Za-z_][^(]*\b[A-Z][A-Za-z0-9_]*::~?[A-Za-z_][A-Za-z0-9_]*\(' --include='*.cpp' . |
  grep -vE '^[^:]*:[0-9]+:[^(]*(return|=) ' |
  sed -E 's|^\./||; s/^([^:]*):([0-9]+):[^(]*\b([A-Z][A-Za-z0-9_]*)::~?[A-Za-z_][A-Za-z0-9_]*\(.*/\1:\2:\3/')
exit $bad
