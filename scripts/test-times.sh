#!/usr/bin/env bash
# Prints the seconds each test program took in the ctest logs given (its shards, or its tests
# run one by one, summed), the longest first, and their sum beside the wall time of the run.
#   scripts/test-times.sh <wall seconds> <ctest log>...
set -euo pipefail
wall=$1
shift
awk -v wall="$wall" '
  # "  12/140 Test  #37: test_board.shard2 ..........   Passed   41.20 sec"
  / Test +#[0-9]+: / {
    name = $0
    sub(/^.* Test +#[0-9]+: /, "", name)
    sub(/ .*/, "", name)
    if (!match($0, /[0-9.]+ sec$/)) next
    secs = substr($0, RSTART, RLENGTH - 4) + 0
    sub(/\..*/, "", name)  # test_board.shard2, test_main_gl.Suite.Test: the program
    time[name] += secs
    runs[name]++
    total += secs
  }
  END {
    printf "\nTime per test program (seconds; entries summed):\n"
    n = 0
    for (p in time) order[++n] = p
    for (i = 1; i <= n; i++)
      for (j = i + 1; j <= n; j++)
        if (time[order[j]] > time[order[i]]) { t = order[i]; order[i] = order[j]; order[j] = t }
    for (i = 1; i <= n; i++) printf "  %-28s %8.1f  (%d entries)\n", order[i], time[order[i]], runs[order[i]]
    printf "  %-28s %8.1f\n  %-28s %8d\n", "sum of entries", total, "wall time of the run", wall
  }' "$@"
