-- Pilot types. The program reads a pilot type through CallMethod(id, method) with the methods
-- of PilotBase; a type is a table made with PilotBase:new that sets only what differs. The
-- fourteen level-up skills are the program's own; their texts are "Pilot_" .. id .. "Name",
-- "Short" and "Desc". A pilot's special ability is named by Skill; GetSkillInfo gives its texts.

local SEX_MALE, SEX_FEMALE, SEX_XENO, SEX_ARTIFICIAL = 0, 1, 3, 4

PilotBase = {
  Name = "",          -- a text key, a fixed name, or "" for a generated one
  Portrait = "",      -- "" gives "pilots/" .. id
  Cost = 1,
  Skill = "",         -- the special ability, "" for none
  PowerCost = 0,      -- power the ability needs
  Personality = "",   -- "" gives "Personality_Standard"
  Language = "",
  Sex = SEX_FEMALE,   -- the kind of generated name; 0 male, 3 Xeno, 4 artificial
  Voice = "",
  Blacklist = {},     -- level-up skills this pilot never draws
}
PilotBase.__index = PilotBase

function PilotBase:new(fields)
  return setmetatable(fields or {}, PilotBase)
end

function PilotBase:GetName() return self.Name end
function PilotBase:GetPortrait() return self.Portrait end
function PilotBase:GetCost() return self.Cost end
function PilotBase:GetSkill() return self.Skill end
function PilotBase:GetPowerCost() return self.PowerCost end
function PilotBase:GetPersonality() return self.Personality end
function PilotBase:GetLanguage() return self.Language end
function PilotBase:GetSex() return self.Sex end
function PilotBase:GetVoice() return self.Voice end
function PilotBase:GetBlacklist() return ValueGetter("Blacklist")(self) end

-- The pilot seated in every unit that has none.
Pilot_Artificial = PilotBase:new({
  Name = "Pilot_Artificial_Name",
  Portrait = "pilots/Pilot_Artificial",
  Sex = SEX_ARTIFICIAL,
  Cost = 0,
})

-- The pilot of a saved unit whose record names none; "Soldier" is the id of an empty type.
Pilot_Soldier = PilotBase:new({ Sex = SEX_MALE })
Soldier = PilotBase:new({ Sex = SEX_MALE })

-- The cyborg's own pilot: it flies no other mech.
Pilot_HiveMech = PilotBase:new({
  Name = "Pilot_HiveMech_Name",
  Portrait = "pilots/Pilot_Artificial",
  Sex = SEX_XENO,
  Cost = 0,
})

-- Starting pilots.
Pilot_Original = PilotBase:new({
  Name = "Pilot_Original_Name",
  Portrait = "pilots/Pilot_Original",
  Voice = "/voice/original",
})

-- A veteran of the quarry wars whose plating holds while the reactor feeds it.
Pilot_Bastion = PilotBase:new({
  Name = "Pilot_Bastion_Name",
  Skill = "Armored",
  PowerCost = 1,
  Sex = SEX_MALE,
  Voice = "/voice/bastion",
  Blacklist = { "Thick" },
})

-- A courier who learns fast: her name comes from the name lists.
Pilot_Courier = PilotBase:new({
  Skill = "Extra_XP",
  Language = "german",
  Voice = "/voice/courier",
})

-- A recruit from the outer farms; a generated name.
Pilot_Farmhand = PilotBase:new({
  Sex = SEX_MALE,
  Cost = 0,
})

-- A proud pilot only the developer console sends down in a pod.
Pilot_Arrogant = PilotBase:new({
  Portrait = "pilots/Pilot_Soldier",
  Skill = "Arrogant_Boost",
  Sex = SEX_MALE,
})

-- Pilots met in pods and stores. Their portraits share the drawn faces above until their own
-- are drawn.
Pilot_Ranger = PilotBase:new({
  Name = "Pilot_Ranger_Name",
  Portrait = "pilots/Pilot_Soldier",
  Skill = "Road_Runner",
  Sex = SEX_MALE,
})

Pilot_Medic = PilotBase:new({
  Name = "Pilot_Medic_Name",
  Portrait = "pilots/Pilot_Courier",
  Skill = "Self_Shield",
  PowerCost = 1,
})

Pilot_Miner = PilotBase:new({
  Name = "Pilot_Miner_Name",
  Portrait = "pilots/Pilot_Farmhand",
  Skill = "Pain_Immunity",
  Sex = SEX_MALE,
})

Pilot_Warden = PilotBase:new({
  Name = "Pilot_Warden_Name",
  Portrait = "pilots/Pilot_Bastion",
  Skill = "Retaliation",
  Sex = SEX_MALE,
})

Pilot_Diver = PilotBase:new({
  Name = "Pilot_Diver_Name",
  Portrait = "pilots/Pilot_Courier",
  Skill = "Post_Move",
})

Pilot_Scout = PilotBase:new({
  Name = "Pilot_Scout_Name",
  Portrait = "pilots/Pilot_Soldier",
  Skill = "Deploy_Anywhere",
})

Pilot_Engineer = PilotBase:new({
  Name = "Pilot_Engineer_Name",
  Portrait = "pilots/Pilot_Farmhand",
  Skill = "Reset_Bonus",
  PowerCost = 1,
})

Pilot_Pilgrim = PilotBase:new({
  Name = "Pilot_Pilgrim_Name",
  Portrait = "pilots/Pilot_Original",
  Skill = "Youth_Move",
})

Pilot_Duelist = PilotBase:new({
  Name = "Pilot_Duelist_Name",
  Portrait = "pilots/Pilot_Bastion",
  Skill = "Double_Shot",
  PowerCost = 1,
  Sex = SEX_MALE,
})

-- A broadcaster the islands adore: a corporation pays more to take her on.
Pilot_Herald = PilotBase:new({
  Name = "Pilot_Herald_Name",
  Portrait = "pilots/Pilot_Courier",
  Skill = "Popular",
})

-- The three time travellers from beyond our world; a secret pod may carry one of them.
Pilot_Vortiq = PilotBase:new({
  Name = "Pilot_Vortiq_Name",
  Portrait = "pilots/Pilot_Artificial",
  Skill = "Shifty",
  Sex = SEX_XENO,
})

Pilot_Pelmar = PilotBase:new({
  Name = "Pilot_Pelmar_Name",
  Portrait = "pilots/Pilot_Artificial",
  Skill = "Pelmar_Skill",
  Sex = SEX_XENO,
})

Pilot_Drux = PilotBase:new({
  Name = "Pilot_Drux_Name",
  Portrait = "pilots/Pilot_Artificial",
  Skill = "Disable_Immunity",
  Sex = SEX_XENO,
})

-- A test pilot whose cockpit holds whatever happens to the mech.
Pilot_Sentinel = PilotBase:new({
  Name = "Pilot_Sentinel_Name",
  Portrait = "pilots/Pilot_Artificial",
  Skill = "Invulnerable",
  Sex = SEX_MALE,
})

-- A Xeno that climbs out of any wreck, a little slower each time.
Pilot_Revenant = PilotBase:new({
  Name = "Pilot_Revenant_Name",
  Portrait = "pilots/Pilot_Artificial",
  Skill = "Survive_Death",
  Sex = SEX_XENO,
})

-- The mind grown into the GraftMech; it stays in its mech.
Pilot_GraftMech = PilotBase:new({
  Name = "Pilot_GraftMech_Name",
  Portrait = "pilots/Pilot_Artificial",
  Sex = SEX_ARTIFICIAL,
  Cost = 0,
})

-- The pilot types a profile can unlock, in the order of the pilot window (its places 4, 10 and
-- 16 are special ones).
PilotList = {
  "Pilot_Original", "Pilot_Bastion", "Pilot_Courier", "Pilot_Farmhand", "Pilot_Ranger",
  "Pilot_Medic", "Pilot_Miner", "Pilot_Warden", "Pilot_Diver", "Pilot_Scout",
  "Pilot_Engineer", "Pilot_Pilgrim", "Pilot_Duelist",
}

-- The hangar's recruits: the two pilots beside the time traveller of a new run.
Pilot_Recruits = { "Pilot_Soldier", "Pilot_Soldier", "Pilot_Soldier" }

-- The time travellers a secret pod may offer.
function GetKYVPilots()
  return { "Pilot_Vortiq", "Pilot_Pelmar", "Pilot_Drux" }
end

-- Whether a pilot has already been met in this run (a pod or the store showed it); the run
-- marks it in SeenPilots.
SeenPilots = SeenPilots or {}
function isPilotSeen(id)
  return SeenPilots[id] == true
end

-- Special abilities: their name and description keys.
local SKILL_INFO = {
  Armored = { "Ability_Armored_Name", "Ability_Armored_Desc" },
  Extra_XP = { "Ability_Extra_XP_Name", "Ability_Extra_XP_Desc" },
  Double_Shot = { "Ability_Double_Shot_Name", "Ability_Double_Shot_Desc" },
  Shifty = { "Ability_Shifty_Name", "Ability_Shifty_Desc" },
  Post_Move = { "Ability_Post_Move_Name", "Ability_Post_Move_Desc" },
  Pain_Immunity = { "Ability_Pain_Immunity_Name", "Ability_Pain_Immunity_Desc" },
  Deploy_Anywhere = { "Ability_Deploy_Anywhere_Name", "Ability_Deploy_Anywhere_Desc" },
  Retaliation = { "Ability_Retaliation_Name", "Ability_Retaliation_Desc" },
  Road_Runner = { "Ability_Road_Runner_Name", "Ability_Road_Runner_Desc" },
  Self_Shield = { "Ability_Self_Shield_Name", "Ability_Self_Shield_Desc" },
  Flying = { "Ability_Flying_Name", "Ability_Flying_Desc" },
  Pelmar_Skill = { "Ability_Pelmar_Skill_Name", "Ability_Pelmar_Skill_Desc" },
  Freeze_Walk = { "Ability_Freeze_Walk_Name", "Ability_Freeze_Walk_Desc" },
  KO_Boost = { "Ability_KO_Boost_Name", "Ability_KO_Boost_Desc" },
  Mod = { "Ability_Mod_Name", "Ability_Mod_Desc" },
  Reset_Bonus = { "Ability_Reset_Bonus_Name", "Ability_Reset_Bonus_Desc" },
  Youth_Move = { "Ability_Youth_Move_Name", "Ability_Youth_Move_Desc" },
  Arrogant_Boost = { "Ability_Arrogant_Boost_Name", "Ability_Arrogant_Boost_Desc" },
  Disable_Immunity = { "Ability_Disable_Immunity_Name", "Ability_Disable_Immunity_Desc" },
  Invulnerable = { "Ability_Invulnerable_Name", "Ability_Invulnerable_Desc" },
  Survive_Death = { "Ability_Survive_Death_Name", "Ability_Survive_Death_Desc" },
  Popular = { "Ability_Popular_Name", "Ability_Popular_Desc" },
}

-- GetSkillInfo(ability id) -> PilotSkill with the ability's text keys; an unknown id gives an
-- empty record. A pilot without an ability asks with the empty id: an empty record, no fault.
function GetSkillInfo(id)
  if id == nil or id == "" then
    return PilotSkill()
  end
  local info = SKILL_INFO[id]
  if info == nil then
    if LogOnce then LogOnce("Pilot ability", id) end
    return PilotSkill()
  end
  return PilotSkill(info[1], info[2])
end

-- Name lists in the text tables are split at each of these characters: the comma, and the
-- commas the Chinese and Japanese lists are written with (ideographic, full-width, Arabic).
function GetRegionNamesSeparators() return ",、，،" end
-- The first character joins a Japanese first name and surname; every character also splits a
-- name that has no spaces.
function GetPilotNamesSeparatorsJP() return "・" end

-- Every pilot met on the way has a face of its own.
for _, id in ipairs({ "Pilot_Ranger", "Pilot_Medic", "Pilot_Miner", "Pilot_Warden", "Pilot_Diver",
                      "Pilot_Scout", "Pilot_Engineer", "Pilot_Pilgrim", "Pilot_Duelist",
                      "Pilot_Sentinel", "Pilot_Revenant", "Pilot_Vortiq", "Pilot_Pelmar",
                      "Pilot_Drux", "Pilot_HiveMech", "Pilot_GraftMech" }) do
  _G[id].Portrait = "pilots/" .. id
end
