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
BATTLE_FUNCTIONS = {
  "GetSkillInfo", "GetTipLocation", "GetRegionNamesSeparators", "GetPilotNamesSeparatorsJP",
}

-- ANIMS entries the program names, with the frames it shows of them.
NAMED_ANIMS = {}
ANIM_FRAMES = { Shadow_Falling = 6, rock1d = 5, Victory_2 = 5, Victory_3 = 5, Victory_4 = 5 }
for name in pairs(ANIM_FRAMES) do table.insert(NAMED_ANIMS, name) end

-- Emitter tables the program names, with the keys it reads itself.
NAMED_EMITTERS = {
  Emitter_Missile = {}, Emitter_Fireball = {}, Emitter_Acid = {}, Emitter_Pod = {},
  Emitter_Pod_Burst = { "variance_x", "variance_y", "lifespan", "speed", "burst_count", "angle" },
}

-- Colours of the island regions, each also with "_cb" (the colour-blind palette); the empty name
-- is the empty region's highlight.
REGION_COLORS = {
  "region_dark", "region_red", "region_red_OL", "region_red_highlight", "region_green",
  "region_green_OL", "region_green_highlight", "region_lost", "region_lost_OL", "",
}

-- Tuning values of the weapon animations: each must be positive.
POSITIVE_VALUES = { "x_velocity", "y_velocity", "gravity", "laser_length", "pod_z", "pod_velocity" }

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
  -- Weapon tooltips.
  "Skill_Passive", "Skill_Damage", "Skill_SelfDamage", "Skill_Limited", "Skill_OnKill",
  "Skill_WrongClass", "Skill_CyborgOnly", "Skill_ClassPassString", "Skill_ClassString",
  "Skill_ClassAny", "Damage_Kill", "Wrong_Class", "Wrong_Cost", "Inventory_Upgrade",
  -- Tutorial tips and the combat-tutorial dialog.
  "Tutorial_Dismiss", "Gamepad_Dismiss", "Tutorial_Combat_Title", "Tutorial_Combat_Text",
  "Tutorial_StartCombat", "Tutorial_DeclineCombat", "Tutorial_DeclineAll",
  -- Island regions.
  "Mission_Easy", "Mission_Normal", "Mission_Hard", "Mission_Final", "Mission_Failed",
  "Mission_None", "Region_Volcanic_Hive", "Default_Region_Name",
  -- Alerts.
  "Alert_Water", "Alert_Smoke", "Alert_NoTarget", "Alert_Action", "Alert_Fire", "Alert_Tentacle",
  "Alert_Elec", "Alert_Regen", "Alert_Lost", "Alert_Secured", "Alert_Cores", "Alert_Overflow",
  "Alert_FullOverflow", "Science_TC_Enrage_Error",
  -- The reputation meter's tooltips.
  "TipTitle_Reputation", "TipText_Reputation", "TipTitle_Cores", "TipText_Cores",
  -- The statistics window, and the type id it shows while no enemy has a count.
  "Stats_Header", "Stats_Done", "Stats_ToggleGlobal", "Stats_Defeated", "Stats_Saved",
  "StatScreen_No_Score", "Stats_ScoreVictory", "Stats_ScoreDefeat", "Stats_ScoreScore",
  "Stats_ScoreKills", "Stats_ScoreFailed", "Stats_ScoreTimer", "Stats_TotalVictory",
  "Stats_TotalLost", "Stats_TotalGames", "Stats_TotalTravelers", "Stats_TotalKills",
  "Stats_TotalSaved", "Stats_TotalIsland", "Stats_TotalPods", "Stats_XenoDeadliest",
  "Stats_XenoDestruction", "Stats_XenoWeakest", "Stats_XenoDeadliestStat",
  "Stats_XenoDestructionStat", "Stats_XenoWeakestStat", "StatScreen_Change_Squad",
  "StatScreen_Change_Pilot", "Stats_SquadGames", "Stats_SquadScore", "Stats_SquadKills",
  "Stats_PilotBattles", "Stats_PilotJumps", "Stats_PilotKills", "Stats_Pilot_Deaths",
  "Gamepad_Top_Scores", "Gamepad_Remove_Filter", "Gamepad_Filter_By_Squad", "Gamepad_Close",
  "Button_MainStats", "Scarab1",
  -- The pilot news after a mission.
  "PilotNews_Promoted", "PilotNews_Skill", "PilotNews_Dead", "PilotNews_DeadText",
  "PilotNews_Xeno", "PilotNews_XenoText", "PilotNews_Revived", "PilotNews_ReviveText",
}

-- Every tutorial tip the program raises or places reads its key + "_Title" and key + "_Text";
-- the keys that read differently with a gamepad also have key + "_Gamepad".
for _, key in ipairs({ "TouchAgain", "TwoClick", "Boosted", "Jelly", "ExplosiveRock", "Infected",
                       "Spawning", "Environment", "Pod", "IslandNewGame", "Money", "Cores",
                       "Weapon", "Pilot", "DamagedMech", "Fire", "Acid", "DeadPilot", "PushDeath",
                       "PushDamage", "WaterUndo", "Water", "Frozen_Mech", "Armor", "Frozen",
                       "Webbed", "ExpandBoardInfo", "PowerGrid", "FullOverpower", "Overpower",
                       "Drowning", "Forest", "Shield", "Cracked", "PodDestroyed", "Shattered",
                       "BuildingDamage", "GridDefense", "InfoButton", "CombatMonster",
                       "CombatPunch", "CombatUndo", "Cores2", "Cores3", "CombatEnd",
                       "CombatWeapon", "CombatMech", "CombatMove", "CombatAiming" }) do
  local keys = { "Tutorial_" .. key }
  if key == "Cores2" or key == "Cores3" or key == "CombatEnd" or key == "CombatWeapon"
      or key == "CombatMech" or key == "CombatMove" or key == "CombatAiming" then
    table.insert(keys, "Tutorial_" .. key .. "_Gamepad")
  end
  for _, k in ipairs(keys) do
    table.insert(PROGRAM_TEXT_KEYS, k .. "_Title")
    table.insert(PROGRAM_TEXT_KEYS, k .. "_Text")
  end
end

-- The radio events the program raises in our missions (the board, the units, the mission and the
-- game-event log): each has its lines, and every line its text.
VOICE_EVENTS = {
  "MissionStart", "Gameover", "Emerge_Detected", "Emerge_FailedMech", "Emerge_FailedXeno",
  "Emerge_Success", "Mech_Shielded", "Mech_ShieldDown", "PodCollected", "PodDestroyed",
  "PilotDeath", "PilotDeath_AI", "PowerCritical", "BldgDamaged", "BldgDamaged_Enemy",
  "Bldg_Resisted", "Pilot_Level", "XenoKilled", "XenoKilled_Enemy", "DoubleXenoKill",
  "DoubleXenoKill_Enemy", "Xeno_Drown", "Xeno_Fall", "Xeno_Frozen", "Xeno_Smoke", "BotKilled",
  "BotKilled_Enemy", "MntDestroyed", "MntDestroyed_Enemy", "Mech_LowHealth", "Mech_Repaired",
  "Death_Revived", "KYV_Found", "MissionFinal_Start", "MissionFinal_StartResponse",
  "MissionFinal_CaveStart", "MissionFinal_BombDestroyed",
}

-- Classes a weapon may have without a class line.
local NO_CLASS_LINE = { [""] = true, Unique = true, Enemy = true, Death = true, Any = true }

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
          needKey(id .. "_Description", "weapon " .. id)
          local upgrades = tonumber(weapon.Upgrades) or 0
          if upgrades > 0 then needKey(id .. "_UpgradeDescription", "weapon " .. id) end
          for i = 1, upgrades do
            needKey(id .. "_Upgrade" .. i, "weapon " .. id)
            if type(weapon.UpgradeCost) ~= "table" or type(weapon.UpgradeCost[i]) ~= "number" then
              miss("upgrade cost " .. i .. " (weapon " .. id .. ")")
            end
          end
          local class = tostring(weapon.Class or "")
          if not NO_CLASS_LINE[class] and class ~= "Passive" then
            needKey("Skill_Class" .. class, "weapon " .. id)
          end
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
    if type(ANIMS) ~= "table" or type(ANIMS[name]) ~= "table" then
      miss("animation " .. name)
    elseif ANIM_FRAMES[name] then
      local anim = ANIMS[name]
      local frames = type(anim.Frames) == "table" and #anim.Frames or tonumber(anim.NumFrames) or 1
      if frames < ANIM_FRAMES[name] then miss("frames of animation " .. name) end
    end
  end

  for name, keys in pairs(NAMED_EMITTERS) do
    local emitter = rawget(_G, name)
    if type(emitter) ~= "table" then
      miss("emitter " .. name)
    else
      for _, key in ipairs(keys) do
        if type(emitter[key]) ~= "number" then miss("emitter value " .. name .. "." .. key) end
      end
    end
  end

  for _, name in ipairs(POSITIVE_VALUES) do
    local value = GetValue(name)
    if type(value) ~= "number" or value <= 0 then miss("positive value " .. name) end
  end
  -- The pod flies from its start to its tile's centre: the two must differ.
  if GetValue("pod_x") == 0.5 and GetValue("pod_y") == 0.5 then miss("pod start off its tile") end

  for _, key in ipairs(PROGRAM_TEXT_KEYS) do needKey(key, "program") end

  for _, name in ipairs(REGION_COLORS) do
    for _, suffix in ipairs({ "", "_cb" }) do
      if type(LAYOUT_COLORS) ~= "table" or type(LAYOUT_COLORS[name .. suffix]) ~= "table" then
        miss("colour \"" .. name .. suffix .. "\"")
      end
    end
  end
  for island = 0, 3 do
    for region = 0, 7 do
      local key = "island_" .. island .. "_" .. region
      if type(Region_Data) ~= "table" or type(Region_Data[key]) ~= "table" then
        miss("region layout " .. key)
      end
    end
  end

  for _, id in ipairs(VOICE_EVENTS) do
    local lines = type(VOICE_LINES) == "table" and VOICE_LINES[id] or nil
    if type(lines) ~= "table" or type(lines.keys) ~= "table" or #lines.keys == 0 then
      miss("voice event " .. id)
    else
      for _, key in ipairs(lines.keys) do needKey(key, "voice event " .. id) end
    end
  end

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

  CheckRunContent(miss, needKey)

  table.sort(missing)
  return missing
end

-- The identifiers of a run the program hard-codes: the four corporations in island order, the
-- missions each island creates (with the enemies they draw), the volcano's two stages, the
-- hangar's sixteen squads, the pilot list and the drop pools.
CORPORATIONS = { "Corp_Grass", "Corp_Desert", "Corp_Snow", "Corp_Factory" }
MECH_CLASSES = { Prime = true, Brute = true, Ranged = true, Science = true, TechnoXeno = true }

local function isUnit(id)
  return type(id) == "string" and type(rawget(_G, id)) == "table"
    and type(rawget(_G[id], "SkillList")) == "table"
end

function CheckRunContent(miss, needKey)
  local function needUnit(id, user)
    if not isUnit(id) then
      miss("unit type " .. tostring(id) .. " (" .. user .. ")")
    elseif type(_G[id].Name) == "string" and _G[id].Name ~= "" then
      needKey(_G[id].Name, user)
    end
  end
  local function needMission(id, user)
    local mission = rawget(_G, id)
    if type(mission) ~= "table" then
      miss("mission " .. id .. " (" .. user .. ")")
      return nil
    end
    for _, method in ipairs({ "GetMapTag", "GetEnvironment", "BaseStart", "GetObjectiveList" }) do
      if type(mission[method]) ~= "function" then miss("method " .. id .. ":" .. method .. " (" .. user .. ")") end
    end
    for _, enemy in ipairs(type(mission.Enemies) == "table" and mission.Enemies or {}) do
      needUnit(enemy, user .. " " .. id)
    end
    if mission.Boss ~= nil then needUnit(mission.Boss, user .. " " .. id) end
    local kind = type(IslandMissionKinds) == "table" and IslandMissionKinds[id] or id
    needKey("Closing_" .. tostring(kind), user .. " " .. id)
    return mission
  end

  local tilesets = {}
  for slot, key in ipairs(CORPORATIONS) do
    local corp = rawget(_G, key)
    if type(corp) ~= "table" then
      miss("corporation " .. key)
    else
      for _, field in ipairs({ "Name", "CEO_Name", "CEO_Image", "CEO_Personality", "Tileset" }) do
        if type(corp[field]) ~= "string" or corp[field] == "" then miss("corporation field " .. key .. "." .. field) end
      end
      local personality = tostring(corp.CEO_Personality)
      for _, line in ipairs({ "Welcome_Message", "Region_Names", "Island_Perfect" }) do
        needKey(personality .. "_" .. line, "corporation " .. key)
      end
      if tilesets[corp.Tileset] then miss("tileset " .. tostring(corp.Tileset) .. " of two islands") end
      tilesets[corp.Tileset or ""] = true
      if corp.Tileset == "lava" or corp.Tileset == "volcano" then
        miss("island tileset " .. corp.Tileset .. " (the volcano's own, " .. key .. ")")
      end
    end
    if type(createIncidents) == "function" then
      createIncidents(key, slot - 1)
      for i = 1, 8 do needMission("Mission" .. i, key) end
    end
  end
  if type(createFinalMission) == "function" then
    createFinalMission()
    local first = needMission("Mission0", "final mission")
    if first and (type(first.IsNextPhase) ~= "function" or first:IsNextPhase() ~= true) then
      miss("second stage of Mission0")
    elseif first and type(GAME) == "table" and type(GAME.CreateNextPhase) == "function" then
      GAME:CreateNextPhase("Mission0")
      local second = needMission("Mission0", "final mission, second stage")
      if second == first or (second and second:IsNextPhase() ~= false) then miss("last stage of Mission0") end
    else
      miss("function GAME:CreateNextPhase")
    end
  end

  if type(getStartingSquad) == "function" then
    for i = 0, 15 do
      local squad = getStartingSquad(i)
      if type(squad) ~= "table" or #squad ~= 4 then
        miss("squad " .. i)
      else
        needKey(squad[1], "squad " .. i)
        for k = 2, 4 do
          needUnit(squad[k], "squad " .. i)
          if isUnit(squad[k]) and not MECH_CLASSES[_G[squad[k]].Class] then
            miss("mech class of " .. squad[k] .. " (squad " .. i .. ")")
          end
        end
      end
    end
  end

  if type(PilotList) ~= "table" or #PilotList < 13 then miss("13 pilots in PilotList") end
  for _, list in ipairs({ PilotList or {}, Reward_PilotPool or {}, Pilot_Recruits or {} }) do
    for _, id in ipairs(list) do
      if type(rawget(_G, id)) ~= "table" then miss("pilot " .. tostring(id)) end
    end
  end
  for _, list in ipairs({ Reward_WeaponPool or {}, Reward_StorePool or {} }) do
    for _, id in ipairs(list) do
      if type(rawget(_G, id)) ~= "table" then
        miss("weapon " .. tostring(id) .. " (drop pool)")
      else
        needKey(id .. "_Name", "weapon " .. id)
      end
    end
  end
end
