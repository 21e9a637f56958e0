-- The starting squads of the hangar, by index: the squad's name (a text key) and its three mech
-- types. 8 (the random squad) and 9 (the custom squad) are the hangar's own; 10 is the secret
-- squad of cyborgs.
local STARTING_SQUADS = {
  [0] = { "Squad_Name_0", "PunchMech", "BulwarkMech", "LobberMech" },
  [1] = { "Squad_Name_1", "PunchMech", "TitanMech", "ScienceMech" },
  [2] = { "Squad_Name_2", "TwinMech", "BulwarkMech", "LobberMech" },
  [3] = { "Squad_Name_3", "ScienceMech", "TitanMech", "LobberMech" },
  [4] = { "Squad_Name_4", "PunchMech", "BulwarkMech", "ScienceMech" },
  [5] = { "Squad_Name_5", "TwinMech", "TitanMech", "ScienceMech" },
  [6] = { "Squad_Name_6", "PunchMech", "TitanMech", "LobberMech" },
  [7] = { "Squad_Name_7", "TwinMech", "ScienceMech", "LobberMech" },
  [10] = { "Squad_Name_10", "HiveMech", "HiveMech", "HiveMech" },
  [11] = { "Squad_Name_11", "PunchMech", "ScienceMech", "TitanMech" },
  [12] = { "Squad_Name_12", "TwinMech", "BulwarkMech", "ScienceMech" },
  [13] = { "Squad_Name_13", "ScienceMech", "BulwarkMech", "LobberMech" },
  [14] = { "Squad_Name_14", "PunchMech", "TitanMech", "LobberMech" },
  [15] = { "Squad_Name_15", "TwinMech", "TitanMech", "LobberMech" },
}

-- A copy of squad i's definition; squad 0 for an index without one.
function getStartingSquad(i)
  local squad = STARTING_SQUADS[i] or STARTING_SQUADS[0]
  local copy = {}
  for k, v in ipairs(squad) do
    copy[k] = v
  end
  return copy
end
