#!/usr/bin/env bash
# Builds Info-ZIP UnZip for 32-bit Windows from Debian's unzip source package.
#   build-extractor.sh OUTPUT_EXE WORK_DIR [PATCH...]
# The patches go on top of Debian's, in the order given.
# The fetched source stays in WORK_DIR, so it is downloaded only once per build tree.
# EXTRACTOR_CC and EXTRACTOR_RC name the cross compiler and windres (default: mingw-w64, i686).
set -euo pipefail

out="$1"
work="$2"
shift 2
patches=("$@")
# The newest upload sits in the security suite, whose sources cannot be fetched;
# this one is in the main suite.
version="6.0-28"
cc="${EXTRACTOR_CC:-i686-w64-mingw32-gcc-posix}"
rc="${EXTRACTOR_RC:-i686-w64-mingw32-windres}"

mkdir -p "$work"
work="$(cd "$work" && pwd)"
dsc="$work/unzip_${version}.dsc"

# apt needs a source entry for the release's main suite; scripts/install-deps.sh
# adds it. The build changes nothing on the machine.
fetch() {
  local tmp
  tmp="$(mktemp -d "$work/fetch.XXXXXX")"
  if ! (cd "$tmp" && apt-get source -qq --download-only "unzip=$version") >"$work/fetch.log" 2>&1; then
    cat "$work/fetch.log" >&2
    rm -rf "$tmp"
    echo "build-extractor: cannot fetch the source package unzip=$version with apt-get source;" \
      "run scripts/install-deps.sh, which gives apt the source entry it needs" >&2
    exit 1
  fi
  mv "$tmp"/* "$work"/
  rmdir "$tmp"
}

[ -f "$dsc" ] || fetch

# A fresh tree every time: the Debian patches come from dpkg-source, ours on top.
src="$work/unzip-6.0"
rm -rf "$src"
# apt has checked the download against the signed index; dpkg-source checks the
# sums again and only warns that it has no key for the signature.
dpkg-source -x "$dsc" "$src" >"$work/unpack.log" 2>&1 || {
  cat "$work/unpack.log" >&2
  exit 1
}
for p in "${patches[@]}"; do
  patch -s -p1 -d "$src" <"$p"
done

# windows.h goes first: the Win32 port's headers take its types for granted.
# No time stamp in the PE header, so the same source gives the same bytes.
(cd "$src" && make -s -j"$(nproc)" -f win32/Makefile.gcc \
  CC="$cc" AS="$cc" LD="$cc -Wl,--no-insert-timestamp" RC="$rc" \
  CC_CPU_OPT=-mtune=pentiumpro LOCAL_UNZIP="-include windows.h -w" NOASM=1 \
  unzip.exe) >"$work/build.log" 2>&1 || {
  tail -30 "$work/build.log" >&2
  exit 1
}
mkdir -p "$(dirname "$out")"
cp "$src/unzip.exe" "$out"
