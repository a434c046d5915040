#!/usr/bin/env bash
# Synthesises resources/art/select.wav (RIFF WAVE, PCM, mono, 22050 Hz, 8 bit,
# 11.6 s: a low drone under three bell tolls). Standard python3 only.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
need_pil=0
. "$here/tools/find-python.sh"
"$PY" "$here/tools/sound.py"
