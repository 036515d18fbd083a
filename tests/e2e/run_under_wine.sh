#!/usr/bin/env bash
# Runs a command (the window tests, or the measurement) against the Windows build in
# WINDOWS_BUILD under Wine: one Wine prefix in a temporary folder, booted once, ended and
# removed afterwards, whatever the command did.
#   run_under_wine.sh WINDOWS_BUILD COMMAND [ARGUMENT...]
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 WINDOWS_BUILD COMMAND [ARGUMENT...]" >&2
  exit 2
fi
windows_build=$(realpath "$1")
shift
if [ ! -f "$windows_build/plimsaw.exe" ]; then
  echo "$windows_build holds no plimsaw.exe; scripts/cross-windows.sh builds it" >&2
  exit 1
fi
for program in wine wineboot wineserver; do
  if ! command -v "$program" >/dev/null; then
    echo "$program is missing: the Windows build runs under Wine (apt-get install wine wine64)" >&2
    exit 1
  fi
done

# Limits that only a broken Wine reaches; the suite's own tests have shorter ones.
boot_seconds=300
command_seconds=720
end_seconds=30

prefix=$(mktemp -d "${TMPDIR:-/tmp}/plimsaw-wine-XXXXXX")
export WINEPREFIX=$prefix
# A 64-bit prefix without the .NET and HTML engines, which Wine would otherwise offer to
# download; and none of Wine's own messages on the game's error stream.
export WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEDEBUG=-all
end_wine() {
  timeout "$end_seconds" wineserver -k 2>/dev/null || true
  timeout "$end_seconds" wineserver -w 2>/dev/null || true
  rm -rf "$prefix"
}
trap end_wine EXIT

echo "== Booting a Wine prefix in $prefix"
# Without a display the boot has no windows to show; the tests bring their own X server.
env -u DISPLAY timeout "$boot_seconds" wineboot --init >"$prefix.boot.log" 2>&1 || {
  echo "wineboot failed:" >&2
  cat "$prefix.boot.log" >&2
  rm -f "$prefix.boot.log"
  exit 1
}
rm -f "$prefix.boot.log"
env -u DISPLAY timeout "$end_seconds" wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXIM /d N /f >/dev/null
timeout "$end_seconds" wineserver -w || true

PLIMSAW_E2E_WINDOWS_BUILD=$windows_build \
  "$(dirname "$0")/../../scripts/bounded.sh" "$command_seconds" "$* under Wine" "$@"
