#!/usr/bin/env bash
# The include check is part of every build, one without the tests too: in a copy of the tracked
# files configured with -DBUILD_TESTING=OFF, it passes, and then stops the build on an include of the
# shell planted in the window's folder, naming it.
# Usage: without-tests.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

tree=$work/source
while IFS= read -r -d '' file; do
    [ -e "$source/$file" ] || continue
    mkdir -p "$tree/$(dirname -- "$file")"
    cp -- "$source/$file" "$tree/$file"
done < <(git -C "$source" ls-files -z)

cmake -S "$tree" -B "$work/build" -DBUILD_TESTING=OFF >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; fail "the tree without tests does not configure"; }
cmake --build "$work/build" --target layers_checked >"$work/first.log" 2>&1 ||
    { cat "$work/first.log" >&2; fail "the include check fails on the sources as they are"; }

printf '#include "../shell/Program.h"\n' >"$tree/ui/Planted.cpp"
if cmake --build "$work/build" --target layers_checked >"$work/planted.log" 2>&1; then
    cat "$work/planted.log" >&2
    fail "the build went on past an include of the shell from the window"
fi
grep -q 'ui/Planted.cpp:1: #include "../shell/Program.h" opens shell/Program.h, in the shell layer' \
    "$work/planted.log" || { cat "$work/planted.log" >&2; fail "the build stopped, but not on the planted include"; }
echo "the include check runs without the tests and stops the build on a wrong-way include"
