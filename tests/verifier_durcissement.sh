#!/usr/bin/env bash
# Debian's hardening on a built program: hardening-check's verdicts, fortified functions aside
# (none of the program's calls has a size known at build time), and each architecture's own
# control-flow protection, whose marks readelf shows: IBT and shadow stack on x86. Debian 13's
# hardening-check asks for AArch64's branch protection too, and Debian 12's for x86's control
# flow protection alone; each is asked only where the architecture has it.
#   verifier_durcissement.sh PROGRAM
set -euo pipefail
programme=$1
options=(--nofortify --quiet)
case "$(dpkg --print-architecture)" in
amd64 | i386)
    aide=$(hardening-check --help 2>&1 || true)
    if grep -q -- --nobranchprotection <<<"$aide"; then options+=(--nobranchprotection); fi
    readelf -n "$programme" | grep -q 'x86 feature: IBT, SHSTK' ||
        { echo "$programme: no IBT and SHSTK marks" >&2; exit 1; }
    ;;
arm64)
    options+=(--nocfprotection)
    ;;
esac
hardening-check "${options[@]}" "$programme"
