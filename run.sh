#!/usr/bin/env bash
# Builds and starts the program under Wine on the current display.
#   ./run.sh          the program as it is
#   ./run.sh --demo   first lays out a demo game installation at the default folder
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ -z "${DISPLAY:-}" ]; then
  echo "run.sh: no display (DISPLAY is not set); start an X server or use ./test.sh" >&2
  exit 1
fi
"$root/scripts/build.sh"
. "$root/scripts/wine-env.sh"
wine_prefix_ready
if [ "${1:-}" = "--demo" ]; then
  "$root/scripts/demo-install.sh"
fi
exe="$BUILD_DIR/bin/Die MIRVANDOL vom NX.exe"
cd "$(dirname "$exe")"
exec wine "$exe"
