#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the embedded demo
# database (created with the demo hospital on first start). Without a display it
# runs under a virtual one and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIS_BUILD_TESTS=OFF -DRIS_BUILD_BENCH=OFF >/dev/null
cmake --build build --target radiology risdb
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting the program on a virtual display (xvfb-run)."
    exec xvfb-run -a build/src/app/radiology "$@"
fi
exec build/src/app/radiology "$@"
