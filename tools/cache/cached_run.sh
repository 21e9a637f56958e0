#!/usr/bin/env bash
# Runs a command that makes data files, through a cache shared by every build folder and clone on
# this machine: when the same command has already run on inputs with the same bytes, its outputs
# are copied from the cache instead of made again.
#
#   cached_run.sh KEY INPUT... -o OUTPUT... -- COMMAND...
#
# KEY is the text that decides the outputs besides the inputs' bytes: the tool's name, version
# and arguments, without the paths of its inputs and outputs (those differ between build folders
# and clones). The INPUTs are every file the outputs are made from, the tool's own sources among
# them; their bytes, in this order, join KEY in the entry's name, so a changed input, tool source
# or argument makes the outputs again.
#
# An entry is a folder of the outputs and their SHA-256 sums, written under a temporary name and
# renamed when whole. An entry whose files do not match their sums is removed and the command
# runs. The cache is only a help: without one (no home folder, a read-only or full disk) the
# command runs and the build goes on. KORVANE_DATA_CACHE names the cache folder (default:
# $XDG_CACHE_HOME/korvane/data).
set -euo pipefail

if (($# < 4)); then
  echo "usage: cached_run.sh KEY INPUT... -o OUTPUT... -- COMMAND..." >&2
  exit 2
fi
key_text=$1
shift
inputs=()
while (($#)) && [[ $1 != -o ]]; do
  inputs+=("$1")
  shift
done
(($#)) && shift
outputs=()
while (($#)) && [[ $1 != -- ]]; do
  outputs+=("$1")
  shift
done
(($#)) && shift
if ((${#outputs[@]} == 0 || $# == 0)); then
  echo "cached_run.sh: no outputs or no command" >&2
  exit 2
fi

for output in "${outputs[@]}"; do
  if [[ $output == */* && ! -d ${output%/*} ]]; then
    mkdir -p "${output%/*}"
  fi
done

cache=${KORVANE_DATA_CACHE:-}
if [[ -z $cache ]]; then
  base=${XDG_CACHE_HOME:-}
  [[ -z $base && -n ${HOME:-} ]] && base=$HOME/.cache
  [[ -n $base ]] && cache=$base/korvane/data
fi
if [[ -z $cache ]]; then
  exec "$@"
fi

# The entry's name: KEY, the number of outputs and the sum of each input, in order.
material="korvane data cache 1"$'\n'"$key_text"$'\n'"${#outputs[@]}"$'\n'
if ((${#inputs[@]})); then
  sums=$(sha256sum -- "${inputs[@]}")
  while IFS= read -r line; do
    line=${line#\\}
    material+=${line:0:64}$'\n'
  done <<<"$sums"
fi
key=$(printf '%s' "$material" | sha256sum)
key=${key:0:64}
entry=$cache/$key

# A whole entry: a sum for each output, in order, and every file matching its sum. Anything
# else under the entry's name is removed, so that this run can store a whole one.
whole=0
if [[ -f $entry/sums ]] && mapfile -t lines <"$entry/sums" 2>/dev/null &&
  ((${#lines[@]} == ${#outputs[@]})); then
  whole=1
  for i in "${!outputs[@]}"; do
    if [[ ${lines[i]} != *"  o$i" ]]; then
      whole=0
    fi
  done
  if ((whole)) && ! (cd "$entry" && sha256sum --status -c sums) 2>/dev/null; then
    whole=0
  fi
fi
if ((whole)); then
  for i in "${!outputs[@]}"; do
    cp -- "$entry/o$i" "${outputs[i]}" 2>/dev/null || whole=0
  done
  if ((whole)); then
    exit 0
  fi
elif [[ -e $entry ]]; then
  rm -rf -- "$entry" 2>/dev/null || true
fi

"$@"

for output in "${outputs[@]}"; do
  if [[ ! -f $output ]]; then
    echo "cached_run.sh: the command did not make $output" >&2
    exit 1
  fi
done
# Kept under a temporary name until whole; a failed step leaves the cache as it was.
store() {
  local new=$1 i names=()
  for i in "${!outputs[@]}"; do
    cp -- "${outputs[i]}" "$new/o$i" || return 1
    names+=("o$i")
  done
  (cd "$new" && sha256sum -- "${names[@]}" >sums.part && mv sums.part sums) || return 1
  mv -T "$new" "$entry"
}
if mkdir -p "$cache" 2>/dev/null && new=$(mktemp -d "$cache/.new.XXXXXX" 2>/dev/null); then
  store "$new" 2>/dev/null || rm -rf -- "$new" 2>/dev/null || true
fi
exit 0
