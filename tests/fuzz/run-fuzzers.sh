#!/usr/bin/env bash
# Builds the fuzz targets in a clang tree of their own and runs them all at once, each for SECONDS
# over a copy of its seed corpus (tests/fuzz/corpus/<target>/, which is never written to). Fails when
# any target finds a crash, a sanitizer report, a broken property or an input that runs too long;
# the inputs it found are kept in the build tree's fuzz-findings/<target>/.
# Usage: run-fuzzers.sh [SECONDS [TARGET...]]   (20 seconds and every target by default; a target is
# named as its corpus folder is: word_list, settings_text, word_database, command_line, password_rules_text)
# ZELVANE_FUZZ_BUILD names the build tree (build-fuzz in the checkout by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-20}
if [ $# -gt 0 ]; then
    shift
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(word_list settings_text word_database command_line password_rules_text)
fi
build=${ZELVANE_FUZZ_BUILD:-$root/build-fuzz}

cmake -S "$root" -B "$build" -DZELVANE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_targets -j"$(getconf _NPROCESSORS_ONLN)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$build/fuzz-findings"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/leaks.supp"
pids=()
for target in "${targets[@]}"; do
    if [ ! -d "$root/tests/fuzz/corpus/$target" ]; then
        echo "run-fuzzers: no target $target (no tests/fuzz/corpus/$target)" >&2
        exit 2
    fi
    mkdir -p "$work/$target/corpus" "$work/$target/found"
    cp -R "$root/tests/fuzz/corpus/$target/." "$work/$target/corpus/"
    # An input that runs for seconds is a fault of its own: a hostile file should not hold a run up.
    # starts: fuzz_word_list fuzz_settings_text fuzz_word_database fuzz_command_line fuzz_password_rules_text
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$work/$target/found/" "$work/$target/corpus" \
        >"$work/$target/log" 2>&1 &
    pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    if wait "${pids[$i]}"; then
        runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/$target/log" | grep -o '[0-9]*$' || true)
        echo "fuzz_$target: ${runs:-?} inputs in ${seconds} s, nothing found"
    else
        status=1
        mkdir -p "$build/fuzz-findings/$target"
        cp -R "$work/$target/found/." "$build/fuzz-findings/$target/"
        echo "fuzz_$target FAILED; its inputs are in $build/fuzz-findings/$target/:" >&2
        tail -n 40 "$work/$target/log" >&2
    fi
done
exit "$status"
