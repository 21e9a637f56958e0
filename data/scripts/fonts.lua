-- Text styles: GetFontStyle(style, mode, extended) -> StyleInfo(family, size). Every style uses
-- the classic set, where the size is the font id: 5 small, 9 to 12 and 16 the 12-point faces,
-- 13 (13 pt), 15 (14 pt), 18 (24 pt) and 20 (36 pt). mode is 0 normally, 1 with the large-font
-- option and 2 in the phone layout; extended (Polish, Russian, Swedish) changes nothing yet.
-- The program runs this file on its own, so it needs nothing from the other scripts.

local STYLE_SIZES = {
  TooltipText = 12,
  TooltipTitle = 13,
  Tooltip_UpgradeText = 12,
  WrongClass = 11,
  WrongCost = 11,
  Copyright = 5,
  HangarConfirm = 13,
  HangarNames = 15,
  PawnBox = 10,
  XenoSpawning = 11,
  EndTurn = 15,
  CeoBriefing = 12,
  PilotBarks = 12,
  PilotXP = 9,
  CorpText = 12,
  CorpHeadings = 15,
  Objectives = 12,
  BattleObjective = 11,
  ReactorFont = 15,
  GamepadStore = 12,
  Keyboard = 15,
  StatsText = 12,
  StatsTitle = 15,
}

-- One step up for the large-font option; the 24 and 36 point faces stay.
local LARGER = { [5] = 10, [9] = 11, [10] = 13, [11] = 13, [12] = 13, [16] = 13, [13] = 15,
                 [15] = 15, [18] = 18, [20] = 20 }

local DEFAULT_SIZE = 12
local unknownStyles = {}

function GetFontStyle(style, mode, extended)
  local size = STYLE_SIZES[style]
  if not size then
    local key = tostring(style)
    if not unknownStyles[key] then
      unknownStyles[key] = true
      print("Font style not defined: " .. tostring(style))
    end
    size = DEFAULT_SIZE
  end
  if mode == 1 or mode == 2 then
    size = LARGER[size]
  end
  return StyleInfo("classic", size)
end
