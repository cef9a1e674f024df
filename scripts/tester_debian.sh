#!/usr/bin/env bash
# Runs the README's test command, with warnings as errors as CI builds, on a clean Debian of the
# given suite: a minbase chroot made afresh by debootstrap from this machine's own apt source,
# holding a clone of this checkout's committed state.
#   scripts/tester_debian.sh SUITE [FOLDER]
#     SUITE: trixie (Debian 13) or forky (Debian 14, testing).
#     FOLDER: build-SUITE/ by default; remade at every run.
set -euo pipefail
cd "$(dirname "$0")/.."
suite=${1:?usage: $0 trixie|forky [FOLDER]}
scripts/preparer.sh debian

racine=$(realpath -m "${2:-build-$suite}")
# The Debian archive that apt already uses here: no mirror is named in the repository.
miroir=$(apt-get indextargets --format '$(LABEL) $(RELEASE) $(REPO_URI)' |
    awk '$1 == "Debian" && $2 !~ /-/ { print $3; exit }')
[ -n "$miroir" ] || { echo "no Debian archive in the apt sources" >&2; exit 1; }

. scripts/root.sh
points_de_montage=(proc sys dev dev/pts dev/shm run/lock)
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

# Debian 12's debootstrap has no script named after a suite newer than trixie; sid's serves for
# testing.
script=()
[ -e "/usr/share/debootstrap/scripts/$suite" ] || script=(/usr/share/debootstrap/scripts/sid)
echo "debootstrap $suite from $miroir into $racine"
journal=$(mktemp)
"${root[@]}" debootstrap --variant=minbase --include=ca-certificates "$suite" "$racine" "$miroir" \
    "${script[@]}" >"$journal" 2>&1 || { tail -n 20 "$journal" >&2; exit 1; }
rm -f "$journal"
# Testing's Release file is valid for a week only; a copy of the archive older than that would
# make apt refuse it, in this chroot alone, where nothing but the test is installed.
if [ "$suite" = forky ]; then
    echo 'Acquire::Check-Valid-Until "false";' |
        "${root[@]}" tee "$racine/etc/apt/apt.conf.d/99date-non-verifiee" >/dev/null
fi
"${root[@]}" cp /etc/resolv.conf "$racine/etc/resolv.conf"
"${root[@]}" mount -t proc proc "$racine/proc"
"${root[@]}" mount --rbind /sys "$racine/sys"
"${root[@]}" mount --bind /dev "$racine/dev"
"${root[@]}" mount --bind /dev/pts "$racine/dev/pts"
"${root[@]}" mount -t tmpfs tmpfs "$racine/dev/shm"
# The machine's lock folder, where the screen reader's test waits its turn: Orca runs once per user
# on the whole machine, this chroot and the others that .ci/run runs beside it included.
"${root[@]}" mkdir -p "$racine/run/lock"
"${root[@]}" mount --bind /run/lock "$racine/run/lock"

# X's socket folder, which a booted Debian has from the start (systemd-tmpfiles makes it for
# x11-common): otherwise the first X servers of the suites, started side by side, race to make it.
"${root[@]}" install -d -m 1777 "$racine/tmp/.X11-unix"

"${root[@]}" git clone --quiet "$PWD" "$racine/root/calculateur-pente"
# A plain root shell with no locale, as a fresh machine has. The test command's set-up comes
# first, with the network; the test command then runs without it, in a network namespace of its
# own: the X servers of its suites then share no socket name with those of the machine, or of the
# chroots beside it, whose display numbers are counted apart.
environnement=(/usr/bin/env -i HOME=/root TERM=dumb WERROR=ON CI="${CI:-}"
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
"${root[@]}" chroot "$racine" "${environnement[@]}" \
    bash -c 'cd /root/calculateur-pente && scripts/preparer.sh tests'
"${root[@]}" unshare --net chroot "$racine" "${environnement[@]}" \
    bash -c 'cd /root/calculateur-pente && scripts/tester.sh'
