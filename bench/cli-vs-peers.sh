#!/usr/bin/env bash
# zelvane-cli against the line-oriented generators Debian ships (pwgen, xkcdpass, diceware), in
# alternating rounds (bench/alternate.py): median wall times with their spread, CPU time beside them,
# the load, and the ratios to their targets, on a quiet machine and beside SPINNERS spinning processes
# the bench starts and stops itself; then each program's peak memory, and where zelvane-cli's time
# goes: its start-up (one password) in the same rounds, and the parts of each run (bench_cli_split).
# diceware makes one phrase a run, so it is set against one phrase. keepassxc-cli is left out: its
# package brings a second Qt and a dozen libraries with it.
#
#   bench/cli-vs-peers.sh [BUILD_FOLDER]     (default: build; ROUNDS=100, SPINNERS="0 8")
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
cli=$build/zelvane-cli
rounds=${ROUNDS:-100}
read -r -a spinners <<<"${SPINNERS:-0 8}"
[ -x "$cli" ] || { echo "cli-vs-peers: no $cli; build first" >&2; exit 1; }

"$root/scripts/setup" --bench

python3 "$root/bench/alternate.py" --rounds "$rounds" --warmup 5 --spinners "${spinners[@]}" \
    --command zelvane-passwords "$cli -n 1000 -l 20 --mixed 19" \
    --command pwgen "pwgen -s -y 20 1000" \
    --command zelvane-passphrases "$cli -p -n 1000 -w 5" \
    --command xkcdpass "xkcdpass -n 5 -c 1000" \
    --command zelvane-phrase "$cli -p -n 1 -w 5" \
    --command diceware "diceware -n 5" \
    --command zelvane-start "$cli -n 1" \
    --ratio zelvane-passwords pwgen 0.25 \
    --ratio zelvane-passphrases xkcdpass 0.5 \
    --ratio zelvane-phrase diceware - \
    --memory-runs 5 --memory-ratio zelvane-passwords pwgen 1.0

split=$build/bench/bench_cli_split
if [ -x "$split" ]; then
    echo
    echo "The parts of a run, in-process (a phrase's lines each include the ones before them):"
    "$split" --benchmark_format=console 2>/dev/null | grep -E '^[a-z][A-Za-z]+ '
else
    echo "cli-vs-peers: no $split for the parts of a run (it needs Google Benchmark)" >&2
fi
