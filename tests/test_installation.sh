#!/usr/bin/env bash
# Installs the build into a scratch prefix and builds the Debian package, then checks what a
# desktop needs: a valid desktop entry, an icon, valid AppStream metainfo, a manual page, and a
# package that puts them where the desktop looks, with dependencies computed from the binary.
# Also installs for one user, stripped, in a folder that no PATH names, and starts the program
# from its menu entry. Runs in an X server (xvfb-run). The package as a distribution builds it,
# its hardening and lintian's verdict, is scripts/verifier_paquet.sh's to check.
#   test_installation.sh BUILD_DIR APPLICATION_ID
set -euo pipefail
umask 022 # as Debian's package builds have it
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
verifier "entry runs the installed program" \
    grep -qx "Exec=$scratch/usr/bin/calculateur-pente" "$partage/applications/$id.desktop"
verifier "icon installed" grep -q '<svg' "$partage/icons/hicolor/scalable/apps/$id.svg"
for taille in 16 24 32 48 64 128 256; do
    verifier "icon of $taille pixels installed" \
        grep -q "PNG image data, $taille x $taille" <(file "$partage/icons/hicolor/${taille}x$taille/apps/$id.png")
done
verifier "metainfo validates, pedantic warnings and errors none" \
    test -z "$(appstreamcli validate --pedantic --no-net "$partage/metainfo/$id.metainfo.xml" |
        grep -E '^[EW]:')"
verifier "metainfo says what the program supports and needs" \
    grep -q '<control>keyboard</control>' "$partage/metainfo/$id.metainfo.xml"
verifier "metainfo names a home page" grep -q '<url type="homepage">https\?://' \
    "$partage/metainfo/$id.metainfo.xml"
verifier "copyright file with the licence" \
    grep -q 'Permission is hereby granted' "$partage/doc/calculateur-pente/copyright"
verifier "changelog compressed" gzip -t "$partage/doc/calculateur-pente/changelog.gz"
verifier "manual page reads without warnings" \
    test -z "$(man --warnings -l "$partage/man/man1/calculateur-pente.1.gz" 2>&1 >/dev/null)"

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

# For one user, in a folder that the session's PATH lacks and whose name has a space: stripped, and
# its menu entry starts it all the same.
personnel="$scratch/mon dossier/.local"
cmake --install "$construction" --prefix "$personnel" --strip >/dev/null
verifier "installed stripped" grep -q ', stripped' <(file -L "$personnel/bin/calculateur-pente")
env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" HOME="$scratch" \
    XDG_RUNTIME_DIR="$scratch" \
    gio launch "$personnel/share/applications/$id.desktop"
fenetre_ouverte() {
    timeout 60 xdotool search --sync --name '^Calculateur Pourcentage de Pente$' >/dev/null
}
verifier "its menu entry starts it whatever the PATH" fenetre_ouverte
pkill -f "$personnel/bin/calculateur-pente"

echo "$reussis passed, 0 failed"
