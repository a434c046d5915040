#!/usr/bin/env bash
# Reads the built archives and package objects with independent tools: 7z for the
# compound files, Info-ZIP's unzip/zipinfo for the archives, raw bytes for the rest.
#   check-packages.sh RESTORE_DIR GAME_FILES_DIR CODE_TXT
set -uo pipefail
restore="$1"
game="$2"
code="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

u16() { od -An -tu2 -j "$2" -N2 "$1" | tr -d ' '; }
u32() { od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '; }
size() { stat -c %s "$1"; }

# check_zip ARCHIVE NAME...: the entries in this order, each deflated at the
# maximum level, without folders, extra fields or comments.
check_zip() {
  local zip="$1"
  shift
  local listed expected
  listed="$(zipinfo -1 "$zip" 2>/dev/null)"
  expected="$(printf '%s\n' "$@")"
  [ "$listed" = "$expected" ] || fail "$(basename "$zip"): entries are"$'\n'"$listed"
  local methods
  methods="$(unzip -v "$zip" | awk '$2 ~ /^(Defl|Stored)/ { print $2 }' | sort -u)"
  [ "$methods" = "Defl:X" ] || fail "$(basename "$zip"): methods $methods"
  local details
  details="$(zipinfo -v "$zip")"
  [ "$(grep -c 'length of extra field: *0 bytes' <<<"$details")" -eq $# ] ||
    fail "$(basename "$zip"): entries with extra fields"
  grep -q 'There is no zipfile comment' <<<"$details" || fail "$(basename "$zip"): has a comment"
}

# check_package OBJECT ARCHIVE LABEL
check_package() {
  local bin="$restore/$1.bin" zip="$restore/$2" label="$3"
  local cfb="$work/$1.cfb"
  [ -s "$bin" ] || { fail "$bin missing"; return; }

  # Object header: its own length, the compound file's length, a zero at its end.
  [ "$(u16 "$bin" 0)" = 24 ] || fail "$1: header length $(u16 "$bin" 0)"
  [ "$(u32 "$bin" 2)" = $(($(size "$bin") - 24)) ] || fail "$1: compound length $(u32 "$bin" 2)"
  [ "$(u16 "$bin" 22)" = 0 ] || fail "$1: header does not end in zero"
  tail -c +25 "$bin" >"$cfb"

  # The four streams in directory order, with their sizes.
  local listing
  listing="$(7z l -slt "$cfb" | awk '/^Path = / { p = substr($0, 8) } /^Size = / && p != "" { print p, substr($0, 8); p = "" }')"
  local native_size
  native_size="$(awk '$1 == "[1]Ole10Native" { print $2 }' <<<"$listing")"
  local want
  want="$(printf '%s\n' "[1]Ole 20" "[1]CompObj 78" "[2]OlePres000 3766" "[1]Ole10Native $native_size")"
  [ -n "$native_size" ] && [ "$listing" = "$want" ] || fail "$1: 7z lists"$'\n'"$listing"

  7z x -so "$cfb" "[1]CompObj" >"$work/compobj" 2>/dev/null
  grep -q 'Paket' "$work/compobj" && [ "$(grep -ao 'Package' "$work/compobj" | wc -l)" -eq 2 ] ||
    fail "$1: CompObj lacks its user type or program id"

  # The package stream, as 7z follows its chain: length, 2, label, paths, the archive, 0.
  7z x -so "$cfb" "[1]Ole10Native" >"$work/native" 2>/dev/null
  python3 - "$work/native" "$zip" "$label" "$cfb" <<'EOF' || fail "$1: package stream"
import struct, sys
native = open(sys.argv[1], "rb").read()
archive = open(sys.argv[2], "rb").read()
label = sys.argv[3].encode() + b"\0"
cfb = open(sys.argv[4], "rb").read()
errors = []
if struct.unpack_from("<I", native)[0] != len(native) - 4:
    errors.append("length field")
if native[4:6] != b"\x02\x00" or native[6:6 + len(label)] != label:
    errors.append("kind or label")
at = native.find(archive)
if at < 0 or struct.unpack_from("<I", native, at - 4)[0] != len(archive):
    errors.append("archive not whole after its length")
elif native[at + len(archive):] != b"\0\0":
    errors.append("no closing zero after the archive")
# Root entry: first directory sector from the header, class id of "Package".
root = 512 + 512 * struct.unpack_from("<I", cfb, 48)[0]
if cfb[root + 80:root + 96] != bytes.fromhex("0c00030000000000c000000000000046"):
    errors.append("root class id")
for e in errors:
    print(e, file=sys.stderr)
sys.exit(1 if errors else 0)
EOF
}

# check_found OBJECT ARCHIVE NAME=SIZE...: the saved object holds the archive in one
# run that ends within the last sector, and unzip lists it from the saved file.
check_found() {
  local bin="$restore/$1.bin" zip="$restore/$2"
  shift 2
  python3 - "$bin" "$zip" <<'EOF' || fail "$(basename "$bin"): archive not whole near the end"
import sys
saved = open(sys.argv[1], "rb").read()
archive = open(sys.argv[2], "rb").read()
at = saved.find(archive)
sys.exit(0 if at >= 0 and len(saved) - (at + len(archive)) < 512 else 1)
EOF
  local listed expected
  listed="$(unzip -l "$bin" 2>/dev/null | awk 'NR > 3 && $1 ~ /^[0-9]+$/ && NF == 4 { print $4, $1 }')"
  expected="$(printf '%s\n' "$@" | tr '=' ' ')"
  [ "$listed" = "$expected" ] || fail "$(basename "$bin"): unzip lists"$'\n'"$listed"
}

dlls=(cgamex86.dll EaxMan.dll ffx86.dll gamex86.dll IFC22.dll Menusx86.dll snd_alx86.dll snd_dsx86.dll)
exes=(SoF2MP.exe SoF2.exe)

check_zip "$restore/Dll.zip" "${dlls[@]}"
check_zip "$restore/Exe.zip" "${exes[@]}"
check_zip "$restore/Code.zip" Code.exe Code.txt
for name in "${dlls[@]}"; do
  unzip -p "$restore/Dll.zip" "$name" | cmp -s - "$game/$name" || fail "Dll.zip: $name differs"
done
for name in "${exes[@]}"; do
  unzip -p "$restore/Exe.zip" "$name" | cmp -s - "$game/$name" || fail "Exe.zip: $name differs"
done
for entry in Code.exe Code.txt; do
  unzip -p "$restore/Code.zip" "$entry" | cmp -s - "$code" || fail "Code.zip: $entry differs from the text"
done

check_package OLE1 Dll.zip Dll.zip
check_package OLE2 Exe.zip Exe.zip
check_package OLE3 Code.zip Code.zip
# The game's own sizes; stand-ins have them too.
check_found OLE1 Dll.zip cgamex86.dll=802816 EaxMan.dll=94208 ffx86.dll=143360 \
  gamex86.dll=2285568 IFC22.dll=200704 Menusx86.dll=241664 snd_alx86.dll=204800 \
  snd_dsx86.dll=188416
check_found OLE2 Exe.zip SoF2MP.exe=1572917 SoF2.exe=1064960

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "restore payload: archives and package objects read back as built"
