#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds with clang's AddressSanitizer and
# UndefinedBehaviorSanitizer (warnings are errors), compiles the game again with GCC (the compiler
# run.sh builds it with), and runs every test once, each program with its tests in a shuffled
# order, and each benchmark for one short iteration. Tests that open a window run on a virtual display with
# software OpenGL; one of them (korvane_launch) starts the sanitized build's game from its file as
# a player does and clicks Quit on its title. At the end it prints the time each test program
# took.
#
#   ./test.sh                    the default run
#   ./test.sh --matrix           each test alone, each program whole and each program shuffled
#   ./test.sh --libfuzzer        also the clang libFuzzer build of the fuzz targets and its runs
#   ./test.sh -R '^test_board'   any other arguments go to ctest: here, one program alone
#   GTEST_RANDOM_SEED=<n> ./test.sh   the shuffled order of an earlier run (its seed is printed)
set -euo pipefail
cd "$(dirname "$0")"

matrix=OFF
libfuzzer=OFF
ctest_args=()
for arg in "$@"; do
  case "$arg" in
    --matrix) matrix=ON ;;
    --libfuzzer) libfuzzer=ON ;;
    *) ctest_args+=("$arg") ;;
  esac
done

bash scripts/setup.sh

# The tree follows .clang-format; list the files that do not.
mapfile -t unformatted < <(git ls-files '*.cpp' '*.h' |
  xargs -P "$(nproc)" -n 1 sh -c 'clang-format --dry-run -Werror "$0" >/dev/null 2>&1 || echo "$0"')
if ((${#unformatted[@]})); then
  echo "These files differ from .clang-format (run clang-format -i on them):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi

# No folder of src/ includes a folder above it, no library links one (src/README.md).
bash scripts/check-layers.sh

# The sanitized build compiles with clang. GCC's AddressSanitizer pads each record of the
# undefined-behaviour checks to 64 bytes and its checked code is twice clang's: its programs were
# 2.5 times the size, and it spent half as long again compiling them. (run.sh's game builds with
# GCC.) A folder that an earlier run configured with another compiler starts afresh: CMake does
# not switch a folder's compiler cleanly.
if [[ -f build/test/CMakeCache.txt ]] &&
  ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=\(.*/\)\?clang++$' build/test/CMakeCache.txt; then
  rm -rf build/test
fi
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON \
  -DKORVANE_WERROR=ON -DKORVANE_TEST_MATRIX=$matrix -DKORVANE_LIBFUZZER=$libfuzzer \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build/test

# The game once more with GCC, the compiler run.sh builds it with: every file of the engine, the
# data tools and the program compiles and the program links, warnings as errors, so that code GCC
# refuses fails the run. Unoptimised and without debug information (a build type of its own, in
# its own folder): that finds what GCC refuses in about half the time of run.sh's optimised build,
# which keeps a cold run on two cores within its budget; the benchmarks are not built here (the
# sanitized build runs them).
if [[ -f build/gcc/CMakeCache.txt ]] &&
  ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=\(.*/\)\?g++\(-[0-9]*\)\?$' build/gcc/CMakeCache.txt; then
  rm -rf build/gcc
fi
cmake -S . -B build/gcc -G Ninja -DCMAKE_BUILD_TYPE= -DKORVANE_TESTS=OFF -DKORVANE_WERROR=ON \
  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
cmake --build build/gcc --target korvane

export LIBGL_ALWAYS_SOFTWARE=1
export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export GTEST_RANDOM_SEED=${GTEST_RANDOM_SEED:-$((RANDOM % 99999 + 1))}
echo "Test order seed: $GTEST_RANDOM_SEED (GTEST_RANDOM_SEED=$GTEST_RANDOM_SEED ./test.sh runs the same order)"

# ctest starts the entries that took longest last time first. A fresh build folder takes those
# times from the last run on this machine.
costs=${XDG_CACHE_HOME:-$HOME/.cache}/korvane/ctest-costs
data=build/test/Testing/Temporary/CTestCostData.txt
if [[ ! -f $data && -f $costs/test.txt ]]; then
  mkdir -p "$(dirname "$data")" && cp "$costs/test.txt" "$data" || true
fi

log=build/test/ctest.log
start=$SECONDS
status=0
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  set -o pipefail
  ctest --test-dir build/test --output-on-failure -j "$(nproc)" "${@:2}" | tee "$1"' \
  ctest "$log" "${ctest_args[@]}" || status=$?
bash scripts/test-times.sh "$((SECONDS - start))" "$log"
if [[ -f $data ]]; then mkdir -p "$costs" && cp "$data" "$costs/test.txt" || true; fi
exit $status
