-- The run between missions: the missions of an island and of the volcano, the rewards that wait
-- in time pods, and the script state that a run save carries.

-- The ordinary missions an island deals out over its seven regions, by corporation.
ISLAND_MISSIONS = {
  Corp_Grass = { "Mission_Kill", "Mission_Teleport", "Mission_Storm" },
  Corp_Desert = { "Mission_Storm", "Mission_Kill", "Mission_Teleport", "Mission_Dynamo",
                  "Mission_Tremor" },
  Corp_Snow = { "Mission_Teleport", "Mission_Holdout", "Mission_Kill", "Mission_Dynamo",
                "Mission_Storm", "Mission_Tremor" },
  Corp_Factory = { "Mission_Kill", "Mission_Tremor", "Mission_Holdout", "Mission_Dynamo",
                   "Mission_Teleport", "Mission_Storm", "Mission_Kill" },
}

-- Per island slot: the enemies its missions draw, and the boss that joins the corporate tower's
-- last stand. The first island keeps the three first kinds; each later island adds kinds and
-- tougher forms. Each mission of an island starts its draw further round the list (see
-- MakeMission), so that the island's missions together field every kind of its list.
ISLAND_ENEMIES = {
  [0] = { "Scorpion1", "Hornet1", "Beetle1" },
  [1] = { "Scorpion1", "Leaper1", "Hornet1", "Digger1", "Firefly1", "Blobber1" },
  [2] = { "Scorpion2", "Hornet2", "Spider1", "Beetle1", "Leaper1", "Firefly1", "Blobber1" },
  [3] = { "Scorpion2", "Hornet2", "Beetle2", "Digger2", "Spider1", "Leaper2", "Firefly2" },
}
ISLAND_BOSSES = { [0] = "Boss_Scorpion", "Boss_Hornet", "Boss_Beetle", "Boss_Firefly" }

-- The corporate tower's last stand: every enemy of a kill mission, and one more, for five turns.
Mission_Tower = MissionBase:new({
  ID = "Mission_Tower",
  MapTags = { "generic", "kill" },
  TurnLimit = 5,
  DiffMod = 2,
})

function Mission_Tower:BaseStart()
  self:AddTags()
  self:RememberGridPower()
  for i = 1, 4 do
    Board:SpawnPawn(self:EnemyType(i), "enemy")
  end
  Board:AddPawn(self.Boss or self:EnemyType(1), "enemy")
end

function Mission_Tower:GetObjectives()
  return { KillAllObjective(5, 2), GridObjective() }
end

-- The final mission on the volcano: one kill battle. The run's Mission0 is the two-stage
-- Mission_FinalSurface, then Mission_FinalCave; this one stays for saves that name it.
Mission_Final = MissionBase:new({
  ID = "Mission_Final",
  MapTags = { "generic", "kill" },
  TurnLimit = 5,
})
Mission_Final.BaseStart = Mission_Tower.BaseStart
Mission_Final.GetObjectives = Mission_Tower.GetObjectives

-- The missions of the current island and the volcano by global name ("Mission1" to "Mission8",
-- "Mission0"), each the name of its kind. Plain data, so a run save can carry it.
IslandMissionKinds = {}

-- IslandMissionKinds.Island (a string, so the save keeps it as it is) is the island slot whose
-- enemies the island's missions draw; absent in saves from before islands had their own.
local function MakeMission(id, kind)
  local base = _G[kind] or Mission_Kill
  local mission = { ID = id }
  local island = tonumber(IslandMissionKinds.Island)
  if island and ISLAND_ENEMIES[island] and id ~= "Mission0" then
    mission.Enemies = ISLAND_ENEMIES[island]
    -- MissionN draws from the list's entry 3 * (N - 1) on (round the list).
    local n = tonumber(string.match(id, "^Mission(%d)$"))
    mission.EnemyOffset = n and 3 * (n - 1) or 0
    if kind == "Mission_Tower" then
      mission.Boss = ISLAND_BOSSES[island]
    end
  end
  _G[id] = setmetatable(mission, { __index = base })
  IslandMissionKinds[id] = kind
end

function createIncidents(corporation, islandId)
  local kinds = ISLAND_MISSIONS[corporation] or ISLAND_MISSIONS.Corp_Grass
  IslandMissionKinds = IslandMissionKinds or {}
  if ISLAND_ENEMIES[islandId] then
    IslandMissionKinds.Island = tostring(islandId)
  end
  for i = 1, 7 do
    MakeMission("Mission" .. i, kinds[(i + islandId) % #kinds + 1])
  end
  MakeMission("Mission8", "Mission_Tower")
end

function createFinalMission()
  IslandMissionKinds = IslandMissionKinds or {}
  MakeMission("Mission0", "Mission_FinalSurface")
end

-- The final mission's second board: Mission0 becomes its cave stage.
function GAME:CreateNextPhase(id)
  if id == "Mission0" and IslandMissionKinds[id] == "Mission_FinalSurface" then
    MakeMission(id, "Mission_FinalCave")
  end
end

-- The developer's "mission" command: "Mission0" becomes a mission of the kind id.
function addCustomMission(id)
  MakeMission("Mission0", id)
end

-- The rewards of an island's pods: a core, some power, some money, and more later on.
function getPodList(sector)
  local list = {
    CreateEffect({ cores = 1 }),
    CreateEffect({ power = 1 }),
    CreateEffect({ money = 2 + sector }),
  }
  if sector > 0 then
    list[#list + 1] = CreateEffect({ cores = 1, money = 1 })
  end
  return list
end

-- A new run: the scripts forget the missions of the last one.
function startNewGame()
  IslandMissionKinds = {}
end

-- The grid power a run may hold at most, by sector.
CITY_POWER = { [0] = 7, 8, 9, 10, 10 }

function getCityPower(sector)
  return CITY_POWER[sector] or CITY_POWER[0]
end

-- The run save's script part: the island's missions as "IslandMissionKinds", with the grid
-- power each began with ("GridStart_<mission>").
function SaveGame()
  local parts = {}
  for id, kind in pairs(IslandMissionKinds) do
    if type(id) == "string" and type(kind) == "string" then
      parts[#parts + 1] = string.format("[%q] = %q", id, kind)
    end
  end
  table.sort(parts)
  return "IslandMissionKinds = {" .. table.concat(parts, ", ") .. "}\n"
end

-- Rebuilds the mission globals from the saved kinds, before the regions load their battles.
function LoadGame()
  local saved = IslandMissionKinds or {}
  IslandMissionKinds = {}
  if type(saved.Island) == "string" and ISLAND_ENEMIES[tonumber(saved.Island)] then
    IslandMissionKinds.Island = saved.Island
  end
  for id, kind in pairs(saved) do
    if type(id) == "string" and type(kind) == "string" and string.match(id, "^Mission%d$") then
      MakeMission(id, kind)
    end
  end
  -- The grid power each mission began with, kept while its battle may still be continued.
  for id, power in pairs(saved) do
    local value = type(power) == "string" and tonumber(power) or nil
    if type(id) == "string" and string.match(id, "^GridStart_[%w_]+$") and value
        and value >= 0 and value <= 1000 and value == math.floor(value) then
      IslandMissionKinds[id] = power
    end
  end
end
