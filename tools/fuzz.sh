#!/usr/bin/env bash
# Fuzzes the readers of outside input: installs clang (tools/setup-fuzz.sh), builds the harnesses
# of tests/fuzz with libFuzzer and the address and undefined-behaviour sanitizers (build/fuzz), and
# runs each harness for SECONDS (default 600), FUZZ_JOBS harnesses at a time (default 2), one core
# each. New inputs go to build/fuzz/corpus/<name>, inputs that break a harness to
# build/fuzz/artifacts/, the fuzzer's output to build/fuzz/logs/<name>.log.
# Usage: tools/fuzz.sh [SECONDS] [HARNESS...]    (harness names without "fuzz_", e.g. raw_reader)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
tools/setup-fuzz.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-4}"

harnesses=("$@")
if ((${#harnesses[@]} == 0)); then
    for f in tests/fuzz/fuzz_*.cpp; do
        name=$(basename "$f" .cpp)
        harnesses+=("${name#fuzz_}")
    done
fi
mkdir -p build/fuzz/artifacts build/fuzz/logs

fuzz_one() {
    local name=$1
    mkdir -p "build/fuzz/corpus/$name"
    if build/fuzz/bin/"fuzz_$name" "build/fuzz/corpus/$name" "tests/fuzz/corpus/$name" \
        -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="build/fuzz/artifacts/$name-" >"build/fuzz/logs/$name.log" 2>&1; then
        result=clean
    else
        result="FOUND A FAULT (see build/fuzz/logs/$name.log)"
    fi
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/logs/$name.log" |
        grep -o '[0-9]*$' || echo "?")
    echo "$name: $runs inputs in ${seconds}s, $result"
}

failed=0
running=0
for name in "${harnesses[@]}"; do
    fuzz_one "$name" &
    running=$((running + 1))
    if ((running >= ${FUZZ_JOBS:-2})); then
        wait -n || failed=1
        running=$((running - 1))
    fi
done
wait || failed=1
grep -l "FOUND\|ERROR: libFuzzer\|ERROR: AddressSanitizer\|runtime error" build/fuzz/logs/*.log \
    >/dev/null 2>&1 && failed=1
exit $failed
