-- The four islands of a run and their corporations, in slot order: where each island lies on
-- the map, and which regions of it open up once a region has been played.

Corp_Grass = {
  Name = "Meadowline Cooperative",
  Bark_Name = "Meadowline",
  CEO_Image = "ceo_meadow",
  CEO_Personality = "CEO_Meadow",
  Office = "meadow",
  CEO_Name = "Ilse Varga",
  Pilot = "Pilot_Farmhand",
  Tileset = "grass",
  Music = { "/music/grass/combat_delta" },
  Map = { "/music/grass/map" },
  Color = GL_Color(96, 196, 80),
  Environment = "Rolling farmland",
}

Corp_Desert = {
  Name = "Dunehold Extraction",
  Bark_Name = "Dunehold",
  CEO_Image = "ceo_dune",
  CEO_Personality = "CEO_Dune",
  Office = "dune",
  CEO_Name = "Tomas Okri",
  Pilot = "Pilot_Courier",
  Tileset = "sand",
  Music = { "/music/sand/combat" },
  Map = { "/music/sand/map" },
  Color = GL_Color(222, 170, 84),
  Environment = "Open desert",
}

Corp_Snow = {
  Name = "Rimefrost Institute",
  Bark_Name = "Rimefrost",
  CEO_Image = "ceo_rime",
  CEO_Personality = "CEO_Rime",
  Office = "rime",
  CEO_Name = "Aino Kask",
  Pilot = "Pilot_Bastion",
  Tileset = "snow",
  Music = { "/music/snow/combat" },
  Map = { "/music/snow/map" },
  Color = GL_Color(140, 200, 240),
  Environment = "Frozen tundra",
}

Corp_Factory = {
  Name = "Cinderworks Foundry",
  Bark_Name = "Cinderworks",
  CEO_Image = "ceo_cinder",
  CEO_Personality = "CEO_Cinder",
  Office = "cinder",
  CEO_Name = "Marek Holt",
  Pilot = "Pilot_Original",
  -- Acid ground: the lava tiles belong to the volcano's caves alone.
  Tileset = "acid",
  Music = { "/music/factory/combat" },
  Map = { "/music/factory/map" },
  Color = GL_Color(200, 90, 60),
  Environment = "Smelting yards",
}

-- The top-left corner of each island's regions on the map, slot 0 first: where the island's
-- pictures lie.
Island_Locations = { Point(30, 20), Point(40, 160), Point(340, 20), Point(350, 160) }

-- A correction of the map's hit tests per island slot (the volcano's last); ours need none.
Island_Magic = { Point(0, 0), Point(0, 0), Point(0, 0), Point(0, 0), Point(0, 0) }

-- Per island: the regions ("0" to "7") that open up once a region has been played. Every
-- region has two or three neighbours, so any of them can be the corporate tower.
Network_Island_0 = {
  ["0"] = { 1, 4 }, ["1"] = { 0, 2, 5 }, ["2"] = { 1, 3 }, ["3"] = { 2, 7 },
  ["4"] = { 0, 5 }, ["5"] = { 1, 4, 6 }, ["6"] = { 5, 7 }, ["7"] = { 3, 6 },
}
Network_Island_1 = {
  ["0"] = { 1, 2 }, ["1"] = { 0, 3 }, ["2"] = { 0, 3, 4 }, ["3"] = { 1, 2, 5 },
  ["4"] = { 2, 6 }, ["5"] = { 3, 7 }, ["6"] = { 4, 7 }, ["7"] = { 5, 6 },
}
Network_Island_2 = {
  ["0"] = { 1, 3 }, ["1"] = { 0, 2 }, ["2"] = { 1, 4, 5 }, ["3"] = { 0, 4 },
  ["4"] = { 2, 3, 6 }, ["5"] = { 2, 7 }, ["6"] = { 4, 7 }, ["7"] = { 5, 6 },
}
Network_Island_3 = {
  ["0"] = { 2, 3 }, ["1"] = { 2, 4 }, ["2"] = { 0, 1, 5 }, ["3"] = { 0, 6 },
  ["4"] = { 1, 5 }, ["5"] = { 2, 4, 7 }, ["6"] = { 3, 7 }, ["7"] = { 5, 6 },
}

GAME = {}

-- The enemies each island's information panel lists (by island id + 1), the boss last: the kinds
-- its missions draw (ISLAND_ENEMIES, campaign.lua) in their order, each once and without its
-- form's number (the panel shows the first of each kind), then the boss that waits in the
-- island's corporate tower (ISLAND_BOSSES), named whole.
function GAME:GetIslandList(id)
  local enemies = ISLAND_ENEMIES and ISLAND_ENEMIES[id - 1]
  if not enemies then
    return {}
  end
  local list, seen = {}, {}
  for _, name in ipairs(enemies) do
    local kind = string.gsub(name, "%d+$", "")
    if not seen[kind] then
      seen[kind] = true
      list[#list + 1] = kind
    end
  end
  if ISLAND_BOSSES[id - 1] then
    list[#list + 1] = ISLAND_BOSSES[id - 1]
  end
  return list
end
