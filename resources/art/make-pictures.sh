#!/usr/bin/env bash
# Draws the seven pictures (baseline JPEG) into resources/art/:
#   hintergrund.jpg button_klick.jpg hintergrund2.jpg to_head.jpg to_hell.jpg  (504 x 360)
#   splash.jpg (250 x 355)   notice.jpg (346 x 134)
# Needs python3 with PIL (python3-pil) and the DejaVu fonts (fonts-dejavu-core).
# Runnable from anywhere; the output is deterministic.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
need_pil=1
. "$here/tools/find-python.sh"
for s in main_scene splash notice; do
  "$PY" "$here/tools/$s.py"
done
