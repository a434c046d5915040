#!/usr/bin/env bash
# Regenerates every file in resources/art/ (pictures, icons, sound).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/make-pictures.sh"
"$here/make-icons.sh"
"$here/make-sound.sh"
