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
# launcher, its bus and registry), deepest first, each with its start time: an id is signalled
# only while it still names the same process.
started_at() { { sed 's/.*) //' "/proc/$1/stat" 2>/dev/null || true; } | cut -d' ' -f20; }
# Processes whose environment names the session bus made here: D-Bus gives it to every service
# it starts, also to those no longer children of it (the accessibility registry).
on_our_bus() {
  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || return 0
  grep -lzx "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS" /proc/[0-9]*/environ 2>/dev/null \
    | cut -d/ -f3 || true
}
descendants_of() {
  local child
  for child in $(pgrep -P "$1" || true); do
    descendants_of "$child"
    echo "$child"
  done
}
cleanup() {
  local pid entry all=()
  for pid in "${started[@]}" $(on_our_bus); do
    for entry in $(descendants_of "$pid") "$pid"; do
      [ "$entry" = "$$" ] && continue
      all+=("$entry:$(started_at "$entry")")
    done
  done
  signal() {
    for entry in "${all[@]}"; do
      [ -n "${entry#*:}" ] && [ "$(started_at "${entry%%:*}")" = "${entry#*:}" ] && kill "$1" "${entry%%:*}" 2>/dev/null
    done
    true
  }
  signal -TERM
  for _ in $(seq 30); do
    alive=0
    for entry in "${all[@]}"; do
      [ "$(started_at "${entry%%:*}")" = "${entry#*:}" ] && [ -n "${entry#*:}" ] && alive=1
    done
    [ "$alive" = 0 ] && break
    sleep 0.1
  done
  signal -KILL
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# Stopped from outside (a time limit), it still stops what it started.
trap 'exit 143' TERM INT
unset DISPLAY WAYLAND_DISPLAY

# A display of its own, on the first free number from 90: the server's lock file settles a race
# with another run, and the number written back on -displayfd says the server is ready. No reset
# when the last client leaves: a client connecting meanwhile would be turned away.
for n in $(seq 90 199); do
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do
    { [ -s "$work/display" ] || ! kill -0 "$xvfb" 2>/dev/null; } && break
    sleep 0.1
  done
  if kill -0 "$xvfb" 2>/dev/null && [ -s "$work/display" ]; then
    started+=("$xvfb")
    export DISPLAY=":$n"
    break
  fi
  wait "$xvfb" 2>/dev/null || true
done
[ -n "${DISPLAY:-}" ] || { echo "Xvfb non è partito"; cat "$work/xvfb.log"; exit 1; }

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
if ! wait "$reader"; then
  echo "--- Xvfb ($DISPLAY) ---"
  cat "$work/xvfb.log"
  exit 1
fi
