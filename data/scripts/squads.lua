-- The starting squads of the hangar, by index: the squad's name (the text key of its title) and
-- its three mech types. 8 (the random squad) and 9 (the custom squad) are the hangar's own; 10 is
-- the secret squad of cyborgs.
local STARTING_SQUADS = {
  [0] = { "TipTitle_Archive_A", "PunchMech", "BulwarkMech", "LobberMech" },
  [1] = { "TipTitle_Rust_A", "DrillMech", "TitanMech", "PulseMech" },
  [2] = { "TipTitle_Pinnacle_A", "TwinMech", "BulwarkMech", "MortarMech" },
  [3] = { "TipTitle_Detritus_A", "SpearMech", "PulseMech", "RocketMech" },
  [4] = { "TipTitle_Archive_B", "ScienceMech", "PunchMech", "CannonMech" },
  [5] = { "TipTitle_Rust_B", "TwinMech", "TitanMech", "AegisMech" },
  [6] = { "TipTitle_Pinnacle_B", "SpearMech", "CannonMech", "MortarMech" },
  [7] = { "TipTitle_Detritus_B", "DrillMech", "PulseMech", "LobberMech" },
  [10] = { "TipTitle_Secret", "HiveMech", "HiveMech", "HiveMech" },
  [11] = { "TipTitle_Squad_Bomber", "SpearMech", "TitanMech", "RocketMech" },
  [12] = { "TipTitle_Squad_Spiders", "AegisMech", "BulwarkMech", "MortarMech" },
  [13] = { "TipTitle_Squad_Mist", "ScienceMech", "BulwarkMech", "ScienceMech" },
  [14] = { "TipTitle_Squad_Heat", "DrillMech", "CannonMech", "RocketMech" },
  [15] = { "TipTitle_Squad_Cataclysm", "PunchMech", "TitanMech", "AegisMech" },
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
