#!/usr/bin/env bash
# Installs the Debian packages that are missing for what is asked, then configures and builds into
# build/ where it says so. Quick when nothing changed: no package manager call, an incremental
# build. Every package that a script needs is named here, and only here.
#   scripts/preparer.sh [programme|paquet|verification_paquet|tests|verification|debian|ci]
#     programme (the default): what building and running the program needs; builds the program
#     and what installing it takes, no test.
#     paquet: that, and what building its Debian package needs; builds nothing here.
#     verification_paquet: that, and lintian and hardening-check; builds nothing here.
#     tests: programme and paquet, and everything the tests and benchmarks need; builds everything.
#     verification: the packages of tests, and clang's sanitizer and fuzzer runtimes; builds
#       nothing, so that it may run beside a build of build/.
#     debian: what making a clean Debian chroot takes; builds nothing.
#     ci: every package of all the above, building nothing: what .ci/run installs once, before
#       its stages run side by side.
# WERROR=ON in the environment turns compiler warnings into errors.
set -euo pipefail
cd "$(dirname "$0")/.."

programme=(
    cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libxcb-xkb-dev # building
    qt6-qpa-plugins qt6-wayland # X11 and Wayland
    qt6-translations-l10n # Qt's own texts in French
    fonts-liberation2 # a font, with Arial's metrics
)
paquet=(dpkg-dev file git)
verification_paquet=(lintian devscripts binutils) # devscripts holds hardening-check
tests=(
    fonts-dejavu-core fonts-cantarell # desktop fonts that the tests try
    xvfb xauth libx11-dev libxtst-dev # the real-window tests
    mutter icewm # window managers that a real-window test compares under beside openbox
    x11-xserver-utils xsettingsd # monitors and a desktop scale changed while the program runs
    weston # the Wayland test
    libbenchmark-dev # micro-benchmarks
    desktop-file-utils appstream man-db libglib2.0-bin # installation
    dbus at-spi2-core python3-pyatspi python3-gi xdotool # the accessibility tests
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng locales openbox x11-utils # the screen reader
)
verification=(clang libclang-rt-dev) # the fuzzer, and the sanitizers' runtimes
debian=(debootstrap git)

# Configures build/, with the tests and benchmarks (ON) or without them (OFF), and builds it.
construire() {
    cmake -S . -B build -G Ninja -DBUILD_TESTING="$1" -DBENCHMARKS="$1" -DWERROR="${WERROR:-OFF}" \
        >/dev/null
    cmake --build build
}

case "${1:-programme}" in
programme)
    scripts/installer_paquets_debian.sh "${programme[@]}"
    construire OFF
    ;;
paquet)
    scripts/installer_paquets_debian.sh "${programme[@]}" "${paquet[@]}"
    ;;
verification_paquet)
    scripts/installer_paquets_debian.sh "${programme[@]}" "${paquet[@]}" "${verification_paquet[@]}"
    ;;
tests)
    scripts/installer_paquets_debian.sh "${programme[@]}" "${paquet[@]}" "${tests[@]}"
    construire ON
    ;;
verification)
    scripts/installer_paquets_debian.sh "${programme[@]}" "${paquet[@]}" "${tests[@]}" \
        "${verification[@]}"
    ;;
debian)
    scripts/installer_paquets_debian.sh "${debian[@]}"
    ;;
ci)
    scripts/installer_paquets_debian.sh "${programme[@]}" "${paquet[@]}" "${verification_paquet[@]}" \
        "${tests[@]}" "${verification[@]}" "${debian[@]}"
    ;;
*)
    echo "usage: $0 [programme|paquet|verification_paquet|tests|verification|debian|ci]" >&2
    exit 2
    ;;
esac
