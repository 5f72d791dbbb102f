#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while.
#   fuzz/run.sh [seconds per target, default 30]
# Build directory: $FUZZ_BUILD_DIR (default /tmp/kvaltor-fuzz); build jobs: $FUZZ_JOBS (default 2).
# The corpus grows in <build>/fuzz/corpus/<target>; a crashing input lands in
# <build>/fuzz/artifacts/<target>/ and makes the script exit non-zero.
set -euo pipefail

seconds=${1:-30}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
    echo "usage: $0 [seconds per target, default 30]" >&2
    exit 2
fi
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${FUZZ_BUILD_DIR:-/tmp/kvaltor-fuzz}
jobs=${FUZZ_JOBS:-2}
targets=(packedskin skinoptions inifile timetablefile)

for tool in clang clang++ cmake; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 2; }
done
generator=()
command -v ninja >/dev/null && [ ! -e "$build/CMakeCache.txt" ] && generator=(-G Ninja)
# A fresh clone compiles only what changed since the last run, like the test build.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"

# The whole tree is built with the sanitizers so the coverage hooks of -fsanitize=fuzzer-no-link
# have a runtime in every program, the seed writer included.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" "${generator[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVALTOR_FUZZ=ON -DKVALTOR_SANITIZE=ON \
    -DKVALTOR_TESTS=OFF -DKVALTOR_BENCH=OFF "${launcher[@]}"
cmake --build "$build" -j "$jobs" --target fuzz_seeds "${targets[@]/#/fuzz_}"

"$build/fuzz/fuzz_seeds" "$root/tests/appearance/data" \
    "$build/fuzz/seeds/packedskin" "$build/fuzz/seeds/skinoptions"

status=0
for target in "${targets[@]}"; do
    corpus=$build/fuzz/corpus/$target
    artifacts=$build/fuzz/artifacts/$target/
    mkdir -p "$corpus" "$artifacts"
    seeds=("$build/fuzz/seeds/$target")
    [ "$target" = inifile ] && seeds=("$root/tests/platform/data/ini" "$root/fuzz/inifile_seeds")
    [ "$target" = timetablefile ] && seeds=("$root/tests/app/data/timetable" "$root/tests/platform/data/ini")
    dict=()
    [ -f "$root/fuzz/$target.dict" ] && dict=(-dict="$root/fuzz/$target.dict")
    echo "== fuzz_$target for ${seconds}s"
    if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 \
        -artifact_prefix="$artifacts" -print_final_stats=1 "${dict[@]}" \
        "$corpus" "${seeds[@]}"; then
        echo "== fuzz_$target FAILED; inputs in $artifacts" >&2
        status=1
    fi
done
exit $status
