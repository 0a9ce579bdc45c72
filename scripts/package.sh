#!/usr/bin/env bash
# Builds the Debian package of the program into build-package/ and prints the
# path of the .deb as its last line. The package's build has no test hooks:
# no binary in it reads the tests' environment variables.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh package
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DLEMV_TESTS=OFF -DLEMV_BENCH=OFF -DLEMV_TEST_HOOKS=OFF >/dev/null
cmake --build build-package -j"$(nproc)"
rm -f build-package/lemvora_*.deb
(cd build-package && cpack -G DEB >/dev/null)
deb=$(ls "$PWD"/build-package/lemvora_*.deb)
# No test hook may be left in what is shipped.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
if grep -rlaF 'LEMV_' "$unpacked" >&2; then
  echo "package: the files above carry a test hook (LEMV_)" >&2
  exit 1
fi
# The desktop entry and the AppStream metadata as the desktop reads them.
desktop-file-validate "$unpacked/usr/share/applications/ru.lemvora.Lemvora.desktop"
out=$(appstreamcli validate --no-net "$unpacked/usr/share/metainfo/ru.lemvora.Lemvora.metainfo.xml" 2>&1) ||
  { echo "$out" >&2; echo "package: the AppStream metadata does not validate" >&2; exit 1; }
echo "$deb"
