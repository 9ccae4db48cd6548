#!/usr/bin/env bash
# zelvane-cli's start against pwgen's, side by side in one run: one password and a thousand from each,
# and a program that does nothing but has the same shared libraries mapped (cli_start_floor).
# Each round starts every command once, in a new order, so a change in the machine's load falls on
# all of them alike; the medians (with the quartiles, and the CPU time beside the wall time) give the
# ratios to their targets: one password at most 1.15 times the floor, a thousand at most 0.30 times
# pwgen's. The thousand passwords' run is split into its start (the one-password run) and the rest,
# and the load average is printed before and after.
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
    "pwgen-1": ["pwgen", "-s", "20", "1"],
    "zelvane-1000": [cli, "-n", "1000", "-l", "20", "--mixed", "19"],
    "pwgen-1000": ["pwgen", "-s", "20", "1000"],
    "floor": [floor],
}
null = os.open(os.devnull, os.O_WRONLY)

def load():
    return " ".join(open("/proc/loadavg").read().split()[:3])

def start(argv):
    """The wall time of one run, from the start to the parent's wait, its CPU time and page faults."""
    begin = time.perf_counter_ns()
    pid = os.posix_spawnp(argv[0], argv, os.environ, file_actions=[(os.POSIX_SPAWN_DUP2, null, 1)])
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.perf_counter_ns() - begin
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("cli-start: %s failed" % " ".join(argv))
    return elapsed / 1e6, (usage.ru_utime + usage.ru_stime) * 1e3, usage.ru_minflt

print("load average before: %s" % load())

order = random.Random(1)
for _ in range(20):  # warm the page cache and the branch predictors alike
    for argv in commands.values():
        start(argv)
times = {name: [] for name in commands}
cpu = {name: [] for name in commands}
faults = {name: [] for name in commands}
for _ in range(rounds):
    names = list(commands)
    order.shuffle(names)
    for name in names:
        ms, cpu_ms, minor = start(commands[name])
        times[name].append(ms)
        cpu[name].append(cpu_ms)
        faults[name].append(minor)
median = {name: statistics.median(values) for name, values in times.items()}
median_cpu = {name: statistics.median(values) for name, values in cpu.items()}

def quartiles(values):
    q = statistics.quantiles(values, n=4)
    return "%.3f-%.3f" % (q[0], q[2])

def loader(argv):
    """The dynamic loader's own count of relocations and its start-up cycles, from one run."""
    report = subprocess.run(argv, env=dict(os.environ, LD_DEBUG="statistics"), stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True).stderr
    relocations = re.search(r"final number of relocations: (\d+)", report)
    cycles = re.search(r"total startup time in dynamic loader: (\d+)", report)
    return (relocations.group(1) if relocations else "-"), (cycles.group(1) if cycles else "-")

print("\n%-38s %11s %13s %9s %7s %12s %13s" % ("", "median (ms)", "quartiles", "CPU (ms)", "faults",
                                                 "relocations", "loader cycles"))
for name, argv in commands.items():
    relocations, cycles = loader(argv)
    print("%-38s %11.3f %13s %9.3f %7d %12s %13s" % (
        " ".join([os.path.basename(argv[0])] + argv[1:]), median[name], quartiles(times[name]),
        median_cpu[name], statistics.median(faults[name]), relocations, cycles))
print("(%d rounds, every command once a round; load average after: %s)\n" % (rounds, load()))

for ours, theirs, target in [("zelvane-1", "floor", 1.15), ("zelvane-1000", "pwgen-1000", 0.30),
                             ("zelvane-1", "pwgen-1", None)]:
    ratio = median[ours] / median[theirs]
    verdict = "" if target is None else " (target <= %.2f: %s)" % (target, "met" if ratio <= target else "missed")
    print("%s / %s time: %.2f, CPU time: %.2f%s" % (ours, theirs, ratio, median_cpu[ours] / median_cpu[theirs],
                                                    verdict))
rest = median["zelvane-1000"] - median["zelvane-1"]
print("zelvane-1000: start %.2f ms (%.0f%%), the other 999 passwords and their output %.2f ms (%.0f%%)"
      % (median["zelvane-1"], 100 * median["zelvane-1"] / median["zelvane-1000"], rest,
         100 * rest / median["zelvane-1000"]))
print("zelvane-1: %.2f ms above the floor of its shared libraries, %.2f ms (floor / pwgen-1: %.2f)"
      % (median["zelvane-1"] - median["floor"], median["floor"], median["floor"] / median["pwgen-1"]))
EOF
