#!/usr/bin/env bash
# Installs what is missing, builds, stages build/Solvanta/ and starts the program there.
# Without a display it runs on a virtual one and leaves a screenshot of the login window.
set -euo pipefail
cd "$(dirname "$0")"
./tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The program and its installation folder only; ./test.sh builds the tests.
cmake --build build --target stage -j"$(nproc)"

app=build/Solvanta/solvanta
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$app"
fi

shot=build/Solvanta-login.png
rm -f "$shot"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$1" & pid=$!
  # Wait for the login window to be mapped, then photograph that window alone.
  id=""
  for _ in $(seq 1 40); do
    if command -v xwininfo >/dev/null; then
      id=$(xwininfo -root -tree 2>/dev/null | awk "/\" Solvanta - Accesso\"/ {print \$1; exit}")
      [ -n "$id" ] && break
    fi
    sleep 0.5
  done
  sleep 1
  if [ -n "$id" ]; then
    import -window "$id" "$2"
  else
    # The login window (388 x 405) is centred on the 1280 x 1024 screen.
    import -window root -crop 388x405+446+309 +repage "$2"
  fi
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
' _ "$app" "$shot"
if [ -s "$shot" ]; then
  echo "Nessun display: schermata di accesso salvata in $shot"
else
  echo "Nessun display e nessuna schermata: il programma non si è avviato" >&2
  exit 1
fi
