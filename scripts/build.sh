#!/usr/bin/env bash
# Configures and builds the project in build/ (Release with debug info unless
# BUILD_TYPE says otherwise). The staged install tree lands in build/bin and
# build/share/quarn.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build" -j "$(nproc)"
