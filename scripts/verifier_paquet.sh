#!/usr/bin/env bash
# The Debian package as a distribution would build it: two builds of the committed state, one
# after the other, so at other times, that differ in all a builder's machine may (folders of
# different names and depths, one with a space and an accent; umasks 022 and 027; time zones 26
# hours apart), must give the same bytes; and the package must hold folders 0755 and files 0644
# (0755 for the program), owned by root, carry Debian's hardening, and pass lintian. This is the
# one place where the package meets lintian and hardening-check.
#   scripts/verifier_paquet.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/preparer.sh verification_paquet >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
construire() { # construire FOLDER UMASK TZ: builds in FOLDER/build-paquet, prints the package's path
    git clone --quiet "$PWD" "$1"
    (cd "$1" && umask "$2" && TZ="$3" scripts/construire_paquet.sh 2>"$scratch/journal" | tail -n 1) ||
        { tail -n 30 "$scratch/journal" >&2; exit 1; }
}
un=$(construire "$scratch/un/calculateur" 022 UTC)
deux=$(construire "$scratch/deux/trois/autre dépôt" 027 Pacific/Kiritimati)
echoue=0
echec() { echo "FAIL: $*" >&2; echoue=1; }
cmp "$un" "$deux" || echec "umask 027 in another folder and time zone gives another package"

# Modes and owners, in the data and in the ar archive.
while read -r mode proprietaire _ _ _ chemin; do
    attendu=-rw-r--r--
    [[ $chemin == */ ]] && attendu=drwxr-xr-x
    [ "$chemin" = ./usr/bin/calculateur-pente ] && attendu=-rwxr-xr-x
    [ "$mode" = "$attendu" ] || echec "$chemin is $mode, not $attendu"
    [ "$proprietaire" = root/root ] || echec "$chemin belongs to $proprietaire"
done < <(dpkg-deb -c "$un")
ar tv "$un" | awk '$1 != "rw-r--r--" || $2 != "0/0" { exit 1 }' || echec "ar members: $(ar tv "$un")"

dpkg-deb -x "$un" "$scratch/contenu"
programme=$scratch/contenu/usr/bin/calculateur-pente
tests/verifier_durcissement.sh "$programme" || echec "hardening"
# Stack clash protection shows in the code only where a frame is large: it is read in the flags
# recorded with the build's debugging information, of the program's own code, not the runtime's.
producteurs=$(readelf --debug-dump=info "$scratch/un/calculateur/build-paquet/calculateur-pente" |
    grep DW_AT_producer | grep -e '-std=c++20' || true)
[ -n "$producteurs" ] && ! grep -qv -e '-fstack-clash-protection' <<<"$producteurs" ||
    echec "not all of the program built with stack clash protection"
lintian --fail-on error,warning "$un" 2>/dev/null || echec "lintian"

[ "$echoue" = 0 ] || exit 1
echo "the same package twice: $(sha256sum <"$un" | cut -d' ' -f1)"
