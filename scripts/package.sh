#!/usr/bin/env bash
# Builds the packages players install, with CPack, into build-package/:
# plimsaw_<version>_amd64.deb from a Release build for this machine (in
# build-package/linux) and plimsaw-<version>-windows.zip from the Windows build
# (scripts/cross-windows.sh, in build-windows).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh g++ cmake make pkg-config libsdl2-dev libpng-dev dpkg-dev file zip
jobs=$(nproc)
out=build-package

# Debian's hardening as dpkg-buildflags gives it: fortified functions, the stack protector,
# relro and bind-now (hardening=+all adds bind-now, which Debian 12 leaves out by default).
# CMake takes no CPPFLAGS, so the preprocessor's flags go with the compiler's.
build_flag() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
echo "== Building the game for the Debian package in $out/linux"
cmake -S . -B "$out/linux" -DCMAKE_BUILD_TYPE=Release -DPLIMSAW_TESTS=OFF -DPLIMSAW_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$(build_flag CPPFLAGS) $(build_flag CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(build_flag LDFLAGS)"
cmake --build "$out/linux" -j "$jobs"
(cd "$out/linux" && cpack -G DEB -B "$PWD/..")

scripts/cross-windows.sh
echo "== Packing the Windows zip"
(cd build-windows && cpack -G ZIP -B "$PWD/../$out")

rm -rf "$out/_CPack_Packages"
version=$(sed -n 's/^project(plimsaw VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
for package in "$out/plimsaw_${version}_amd64.deb" "$out/plimsaw-${version}-windows.zip"; do
  [ -f "$package" ] || { echo "$package was not made" >&2; exit 1; }
  echo "Made $package ($(stat -c %s "$package") bytes)"
done
