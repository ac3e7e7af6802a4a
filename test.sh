#!/usr/bin/env bash
# Installs what is missing, builds and runs every test offscreen.
#   ./test.sh              the plain suite
#   ./test.sh --sanitize   the same suite with AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")"
./tools/deps.sh

build=build
extra=()
if [ "${1:-}" = "--sanitize" ]; then
  build=build-sanitize
  extra=(-DSOLVANTA_SANITIZE=ON -DSOLVANTA_BENCH=OFF)
  # Leak reports come from fontconfig and Qt's plugin caches, not from our code.
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300
