#!/usr/bin/env bash
# Builds the benchmarks (Release) and prints every target of the design as a ratio
# measured in the same run. Output is Markdown, ready for docs/PERFORMANCE.md.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSOLVANTA_TESTS=OFF -DSOLVANTA_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)" >/dev/null
export QT_QPA_PLATFORM=offscreen
out=$(mktemp -d)
# The server benchmark's throw-away PostgreSQL, stopped whatever happens.
SOLVANTA_TEST_SERVER_DIR=""
cleanup() {
  if [ -n "$SOLVANTA_TEST_SERVER_DIR" ]; then
    ./tools/pg-test-server.sh stop "$SOLVANTA_TEST_SERVER_DIR" || true
  fi
}
trap cleanup EXIT
server=$(./tools/pg-test-server.sh start)
eval "$server"
for b in build-bench/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  "$b" --benchmark_format=json --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
       >"$out/$(basename "$b").json" 2>/dev/null
done
python3 tools/bench_report.py "$out"/*.json
