#!/usr/bin/env bash
# The data cache (tools/cache/cached_run.sh): a command whose key and inputs are unchanged is not
# run again, and its outputs come back whole; a changed input or key runs it again; a damaged
# entry is never used; the command still runs with no cache or a read-only one.
set -euo pipefail
run=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export KORVANE_DATA_CACHE=$work/cache
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# The command under test: joins its input into two outputs and counts its runs.
printf 'one' >in.txt
printf 'tool 1' >tool.src
make() {
  bash "$run" "${1:-cat}" tool.src in.txt -o out/a.txt out/b.txt -- \
    sh -c 'echo run >>runs; cat in.txt >out/a.txt; cat in.txt in.txt >out/b.txt'
}
runs() { [[ -f runs ]] && wc -l <runs || echo 0; }
# expect <what> <runs> <a.txt>: the runs so far and the first output.
expect() {
  [[ $(runs) -eq $2 ]] || fail "$1: $(runs) runs, expected $2"
  [[ $(cat out/a.txt 2>/dev/null) == "$3" && $(cat out/b.txt 2>/dev/null) == "$3$3" ]] ||
    fail "$1: outputs '$(cat out/a.txt 2>/dev/null)', expected '$3'"
}

make && expect "first run" 1 one
rm -rf out && make && expect "outputs from the cache" 1 one
make other-key && expect "another key" 2 one
printf 'two' >in.txt && make && expect "a changed input" 3 two
printf 'tool 2' >tool.src && make && expect "a changed tool source" 4 two
printf 'tool 1' >tool.src && printf 'one' >in.txt && make && expect "an earlier input again" 4 one

# Damaged entries: a changed byte, a missing file, a missing sum, an entry without its sums.
damages=(
  'printf X >>"$entry/o1"'
  'rm "$entry/o0"'
  'sed -i 1d "$entry/sums"'
  'rm "$entry/sums"'
)
for damage in "${damages[@]}"; do
  for e in cache/*/; do
    entry=${e%/}
    eval "$damage"
  done
  before=$(runs)
  rm -rf out && make && expect "a damaged entry ($damage)" $((before + 1)) one
  rm -rf out && make && expect "the entry made again ($damage)" $((before + 1)) one
done

# A failed command stores nothing.
rm -rf cache
bash "$run" k in.txt -o out/c.txt -- sh -c 'echo half >out/c.txt; exit 3' && fail "a failed command"
[[ -z $(ls cache 2>/dev/null) ]] || fail "a failed command left an entry"

# A cache folder that cannot be made, no home folder: the command runs.
printf 'not a folder' >file
for i in 1 2; do
  rm -rf out && KORVANE_DATA_CACHE=$work/file/cache make && expect "an unwritable cache" $((8 + i)) one
done
rm -rf out && (unset KORVANE_DATA_CACHE XDG_CACHE_HOME HOME && make) && expect "no home" 11 one

((failures == 0)) && echo "cached_run.sh: all cases passed"
exit $((failures > 0))
