-- Unit types. The program reads a type's values through CallMethod(type, "Get" .. key), so
-- every type answers "Get" .. key for each key of PawnBase below and defines only what
-- differs from it. A key nobody defined has no method: the program then takes false or 0.

local IMPACT_METAL, IMPACT_ROCK, IMPACT_INSECT = 1, 2, 4
local TEAM_PLAYER, TEAM_ENEMY = 1, 6

PawnBase = {
  Name = "",
  Image = "",
  ImageOffset = 0,
  Health = 1,
  MoveSpeed = 3,
  Pushable = true,
  IgnoreFlip = false,
  SpaceColor = true,
  Neutral = false,
  Massive = false,
  Minor = false,
  Corpse = false,
  Flying = false,
  Teleporter = false,
  Jumper = false,
  Leader = 0,
  Class = "",
  DefaultFaction = 0,
  DefaultTeam = TEAM_ENEMY,
  SoundLocation = "",
  ImpactMaterial = IMPACT_METAL,
  Corporate = false,
  Tooltip = "",
  Portrait = "",
  SkillList = {},
  ExtraSpaces = {},
  Armor = false,
  Burns = false,
  Explodes = false,
  Burrows = false,
  Mission = false,
  Tier = 0,
  SpawnLimit = true,
  TempUnit = false,
  Ranged = 0,
  Weapon = 1,
  LargeShield = false,
  IgnoreFire = false,
  IgnoreSmoke = false,
  AvoidingMines = false,
  IsPortrait = false,
  NonGrid = false,
  PilotDesc = "",
  ScoreDanger = 0,
  SelfHeal = false,
  VoidShockImmune = false,
  IsDeathEffect = false,
}

-- "Get" .. key answers the type's own value, else the base's. Tables are copied, so a caller
-- that changes the answer does not change the type.
local Getter = ValueGetter

PawnBase.__index = function(self, name)
  local base = rawget(PawnBase, name)
  if base ~= nil then
    return base
  end
  if type(name) == "string" and string.sub(name, 1, 3) == "Get" then
    local key = string.sub(name, 4)
    if rawget(PawnBase, key) ~= nil then
      return Getter(key)
    end
  end
  return nil
end

function PawnBase:new(fields)
  return setmetatable(fields or {}, PawnBase)
end

-- What the unit leaves behind when it dies, beyond its explosion or fire: nothing by default.
function PawnBase:GetDeathEffect(point)
  return nil
end

-- Scripts' own score of a tile for a unit of the type (BoardPawn:GetCustomPositionScore):
-- nothing by default.
function PawnBase:GetPositionScore(point)
  return 0
end

-- The type chooses the team of a unit made without one.
function PawnBase:GetDefaultTeam()
  return self.DefaultTeam
end

-- ---- The player's mechs ---------------------------------------------------------------------

-- The fallback of every unknown type: a close-combat mech.
PunchMech = PawnBase:new({
  IsPortrait = true,
  Name = "PunchMech_Name",
  Class = "Prime",
  Image = "MechPunch",
  Health = 3,
  MoveSpeed = 3,
  DefaultTeam = TEAM_PLAYER,
  SoundLocation = "/mech/prime/punch_mech",
  ImpactMaterial = IMPACT_METAL,
  SkillList = { "Prime_Punchmech" },
  Corpse = true,
})

-- A heavy mech that shoves with its shield; massive, it wades through water.
BulwarkMech = PawnBase:new({
  IsPortrait = true,
  Name = "BulwarkMech_Name",
  Class = "Brute",
  Image = "MechBulwark",
  Health = 3,
  MoveSpeed = 3,
  Massive = true,
  DefaultTeam = TEAM_PLAYER,
  SoundLocation = "/mech/brute/bulwark_mech",
  ImpactMaterial = IMPACT_METAL,
  SkillList = { "Brute_Shieldbash" },
  Corpse = true,
})

-- A light mech that lobs shells over the others.
LobberMech = PawnBase:new({
  IsPortrait = true,
  Name = "LobberMech_Name",
  Class = "Ranged",
  Image = "MechLobber",
  Health = 2,
  MoveSpeed = 4,
  DefaultTeam = TEAM_PLAYER,
  SoundLocation = "/mech/ranged/lobber_mech",
  ImpactMaterial = IMPACT_METAL,
  SkillList = { "Ranged_Lobber" },
  Corpse = true,
})

-- A mech too heavy to float: it wades through water.
TitanMech = PawnBase:new({
  IsPortrait = true,
  Name = "TitanMech_Name",
  Class = "Brute",
  Image = "MechBulwark",
  Health = 4,
  MoveSpeed = 2,
  Massive = true,
  DefaultTeam = TEAM_PLAYER,
  SoundLocation = "/mech/brute/titan_mech",
  ImpactMaterial = IMPACT_METAL,
  SkillList = { "Brute_Shieldbash" },
  Corpse = true,
})

-- A mech grown around its pilot: the pilot ("Pilot_GraftMech") never leaves it.
GraftMech = PawnBase:new({
  IsPortrait = true,
  Name = "GraftMech_Name",
  Class = "TechnoXeno",
  Image = "MechPunch",
  Health = 3,
  MoveSpeed = 3,
  DefaultTeam = TEAM_PLAYER,
  SoundLocation = "/mech/prime/punch_mech",
  ImpactMaterial = IMPACT_METAL,
  SkillList = { "Prime_Punchmech" },
  Corpse = true,
})

-- A close-combat mech that carries a shield besides its fist: two weapons.
TwinMech = PawnBase:new({
  IsPortrait = true,
  Name = "TwinMech_Name",
  Class = "Prime",
  Image = "MechPunch",
  Health = 3,
  MoveSpeed = 3,
  DefaultTeam = TEAM_PLAYER,
  SoundLocation = "/mech/prime/punch_mech",
  ImpactMaterial = IMPACT_METAL,
  SkillList = { "Prime_Punchmech", "Brute_Shieldbash" },
  Corpse = true,
})

-- A cyborg grown around a shell launcher: it keeps its own pilot.
HiveMech = PawnBase:new({
  IsPortrait = true,
  Name = "HiveMech_Name",
  Class = "TechnoXeno",
  Image = "MechLobber",
  Health = 3,
  MoveSpeed = 3,
  DefaultTeam = TEAM_PLAYER,
  SoundLocation = "/mech/ranged/lobber_mech",
  ImpactMaterial = IMPACT_METAL,
  SkillList = { "Ranged_Lobber" },
  Corpse = true,
})

-- ---- Enemies ----------------------------------------------------------------------------------

Scorpion1 = PawnBase:new({
  Name = "Scorpion1_Name",
  Image = "Scorpion",
  Health = 3,
  MoveSpeed = 3,
  SoundLocation = "/enemy/scorpion_1",
  ImpactMaterial = IMPACT_INSECT,
  SkillList = { "ScorpionAtk1" },
  Portrait = "enemy/Scorpion1",
})

Hornet1 = PawnBase:new({
  Name = "Hornet1_Name",
  Image = "Hornet",
  Health = 2,
  MoveSpeed = 5,
  Flying = true,
  SoundLocation = "/enemy/hornet_1",
  ImpactMaterial = IMPACT_INSECT,
  SkillList = { "HornetAtk1" },
  Portrait = "enemy/Hornet1",
})

Beetle1 = PawnBase:new({
  Name = "Beetle1_Name",
  Image = "Beetle",
  Health = 4,
  MoveSpeed = 2,
  Armor = true,
  SoundLocation = "/enemy/beetle_1",
  ImpactMaterial = IMPACT_INSECT,
  SkillList = { "BeetleAtk1" },
  Portrait = "enemy/Beetle1",
})

-- The statistics window shows this type while no enemy has a count yet: it is drawn and named as
-- the beetle that the player meets in battle.
Scarab1 = PawnBase:new({
  Name = "Scarab1_Name",
  Image = "Beetle",
  Health = 2,
  MoveSpeed = 3,
  Armor = true,
  SoundLocation = "/enemy/beetle_1",
  ImpactMaterial = IMPACT_INSECT,
  SkillList = { "BeetleAtk1" },
  Portrait = "enemy/Beetle1",
})

-- Jumps over whatever stands in its way and lands where it likes (never in water).
Leaper1 = PawnBase:new({
  Name = "Leaper1_Name",
  Image = "Leaper",
  Health = 1,
  MoveSpeed = 4,
  Jumper = true,
  SoundLocation = "/enemy/leaper_1",
  ImpactMaterial = IMPACT_INSECT,
  SkillList = { "ScorpionAtk1" },
  Portrait = "enemy/Leaper1",
})

-- Digs under the board and comes up where it moves to.
Digger1 = PawnBase:new({
  Name = "Digger1_Name",
  Image = "Digger",
  Health = 3,
  MoveSpeed = 3,
  Burrows = true,
  SoundLocation = "/enemy/digger_1",
  ImpactMaterial = IMPACT_INSECT,
  SkillList = { "BeetleAtk1" },
  Portrait = "enemy/Digger1",
})

-- A block of rock that deployment scoring places; it does not count as a spawned enemy.
Wall = PawnBase:new({
  Name = "Wall_Name",
  Image = "Wall",
  Health = 2,
  MoveSpeed = 0,
  Pushable = false,
  SpaceColor = false,
  Minor = true,
  SpawnLimit = false,
  DefaultTeam = TEAM_ENEMY,
  ImpactMaterial = IMPACT_ROCK,
})

-- A district dynamo the squad defends: a building that stands as a unit; unpowered it goes dark.
Dynamo1 = PawnBase:new({
  Name = "Dynamo1_Name",
  Image = "Dynamo",
  Health = 2,
  MoveSpeed = 0,
  Pushable = false,
  Neutral = true,
  Minor = true,
  SpawnLimit = false,
  SpaceColor = false,
  DefaultTeam = TEAM_PLAYER,
  ImpactMaterial = IMPACT_METAL,
})

-- Bursts when it dies: it and its four neighbours take 1 damage.
Blobber1 = PawnBase:new({
  Name = "Blobber1_Name",
  Image = "Blobber",
  Health = 2,
  MoveSpeed = 2,
  Explodes = true,
  SoundLocation = "/enemy/blobber_1",
  ImpactMaterial = IMPACT_INSECT,
  SkillList = { "BeetleAtk1" },
  Portrait = "enemy/Blobber1",
})

-- Sets its tile alight when it dies (not on water).
Firefly1 = PawnBase:new({
  Name = "Firefly1_Name",
  Image = "Firefly",
  Health = 2,
  MoveSpeed = 3,
  Burns = true,
  SoundLocation = "/enemy/firefly_1",
  ImpactMaterial = IMPACT_INSECT,
  SkillList = { "ScorpionAtk1" },
  Portrait = "enemy/Firefly1",
})

-- Leaves a cloud of smoke on one of its neighbours, chosen at random, when it dies. The board
-- seeds the draw with the unit's own seed, so an undone death smokes the same tile again.
Spider1 = PawnBase:new({
  Name = "Spider1_Name",
  Image = "Spider",
  Health = 2,
  MoveSpeed = 3,
  IsDeathEffect = true,
  SoundLocation = "/enemy/spider_1",
  ImpactMaterial = IMPACT_INSECT,
  SkillList = { "ScorpionAtk1" },
  Portrait = "enemy/Spider1",
})

function Spider1:GetDeathEffect(point)
  local dirs = { Point(0, -1), Point(1, 0), Point(0, 1), Point(-1, 0) }
  local d = dirs[random_int(4) + 1]
  local effect = SkillEffect()
  local smoke = SpaceDamage(Point(point.x + d.x, point.y + d.y), 0)
  smoke.iSmoke = 1
  effect:AddDamage(smoke)
  return effect
end

-- The egg a spider leader leaves when it dies; it does not act on its own.
SpiderlingEgg1 = PawnBase:new({
  Name = "SpiderlingEgg1_Name",
  Image = "SpiderlingEgg",
  Health = 1,
  MoveSpeed = 0,
  Minor = true,
  SpawnLimit = false,
  Pushable = true,
  ImpactMaterial = IMPACT_INSECT,
  Portrait = "enemy/SpiderlingEgg1",
})

-- ---- Units the weapon tip previews choose by class -------------------------------------------
-- A preview shows a weapon with a mech of its class ("Prime" PunchMech, "Brute" TankMech,
-- "Ranged" ArtiMech, "Science" ScienceMech) while the squad has none of that class, and a
-- tougher scorpion as its default enemy.

TankMech = PawnBase:new({
  Name = "TankMech_Name",
  Class = "Brute",
  Image = "MechBulwark",
  Health = 3,
  MoveSpeed = 3,
  DefaultTeam = TEAM_PLAYER,
  SoundLocation = "/mech/brute/bulwark_mech",
  ImpactMaterial = IMPACT_METAL,
  SkillList = { "Brute_Shieldbash" },
  Corpse = true,
})

ArtiMech = PawnBase:new({
  Name = "ArtiMech_Name",
  Class = "Ranged",
  Image = "MechLobber",
  Health = 2,
  MoveSpeed = 3,
  DefaultTeam = TEAM_PLAYER,
  SoundLocation = "/mech/ranged/lobber_mech",
  ImpactMaterial = IMPACT_METAL,
  SkillList = { "Ranged_Lobber" },
  Corpse = true,
})

ScienceMech = PawnBase:new({
  Name = "ScienceMech_Name",
  Class = "Science",
  Image = "MechPunch",
  Health = 2,
  MoveSpeed = 4,
  Flying = true,
  DefaultTeam = TEAM_PLAYER,
  SoundLocation = "/mech/prime/punch_mech",
  ImpactMaterial = IMPACT_METAL,
  SkillList = { "Passive_FriendlyFire" },
  Corpse = true,
})

Scorpion2 = PawnBase:new({
  Name = "Scorpion2_Name",
  Image = "Scorpion",
  Health = 4,
  MoveSpeed = 3,
  Tier = 2,
  SoundLocation = "/enemy/scorpion_1",
  ImpactMaterial = IMPACT_INSECT,
  SkillList = { "ScorpionAtk1" },
  Portrait = "enemy/Scorpion1",
})

-- The unit types the map editor offers as brushes, in this order.
PawnList = {
  "PunchMech", "BulwarkMech", "LobberMech", "TitanMech", "TankMech", "ArtiMech", "ScienceMech",
  "TwinMech", "HiveMech",
  "Scorpion1", "Hornet1", "Beetle1", "Leaper1", "Digger1", "Blobber1", "Firefly1", "Spider1",
  "Scorpion2", "Wall", "Dynamo1",
}

-- ---- Enemies of the later islands, the tower bosses and the volcano's bosses ------------------
-- Tougher forms of the first kinds, drawn from the second island on (see ISLAND_ENEMIES).

local function Tougher(base, fields)
  local unit = PawnBase:new(fields)
  for _, key in ipairs({ "Image", "SoundLocation", "ImpactMaterial", "Portrait", "Flying",
                         "Jumper", "Burrows", "Burns", "Armor" }) do
    if unit[key] == PawnBase[key] and rawget(base, key) ~= nil then
      unit[key] = rawget(base, key)
    end
  end
  return unit
end

Hornet2 = Tougher(Hornet1, { Name = "Hornet2_Name", Health = 3, MoveSpeed = 5, Tier = 2,
                             SkillList = { "HornetAtk2" } })
Beetle2 = Tougher(Beetle1, { Name = "Beetle2_Name", Health = 5, MoveSpeed = 2, Tier = 2,
                             SkillList = { "BeetleAtk2" } })
Leaper2 = Tougher(Leaper1, { Name = "Leaper2_Name", Health = 3, MoveSpeed = 4, Tier = 2,
                             SkillList = { "ScorpionAtk2" } })
Firefly2 = Tougher(Firefly1, { Name = "Firefly2_Name", Health = 4, MoveSpeed = 3, Tier = 2,
                               SkillList = { "ScorpionAtk2" } })
Digger2 = Tougher(Digger1, { Name = "Digger2_Name", Health = 4, MoveSpeed = 3, Tier = 2,
                             SkillList = { "BeetleAtk2" } })

-- The corporate towers' bosses, one per island, each a leader of its kind.
Boss_Scorpion = Tougher(Scorpion1, { Name = "Boss_Scorpion_Name", Health = 5, MoveSpeed = 3,
                                     Tier = 2, Leader = 1, Massive = true,
                                     SkillList = { "BossClaw" } })
Boss_Hornet = Tougher(Hornet1, { Name = "Boss_Hornet_Name", Health = 5, MoveSpeed = 4, Tier = 2,
                                 Leader = 1, SkillList = { "HornetAtk2" } })
Boss_Beetle = Tougher(Beetle1, { Name = "Boss_Beetle_Name", Health = 6, MoveSpeed = 2, Tier = 2,
                                 Leader = 1, Massive = true, SkillList = { "BossBarrage" } })
Boss_Firefly = Tougher(Firefly1, { Name = "Boss_Firefly_Name", Health = 6, MoveSpeed = 3,
                                   Tier = 2, Leader = 1, Massive = true,
                                   SkillList = { "BossClaw" } })

-- The volcano's two: the hive's warden on the slopes and the molten core in the caves.
Boss_Hive = Tougher(Beetle1, { Name = "Boss_Hive_Name", Image = "BossHive", Health = 7,
                               MoveSpeed = 2, Tier = 2, Leader = 1, Massive = true,
                               SkillList = { "BossBarrage" } })
Boss_Core = Tougher(Scorpion1, { Name = "Boss_Core_Name", Image = "BossCore", Health = 8,
                                 MoveSpeed = 2, Tier = 2, Leader = 1, Massive = true,
                                 SkillList = { "BossClaw" } })

for _, id in ipairs({ "Hornet2", "Beetle2", "Leaper2", "Firefly2", "Digger2", "Boss_Scorpion",
                      "Boss_Hornet", "Boss_Beetle", "Boss_Firefly", "Boss_Hive", "Boss_Core" }) do
  PawnList[#PawnList + 1] = id
end

-- ---- The later squads' mechs ---------------------------------------------------------------
-- Each is one of the three mech bodies with its own arm or mount.

local function Mech(fields)
  fields.IsPortrait = true
  fields.DefaultTeam = TEAM_PLAYER
  fields.ImpactMaterial = IMPACT_METAL
  fields.Corpse = true
  return PawnBase:new(fields)
end

-- A lancer that pierces two tiles in a row.
SpearMech = Mech({ Name = "SpearMech_Name", Class = "Prime", Image = "MechSpear", Health = 3,
                   MoveSpeed = 3, SoundLocation = "/mech/prime/punch_mech",
                   SkillList = { "Prime_Spear" } })
-- A miner's mech with a rock drill: hard blows that move nothing.
DrillMech = Mech({ Name = "DrillMech_Name", Class = "Prime", Image = "MechDrill", Health = 4,
                   MoveSpeed = 3, SoundLocation = "/mech/prime/punch_mech",
                   SkillList = { "Prime_Drill" } })
-- A heavy gun platform; massive, it wades through water.
CannonMech = Mech({ Name = "CannonMech_Name", Class = "Brute", Image = "MechCannon", Health = 3,
                    MoveSpeed = 3, Massive = true, SoundLocation = "/mech/brute/bulwark_mech",
                    SkillList = { "Brute_Cannon" } })
-- A mortar carrier.
MortarMech = Mech({ Name = "MortarMech_Name", Class = "Ranged", Image = "MechMortar", Health = 2,
                    MoveSpeed = 3, SoundLocation = "/mech/ranged/lobber_mech",
                    SkillList = { "Ranged_Mortar" } })
-- A rocket carrier.
RocketMech = Mech({ Name = "RocketMech_Name", Class = "Ranged", Image = "MechRocket", Health = 3,
                    MoveSpeed = 3, SoundLocation = "/mech/ranged/lobber_mech",
                    SkillList = { "Ranged_Rocket" } })
-- A light flyer with a repulsor.
PulseMech = Mech({ Name = "PulseMech_Name", Class = "Science", Image = "MechPulse", Health = 2,
                   MoveSpeed = 4, Flying = true, SoundLocation = "/mech/prime/punch_mech",
                   SkillList = { "Science_Pulse" } })
-- A shield projector on legs.
AegisMech = Mech({ Name = "AegisMech_Name", Class = "Science", Image = "MechAegis", Health = 2,
                   MoveSpeed = 4, SoundLocation = "/mech/brute/bulwark_mech",
                   SkillList = { "Science_Aegis" } })

for _, id in ipairs({ "SpearMech", "DrillMech", "CannonMech", "MortarMech", "RocketMech",
                      "PulseMech", "AegisMech" }) do
  PawnList[#PawnList + 1] = id
end
