-- Sprite animations by name: ANIMS[name] = { Image = "...", NumFrames = 1, Height = 1,
-- Time = 1.0, Loop = false, PosX = 0, PosY = 0, Layer = 1, Sound = "", Lengths = {...},
-- Frames = {...} }. A name without an entry draws nothing.
--
-- Image: the sheet, a picture name without "img/". NumFrames: frames across the sheet; Height:
-- rows down it (the code picks the row). Time: seconds per frame; Lengths: seconds of each frame
-- instead. Frames: the sheet frame shown by each step, so a frame may repeat. Sound: played at
-- the start of every pass. A fade-out hold after the last frame is the code's choice.
ANIMS = {}

-- Fireball of a destroyed unit: flash, fireball, break-up, smoke.
ANIMS.explo_fire1 = {
  Image = "effects/explo_fire1.png",
  NumFrames = 8,
  Time = 0.08,
  Lengths = { 0.05, 0.06, 0.07, 0.08, 0.08, 0.1, 0.1, 0.12 },
  Sound = "/impact/generic/explosion_large",
  PosX = -24,
  PosY = -30,
  Layer = 2,
}

-- The four outer bursts of a dying unit's explosion, one for each neighbour (0 up, 1 right,
-- 2 down, 3 left).
for d = 0, 3 do
  ANIMS["exploout1_" .. d] = {
    Image = "effects/exploout1_" .. d .. ".png",
    NumFrames = 4,
    Time = 0.08,
    Lengths = { 0.06, 0.08, 0.1, 0.12 },
    PosX = -24,
    PosY = -30,
    Layer = 2,
  }
end

-- The radio beside the speaking pilot: waves build up, the full signal stays a moment.
ANIMS.Radio = {
  Image = "ui/radio.png",
  NumFrames = 4,
  Loop = true,
  Lengths = { 0.45, 0.15, 0.15, 0.35 },
}

-- A mech's colour scheme: one patch per row, chosen by the scheme's index (one row for each
-- scheme of colors.lua).
ANIMS.ColorPatch = {
  Image = "ui/color_patch.png",
  NumFrames = 1,
  Height = GetColorCount(),
}

-- The beam that lifts a mech out of the hangar: it flickers once at full strength.
-- The hangar counts its steps: the launch goes on once step 13 shows, and each step lowers the
-- platform a pixel.
ANIMS.hangar_drop = {
  Image = "hangar/drop_beam.png",
  NumFrames = 5,
  Time = 0.07,
  Frames = { 0, 1, 2, 3, 2, 3, 3, 4, 4, 3, 4, 4, 4, 4, 4, 4 },
  Sound = "/props/teleport",
  PosX = -20,
  PosY = -72,
}

-- The shadow a hangar platform casts on the floor before it; it deepens as the platform sinks
-- (the hangar shows the frame of the platform's drop step).
ANIMS.hangar_shadow = {
  Image = "hangar/hangar_shadow.png",
  NumFrames = 16,
}

-- The shadow under a falling object: frame 0 high up, frame 5 just over the ground.
ANIMS.Shadow_Falling = {
  Image = "combat/shadow_falling.png",
  NumFrames = 6,
}

-- Rocks and dust where a pod lands.
ANIMS.rock1d = {
  Image = "effects/rock1d.png",
  NumFrames = 8,
  Time = 0.08,
}

-- ---- Tile animations ------------------------------------------------------------------------
-- Every tile builds these. A tile draws at its top corner: a 56 x 42 floor picture sits at
-- (-28, 0); taller pictures keep their bottom on the tile's bottom corner. Layers: 0 sky,
-- 1 front of the units, 2 behind them, 3 on the floor, 4 a little behind.
local LAYER_SKY, LAYER_FRONT, LAYER_BACK, LAYER_FLOOR, LAYER_LESS_BACK = 0, 1, 2, 3, 4

-- A picture cut from a shared sheet: the sheet's frames named in `frames`.
local function Cut(image, sheetFrames, frames, options)
  local entry = { Image = image, NumFrames = sheetFrames, Frames = frames, PosX = -28, PosY = 0 }
  for key, value in pairs(options or {}) do
    entry[key] = value
  end
  return entry
end

-- Selection: the back and front edges pulse; one edge per direction marks a selected neighbour.
ANIMS.Selected_Back = Cut("combat/tile_select.png", 8, { 0, 1 }, { Time = 0.4, Loop = true, Layer = LAYER_BACK })
ANIMS.Selected_Front = Cut("combat/tile_select.png", 8, { 2, 3 }, { Time = 0.4, Loop = true, Layer = LAYER_FRONT })
ANIMS.Selected_Up = Cut("combat/tile_select.png", 8, { 4 }, { Layer = LAYER_FLOOR })
ANIMS.Selected_Right = Cut("combat/tile_select.png", 8, { 5 }, { Layer = LAYER_FLOOR })
ANIMS.Selected_Down = Cut("combat/tile_select.png", 8, { 6 }, { Layer = LAYER_FLOOR })
ANIMS.Selected_Left = Cut("combat/tile_select.png", 8, { 7 }, { Layer = LAYER_FLOOR })

ANIMS.QueuedShot = Cut("combat/queued_shot.png", 3, { 0, 1, 2, 1 }, { Time = 0.15, Loop = true, Layer = LAYER_FLOOR })

-- Fire in front of the unit, behind it, and a burning forest; "_cb" in the colour-blind palette.
for _, suffix in ipairs({ "", "_cb" }) do
  local sheet = "effects/fire_tile" .. suffix .. ".png"
  local tall = { Time = 0.12, Loop = true, PosY = -14 }
  ANIMS["FireFront" .. suffix] = Cut(sheet, 12, { 0, 1, 2, 3 }, tall)
  ANIMS["FireFront" .. suffix].Layer = LAYER_FRONT
  ANIMS["FireBack" .. suffix] = Cut(sheet, 12, { 4, 5, 6, 7 }, tall)
  ANIMS["FireBack" .. suffix].Layer = LAYER_BACK
  ANIMS["FireForest" .. suffix] = Cut(sheet, 12, { 8, 9, 10, 11 }, tall)
  ANIMS["FireForest" .. suffix].Layer = LAYER_FRONT
end

-- Smoke; with the squad's electric smoke the storm-cloud sheet.
for _, suffix in ipairs({ "", "_Electric" }) do
  local sheet = suffix == "" and "effects/smoke_tile.png" or "effects/smoke_tile_electric.png"
  ANIMS["SmokeBack" .. suffix] = Cut(sheet, 12, { 0, 1, 2, 1 }, { Time = 0.25, Loop = true, PosY = -14, Layer = LAYER_BACK })
  ANIMS["SmokeFront" .. suffix] = Cut(sheet, 12, { 3, 4, 5, 4 }, { Time = 0.25, Loop = true, PosY = -14, Layer = LAYER_FRONT })
  ANIMS["SmokeOutline" .. suffix] = Cut(sheet, 12, { 6, 7 }, { Time = 0.4, Loop = true, PosY = -14, Layer = LAYER_FLOOR })
end
ANIMS.SmokeAppear = Cut("effects/smoke_tile.png", 12, { 8, 9, 10, 11 }, { Time = 0.08, PosY = -14, Layer = LAYER_FRONT })

ANIMS.TileDestroyed = Cut("effects/tile_destroyed.png", 5, { 0, 1, 2, 3, 4 },
  { Time = 0.08, PosY = -14, Layer = LAYER_FRONT })

-- Water and the falls over the board's edge, one per side (U, R, D, L).
ANIMS.Water = Cut("combat/water.png", 4, { 0, 1, 2, 3 }, { Time = 0.3, Loop = true, Layer = LAYER_FLOOR })
for i, letter in ipairs({ "U", "R", "D", "L" }) do
  local first = (i - 1) * 3
  ANIMS["Waterfall_" .. letter] = Cut("combat/waterfall.png", 12, { first, first + 1, first + 2 },
    { Time = 0.15, Loop = true, Layer = LAYER_FLOOR })
end

-- Twelve frames: a new tile starts on a random one, so neighbouring pools bubble out of step.
ANIMS.AcidTile = Cut("effects/acid_tile.png", 12, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 },
  { Time = 0.15, Loop = true, Layer = LAYER_FLOOR })

ANIMS.Splash = Cut("effects/splash.png", 5, { 0, 1, 2, 3, 4 },
  { Time = 0.08, PosY = -14, Layer = LAYER_FRONT })
-- The squad's void shock strikes a unit whose action did nothing.
ANIMS.LightningBolt_Animated = Cut("effects/lightning_bolt.png", 6, { 0, 1, 2, 3, 4, 5 },
  { Time = 0.06, PosY = -70, Layer = LAYER_FRONT })
ANIMS.Mountain_Collapse = Cut("effects/mountain_collapse.png", 6, { 0, 1, 2, 3, 4, 5 },
  { Time = 0.1, PosY = -22, Layer = LAYER_BACK })

-- The same splash in acid and in lava.
ANIMS.Splash_acid = Cut("effects/splash_acid.png", 5, { 0, 1, 2, 3, 4 },
  { Time = 0.08, PosY = -14, Layer = LAYER_FRONT })
ANIMS.Splash_lava = Cut("effects/splash_lava.png", 5, { 0, 1, 2, 3, 4 },
  { Time = 0.08, PosY = -14, Layer = LAYER_FRONT })

-- A shield bubble around a tall building: it rises, and bursts when the shield is lost.
ANIMS.Shield_Tall_Emerge = Cut("effects/shield_tall.png", 8, { 0, 1, 2, 3 },
  { Time = 0.06, PosY = -54, Layer = LAYER_FRONT })
ANIMS.Shield_Tall_Death = Cut("effects/shield_tall.png", 8, { 4, 5, 6, 7 },
  { Time = 0.07, PosY = -54, Layer = LAYER_FRONT })

-- Webs. "Hold_<d>_Emerge" casts a strand toward the neighbour in direction d (0 up, 1 right,
-- 2 down, 3 left) and "Hold_<d>" pulls it back; "Hold_Off" is the net on a held unit and
-- "Hold_Break" the net torn apart.
for d = 0, 3 do
  local first = d * 3
  ANIMS["Hold_" .. d .. "_Emerge"] = Cut("effects/hold_web.png", 18, { first, first + 1, first + 2 },
    { Time = 0.06, PosY = -6, Layer = LAYER_FRONT })
  ANIMS["Hold_" .. d] = Cut("effects/hold_web.png", 18, { first + 2, first + 1, first },
    { Time = 0.06, PosY = -6, Layer = LAYER_FRONT })
end
ANIMS.Hold_Off = Cut("effects/hold_web.png", 18, { 12, 13, 14 }, { Time = 0.08, PosY = -6, Layer = LAYER_FRONT })
ANIMS.Hold_Break = Cut("effects/hold_web.png", 18, { 15, 16, 17 }, { Time = 0.08, PosY = -6, Layer = LAYER_FRONT })

-- A building block falling down; the tile gives it the tileset's own picture.
ANIMS.BuildingA_Collapse = { Image = "combat/tiles_grass/building_collapse.png", NumFrames = 5,
  Frames = { 0, 1, 2, 3, 4 }, Time = 0.1, PosX = 0, PosY = -28, Layer = LAYER_FRONT }

-- A new building rising on a grass tile ("<tileset>_AddBuilding").
ANIMS.tiles_grass_AddBuilding = Cut("combat/tiles_grass/add_building.png", 4, { 0, 1, 2, 3 },
  { Time = 0.12, PosY = -18, Layer = LAYER_FRONT })

-- Broken ground where a unit is about to come up: the start, then the loop until it emerges.
ANIMS.Emerge = Cut("effects/emerge.png", 7, { 0, 1, 2, 1 }, { Time = 0.15, Loop = true, Layer = LAYER_FLOOR })
ANIMS.EmergeStart = Cut("effects/emerge.png", 7, { 3, 4, 5, 6 }, { Time = 0.1, Layer = LAYER_FLOOR })

-- Terrain turning into another: forest catching fire, sand blown up, ice melting, cracks.
ANIMS.ForestFire = Cut("effects/terrain_fx.png", 17, { 0, 1, 2 }, { Time = 0.12, PosY = -14, Layer = LAYER_FRONT })
ANIMS.DesertSmoke = Cut("effects/terrain_fx.png", 17, { 3, 4, 5 }, { Time = 0.15, PosY = -14, Layer = LAYER_FRONT })
ANIMS.IceWater = Cut("effects/terrain_fx.png", 17, { 6, 7, 8 }, { Time = 0.15, PosY = -14, Layer = LAYER_FLOOR })
ANIMS.CrackingTile = Cut("effects/terrain_fx.png", 17, { 9, 10, 11, 12 }, { Time = 0.1, PosY = -14, Layer = LAYER_FLOOR })
ANIMS.ShatteringTile = Cut("effects/terrain_fx.png", 17, { 13, 14, 15, 16 }, { Time = 0.1, PosY = -14, Layer = LAYER_FLOOR })

-- Tentacles rise, hold the unit above the water through the first fifteen steps, then pull it
-- under.
local grab = { 0, 0, 1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 1, 0 }
ANIMS.Tentacle_Grab = Cut("effects/tentacle.png", 8, grab, { Time = 0.08, PosY = -30, Layer = LAYER_BACK })
local grabFront = {}
for i, frame in ipairs(grab) do
  grabFront[i] = frame + 4
end
ANIMS.Tentacle_Grab_Front = Cut("effects/tentacle.png", 8, grabFront, { Time = 0.08, PosY = -30, Layer = LAYER_FRONT })

-- ---- Units ----------------------------------------------------------------------------------
-- A unit type names its base image; the body animations are that name plus a suffix: "" idle,
-- "_broken" damaged, "e" emerging, "d" dying (others fall back as the program says). Each sheet
-- holds idle (2), broken (1), emerging (4) and dying (6) frames of 48 x 48, drawn with the
-- unit's feet (frame point (24, 44)) on the tile's middle (0, 21). The marks over a unit, its
-- shield, ice block and lightning keep to the same feet.
local function UnitBody(name, sheet, sheetFrames, rows)
  local function Frames(frames, options)
    local entry = { Image = sheet, NumFrames = sheetFrames or 13, Height = rows or 1, Frames = frames, PosX = -24,
      PosY = -23 }
    for key, value in pairs(options) do
      entry[key] = value
    end
    return entry
  end
  ANIMS[name] = Frames({ 0, 1 }, { Time = 0.5, Loop = true })
  ANIMS[name .. "_broken"] = Frames({ 2 }, {})
  ANIMS[name .. "e"] = Frames({ 3, 4, 5, 6 }, { Time = 0.12 })
  ANIMS[name .. "d"] = Frames({ 7, 8, 9, 10, 11, 12 }, { Time = 0.1 })
end

UnitBody("MechPunch", "units/mech_punch.png")
-- The shield mech's sheet holds two paints (rows) and two more frames: powered ("a") and
-- unpowered ("off").
UnitBody("MechBulwark", "units/mech_bulwark.png", 15, 2)
ANIMS.MechBulwarka = { Image = "units/mech_bulwark.png", NumFrames = 15, Height = 2, Frames = { 13, 0 },
  Time = 0.4, Loop = true, PosX = -24, PosY = -23 }
ANIMS.MechBulwarkoff = { Image = "units/mech_bulwark.png", NumFrames = 15, Height = 2, Frames = { 14 }, PosX = -24,
  PosY = -23 }
UnitBody("MechLobber", "units/mech_lobber.png")
UnitBody("Scorpion", "units/scorpion.png")
UnitBody("Hornet", "units/hornet.png")
UnitBody("Beetle", "units/beetle.png")
-- Every other kind of our swarm has a sheet of its own.
UnitBody("Leaper", "units/leaper.png")
UnitBody("Digger", "units/digger.png")
UnitBody("Blobber", "units/blobber.png")
UnitBody("Firefly", "units/firefly.png")
UnitBody("Spider", "units/spider.png")
UnitBody("SpiderlingEgg", "units/spiderling_egg.png")
UnitBody("BossHive", "units/boss_hive.png")
UnitBody("BossCore", "units/boss_core.png")
UnitBody("Wall", "units/wall.png")

-- The mechs without their shadow ("_ns"), for pictures of a mech off the board, and the massive
-- mech wading ("w" idle, "w_broken" damaged), cut at the waterline.
-- Powered ("a"): the punch and lobber mechs idle as usual.
ANIMS.MechPuncha = { Image = "units/mech_punch.png", NumFrames = 13, Frames = { 0, 1 }, Time = 0.5, Loop = true,
  PosX = -24, PosY = -23 }
ANIMS.MechLobbera = { Image = "units/mech_lobber.png", NumFrames = 13, Frames = { 0, 1 }, Time = 0.5, Loop = true,
  PosX = -24, PosY = -23 }
for _, mech in ipairs({ { "MechPunch", "mech_punch" }, { "MechBulwark", "mech_bulwark" }, { "MechLobber", "mech_lobber" } }) do
  ANIMS[mech[1] .. "_ns"] = { Image = "units/" .. mech[2] .. "_ns.png", NumFrames = 2, Frames = { 0, 1 },
    Time = 0.5, Loop = true, PosX = -24, PosY = -23 }
end
ANIMS.MechBulwarkw = { Image = "units/mech_bulwark_w.png", NumFrames = 3, Frames = { 0, 1 }, Time = 0.5, Loop = true,
  PosX = -24, PosY = -23 }
ANIMS.MechBulwarkw_broken = { Image = "units/mech_bulwark_w.png", NumFrames = 3, Frames = { 2 }, PosX = -24, PosY = -23 }

-- The district dynamo, a building unit: "a" while powered (its coils pulse), "off" unpowered.
local function Dynamo(frames, options)
  local entry = { Image = "units/dynamo.png", NumFrames = 5, Frames = frames, PosX = -24, PosY = -23 }
  for key, value in pairs(options or {}) do
    entry[key] = value
  end
  return entry
end
ANIMS.Dynamo = Dynamo({ 2 })
ANIMS.Dynamoa = Dynamo({ 0, 1 }, { Time = 0.3, Loop = true })
ANIMS.Dynamo_broken = Dynamo({ 3 })
ANIMS.Dynamooff = Dynamo({ 4 })

-- Marks over a unit's head, and the rift and time-travel transitions.
local function Status(frames, options)
  local entry = { Image = "combat/status.png", NumFrames = 19, Frames = frames, PosX = -24, PosY = -59 }
  for key, value in pairs(options or {}) do
    entry[key] = value
  end
  return entry
end
ANIMS.Guarding = Status({ 0, 1 }, { Time = 0.5, Loop = true })
ANIMS.Supply = Status({ 2, 3 }, { Time = 0.5, Loop = true })
ANIMS.OnFire = Status({ 4, 5, 6 }, { Time = 0.12, Loop = true, PosY = -39 })
ANIMS.Blocking = Status({ 7, 8 }, { Time = 0.4, Loop = true })
ANIMS.Acid = Status({ 9, 10 }, { Time = 0.4, Loop = true, PosY = -39 })
ANIMS.UnitRift = Status({ 11, 12, 13, 14 }, { Time = 0.1, PosY = -39 })
ANIMS.Mech_TimeTravel = Status({ 15, 16, 17, 18 }, { Time = 0.12, PosY = -55 })

-- The shield bubble and the ice block over a unit, and the lightning of a retaliating pilot.
-- The unit's feet are at (48, 52) of a shield frame, (28, 52) of an ice frame; the lightning
-- starts at (48, 40) of its frame.
local function UnitCover(sheet, sheetFrames, frames, options)
  local entry = { Image = sheet, NumFrames = sheetFrames, Frames = frames, PosX = -48, PosY = -31 }
  for key, value in pairs(options or {}) do
    entry[key] = value
  end
  return entry
end
local shield = "combat/shield_anims.png"
ANIMS.Shield_Emerge = UnitCover(shield, 32, { 0, 1, 2, 3 }, { Time = 0.06 })
ANIMS.Shield_Emerge2 = UnitCover(shield, 32, { 4, 5, 6, 7 }, { Time = 0.06 })
ANIMS.Shield_Death = UnitCover(shield, 32, { 8, 9, 10, 11 }, { Time = 0.07 })
ANIMS.Shield_Death2 = UnitCover(shield, 32, { 12, 13, 14, 15 }, { Time = 0.07 })
ANIMS.Shield_Train_Emerge = UnitCover(shield, 32, { 16, 17, 18, 19 }, { Time = 0.06 })
ANIMS.Shield_Train_Death = UnitCover(shield, 32, { 20, 21, 22, 23 }, { Time = 0.07 })
ANIMS.Shield_Dam_Emerge = UnitCover(shield, 32, { 24, 25, 26, 27 }, { Time = 0.06 })
ANIMS.Shield_Dam_Death = UnitCover(shield, 32, { 28, 29, 30, 31 }, { Time = 0.07 })
ANIMS.IceBlock_Emerge = UnitCover("combat/ice_block.png", 8, { 0, 1, 2, 3 }, { Time = 0.07, PosX = -28 })
ANIMS.IceBlock_Death = UnitCover("combat/ice_block.png", 8, { 4, 5, 6, 7 }, { Time = 0.08, PosX = -28 })
for dir = 0, 3 do
  local first = dir * 3
  ANIMS["Lightning_Attack_" .. dir] =
    UnitCover("effects/lightning.png", 15, { first, first + 1, first + 2 }, { Time = 0.07, PosY = -23 })
end
ANIMS.Lightning_Hit = UnitCover("effects/lightning.png", 15, { 12, 13, 14 }, { Time = 0.07, PosY = -23 })

-- ---- Cave edges of the lava board ------------------------------------------------------------
-- A tentacle out of a wall piece: "Cave_Tentacle_<id>_e" rises once, "Cave_Tentacle_<id>" then
-- sways for good. Frames are 28 x 108 like the pieces and drawn at the piece's top-left.
for _, id in ipairs({ "1", "2", "3", "end" }) do
  local sway = id == "2" and { 5, 6, 7, 6 } or { 4, 5, 6, 7 }
  ANIMS["Cave_Tentacle_" .. id .. "_e"] = { Image = "combat/tiles_lava/cave_tentacle.png", NumFrames = 8,
    Frames = { 0, 1, 2, 3 }, Time = 0.08, PosX = 0, PosY = 0, Layer = LAYER_BACK }
  ANIMS["Cave_Tentacle_" .. id] = { Image = "combat/tiles_lava/cave_tentacle.png", NumFrames = 8,
    Frames = sway, Time = 0.12, Loop = true, PosX = 0, PosY = 0, Layer = LAYER_BACK }
end
-- Overlays of a pilot portrait, drawn over it at its scale; the program gives each the pilot's
-- own overlay sheet (two frames of the portrait's size): a blink from "_blink", a look aside and
-- a glare from "_glare".
ANIMS.Pilot_Blink = { Image = "portraits/pilots/Pilot_Original_blink.png", NumFrames = 2,
  Frames = { 0, 1, 0 }, Lengths = { 0.05, 0.09, 0.05 } }
ANIMS.Pilot_Look = { Image = "portraits/pilots/Pilot_Original_glare.png", NumFrames = 2,
  Frames = { 0 }, Lengths = { 1.2 } }
ANIMS.Pilot_Glare = { Image = "portraits/pilots/Pilot_Original_glare.png", NumFrames = 2,
  Frames = { 1 }, Lengths = { 0.9 } }

-- A pilot leaving through time, drawn over the portrait of a radio line: rings close in and the
-- portrait flashes away; the wounded pilot's rings tear.
ANIMS.Pilot_TimeTravel = { Image = "portraits/pilots/time_travel.png", NumFrames = 6,
  Lengths = { 0.12, 0.12, 0.12, 0.14, 0.14, 0.16 } }
ANIMS.Pilot_TimeTravelDamaged = { Image = "portraits/pilots/time_travel_damaged.png",
  NumFrames = 6, Lengths = { 0.12, 0.12, 0.12, 0.14, 0.14, 0.16 } }

-- ---- The tutorial's weapon demonstrations ----------------------------------------------------
-- A push towards the upper neighbour (direction 0): gusts without damage, a burst with it.
ANIMS.airpush_0 = {
  Image = "effects/airpush_0.png",
  NumFrames = 4,
  Time = 0.1,
  PosX = -24,
  PosY = -30,
  Layer = 2,
}
ANIMS.explopush1_0 = {
  Image = "effects/explopush1_0.png",
  NumFrames = 4,
  Lengths = { 0.06, 0.08, 0.1, 0.12 },
  Sound = "/impact/generic/explosion_large",
  PosX = -24,
  PosY = -30,
  Layer = 2,
}
-- An air burst over a unit.
ANIMS.ExploAir2 = {
  Image = "effects/explo_air2.png",
  NumFrames = 6,
  Time = 0.08,
  Sound = "/impact/generic/explosion_large",
  PosX = -24,
  PosY = -40,
  Layer = 2,
}

-- ---- The statistics window --------------------------------------------------------------------
-- A won game's emblem: Victory_2 for two islands or fewer, Victory_3 and Victory_4 for three and
-- four. Frame 0 is the bare shield, frames 1 to 4 the difficulties from easy to the hardest.
for islands = 2, 4 do
  ANIMS["Victory_" .. islands] = {
    Image = "ui/stats/victory_" .. islands .. ".png",
    NumFrames = 5,
  }
end

-- The squad list's pictures of the random and the custom squad: an unknown mech and an open
-- slot, one frame for each of the three places.
for k = 1, 3 do
  ANIMS["MechRandom" .. k] = { Image = "units/mech_random.png", NumFrames = 3, Frames = { k - 1 }, PosX = -24,
    PosY = -23 }
  ANIMS["MechCustom" .. k] = { Image = "units/mech_custom.png", NumFrames = 3, Frames = { k - 1 }, PosX = -24,
    PosY = -23 }
end

-- The later squads' mechs: each drawn on one of the three bodies with its own arm or mount, in
-- the same frames (the shield body's two rows and powered frames included).
for _, mech in ipairs({ { "MechSpear", "mech_spear", 13, 1 }, { "MechDrill", "mech_drill", 13, 1 },
                        { "MechPulse", "mech_pulse", 13, 1 }, { "MechCannon", "mech_cannon", 15, 2 },
                        { "MechAegis", "mech_aegis", 15, 2 }, { "MechMortar", "mech_mortar", 13, 1 },
                        { "MechRocket", "mech_rocket", 13, 1 } }) do
  local name, sheet, frames, rows = mech[1], "units/" .. mech[2] .. ".png", mech[3], mech[4]
  UnitBody(name, sheet, frames, rows)
  ANIMS[name .. "a"] = { Image = sheet, NumFrames = frames, Height = rows,
    Frames = frames == 15 and { 13, 0 } or { 0, 1 }, Time = frames == 15 and 0.4 or 0.5, Loop = true,
    PosX = -24, PosY = -23 }
  if frames == 15 then
    ANIMS[name .. "off"] = { Image = sheet, NumFrames = 15, Height = 2, Frames = { 14 }, PosX = -24, PosY = -23 }
    ANIMS[name .. "w"] = { Image = "units/" .. mech[2] .. "_w.png", NumFrames = 3, Frames = { 0, 1 },
      Time = 0.5, Loop = true, PosX = -24, PosY = -23 }
    ANIMS[name .. "w_broken"] = { Image = "units/" .. mech[2] .. "_w.png", NumFrames = 3, Frames = { 2 },
      PosX = -24, PosY = -23 }
  end
  ANIMS[name .. "_ns"] = { Image = "units/" .. mech[2] .. "_ns.png", NumFrames = 2, Frames = { 0, 1 },
    Time = 0.5, Loop = true, PosX = -24, PosY = -23 }
end
