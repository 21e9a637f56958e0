#!/usr/bin/env bash
# The game as a player starts it: a new process from the built program file, in a fresh user
# folder that holds one profile (so that the title comes up without the profile window) and with
# empty caches. It must reach its title, end on a real click of the pointer on "Quit", and exit
# with status 0 and without a sanitizer report.
#
#   launch_test.sh <program>
#
# The program says when its title is on screen and where its entries are (KORVANE_TITLE_FD). It
# runs on a virtual display of its own: on the test command's display the other window tests'
# windows lie over it, and a click of the real pointer would land in one of them.
set -euo pipefail

game=$(realpath "$1")
work=$(mktemp -d /tmp/korvane_launch.XXXXXX)
xvfb=""
pid=""
cleanup() {
  if [[ -n $pid ]]; then kill -9 "$pid" 2>/dev/null || true; fi
  if [[ -n $xvfb ]]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  for f in log.txt error.txt; do
    [[ -f $work/data/Korvane/$f ]] && { echo "--- $f"; cat "$work/data/Korvane/$f"; }
  done
  exit 1
}

# The display: the server picks a free number and writes it once it takes clients.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.txt" &
xvfb=$!
for _ in $(seq 200); do
  [[ -s $work/display ]] && break
  sleep 0.05
done
[[ -s $work/display ]] || fail "the virtual display did not start: $(cat "$work/xvfb.txt")"
export DISPLAY=:$(head -n 1 "$work/display")

mkdir -p "$work/data/Korvane/profile_Alpha" "$work/cache" "$work/run"
printf 'Settings = {\n  last_profile = "Alpha",\n}\n' >"$work/data/Korvane/settings.lua"

mkfifo "$work/title"
cd "$work/run"
XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache KORVANE_TITLE_FD=3 \
  "$game" 3>"$work/title" &
pid=$!
line=""
read -r -t 240 line <"$work/title" || true
[[ $line == title* ]] || fail "the program did not reach its title"

read -r -a words <<<"$line"
quit=""
for ((i = 1; i + 1 < ${#words[@]}; i += 2)); do
  [[ ${words[i]} == Button_MainQuit ]] && quit=${words[i + 1]}
done
[[ -n $quit ]] || fail "the title offers no Quit: $line"
window=$(xdotool search --pid "$pid" | head -n 1)
[[ -n $window ]] || fail "no window of the program on the display"

# The entry takes the pointer once it has slid in: click until the program ends.
for _ in $(seq 120); do
  kill -0 "$pid" 2>/dev/null || break
  xdotool mousemove --window "$window" "${quit%,*}" "${quit#*,}" click 1 2>/dev/null || true
  for _ in 1 2 3 4 5; do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
done
status=0
if kill -0 "$pid" 2>/dev/null; then fail "the program did not end on a click on Quit"; fi
wait "$pid" || status=$?
pid=""

log=$work/data/Korvane/log.txt
[[ $status -eq 0 ]] || fail "the program exited with status $status"
grep -q '^Running Game!$' "$log" || fail "the log does not reach the title"
if grep -q -E 'Sanitizer|runtime error' "$log" "$work/data/Korvane/error.txt"; then
  fail "a sanitizer report"
fi
echo "reached the title and quit: $line"
