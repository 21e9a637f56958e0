-- Missions. The mission controller asks a mission object everything through
-- CallMethod(id, method, ...): which map, which environment, how many turns, and BaseStart,
-- which fills the freshly loaded board (the global Board) with the mission's enemies, marked
-- tiles and tags. MissionBase answers what every mission shares; a mission defines what
-- differs from it and its own BaseStart.

local DEFAULT_ENEMIES = { "Scorpion1", "Hornet1", "Beetle1" }

MissionBase = {
  ID = "",
  MapTags = { "generic" },
  Map = "null",
  Environment = "Env_Null",
  TurnLimit = 4,
  CracksAllowed = true,
  DiffMod = 0,
  Ambience = "",
  CustomTile = "",
  BlockSecret = false,
  Enemies = DEFAULT_ENEMIES,
}
MissionBase.__index = MissionBase

function MissionBase:new(fields)
  return setmetatable(fields or {}, MissionBase)
end

function MissionBase:GetID() return self.ID end
function MissionBase:GetMapTag() return self.MapTags[1] or "" end
function MissionBase:GetMapVetoes() return {} end
function MissionBase:GetMap() return self.Map end
function MissionBase:IsCracksAllowed() return self.CracksAllowed end
function MissionBase:GetEnvironment() return self.Environment end
-- The CEO's briefing in a region's mission box: the key of the mission's own "Briefing_" text
-- (the box reads it as a dialog line), empty for a mission without one.
function MissionBase:GetCeoBriefing(personality)
  local kind = type(IslandMissionKinds) == "table" and IslandMissionKinds[self.ID] or self.ID
  local key = "Briefing_" .. tostring(kind)
  if IsText(key) then
    return key
  end
  return ""
end
-- The CEO's closing line on the results screen of a won mission: the mission's own "Closing_"
-- text when every objective was met; otherwise the mission's "_Partial" line, or the common
-- "Closing_Partial", so that the CEO never praises what the results list as failed.
function MissionBase:GetCeoClosing(personality)
  -- A run's "Mission<n>" speaks with the lines of its kind.
  local kind = type(IslandMissionKinds) == "table" and IslandMissionKinds[self.ID] or self.ID
  local key = "Closing_" .. tostring(kind)
  if not self:AreObjectivesMet() then
    key = IsText(key .. "_Partial") and key .. "_Partial" or "Closing_Partial"
  end
  if IsText(key) then
    return GetDialogText(key)
  end
  return ""
end
function MissionBase:GetTurnLimit() return self.TurnLimit end
function MissionBase:IsEnvironmentEffect() return false end
function MissionBase:ApplyEnvironmentEffect() return false end
function MissionBase:PlanEnvironment() return false end
function MissionBase:IsNextPhase() return false end
function MissionBase:GetBlockSecret() return self.BlockSecret end
function MissionBase:IsEndBlocked() return false end
function MissionBase:GetAmbience() return self.Ambience end
function MissionBase:GetCustomTile() return self.CustomTile end
function MissionBase:GetDiffMod() return self.DiffMod end
-- One line of what a mission announces on the island map before it is played: a bonus
-- objective with its reward still to be earned.
function BonusObjective(text, param1, param2, potential, category)
  local objective = Objective(text, param1, param2, 0, potential)
  objective.category = category
  return objective
end

-- ---- Objectives -----------------------------------------------------------------------------

-- A mission's objectives are one list, read by the island map (GetObjectiveList), the objectives
-- panel (BaseObjectives) and the results (BaseCompletedObjectives), so that the three always
-- show the same lines. Each entry: text key, two text parameters, the reward offered (potential,
-- of kind category) and State(mission, ended), the panel state as things stand: OBJ_COMPLETE when
-- met, OBJ_FAILED when it can no longer be met, else OBJ_STANDARD. At a won mission's end
-- (ended true) every objective is either met or failed.
local function Line(text, param1, param2, potential, category, state)
  return { Text = text, Param1 = param1, Param2 = param2, Potential = potential,
           Category = category, State = state }
end

-- The most grid damage a mission may take and keep its grid objective.
GRID_DAMAGE_LIMIT = 4

-- The grid power as the mission began is kept in the run's script state, which a run save
-- carries, so that a battle continued from a save is judged from the same start.
local function GridStartKey(id) return "GridStart_" .. tostring(id) end

local function CurrentGridPower()
  if not Game then
    return nil
  end
  return Game:GetPower():GetValue()
end

-- Called from a mission's BaseStart.
function MissionBase:RememberGridPower()
  local power = CurrentGridPower()
  if power ~= nil and type(IslandMissionKinds) == "table" then
    IslandMissionKinds[GridStartKey(self.ID)] = tostring(power)
  end
end

-- The grid power lost since the mission began; 0 when its start is not known (a battle saved
-- before the start was kept).
function MissionBase:GetGridDamage()
  local power = CurrentGridPower()
  local start = type(IslandMissionKinds) == "table" and
                tonumber(IslandMissionKinds[GridStartKey(self.ID)]) or nil
  if power == nil or start == nil then
    return 0
  end
  return math.max(0, start - power)
end

-- Kept while the grid damage stays under the limit.
function GridObjective()
  return Line("Obj_GridDamage", tostring(GRID_DAMAGE_LIMIT), "", 1, REWARD_REP,
    function(mission, ended)
      if mission:GetGridDamage() >= GRID_DAMAGE_LIMIT then
        return OBJ_FAILED
      end
      return ended and OBJ_COMPLETE or OBJ_STANDARD
    end)
end

-- Met once no enemy is left on the board.
function KillAllObjective(count, potential)
  return Line("Obj_KillAll", tostring(count), "", potential, REWARD_REP, function(mission, ended)
    local left = Board and Board:GetEnemyCount() or 1
    if left == 0 then
      return OBJ_COMPLETE
    end
    return ended and OBJ_FAILED or OBJ_STANDARD
  end)
end

-- The living units of exactly this type on the board (Board:GetPawnCount with a type name
-- counts the type's variants, the dead among them); 1 without a board, as if the unit stood.
function LivingUnitCount(unitType)
  if not Board then
    return 1
  end
  local count = 0
  local ids = Board:GetPawns(TEAM_ANY)
  for i = 1, ids:size() do
    local pawn = Board:GetPawn(ids:index(i))
    if pawn and pawn:GetType() == unitType and not pawn:IsDead() then
      count = count + 1
    end
  end
  return count
end

-- Met by winning the mission: nothing on the board can take it away before the end.
function HoldObjective(text, param1, potential, category)
  return Line(text, param1 or "", "", potential, category, function(mission, ended)
    return ended and OBJ_COMPLETE or OBJ_STANDARD
  end)
end

-- The mission's objectives, in the panel's order: by default only the grid.
function MissionBase:GetObjectives() return { GridObjective() } end

function MissionBase:GetObjectiveList()
  local list = {}
  for _, line in ipairs(self:GetObjectives()) do
    list[#list + 1] = BonusObjective(line.Text, line.Param1, line.Param2, line.Potential,
                                     line.Category)
  end
  return list
end

-- The objectives judged at the mission's end: earned in full when met, failed when not.
function MissionBase:BaseCompletedObjectives()
  local list = {}
  for _, line in ipairs(self:GetObjectives()) do
    local objective = Objective(line.Text, line.Param1, line.Param2, line.Potential,
                                line.Potential)
    objective.category = line.Category
    if line.State(self, true) ~= OBJ_COMPLETE then
      objective = objective:Failed()
    end
    list[#list + 1] = objective
  end
  return list
end

-- Every objective met as the mission ends.
function MissionBase:AreObjectivesMet()
  for _, line in ipairs(self:GetObjectives()) do
    if line.State(self, true) ~= OBJ_COMPLETE then
      return false
    end
  end
  return true
end

function MissionBase:BaseNextTurn() end
function MissionBase:BaseDeployment() end
-- The lines of the objectives panel, asked again whenever the panel refreshes.
-- Game:AddObjective(text, param1, param2, state, reputation, potential, category): potential
-- icons of the category's kind, of which those beyond the reputation still to be had show as
-- lost.
function MissionBase:BaseObjectives()
  if not Game then
    return
  end
  for _, line in ipairs(self:GetObjectives()) do
    local state = line.State(self, false)
    local rep = state == OBJ_FAILED and 0 or line.Potential
    Game:AddObjective(line.Text, line.Param1, line.Param2, state, rep, line.Potential,
                      line.Category)
  end
end
function MissionBase:UpdateSpawning() end
function MissionBase:BaseUpdate() end
function MissionBase:MissionEnd() end

-- The mission's tags go on the board (saved with it).
function MissionBase:AddTags()
  for _, tag in ipairs(self.MapTags) do
    Board:AddTag(tag)
  end
end

-- The i-th enemy type of the mission, round the list.
function MissionBase:EnemyType(i)
  return self.Enemies[(i - 1 + (self.EnemyOffset or 0)) % #self.Enemies + 1]
end

-- A free road point of the board's middle columns for a marked tile; nil when there is none.
local function FreeMiddlePoint(board)
  local size = board:GetSize()
  local free = {}
  for x = 3, size.x - 4 do
    for y = 1, size.y - 2 do
      local p = Point(x, y)
      if board:GetTerrain(p) == TERRAIN_ROAD and not board:IsBlocked(p, PATH_GROUND)
          and not board:IsItem(p) then
        free[#free + 1] = p
      end
    end
  end
  if #free == 0 then
    return nil
  end
  return free[random_int(#free) + 1]
end

-- Kill the enemies: three emerge in the enemy zone, one already stands there, and a mine
-- lies in the middle of the board.
Mission_Kill = MissionBase:new({ ID = "Mission_Kill", MapTags = { "generic", "kill" } })

function Mission_Kill:BaseStart()
  self:AddTags()
  self:RememberGridPower()
  for i = 1, 3 do
    Board:SpawnPawn(self:EnemyType(i), "enemy")
  end
  Board:AddPawn(self:EnemyType(4), "enemy")
  local mine = FreeMiddlePoint(Board)
  if mine then
    Board:SetItem(mine, "Item_Mine")
  end
end

function Mission_Kill:GetObjectives()
  return { KillAllObjective(4, 1), GridObjective() }
end

-- Defend the buildings: a teleporter pair joins the two sides of the board; enemies emerge at
-- the board's own spawn sites, and the pads are marked dangerous for the enemy planner.
Mission_Teleport = MissionBase:new({
  ID = "Mission_Teleport",
  MapTags = { "generic", "teleport" },
  Pads = { Point(2, 3), Point(5, 4) },
})

function Mission_Teleport:BaseStart()
  self:AddTags()
  self:RememberGridPower()
  local a, b = self.Pads[1], self.Pads[2]
  Board:ClearSpace(a)
  Board:ClearSpace(b)
  Board:AddTeleport(a, b)
  for i = 1, 3 do
    Board:SpawnPawn(self:EnemyType(i))
  end
end

-- The pads stay on the board once laid (nothing on it removes a teleporter), so the mission
-- keeps them by being won.
function Mission_Teleport:GetObjectives()
  return { HoldObjective("Obj_Teleport", "", 2, REWARD_REP), GridObjective() }
end

-- The storm's environment: it only warns (the mission itself places the enemies and blocks the
-- top row); its texts are the "Env_Storm_" keys of the tables.
Env_Storm = {
  Icon = "combat/icons/env_storm.png",
  GetCombatIcon = function(self) return self.Icon end,
  GetInQueue = function(self) return false end,
  GetName = function(self) return "Storm" end,
  GetText = function(self) return "The first enemies stand on the board from the start." end,
  GetStratText = function(self) return "Enemies start on the board." end,
  GetCombatName = function(self) return "STORM" end,
}

-- A storm: rain over the whole board for its first twenty seconds; the enemies are placed
-- straight into the enemy zone, and nothing emerges on the top row this turn.
Mission_Storm = MissionBase:new({
  ID = "Mission_Storm",
  MapTags = { "generic", "storm" },
  Environment = "Env_Storm",
  RainSeconds = 20.0,
})

function Mission_Storm:BaseStart()
  self:AddTags()
  self:RememberGridPower()
  local size = Board:GetSize()
  Board:SetWeather(2, RAIN_NORMAL, Point(0, 0), size, self.RainSeconds)
  for i = 1, 3 do
    Board:AddPawn(PAWN_FACTORY:CreatePawn(self:EnemyType(i)), "enemy")
  end
  for x = 0, size.x - 1 do
    Board:BlockSpawn(Point(x, 0), BLOCKED_TEMP)
  end
end

-- Held by winning: the storm lasts the whole battle.
function Mission_Storm:GetObjectives()
  return { HoldObjective("Obj_Storm", "", 1, REWARD_POWER), GridObjective() }
end

-- The mechs' test drive (and the editor's board): no turn limit, a building to protect, a
-- mountain, water, and two targets to try the weapons on.
Mission_Test = MissionBase:new({
  ID = "Mission_Test",
  MapTags = { "test" },
  TurnLimit = -1,
  CracksAllowed = false,
})

function Mission_Test:BaseStart()
  self:AddTags()
  self:RememberGridPower()
  Board:SetTerrain(Point(3, 1), TERRAIN_BUILDING)
  Board:SetTerrain(Point(4, 6), TERRAIN_MOUNTAIN)
  Board:SetTerrain(Point(6, 6), TERRAIN_WATER)
  Board:SetTerrain(Point(6, 7), TERRAIN_WATER)
  Board:AddPawn("Scorpion1", Point(5, 3))
  Board:AddPawn("Beetle1", Point(5, 5))
  Board:MarkSpaceDesc(Point(5, 3), "test_target")
end

-- The unit box's states on one board: water and lava in the deployment zone, smoke at (3, 3),
-- and one enemy to aim at. A mech placed in the water or the smoke, or frozen, shows each state
-- of the box; the lobber mech's shell is the limited weapon.
Mission_UnitBoxStates = MissionBase:new({
  ID = "Mission_UnitBoxStates",
  MapTags = { "unit_box_states" },
  TurnLimit = -1,
  CracksAllowed = false,
})

function Mission_UnitBoxStates:BaseStart()
  self:AddTags()
  self:RememberGridPower()
  Board:SetSmoke(Point(3, 3), true, true)
  Board:AddPawn("Scorpion1", Point(6, 3))
end

-- The environment of missions without one.
Env_Null = Env_Null or {
  GetCombatIcon = function(self) return "" end,
  GetInQueue = function(self) return false end,
  GetName = function(self) return "" end,
  GetText = function(self) return "" end,
  GetStratText = function(self) return "" end,
  GetCombatName = function(self) return "" end,
}

-- The island's side quest. The program counts its progress (quest 0 is set to 1 by the results
-- screen when an objective is missed) and asks these for its type, goal and text; a "less" quest
-- fails once the progress passes the goal and is done when the island is finished, any other
-- type is done once the progress reaches the goal.
QUESTS = {
  [0] = { Type = "less", Goal = 0, Text = "Quest_BonusObjectives" },
}

function getQuestType(id)
  local quest = QUESTS[id]
  return quest and quest.Type or ""
end

function getQuestGoal(id)
  local quest = QUESTS[id]
  return quest and quest.Goal or 0
end

function getQuestText(id, progress)
  local quest = QUESTS[id]
  if not quest then
    return ""
  end
  return GetText(quest.Text, tostring(progress), tostring(quest.Goal))
end

-- The tutorial: a fixed small battle on the test board's layout, no turn limit; the board gets
-- no random terrain and no weather.
Mission_ActiveTutorial = MissionBase:new({
  ID = "Mission_ActiveTutorial",
  MapTags = {},
  Map = "grass_sampler",
  TurnLimit = -1,
  CracksAllowed = false,
})

-- Called by the campaign map before it starts the tutorial: the drill always runs on its own
-- sampler map, whatever a developer's edit left in the table.
function CreateTutorial()
  Mission_ActiveTutorial.Map = "grass_sampler"
end

-- A drill earns nothing: its grid is its own, not the run's.
function Mission_ActiveTutorial:BaseCompletedObjectives() return {} end

function Mission_ActiveTutorial:BaseStart()
  local at = Board:AddPawn("Scorpion1", "enemy")
  local scorpion = Board:GetPawn(at)
  self.PushTarget = scorpion and scorpion:GetId() or -1
  self.PushTipShown = false
  Board:AddPawn("Hornet1", "enemy")
end

-- The first turn of the player without another tip up explains pushing at the scorpion;
-- closing that tip opens the weapons page of the tutorial window.
function Mission_ActiveTutorial:BaseNextTurn()
  if Game:GetTeamTurn() ~= TEAM_PLAYER or self.PushTipShown or Game:IsTip() then
    return
  end
  self.PushTipShown = true
  Game:AddTutorial("Tutorial_CombatPush", Board:GetPawnSpace(self.PushTarget))
end

-- Tremors: the ground shakes under a few road tiles. In the enemy turn the mission plans one
-- tile at a time (one step per call, so the planning plays out one delay apart), and in the next
-- enemy phase each planned tile cracks in turn, hurting what stands there.
Env_Tremor = {
  Icon = "combat/icons/env_tremor.png",
  GetCombatIcon = function(self) return self.Icon end,
  GetInQueue = function(self) return true end,
  GetName = function(self) return "Tremors" end,
  GetText = function(self) return "The marked tiles crack open." end,
  GetStratText = function(self) return "Keep off the marked tiles." end,
  GetCombatName = function(self) return "TREMOR" end,
}

Mission_Tremor = MissionBase:new({
  ID = "Mission_Tremor",
  MapTags = { "generic" },
  Environment = "Env_Tremor",
  -- Tiles planned per enemy turn.
  TremorCount = 4,
  Planned = {},
})

function Mission_Tremor:BaseStart()
  self:AddTags()
  self:RememberGridPower()
  self.Planned = {}
  for i = 1, 3 do
    Board:SpawnPawn(self:EnemyType(i), "enemy")
  end
end

function Mission_Tremor:IsEnvironmentEffect() return true end

-- One more tile; true while more are to come.
function Mission_Tremor:PlanEnvironment()
  local size = Board:GetSize()
  local free = {}
  for x = 1, size.x - 2 do
    for y = 1, size.y - 2 do
      local p = Point(x, y)
      local taken = false
      for _, q in ipairs(self.Planned) do
        if q == p then
          taken = true
        end
      end
      if not taken and Board:GetTerrain(p) == TERRAIN_ROAD then
        free[#free + 1] = p
      end
    end
  end
  if #free > 0 then
    self.Planned[#self.Planned + 1] = free[random_int(#free) + 1]
  end
  return #free > 0 and #self.Planned < self.TremorCount
end

-- Cracks the next planned tile; true while more follow.
function Mission_Tremor:ApplyEnvironmentEffect()
  local p = table.remove(self.Planned, 1)
  if p == nil then
    return false
  end
  Board:DamageSpace(p, 1)
  Board:AddAlert(p, "Env_Tremor_CombatName")
  return #self.Planned > 0
end

-- ---- Missions of the later islands ------------------------------------------------------------

-- Guard the dynamo: a district dynamo stands in the middle of the board and the enemies close
-- in on it; it must still stand when the battle ends.
Mission_Dynamo = MissionBase:new({
  ID = "Mission_Dynamo",
  MapTags = { "generic", "dynamo" },
  Guarded = "Dynamo1",
})

function Mission_Dynamo:BaseStart()
  self:AddTags()
  self:RememberGridPower()
  local spot = FreeMiddlePoint(Board)
  if spot then
    Board:AddPawn(self.Guarded, spot)
  end
  for i = 1, 3 do
    Board:SpawnPawn(self:EnemyType(i), "enemy")
  end
end

-- Met when the dynamo still stands at the end; failed as soon as it falls.
function Mission_Dynamo:GetObjectives()
  local guarded = self.Guarded
  local dynamo = {
    Text = "Obj_Dynamo", Param1 = "", Param2 = "", Potential = 1, Category = REWARD_POWER,
    State = function(mission, ended)
      if LivingUnitCount(guarded) == 0 then
        return OBJ_FAILED
      end
      return ended and OBJ_COMPLETE or OBJ_STANDARD
    end,
  }
  return { dynamo, GridObjective() }
end

-- Hold the line: five turns against two waves, one standing in the enemy zone and one crawling
-- out of the ground; the grid must hold.
Mission_Holdout = MissionBase:new({
  ID = "Mission_Holdout",
  MapTags = { "generic", "holdout" },
  TurnLimit = 5,
})

function Mission_Holdout:BaseStart()
  self:AddTags()
  self:RememberGridPower()
  for i = 1, 2 do
    Board:AddPawn(self:EnemyType(i), "enemy")
  end
  for i = 3, 5 do
    Board:SpawnPawn(self:EnemyType(i), "enemy")
  end
end

-- Held by winning: the battle ends with its last turn.
function Mission_Holdout:GetObjectives()
  return { HoldObjective("Obj_Holdout", "5", 2, REWARD_REP), GridObjective() }
end

-- ---- The volcano: the final mission in two stages -----------------------------------------------

-- Stage one, on the volcano's slopes: the hive's guards and its first brood. When it is won the
-- mission goes on (IsNextPhase) and GAME:CreateNextPhase puts stage two in its place.
Mission_FinalSurface = MissionBase:new({
  ID = "Mission_FinalSurface",
  MapTags = { "final_surface" },
  TurnLimit = 4,
  DiffMod = 2,
  Enemies = { "Scorpion2", "Hornet2", "Beetle2", "Spider1", "Leaper2" },
  Boss = "Boss_Hive",
})

function Mission_FinalSurface:BaseStart()
  self:AddTags()
  self:RememberGridPower()
  for i = 1, 4 do
    Board:SpawnPawn(self:EnemyType(i), "enemy")
  end
  Board:AddPawn(self.Boss, "enemy")
end

-- The stage's own line offers no reward; the grid's does.
function Mission_FinalSurface:GetObjectives()
  return { HoldObjective("Obj_FinalSurface", "", 0, REWARD_REP), GridObjective() }
end

function Mission_FinalSurface:IsNextPhase() return true end

-- Stage two, in the lava caves under the summit: the hive's heart and its last guards.
Mission_FinalCave = MissionBase:new({
  ID = "Mission_FinalCave",
  MapTags = { "final_cave" },
  TurnLimit = 4,
  DiffMod = 2,
  CustomTile = "tiles_lava",
  CracksAllowed = false,
  Enemies = { "Scorpion2", "Firefly2", "Digger2", "Hornet2", "Beetle2" },
  Boss = "Boss_Core",
})

Mission_FinalCave.BaseStart = Mission_FinalSurface.BaseStart

-- Met once the Molten Heart is destroyed.
function Mission_FinalCave:GetObjectives()
  local boss = self.Boss
  local heart = {
    Text = "Obj_FinalCave", Param1 = "", Param2 = "", Potential = 0, Category = REWARD_REP,
    State = function(mission, ended)
      if LivingUnitCount(boss) == 0 then
        return OBJ_COMPLETE
      end
      return ended and OBJ_FAILED or OBJ_STANDARD
    end,
  }
  return { heart, GridObjective() }
end
