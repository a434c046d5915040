#!/usr/bin/env bash
# Installs what building and testing need, by package name, when it is missing, and
# gives apt the source entry that the build fetches the extractor's source through.
# Every change to the machine is made here; the build itself changes nothing.
# Runs as root or through sudo, and never asks anything (it may run without stdin).
set -euo pipefail

packages=(
  cmake make g++ python3 zip unzip
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev
  googletest
  wine wine32:i386
  xvfb xauth xdotool x11-apps libx11-6 imagemagick p7zip-full
  python3-pil fonts-dejavu-core
  dpkg-dev
  patch
  fonts-wine
)

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: run as root or install sudo" >&2; exit 1; }
  sudo="sudo"
fi

codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"

# Whether apt has a source index for the release's main suite; with
# --no-release-info also one that is configured but not fetched yet.
has_source_index() {
  apt-get indextargets "$@" --format '$(RELEASE) $(COMPONENT)' 'Identifier: Sources' 2>/dev/null |
    grep -qx "$codename main"
}

# Adds a source entry for the release's main suite, copied from the binary entry
# that apt already uses (same mirror, same key).
add_source_entry() {
  local list parts entry
  eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
  entry="$(awk -v suite="$codename" '
    function flush() {
      if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " suite " ") && uris != "") {
        print "Types: deb-src"; print "URIs: " uris; print "Suites: " suite
        print "Components: main"; if (key != "") print "Signed-By: " key
        found = 1; exit
      }
      types = suites = uris = key = ""
    }
    FNR == 1 { flush() }
    /^[ \t]*$/ { flush(); next }
    /^[ \t]*#/ { next }
    /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
    /^URIs:/ { sub(/^URIs:[ \t]*/, ""); split($0, u, " "); uris = u[1] }
    /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
    /^Signed-By:/ { sub(/^Signed-By:[ \t]*/, ""); key = $0 }
    END { if (!found) flush() }
  ' "$parts"*.sources 2>/dev/null || true)"
  echo "Adding a source entry for $codename main to apt"
  if [ -n "$entry" ]; then
    printf '%s\n' "$entry" | $sudo tee "${parts}main-src.sources" >/dev/null
  elif [ -f "$list" ]; then
    # One-line format: mirror the first plain "deb" line of the main suite.
    local line
    line="$(awk -v suite="$codename" '$1 == "deb" && $0 ~ (" " suite " ") { print; exit }' "$list")"
    [ -n "$line" ] || { echo "install-deps: no apt entry for $codename to copy" >&2; exit 1; }
    printf '%s\n' "${line/#deb /deb-src }" | $sudo tee "${parts}main-src.list" >/dev/null
  else
    echo "install-deps: no apt sources found" >&2
    exit 1
  fi
}

update=false
if ! has_source_index; then
  has_source_index --no-release-info || add_source_entry
  update=true
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  update=true
fi

if $update; then
  $sudo apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  # sudo drops the environment, so the front end is set on its far side.
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
