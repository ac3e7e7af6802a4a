#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each one.
#   tools/fuzz.sh [seconds per target]   (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
./tools/deps.sh
command -v clang++ >/dev/null || { echo "clang++ mancante"; exit 1; }
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSOLVANTA_FUZZ=ON -DSOLVANTA_SANITIZE=ON -DSOLVANTA_TESTS=OFF -DSOLVANTA_BENCH=OFF >/dev/null
targets=$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')
# shellcheck disable=SC2086
cmake --build build-fuzz -j"$(nproc)" --target $targets
status=0
for t in $targets; do
  name=${t#fuzz_}
  work=$(mktemp -d)
  mkdir -p "fuzz/corpus/$name"
  echo "== $t: ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=0 "build-fuzz/fuzz/$t" -max_total_time="$seconds" -print_final_stats=0 \
        -artifact_prefix="$work/" "$work" "fuzz/corpus/$name" 2>"$work/log"; then
    echo "$t: CRASH — artefatti in $work"; tail -30 "$work/log"; status=1
  else
    grep -E '^(#[0-9]+ +DONE|Done)' "$work/log" | tail -1 || true
    rm -rf "$work"
  fi
done
exit $status
