#!/usr/bin/env bash
# art_review.sh ART_DIR OUTPUT: contact sheets of every rendered picture for a person to
# review, 48 cells to a sheet (OUTPUT-00.png, OUTPUT-01.png, ... for OUTPUT.png). Each picture is shown at 1x on a checkerboard and labelled with its archive name;
# small pictures are shown again enlarged (up to 4x) with hard pixel edges. Then the pieces
# as the program puts them together: the loading bar half full, a box with its tooltip shadow
# and a window frame.
# Sheets made from the same pictures by the same script are kept in a cache that every build on
# the machine shares and copied from there instead of made again.
set -euo pipefail
art=$1
out=$2
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

key=$( (cd "$art" && find . -name '*.png' | sort | xargs sha256sum; sha256sum <"$0") |
  sha256sum | cut -c1-40)
kept=${XDG_CACHE_HOME:-$HOME/.cache}/korvane/art-review/$key
if compgen -G "$kept/sheet-*.png" >/dev/null; then
  rm -f "${out%.png}"-[0-9][0-9].png
  for sheet in "$kept"/sheet-*.png; do
    cp "$sheet" "${out%.png}-${sheet##*/sheet-}"
  done
  echo "Art review sheets (unchanged pictures, from $kept): ${out%.png}-*.png"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

convert -size 16x16 xc:'#c4cad1' -fill '#9aa3ad' -draw 'rectangle 0,0 7,7' \
  -draw 'rectangle 8,8 15,15' "$work/checker.png"
cell_w=360 cell_h=140

tiles=()
# add_tile IMAGE WIDTH HEIGHT LABEL: the image on a checkerboard, centred in a cell.
add_tile() {
  local tile
  tile=$work/tile_$(printf '%03d' ${#tiles[@]}).png
  convert -size "$2x$3" "tile:$work/checker.png" "$1" -composite \
    -background '#d8dde3' -gravity center -extent "${cell_w}x${cell_h}" -set label "$4" "$tile"
  tiles+=("$tile")
}

while IFS= read -r png; do
  name=${png#"$art"/}
  read -r w h <<<"$(identify -format '%w %h' "$png")"
  add_tile "$png" "$w" "$h" "$name (${w}x${h})"
  zoom=$((cell_h / h < cell_w / w ? cell_h / h : cell_w / w))
  ((zoom <= 4)) || zoom=4
  if ((zoom >= 2)); then
    convert "$png" -filter point -resize "$((zoom * 100))%" "$work/zoom.png"
    add_tile "$work/zoom.png" $((zoom * w)) $((zoom * h)) "$name (${zoom}x)"
  fi
done < <(find "$art" -name '*.png' | sort)

img=$art/img

# The fill is drawn from the left edge up to 83 + 180 x progress pixels.
if [[ -f $img/main_menus/Loading_main.png && -f $img/main_menus/Loading_bar.png ]]; then
  convert "$img/main_menus/Loading_main.png" \
    \( "$img/main_menus/Loading_bar.png" -crop 173x90+0+0 +repage \) -composite "$work/loading.png"
  add_tile "$work/loading.png" 340 90 "loading bar at 50% (1x)"
fi

# A 200 x 60 box at (10, 10) with the five shadow pieces placed as the program places them.
if [[ -f $img/ui/tooltipshadow_0.png ]]; then
  s=$img/ui/tooltipshadow_
  convert -size 250x110 xc:none \
    -fill '#0d0f17' -stroke '#495c79' -strokewidth 2 -draw 'rectangle 11,11 208,68' \
    \( "${s}0.png" \) -geometry +10+70 -composite \
    \( "${s}1.png" -filter triangle -resize '177x24!' \) -geometry +33+70 -composite \
    \( "${s}2.png" \) -geometry +210+70 -composite \
    \( "${s}3.png" -filter triangle -resize '18x37!' \) -geometry +210+33 -composite \
    \( "${s}4.png" \) -geometry +210+14 -composite "$work/shadow.png"
  add_tile "$work/shadow.png" 250 110 "box with its tooltip shadow (1x)"
fi

# nine_slice IMAGE W H OUTPUT: corners kept, the middle 2 px of the 64 x 64 image stretched.
nine_slice() {
  local mw=$((W - 62)) mh=$((H - 62))
  convert "$1" \( -clone 0 -crop 31x64+0+0 \) \( -clone 0 -crop 2x64+31+0 -filter point -resize "${mw}x64!" \) \
    \( -clone 0 -crop 31x64+33+0 \) -delete 0 +repage +append "$work/row.png"
  convert "$work/row.png" \( -clone 0 -crop "${W}x31+0+0" \) \
    \( -clone 0 -crop "${W}x2+0+31" -filter point -resize "${W}x${mh}!" \) \
    \( -clone 0 -crop "${W}x31+0+33" \) -delete 0 +repage -append "$2"
}
# A window of 200 x 100 inside: the frame reaches 7 px further; the background is the 10 x 17
# patch at (27, 28) tiled from 11 px below the top, cut to the mask.
if [[ -f $img/window_outline.png && -f $img/window_mask.png && -f $img/window_base.png ]]; then
  W=214 H=114
  nine_slice "$img/window_mask.png" "$work/mask.png"
  nine_slice "$img/window_outline.png" "$work/outline.png"
  convert "$img/window_base.png" -crop 10x17+27+28 +repage "$work/patch.png"
  convert -size ${W}x${H} xc:none \( -size 200x$((H - 11)) "tile:$work/patch.png" \) \
    -geometry +7+11 -composite "$work/mask.png" -compose DstIn -composite \
    "$work/outline.png" -compose Over -composite "$work/window.png"
  add_tile "$work/window.png" $W $H "window frame, 200 x 100 inside (1x)"
fi

# One sheet would pass ImageMagick's size limit once the art grows, and so would all the cells
# held at once: each sheet is made from its own 48 cells.
rm -f "${out%.png}"-[0-9][0-9].png
per_sheet=48
for ((first = 0; first < ${#tiles[@]}; first += per_sheet)); do
  montage "${tiles[@]:first:per_sheet}" -font "$font" -pointsize 12 -background '#d8dde3' \
    -geometry '+6+6' -tile 4x12 "$(printf '%s-%02d.png' "${out%.png}" $((first / per_sheet)))"
done
# Kept for the next run; a cache that cannot be written only costs the next run the time.
if mkdir -p "$kept.tmp$$" 2>/dev/null; then
  for sheet in "${out%.png}"-[0-9][0-9].png; do
    cp "$sheet" "$kept.tmp$$/sheet-${sheet##*-}" || true
  done
  mv -T "$kept.tmp$$" "$kept" 2>/dev/null || rm -rf "$kept.tmp$$"
fi
echo "Art review sheets: ${out%.png}-*.png"
