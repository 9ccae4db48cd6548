#!/usr/bin/env bash
# zelvane-cli with a million results against pwgen making as many, side by side: each round runs every
# command once, in turn, and the figures are each command's median wall time and largest peak memory
# (the child's maximum resident set size, from GNU time). Also `-n 1000`'s peak memory, which a million
# may take at most twice of, and a million passphrases.
#
#   bench/cli-large-counts.sh [BUILD_FOLDER]     (default: build-rel)
#   ROUNDS=5 rounds of the password commands; PHRASE_ROUNDS=1 of the passphrases, which take minutes;
#   PHRASES=1000000 passphrases a run.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-rel}" && pwd)
cli=$build/zelvane-cli
[ -x "$cli" ] || { echo "cli-large-counts: no $cli; build first" >&2; exit 1; }

"$root/scripts/setup" --bench

# pwgen -s draws each of its 20 characters from capitals, small letters and digits; the closest
# flags are mixed case with a few digits (pwgen's passwords hold about three on average).
python3 - "$cli" "${ROUNDS:-5}" "${PHRASE_ROUNDS:-1}" "${PHRASES:-1000000}" <<'EOF'
import os, statistics, subprocess, sys, tempfile, time

cli, rounds, phraseRounds, phrases = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
commands = {
    "zelvane -n 1000000": [cli, "-n", "1000000", "-l", "20", "--case", "mixed", "--numeric", "3"],
    "pwgen -s 20 1000000": ["pwgen", "-s", "20", "1000000"],
    "zelvane -n 1000": [cli, "-n", "1000", "-l", "20", "--case", "mixed", "--numeric", "3"],
    "pwgen -s 20 1000": ["pwgen", "-s", "20", "1000"],
}
phraseCommand = [cli, "-p", "-n", phrases, "-w", "5"]
phraseName = "zelvane -p -n %s -w 5" % phrases


def run(command):
    """Wall time in seconds and peak resident set size in KB of one run, its output discarded. The
    memory comes from GNU time: a child's peak counts the memory of the process it was forked from,
    and time's is small, where this one's would hide the figures."""
    with open(os.devnull, "wb") as sink, tempfile.NamedTemporaryFile("r") as report:
        start = time.perf_counter()
        status = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name] + command, stdout=sink)
        wall = time.perf_counter() - start
        if status.returncode != 0:
            sys.exit("cli-large-counts: %s exited with %d" % (" ".join(command), status.returncode))
        return wall, int(report.read().split()[-1])


walls = {name: [] for name in commands}
peaks = {name: 0 for name in commands}
for _ in range(rounds):
    for name, command in commands.items():
        wall, kb = run(command)
        walls[name].append(wall)
        peaks[name] = max(peaks[name], kb)
walls[phraseName] = []
peaks[phraseName] = 0
for _ in range(phraseRounds):
    wall, kb = run(phraseCommand)
    walls[phraseName].append(wall)
    peaks[phraseName] = max(peaks[phraseName], kb)

print("%-28s %7s %14s %10s" % ("", "rounds", "median (s)", "peak (KB)"))
for name in walls:
    print("%-28s %7d %14.3f %10d" % (name, len(walls[name]), statistics.median(walls[name]), peaks[name]))
print()
median = {name: statistics.median(values) for name, values in walls.items()}
print("zelvane / pwgen, a million:  time %.2f, peak memory %.2f"
      % (median["zelvane -n 1000000"] / median["pwgen -s 20 1000000"],
         peaks["zelvane -n 1000000"] / peaks["pwgen -s 20 1000000"]))
print("zelvane / pwgen, a thousand: time %.2f, peak memory %.2f"
      % (median["zelvane -n 1000"] / median["pwgen -s 20 1000"],
         peaks["zelvane -n 1000"] / peaks["pwgen -s 20 1000"]))
flat = peaks["zelvane -n 1000000"] / peaks["zelvane -n 1000"]
print("zelvane peak memory, a million / a thousand: %.2f (at most 2.00: %s)"
      % (flat, "met" if flat <= 2 else "missed"))
phraseFlat = peaks[phraseName] / peaks["zelvane -n 1000"]
print("zelvane peak memory, %s phrases / a thousand passwords: %.2f" % (phrases, phraseFlat))
EOF
