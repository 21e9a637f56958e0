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
