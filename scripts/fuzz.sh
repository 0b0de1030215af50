#!/usr/bin/env bash
# Runs every reader's fuzz target for a bounded time. A crash, a leak, a hang or a memory
# blow-up fails the run; the input that found it is left in build-fuzz/artifacts/.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${ORVANE_FUZZ_SECONDS:-30}
# The machine is shared: at most four compile jobs.
jobs=$(nproc 2>/dev/null || echo 4)
jobs=$((jobs > 4 ? 4 : jobs))
CC=clang-14 CXX=clang++-14 cmake -S "$here" -B "$here/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_FUZZ=ON \
    -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF > /dev/null
cmake --build "$here/build-fuzz" -j "$jobs" > /dev/null
mkdir -p "$here/build-fuzz/artifacts"
status=0
for target in "$here"/build-fuzz/fuzz/fuzz_*; do
    name=$(basename "$target"); name=${name#fuzz_}
    seeds="$here/tests/fuzz/corpus/$name"
    work="$here/build-fuzz/corpus/$name"
    mkdir -p "$work"
    echo "fuzzing $name for ${seconds}s"
    if ! "$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
        -print_final_stats=0 -artifact_prefix="$here/build-fuzz/artifacts/$name-" "$work" "$seeds" \
        > "$here/build-fuzz/$name.log" 2>&1; then
        echo "fuzz target $name failed:"; tail -n 40 "$here/build-fuzz/$name.log"
        status=1
    fi
done
exit $status
