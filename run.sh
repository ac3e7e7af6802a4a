#!/usr/bin/env bash
# Installs what is missing, builds, stages build/Solvanta/ and starts the program there.
# Without a display it runs on a virtual one and leaves a screenshot of the login window.
set -euo pipefail
cd "$(dirname "$0")"
./tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

app=build/Solvanta/solvanta
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$app"
fi

shot=build/Solvanta-login.png
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$1" & pid=$!
  sleep 4
  import -window root "$2"
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
' _ "$app" "$shot"
echo "Nessun display: schermata di accesso salvata in $shot"
