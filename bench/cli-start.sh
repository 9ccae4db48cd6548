#!/usr/bin/env bash
# zelvane-cli's start against pwgen's, side by side in one run: one password and a thousand from each,
# and a program that does nothing but has the same shared libraries mapped (cli_start_floor).
# Each round starts every command once, in a new order, so a change in the machine's load falls on
# all of them alike; the medians give the ratios to their targets, and the thousand passwords' run
# is split into its start (the one-password run) and the rest.
#
#   bench/cli-start.sh [BUILD_FOLDER]     (default: build-rel; ROUNDS=1000 for more rounds)
#
# On a busy machine CHRT=1 (as root) runs the rounds at a real-time priority, which steadies them.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-rel}" && pwd)
cli=$build/zelvane-cli
floor=$build/bench/cli_start_floor
rounds=${ROUNDS:-400}
for program in "$cli" "$floor"; do
    [ -x "$program" ] || { echo "cli-start: no $program; build first (the floor needs Google Benchmark)" >&2; exit 1; }
done

"$root/scripts/setup" --bench

runner=(python3)
if [ "${CHRT:-0}" = 1 ]; then
    runner=(chrt -f 1 python3)
fi

"${runner[@]}" - "$rounds" "$cli" "$floor" <<'EOF'
import os, random, re, statistics, subprocess, sys, time

rounds, cli, floor = int(sys.argv[1]), sys.argv[2], sys.argv[3]
commands = {
    "zelvane-1": [cli, "-n", "1", "-l", "20", "--mixed", "19"],
    "pwgen-1": ["pwgen", "-s", "-y", "20", "1"],
    "zelvane-1000": [cli, "-n", "1000", "-l", "20", "--mixed", "19"],
    "pwgen-1000": ["pwgen", "-s", "-y", "20", "1000"],
    "floor": [floor],
}
null = os.open(os.devnull, os.O_WRONLY)

def start(argv):
    """The wall time of one run, from the start to the parent's wait, and its page faults."""
    begin = time.perf_counter_ns()
    pid = os.posix_spawnp(argv[0], argv, os.environ, file_actions=[(os.POSIX_SPAWN_DUP2, null, 1)])
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.perf_counter_ns() - begin
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("cli-start: %s failed" % " ".join(argv))
    return elapsed / 1e6, usage.ru_minflt

order = random.Random(1)
for _ in range(20):  # warm the page cache and the branch predictors alike
    for argv in commands.values():
        start(argv)
times = {name: [] for name in commands}
faults = {name: [] for name in commands}
for _ in range(rounds):
    names = list(commands)
    order.shuffle(names)
    for name in names:
        ms, minor = start(commands[name])
        times[name].append(ms)
        faults[name].append(minor)
median = {name: statistics.median(values) for name, values in times.items()}

def loader(argv):
    """The dynamic loader's own count of relocations and its start-up cycles, from one run."""
    report = subprocess.run(argv, env=dict(os.environ, LD_DEBUG="statistics"), stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True).stderr
    relocations = re.search(r"final number of relocations: (\d+)", report)
    cycles = re.search(r"total startup time in dynamic loader: (\d+)", report)
    return (relocations.group(1) if relocations else "-"), (cycles.group(1) if cycles else "-")

print("\n%-44s %11s %8s %12s %13s" % ("", "median (ms)", "faults", "relocations", "loader cycles"))
for name, argv in commands.items():
    relocations, cycles = loader(argv)
    print("%-44s %11.3f %8d %12s %13s" % (" ".join([os.path.basename(argv[0])] + argv[1:]), median[name],
                                           statistics.median(faults[name]), relocations, cycles))
print("(%d rounds, every command once a round)\n" % rounds)

for ours, theirs, target in [("zelvane-1", "pwgen-1", 1.5), ("zelvane-1000", "pwgen-1000", 0.25)]:
    ratio = median[ours] / median[theirs]
    print("%s / %s time: %.2f (target <= %.2f: %s)" % (ours, theirs, ratio, target,
                                                       "met" if ratio <= target else "missed"))
rest = median["zelvane-1000"] - median["zelvane-1"]
print("zelvane-1000: start %.2f ms (%.0f%%), the other 999 passwords and their output %.2f ms (%.0f%%)"
      % (median["zelvane-1"], 100 * median["zelvane-1"] / median["zelvane-1000"], rest,
         100 * rest / median["zelvane-1000"]))
print("zelvane-1: %.2f ms above the floor of its shared libraries, %.2f ms (floor / pwgen-1: %.2f)"
      % (median["zelvane-1"] - median["floor"], median["floor"], median["floor"] / median["pwgen-1"]))
EOF
