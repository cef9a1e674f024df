#!/usr/bin/env bash
# Builds the Debian package from this checkout, the same bytes whatever the folder, the umask, the
# time zone or the clock: Debian's build flags, paths in the build mapped to ".", folders 0755 and
# files 0644 (0755 for the program), and every date that of the last commit unless
# SOURCE_DATE_EPOCH says otherwise. Prints the package's path on its last line.
#   scripts/construire_paquet.sh     (in build-paquet/, remade at every run)
set -euo pipefail
cd "$(dirname "$0")/.."
umask 022
export TZ=UTC LC_ALL=C.UTF-8
scripts/preparer.sh paquet >&2
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}"

# Debian's flags for a package, hardening included; the preprocessor's go with the compiler's,
# which is where CMake looks.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CXXFLAGS="$CXXFLAGS $CPPFLAGS"

rm -rf build-paquet
cmake -S . -B build-paquet -G Ninja -DBUILD_TESTING=OFF -DCHEMINS_RELATIFS=ON \
    -DCMAKE_INSTALL_PREFIX=/usr >&2
cmake --build build-paquet >&2
(cd build-paquet && cpack -G DEB >&2)
ls "$PWD"/build-paquet/calculateur-pente_*.deb
