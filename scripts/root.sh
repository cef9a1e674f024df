# Sourced by the scripts that act as root: `root` is what runs a command as root (nothing where the
# script runs as root, sudo otherwise), and `root_possible` fails where sudo is needed but missing.
root=()
[ "$(id -u)" -eq 0 ] || root=(sudo)
root_possible() { ((${#root[@]} == 0)) || command -v sudo >/dev/null; }
