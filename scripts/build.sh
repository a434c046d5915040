#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR). Extra arguments go to the configure step.
# The build is a release (optimised, stripped) unless told otherwise; for one to debug,
# with debug information and no optimisation, in a folder of its own:
#   BUILD_DIR=build-debug scripts/build.sh -DCMAKE_BUILD_TYPE=Debug
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw.cmake" "$@"
cmake --build "$build" -j"$(nproc)"
