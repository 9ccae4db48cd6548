#!/usr/bin/env bash
# zelvane-cli against the line-oriented generators Debian ships: whole-process times in one hyperfine
# run, the ratios to their targets, and each program's peak memory; then where zelvane-cli's time
# goes: its start-up (one password) in the same run, and the parts of each run (bench_cli_split).
#
#   bench/cli-vs-peers.sh [BUILD_FOLDER]     (default: build; RUNS=200 for more runs)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
cli=$build/zelvane-cli
runs=${RUNS:-100}
[ -x "$cli" ] || { echo "cli-vs-peers: no $cli; build first" >&2; exit 1; }

"$root/scripts/setup" --bench

passwords="$cli -n 1000 -l 20 --mixed 19"
pwgen="pwgen -s -y 20 1000"
phrases="$cli -p -n 1000 -w 5"
xkcdpass="xkcdpass -n 5 -c 1000"

results=$(mktemp)
trap 'rm -f "$results"' EXIT
hyperfine --shell=none --warmup 10 --runs "$runs" --export-json "$results" \
    --command-name zelvane-passwords "$passwords" \
    --command-name pwgen "$pwgen" \
    --command-name zelvane-passphrases "$phrases" \
    --command-name xkcdpass "$xkcdpass" \
    --command-name zelvane-start "$cli -n 1"

# The largest of five runs' maximum resident set size, in KB.
peak() {
    local most=0 kb report
    report=$(mktemp)
    for _ in 1 2 3 4 5; do
        /usr/bin/time -f '%M' -o "$report" "$@" >/dev/null 2>&1
        kb=$(tail -n 1 "$report")
        [ "$kb" -gt "$most" ] && most=$kb
    done
    rm -f "$report"
    echo "$most"
}
# shellcheck disable=SC2086 # the commands are word lists
memory="$(peak $passwords) $(peak $pwgen) $(peak $phrases) $(peak $xkcdpass)"

python3 - "$results" $memory <<'EOF'
import json, sys
means = {r["command"]: r["mean"] * 1000 for r in json.load(open(sys.argv[1]))["results"]}
kb = dict(zip(["zelvane-passwords", "pwgen", "zelvane-passphrases", "xkcdpass"], map(int, sys.argv[2:6])))
print("\n%-22s %10s %12s" % ("", "mean (ms)", "peak (KB)"))
for name in kb:
    print("%-22s %10.1f %12d" % (name, means[name], kb[name]))
pairs = [("zelvane-passwords", "pwgen", 0.25), ("zelvane-passphrases", "xkcdpass", 0.5)]
print()
for ours, theirs, target in pairs:
    ratio = means[ours] / means[theirs]
    verdict = "met" if ratio <= target else "missed"
    print("%s / %s time: %.2f (target <= %.2f: %s)" % (ours, theirs, ratio, target, verdict))
memory = kb["zelvane-passwords"] / kb["pwgen"]
print("zelvane-passwords / pwgen peak memory: %.2f (target <= 1.00: %s)"
      % (memory, "met" if memory <= 1 else "missed"))
print("zelvane-start (one password, start-up and exit): %.1f ms" % means["zelvane-start"])
EOF

split=$build/bench/bench_cli_split
if [ -x "$split" ]; then
    echo
    echo "The parts of a run, in-process (a phrase's lines each include the ones before them):"
    "$split" --benchmark_format=console 2>/dev/null | grep -E '^[a-z][A-Za-z]+ '
else
    echo "cli-vs-peers: no $split for the parts of a run (it needs Google Benchmark)" >&2
fi
