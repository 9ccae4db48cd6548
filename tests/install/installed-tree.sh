#!/usr/bin/env bash
# Installs the build into a fresh prefix, checks the tree, moves it into a folder whose name is not
# UTF-8, starts the moved program from another folder holding a database of its own and waits until it
# has its own word database open; then runs the desktop file and metainfo validators (a missing one is
# a failure: scripts/setup --tests installs both), and checks that the metainfo names every installed
# program.
# Usage: installed-tree.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2

work=$(mktemp -d)
pid=
watcher=
cleanup() {
    for process in $pid $watcher; do
        kill "$process" 2>/dev/null || true
        wait "$process" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || fail "$tool is not installed; scripts/setup --tests installs it"
done

cmake --install "$build" --prefix "$work/first" >/dev/null

expected="bin/zelvane
lib/zelvane/modules/zelvane-print.so
share/applications/$id.desktop
share/doc/zelvane/LICENSE
share/doc/zelvane/word-lists.md"
for size in 16 22 24 32 48 64 128 256; do
    expected+=$'\n'"share/icons/hicolor/${size}x${size}/apps/$id.png"
done
expected+="
share/icons/hicolor/scalable/apps/$id.svg
share/man/man1/zelvane.1.gz
share/metainfo/$id.metainfo.xml
share/zelvane/Vocabrix.mdb"
for language in de es fr; do
    expected+=$'\n'"share/zelvane/translations/zelvane_$language.qm"
done
# zelvane-cli, its man page and its shell completions come with the command-line program, when it is
# built.
actual=$(cd "$work/first" && find . \( -type f -o -type l \) -printf '%P\n' | grep -v -e '^bin/zelvane-cli$' \
    -e '^share/man/man1/zelvane-cli\.1' -e '^share/bash-completion/completions/zelvane-cli$' \
    -e '^share/zsh/vendor-completions/_zelvane-cli$' -e '^share/fish/vendor_completions\.d/zelvane-cli\.fish$' |
    LC_ALL=C sort)
if [ "$actual" != "$(LC_ALL=C sort <<<"$expected")" ]; then
    diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual") >&2 || true
    fail "the installed tree differs from the expected one (< expected, > installed)"
fi

# bash-completion's loader finds the installed completion in the data folders it is told of, as it
# finds the package's under /usr/share.
loader=/usr/share/bash-completion/bash_completion
[ -f "$loader" ] || fail "$loader is missing; scripts/setup --tests installs bash-completion"
# The loader's own shell functions, then a builtin: bash starts no other program.
load='source "$1" && __load_completion zelvane-cli && complete -p zelvane-cli'
# starts: bash
registered=$(XDG_DATA_DIRS="$work/first/share" bash -c "$load" bash "$loader") ||
    fail "bash-completion did not load the installed completion for zelvane-cli"
[ "$registered" = "complete -F _zelvane_cli zelvane-cli" ] || fail "unexpected completion: $registered"

# A moved tree still works: the program finds its data from its own place, even in a folder whose
# name is not UTF-8, and not from the folder it was started in, which holds a database of its own.
moved="$work/moved-"$'\xff\xfe'
mv "$work/first" "$moved"
mkdir -p "$work/elsewhere" "$work/runtime"
chmod 700 "$work/runtime"
cp "$moved/share/zelvane/Vocabrix.mdb" "$work/elsewhere/Vocabrix.mdb"
database="$moved/share/zelvane/Vocabrix.mdb"
# The program is not dumpable, so a user other than root cannot see its open files in /proc; inotify
# tells who opens either database to anyone who may read them.
inotifywait -m -e open --format '%w' "$database" "$work/elsewhere/Vocabrix.mdb" >"$work/opens.txt" \
    2>"$work/watch.log" &
watcher=$!
for _ in $(seq 100); do
    grep -q 'Watches established' "$work/watch.log" && break
    sleep 0.1
done
grep -q 'Watches established' "$work/watch.log" || fail "inotifywait did not start: $(cat "$work/watch.log")"
(cd "$work/elsewhere" && exec env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" \
    "$moved/bin/zelvane" >"$work/out.txt" 2>&1) &
pid=$!
opened=no
for _ in $(seq 600); do
    if LC_ALL=C grep -qF "$work/elsewhere/" "$work/opens.txt"; then
        fail "the installed program opened the database of the folder it was started in"
    fi
    if LC_ALL=C grep -qxF "$database" "$work/opens.txt"; then
        opened=yes
        break
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
        cat "$work/out.txt" >&2
        fail "the installed program ended at start-up"
    fi
    sleep 0.1
done
[ "$opened" = yes ] || fail "the installed program never opened $database"
echo "the moved program runs from $work/elsewhere with $database open"

out=$(desktop-file-validate "$moved/share/applications/$id.desktop" 2>&1) ||
    fail "desktop-file-validate: $out"
if grep -E 'error|warning' <<<"$out"; then fail "desktop-file-validate: $out"; fi
echo "desktop-file-validate: clean${out:+ (}${out:+$out}${out:+)}"
appstreamcli validate --no-net "$moved/share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli validate found problems"
# The metainfo names each program the tree installs and no other, so a software centre finds the
# package by either of them.
provided=$(grep -o '<binary>[^<]*' "$moved/share/metainfo/$id.metainfo.xml" | cut -d'>' -f2 | LC_ALL=C sort)
installed=$(find "$moved/bin" -mindepth 1 -printf '%P\n' | LC_ALL=C sort)
if [ "$provided" != "$installed" ]; then
    diff <(echo "$provided") <(echo "$installed") >&2 || true
    fail "the metainfo's provided binaries differ from the installed programs (< provided, > installed)"
fi
