#!/usr/bin/env bash
# Runs the program on a virtual display with its own D-Bus session bus and accessibility
# bus, and reads it through AT-SPI (read_screens.py). Everything started here is stopped
# here, by process id, whatever the outcome.
#   run.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
started=()

# The processes started here and, through D-Bus activation, by them (the accessibility bus
# launcher, its bus and registry), deepest first.
descendants_of() {
  local child
  for child in $(pgrep -P "$1" || true); do
    descendants_of "$child"
    echo "$child"
  done
}
cleanup() {
  local pid all=()
  for pid in "${started[@]}"; do
    mapfile -t -O "${#all[@]}" all < <(descendants_of "$pid")
    all+=("$pid")
  done
  for pid in "${all[@]}"; do kill "$pid" 2>/dev/null || true; done
  sleep 0.5
  for pid in "${all[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: Xvfb picks a free number and writes it when it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb non è partito"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# A session bus of its own; the accessibility bus is started on it on demand.
mapfile -t bus < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
started+=("${bus[1]}")
export DBUS_SESSION_BUS_ADDRESS="${bus[0]}"

export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_ACCESSIBILITY=1
export LC_ALL=C.UTF-8
export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# The system's Python: pyatspi comes from the distribution. The reader starts the program.
/usr/bin/python3 "$here/read_screens.py" "$program" "$work/dati" &
reader=$!
started+=("$reader")
wait "$reader"
