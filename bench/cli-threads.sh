#!/usr/bin/env bash
# zelvane-cli's passphrases on one thread and on its default threads, against xkcdpass, for 1000 and
# 100,000 phrases: whole-process times in one hyperfine run and the ratios to the targets. Then, with
# SWEEP=1, the counts around the one from which the command line starts threads, one thread against
# the default, to check that count.
#
#   bench/cli-threads.sh [BUILD_FOLDER]     (default: build-rel; RUNS=20 for more runs)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-rel}" && pwd)
cli=$build/zelvane-cli
runs=${RUNS:-10}
[ -x "$cli" ] || { echo "cli-threads: no $cli; build first" >&2; exit 1; }

"$root/scripts/setup" --bench

results=$(mktemp)
trap 'rm -f "$results"' EXIT
hyperfine --shell=none --warmup 2 --runs "$runs" --export-json "$results" \
    --command-name one-thread-1000 "$cli -p -n 1000 -w 5 --threads 1" \
    --command-name threads-1000 "$cli -p -n 1000 -w 5" \
    --command-name xkcdpass-1000 "xkcdpass -n 5 -c 1000" \
    --command-name one-thread-100000 "$cli -p -n 100000 -w 5 --threads 1" \
    --command-name threads-100000 "$cli -p -n 100000 -w 5" \
    --command-name xkcdpass-100000 "xkcdpass -n 5 -c 100000"

python3 - "$results" "$(nproc)" <<'EOF'
import json, sys
means = {r["command"]: r["mean"] * 1000 for r in json.load(open(sys.argv[1]))["results"]}
print("\n%d processors" % int(sys.argv[2]))
print("%-10s %16s %16s %16s" % ("phrases", "one thread (ms)", "threads (ms)", "xkcdpass (ms)"))
for count, target in (("1000", 0.5), ("100000", 1.0)):
    one, many, peer = (means["%s-%s" % (name, count)] for name in ("one-thread", "threads", "xkcdpass"))
    print("%-10s %16.1f %16.1f %16.1f" % (count, one, many, peer))
for count, target in (("1000", 0.5), ("100000", 1.0)):
    one, many, peer = (means["%s-%s" % (name, count)] for name in ("one-thread", "threads", "xkcdpass"))
    verdict = "met" if many / peer <= target else "missed"
    print("-n %s: threads / xkcdpass %.2f (target <= %.2f: %s), one thread / xkcdpass %.2f, "
          "threads / one thread %.2f" % (count, many / peer, target, verdict, one / peer, many / one))
EOF

if [ "${SWEEP:-0}" = 1 ]; then
    args=()
    for count in 16 32 48 64 96 128; do
        args+=(--command-name "one-thread-$count" "$cli -p -n $count -w 5 --threads 1")
        args+=(--command-name "threads-$count" "$cli -p -n $count -w 5 --threads $(nproc)")
    done
    hyperfine --shell=none --warmup 5 --runs "$((runs * 5))" --export-json "$results" "${args[@]}" >/dev/null
    python3 - "$results" <<'EOF'
import json, sys
means = {r["command"]: r["mean"] * 1000 for r in json.load(open(sys.argv[1]))["results"]}
print("\n%-10s %16s %16s %8s" % ("phrases", "one thread (ms)", "threads (ms)", "ratio"))
for name in means:
    if name.startswith("one-thread-"):
        count = name[len("one-thread-"):]
        one, many = means[name], means["threads-" + count]
        print("%-10s %16.2f %16.2f %8.2f" % (count, one, many, many / one))
EOF
fi
