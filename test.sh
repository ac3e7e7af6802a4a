#!/usr/bin/env bash
# Installs what is missing, builds and runs every test offscreen, with a throw-away PostgreSQL
# for the server tests (stopped at the end, whatever the outcome) and settings in a temporary
# folder, never the user's own.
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
config=$(mktemp -d)
SOLVANTA_TEST_SERVER_DIR=""
cleanup() {
  if [ -n "$SOLVANTA_TEST_SERVER_DIR" ]; then
    ./tools/pg-test-server.sh stop "$SOLVANTA_TEST_SERVER_DIR" || true
  fi
  rm -rf "$config"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$config
server=$(./tools/pg-test-server.sh start)
eval "$server"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300
