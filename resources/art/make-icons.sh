#!/usr/bin/env bash
# Draws the icons into resources/art/: cross.ico (16x16 4 bpp, 32x32 8 bpp),
# blank.ico (transparent 16x16, 32x32), and the raw resource blobs that app.rc
# includes with fixed ids: cross-16.icon (RT_ICON 30001), cross-32.icon
# (RT_ICON 30002), cross.icongroup (RT_GROUP_ICON 1). Standard python3 only.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
need_pil=0
. "$here/tools/find-python.sh"
"$PY" "$here/tools/icons.py"
