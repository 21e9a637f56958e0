-- Small helpers the board calls while placing units.

-- The points around `center` whose distance (x steps plus y steps) is 1 to `size`, row by row.
-- Points off the board are included; the caller drops what it cannot use.
function general_DiamondTarget(center, size)
  local points = {}
  for dy = -size, size do
    for dx = -size, size do
      local distance = math.abs(dx) + math.abs(dy)
      if distance >= 1 and distance <= size then
        points[#points + 1] = Point(center.x + dx, center.y + dy)
      end
    end
  end
  return points
end

-- How good a point is for `pawn` to stand on: deployment places units by it, and the enemy's
-- planner ranks the tiles it could move to by it. One point for each open neighbour (a unit
-- boxed in has nowhere to go) and two more away from the board's edge; then the tile's dangers
-- take points off. Below -10 a unit never goes there: water, a hole or lava for a unit that
-- cannot fly.
function ScorePositioning(point, pawn)
  local board = GetBoard()
  if board == nil then
    return 0
  end
  local score = 0
  for _, d in ipairs({ Point(0, -1), Point(1, 0), Point(0, 1), Point(-1, 0) }) do
    local n = Point(point.x + d.x, point.y + d.y)
    if board:IsValid(n) and not board:IsBlocked(n, 0) then
      score = score + 1
    end
  end
  local size = board:GetSize()
  if point.x > 0 and point.y > 0 and point.x < size.x - 1 and point.y < size.y - 1 then
    score = score + 2
  end
  if pawn == nil or not board:IsValid(point) then
    return score
  end
  local flying = pawn:IsFlying()
  local terrain = board:GetTerrain(point)
  if not flying and (terrain == TERRAIN_WATER or terrain == TERRAIN_HOLE
      or terrain == TERRAIN_LAVA) then
    return -20
  end
  if board:IsFire(point) and not pawn:IsFire() then
    score = score - 4
  end
  if board:IsAcid(point) and not pawn:IsAcid() then
    score = score - 3
  end
  if board:IsSmoke(point) then
    score = score - 2  -- no attack from smoke
  end
  if board:IsTargeted(point) or board:IsDangerous(point) then
    score = score - 3
  end
  if board:IsSpawning(point) then
    score = score - 2  -- the emerging unit would be blocked
  end
  return score
end

-- What an enemy's weapon gains by hitting `p`: the squad's mechs most, then buildings and the
-- squad's other units; other enemies and empty tiles nothing.
function EnemyTargetScore(p)
  local board = GetBoard()
  if board == nil or not board:IsValid(p) then
    return 0
  end
  local pawn = board:GetPawn(p)
  if pawn ~= nil and not pawn:IsDead() and pawn:GetTeam() == TEAM_PLAYER then
    if pawn:IsMech() then
      return 6
    end
    return 4
  end
  if board:IsBuilding(p) then
    return 5
  end
  return 0
end

-- Building health for a new mission board: four percentages, the shares of buildings of health
-- 1, 2, 3 and 4, by difficulty (easier boards have sturdier buildings). The mission set-up
-- passes the sector; the shares do not depend on it.
local BUILDING_HEALTH = {
  [0] = { 10, 40, 40, 10 },
  [1] = { 20, 50, 30, 0 },
  [2] = { 30, 50, 20, 0 },
  [3] = { 40, 50, 10, 0 },
}

function getBuildingHealth(sector)
  local shares = BUILDING_HEALTH[GetDifficulty()] or BUILDING_HEALTH[1]
  return { shares[1], shares[2], shares[3], shares[4] }
end

-- Chances in percent of the random terrain, the cracked ground and the weather of a new mission
-- board, by the short tileset name ("grass", "snow", "acid", ...). Unknown tilesets take the
-- grass values. Keys are the terrain kinds: 6 forest, 7 sand, 5 ice, 12 acid.
local ENVIRONMENT_CHANCE = {
  grass = { [6] = 6, [7] = 0, [5] = 0, [12] = 0 },
  sand = { [6] = 0, [7] = 10, [5] = 0, [12] = 0 },
  snow = { [6] = 2, [7] = 0, [5] = 20, [12] = 0 },
  acid = { [6] = 0, [7] = 0, [5] = 0, [12] = 8 },
}
local CRACK_CHANCE = { grass = 0, sand = 4, snow = 6, acid = 4 }
local RAIN_CHANCE = { grass = 10, sand = 0, snow = 25, acid = 20 }

function getEnvironmentChance(tileset, kind)
  local chances = ENVIRONMENT_CHANCE[tileset] or ENVIRONMENT_CHANCE.grass
  return chances[kind] or 0
end

function getCrackChance(tileset)
  return CRACK_CHANCE[tileset] or CRACK_CHANCE.grass
end

function getRainChance(tileset)
  return RAIN_CHANCE[tileset] or RAIN_CHANCE.grass
end
