-- Layout of the interface: positions, boxes, text records, buttons, lines, values and colours
-- by name, computed from the UI area (ScreenSizeX() x ScreenSizeY(), 1280 x 720 at scale 1).
-- The program runs this file again whenever the window changes size, so it only (re)defines
-- globals. Every Get function answers any name: an unknown one gets a default and is logged
-- once.

UI_WIDTH = ScreenSizeX and ScreenSizeX() or 1280
UI_HEIGHT = ScreenSizeY and ScreenSizeY() or 720

-- Pixels between two cores of the reactor column on the upgrade screen (3 fewer with a gamepad).
upgrade_reactor_gap = 18

-- Pictures that get a generated outline (archive names): unit sheets, buildings, mountains, and
-- the armor and move icons.
OUTLINE_PATTERN = "img/(units/.*|combat/tiles_[a-z_]+/(building_sheet|mountain_[0-9]+)\\.png"
  .. "|combat/icons/icon_(armor|move)\\.png)"
-- Pictures that get a generated grey form: the achievement icons, grey until unlocked.
GRAY_PATTERN = "img/achievements/.*\\.png"

-- name -> { x, y }
LAYOUT_LOCATIONS = {
  -- Where a radio line shows in battle, above the unit panel: the battle centres the whole
  -- popup (portrait and text box) on this point, so it is the middle of the screen.
  voice_portrait = { math.floor(UI_WIDTH / 2), UI_HEIGHT - 330 },
  -- The people count over a building, relative to the tile's top corner.
  population_popup = { 0, -40 },
  -- Where the experience popup of a killed enemy starts, relative to the unit's tile.
  xp_start = { -8, -40 },
  -- The three tabs of the upgrade screen's sliding panel, down the left edge.
  upgrade_tab1 = { 20, 120 },
  upgrade_tab2 = { 20, 250 },
  upgrade_tab3 = { 20, 380 },
}

-- A building of health `max` is drawn as that many blocks side by side on its tile, block i
-- from the left rear corner toward the front; each block is one column of the tileset's
-- building_sheet.png.
for max = 1, 4 do
  for i = 0, max - 1 do
    local step = 56 / max
    LAYOUT_LOCATIONS["building_" .. max .. "_" .. i] = { math.floor(-28 + i * step), -22 + i * 4 }
  end
end

-- Marks over a unit, relative to its tile's top corner: a mech being deployed is drawn here in
-- the marks' frame, which stands 25 over the tile; the centre 26 puts its feet on the tile's
-- middle, where a standing unit's are.
LAYOUT_LOCATIONS.deployment_icon = { 0, 26 }

-- The grid power bar: in battle along the top edge, on the campaign map in the middle of the top
-- bar; its tooltips open below it, relative to the bar.
LAYOUT_LOCATIONS.combat_morale_bar = { 20, 16 }

-- The battle's turn controls: end turn at the top left, undo move below it (the undo button sits
-- 40 pixels right of its location, which marks its icon), reset turn beside undo; deployment's
-- done button takes the end-turn place.
LAYOUT_LOCATIONS.action_end = { 20, 58 }
LAYOUT_LOCATIONS.undo_loc = { -20, 118 }
-- In an interface narrower than 1100 units the undo buttons start right of end turn; when they
-- are wide the mission moves them below it.
if UI_WIDTH < 1100 then
  LAYOUT_LOCATIONS.undo_loc = { 20 + 210 + 7 - 40, 58 }
end
LAYOUT_LOCATIONS.undo_turn = { 135, 118 }
LAYOUT_LOCATIONS.deployment_done = { 20, 58 }
-- On the campaign map the grid bar follows the reputation and core counters in the top bar.
LAYOUT_LOCATIONS.morale_bar = { 300, 12 }

-- The campaign map's top bar, from its origin: the reputation and spare core counters (each
-- point is a counter's centre) with a separator line before and after them (each point is a
-- line's top).
LAYOUT_LOCATIONS.bank_rep_meter = { 95, 30 }
LAYOUT_LOCATIONS.cores = { 225, 30 }
LAYOUT_LOCATIONS.bankline1 = { 40, 18 }
LAYOUT_LOCATIONS.bankline2 = { 290, 18 }

-- The campaign map's top bar beyond the grid bar (the map moves this group right by the grid
-- bar's width less 200): the separator before the people saved (clear of the grid defense's
-- percentage), their counter (room for four digits before the bar's end), and the points their
-- tooltip and the play time's tooltip open at. The options button sits at the top right.
LAYOUT_LOCATIONS.peopleline1 = { 530, 18 }
LAYOUT_LOCATIONS.peopleline2 = { 530, 48 }
LAYOUT_LOCATIONS.top_people = { 600, 30 }
LAYOUT_LOCATIONS.top_people_tip = { 570, 70 }
LAYOUT_LOCATIONS.top_timer_tip = { 760, 70 }
LAYOUT_LOCATIONS.options_menu = { UI_WIDTH - 60, 12 }
-- The incident warning beside each island in the island view, and its texts inside the box.
for slot = 0, 3 do
  LAYOUT_LOCATIONS["island_warning_" .. slot] = { UI_WIDTH - 340, 110 }
end
LAYOUT_LOCATIONS.map_offensive_title = { 10, 6 }
LAYOUT_LOCATIONS.map_offensive_text = { 6, 10 }

-- The battle screen: the options button at the top right, the gamepad hint bar at the bottom
-- middle (the bar centres itself on this point's x), and the enemy activity warning under the
-- top edge, in the middle (its two pictures place it; see FIXED_LOCATIONS).
LAYOUT_LOCATIONS.options_battle = { UI_WIDTH - 160, 12 }
LAYOUT_LOCATIONS.gamepad_context = { math.floor(UI_WIDTH / 2), UI_HEIGHT - 70 }
LAYOUT_LOCATIONS.morale_combat_text = { 0, 44 }
LAYOUT_LOCATIONS.morale_text = { 0, 30 }

-- The objectives panel's open button takes the list's place when the list is closed.
LAYOUT_LOCATIONS.button_objectives = { UI_WIDTH - 300, 156 }

-- The results screen of a mission, centred on the screen: the panel on the left, the frame
-- the board flies into on the right, 1020 wide together. The panel holds the title, the
-- objective rows (their centre and top), the pilots in columns 95 apart (each column's
-- top-left), the civilians and the CEO's line. The pod page takes the panel's place 50 higher
-- and 50 taller than it: the pod's picture (drawn at twice its size), the door's click area over
-- it, and the contents' frame with one or two items. The CEO's line is centred on its point, over
-- the bottom of the board's frame. A screen that would leave under 20 on either side narrows the
-- board's frame to keep that margin (by at most 70, which still holds the whole board), the
-- board and the CEO centred in it as before.
local VICTORY_MAP_NARROWED = math.max(0, math.min(70, 1020 + 2 * 20 - UI_WIDTH))
local STATS_X = math.floor((UI_WIDTH - 1020 + VICTORY_MAP_NARROWED) / 2)
local STATS_Y = math.floor(UI_HEIGHT / 2) - 250
local VICTORY_MAP_SHIFT = math.floor(VICTORY_MAP_NARROWED / 2)
LAYOUT_LOCATIONS.victory_reputation = { STATS_X + 230, STATS_Y + 80 }
LAYOUT_LOCATIONS.victory_pilot = { STATS_X + 10, STATS_Y + 310 }
LAYOUT_LOCATIONS.victory_civilians = { STATS_X + 385, STATS_Y + 400 }
LAYOUT_LOCATIONS.victory_ceo_portrait = { STATS_X + 750 - VICTORY_MAP_SHIFT, STATS_Y + 370 }
LAYOUT_LOCATIONS.victory_map = { STATS_X + 494 - VICTORY_MAP_SHIFT, STATS_Y + 50 }
LAYOUT_LOCATIONS.pod_image = { STATS_X + 166, STATS_Y + 110 }
LAYOUT_LOCATIONS.pod_reward = { STATS_X + 62, STATS_Y + 340 }
LAYOUT_LOCATIONS.pod_reward2 = { STATS_X + 270, STATS_Y + 340 }

-- name -> { x, y, w, h }

LAYOUT_BOXES = {
  -- The whole interface area; tooltips stay within its height.
  ui_box = { 0, 0, UI_WIDTH, UI_HEIGHT },
  -- The campaign map's top bar from its origin (the grid bar's width is added to it), and the
  -- incident warning's box in the island view.
  top_bar = { 0, 2, 715, 58 },
  map_offensive = { 0, 0, 300, 60 },
  victory_stats = { STATS_X, STATS_Y, 460, 500 },
  victory_map = { STATS_X + 480, STATS_Y, 540 - VICTORY_MAP_NARROWED, 500 },
  pod_box = { STATS_X + 30, STATS_Y + 295, 400, 245 },
  pod_door = { STATS_X + 166, STATS_Y + 110, 128, 128 },
  -- The confirm dialog's base size; the dialog centres itself and widens for messages and
  -- pictures.
  confirm_box = { math.floor(UI_WIDTH / 2) - 200, math.floor(UI_HEIGHT / 2) - 100, 400, 200 },
  -- A tutorial tip's box before its text is measured (the box follows its anchor).
  tip_box = { 0, 0, 300, 120 },
  -- The reset-turn button's size, and its size in the compact layout.
  undo_turn_rect = { 135, 118, 130, 44 },
  undo_turn_rect_touch = { 0, 0, 90, 44 },
  -- Deployment: the panel of the mech being placed (its width is the room around the texts:
  -- the mech's picture on the left, a margin on the right) and the mechs still to place.
  deploy_box = { 20, 120, 110, 90 },
  deploy_remaining = { 20, 222, 0, 0 },
  -- The objectives panel, top right: the turns left, and under it the list (its height grows
  -- with the lines).
  objective_turncount = { UI_WIDTH - 300, 104, 280, 44 },
  objective_info = { UI_WIDTH - 300, 160, 280, 200 },
}

-- name -> { key, x, y, font id, align (ALIGN_ value, 2 = left), wrap width or nil }
LAYOUT_TEXTS = {
  -- The turn banner across the middle of the battle screen; non-Latin scripts use the smaller
  -- font of turn_box_alt.
  turn_box = { "", math.floor(UI_WIDTH / 2), math.floor(UI_HEIGHT / 2) + 2, 20, ALIGN_CENTER_ALL },
  turn_box_alt = { "", math.floor(UI_WIDTH / 2), math.floor(UI_HEIGHT / 2) + 2, 18, ALIGN_CENTER_ALL },
  sub_turn_box = { "", math.floor(UI_WIDTH / 2), math.floor(UI_HEIGHT / 2) + 38, 12, ALIGN_CENTER_ALL },
  -- Deployment at the start of a battle.
  combat_deployment = { "Deployment_Title", 20, 90, 18, ALIGN_LEFT },
  deploy_remaining = { "Deploy_Remaining", 20, UI_HEIGHT - 170, 12, ALIGN_LEFT },
  -- Objectives panel, top right under the attack order: its title sits on the list's top edge,
  -- and the first line comes 30 pixels below it.
  objective_title = { "Objective_Title", UI_WIDTH - 300, 160, 12, ALIGN_LEFT },
  -- Campaign map: caption over the minimap and the incident warning.
  -- (The caption is drawn in the minimap's board picture, 512 x 403: over the board's middle.)
  mission_map_deploy = { "Mission_Deploy", 256, 180, 18, ALIGN_CENTER },
  map_offensive_title = { "Incident_Warning_Title", 26, 96, 12, ALIGN_LEFT },
  map_offensive_text = { "Incident_Warning", 26, 120, 12, ALIGN_LEFT, 300 },
  -- Results of a won mission and the pod page.
  victory_title = { "Victory_Title", STATS_X + 230, STATS_Y + 32, 18, ALIGN_CENTER_ALL, 420 },
  victory_xp_solo = { "", 0, 0, 12, ALIGN_CENTER, 90 },
  victory_civilians = { "Victory_Civilians", STATS_X + 310, STATS_Y + 340, 12, ALIGN_LEFT, 180 },
  pod_title = { "Pod_Title", STATS_X + 230, STATS_Y - 18 + 50, 18, ALIGN_CENTER_ALL, 420 },
  pod_contains = { "Pod_Contains", STATS_X + 230, STATS_Y + 312, 12, ALIGN_CENTER_ALL, 360 },
}

-- name -> { image, x, y, localised } or { x, y, w, h, label }
-- The confirm dialog's answers sit under its centred text; the battle screen keeps its turn
-- controls at the top left (deployment's done button takes the end-turn place), the attack
-- order and the options at the top right.
local DIALOG_X = math.floor(UI_WIDTH / 2)
local DIALOG_Y = math.floor(UI_HEIGHT / 2)
LAYOUT_BUTTONS = {
  confirm_yes = { DIALOG_X - 170, DIALOG_Y + 50, 160, 44, "Button_Yes" },
  confirm_no = { DIALOG_X + 10, DIALOG_Y + 50, 160, 44, "Button_No" },
  confirm_ok = { DIALOG_X - 80, DIALOG_Y + 50, 160, 44, "Button_Ok" },
  action_end = { 20, 58, 180, 50, "Button_EndTurn" },
  deployment_done = { 20, 58, 180, 50, "Button_DeployDone" },
  undo = { 20, 118, 130, 44, "Button_UndoMove" },
  undoTurn = { "ui/combat/reset_turn", 160, 118, true },
  options = { UI_WIDTH - 160, 12, 140, 36, "Button_Options" },
  combat_order = { UI_WIDTH - 160, 58, 140, 36, "Button_CombatOrder" },
  -- The button that ends a test drive, and the one that leaves the map editor's test play.
  done_testing = { 20, 178, 180, 44, "Button_DoneTesting" },
  editor_exit = { 20, 178, 180, 44, "Button_EditorExit" },
  -- The new-game settings window places its start and cancel buttons under itself.
  victory_done = { 0, 0, 200, 60, "Button_Hangar_Start" },
  hangar_cancel = { 0, 0, 200, 60, "Button_Hangar_Cancel" },
  -- The continue button of the campaign windows, bottom right.
  continue = { UI_WIDTH - 260, UI_HEIGHT - 110, 200, 60, "Button_Continue" },
  -- The continue button of the notices over the map; its window places it.
  victory_done = { 0, 0, 200, 44, "Button_Continue" },
  -- The sliding panel's tabs take their places from upgrade_tab1 to 3 when drawn.
  upgrade_tab1 = { 20, 147, 110, 45, "" },
  upgrade_tab2 = { 20, 277, 110, 45, "" },
  upgrade_tab3 = { 20, 407, 110, 45, "" },
  -- A tutorial tip closes when clicked anywhere on its box; its continue button has no place
  -- of its own.
  tip_confirm = { 0, 0, 0, 0, "Tutorial_Dismiss" },
  -- The objectives panel's close button hangs under the open list's right end.
  button_collapse = { 0, 0, 60, 22, "" },
}

-- Where the tutorial tips about parts of the interface point: just right of the button they
-- explain. Tips about the board point at their tile instead.
TIP_LOCATIONS = {
  Tutorial_CombatEnd = { 20 + 180, 58 + 25 },
  Tutorial_CombatUndo = { 20 + 130, 118 + 22 },
}

-- name -> { x1, y1, x2, y2 }
LAYOUT_LINES = {
  victory_horizontal = { STATS_X + 20, STATS_Y + 62, STATS_X + 440, STATS_Y + 62 },
  victory_vertical = { STATS_X + 260, STATS_Y + 310, STATS_X + 260, STATS_Y + 480 },
  victory_horizontal2 = { STATS_X + 20, STATS_Y + 290, STATS_X + 440, STATS_Y + 290 },
  pod_line = { STATS_X + 20, STATS_Y + 62, STATS_X + 440, STATS_Y + 62 },
}

-- name -> number
LAYOUT_VALUES = {
  -- A pilot's experience for level 1, and for level 2.
  xp_level_1 = 25,
  xp_level_2 = 50,
  -- How far an experience popup rises over its unit.
  xp_dist = 20,
  -- Weapon flights, per 1/16 s: a straight shot's speed in tiles; a shell's upward launch speed
  -- and its gravity in pixels (a shell starts 18 pixels over its tile).
  x_velocity = 0.6,
  y_velocity = 6,
  gravity = 1.2,
  -- Seconds a beam is shown.
  laser_length = 0.6,
  -- A falling pod starts this far from its tile (tiles along x and y, pixels up) and flies
  -- this many tiles per 1/16 s.
  pod_x = -1.5,
  pod_y = -3.5,
  pod_z = 400,
  pod_velocity = 0.35,
}

-- name -> { r, g, b[, a] }, 0-255 and alpha 0-1
LAYOUT_COLORS = {}

-- ---- Unit box, unit list and tile panel ------------------------------------------------------
-- The unit box sits at the bottom left: "mech_box" is the bottom of its portrait square. Its
-- status icons step right by pawn_status_gap. The unit list runs down the left side under the
-- objectives; the tile panel grows up and left from the bottom-right corner of "space_info".
LAYOUT_LOCATIONS.mech_box = { 20, UI_HEIGHT - 20 }
LAYOUT_LOCATIONS.pawn_status_gap = { 25, 0 }
LAYOUT_LOCATIONS.pawn_list = { 20, 250 }
LAYOUT_LOCATIONS.space_info_tile = { 44, 20 }
LAYOUT_BOXES.space_info = { UI_WIDTH - 440, UI_HEIGHT - 100, 420, 80 }
LAYOUT_BUTTONS.repair_button = { 0, 0, 40, 86, "" }
-- The people saved and the play time in the campaign map's top bar (hover areas only).
LAYOUT_BUTTONS.top_people = { 540, 8, 120, 44, "" }
LAYOUT_BUTTONS.top_timer = { 700, 8, 130, 44, "" }
LAYOUT_BUTTONS.button_collapse = { 20, 250, 126, 24, "" }
LAYOUT_BUTTONS.button_pawnlist = { 20, 250, 169, 30, "PawnList_Units" }
LAYOUT_TEXTS.pawn_box_water = { "", 0, 0, 12, ALIGN_CENTER_ALL }
-- Half the gap between two weapon slots of the unit box.
LAYOUT_VALUES.pawn_box_skill_gap = 2

local function Report(kind, name)
  if LogOnce then
    LogOnce(kind, name)
  end
end

-- Board pictures, drawn at a tile's top corner: a floor picture (a 56 x 42 diamond with its
-- earth band) sits at (-28, 1); taller pictures keep their floor on the tile's floor.
local TILE_LOCATIONS = {
  ["forest_0.png"] = { -28, -17 },
  ["forest_0_front.png"] = { -28, -17 },
  ["mountain.png"] = { -28, -25 },
  ["mountain_0.png"] = { -28, -25 },
  ["mountain_1.png"] = { -28, -25 },
  ["mountain_2.png"] = { -28, -25 },
  ["mountain_0_broken.png"] = { -28, -25 },
  ["mountain_1_brokenpng.png"] = { -28, -25 },
  ["mountain_2_brokenpng.png"] = { -28, -25 },
  ["building_sheet.png"] = { -28, -27 },
}
-- The minimap's diamond around the eight by eight tiles of a board picture (their top corners
-- run from (256, 22) to (480, 190), (256, 358) and (32, 190)), a little wider than the tiles:
-- its corners in the picture's coordinates, top, right, bottom, left.
MINIMAP_OUTLINE = { { 256, 10 }, { 496, 190 }, { 256, 370 }, { 16, 190 } }
local FIXED_LOCATIONS = {
  -- The minimap's outline picture: its diamond's corners at MINIMAP_OUTLINE.
  ["strategy/minimap_outline.png"] = { 14, 8 },
  -- The campaign map in its own units (the map scales them by 2 to 4): the four islands, the
  -- volcano between them, and each island's close-up picture (three times finer) over its
  -- small one, where its regions lie.
  ["strategy/island1x_0.png"] = { 30, 20 },
  ["strategy/island1x_1.png"] = { 40, 160 },
  ["strategy/island1x_2.png"] = { 340, 20 },
  ["strategy/island1x_3.png"] = { 350, 160 },
  ["strategy/island1x_4.png"] = { 215, 110 },
  ["strategy/island0.png"] = { 30, 20 },
  ["strategy/island1.png"] = { 40, 160 },
  ["strategy/island2.png"] = { 340, 20 },
  ["strategy/island3.png"] = { 350, 160 },
  ["combat/groundcrack.png"] = { -28, 1 },
  -- Items lie on the tile's floor, as large as the tile.
  ["combat/item_mine.png"] = { -28, 1 },
  ["combat/item_mine_used.png"] = { -28, 1 },
  ["combat/item_freeze_mine.png"] = { -28, 1 },
  ["combat/item_freeze_mine_used.png"] = { -28, 1 },
  ["combat/item_repair.png"] = { -28, 1 },
  ["combat/spike_back.png"] = { -28, 1 },
  ["combat/push_box.png"] = { -28, 1 },
  ["combat/map_shadow.png"] = { -24, -20 },
  ["combat/map_shadow_final.png"] = { -24, -20 },
  ["combat/pod/crashed_pod.png"] = { -15, -8 },
  -- A beam's pictures cover their tile, lifted to body height.
  ["effects/laser_beam_R.png"] = { -28, -12 },
  ["effects/laser_beam_R1.png"] = { -28, -12 },
  ["effects/laser_beam_R2.png"] = { -28, -12 },
  ["effects/laser_beam_U.png"] = { -28, -12 },
  ["effects/laser_beam_U1.png"] = { -28, -12 },
  ["effects/laser_beam_U2.png"] = { -28, -12 },
  ["effects/laser_beam_hit.png"] = { -28, -12 },
  ["effects/laser_beam_start.png"] = { -28, -12 },
  -- Structures stand on their tile like the tileset's buildings.
  ["combat/structures/str_relay1_on.png"] = { -28, -27 },
  ["combat/structures/str_relay1_broken.png"] = { -28, -27 },
  ["combat/structures/str_power1_on.png"] = { -28, -27 },
  ["combat/structures/str_power1_broken.png"] = { -28, -27 },
  ["combat/pod/crashed_pod_empty.png"] = { -15, -8 },
  ["combat/pod/crashed_pod_kyv.png"] = { -15, -8 },
  ["combat/shield_back.png"] = { -28, -19 },
  ["combat/shield_front.png"] = { -28, -19 },
  ["combat/shield2_back.png"] = { -28, -35 },
  ["combat/shield2_front.png"] = { -28, -35 },
  ["combat/shieldhq_back.png"] = { -28, -45 },
  ["combat/shieldhq_front.png"] = { -28, -45 },
}
for i = 0, 3 do
  FIXED_LOCATIONS["effects/acid_pool" .. i .. ".png"] = { -28, 1 }
end
-- What stands on a tile: the gamepad's selection box (placed by the program), the glow of a ping
-- or heal, webs, spikes, the ice block of a frozen unit or building, the shields of units two
-- tiles wide, fences along the down and right sides. A web towards a neighbour reaches that
-- neighbour's middle, so its picture spans three tiles' width.
FIXED_LOCATIONS["effects/poweron_back.png"] = { -28, -18 }
FIXED_LOCATIONS["effects/poweron_front.png"] = { -28, -18 }
for d = 0, 3 do
  FIXED_LOCATIONS["effects/hold_" .. d .. ".png"] = { -56, -21 }
end
FIXED_LOCATIONS["effects/hold_back.png"] = { -28, -24 }
FIXED_LOCATIONS["effects/hold_front.png"] = { -28, -24 }
FIXED_LOCATIONS["combat/spike_front.png"] = { -28, 1 }
FIXED_LOCATIONS["combat/iceblock.png"] = { -28, -31 }
FIXED_LOCATIONS["combat/shielddam_back.png"] = { -56, -40 }
FIXED_LOCATIONS["combat/shielddam_front.png"] = { -56, -40 }
FIXED_LOCATIONS["combat/shieldtrain_back.png"] = { 0, -40 }
FIXED_LOCATIONS["combat/shieldtrain_front.png"] = { 0, -40 }
FIXED_LOCATIONS["effects/fence_0.png"] = { -28, 0 }
FIXED_LOCATIONS["effects/fence_1.png"] = { -28, 0 }
-- Fence poles stand on the tile's corners: left (-28, 21), right (28, 21), bottom (0, 42).
LAYOUT_LOCATIONS.fence_pole_left = { -32, -9 }
LAYOUT_LOCATIONS.fence_pole_right = { 24, -9 }
LAYOUT_LOCATIONS.fence_pole_down = { -4, 12 }
-- Where each building of a tile stands, by the tile's largest health: "building_<max>_<i>".
LAYOUT_LOCATIONS.building_1_0 = { -28, -27 }
LAYOUT_LOCATIONS.building_2_0 = { -36, -31 }
LAYOUT_LOCATIONS.building_2_1 = { -20, -23 }
LAYOUT_LOCATIONS.building_3_0 = { -28, -35 }
LAYOUT_LOCATIONS.building_3_1 = { -40, -25 }
LAYOUT_LOCATIONS.building_3_2 = { -16, -25 }
LAYOUT_LOCATIONS.building_4_0 = { -28, -37 }
LAYOUT_LOCATIONS.building_4_1 = { -42, -29 }
LAYOUT_LOCATIONS.building_4_2 = { -14, -29 }
LAYOUT_LOCATIONS.building_4_3 = { -28, -21 }

-- Tile previews and icons, relative to the tile's top corner: path pieces, projectile and
-- melee marks, push arrows and the alert marker cover the tile; state icons sit in its middle.
-- Close shots are two dots (from below: on the vertical middle line; from the side: across it);
-- an artillery arrow sits on the side it names (0 up, 1 right, 2 down, 3 left).
for _, s in ipairs({ "d", "l", "u", "r", "lr", "du" }) do
  FIXED_LOCATIONS["combat/icons/movearrow_" .. s .. ".png"] = { -27, 0 }
end
for n = 1, 4 do
  FIXED_LOCATIONS["combat/icons/movearrow_corner" .. n .. ".png"] = { -27, 0 }
end
for k = 0, 4 do
  FIXED_LOCATIONS["combat/projectile_arrow_" .. k .. ".png"] = { -27, 0 }
end
for k = 0, 8 do
  FIXED_LOCATIONS["combat/melee_" .. k .. ".png"] = { -27, 0 }
end
for _, kind in ipairs({ "", "_guard", "_hit", "_off" }) do
  for _, dir in ipairs({ "_up", "_right", "_down", "_left" }) do
    FIXED_LOCATIONS["combat/arrow" .. kind .. dir .. ".png"] = { -27, 0 }
  end
end
for _, key in ipairs({ "kill", "danger", "crack", "tele_A", "tele_B", "icecrack", "sand", "forest",
                       "emerge", "emerge_cb", "fire", "smoke", "acid" }) do
  FIXED_LOCATIONS["combat/icons/icon_" .. key .. "_glow.png"] = { -11, 10 }
end
FIXED_LOCATIONS["combat/icons/warn_spawn_tilewhite.png"] = { -28, 0 }
LAYOUT_LOCATIONS.proj_close_down1 = { -7, 17 }
LAYOUT_LOCATIONS.proj_close_down2 = { -7, 26 }
LAYOUT_LOCATIONS.proj_close_left1 = { -17, 14 }
LAYOUT_LOCATIONS.proj_close_left2 = { 3, 14 }
local ARTILLERY_SIDES = { { 6, 2 }, { 6, 23 }, { -22, 23 }, { -22, 2 } }
for i = 0, 3 do
  LAYOUT_LOCATIONS["combat/artillery_icon_up_" .. i] = ARTILLERY_SIDES[i + 1]
  LAYOUT_LOCATIONS["combat/artillery_icon_down_" .. i] = ARTILLERY_SIDES[i + 1]
end
-- Marks over a unit, relative to its tile's top corner: the status mark left of the health bar,
-- the tier mark above it (moved by 7, 7 when a status mark shows), the turn marks on the right,
-- and the deployment marks over the small unit (drawn 25 pixels higher).
for _, status in ipairs({ "tentacle", "psionboss", "psion_boosted", "boosted", "armor_degraded",
    "armor", "burning", "explode", "shifty", "kickoff", "youthful", "doubleshot", "postmove",
    "timebonus", "infected", "hp", "regen", "armor_leader", "explode_leader", "spider_psion",
    "fire_psion", "boosted_psion" }) do
  FIXED_LOCATIONS["combat/icons/icon_" .. status .. "_glow.png"] = { -34, -12 }
end
FIXED_LOCATIONS["combat/icons/icon_boss_glow.png"] = { -34, -30 }
FIXED_LOCATIONS["combat/icons/icon_purple_glow.png"] = { -34, -30 }
FIXED_LOCATIONS["combat/turn_icon_1.png"] = { 16, -10 }
FIXED_LOCATIONS["combat/turn_icon_2.png"] = { 16, 0 }
FIXED_LOCATIONS["combat/deployment_x.png"] = { -12, -32 }
FIXED_LOCATIONS["combat/deployment_arrow.png"] = { -12, -32 }
FIXED_LOCATIONS["combat/deployment_swap.png"] = { -12, -32 }
FIXED_LOCATIONS["combat/icons/warn_enemy_activity.png"] = { math.floor(UI_WIDTH / 2) - 155, 70 }
FIXED_LOCATIONS["combat/icons/warn_enemy_activity_small.png"] =
  { math.floor(UI_WIDTH / 2) - 120, 70 }

local function ImageLocation(name)
  local fixed = FIXED_LOCATIONS[name]
  if fixed then
    return fixed
  end
  local file = string.match(name, "^combat/tiles_[%w_]+/(.+)$")
  if file then
    return TILE_LOCATIONS[file] or { -28, 1 }
  end
  return nil
end

-- Positions default to the top-left corner. Image names ask for their default position too;
-- most have none, so only other names are logged.
function GetImageLoc(name)
  local at = LAYOUT_LOCATIONS[name] or ImageLocation(tostring(name))
  if at then
    return Point(at[1], at[2])
  end
  if not string.find(tostring(name), "%.png$") then
    Report("Layout position", name)
  end
  return Point(0, 0)
end

-- The screen point of an interface tip; (-1, -1) for any other key (the tip stays where it is).
function GetTipLocation(key)
  local at = TIP_LOCATIONS[key]
  if at then
    return Point(at[1], at[2])
  end
  return Point(-1, -1)
end

function GetBox(name)
  local box = LAYOUT_BOXES[name]
  if box then
    return Rect2D(box[1], box[2], box[3], box[4])
  end
  Report("Layout box", name)
  return Rect2D(0, 0, 0, 0)
end

function GetTextData(name)
  local t = LAYOUT_TEXTS[name]
  if not t then
    Report("Layout text", name)
    return Text()
  end
  local text = Text(t[1], Point(t[2], t[3]), t[4], t[5] or 2)
  if t[6] then
    text.width = t[6]
  end
  return text
end

function GetButton(name)
  local b = LAYOUT_BUTTONS[name]
  if not b then
    Report("Layout button", name)
    return Button()
  end
  if type(b[1]) == "string" then
    return Button(b[1], Point(b[2], b[3]), b[4] or false)
  end
  return Button(Rect2D(b[1], b[2], b[3], b[4]), b[5] or "", b[6] or 9)
end

function GetLine(name)
  local l = LAYOUT_LINES[name]
  if not l then
    Report("Layout line", name)
    l = { 0, 0, 0, 0 }
  end
  return { Point(l[1], l[2]), Point(l[3], l[4]) }
end

function GetValue(name)
  local v = LAYOUT_VALUES[name]
  if v == nil then
    Report("Layout value", name)
    return 0
  end
  return v
end

function GetColor(name)
  local c = LAYOUT_COLORS[name]
  if not c then
    Report("Layout colour", name)
    return GL_Color(255, 255, 255)
  end
  return GL_Color(c[1], c[2], c[3], c[4] or 1)
end

-- The battle screen's environment warning and attack-order panel: the warning box is centred
-- left of the options and attack-order buttons; the order list opens under its button (its
-- height follows its rows).
LAYOUT_LOCATIONS.environment_info = { UI_WIDTH - 330, 76 }
LAYOUT_BOXES.order_info = { UI_WIDTH - 300, 104, 280, 150 }

-- The profile selector, centred: the list of three rows (each row as high as a third of the box
-- less 80, its delete button beside it) and the page that makes a new profile, whose create
-- button hangs below its bottom-right corner.
LAYOUT_BOXES.profile_selector_window =
  { math.floor(UI_WIDTH / 2) - 300, math.floor(UI_HEIGHT / 2) - 190, 600, 380 }
LAYOUT_BOXES.new_profile = { math.floor(UI_WIDTH / 2) - 280, math.floor(UI_HEIGHT / 2) - 110, 560, 170 }

-- The options screens. The language window lays out its buttons itself (each at 220 x 50, in
-- columns of six): a button names its language in that language's own script and font. The
-- brightness window is as large as its box, its calibration picture in the top left.
LAYOUT_BOXES.escape_language_box = { 0, 0, 740, 390 }
-- The options window is half again as wide as its box (three columns of 300), centred; it
-- starts 5 above the box's top, with room for its title above and its Done button below.
LAYOUT_BOXES.escape_options_box =
  { math.floor(UI_WIDTH / 2) - 300, math.floor((UI_HEIGHT - 520) / 2) + 5, 600, 520 }
-- Its buttons: the language window and hotkey page under the gameplay column, the window size
-- and board scale under the video column (the scale, gamepad cursor and button-icon rows share
-- one layout), and the brightness window.
LAYOUT_BUTTONS.escape_language = { 0, 0, 220, 35, "Language_Title", 12 }
LAYOUT_BUTTONS.escape_hotkeys = { 0, 0, 220, 35, "Button_Options_Hotkeys", 12 }
LAYOUT_BUTTONS.escape_default = { 0, 0, 220, 35, "Button_Options_Default", 12 }
LAYOUT_BUTTONS.escape_scale = { 0, 0, 220, 25, "", 12 }
LAYOUT_BUTTONS.escape_hdr = { 0, 0, 170, 35, "Options_Brightness", 12 }
-- The music volume bar of the sound section; the "sound muted" tooltip opens right of it.
LAYOUT_LOCATIONS.escape_musicbar =
  { math.floor(UI_WIDTH / 2) - 450 + 645, math.floor((UI_HEIGHT - 520) / 2) + 402 }
LAYOUT_BOXES.escape_hdr_box = { 0, 0, 760, 520 }
-- The hotkey page: two columns of rows (a label, then the primary and the secondary key),
-- the second column 550 right of the first, with Reset and Confirm along the bottom. On a screen
-- narrower than 1100 it keeps 10 pixels each side, and its rows close up.
local hotkeys_w = math.min(1080, UI_WIDTH - 20)
LAYOUT_BOXES.escape_hotkeys_box =
  { math.floor((UI_WIDTH - hotkeys_w) / 2), math.floor((UI_HEIGHT - 460) / 2) + 10, hotkeys_w, 460 }
LAYOUT_BUTTONS.victory_done = { 0, 0, 180, 50, "Stats_Done", 12 }
-- The in-game menu: the entries' panel and the timeline panel side by side (the menu widens
-- both to their texts and centres the pair); the entries keep these heights, the editor's two
-- in the places of the first two.
local escape_top = math.floor((UI_HEIGHT - 510) / 2)
LAYOUT_BOXES.escape_box = { math.floor(UI_WIDTH / 2) - 315, escape_top, 325, 510 }
LAYOUT_BOXES.escape_info_box = { math.floor(UI_WIDTH / 2) + 35, escape_top, 275, 510 }
LAYOUT_LINES.escape_line = { 0, escape_top + 55, 0, escape_top + 55 }
LAYOUT_LINES.escape_abandon_line = { 0, escape_top + 418, 0, escape_top + 418 }
for i, entry in ipairs({
  { "escape_continue", "Escape_Continue" }, { "escape_options", "Escape_Options" },
  { "escape_ach", "Escape_Achievements" }, { "escape_menu", "Escape_MainMenu" },
  { "escape_quit", "Escape_Quit" },
}) do
  LAYOUT_BUTTONS[entry[1]] = { 0, escape_top + 15 + 62 * i, 175, 50, entry[2], 12 }
end
LAYOUT_BUTTONS.escape_abandon = { 0, escape_top + 438, 175, 50, "Escape_Abandon", 12 }
LAYOUT_BUTTONS.escape_exit_editor = { 0, escape_top + 77, 175, 50, "Escape_ExitEditor", 12 }
LAYOUT_BUTTONS.escape_exit_editmode = { 0, escape_top + 139, 175, 50, "Escape_ExitTestPlay", 12 }
for _, language in ipairs({
  { "English", "English", 12 }, { "Chinese_Simplified", "简体中文", 102 },
  { "Chinese_Traditional", "繁體中文", 402 }, { "French", "Français", 12 },
  { "German", "Deutsch", 12 }, { "Italian", "Italiano", 12 }, { "Polish", "Polski", 12 },
  { "Portuguese_Brazil", "Português (Brasil)", 12 }, { "Russian", "Русский", 12 },
  { "Spanish", "Español (España)", 12 }, { "Spanish_LatAm", "Español (América)", 12 },
  { "Japanese", "日本語", 202 }, { "Korean", "한국어", 302 }, { "Swedish", "Svenska", 12 },
  { "Thai", "ไทย", 502 }, { "Turkish", "Türkçe", 12 }, { "Arabic", "العربية", 602 },
}) do
  LAYOUT_BUTTONS[language[1]] = { 0, 0, 220, 50, language[2], language[3] }
end

-- ---- Hangar windows ---------------------------------------------------------------------------
-- The mech colour window sizes its patch buttons at twice this; the pilot window is its box
-- grown by 25 above and 120 below, six cells of 155 across (the traveller's entry spans two),
-- with the touch confirm button under the chosen entry.
LAYOUT_BUTTONS.hangar_color = { 0, 0, 41, 41, "" }
LAYOUT_BUTTONS.hangar_timetravel = { 0, 0, 285, 130, "" }
LAYOUT_BUTTONS.hangar_pilot = { 0, 0, 130, 130, "" }
LAYOUT_BUTTONS.pilot_select = { 0, 0, 130, 44, "Gamepad_Select_Pilot", 12 }
LAYOUT_BOXES.hangar_select = { math.floor(UI_WIDTH / 2) - 500, math.floor(UI_HEIGHT / 2) - 285, 1000, 515 }
-- The squad list: its window is this box less 25 at the top and 145 at the bottom, which hold the
-- coin tab above it and the achievements box, page arrows and gamepad hints below; two columns
-- of squad buttons 475 apart, four rows 100 apart.
LAYOUT_BOXES.hangar_select_big = { math.floor(UI_WIDTH / 2) - 487, math.floor(UI_HEIGHT / 2) - 305, 975, 610 }
LAYOUT_BOXES.hangar_select_button_box = { 0, 0, 450, 40 }
LAYOUT_BUTTONS.hangar_select = { 0, 0, 450, 40, "" }
LAYOUT_BUTTONS.hangar_ach = { 0, 0, 300, 80, "Hangar_Achievements_Title", 15 }
LAYOUT_BUTTONS.upgrade_armory_left_big = { "ui/upgrade/armory_left_big", 0, 0, false }
-- The island store's page arrows; the store places them beside its rows.
LAYOUT_BUTTONS.upgrade_armory_left = { "ui/upgrade/armory_left", 0, 0, false }
LAYOUT_BUTTONS.upgrade_armory_right = { "ui/upgrade/armory_right", 0, 0, false }
LAYOUT_BUTTONS.upgrade_armory_right_big = { "ui/upgrade/armory_right_big", 0, 0, false }
-- The achievements window: its frame is the box less the 100 below it that holds the view tabs
-- and the Done button; one icon of an achievement.
LAYOUT_BOXES.hangar_ach_display =
  { math.floor(UI_WIDTH / 2) - 505, math.floor(UI_HEIGHT / 2) - 260, 1010, 570 }
LAYOUT_BUTTONS.achievement = { 0, 0, 64, 64, "" }

-- ---- The statistics window ---------------------------------------------------------------------
-- Three columns of 380 inside a frame of 1220 x 580, centred: best games on the left, the squad
-- and pilot records in the middle, the totals on the right; Done hangs under the bottom-right
-- corner. The two record buttons straddle their panels' top edges; a list row is sized by the
-- window. On a screen narrower than 1240 it keeps 10 pixels each side and its columns narrow.
local stats_w = math.min(1220, UI_WIDTH - 20)
LAYOUT_BOXES.stat_screen =
  { math.floor((UI_WIDTH - stats_w) / 2), math.floor(UI_HEIGHT / 2) - 300, stats_w, 580 }
LAYOUT_BUTTONS.stats_squad_button = { 0, 0, 220, 32, "StatScreen_Change_Squad", 12 }
LAYOUT_BUTTONS.stats_pilot_button = { 0, 0, 220, 32, "StatScreen_Change_Pilot", 12 }
LAYOUT_BUTTONS.stats_list_button = { 0, 0, 200, 32, "Gamepad_Top_Scores", 0 }
LAYOUT_BUTTONS.stat_button = { 0, 0, 330, 88, "", 12 }

-- ---- Island regions ---------------------------------------------------------------------------
-- A region picture is drawn white and tinted by its state: a dark empty region, a red region
-- that offers a mission, a green secured one and a grey-violet lost one; each but the empty one
-- has an outline colour and a colour while the pointer is over it. The colour-blind palette
-- ("_cb") trades the red and green for orange and blue. The bare names are the empty region's
-- highlight, which the pointer never shows.
for name, colours in pairs({
  region_dark = { { 58, 66, 84, 1 }, { 58, 66, 84, 1 } },
  region_red = { { 168, 58, 52, 1 }, { 196, 120, 20, 1 } },
  region_red_OL = { { 242, 82, 78, 1 }, { 254, 192, 19, 1 } },
  region_red_highlight = { { 226, 112, 96, 1 }, { 240, 170, 70, 1 } },
  region_green = { { 62, 134, 64, 1 }, { 0, 110, 170, 1 } },
  region_green_OL = { { 100, 221, 78, 1 }, { 0, 147, 224, 1 } },
  region_green_highlight = { { 112, 190, 100, 1 }, { 70, 170, 230, 1 } },
  region_lost = { { 64, 56, 80, 1 }, { 70, 70, 70, 1 } },
  region_lost_OL = { { 126, 115, 204, 1 }, { 160, 160, 160, 1 } },
  [""] = { { 255, 255, 255, 1 }, { 255, 255, 255, 1 } },
}) do
  LAYOUT_COLORS[name] = colours[1]
  LAYOUT_COLORS[name .. "_cb"] = colours[2]
end

-- The mission box of a region: its base rectangle, the minimap panel to its right and the CEO's
-- portrait beside it (moved by half the box's growth beyond its base width). The box is centred
-- on y 180 of its own frame, and so is the minimap panel, which holds the mission's board
-- picture (512 x 403) unscaled with its tiles clear of the edges. The base height of the box
-- is the y of "map_mission_secondary"; the open box slides to "mission_info_location" (its
-- base width's left edge), the box and the panel together in the middle of the screen.
LAYOUT_BOXES.map_info = { 0, 0, 400, 300 }
LAYOUT_BOXES.map_hologram = { 0, -20, 500, 400 }
LAYOUT_LOCATIONS.map_mission_secondary = { 0, 130 }
LAYOUT_LOCATIONS.mission_info_location = {
  math.max(15, math.floor((UI_WIDTH - 898) / 2)),
  math.max(120, math.floor((UI_HEIGHT - 360) / 2) + 20),
}
-- The start button over the minimap: the diamond of "strategy/minimap_outline.png" (placed in
-- the board picture's coordinates) where the pointer finds it, in the frame of a box of base
-- width: the board picture rests in the middle of the panel, which overlaps the box by 2.
do
  local info, holo = LAYOUT_BOXES.map_info, LAYOUT_BOXES.map_hologram
  local restX = info[1] + info[3] - 2 + math.floor(holo[3] / 2) - 256
  local restY = holo[2] + math.floor(holo[4] / 2) - 202
  MAP_BUTTON = {}
  for _, p in ipairs(MINIMAP_OUTLINE) do
    MAP_BUTTON[#MAP_BUTTON + 1] = Point(p[1] + restX, p[2] + restY)
  end
end
-- The CEO's radio popup above the minimap panel: its text runs leftwards from the portrait,
-- over the box.
LAYOUT_LOCATIONS.mission_ceo_portrait = { 360, -145 }
-- The squad's panel at the bottom left of the campaign map, under the upgrade tabs: the store
-- button 25 inside it with the leave button under it, or the reward button alone in the panel
-- moved 50 lower. The store and the corporation's reward window grow out of it.
local HOLDER_X, HOLDER_Y = 20, UI_HEIGHT - 220
LAYOUT_BOXES.select_mission_holder = { HOLDER_X, HOLDER_Y, 300, 150 }
LAYOUT_BUTTONS.select_mission_store = { HOLDER_X + 25, HOLDER_Y + 25, 250, 50, "Button_Island_Store", 18 }
LAYOUT_BUTTONS.select_mission_reward = { HOLDER_X + 25, HOLDER_Y + 75, 250, 50, "Button_Claim_Reward", 18 }
LAYOUT_BUTTONS.select_mission_leave = { HOLDER_X + 25, HOLDER_Y + 85, 250, 40, "Button_Leave_Island", 15 }

-- ---- The squad between missions ----------------------------------------------------------------
-- A squad pilot's radio portrait sits on its mech's upgrade tab (added to the tab's place); the
-- corporation's CEO speaks from the top of the screen, the popup centred on this point.
LAYOUT_LOCATIONS.upgrade_tab_portrait = { 120, -10 }
LAYOUT_LOCATIONS.strategy_ceo_portrait = { math.floor(UI_WIDTH / 2), 80 }
-- The pilot news after a mission: the window's base box in the middle of the screen, the pilot's
-- portrait at its left and the close button (placed under the texts when drawn).
local NEWS_W, NEWS_H = 600, 240
local NEWS_X, NEWS_Y = math.floor((UI_WIDTH - NEWS_W) / 2), math.floor((UI_HEIGHT - NEWS_H) / 2) - 40
LAYOUT_BOXES.pilot_news = { NEWS_X, NEWS_Y, NEWS_W, NEWS_H }
LAYOUT_LOCATIONS.pilot_news_port = { NEWS_X + 30, NEWS_Y + 55 }
LAYOUT_BUTTONS.pilot_news_done = { 0, 0, 160, 60, "Gamepad_Close", 18 }

-- ---- The mech upgrade screen ------------------------------------------------------------------
-- Everything sits inside the sliding panel "upgrade_box" (UPGRADE_X, UPGRADE_Y, its width and
-- height): the pilot column on the left, the two weapon slots in the middle, the reactor right
-- of them, the armory on the right and the test drive panel under the pilot column.
-- The panel fills the room right of the tabs and under the top bar up to the size its columns
-- use (1090 x 563); on a larger screen it keeps that size, centred in the room, so that its
-- columns do not stand in one corner of an empty panel. The mech-name strip stands above the
-- panel, clear of the campaign map's top bar.
local UPGRADE_ROOM_W, UPGRADE_ROOM_H = UI_WIDTH - 190, UI_HEIGHT - 205
local UPGRADE_W, UPGRADE_H = math.min(UPGRADE_ROOM_W, 1090), math.min(UPGRADE_ROOM_H, 563)
local UPGRADE_X = 150 + math.floor((UPGRADE_ROOM_W - UPGRADE_W) / 2)
local UPGRADE_Y = 125 + math.floor((UPGRADE_ROOM_H - UPGRADE_H) / 2)
LAYOUT_BOXES.upgrade_box = { UPGRADE_X, UPGRADE_Y, UPGRADE_W, UPGRADE_H }
local function UP(x, y) return { UPGRADE_X + x, UPGRADE_Y + y } end
-- The reactor column ends at x 795 of the panel (the line "upgrade_divider_3"). Where the panel
-- is wide enough (an interface of 1280 units and more) the armory, 250 wide, stands 15 right of
-- it. On a narrower panel the armory is a slim column, 100 wide and taller, with its paging
-- buttons above and below its rows, 10 from the panel's right edge; the mouse layout then pulls
-- the weapon and reactor columns left (the code moves them by "upgrade_column_pull") until the
-- reactor ends 14 before the armory, at most by the 85 the pilot column has to spare. The
-- gamepad layout keeps its columns: its armory is the picker, which then opens in the free room
-- left of the gamepad's panel ("upgrade_picker_shift" moves the armory's places there).
local REACTOR_END = 795
local ARMORY_X, ARMORY_Y = UPGRADE_W - 280, 40
local ARMORY_W, ARMORY_H = 250, 375
local SLIM_ARMORY = ARMORY_X < REACTOR_END + 15
LAYOUT_VALUES.upgrade_column_pull = 0
LAYOUT_VALUES.upgrade_picker_shift = 30
if SLIM_ARMORY then
  ARMORY_W, ARMORY_H = 100, 420
  ARMORY_X = UPGRADE_W - ARMORY_W - 10
  LAYOUT_VALUES.upgrade_column_pull = math.max(0, math.min(85, REACTOR_END + 14 - ARMORY_X))
  LAYOUT_VALUES.upgrade_picker_shift = 30 - ARMORY_X
end

-- Above the line "upgrade_divider_4": the pilot column on the left (it moves 145 right with a
-- gamepad, where the panel starts further right), the weapon slots, the reactor; the armory on
-- the right. Below the line: the test drive panel and the health and move boosts.
-- The slots: weapon slots 0 and 1, then the pilot slot; the armory's three rows.
LAYOUT_LOCATIONS.upgrade_skillbutton0 = UP(310, 45)
LAYOUT_LOCATIONS.upgrade_skillbutton1 = UP(460, 45)
LAYOUT_LOCATIONS.upgrade_skillbutton2 = UP(32, 45)
-- The armory's rows and its paging buttons: the buttons at the right of the rows, or above and
-- below them in the slim armory.
local ROW_X, ROW_Y = ARMORY_X + 30, ARMORY_Y + 45
local STORAGE_UP = UP(ARMORY_X + 200, ARMORY_Y + 45)
local STORAGE_DOWN = UP(ARMORY_X + 200, ARMORY_Y + 300)
if SLIM_ARMORY then
  ROW_X, ROW_Y = ARMORY_X + 16, ARMORY_Y + 68
  STORAGE_UP = UP(ARMORY_X + 35, ARMORY_Y + 30)
  STORAGE_DOWN = UP(ARMORY_X + 35, ARMORY_Y + 344)
end
for r = 0, 2 do
  LAYOUT_LOCATIONS["upgrade_armory" .. r] = UP(ROW_X, ROW_Y + r * 92)
end
LAYOUT_LOCATIONS.upgrade_storage_up = STORAGE_UP
LAYOUT_LOCATIONS.upgrade_storage_down = STORAGE_DOWN
-- Inside a weapon slot: the icon (its y is also the name strip's height), and the two upgrade
-- toggles stacked under the slot.
LAYOUT_LOCATIONS.upgrade_skillimage = { 2, 30 }
LAYOUT_LOCATIONS.upgrade_upgrade_0 = { 0, 158 }
LAYOUT_LOCATIONS.upgrade_upgrade_1 = { 0, 210 }
-- The reactor's install button (the undo button sits 65 lower) and its column of cores.
LAYOUT_LOCATIONS.upgrade_button = UP(650, 100)
LAYOUT_LOCATIONS.upgrade_reactor_bubbles = UP(752, 90)
-- Section titles.
LAYOUT_LOCATIONS.pilot_header = UP(22, 8)
LAYOUT_LOCATIONS.reactor_header = UP(625, 8)
LAYOUT_LOCATIONS.reactor_header_gamepad = UP(625, 8)
LAYOUT_LOCATIONS.upgrades_header = UP(400, 388)
-- The health and move boosts (their labels stand 33 higher).
LAYOUT_LOCATIONS.upgrade_health_loc = UP(420, 460)
LAYOUT_LOCATIONS.upgrade_movement_loc = UP(580, 460)
-- The pilot's skills: three rows with a special ability, else two.
LAYOUT_LOCATIONS.upgrade_pilotskill1_3 = UP(32, 230)
LAYOUT_LOCATIONS.upgrade_pilotskill2_3 = UP(32, 277)
LAYOUT_LOCATIONS.upgrade_pilotskill3_3 = UP(32, 324)
LAYOUT_LOCATIONS.upgrade_pilotskill1_2 = UP(32, 245)
LAYOUT_LOCATIONS.upgrade_pilotskill2_2 = UP(32, 300)
-- A tab's mech, from the tab's centre.
LAYOUT_LOCATIONS.upgrade_platform_unit = { 0, -4 }
-- Tooltips.
LAYOUT_LOCATIONS.reactor_tooltip = UP(800, 60)
LAYOUT_LOCATIONS.reactor_undoTip = UP(800, 160)
LAYOUT_LOCATIONS.upgrade_healthTip = UP(730, 390)
LAYOUT_LOCATIONS.upgrade_moveTip = UP(730, 390)
LAYOUT_LOCATIONS.upgrade_classTip = UP(480, 5)
LAYOUT_LOCATIONS.upgrade_xpTip = UP(160, 190)

LAYOUT_BOXES.upgrade_skill_big = { 0, 0, 132, 150 }
LAYOUT_BOXES.upgrade_skill_small = { 0, 0, 68, 84 }
LAYOUT_BOXES.upgrade_upgrade_0 = { 0, 0, 132, 42 }
LAYOUT_BOXES.upgrade_armory = { UPGRADE_X + ARMORY_X, UPGRADE_Y + ARMORY_Y, ARMORY_W, ARMORY_H }
-- The test drive panel: its caption on the left, the button on the right.
LAYOUT_BOXES.upgrade_test = { UPGRADE_X + 50, UPGRADE_Y + UPGRADE_H - 110, 320, 90 }
LAYOUT_BOXES.upgrade_test_button = { UPGRADE_X + 235, UPGRADE_Y + UPGRADE_H - 85, 125, 40 }
LAYOUT_BOXES.reactor_box = { UPGRADE_X + 630, UPGRADE_Y + 40, 150, 330 }
LAYOUT_BOXES.reactor_box_gamepad = { UPGRADE_X + 610, UPGRADE_Y + 40, 170, 330 }
LAYOUT_BOXES.upgrade_reactor_box = { 0, 0, 85, 50 }
LAYOUT_BOXES.upgrade_undo_box = { 0, 0, 85, 40 }
LAYOUT_BOXES.upgrade_health_button = { UPGRADE_X + 420, UPGRADE_Y + 460, 132, 42 }
LAYOUT_BOXES.upgrade_movement_button = { UPGRADE_X + 580, UPGRADE_Y + 460, 132, 42 }

LAYOUT_BUTTONS.upgrade_skill = { 0, 0, 132, 150, "" }
LAYOUT_BUTTONS.upgrade_test = { UPGRADE_X + 235, UPGRADE_Y + UPGRADE_H - 85, 125, 40, "Upgrade_TestButton", 12 }
LAYOUT_BUTTONS.upgrade_reactor = { 0, 0, 85, 50, "Upgrade_Install", 12 }
LAYOUT_BUTTONS.upgrade_undo = { 0, 0, 85, 40, "Upgrade_Undo", 12 }
-- The small rename buttons beside the pilot's and the mech's names.
LAYOUT_BUTTONS.upgrade_pilotName = { UPGRADE_X + 30, UPGRADE_Y + 40, 28, 26, "" }
for i = 1, 3 do
  LAYOUT_BUTTONS["upgrade_pilotskill" .. i] = { UPGRADE_X + 32, UPGRADE_Y + 183 + i * 47, 122, 42, "" }
end
LAYOUT_BUTTONS.upgrade_storage_up = { STORAGE_UP[1], STORAGE_UP[2], 30, 30, "" }
LAYOUT_BUTTONS.upgrade_storage_down = { STORAGE_DOWN[1], STORAGE_DOWN[2], 30, 30, "" }
-- The hover areas of the health and move labels (placed over their toggles when drawn).
LAYOUT_BUTTONS.upgrade_health = { UPGRADE_X + 420, UPGRADE_Y + 427, 132, 26, "" }
LAYOUT_BUTTONS.upgrade_move = { UPGRADE_X + 580, UPGRADE_Y + 427, 132, 26, "" }

LAYOUT_TEXTS.upgrade_test_text = { "", UPGRADE_X + 150, UPGRADE_Y + UPGRADE_H - 100, 12, ALIGN_CENTER }
LAYOUT_TEXTS.upgrade_health = { "Upgrade_HealthLabel", UPGRADE_X + 420, UPGRADE_Y + 437, 12, ALIGN_LEFT }
LAYOUT_TEXTS.upgrade_move = { "Upgrade_MoveLabel", UPGRADE_X + 580, UPGRADE_Y + 437, 12, ALIGN_LEFT }
LAYOUT_TEXTS.upgrade_pilotName = { "", UPGRADE_X + 95, UPGRADE_Y + 182, 12, ALIGN_CENTER }
LAYOUT_TEXTS.upgrade_pilotRank = { "", UPGRADE_X + 90, UPGRADE_Y + 200, 9, ALIGN_CENTER }

LAYOUT_LINES.upgrade_divider_weapons = { UPGRADE_X + 290, UPGRADE_Y + 40, UPGRADE_X + 290, UPGRADE_Y + 370 }
LAYOUT_LINES.upgrade_divider_1 = { UPGRADE_X + 32, UPGRADE_Y + 221, UPGRADE_X + 160, UPGRADE_Y + 221 }
LAYOUT_LINES.upgrade_divider_2 = { UPGRADE_X + 615, UPGRADE_Y + 40, UPGRADE_X + 615, UPGRADE_Y + 370 }
LAYOUT_LINES.upgrade_divider_3 = { UPGRADE_X + 795, UPGRADE_Y + 40, UPGRADE_X + 795, UPGRADE_Y + 370 }
LAYOUT_LINES.upgrade_divider_4 = { UPGRADE_X + 22, UPGRADE_Y + 380, UPGRADE_X + ARMORY_X - 15, UPGRADE_Y + 380 }
-- ---- The hangar ---------------------------------------------------------------------------------
-- The hangar places its bar's start and back buttons itself; the other controls belong to its
-- panels, which place them too. The squad and builder panel fills the right half of the screen.
LAYOUT_BUTTONS.hangar_start = { 0, 0, 210, 77, "Button_Hangar_Start", 20 }
LAYOUT_BUTTONS.hangar_back = { 0, 0, 210, 77, "Button_Hangar_Back", 20 }
LAYOUT_BUTTONS.hangar_squad = { 0, 0, 412, 40, "Hangar_Select", 12 }
LAYOUT_BUTTONS.hangar_pilots = { 0, 0, 412, 40, "Button_Hangar_Pilot", 12 }
LAYOUT_BUTTONS.hangar_random_pilot = { 0, 0, 44, 44, "" }
LAYOUT_BUTTONS.hangar_mech = { 0, 0, 120, 120, "" }
LAYOUT_BUTTONS.hangar_reroll_small = { 0, 0, 205, 40, "TipTitle_BalancedRoll", 12 }
LAYOUT_BUTTONS.hangar_reroll_chaos = { 0, 0, 205, 40, "TipTitle_ChaosRoll", 12 }
LAYOUT_BUTTONS.hangar_recustom = { 0, 0, 412, 40, "Customize_Title", 12 }
LAYOUT_BUTTONS.hangar_travelmech = { 0, 0, 44, 44, "" }
LAYOUT_BUTTONS.hangar_info = { 0, 0, 24, 24, "" }
LAYOUT_BUTTONS.hangar_custommech = { 0, 0, 80, 80, "" }
