#!/usr/bin/env bash
# Installs build-package/solvanta_*.deb with apt, starts the installed program offscreen on a
# temporary data folder, logs in with the initial password, and removes the package again.
# Needs root (or sudo); the package must have been built by tools/package.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
deb=$(ls ./build-package/solvanta_*.deb)
data=$(mktemp -d)
cleanup() {
  $SUDO apt-get remove -y -qq solvanta >/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT

$SUDO apt-get install -y -qq "$deb"
[ "$(command -v solvanta)" = /usr/bin/solvanta ]
solvanta --version
env -u DISPLAY -u WAYLAND_DISPLAY solvanta --help >/dev/null
# The data folder is created by the program; nothing may land beside the installed program.
QT_QPA_PLATFORM=offscreen timeout 120 solvanta --cartella-dati "$data/dati" --prova-accesso girasolebianco
[ -f "$data/dati/unins000.dll" ]
extra=$(find /usr/share/solvanta -type f | grep -vxFf <(dpkg -L solvanta) || true)
if [ -n "$extra" ]; then
  echo "file scritti accanto al programma installato: $extra" >&2
  exit 1
fi
cleanup
trap - EXIT
if dpkg-query -W -f='${Status}' solvanta 2>/dev/null | grep -q 'install ok installed'; then
  echo "il pacchetto non è stato rimosso" >&2
  exit 1
fi
echo "Pacchetto installato, accesso riuscito, pacchetto rimosso."
