#!/usr/bin/env bash
# Lays out a game folder to try the program on.
#   lay-out-game.sh DIR [--addon] [--binaries]
# DIR gets the twenty files that make it a game folder; --addon adds the add-on's
# files and folders; --binaries takes the ten binaries from the build's game-files/
# (small dummies when that folder is not there).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
if [ $# -lt 1 ]; then
  echo "usage: $0 DIR [--addon] [--binaries]" >&2
  exit 2
fi
dir="$1"
shift
args=()
for a in "$@"; do
  case "$a" in
    --addon) args+=(--addon) ;;
    --binaries) args+=(--binaries "$build/game-files") ;;
    *) echo "$0: unknown option $a" >&2; exit 2 ;;
  esac
done
exec python3 "$root/tests/e2e/game_layout.py" "$dir" "${args[@]}"
