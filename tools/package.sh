#!/usr/bin/env bash
# Builds the Debian package build-package/solvanta_<version>_<arch>.deb and checks it with
# lintian, desktop-file-validate and appstreamcli. Needs no input and no .git; runs as root too.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/deps.sh

build=build-package
# The same compiler flags as the tested build (./test.sh), so the package holds the code the suite
# ran and ccache makes this build cheap after the tests; Debian's hardening at link time (relro,
# bindnow). CPack strips the program.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSOLVANTA_TESTS=OFF -DSOLVANTA_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro -Wl,-z,now" >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/solvanta_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/solvanta_*.deb)
echo "Pacchetto: $deb"

# The package's own checks: errors fail the build, warnings are listed in docs/PACKAGING.md.
# desktop-file-validate exits 0 on warnings: any message fails the build.
messages=$(desktop-file-validate packaging/solvanta.desktop 2>&1 || true)
if [ -n "$messages" ]; then
  echo "$messages" >&2
  exit 1
fi
appstreamcli validate --no-net --explain "$build"/packaging/it.solvanta.Solvanta.metainfo.xml
lintian --fail-on error --display-level ">=pedantic" --info "$deb"
