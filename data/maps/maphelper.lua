-- The register of maps in the map Lua state. The loader keeps every map's table (a board-state
-- block) under its name in the table MAPS, then calls AddMap with the map's name. Missions ask
-- RandomMap for a map carrying a tag, and the map editor searches the names.

MAP_NAMES = {}
local registered = {}

-- AddMap(name): the bare name at start-up, or "<folder>/maps/<name>" from the editor's save.
function AddMap(path)
  local name = string.match(tostring(path), "([^/\\]+)$") or ""
  name = string.gsub(name, "%.map$", "")
  if name ~= "" and not registered[name] then
    registered[name] = true
    table.insert(MAP_NAMES, name)
  end
end

local function HasTag(map, tag)
  if type(map) ~= "table" or type(map.tags) ~= "table" then
    return false
  end
  for _, t in ipairs(map.tags) do
    if t == tag then
      return true
    end
  end
  return false
end

-- RandomMap(tag, tileset): a map carrying the tag, or "null" (the empty board) when none does.
-- Any tileset takes any map, but the maps that also carry the tileset's name as a tag (drawn
-- for that island's ground) come first: the others only when none of those carries the tag.
function RandomMap(tag, tileset)
  local candidates, own = {}, {}
  for _, name in ipairs(MAP_NAMES) do
    if HasTag(MAPS[name], tag) then
      table.insert(candidates, name)
      if tileset and HasTag(MAPS[name], tileset) then
        table.insert(own, name)
      end
    end
  end
  if #own > 0 then
    candidates = own
  end
  if #candidates == 0 then
    return "null"
  end
  -- Sorted, so that the order in which the folder listed the maps never changes the pick.
  table.sort(candidates)
  local pick = random_int and random_int(#candidates) or 0
  return candidates[pick + 1]
end

-- SearchMaps(text): the names that contain the text, ignoring case, in alphabetical order.
function SearchMaps(text)
  local wanted = string.lower(tostring(text or ""))
  local found = {}
  for _, name in ipairs(MAP_NAMES) do
    if string.find(string.lower(name), wanted, 1, true) then
      table.insert(found, name)
    end
  end
  table.sort(found)
  return found
end
