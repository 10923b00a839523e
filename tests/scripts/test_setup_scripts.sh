#!/usr/bin/env bash
# Checks what scripts/setup and scripts/install-missing decide, without apt or a
# build: stand-ins for apt-get, sudo and cmake on PATH record their arguments, and
# setup runs from a scratch copy of the scripts folder whose install-missing records
# the packages it is asked for.
#
# What must hold: install-missing asks apt for exactly the packages dpkg does not list
# as installed, and nothing at all when none is missing; setup installs the test and
# benchmark packages only for a folder that builds them (by its arguments, else by
# its cache), configures a new folder with its arguments and an existing one only
# when given some, and builds only the named targets.
#
# Usage: test_setup_scripts.sh SCRIPTS_DIR
set -euo pipefail
scripts=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# --- stand-ins ---
mkdir "$work/bin"
cat >"$work/bin/apt-get" <<'EOF'
#!/bin/sh
echo "apt-get $*" >>"$RECORD"
EOF
cat >"$work/bin/sudo" <<'EOF'
#!/bin/sh
exec "$@"
EOF
cat >"$work/bin/cmake" <<'EOF'
#!/bin/sh
echo "cmake $*" >>"$RECORD"
EOF
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH" RECORD="$work/record"

# --- install-missing: which packages reach apt ---
# dpkg itself is installed wherever this runs, and its name is the one sure answer;
# "dpk", a part of that name, is no package at all.
missing_name=velmor-no-such-package
while IFS='|' read -r packages expected; do
    : >"$RECORD"
    # shellcheck disable=SC2086
    "$scripts/install-missing" $packages >/dev/null
    actual=$(grep -o 'install -y .*' "$RECORD" | sed 's/.*--no-install-recommends //' || true)
    [[ $actual == "$expected" ]] || fail "install-missing $packages: apt got '$actual', want '$expected'"
    if [[ -z $expected ]] && [[ -s $RECORD ]]; then
        fail "install-missing $packages: apt was asked: $(cat "$RECORD")"
    fi
done <<EOF
dpkg|
|
$missing_name|$missing_name
dpkg $missing_name dpkg-other-$missing_name|$missing_name dpkg-other-$missing_name
dpkg dpk|dpk
EOF

# --- setup: packages, configuring and building ---
root="$work/tree"
mkdir -p "$root/scripts"
cp "$scripts/setup" "$root/scripts/"
cat >"$root/scripts/install-missing" <<'EOF'
#!/bin/sh
echo "packages $*" >>"$RECORD"
EOF
chmod +x "$root/scripts/"*

test_packages="libgtest-dev libgmock-dev desktop-file-utils appstream qt6-base-private-dev
    dbus-daemon dbus-bin xvfb at-spi2-core python3-pyatspi"
# Each case: the cache to start from (none, or BUILD_TESTING and VELMOR_BENCH), the
# arguments, whether the test packages and the benchmark package are asked for, and
# the cmake commands expected (";" between them); DIR stands for the build folder.
case_number=0
while IFS='|' read -r cache arguments tests bench commands; do
    case_number=$((case_number + 1))
    build="$work/build-$case_number"
    mkdir "$build"
    if [[ $cache != none ]]; then
        read -r testing benchmarks <<<"$cache"
        printf 'BUILD_TESTING:BOOL=%s\nVELMOR_BENCH:BOOL=%s\n' "$testing" "$benchmarks" \
            >"$build/CMakeCache.txt"
    fi
    : >"$RECORD"
    # shellcheck disable=SC2086
    "$root/scripts/setup" ${arguments//DIR/$build} >/dev/null
    packages=$(sed -n 's/^packages //p' "$RECORD")
    label="setup [$cache] $arguments"
    [[ " $packages " == *" libgtest-dev "* ]] && got_tests=yes || got_tests=no
    [[ " $packages " == *" libbenchmark-dev "* ]] && got_bench=yes || got_bench=no
    [[ $got_tests == "$tests" ]] || fail "$label: test packages $got_tests, want $tests ($packages)"
    [[ $got_bench == "$bench" ]] || fail "$label: benchmark package $got_bench, want $bench"
    for p in $test_packages; do
        if [[ $tests == yes ]]; then
            [[ " $packages " == *" $p "* ]] || fail "$label: $p missing from: $packages"
        else
            [[ " $packages " != *" $p "* ]] || fail "$label: $p asked for without the suites"
        fi
    done
    [[ " $packages " == *" qt6-base-dev "* ]] || fail "$label: the game's packages missing: $packages"
    actual=$(sed -n 's/^cmake //p' "$RECORD" | sed "s|$build|DIR|g; s|-S $root |-S ROOT |" |
        paste -sd';')
    [[ $actual == "$commands" ]] || fail "$label: cmake ran '$actual', want '$commands'"
done <<'EOF'
none|--target velmor DIR -DBUILD_TESTING=OFF -DVELMOR_BENCH=OFF|no|no|-S ROOT -B DIR -G Ninja -DBUILD_TESTING=OFF -DVELMOR_BENCH=OFF;--build DIR --target velmor
none|DIR|yes|yes|-S ROOT -B DIR -G Ninja;--build DIR
OFF OFF|--target velmor DIR|no|no|--build DIR --target velmor
ON ON|--target velmor DIR|yes|yes|--build DIR --target velmor
OFF OFF|DIR -DBUILD_TESTING=ON -DVELMOR_BENCH=ON -DVELMOR_WERROR=ON|yes|yes|-S ROOT -B DIR -DBUILD_TESTING=ON -DVELMOR_BENCH=ON -DVELMOR_WERROR=ON;--build DIR
none|DIR -DVELMOR_SANITIZE=ON -DBUILD_TESTING=ON -DVELMOR_BENCH=OFF|yes|no|-S ROOT -B DIR -G Ninja -DVELMOR_SANITIZE=ON -DBUILD_TESTING=ON -DVELMOR_BENCH=OFF;--build DIR
ON OFF|--target a --target b DIR -DVELMOR_BENCH:BOOL=on|yes|yes|-S ROOT -B DIR -DVELMOR_BENCH:BOOL=on;--build DIR --target a --target b
EOF

if ! "$root/scripts/setup" --target >/dev/null 2>&1; then :; else
    fail "setup --target without a name went ahead"
fi

((failures == 0)) || exit 1
echo "setup scripts: all cases hold"
