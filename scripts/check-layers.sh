#!/usr/bin/env bash
# Checks the layer order of src/: a folder may include only itself and the folders before it in
# src/CMakeLists.txt. The battle model's three folders (board, units, skills) form one layer.
# Prints every include that reaches up and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/../src"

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
    target=$(sed -n 's/^#include "\([a-z_]*\)\/.*/\1/p' <<<"$text")
    [[ -n "$target" && -n "${rank[$target]:-}" ]] || continue
    if ((rank[$target] > rank[$dir])); then
      echo "src/$file:$line: $dir includes the higher layer $target: $text"
      bad=1
    fi
  done < <(grep -rn '^#include "[a-z_]*/' "$dir" --include='*.h' --include='*.cpp' || true)
done
exit $bad
