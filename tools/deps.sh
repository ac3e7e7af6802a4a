#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the screenshots need, only when missing.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools qt6-svg-dev libqt6svg6 qt6-multimedia-dev
  libqt6sql6-psql libpq-dev postgresql
  qt6-qpa-plugins qt6-translations-l10n qt6-image-formats-plugins
  libgtest-dev libgmock-dev libbenchmark-dev libzip-dev
  fonts-dejavu-core fonts-liberation
  xvfb xauth poppler-utils imagemagick python3 clang libclang-rt-14-dev
  at-spi2-core dbus python3-pyatspi procps
  dpkg-dev file lintian desktop-file-utils appstream
  libreoffice-calc-nogui
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installo i pacchetti mancanti: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
