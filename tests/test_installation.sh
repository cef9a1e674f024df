#!/usr/bin/env bash
# Installs the build into a scratch prefix and builds the Debian package, then checks what a
# desktop needs: a valid desktop entry, an icon, valid AppStream metainfo, and a package that puts
# them where the desktop looks, with dependencies computed from the binary.
#   test_installation.sh BUILD_DIR APPLICATION_ID
set -euo pipefail
construction=$(realpath "$1")
id=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
reussis=0
verifier() { # verifier DESCRIPTION COMMAND...
    if "${@:2}"; then reussis=$((reussis + 1)); else echo "FAIL: $1" >&2; exit 1; fi
}

cmake --install "$construction" --prefix "$scratch/usr" >/dev/null
partage=$scratch/usr/share
verifier "executable installed" test -x "$scratch/usr/bin/calculateur-pente"
verifier "desktop entry validates" desktop-file-validate "$partage/applications/$id.desktop"
verifier "entry named after the window" \
    grep -qx 'Name=Calculateur Pourcentage de Pente' "$partage/applications/$id.desktop"
verifier "entry runs the program" grep -qx 'Exec=calculateur-pente' "$partage/applications/$id.desktop"
verifier "icon installed" grep -q '<svg' "$partage/icons/hicolor/scalable/apps/$id.svg"
verifier "metainfo validates" appstreamcli validate --no-net "$partage/metainfo/$id.metainfo.xml"
verifier "licence installed" grep -q 'MIT License' "$partage/doc/calculateur-pente/LICENSE"

(cd "$scratch" && cpack -G DEB --config "$construction/CPackConfig.cmake" -B "$scratch/paquet" >/dev/null)
paquet=$(echo "$scratch"/paquet/*.deb)
contenu=$(dpkg-deb -c "$paquet" | awk '{print $6}')
for chemin in ./usr/bin/calculateur-pente ./usr/share/applications/$id.desktop \
    ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/metainfo/$id.metainfo.xml; do
    verifier "package holds $chemin" grep -qx "$chemin" <<<"$contenu"
done
dependances=$(dpkg-deb -f "$paquet" Depends)
verifier "depends on Qt Widgets: $dependances" grep -q 'libqt6widgets6' <<<"$dependances"
verifier "depends on the C++ runtime: $dependances" grep -q 'libstdc++6' <<<"$dependances"
for dependance in qt6-qpa-plugins qt6-translations-l10n fonts-liberation2; do
    verifier "depends on $dependance: $dependances" grep -q "\b$dependance\b" <<<"$dependances"
done
verifier "recommends Wayland's plugin" test "$(dpkg-deb -f "$paquet" Recommends)" = qt6-wayland
verifier "package name" test "$(dpkg-deb -f "$paquet" Package)" = calculateur-pente

echo "$reussis passed, 0 failed"
