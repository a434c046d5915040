#!/usr/bin/env bash
# Lays out a demo game installation, add-on included, at the program's default
# game folder "C:\Programme\Activision\Soldier of Fortune2" of the project's own
# Wine prefix. An earlier demo folder there is replaced.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/scripts/wine-env.sh"
wine_prefix_ready
game="$WINEPREFIX/drive_c/Programme/Activision/Soldier of Fortune2"
rm -rf "$game"
"$root/scripts/lay-out-game.sh" "$game" --addon --binaries
echo "Demo installation: C:\\Programme\\Activision\\Soldier of Fortune2 ($game)"
