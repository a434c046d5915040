# Sourced by the make-*.sh scripts: sets PY to a python3, one with PIL when
# need_pil=1 (Debian's python3-pil lives in /usr/bin/python3, which a python3
# earlier on PATH, e.g. from pyenv, may lack). $PYTHON wins when set.
PY="${PYTHON:-}"
if [ -z "$PY" ]; then
  for cand in python3 /usr/bin/python3; do
    command -v "$cand" >/dev/null 2>&1 || continue
    if [ "${need_pil:-0}" = 1 ] && ! "$cand" -c "import PIL" >/dev/null 2>&1; then
      continue
    fi
    PY="$cand"
    break
  done
fi
if [ -z "$PY" ]; then
  echo "no python3${need_pil:+ with PIL} found (install python3-pil, see scripts/install-deps.sh)" >&2
  exit 1
fi
export PYTHONDONTWRITEBYTECODE=1
