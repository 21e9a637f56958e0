-- Rewards: reward records built from a table, and the random weapon and pilot drops of pods,
-- corporation rewards and the island store.

-- An Effect with the table's fields set: CreateEffect({ money = -3, stock = -1, cores = 1 }).
function CreateEffect(fields)
  local effect = Effect()
  for key, value in pairs(fields or {}) do
    effect[key] = value
  end
  return effect
end

-- Weapons that a pod or a store may hold. The store draws from the whole pool; pods and
-- rewards leave out the passives, which need a mech's power before they show anything.
Reward_WeaponPool = { "Prime_Punchmech", "Brute_Shieldbash", "Ranged_Lobber" }
Reward_StorePool = { "Passive_FriendlyFire", "Passive_Medical" }

-- The engine passes whether the drop is NOT for the store: false for the store's stock, true for
-- pods, corporation rewards and mission results, nothing for the developer's "weapon" command
-- and the research's random weapon. Only the store's stock draws the passives too.
function getWeaponDrop(notForStore)
  local pool = {}
  for _, id in ipairs(Reward_WeaponPool) do pool[#pool + 1] = id end
  if notForStore == false then
    for _, id in ipairs(Reward_StorePool) do pool[#pool + 1] = id end
  end
  return pool[random_int(#pool) + 1]
end

-- Pilots found in time pods.
Reward_PilotPool = { "Pilot_Bastion", "Pilot_Courier", "Pilot_Farmhand" }

function getPilotDrop()
  return Reward_PilotPool[random_int(#Reward_PilotPool) + 1]
end

-- Drops the id from a pool, unless it is the pool's last entry: a pool never runs dry.
local function dropFromPool(pool, id)
  for i = #pool, 1, -1 do
    if pool[i] == id and #pool > 1 then
      table.remove(pool, i)
    end
  end
end

-- A new run's starting weapons and pilots are not offered again as rewards.
function removeWeapon(luaName)
  dropFromPool(Reward_WeaponPool, luaName)
  dropFromPool(Reward_StorePool, luaName)
end

function removePilot(id)
  dropFromPool(Reward_PilotPool, id)
end

-- The later squads' weapons and the pilots met on the way join the pools.
for _, id in ipairs({ "Prime_Spear", "Prime_Drill", "Brute_Cannon", "Ranged_Mortar",
                      "Ranged_Rocket", "Science_Pulse", "Science_Aegis", "Support_Shove" }) do
  Reward_WeaponPool[#Reward_WeaponPool + 1] = id
end
Reward_StorePool[#Reward_StorePool + 1] = "Passive_Plating"
for _, id in ipairs({ "Pilot_Ranger", "Pilot_Medic", "Pilot_Miner", "Pilot_Warden",
                      "Pilot_Diver", "Pilot_Scout", "Pilot_Engineer", "Pilot_Pilgrim",
                      "Pilot_Duelist", "Pilot_Sentinel", "Pilot_Revenant" }) do
  Reward_PilotPool[#Reward_PilotPool + 1] = id
end
