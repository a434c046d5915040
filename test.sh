#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under Wine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# The tests run on the release build, the one players get, even in a build folder
# that was configured for debugging.
"$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release
. "$root/scripts/wine-env.sh"
wine_prefix_ready
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)"
