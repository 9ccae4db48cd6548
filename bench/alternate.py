#!/usr/bin/env python3
"""Whole commands timed in alternating rounds, on a quiet machine and beside spinning processes.

Each round starts every command once, in a new order, so a change in the machine's load falls on all
of them alike. For each command it gives the median wall time with its spread (the middle half of the
rounds), the median CPU time (user and system, the command's threads added up) and CPU share; for each
pair compared, the median of the rounds' ratios with its spread, against its target. The load average
is read before and after every setting. Then the largest peak memory of a few runs of each, under
/usr/bin/time: a child that Python starts reports Python's own peak.

A setting with N spinners runs the rounds beside N processes that do nothing but spin, started here
and stopped here on every way out (an error, Ctrl-C, SIGTERM); a spinner whose bench has gone ends
by itself.

  alternate.py [--rounds N] [--warmup N] [--spinners N ...] --command NAME 'ARGV' ...
               [--ratio OURS THEIRS TARGET ...] [--memory-ratio OURS THEIRS TARGET ...]
"""
import argparse
import os
import random
import shlex
import signal
import statistics
import sys
import time


def spin(parent):
    # Checked now and then, so that a spinner whose bench was killed outright does not spin for ever.
    count = 0
    while True:
        count += 1
        if count % 1_000_000 == 0 and os.getppid() != parent:
            os._exit(0)


class Spinners:
    """N spinning child processes for the length of a `with` block."""

    def __init__(self, count):
        self.count = count
        self.pids = []

    def __enter__(self):
        parent = os.getpid()
        for _ in range(self.count):
            pid = os.fork()
            if pid == 0:
                try:
                    signal.signal(signal.SIGINT, signal.SIG_DFL)
                    signal.signal(signal.SIGTERM, signal.SIG_DFL)
                    spin(parent)
                finally:
                    os._exit(0)
            self.pids.append(pid)
        time.sleep(0.5 if self.count else 0)  # until the load they make is there
        return self

    def __exit__(self, *exc):
        for pid in self.pids:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        for pid in self.pids:
            try:
                os.waitpid(pid, 0)
            except ChildProcessError:
                pass
        self.pids = []
        return False


def stop_on_signal(signum, frame):
    # Unwinds through the `with` blocks, which stop the spinners.
    raise SystemExit(128 + signum)


def run_once(argv, null):
    """One run: its wall time and CPU time, in ms."""
    begin = time.perf_counter_ns()
    pid = os.posix_spawnp(argv[0], argv, os.environ, file_actions=[(os.POSIX_SPAWN_DUP2, null, 1)])
    _, status, usage = os.wait4(pid, 0)
    wall = (time.perf_counter_ns() - begin) / 1e6
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("alternate: %s failed" % " ".join(argv))
    return wall, (usage.ru_utime + usage.ru_stime) * 1000


def peak(argv, runs):
    """The largest of `runs` runs' peak resident memory, in KB."""
    most = 0
    report = "/dev/fd/3"
    for _ in range(runs):
        read, write = os.pipe()
        pid = os.posix_spawnp("/usr/bin/time", ["/usr/bin/time", "-f", "%M", "-o", report] + argv, os.environ,
                              file_actions=[(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
                                            (os.POSIX_SPAWN_DUP2, write, 3)])
        os.close(write)
        with os.fdopen(read) as text:
            lines = text.read().split()
        _, status = os.waitpid(pid, 0)
        if os.waitstatus_to_exitcode(status) != 0 or not lines:
            sys.exit("alternate: %s failed" % " ".join(argv))
        most = max(most, int(lines[-1]))
    return most


def quartiles(values):
    if len(values) < 2:
        return values[0], values[0]
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], q[2]


def load():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def measure(commands, rounds, warmup, spinners, seed):
    null = os.open(os.devnull, os.O_WRONLY)
    order = random.Random(seed)
    names = list(commands)
    with Spinners(spinners):
        before = load()
        for _ in range(warmup):
            for name in names:
                run_once(commands[name], null)
        runs = {name: [] for name in names}
        for _ in range(rounds):
            order.shuffle(names)
            for name in names:
                runs[name].append(run_once(commands[name], null))
        after = load()
    os.close(null)
    return runs, before, after


def report(commands, ratios, runs, spinners, rounds, before, after):
    title = "quiet (no spinners)" if spinners == 0 else "beside %d spinning processes" % spinners
    print("\n%s: %d rounds, load average %s before, %s after, %d processors"
          % (title, rounds, before, after, os.cpu_count()))
    print("%-20s %10s %19s %10s %7s" % ("", "wall (ms)", "middle half (ms)", "CPU (ms)", "CPU %"))
    for name in commands:
        walls = [r[0] for r in runs[name]]
        cpus = [r[1] for r in runs[name]]
        low, high = quartiles(walls)
        share = statistics.median(c / w * 100 for w, c in zip(walls, cpus))
        print("%-20s %10.1f %9.1f - %7.1f %10.1f %7.0f"
              % (name, statistics.median(walls), low, high, statistics.median(cpus), share))
    for ours, theirs, target in ratios:
        per_round = [a[0] / b[0] for a, b in zip(runs[ours], runs[theirs])]
        ratio = statistics.median(per_round)
        low, high = quartiles(per_round)
        verdict = "" if target is None else " (target <= %.2f: %s)" % (target, "met" if ratio <= target else "missed")
        print("%s / %s wall: %.2f, middle half %.2f - %.2f%s" % (ours, theirs, ratio, low, high, verdict))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--warmup", type=int, default=1)
    parser.add_argument("--spinners", type=int, nargs="+", default=[0])
    parser.add_argument("--memory-runs", type=int, default=3, help="0 for no memory figures")
    parser.add_argument("--memory-ratio", nargs=3, action="append", default=[],
                        metavar=("OURS", "THEIRS", "TARGET"))
    parser.add_argument("--command", nargs=2, action="append", metavar=("NAME", "ARGV"), required=True)
    parser.add_argument("--ratio", nargs=3, action="append", default=[], metavar=("OURS", "THEIRS", "TARGET"),
                        help="TARGET '-' for none")
    args = parser.parse_args()
    commands = {name: shlex.split(argv) for name, argv in args.command}
    ratios = [(a, b, None if t == "-" else float(t)) for a, b, t in args.ratio]
    memory_ratios = [(a, b, float(t)) for a, b, t in args.memory_ratio]
    for a, b, _ in ratios + memory_ratios:
        for name in (a, b):
            if name not in commands:
                parser.error("no command named %s" % name)
    signal.signal(signal.SIGTERM, stop_on_signal)
    signal.signal(signal.SIGHUP, stop_on_signal)
    for spinners in args.spinners:
        runs, before, after = measure(commands, args.rounds, args.warmup, spinners, seed=spinners + 1)
        report(commands, ratios, runs, spinners, args.rounds, before, after)
        sys.stdout.flush()
    if args.memory_runs > 0:
        print("\npeak memory, the largest of %d runs:" % args.memory_runs)
        kb = {name: peak(argv, args.memory_runs) for name, argv in commands.items()}
        for name in commands:
            print("%-20s %10d KB" % (name, kb[name]))
        for ours, theirs, target in memory_ratios:
            ratio = kb[ours] / kb[theirs]
            print("%s / %s peak memory: %.2f (target <= %.2f: %s)"
                  % (ours, theirs, ratio, target, "met" if ratio <= target else "missed"))


if __name__ == "__main__":
    try:
        main()
    except KeyboardInterrupt:
        sys.exit(130)
