#!/usr/bin/env bash
# Set-up, build and run every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh -DBRIVOLA_TESTS=ON
export QT_QPA_PLATFORM=offscreen
JOBS=${JOBS:-$(nproc)}
cd build
# Each test carries its own time limit (tests/CMakeLists.txt, tests/support/watchdog.h).
ctest --output-on-failure -j "$JOBS"
