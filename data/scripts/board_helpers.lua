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

-- How good a deployment point is for `pawn`: one point for each open neighbour (a unit boxed
-- in has nowhere to go), and two more away from the board's edge.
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
  return score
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
