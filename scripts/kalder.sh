#!/usr/bin/env bash
# Installs what is missing, builds, and then starts the editor ("run") or runs every test ("test").
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=${1:-}
case "$mode" in run|test) ;; *) echo "usage: $0 run|test" >&2; exit 2 ;; esac

packages=(build-essential cmake qtbase5-dev libqt5svg5-dev libboost-json1.81-dev
          libboost-nowide1.81-dev libbenchmark-dev clang-14 libclang-rt-14-dev xvfb xauth)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=(); [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi
jobs=$(nproc 2>/dev/null || echo 4)
# A compiler that runs out of disk prints only "No space left on device" from deep inside a
# build; say up front what is needed.
need_mb=$([ "$mode" = test ] && echo 3000 || echo 1000)
free_mb=$(df -Pm "$here" | awk 'NR==2 {print $4}')
if [ -n "$free_mb" ] && [ "$free_mb" -lt "$need_mb" ]; then
    echo "warning: ${free_mb} MB free under $here; building for '$mode' needs about ${need_mb} MB" >&2
fi

if [ "$mode" = run ]; then
    cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_BUILD_TESTS=OFF
    cmake --build "$here/build" -j "$jobs" --target OrvaneKalder copy_repositories
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        exec xvfb-run -a "$here/build/bin/OrvaneKalder"
    fi
    exec "$here/build/bin/OrvaneKalder"
fi

# The suite runs in the sanitizer build, then in an optimised build three times in a row, so
# that a test which depends on timing cannot pass by luck.
cmake -S "$here" -B "$here/build-test" -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON
cmake --build "$here/build-test" -j "$jobs"
(cd "$here/build-test" && ctest --output-on-failure -j "$jobs")
cmake -S "$here" -B "$here/build-rel" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_SANITIZE=OFF -DORVANE_BUILD_BENCH=OFF
cmake --build "$here/build-rel" -j "$jobs"
(cd "$here/build-rel" && ctest --output-on-failure -j "$jobs" --repeat until-fail:3)
if [ -x "$here/scripts/fuzz.sh" ]; then
    "$here/scripts/fuzz.sh"
fi
