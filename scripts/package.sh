#!/usr/bin/env bash
# Builds the Debian package build/package/furrowbook_<version>_<arch>.deb from a release build
# with Debian's hardening flags, and validates its desktop entry, its AppStream metainfo and the
# package itself (lintian errors fail).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DFURROWBOOK_TESTS=OFF -DFURROWBOOK_BENCH=OFF -DFURROWBOOK_PACKAGE=ON -DFURROWBOOK_WERROR=ON \
  "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)"
cmake --build build/package
rm -f build/package/furrowbook_*.deb
(cd build/package && cpack -G DEB)
deb=$(ls build/package/furrowbook_*.deb)

desktop-file-validate packaging/furrowbook.desktop
appstreamcli validate --no-net --explain build/package/packaging/com.dorvik.furrowbook.metainfo.xml
lintian --fail-on error --info "$deb"
echo "Built $deb"
