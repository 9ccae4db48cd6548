#!/usr/bin/env bash
# zelvane-cli's passphrases on one thread, on two and on its default threads, against xkcdpass, in
# alternating rounds (bench/alternate.py): median wall times with their spread, CPU time and share
# beside them, the load, and the ratios to the targets, on a quiet machine and beside SPINNERS
# spinning processes the bench starts and stops itself, so that what threads keep of their cores on a
# busy machine is measured. Then, with SWEEP=1, the counts around the one from which the command line
# starts threads, one thread against the default, to check that count.
#
#   bench/cli-threads.sh [BUILD_FOLDER]     (default: build-rel; ROUNDS=10, SPINNERS="0 8")
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-rel}" && pwd)
cli=$build/zelvane-cli
rounds=${ROUNDS:-10}
read -r -a spinners <<<"${SPINNERS:-0 8}"
[ -x "$cli" ] || { echo "cli-threads: no $cli; build first" >&2; exit 1; }

"$root/scripts/setup" --bench

python3 "$root/bench/alternate.py" --rounds "$rounds" --spinners "${spinners[@]}" --memory-runs 0 \
    --command one-thread-1000 "$cli -p -n 1000 -w 5 --threads 1" \
    --command threads-1000 "$cli -p -n 1000 -w 5" \
    --command xkcdpass-1000 "xkcdpass -n 5 -c 1000" \
    --command one-thread-20000 "$cli -p -n 20000 -w 5 --threads 1" \
    --command two-threads-20000 "$cli -p -n 20000 -w 5 --threads 2" \
    --command one-thread-100000 "$cli -p -n 100000 -w 5 --threads 1" \
    --command threads-100000 "$cli -p -n 100000 -w 5" \
    --command xkcdpass-100000 "xkcdpass -n 5 -c 100000" \
    --ratio threads-1000 xkcdpass-1000 0.5 \
    --ratio threads-100000 xkcdpass-100000 0.8 \
    --ratio two-threads-20000 one-thread-20000 - \
    --ratio threads-100000 one-thread-100000 -

if [ "${SWEEP:-0}" = 1 ]; then
    args=()
    for count in 16 32 48 64 96 128; do
        args+=(--command "one-thread-$count" "$cli -p -n $count -w 5 --threads 1")
        args+=(--command "threads-$count" "$cli -p -n $count -w 5 --threads $(nproc)")
        args+=(--ratio "threads-$count" "one-thread-$count" -)
    done
    python3 "$root/bench/alternate.py" --rounds "$((rounds * 5))" --warmup 5 --spinners "${spinners[@]}" \
        --memory-runs 0 "${args[@]}"
fi
