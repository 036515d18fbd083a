#!/usr/bin/env bash
# Tests the packages as players install them: builds both (scripts/package.sh), has
# lintian check the Debian package and appstreamcli its AppStream metadata, unpacks it into a temporary root and checks the
# installed level tool and levels, and runs the installed game and the level tool's play
# command under Xvfb; unpacks the Windows zip and plays level 1 with its executable under
# Wine. Runs the window tests of the Release build in build/, which scripts/test.sh makes.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh lintian appstream dpkg-dev unzip wine wine64 xvfb xdotool x11-utils x11-apps openbox
tests=build/e2e_tests
for needed in "$tests" build/play_command_tests; do
  if [ ! -x "$needed" ]; then
    echo "$needed is missing: build the Release build in build/ first (scripts/test.sh does)" >&2
    exit 1
  fi
done
scripts/package.sh
version=$(sed -n 's/^project(plimsaw VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb=build-package/plimsaw_${version}_amd64.deb
zip=build-package/plimsaw-${version}-windows.zip

# Limits that only a broken program reaches.
check_seconds=300
window_seconds=600

root=$(mktemp -d "${TMPDIR:-/tmp}/plimsaw-installed-XXXXXX")
trap 'rm -rf "$root"' EXIT

# Pedantic, with every note shown: what is meant so is overridden in the package, with the
# reason (packaging/lintian-overrides); anything else fails.
echo "== lintian $deb"
scripts/bounded.sh "$check_seconds" "lintian" lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb"

echo "== The Debian package, unpacked into $root/deb"
dpkg -x "$deb" "$root/deb"
installed=$root/deb/usr
tool=$installed/bin/plimsaw-levels
if [ "$("$tool" --version)" != "plimsaw-levels $version" ]; then
  echo "the installed tool is not version $version" >&2
  exit 1
fi
scripts/bounded.sh "$check_seconds" "the installed tool's check" "$tool" check "$installed/share/plimsaw/levels"
# Each installed level file is the one its installed source builds into.
for source in "$installed"/share/plimsaw/levels/*.lvl; do
  number=$(basename "$source" .lvl | sed 's/^0*//')
  "$tool" build "$source" "$root/built.map"
  cmp "$root/built.map" "$installed/lib/plimsaw/maps/$number.map"
done
echo "Every installed level file is its checked source's."

# Pedantic, offline: the only note allowed is that the validator does not know the top-level
# domain of the project's own, plimsaw.invalid, which the id is made from.
echo "== appstreamcli validate, the installed AppStream metadata"
metainfo=$installed/share/metainfo/invalid.plimsaw.plimsaw.metainfo.xml
report=$(appstreamcli validate --no-net --pedantic "$metainfo") || { echo "$report" >&2; exit 1; }
if grep -E '^[EWIP]: ' <<<"$report" | grep -v ' cid-maybe-not-rdns '; then
  echo "appstreamcli has more to say of $metainfo than the id's unknown top-level domain" >&2
  exit 1
fi
grep -q '<launchable type="desktop-id">plimsaw.desktop</launchable>' "$metainfo"
[ -f "$installed/share/applications/plimsaw.desktop" ] || { echo "the metadata's desktop entry is not installed" >&2; exit 1; }
echo "The AppStream metadata is valid and launches the installed desktop entry."
PLIMSAW_E2E_INSTALLED_GAME=$installed/games/plimsaw PLIMSAW_E2E_LEVEL_TOOL=$tool \
  scripts/bounded.sh "$window_seconds" "the installed game's window tests" \
  "$tests" --gtest_filter='Installed.*:*PlayCommand*'
PLIMSAW_E2E_LEVEL_TOOL=$tool scripts/bounded.sh "$window_seconds" "the installed play command's tests" \
  build/play_command_tests

echo "== The Windows zip, unpacked into $root/zip"
unzip -q "$zip" -d "$root/zip"
unpacked=$root/zip/plimsaw-${version}-windows
for file in plimsaw.exe README.txt LICENSE.txt LICENSES/terminus.txt maps/1.map; do
  [ -f "$unpacked/$file" ] || { echo "the zip holds no $file" >&2; exit 1; }
done
if grep -qv $'\r$' "$unpacked/README.txt"; then
  echo "README.txt in the zip has lines without Windows line ends" >&2
  exit 1
fi
PLIMSAW_E2E_INSTALLED_GAME=$unpacked/plimsaw.exe \
  scripts/bounded.sh 1200 "the Windows zip's game under Wine" tests/e2e/run_under_wine.sh "$unpacked" tests/e2e/rerun_failed.sh "$tests" --gtest_filter='Installed.*'

echo "Both packages pass their tests as installed: $(stat -c %s "$deb") and $(stat -c %s "$zip") bytes."
