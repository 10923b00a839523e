#!/usr/bin/env bash
# Checks how scripts/in-debian answers what it cannot work with: a release that does
# not exist, no network to the mirror, a cache folder with no room, and a system left
# half-made by a run that was killed. Each must end with one clear message of its own
# and a non-zero status, keep nothing half-made, never run the command, and leave the
# host's mounts as they were. Every case uses a cache folder of its own, so no system
# the machine keeps is touched.
#
# Needs root (the cases past the first unshare namespaces and mount); run by
# scripts/test on the machine that makes the systems, not inside one of them, and not
# a CTest: it reaches the network and makes namespaces, which a package build must not.
#
# Usage: test_in_debian.sh SCRIPTS_DIR
set -uo pipefail
in_debian=$(cd "$1" && pwd)/in-debian
work=$(mktemp -d)
trap 'rm -rf --one-file-system "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# expect LABEL STATUS MESSAGE CACHE -- COMMAND...: COMMAND (a run of in-debian) ends
# with STATUS and says MESSAGE on its error output; the command it was given never ran;
# CACHE holds no system, nothing half-made and no "ready" mark; and the mounts seen
# from here are the same before and after.
expect() {
    local label=$1 status=$2 message=$3 cache=$4
    shift 5
    local mounts_before got
    mounts_before=$(cut -d' ' -f5 /proc/self/mountinfo | sort)
    "$@" >"$work/out" 2>"$work/err"
    got=$?
    [ "$got" -eq "$status" ] || fail "$label: status $got, not $status"
    grep -qF -- "$message" "$work/err" ||
        fail "$label: no \"$message\" in what it said: $(tail -n 3 "$work/err")"
    [ ! -e "$work/ran" ] || fail "$label: the command ran"
    for left in system new ready; do
        if compgen -G "$cache/*/$left" >/dev/null; then
            fail "$label: left $(compgen -G "$cache/*/$left")"
        fi
    done
    [ "$(cut -d' ' -f5 /proc/self/mountinfo | sort)" = "$mounts_before" ] ||
        fail "$label: the mounts seen from here changed"
}

ran="touch $work/ran"

expect "a release that is no name" 2 'no Debian release is called "99"' "$work/c1" -- \
    env VELMOR_DEBIAN_CACHE="$work/c1" "$in_debian" 99 -- $ran

if [ "$(id -u)" -ne 0 ]; then
    echo "test_in_debian: not root: the cases that make namespaces and mounts need root"
    exit $((failures > 0))
fi

expect "a codename debootstrap does not know" 2 \
    'debootstrap knows no Debian release called "nosuchrelease"' "$work/c2" -- \
    env VELMOR_DEBIAN_CACHE="$work/c2" "$in_debian" nosuchrelease -- $ran
[ ! -e "$work/c2/nosuchrelease" ] || fail "an unknown codename left a folder in the cache"

# No network: a network namespace of its own, with nothing in it but a loopback that
# is down.
expect "no network to the mirror" 1 "could not make the Debian trixie system" "$work/c3" -- \
    unshare --net env VELMOR_DEBIAN_CACHE="$work/c3" "$in_debian" 13 -- $ran

# A system a killed run left without its "ready" mark is thrown away, never used, even
# when it cannot be made again.
mkdir -p "$work/c4/trixie/system/etc" "$work/c4/trixie/new"
expect "a half-made system" 1 "could not make the Debian trixie system" "$work/c4" -- \
    unshare --net env VELMOR_DEBIAN_CACHE="$work/c4" "$in_debian" 13 -- $ran

# No room: the cache folder is a tmpfs of 2 MB, too small for the mirror's package
# lists, mounted in a mount namespace of the run's own; what the run left there is
# looked at in that namespace too.
full_cache='
    cache=$1
    shift
    mount -t tmpfs -o size=2m tmpfs "$cache" || exit 90
    "$@"
    status=$?
    for left in "$cache"/*/system "$cache"/*/new "$cache"/*/ready; do
        [ -e "$left" ] && echo "left $left in the full cache" >&2 && exit 91
    done
    exit "$status"'
mkdir -p "$work/c5"
expect "a cache with no room" 1 "could not make the Debian trixie system" "$work/c5" -- \
    unshare --mount bash -c "$full_cache" full "$work/c5" \
    env VELMOR_DEBIAN_CACHE="$work/c5" "$in_debian" 13 -- $ran

if ((failures > 0)); then
    echo "test_in_debian: $failures failures" >&2
    exit 1
fi
echo "test_in_debian: every case held"
