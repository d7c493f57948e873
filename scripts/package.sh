#!/usr/bin/env bash
# Makes the Debian package dist/reportgen_VERSION_ARCH.deb: builds the
# programs in build-package/ (Release, no tests, with Debian's hardening
# flags from dpkg-buildflags) and packs them with CPack, which computes the
# dependencies with dpkg-shlibdeps. LINTIAN=1 also checks the package.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${BUILD_DIR:-build-package}"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
BUILD_DIR="$build_dir" BUILD_TYPE=Release scripts/build.sh -DREPORTGEN_BUILD_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" "$@"
rm -rf dist/_CPack_Packages
cpack --config "$build_dir/CPackConfig.cmake" -B dist >/dev/null
rm -rf dist/_CPack_Packages
deb=$(ls -t dist/*.deb | head -n 1)
if [ "${LINTIAN:-0}" != 0 ]; then
  lintian --fail-on error "$deb"
fi
echo "package: $deb (install it with: sudo apt install ./$deb)"
