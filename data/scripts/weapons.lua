-- Weapons and abilities. The program reads a weapon's values through
-- CallMethod(id, "Get" .. key) and calls its targeting methods the same way, so every weapon
-- inherits from SkillBase an answer for each key below and defines only what differs. An
-- upgraded weapon also defines its variants id .. "_A", id .. "_B" and id .. "_AB", each
-- inheriting from the plain weapon.

local DIRS = { Point(0, -1), Point(1, 0), Point(0, 1), Point(-1, 0) }
local BOARD_SIZE = 8

local function OnBoard(p)
  return p.x >= 0 and p.y >= 0 and p.x < BOARD_SIZE and p.y < BOARD_SIZE
end

-- The board tiles on the four straight lines from origin, `nearest` to `farthest` tiles away.
local function LineTiles(origin, nearest, farthest)
  local list = PointList()
  for _, d in ipairs(DIRS) do
    for i = nearest, farthest do
      local p = origin + d * i
      if OnBoard(p) then list:push_back(p) end
    end
  end
  return list
end

-- The direction index from one point to a neighbour in a straight line, or nil.
local function DirectionTo(from, to)
  local dx, dy = to.x - from.x, to.y - from.y
  if dx == 0 and dy < 0 then return 1 end
  if dx > 0 and dy == 0 then return 2 end
  if dx == 0 and dy > 0 then return 3 end
  if dx < 0 and dy == 0 then return 4 end
  return nil
end

SkillBase = {
  Name = "",
  Description = "",
  Icon = "",
  Passive = "",
  Class = "",
  Upgrades = 0,
  UpgradeCost = {},
  Limited = 0,
  PowerCost = 0,
  TwoClick = false,
  ZoneTargeting = 0,
  TwoClickError = "",
  Explosion = "",
  LaunchSound = "",
  ImpactSound = "",
  CornersAllowed = false,
  ArtillerySize = 0,
  PathSize = 1,
  Friendly = false,
  Cost = 1,
  EffectImage = "",
  Tags = {},
  Damage = 0,
  TipDamage = -1,
  TipDamageCustom = "",
  SelfDamage = 0,
  MinDamage = -1,
  MaxDamage = -1,
  OnKill = "",
  UpgradeDescription = "",
  CustomTipImage = "",
  -- The tooltip's preview: its scene as { name, point } pairs in placing order, the user's and
  -- the enemies' unit types ("" lets the preview choose), the seconds per cycle and the rain
  -- kind (-1 for the defaults).
  TipImage = {},
  TipCustomPawn = "",
  TipCustomEnemy = "",
  TipLength = -1,
  TipRain = -1,
}

-- "Get" .. key answers the weapon's own value, else its parent's. Tables are copied.
local Getter = ValueGetter

local function Inherit(parent)
  local meta = {}
  meta.__index = function(self, name)
    local own = parent[name]
    if own ~= nil then
      return own
    end
    if type(name) == "string" and string.sub(name, 1, 3) == "Get" then
      local key = string.sub(name, 4)
      if SkillBase[key] ~= nil then
        return Getter(key)
      end
    end
    return nil
  end
  return meta
end

-- A weapon inheriting from this one (SkillBase or another weapon).
function SkillBase:new(fields)
  return setmetatable(fields or {}, Inherit(self))
end

local function NewList()
  return PointList()
end

-- The icon and the passive of a weapon offered as a reward.
function SkillBase:GetIcon() return self.Icon end
function SkillBase:GetPassive() return self.Passive end

-- The cost of upgrade i (0 is A), asked of the plain weapon.
function SkillBase:GetUpgradeCost(i)
  return self.UpgradeCost[i + 1] or 0
end

function SkillBase:GetTargetArea(origin)
  local list = NewList()
  for _, d in ipairs(DIRS) do
    local p = origin + d
    if OnBoard(p) then list:push_back(p) end
  end
  return list
end

function SkillBase:GetSecondTargetArea(origin, first)
  return NewList()
end

function SkillBase:GetTargetZone(origin, p)
  return NewList()
end

function SkillBase:GetSecondTargetZone(points)
  return NewList()
end

function SkillBase:GetSkillEffect(origin, target)
  local effect = SkillEffect()
  effect:AddDamage(SpaceDamage(target, self.Damage))
  return effect
end

-- The two clicks of a two-click weapon arrive as one list: origin, first click, target.
function SkillBase:GetFinalEffect_Helper(points)
  return self:GetFinalEffect(points:index(1), points:index(2), points:index(3))
end

function SkillBase:GetFinalEffect(origin, first, target)
  return SkillEffect()
end

function SkillBase:TranslateFirstClick(origin, target)
  return target
end

function SkillBase:IsTwoClickException(origin, target)
  return false
end

function SkillBase:GetTargetScore(origin, p)
  return 0
end

function SkillBase:GetUpgradeList()
  return {}
end

-- The preview's scene: 0 the names, 1 the points, paired by position. Its window shows the
-- tiles of the 6 x 6 board whose x + y is 2 to 6 and x - y is -1 to 1 whole. Names begin with "Unit"
-- (the user), "Enemy" (digit 6 chooses the queued target it attacks), "Spawn" (arrives at the
-- shot), "Friend", "Queued" (digit 7 numbers a queued target), a terrain ("Mountain",
-- "Building", "Forest", "Hole", "Fire", "Smoke", "Water"), or are "Target", "Second_Origin",
-- "Second_Target" or "Second_Click".
function SkillBase:GetTipData(i)
  local list = {}
  for _, entry in ipairs(self.TipImage) do
    list[#list + 1] = entry[i + 1]
  end
  return list
end

-- "CustomPawn" and "CustomEnemy": the unit types of the user and the enemies.
function SkillBase:GetTipString(key)
  local value = self["Tip" .. key]
  if type(value) ~= "string" then return "" end
  return value
end

-- "Length" and "Rain": -1 keeps the preview's default.
function SkillBase:GetTipNum(key)
  local value = self["Tip" .. key]
  if type(value) ~= "number" then return -1 end
  return value
end

-- Defines the variants of an upgraded weapon: each inherits the weapon and overrides fields.
local function Variants(id, a, b, ab)
  _G[id .. "_A"] = _G[id]:new(a)
  _G[id .. "_B"] = _G[id]:new(b)
  _G[id .. "_AB"] = _G[id]:new(ab)
end

-- ---- Every unit ------------------------------------------------------------------------------

-- Moves the unit to a tile within its move range. The board's reachable tiles come with the
-- board's scripts; until then the range is taken on an empty board.
Move = SkillBase:new({
  Name = "Move_Name",
  Icon = "weapons/move.png",
  Class = "Any",
  Cost = 0,
  Range = 3,
  LaunchSound = "/weapons/move",
  ImpactSound = "/impact/generic/step",
})

-- The tiles as far as the unit on `origin` moves this turn (the board lights the ones its path
-- reaches); without a unit there, Range.
function Move:GetTargetArea(origin)
  local pawn = Board ~= nil and Board:GetPawn(origin) or nil
  local range = pawn ~= nil and pawn:GetMoveSpeed() or self.Range
  local list = NewList()
  for x = origin.x - range, origin.x + range do
    for y = origin.y - range, origin.y + range do
      local p = Point(x, y)
      local d = math.abs(x - origin.x) + math.abs(y - origin.y)
      if d > 0 and d <= range and OnBoard(p) then list:push_back(p) end
    end
  end
  return list
end

-- The unit on `origin` walks the board's path to the target when it can reach it this turn;
-- without a unit there the step only marks the target.
function Move:GetSkillEffect(origin, target)
  local effect = SkillEffect()
  local pawn = Board ~= nil and Board:GetPawn(origin) or nil
  if pawn ~= nil then
    local path = Board:GetPath(origin, target, pawn:GetPathProf())
    local steps = path:size() - 1
    if steps >= 1 and steps <= pawn:GetMoveSpeed() and not Board:IsBlocked(target, pawn:GetPathProf()) then
      effect:AddMove(path, FULL_DELAY)
    end
    return effect
  end
  local step = SpaceDamage(target, 0)
  step.sAnimation = "Move"
  effect:AddDamage(step)
  return effect
end

-- Every mech's repair: heals its own tile.
Skill_Repair = SkillBase:new({
  Name = "Skill_Repair_Name",
  Icon = "weapons/repair.png",
  Class = "Any",
  Cost = 0,
  Heal = -1,
  LaunchSound = "/weapons/repair",
  ImpactSound = "/impact/generic/repair",
})

function Skill_Repair:GetTargetArea(origin)
  local list = NewList()
  list:push_back(origin)
  return list
end

function Skill_Repair:GetSkillEffect(origin, target)
  local effect = SkillEffect()
  effect:AddDamage(SpaceDamage(origin, self.Heal))
  return effect
end

-- ---- The player's mechs ----------------------------------------------------------------------

-- A punch at an adjacent tile that shoves the target away.
Prime_Punchmech = SkillBase:new({
  Name = "Prime_Punchmech_Name",
  Icon = "weapons/prime_punchmech.png",
  Class = "Prime",
  PowerCost = 1,
  Upgrades = 2,
  UpgradeCost = { 1, 3 },
  Damage = 2,
  Explosion = "ExploPunch",
  LaunchSound = "/weapons/punch",
  ImpactSound = "/impact/generic/punch",
  Tags = { "Melee", "Push" },
})

-- The punch shoves a scorpion into a building behind it, past a forest.
Prime_Punchmech.TipImage = {
  { "Unit", Point(2, 3) },
  { "Enemy", Point(2, 2) },
  { "Building", Point(2, 1) },
  { "Forest", Point(3, 2) },
  { "Target", Point(2, 2) },
}

function Prime_Punchmech:GetSkillEffect(origin, target)
  local effect = SkillEffect()
  local dir = DirectionTo(origin, target)
  effect:AddDamage(SpaceDamage(target, self.Damage, dir and dir - 1 or 4))
  return effect
end

Variants("Prime_Punchmech", { Damage = 3 }, { Damage = 4 }, { Damage = 5 })

-- Two clicks: the tile the shield strikes, then the side the blow sends what stands there.
Brute_Shieldbash = SkillBase:new({
  Name = "Brute_Shieldbash_Name",
  Icon = "weapons/brute_shieldbash.png",
  Class = "Brute",
  PowerCost = 1,
  Upgrades = 1,
  UpgradeCost = { 2 },
  TwoClick = true,
  TwoClickError = "Brute_Shieldbash_Error",
  Damage = 1,
  LaunchSound = "/weapons/shield_bash",
  ImpactSound = "/impact/generic/shield",
})

-- The mech strikes the enemy in front of it and sends it one tile to the side.
Brute_Shieldbash.TipImage = {
  { "Unit", Point(2, 3) },
  { "Enemy", Point(2, 2) },
  { "Smoke", Point(3, 1) },
  { "Target", Point(2, 2) },
  { "Second_Click", Point(1, 2) },
}

-- First click: a tile one or two away in a straight line.
function Brute_Shieldbash:GetTargetArea(origin)
  return LineTiles(origin, 1, 2)
end

-- Second click: a neighbour of the struck tile other than the way back to the mech.
function Brute_Shieldbash:GetSecondTargetArea(origin, first)
  local list = NewList()
  local back = DirectionTo(first, origin)
  for i, d in ipairs(DIRS) do
    local p = first + d
    if i ~= back and OnBoard(p) then list:push_back(p) end
  end
  return list
end

-- The struck tile takes the damage and what stands there is pushed towards the second click.
function Brute_Shieldbash:GetFinalEffect(origin, first, target)
  local effect = SkillEffect()
  local dir = DirectionTo(first, target)
  effect:AddDamage(SpaceDamage(first, self.Damage, dir and dir - 1 or 4))
  return effect
end

Variants("Brute_Shieldbash", { Damage = 2 }, {}, { Damage = 2 })

-- An arcing shot two or more tiles away; one use per battle.
Ranged_Lobber = SkillBase:new({
  Name = "Ranged_Lobber_Name",
  Icon = "weapons/ranged_lobber.png",
  Class = "Ranged",
  PowerCost = 1,
  Upgrades = 2,
  UpgradeCost = { 1, 2 },
  Limited = 1,
  Damage = 2,
  Explosion = "ExploArt1",
  ArtillerySize = 1,
  LaunchSound = "/weapons/lobber",
  ImpactSound = "/impact/generic/shell",
})

-- An arc over a mountain onto a scorpion that has announced its attack on a friendly mech; a
-- second scorpion arrives with the shot, in the rain.
Ranged_Lobber.TipImage = {
  { "Unit", Point(2, 3) },
  { "Mountain", Point(2, 2) },
  { "Enemy1", Point(2, 1) },
  { "Friend", Point(3, 1) },
  { "Queued1", Point(3, 1) },
  { "Spawn", Point(1, 2) },
  { "Water", Point(3, 2) },
  { "Target", Point(2, 1) },
}
Ranged_Lobber.TipLength = 4
Ranged_Lobber.TipRain = 0

function Ranged_Lobber:GetSkillEffect(origin, target)
  local effect = SkillEffect()
  effect:AddArtillery(SpaceDamage(target, self.Damage), "effects/shotup_lobber.png")
  return effect
end

function Ranged_Lobber:GetTargetArea(origin)
  return LineTiles(origin, 2, BOARD_SIZE)
end

Variants("Ranged_Lobber", { Limited = 2 }, { Damage = 3 }, { Limited = 2, Damage = 3 })

-- A passive: while powered on a squad mech, enemies hurt each other more. A passive works on
-- any mech: its class is "Passive".
Passive_FriendlyFire = SkillBase:new({
  Name = "Passive_FriendlyFire_Name",
  Icon = "weapons/passive_friendlyfire.png",
  Class = "Passive",
  Passive = "Passive_FriendlyFire",
  PowerCost = 1,
  Upgrades = 2,
  UpgradeCost = { 2, 3 },
  LaunchSound = "/weapons/passive",
  ImpactSound = "/impact/generic/passive",
})

-- The passive at work: after the mech's turn, a scorpion stings its neighbour in a fire.
Passive_FriendlyFire.TipImage = {
  { "Unit", Point(1, 3) },
  { "Enemy", Point(2, 2) },
  { "Enemy", Point(3, 2) },
  { "Fire", Point(3, 2) },
  { "Target", Point(1, 3) },
  { "Second_Origin", Point(2, 2) },
  { "Second_Target", Point(3, 2) },
}

function Passive_FriendlyFire:GetTargetArea(origin)
  return NewList()
end

Variants("Passive_FriendlyFire", { Passive = "Passive_FriendlyFire_A" },
  { Passive = "Passive_FriendlyFire_B" }, { Passive = "Passive_FriendlyFire_AB" })

-- A passive: while powered on a squad mech, the pilot of a destroyed mech is pulled out alive.
Passive_Medical = SkillBase:new({
  Name = "Passive_Medical_Name",
  Icon = "weapons/passive_friendlyfire.png",
  Class = "Passive",
  Passive = "Passive_Medical",
  PowerCost = 1,
  LaunchSound = "/weapons/passive",
  ImpactSound = "/impact/generic/passive",
})

Passive_Medical.TipImage = {
  { "Unit", Point(2, 3) },
  { "Target", Point(2, 3) },
}

function Passive_Medical:GetTargetArea(origin)
  return NewList()
end

-- A push at an adjacent tile without damage; any mech class carries it.
Support_Shove = SkillBase:new({
  Name = "Support_Shove_Name",
  Icon = "weapons/support_shove.png",
  Class = "Any",
  PowerCost = 1,
  Upgrades = 1,
  UpgradeCost = { 1 },
  LaunchSound = "/weapons/punch",
  ImpactSound = "/impact/generic/punch",
  Tags = { "Push" },
})

Support_Shove.TipImage = {
  { "Unit", Point(2, 3) },
  { "Enemy", Point(2, 2) },
  { "Target", Point(2, 2) },
}

function Support_Shove:GetSkillEffect(origin, target)
  local effect = SkillEffect()
  local dir = DirectionTo(origin, target)
  effect:AddDamage(SpaceDamage(target, self.Damage, dir and dir - 1 or 4))
  return effect
end

Variants("Support_Shove", { Damage = 1 }, {}, { Damage = 1 })

-- A passive of no class: while powered on a squad mech, every mech has more health.
Passive_Plating = SkillBase:new({
  Name = "Passive_Plating_Name",
  Icon = "weapons/passive_plating.png",
  Class = "Passive",
  Passive = "Bonus_Health",
  PowerCost = 1,
  Upgrades = 1,
  UpgradeCost = { 2 },
  LaunchSound = "/weapons/passive",
  ImpactSound = "/impact/generic/passive",
})

Passive_Plating.TipImage = {
  { "Unit", Point(2, 2) },
  { "Target", Point(2, 2) },
}

function Passive_Plating:GetTargetArea(origin)
  return NewList()
end

Variants("Passive_Plating", { Passive = "Bonus_Health_A" }, {}, { Passive = "Bonus_Health_A" })

-- ---- Enemies ---------------------------------------------------------------------------------

-- An enemy announces its attack in its turn (the queued list) and strikes in the enemy phase.
-- "default" launches with the attack sound of the enemy's own sound folder.

-- A sting at an adjacent tile.
ScorpionAtk1 = SkillBase:new({
  Name = "ScorpionAtk1_Name",
  Icon = "weapons/enemy_scorpion.png",
  Class = "Enemy",
  Damage = 1,
  Explosion = "SwipeClaw",
  LaunchSound = "default",
  ImpactSound = "/impact/generic/sting",
})

-- An enemy's attack: the scorpion stings a mech, its friend beside it.
ScorpionAtk1.TipImage = {
  { "Unit", Point(2, 3) },
  { "Enemy1", Point(2, 2) },
  { "Friend", Point(3, 2) },
  { "Target", Point(2, 2) },
}
ScorpionAtk1.TipCustomPawn = "Scorpion1"

function ScorpionAtk1:GetTargetScore(origin, p)
  return EnemyTargetScore(p)
end

function ScorpionAtk1:GetSkillEffect(origin, target)
  local effect = SkillEffect()
  effect:AddQueuedMelee(origin, SpaceDamage(target, self.Damage))
  return effect
end

-- A stinger shot along a row or column, two or three tiles away.
HornetAtk1 = SkillBase:new({
  Name = "HornetAtk1_Name",
  Icon = "weapons/enemy_hornet.png",
  Class = "Enemy",
  Damage = 1,
  Explosion = "ExploStab",
  LaunchSound = "default",
  ImpactSound = "/impact/generic/stinger",
  Range = 3,
})

function HornetAtk1:GetTargetArea(origin)
  return LineTiles(origin, 2, self.Range)
end

function HornetAtk1:GetTargetScore(origin, p)
  return EnemyTargetScore(p)
end

function HornetAtk1:GetSkillEffect(origin, target)
  local effect = SkillEffect()
  effect:AddQueuedProjectile(SpaceDamage(target, self.Damage), "effects/shot_stinger")
  return effect
end

-- A boulder thrown over everything in between, two or more tiles away.
BeetleAtk1 = SkillBase:new({
  Name = "BeetleAtk1_Name",
  Icon = "weapons/enemy_beetle.png",
  Class = "Enemy",
  Damage = 2,
  Explosion = "ExploArt1",
  LaunchSound = "default",
  ImpactSound = "/impact/generic/boulder",
})

function BeetleAtk1:GetTargetArea(origin)
  return Ranged_Lobber.GetTargetArea(self, origin)
end

function BeetleAtk1:GetTargetScore(origin, p)
  return EnemyTargetScore(p)
end

function BeetleAtk1:GetSkillEffect(origin, target)
  local effect = SkillEffect()
  effect:AddQueuedArtillery(SpaceDamage(target, self.Damage), "effects/shotup_boulder.png")
  return effect
end

-- ---- Enemy weapons of the later islands and the bosses ----------------------------------------

-- The tougher forms hit harder with the same reach.
ScorpionAtk2 = ScorpionAtk1:new({ Name = "ScorpionAtk2_Name", Damage = 2 })
HornetAtk2 = HornetAtk1:new({ Name = "HornetAtk2_Name", Damage = 2 })
BeetleAtk2 = BeetleAtk1:new({ Name = "BeetleAtk2_Name", Damage = 3 })
-- The bosses' strikes: a crushing claw and a heavy barrage.
BossClaw = ScorpionAtk1:new({ Name = "BossClaw_Name", Damage = 3 })
BossBarrage = BeetleAtk1:new({ Name = "BossBarrage_Name", Damage = 3 })

-- ---- More mech weapons: the later squads' arms, the store and the drops ----------------------

-- The tile a shot along a row or column from origin towards target stops at: the first tile
-- that blocks a projectile, else the board's edge.
local function FirstBlocked(origin, target)
  local dir = DirectionTo(origin, target)
  if not dir then return target end
  local step = DIRS[dir]
  local p = origin + step
  while OnBoard(p + step) do
    if Board ~= nil and Board:IsBlocked(p, PATH_PROJECTILE) then return p end
    p = p + step
  end
  return p
end

-- A lance thrust: the adjacent tile is struck and shoved, the tile behind it is pierced.
Prime_Spear = SkillBase:new({
  Name = "Prime_Spear_Name",
  Icon = "weapons/prime_punchmech.png",
  Class = "Prime",
  PowerCost = 1,
  Upgrades = 2,
  UpgradeCost = { 1, 2 },
  Damage = 2,
  PierceDamage = 1,
  Explosion = "ExploPunch",
  LaunchSound = "/weapons/punch",
  ImpactSound = "/impact/generic/punch",
  Tags = { "Melee", "Push" },
})

Prime_Spear.TipImage = {
  { "Unit", Point(2, 4) },
  { "Enemy", Point(2, 3) },
  { "Enemy", Point(2, 2) },
  { "Target", Point(2, 3) },
}

function Prime_Spear:GetSkillEffect(origin, target)
  local effect = SkillEffect()
  local dir = DirectionTo(origin, target)
  effect:AddDamage(SpaceDamage(target, self.Damage, dir and dir - 1 or 4))
  if dir then
    local behind = target + DIRS[dir]
    if OnBoard(behind) then effect:AddDamage(SpaceDamage(behind, self.PierceDamage)) end
  end
  return effect
end

Variants("Prime_Spear", { Damage = 3 }, { PierceDamage = 2 }, { Damage = 3, PierceDamage = 2 })

-- A rock drill: heavy damage to an adjacent tile, nothing moves.
Prime_Drill = SkillBase:new({
  Name = "Prime_Drill_Name",
  Icon = "weapons/support_shove.png",
  Class = "Prime",
  PowerCost = 1,
  Upgrades = 1,
  UpgradeCost = { 2 },
  Damage = 3,
  Explosion = "ExploPunch",
  LaunchSound = "/weapons/punch",
  ImpactSound = "/impact/generic/punch",
  Tags = { "Melee" },
})

Prime_Drill.TipImage = {
  { "Unit", Point(2, 3) },
  { "Enemy", Point(2, 2) },
  { "Target", Point(2, 2) },
}

Variants("Prime_Drill", { Damage = 4 }, {}, { Damage = 4 })

-- A shoulder cannon: a shell along a row or column that strikes the first thing in its way
-- and shoves it on.
Brute_Cannon = SkillBase:new({
  Name = "Brute_Cannon_Name",
  Icon = "weapons/brute_shieldbash.png",
  Class = "Brute",
  PowerCost = 1,
  Upgrades = 2,
  UpgradeCost = { 1, 3 },
  Damage = 1,
  Explosion = "ExploArt1",
  LaunchSound = "/weapons/cannon",
  ImpactSound = "/impact/generic/shell",
  Tags = { "Projectile", "Push" },
})

-- The preview's window is a narrow band: the shot, its target and the tile it is pushed onto
-- all lie in it.
Brute_Cannon.TipImage = {
  { "Unit", Point(2, 3) },
  { "Enemy", Point(2, 2) },
  { "Target", Point(2, 2) },
}

function Brute_Cannon:GetTargetArea(origin)
  return LineTiles(origin, 1, BOARD_SIZE)
end

function Brute_Cannon:GetSkillEffect(origin, target)
  local effect = SkillEffect()
  local dir = DirectionTo(origin, target)
  local hit = FirstBlocked(origin, target)
  effect:AddProjectile(SpaceDamage(hit, self.Damage, dir and dir - 1 or 4), "effects/shot_bolt")
  return effect
end

Variants("Brute_Cannon", { Damage = 2 }, { Damage = 2 }, { Damage = 3 })

-- A mortar: a shell two or more tiles away that hurts its tile and shoves its four neighbours
-- outwards.
Ranged_Mortar = SkillBase:new({
  Name = "Ranged_Mortar_Name",
  Icon = "weapons/ranged_lobber.png",
  Class = "Ranged",
  PowerCost = 1,
  Upgrades = 2,
  UpgradeCost = { 1, 3 },
  Damage = 1,
  Explosion = "ExploArt1",
  ArtillerySize = 1,
  LaunchSound = "/weapons/lobber",
  ImpactSound = "/impact/generic/shell",
  Tags = { "Artillery", "Push" },
})

Ranged_Mortar.TipImage = {
  { "Unit", Point(2, 4) },
  { "Enemy", Point(2, 1) },
  { "Enemy", Point(3, 1) },
  { "Target", Point(2, 1) },
}

function Ranged_Mortar:GetTargetArea(origin)
  return LineTiles(origin, 2, BOARD_SIZE)
end

function Ranged_Mortar:GetSkillEffect(origin, target)
  local effect = SkillEffect()
  effect:AddArtillery(SpaceDamage(target, self.Damage), "effects/shotup_lobber.png")
  for i, d in ipairs(DIRS) do
    local p = target + d
    if OnBoard(p) then effect:AddDamage(SpaceDamage(p, 0, i - 1)) end
  end
  return effect
end

Variants("Ranged_Mortar", { Damage = 2 }, { Damage = 2 }, { Damage = 3 })

-- A rocket pod: heavy damage two or more tiles away; the launch leaves smoke behind the mech.
Ranged_Rocket = SkillBase:new({
  Name = "Ranged_Rocket_Name",
  Icon = "weapons/ranged_lobber.png",
  Class = "Ranged",
  PowerCost = 1,
  Upgrades = 1,
  UpgradeCost = { 2 },
  Damage = 2,
  Explosion = "ExploArt1",
  ArtillerySize = 1,
  LaunchSound = "/weapons/rocket",
  ImpactSound = "/impact/generic/shell",
  Tags = { "Artillery" },
})

Ranged_Rocket.TipImage = {
  { "Unit", Point(2, 4) },
  { "Enemy", Point(2, 1) },
  { "Target", Point(2, 1) },
}

function Ranged_Rocket:GetTargetArea(origin)
  return LineTiles(origin, 2, BOARD_SIZE)
end

function Ranged_Rocket:GetSkillEffect(origin, target)
  local effect = SkillEffect()
  local dir = DirectionTo(origin, target)
  if dir then
    local back = origin - DIRS[dir]
    if OnBoard(back) then
      local smoke = SpaceDamage(back, 0)
      smoke.iSmoke = 1
      effect:AddDamage(smoke)
    end
  end
  effect:AddArtillery(SpaceDamage(target, self.Damage), "effects/shotup_missile.png")
  return effect
end

Variants("Ranged_Rocket", { Damage = 3 }, {}, { Damage = 3 })

-- An artillery cannon: a shell two or more tiles away that hurts its tile and shoves the tiles
-- on either side of it sideways, away from the target. The tutorial window previews it.
Ranged_Artillerymech = SkillBase:new({
  Name = "Ranged_Artillerymech_Name",
  Icon = "weapons/ranged_lobber.png",
  Class = "Ranged",
  PowerCost = 0,
  Upgrades = 0,
  UpgradeCost = {},
  Damage = 1,
  Explosion = "ExploArt1",
  ArtillerySize = 1,
  LaunchSound = "/weapons/lobber",
  ImpactSound = "/impact/generic/shell",
  Tags = { "Artillery", "Push" },
})

-- One Xeno hit, and the one beside it shoved into a mountain.
Ranged_Artillerymech.TipImage = {
  { "Unit", Point(3, 2) },
  { "Enemy", Point(1, 2) },
  { "Enemy", Point(1, 1) },
  { "Mountain", Point(1, 0) },
  { "Target", Point(1, 2) },
}
Ranged_Artillerymech.TipCustomPawn = "ArtiMech"

function Ranged_Artillerymech:GetTargetArea(origin)
  return LineTiles(origin, 2, BOARD_SIZE)
end

function Ranged_Artillerymech:GetSkillEffect(origin, target)
  local effect = SkillEffect()
  effect:AddArtillery(SpaceDamage(target, self.Damage), "effects/shotup_lobber.png")
  local dir = DirectionTo(origin, target)
  if dir then
    -- The two sides across the line of fire, each pushed away from the target.
    for _, side in ipairs({ dir % 4 + 1, (dir + 2) % 4 + 1 }) do
      local p = target + DIRS[side]
      if OnBoard(p) then effect:AddDamage(SpaceDamage(p, 0, side - 1)) end
    end
  end
  return effect
end

-- A repulsor pulse: shoves everything on the mech's four neighbours away; no damage.
Science_Pulse = SkillBase:new({
  Name = "Science_Pulse_Name",
  Icon = "weapons/support_shove.png",
  Class = "Science",
  PowerCost = 1,
  Upgrades = 1,
  UpgradeCost = { 2 },
  LaunchSound = "/weapons/pulse",
  ImpactSound = "/impact/generic/passive",
  Tags = { "Push" },
})

Science_Pulse.TipImage = {
  { "Unit", Point(2, 3) },
  { "Enemy", Point(2, 2) },
  { "Enemy", Point(3, 3) },
  { "Target", Point(2, 2) },
}

function Science_Pulse:GetSkillEffect(origin, target)
  local effect = SkillEffect()
  for i, d in ipairs(DIRS) do
    local p = origin + d
    if OnBoard(p) then effect:AddDamage(SpaceDamage(p, self.Damage, i - 1)) end
  end
  return effect
end

Variants("Science_Pulse", { Damage = 1 }, {}, { Damage = 1 })

-- A shield projector: a shield on a tile one or two away that takes the next hit.
Science_Aegis = SkillBase:new({
  Name = "Science_Aegis_Name",
  Icon = "weapons/passive_plating.png",
  Class = "Science",
  PowerCost = 1,
  Upgrades = 1,
  UpgradeCost = { 2 },
  Limited = 2,
  LaunchSound = "/weapons/shield",
  ImpactSound = "/impact/generic/shield",
  Tags = { "Shield" },
})

Science_Aegis.TipImage = {
  { "Unit", Point(2, 3) },
  { "Building", Point(2, 1) },
  { "Target", Point(2, 1) },
}

function Science_Aegis:GetTargetArea(origin)
  return LineTiles(origin, 1, 2)
end

function Science_Aegis:GetSkillEffect(origin, target)
  local effect = SkillEffect()
  local shield = SpaceDamage(target, 0)
  shield.iShield = 1
  effect:AddDamage(shield)
  return effect
end

Variants("Science_Aegis", { Limited = 3 }, {}, { Limited = 3 })

-- The weapons a squad may carry (not the units' own moves, nor the enemies' attacks), for the
-- developer's check of the names' widths.
Weapon_List = {
  "Prime_Punchmech", "Brute_Shieldbash", "Ranged_Lobber", "Support_Shove",
  "Passive_FriendlyFire", "Passive_Medical", "Passive_Plating",
  "Prime_Spear", "Prime_Drill", "Brute_Cannon", "Ranged_Mortar", "Ranged_Rocket",
  "Science_Pulse", "Science_Aegis",
}

function getWeaponList()
  local list = {}
  for i, id in ipairs(Weapon_List) do list[i] = id end
  return list
end
