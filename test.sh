#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under Wine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/build.sh"
. "$root/scripts/wine-env.sh"
wine_prefix_ready
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)"
