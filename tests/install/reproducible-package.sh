#!/usr/bin/env bash
# Builds the Debian package twice from the tracked files of one source, copied into two folders of
# different names and depths (the build folder inside the one copy and beside the other), with one
# SOURCE_DATE_EPOCH and with debug information, which would carry any folder name into the build
# IDs; then checks that the two packages are the same byte for byte, and on a difference says which
# parts and which packaged files differ.
# Usage: reproducible-package.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
pids=()
cleanup() {
    # Each build runs in a process group of its own, which goes whole, compilers and all.
    for process in "${pids[@]}"; do
        kill -- "-$process" 2>/dev/null || true
        wait "$process" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in git cmake cpack dpkg-deb cmp diff; do
    command -v "$tool" >/dev/null || fail "$tool is not installed; scripts/setup --tests installs it"
done

# The time of the last commit, as a distribution's build would take it.
SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct)
export SOURCE_DATE_EPOCH
trees=("$work/first/zelvane" "$work/the-second-copy/of/zelvane-source")
builds=("${trees[0]}/build" "$work/the-second-copy/build-elsewhere")
# Two builds at once, each with half the processors.
processors=$(nproc)
jobs=$((processors / 2))
[ "$jobs" -ge 1 ] || jobs=1

build() {
    local tree=$1 folder=$2 out=$3
    cmake -S "$tree" -B "$folder" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
        cmake --build "$folder" -j"$jobs" &&
        (cd "$folder" && cpack -G DEB -B "$out")
}

set -m
for i in 0 1; do
    mkdir -p "${trees[i]}"
    # The tracked files as they stand, so a change is checked before it is committed; a tracked file
    # deleted in the work tree is not copied.
    while IFS= read -r -d '' file; do
        [ -e "$source/$file" ] || continue
        mkdir -p "${trees[i]}/$(dirname -- "$file")"
        cp -- "$source/$file" "${trees[i]}/$file"
    done < <(git -C "$source" ls-files -z)
    build "${trees[i]}" "${builds[i]}" "$work/out$i" >"$work/build$i.log" 2>&1 &
    pids+=($!)
done
set +m
for i in 0 1; do
    if ! wait "${pids[i]}"; then
        tail -n 30 "$work/build$i.log" >&2
        fail "the build in ${builds[i]} failed"
    fi
done
pids=()

packages=()
for i in 0 1; do
    package=$(find "$work/out$i" -maxdepth 1 -name 'zelvane_*.deb' | head -1)
    [ -n "$package" ] || fail "cpack made no package in ${builds[i]}"
    packages+=("$package")
done

if cmp -s "${packages[0]}" "${packages[1]}"; then
    echo "the two packages are the same: $(basename "${packages[0]}"), SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"
    exit 0
fi

echo "the packages of ${builds[0]} and ${builds[1]} differ:" >&2
cmp -s <(dpkg-deb --ctrl-tarfile "${packages[0]}") <(dpkg-deb --ctrl-tarfile "${packages[1]}") ||
    echo "  control.tar (the package's control files)" >&2
diff <(dpkg-deb -c "${packages[0]}") <(dpkg-deb -c "${packages[1]}") >&2 &&
    echo "  (the files' names, owners, modes, sizes and times are the same)" >&2
for i in 0 1; do
    dpkg-deb -x "${packages[i]}" "$work/tree$i"
done
diff -r -q "$work/tree0" "$work/tree1" >&2 || true
fail "the package depends on the folder it was built in"
