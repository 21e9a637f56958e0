-- The run between missions: the missions of an island and of the volcano, the rewards that wait
-- in time pods, and the script state that a run save carries.

-- The ordinary missions an island deals out over its seven regions, by corporation.
ISLAND_MISSIONS = {
  Corp_Grass = { "Mission_Kill", "Mission_Teleport", "Mission_Storm" },
  Corp_Desert = { "Mission_Storm", "Mission_Kill", "Mission_Teleport" },
  Corp_Snow = { "Mission_Teleport", "Mission_Storm", "Mission_Kill" },
  Corp_Factory = { "Mission_Kill", "Mission_Storm", "Mission_Teleport" },
}

-- The corporate tower's last stand: every enemy of a kill mission, and one more, for five turns.
Mission_Tower = MissionBase:new({
  ID = "Mission_Tower",
  MapTags = { "generic", "kill" },
  TurnLimit = 5,
  DiffMod = 2,
})

function Mission_Tower:BaseStart()
  self:AddTags()
  for i = 1, 4 do
    Board:SpawnPawn(self:EnemyType(i), "enemy")
  end
  Board:AddPawn(self:EnemyType(1), "enemy")
end

function Mission_Tower:MissionObjectives()
  local left = Board and Board:GetEnemyCount() or 1
  local state = left == 0 and OBJ_COMPLETE or OBJ_STANDARD
  Game:AddObjective("Obj_KillAll", "5", "", state, 2, 2, REWARD_REP)
end

function Mission_Tower:GetObjectiveList()
  return { BonusObjective("Obj_KillAll", "5", "", 2, REWARD_REP) }
end

-- The final mission on the volcano.
Mission_Final = MissionBase:new({
  ID = "Mission_Final",
  MapTags = { "generic", "kill" },
  TurnLimit = 5,
})
Mission_Final.BaseStart = Mission_Tower.BaseStart
Mission_Final.MissionObjectives = Mission_Tower.MissionObjectives
Mission_Final.GetObjectiveList = Mission_Tower.GetObjectiveList

-- The missions of the current island and the volcano by global name ("Mission1" to "Mission8",
-- "Mission0"), each the name of its kind. Plain data, so a run save can carry it.
IslandMissionKinds = {}

local function MakeMission(id, kind)
  local base = _G[kind] or Mission_Kill
  _G[id] = setmetatable({ ID = id }, { __index = base })
  IslandMissionKinds[id] = kind
end

function createIncidents(corporation, islandId)
  local kinds = ISLAND_MISSIONS[corporation] or ISLAND_MISSIONS.Corp_Grass
  for i = 1, 7 do
    MakeMission("Mission" .. i, kinds[(i + islandId) % #kinds + 1])
  end
  MakeMission("Mission8", "Mission_Tower")
end

function createFinalMission()
  MakeMission("Mission0", "Mission_Final")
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

-- The run save's script part: the island's missions as "IslandMissionKinds".
function SaveGame()
  local parts = {}
  for id, kind in pairs(IslandMissionKinds) do
    parts[#parts + 1] = string.format("[%q] = %q", id, kind)
  end
  table.sort(parts)
  return "IslandMissionKinds = {" .. table.concat(parts, ", ") .. "}\n"
end

-- Rebuilds the mission globals from the saved kinds, before the regions load their battles.
function LoadGame()
  local saved = IslandMissionKinds or {}
  IslandMissionKinds = {}
  for id, kind in pairs(saved) do
    if type(id) == "string" and type(kind) == "string" and string.match(id, "^Mission%d$") then
      MakeMission(id, kind)
    end
  end
end
