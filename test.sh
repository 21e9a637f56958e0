#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer (warnings are errors) and runs every test: each on its own, and each
# test program whole and shuffled. Tests that open a window run on a virtual display with
# software OpenGL.
set -euo pipefail
cd "$(dirname "$0")"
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

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON -DKORVANE_WERROR=ON
cmake --build build/test
export LIBGL_ALWAYS_SOFTWARE=1
export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --test-dir build/test --output-on-failure -j "$(nproc)" "$@"
