#!/bin/sh
# Renders one SVG picture to PNG at its own pixel size with rsvg-convert, through a cache shared
# by every build on this machine: a picture whose SVG bytes and renderer are unchanged is
# copied from the cache instead of drawn again (a second build folder, a fresh clone).
#   render_svg.sh <rsvg-convert> <its version> <input.svg> <output.png>
# KORVANE_RENDER_CACHE names the cache folder (default: $XDG_CACHE_HOME/korvane/renders).
set -eu
rsvg=$1
version=$2
svg=$3
png=$4
cache=${KORVANE_RENDER_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/korvane/renders}
key=$({ printf '%s\n' "$version"; cat "$svg"; } | sha256sum | cut -c1-40)
mkdir -p "$(dirname "$png")"
if [ -f "$cache/$key.png" ] && cp "$cache/$key.png" "$png.tmp" 2>/dev/null; then
  mv "$png.tmp" "$png"
  exit 0
fi
"$rsvg" --format=png --output="$png.tmp" "$svg"
mv "$png.tmp" "$png"
# The cache is only a help: a full or read-only disk leaves the picture rendered all the same.
if mkdir -p "$cache" 2>/dev/null && cp "$png" "$cache/$key.png.$$" 2>/dev/null; then
  mv "$cache/$key.png.$$" "$cache/$key.png" 2>/dev/null || rm -f "$cache/$key.png.$$"
else
  rm -f "$cache/$key.png.$$" 2>/dev/null || true
fi
