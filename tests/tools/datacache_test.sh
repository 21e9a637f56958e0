#!/usr/bin/env bash
# The data cache (tools/cache/datacache.cpp): a command whose key and inputs are unchanged is not
# run again, and its outputs come back whole; a changed input or key runs it again; a damaged
# entry is never used; the command still runs with no cache or a read-only one. A batch of
# commands shares the entries of single ones and starts only the commands not cached; the cache
# drops the entries unused for long and, beyond its size bound, the least recently used.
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
  "$run" run "${1:-cat}" tool.src in.txt -o out/a.txt out/b.txt -- \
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
"$run" run k in.txt -o out/c.txt -- sh -c 'echo half >out/c.txt; exit 3' && fail "a failed command"
[[ -z $(ls cache 2>/dev/null) ]] || fail "a failed command left an entry"

# A cache folder that cannot be made, no home folder: the command runs.
printf 'not a folder' >file
for i in 1 2; do
  rm -rf out && KORVANE_DATA_CACHE=$work/file/cache make && expect "an unwritable cache" $((8 + i)) one
done
rm -rf out && (unset KORVANE_DATA_CACHE XDG_CACHE_HOME HOME && make) && expect "no home" 11 one

# A batch: one job per line, its fields the arguments of "run" joined by tabs. The job above,
# once more in a batch, is found in the cache; so are the jobs of the batch when it runs again,
# but for the one whose input changed.
rm -rf cache out
make && expect "the job before the batch" 12 one
tab=$'\t'
job() { # job <name>: writes out/<name>.txt from <name>.in
  printf '%s\n' "k${tab}tool.src${tab}$1.in${tab}-o${tab}out/$1.txt${tab}--${tab}sh${tab}-c${tab}echo run >>runs; cat $1.in >out/$1.txt"
}
printf 'x' >x.in
printf 'y' >y.in
{
  printf '%s\n' "cat${tab}tool.src${tab}in.txt${tab}-o${tab}out/a.txt${tab}out/b.txt${tab}--${tab}false"
  job x
  job y
} >jobs
outputs() { echo "$(cat out/a.txt out/b.txt out/x.txt out/y.txt 2>/dev/null)"; }
batch_cases=(
  # what, change before the batch, runs it adds, outputs after it
  "a new batch|:|2|oneoneonexy"
  "the batch again|:|0|oneoneonexy"
  "a changed input|printf z >y.in|1|oneoneonexz"
)
for case in "${batch_cases[@]}"; do
  IFS='|' read -r what change added expected <<<"$case"
  eval "$change"
  before=$(runs)
  rm -rf out
  "$run" batch jobs || fail "batch: $what: failed"
  [[ $(runs) -eq $((before + added)) ]] || fail "batch: $what: $(($(runs) - before)) runs, expected $added"
  [[ $(outputs) == "$expected" ]] || fail "batch: $what: outputs '$(outputs)'"
done
# A failing job fails the batch.
printf '%s\n' "k2${tab}x.in${tab}-o${tab}out/f.txt${tab}--${tab}false" >>jobs
"$run" batch jobs && fail "a batch with a failing job"
rm -f jobs

# Pruning, once a day (the ".pruned" mark): entries unused for 30 days go whatever the size,
# then the least recently used beyond KORVANE_DATA_CACHE_MAX_BYTES; a use keeps an old entry.
rm -rf cache out
entry_of=()
for name in p q r s; do
  listed=$(ls cache 2>/dev/null || true)
  printf '%s' "$name" >$name.in
  "$run" run k $name.in -o out/$name.txt -- sh -c "head -c 1000 /dev/zero >out/$name.txt" ||
    fail "making entry $name"
  entry_of+=("$(comm -13 <(echo "$listed") <(ls cache))")
done
entries() { ls cache | wc -l; }
[[ $(entries) -eq 4 ]] || fail "four entries: $(entries)"
# p unused for 40 days, q for 50 (but used now), r an hour, s a minute.
touch -d '40 days ago' "cache/${entry_of[0]}"
touch -d '50 days ago' "cache/${entry_of[1]}"
touch -d '1 hour ago' "cache/${entry_of[2]}"
touch -d '1 minute ago' "cache/${entry_of[3]}"
mkdir cache/.new.left && touch -d '2 days ago' cache/.new.left
"$run" run k q.in -o out/q.txt -- false || fail "q from the cache"
[[ $(entries) -eq 4 ]] || fail "pruned before a day had passed: $(entries) entries"
rm cache/.pruned
KORVANE_DATA_CACHE_MAX_BYTES=2500 "$run" run k q.in -o out/q.txt -- false ||
  fail "q from the cache, pruning"
for i in 0 1 2 3; do
  kept=(no yes no yes)
  if [[ -d cache/${entry_of[i]} ]]; then has=yes; else has=no; fi
  [[ $has == "${kept[i]}" ]] || fail "after pruning, entry $i kept: $has"
done
[[ ! -e cache/.new.left ]] || fail "a temporary folder of a stopped run was kept"

((failures == 0)) && echo "datacache: all cases passed"
exit $((failures > 0))
