-- Mech colour schemes. Each scheme is one palette of the mech sheets, in the positions the
-- program names: 1 background (the main paint), 2 light, 3 dark, 4 white (the trim), 5 black
-- (the outline), 6 red and 7 highlight. The first palette is the one the sheets are drawn in:
-- no two of its colours share a red, a green or a blue value, so each channel alone tells the
-- position. The on-screen keyboard offers scheme i (counted from 0) once the profile owns squad
-- i, and from scheme 8 on squad i + 2: scheme 8 is the secret squad's (squad 10), the random
-- and the custom squad (8 and 9) own none. The patch sheet "ui/color_patch.png" shows one row
-- per scheme, in this order.

local COLOR_SCHEMES = {
  -- 0 Olive and amber.
  { { 107, 122, 59 }, { 141, 157, 80 }, { 67, 76, 36 }, { 244, 178, 60 }, { 20, 19, 23 },
    { 201, 47, 41 }, { 252, 231, 170 } },
  -- 1 Harbour blue and white.
  { { 63, 106, 161 }, { 104, 146, 199 }, { 38, 66, 104 }, { 238, 242, 246 }, { 20, 19, 23 },
    { 201, 47, 41 }, { 252, 231, 170 } },
  -- 2 Signal red and charcoal.
  { { 184, 65, 60 }, { 220, 104, 92 }, { 118, 38, 36 }, { 43, 47, 58 }, { 20, 19, 23 },
    { 252, 196, 61 }, { 252, 231, 170 } },
  -- 3 Teal and gold.
  { { 47, 143, 131 }, { 86, 184, 168 }, { 27, 90, 83 }, { 217, 199, 136 }, { 20, 19, 23 },
    { 201, 47, 41 }, { 252, 231, 170 } },
  -- 4 Violet and silver.
  { { 110, 79, 156 }, { 150, 118, 196 }, { 67, 46, 99 }, { 200, 205, 214 }, { 20, 19, 23 },
    { 201, 47, 41 }, { 252, 231, 170 } },
  -- 5 Hazard orange and black.
  { { 226, 122, 33 }, { 247, 162, 74 }, { 150, 76, 18 }, { 36, 36, 40 }, { 20, 19, 23 },
    { 201, 47, 41 }, { 252, 231, 170 } },
  -- 6 Dune tan and brown.
  { { 196, 164, 112 }, { 226, 200, 152 }, { 133, 106, 68 }, { 92, 58, 38 }, { 20, 19, 23 },
    { 201, 47, 41 }, { 252, 231, 170 } },
  -- 7 Frost white and crimson.
  { { 214, 222, 228 }, { 243, 247, 250 }, { 150, 162, 174 }, { 168, 32, 48 }, { 20, 19, 23 },
    { 250, 120, 40 }, { 252, 231, 170 } },
  -- 8 Abyss violet and acid green (the secret squad).
  { { 46, 30, 70 }, { 78, 54, 112 }, { 26, 16, 40 }, { 118, 236, 96 }, { 8, 6, 12 },
    { 236, 64, 160 }, { 190, 255, 170 } },
}

function IsColorMapTest()
  return false
end

function GetColorCount()
  return #COLOR_SCHEMES
end

-- No extra colour modes.
function GetColorModeCount()
  return 0
end

-- palette: 1 to GetColorCount().
function GetColorMap(palette)
  local scheme = COLOR_SCHEMES[palette] or COLOR_SCHEMES[1]
  local colours = {}
  for i, c in ipairs(scheme) do
    colours[i] = GL_Color(c[1], c[2], c[3])
  end
  return colours
end
