-- The shapes of our scripts that the program relies on, checked after the start-up scripts
-- have run in a plain Lua state. ENGLISH_KEYS (key -> true) holds the keys of the English text
-- tables. CheckContent() returns one line per missing thing, sorted. Whatever adds content adds
-- what its code calls or names to the lists below.

-- Global functions the program calls at start-up and on every screen.
STARTUP_FUNCTIONS = {
  "GetScripts", "SetPawn", "SetBoard", "SetGame", "GetPawn", "GetBoard", "GetGame", "drawCall",
  "CallMethod", "GetImageLoc", "GetBox", "GetButton", "GetTextData", "GetLine", "GetValue",
  "GetColor", "GetFontStyle", "GetText", "GetDialogText", "IsText",
  "GetCharSet", "GetChineseCharSet", "GetChineseForbStartChars", "GetChineseForbEndChars",
  "GetChineseTraditionalCharSet", "GetChineseTraditionalForbStartChars",
  "GetChineseTraditionalForbEndChars", "GetJapaneseCharSet", "GetJapaneseForbStartChars",
  "GetJapaneseForbEndChars", "GetKoreanCharSet", "GetKoreanForbStartChars",
  "GetKoreanForbEndChars", "GetThaiCharSet", "GetArabicCharSet", "GetOpenParenthesisChars",
  "GetCloseParenthesisChars", "GetArabicPunctuationChars",
}

-- Global functions the program calls during a battle.
BATTLE_FUNCTIONS = { "GetSkillInfo", "GetRegionNamesSeparators", "GetPilotNamesSeparatorsJP" }

-- ANIMS entries the program names.
NAMED_ANIMS = {}

-- Text keys the program names.
PROGRAM_TEXT_KEYS = {
  "Title_Loading", "Warning_ProfileCorrupted", "Warning_FileWriteIssue",
  "Warning_SaveFileCorrupted", "Confirm_Header", "Pilot_Artificial_Name",
  "Toggle_Easy", "Toggle_Normal", "Toggle_Hard", "Toggle_Unfair",
  "Gamepad_Auto", "Gamepad_AutoUnknown", "Gamepad_Mode_Quick_Select", "Gamepad_Mode_Tile_Select",
  "Gamepad_Mode_Tile_invertes", "Gamepad_PS4", "Gamepad_Switch", "Gamepad_Xbox",
  "Gamepad_Xbox_360", "Gamepad_Xbox_One", "Gamepad_ZUD", "Mouse_Middle", "Mouse_X1", "Mouse_X2",
  "Alert_Cleared",
  "Alert_Level", "Stats_Base_Health", "Stats_Base_Move", "Stats_Pilot_Bonus", "Stats_Move_Upgrade",
  "Stats_Team_Bonus", "Stats_Health_Upgrade", "Stats_Networked_Defense", "Stats_Pelmar_Skill",
  "Male_First", "Female_First", "Pilot_Surnames", "AI_First", "Xeno_First",
}

-- The program's level-up skills: each has a name and a description ("Short" may be absent).
for _, id in ipairs({ "Health", "Move", "Grid", "Reactor", "Opener", "Closer", "Popular", "Thick",
                      "Skilled", "Invulnerable", "Adrenaline", "Pain", "Regen", "Conservative" }) do
  table.insert(PROGRAM_TEXT_KEYS, "Pilot_" .. id .. "Name")
  table.insert(PROGRAM_TEXT_KEYS, "Pilot_" .. id .. "Desc")
end

-- The upgrade variants a weapon with n upgrades needs.
local VARIANTS = { [1] = { "_A" }, [2] = { "_A", "_B", "_AB" } }

function CheckContent()
  local missing, seen = {}, {}
  local function miss(line)
    if not seen[line] then
      seen[line] = true
      missing[#missing + 1] = line
    end
  end
  local function needKey(key, user)
    if not ENGLISH_KEYS[key] then miss("text key " .. key .. " (" .. user .. ")") end
  end

  for _, list in ipairs({ STARTUP_FUNCTIONS, BATTLE_FUNCTIONS }) do
    for _, name in ipairs(list) do
      if type(rawget(_G, name)) ~= "function" then miss("function " .. name) end
    end
  end

  -- Unit types are the global tables with a skill list.
  for typeName, unit in pairs(_G) do
    if type(unit) == "table" and type(rawget(unit, "SkillList")) == "table" then
      if type(rawget(unit, "Name")) == "string" and unit.Name ~= "" then needKey(unit.Name, typeName) end
      for _, id in ipairs(unit.SkillList) do
        local weapon = rawget(_G, id)
        if type(weapon) ~= "table" then
          miss("weapon " .. tostring(id) .. " (skill list of " .. typeName .. ")")
        else
          needKey(id .. "_Name", "weapon " .. id)
          local twoClickError = weapon.TwoClickError
          if type(twoClickError) == "string" and twoClickError ~= "" then
            needKey(twoClickError, "weapon " .. id)
          end
          for _, suffix in ipairs(VARIANTS[tonumber(weapon.Upgrades) or 0] or {}) do
            if type(rawget(_G, id .. suffix)) ~= "table" then
              miss("weapon variant " .. id .. suffix .. " (weapon " .. id .. ")")
            end
          end
        end
      end
    end
  end

  for _, name in ipairs(NAMED_ANIMS) do
    if type(ANIMS) ~= "table" or type(ANIMS[name]) ~= "table" then miss("animation " .. name) end
  end

  for _, key in ipairs(PROGRAM_TEXT_KEYS) do needKey(key, "program") end

  -- Pilot types are the tables made from PilotBase: a name that is no generated one must be a
  -- text key, and a special ability must have its texts.
  if type(PilotBase) == "table" then
    for id, pilot in pairs(_G) do
      if type(pilot) == "table" and getmetatable(pilot) == PilotBase then
        local name = pilot:GetName()
        if name ~= "" then needKey(name, "pilot " .. id) end
        local ability = pilot:GetSkill()
        if ability ~= "" then
          local info = GetSkillInfo(ability)
          if type(info) ~= "table" or not info.name or info.name == "" then
            miss("ability texts " .. ability .. " (pilot " .. id .. ")")
          else
            needKey(info.name, "ability " .. ability)
            needKey(info.desc, "ability " .. ability)
          end
        end
      end
    end
  end

  table.sort(missing)
  return missing
end
