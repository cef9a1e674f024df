#!/usr/bin/env bash
# Runs the README's test command, with warnings as errors as CI builds, on a clean Debian 13
# "trixie": a minbase chroot made afresh by debootstrap from this machine's own apt source, holding
# a clone of this checkout's committed state.
#   scripts/tester_debian13.sh [FOLDER]     (build-debian13/ by default; remade at every run)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/installer.sh debootstrap git

racine=$(realpath -m "${1:-build-debian13}")
# The Debian archive that apt already uses here: no mirror is named in the repository.
miroir=$(apt-get indextargets --format '$(LABEL) $(RELEASE) $(REPO_URI)' |
    awk '$1 == "Debian" && $2 !~ /-/ { print $3; exit }')
[ -n "$miroir" ] || { echo "no Debian archive in the apt sources" >&2; exit 1; }

root=()
[ "$(id -u)" -eq 0 ] || root=(sudo)
points_de_montage=(proc sys dev dev/pts dev/shm)
demonter() {
    for ((i = ${#points_de_montage[@]} - 1; i >= 0; i--)); do
        mountpoint -q "$racine/${points_de_montage[i]}" &&
            "${root[@]}" umount -l "$racine/${points_de_montage[i]}"
    done
    return 0
}
trap demonter EXIT
demonter
"${root[@]}" rm -rf --one-file-system "$racine"

echo "debootstrap trixie from $miroir into $racine"
journal=$(mktemp)
"${root[@]}" debootstrap --variant=minbase --include=ca-certificates trixie "$racine" "$miroir" \
    >"$journal" 2>&1 || { tail -n 20 "$journal" >&2; exit 1; }
rm -f "$journal"
"${root[@]}" cp /etc/resolv.conf "$racine/etc/resolv.conf"
"${root[@]}" mount -t proc proc "$racine/proc"
"${root[@]}" mount --rbind /sys "$racine/sys"
"${root[@]}" mount --bind /dev "$racine/dev"
"${root[@]}" mount --bind /dev/pts "$racine/dev/pts"
"${root[@]}" mount -t tmpfs tmpfs "$racine/dev/shm"

"${root[@]}" git clone --quiet "$PWD" "$racine/root/calculateur-pente"
# A plain root shell with no locale, as a fresh machine has.
"${root[@]}" chroot "$racine" /usr/bin/env -i HOME=/root TERM=dumb WERROR=ON \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c 'cd /root/calculateur-pente && scripts/tester.sh'
