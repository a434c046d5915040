#!/usr/bin/env bash
# Times the program under Wine on a private Xvfb and prints the figures:
# click to closing notice beside the bare extractor and the fixed waits, start-up
# beside the splash timer, peak memory beside a minimal Win32 program.
#   ./bench.sh [RUNS]     (default 5; builds first, into build/ or $BUILD_DIR)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release
. "$root/scripts/wine-env.sh"
exec python3 "$root/tests/e2e/bench.py" --build-dir "$BUILD_DIR" \
  --exe "$BUILD_DIR/bin/Die MIRVANDOL vom NX.exe" --source-dir "$root" \
  --helpers-dir "$BUILD_DIR/e2e/helpers" --runs "${1:-5}"
