#!/usr/bin/env bash
# Builds and runs every check, from the repository's root:
#   1. the normal build and all its tests, end-to-end ones included;
#   2. the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the fuzz targets, built with clang, each run for a bounded time, side
#      by side.
# Every suite runs and prints its summary even when one before it failed; the
# script fails when any of them did. The build folders are PREFIX, PREFIX-asan
# and PREFIX-fuzz, PREFIX being "build" unless given as the first argument.
# VENDARO_FUZZ_SECONDS changes how long each fuzz target runs (60 s).
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=${1:-build}
jobs=$(nproc)
fuzz_seconds=${VENDARO_FUZZ_SECONDS:-60}
fuzz_targets=(fuzz_settings_file fuzz_user_name fuzz_cp1251 fuzz_diary_reader fuzz_plan_file)

# Side by side, one test a core. Each test that opens windows starts an X
# display and a session bus of its own (tests/e2e/display_lib.sh); the rest
# draw offscreen, so ctest runs with neither, and none can lean on one.
headless_ctest() {
    local dir=$1
    shift
    (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY -u DBUS_SESSION_BUS_ADDRESS \
        ctest --output-on-failure -j"$jobs" "$@")
}

normal_suite() {
    cmake -S . -B "$prefix" -DVENDARO_WERROR=ON && cmake --build "$prefix" -j"$jobs" && headless_ctest "$prefix"
}

sanitizer_suite() {
    # A test that fails is run once more: twice a program started under the
    # sanitizers found the test display refusing its connection for a moment
    # ("could not connect to display"); a fault the sanitizers find fails both runs.
    # Test discovery runs the test executables during the build, so the
    # options hold for the build as well. Unoptimised, it builds faster and
    # keeps the asserts.
    (
        . tests/sanitizers/env.sh
        cmake -S . -B "$prefix-asan" -DVENDARO_WERROR=ON -DVENDARO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug &&
            cmake --build "$prefix-asan" -j"$jobs" &&
            headless_ctest "$prefix-asan" --repeat until-pass:2
    )
}

# One target for the set time from its seeds; new inputs go to the build
# folder, never to the seed corpus. A crash or a failed check keeps the input
# in $dir/artifacts and ends the target's run with a failing status.
run_fuzz_target() {
    local dir=$1 target=$2
    local name=${target#fuzz_}
    local log="$dir/$target.log"
    mkdir -p "$dir/corpus/$name" "$dir/artifacts"
    if "$dir/tests/fuzz/$target" -max_total_time="$fuzz_seconds" -timeout=10 -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="$dir/artifacts/$target-" \
        "$dir/corpus/$name" "tests/fuzz/corpus/$name" >"$log" 2>&1; then
        echo "$target: $(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') inputs, no fault"
        return 0
    fi
    echo "$target: FAILED; the end of $log:"
    tail -n 60 "$log"
    return 1
}

fuzz_suite() {
    local dir="$prefix-fuzz" passed=0 failed=0 target
    (
        . tests/sanitizers/env.sh
        cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++-14 -DVENDARO_WERROR=ON -DVENDARO_FUZZ=ON -DVENDARO_BUILD_GUI=OFF \
            -DVENDARO_BUILD_TESTS=OFF && cmake --build "$dir" -j"$jobs"
    ) || {
        echo "fuzz: 0 passed, ${#fuzz_targets[@]} failed"
        return 1
    }
    # The targets run side by side, each on a core of its own; each one's
    # lines are printed once it has ended, in the list's order.
    local pids=() i
    for target in "${fuzz_targets[@]}"; do
        (. tests/sanitizers/env.sh && run_fuzz_target "$dir" "$target") >"$dir/$target.summary" 2>&1 &
        pids+=($!)
    done
    for i in "${!fuzz_targets[@]}"; do
        if wait "${pids[i]}"; then
            passed=$((passed + 1))
        else
            failed=$((failed + 1))
        fi
        cat "$dir/${fuzz_targets[i]}.summary"
    done
    echo "fuzz: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

results=()
status=0
for suite in normal sanitizer fuzz; do
    echo "==== $suite suite"
    start=$SECONDS
    if "${suite}_suite"; then outcome=passed; else outcome=FAILED; status=1; fi
    results+=("$suite suite: $outcome in $((SECONDS - start)) s")
done
echo "===="
printf '%s\n' "${results[@]}"
exit "$status"
