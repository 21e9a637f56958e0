-- Tile tooltips. The tile asks GetTileTooltip once for each of its state keys, in order, and
-- shows the first two strings of the answer as the title and the text of one entry. A key is a
-- tile state ("fire", "mountain", ...), an item's "Tooltip" key or a description mark set by a
-- mission; a key without an entry shows itself as the title.

-- key -> { title text key, text key }
TILE_TOOLTIPS = {}

local function Tile(key)
  TILE_TOOLTIPS[key] = { "Tile_" .. key .. "_Title", "Tile_" .. key .. "_Text" }
end

for _, key in ipairs({
  "frozen_powered", "pylon", "powered", "evacuated", "forest_fire", "fire", "electric_smoke",
  "smoke", "acid_water", "frozen_acid", "acid", "ground", "mnt_rubble", "building_rubble",
  "water", "lava", "mountain", "damaged_mountain", "lava_ice", "ice", "damaged_ice", "forest",
  "sand", "chasm", "cracked", "spikes", "tele", "critical", "kyv_button_destroyed", "kyv_button",
  "kyv_pod", "pod", "spawning",
}) do
  Tile(key)
end

-- Items: their "Tooltip" key is the text; the title has its own key.
TILE_TOOLTIPS.Item_Mine_Text = { "Tile_Item_Mine_Title", "Item_Mine_Text" }
TILE_TOOLTIPS.Freeze_Mine_Text = { "Tile_Freeze_Mine_Title", "Freeze_Mine_Text" }
TILE_TOOLTIPS.Item_Repair_Mine_Text = { "Tile_Item_Repair_Mine_Title", "Item_Repair_Mine_Text" }

function GetTileTooltip(key)
  local entry = TILE_TOOLTIPS[key]
  if not entry then
    return { tostring(key), "" }
  end
  return { GetText(entry[1]), GetText(entry[2]) }
end

-- ---- Unit statuses ---------------------------------------------------------------------------
-- The unit box explains each status key of a unit with a title and a description: the text
-- keys "Status_<key>_Title" and "Status_<key>_Text". An unknown key shows itself as the title.
STATUS_TOOLTIPS = {}

for _, key in ipairs({
  "boosted", "boosted_ari", "Pilot_Opener", "tempunit", "Pilot_Closer", "Pilot_Thick",
  "Pilot_Adrenaline", "Pilot_Pain", "Pilot_Regen", "turnshield", "Pilot_Conservative",
  "movedown", "injured", "poweroff", "burrow", "frozen", "shield_heal", "grapple",
  "fire_immune", "smoke_immune", "infected", "massive", "flying", "hp", "regen",
  "armor_leader", "explode_leader", "psionboss", "tentacle", "spider_psion", "fire_psion",
  "boosted_psion", "kill", "lava", "acid_water", "water", "electric_smoke", "smoke",
  "armor_degraded", "armor", "explode", "fire", "spawnblock", "acid", "pelmar_shield", "shield",
  "guard", "purple", "boss", "danger", "crack", "tele_A", "tele_B", "icecrack", "sand", "forest",
}) do
  STATUS_TOOLTIPS[key] = { "Status_" .. key .. "_Title", "Status_" .. key .. "_Text" }
end

function GetStatusTooltip(key)
  local entry = STATUS_TOOLTIPS[key]
  if not entry then
    return { tostring(key), "" }
  end
  return { entry[1], entry[2] }
end
