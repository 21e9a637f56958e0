-- Checks from the scripts' side what the game's environment registers: every constant, the
-- Point operators, the record defaults and the list accessors. Prints one line per failure
-- ("FAIL <what>: <detail>", check_helpers.lua) and nothing else.

-- Constants of the basic environment and of the game, name = value.
local numbers = {
  ALIGN_RIGHT = 0, ALIGN_CENTER = 1, ALIGN_CENTER_ALL = 3, ALIGN_LEFT = 2,
  DIR_UP = 0, DIR_DOWN = 2, DIR_LEFT = 3, DIR_RIGHT = 1, DIR_NONE = 4, DIR_START = 0,
  DIR_TOTAL = 4, DIR_END = 3, DIR_ANY = 4, DIR_FLIP = 6,
  NULL = 0, INT_MAX = 2147483647,
  ANIM_REVERSE = 4, ANIM_DELAY = 2, ANIM_NO_DELAY = 1,
  OBJ_STANDARD = 0, OBJ_FAILED = 1, OBJ_COMPLETE = 2,
  NAME_SECOND = 3, NAME_FIRST = 2, NAME_NORMAL = 0, NAME_REVERSE = 4,
  CRACK_TENTACLE = 1, CRACK_LAVA = 0,
  DIFF_EASY = 0, DIFF_HARD = 2, DIFF_NORMAL = 1, DIFF_UNFAIR = 3,
  ENV_EFFECT = -10, POPULATED = 1, UNPOPULATED = 0, TOTAL = 2, INVALID_NODE = 4294967295,
  PATH_PROJECTILE = 3, PATH_FLYER = 1, PATH_GROUND = 0, PATH_MASSIVE = 2, PATH_PHASING = 9,
  PATH_BURROWER = 7, PATH_ROADRUNNER = 4,
  ZONE_NONE = 0, ZONE_DIR = 1, ZONE_ALL = 2, ZONE_CUSTOM = 3,
  TEAM_PLAYER = 1, TEAM_MECH = 4, TEAM_ENEMY = 6, TEAM_ENEMY_MAJOR = -1, TEAM_NONE = 2,
  TEAM_ANY = 2, TEAM_BOTS = 8,
  FACTION_DEFAULT = 0, FACTION_BOTS = 1, FACTION_TOTAL = 2,
  EFFECT_NONE = 0, EFFECT_CREATE = 1, EFFECT_REMOVE = 2,
  TERRAIN_WATER = 3, TERRAIN_BUILDING = 1, TERRAIN_ROAD = 0, TERRAIN_RUBBLE = 2,
  TERRAIN_MOUNTAIN = 4, TERRAIN_SAND = 7, TERRAIN_FOREST = 6, TERRAIN_ACID = 12,
  TERRAIN_FIRE = 11, TERRAIN_ICE = 5, TERRAIN_HOLE = 9, TERRAIN_LAVA = 14,
  FONT_MODE_NORMAL = 0, FONT_MODE_LARGE = 1, FONT_MODE_PHONE = 2,
  IMPACT_NULL = 0, IMPACT_METAL = 1, IMPACT_ROCK = 2, IMPACT_FLESH = 3, IMPACT_BLOB = 5,
  IMPACT_INSECT = 4, IMPACT_SHIELD = 6, IMPACT_WATER = 7,
  REWARD_POD = 3, REWARD_POWER = 1, REWARD_REP = 0, REWARD_TECH = 2,
  DAMAGE_DEATH = 1000, DAMAGE_ZERO = 500, SERIOUSLY_JUST_ONE = 3626,
  PAWN_ID_CEO = 2000, PAWN_ID_ARCHIVE = 2001, PAWN_ID_RST = 2002, PAWN_ID_PINNACLE = 2003,
  PAWN_ID_MECH = 1000,
  FULL_DELAY = -1, PROJ_DELAY = -2, NO_DELAY = 0,
  EVENT_SPAWNBLOCKED = 16, EVENT_ENEMY_KILLED = 2, EVENT_MOUNTAIN_DESTROYED = 3,
  EVENT_ACID_DESTROYED = 18, EVENT_REPAIR_PICKUP = 72, EVENT_REPAIR_UNDO = 73,
  LEADER_NONE = 0, LEADER_HEALTH = 1, LEADER_VINES = 2, LEADER_REGEN = 4, LEADER_ARMOR = 5,
  LEADER_EXPLODE = 6, LEADER_BOSS = 7, LEADER_TENTACLE = 8, LEADER_FIRE = 10,
  LEADER_NECRO = 12, LEADER_SPIDER = 9, LEADER_BOOSTED = 11,
  BLOCKED_NONE = 0, BLOCKED_TEMP = 1, BLOCKED_PERM = 2,
  LAYER_FLOOR = 3, LAYER_FRONT = 1, LAYER_BACK = 2, LAYER_LESS_BACK = 4, LAYER_SKY = 0,
  RAIN_SNOW = 2, RAIN_ACID = 1, RAIN_NORMAL = 0,
  FADE_IN = 0, FADE_OUT = 1, FADE_EXPLODE = 2,
  DIFF_MOD_NONE = 0, DIFF_MOD_EASY = 1, DIFF_MOD_HARD = 2,
  QUEST_BUILDINGS = 2, QUEST_MECH = 1, QUEST_OBJECTIVES = 0, QUEST_REPUTATION = 3,
  QUEST_POWER = 4,
  SQUAD_ARCHIVE_A = 0, SQUAD_RUST_A = 1, SQUAD_PINNACLE_A = 2, SQUAD_DETRITUS_A = 3,
  SQUAD_ARCHIVE_B = 4, SQUAD_RUST_B = 5, SQUAD_PINNACLE_B = 6, SQUAD_DETRITUS_B = 7,
  SQUAD_SECRET = 10, ADVANCED_SQUAD_1 = 11, ADVANCED_SQUAD_2 = 12, ADVANCED_SQUAD_3 = 13,
  ADVANCED_SQUAD_4 = 14, ADVANCED_SQUAD_5 = 15, ADVANCED_SQUAD_6 = 16, ADVANCED_SQUAD_7 = 17,
  SEX_MALE = 0, SEX_XENO = 3, SEX_AI = 4, SEX_FEMALE = 1, SEX_NEUTRAL = 2,
  TIER_NORMAL = 0, TIER_ALPHA = 1, TIER_BOSS = 2,
}
for name, want in pairs(numbers) do
  expect(name, type(_G[name]) == "number" and _G[name] or type(_G[name]), want)
end
expect("EFFECT_DEADLY", EFFECT_DEADLY, true)
expect("EFFECT_WARNING", EFFECT_WARNING, false)
expect("NULL is not nil", NULL ~= nil, true)
expect("INVALID_NODE is not -1", INVALID_NODE ~= -1, true)
expect("TEAM_ANY equals TEAM_NONE", TEAM_ANY == TEAM_NONE, true)

local function point(what, p, x, y)
  check(what, function()
    if p.x ~= x or p.y ~= y then
      fail(what, "got (" .. p.x .. ", " .. p.y .. "), want (" .. x .. ", " .. y .. ")")
    end
  end)
end

point("VEC_UP", VEC_UP, 0, -1)
point("VEC_DOWN", VEC_DOWN, 0, 1)
point("VEC_RIGHT", VEC_RIGHT, 1, 0)
point("VEC_LEFT", VEC_LEFT, -1, 0)

local BIG = 3.4028235e38
local colors = {
  COLOR_WHITE = { 255, 255, 255 }, COLOR_GRAY = { 125, 125, 125 },
  COLOR_DARK_GRAY = { 75, 75, 75 }, COLOR_BLACK = { 0, 0, 0 }, COLOR_BROWN = { 139, 69, 19 },
  COLOR_RED = { 255, 50, 50 }, COLOR_GREEN = { 50, 255, 50 }, COLOR_PURPLE = { 255, 50, 255 },
  COLOR_BLUE = { 50, 50, 255 }, COLOR_ORANGE = { 255, 127, 0 }, COLOR_YELLOW = { 255, 255, 50 },
  COLOR_NONE = { BIG, BIG, BIG }, COLOR_PURPLE_STRAT = { 101, 92, 163 },
  COLOR_PURPLE_LIGHT = { 210, 183, 255 }, COLOR_RED_RUST = { 156, 76, 76 },
  COLOR_BLUE_DARK = { 13, 15, 23 }, COLOR_BLUE_LIGHT = { 73, 92, 121 },
  COLOR_CB_BLUE = { 0, 147, 224 }, COLOR_CB_RED = { 227, 65, 63 },
  COLOR_CB_ORANGE = { 254, 192, 19 }, COLOR_CB_WHITE = { 243, 255, 238 },
}
for name, rgb in pairs(colors) do
  check(name, function()
    local c = _G[name]
    -- the channels are single-precision floats
    local near = function(a, b) return math.abs(a - b) <= math.abs(b) * 1e-7 end
    if not (near(c.r, rgb[1]) and near(c.g, rgb[2]) and near(c.b, rgb[3]) and c.a == 1) then
      fail(name, "got (" .. c.r .. ", " .. c.g .. ", " .. c.b .. ", " .. c.a .. ")")
    end
  end)
end

-- Point operators.
check("Point operators", function()
  point("Point()", Point(), -2147483647, -2147483647)
  expect("Point() ~= Point(0, 0)", Point() ~= Point(0, 0), true)
  point("(3, -2) * 2", Point(3, -2) * 2, 6, -4)
  expect("(1, 1) - (1, 1) == (0, 0)", Point(1, 1) - Point(1, 1) == Point(0, 0), true)
  point("(1, 2) + (3, 4)", Point(1, 2) + Point(3, 4), 4, 6)
  expect("GetString", Point(1, -2):GetString(), "Point( 1, -2 )")
  expect("GetLuaString", Point(1, -2):GetLuaString(), "Point( 1, -2 )")
  expect("Manhattan", Point(0, 0):Manhattan(Point(-3, 4)), 7)
end)

check("utility functions", function()
  expect("GetDirection (2, -2)", GetDirection(Point(2, -2)), DIR_UP)
  expect("GetDirection (-3, 1)", GetDirection(Point(-3, 1)), DIR_LEFT)
  expect("GetDirection (0, 0)", GetDirection(Point(0, 0)), DIR_NONE)
  expect("random_int(5, 5)", random_int(5, 5), 5)
  expect("random_int(0)", random_int(0), 0)
  expect("random_bool(0)", random_bool(0), false)
  expect("random_bool(1, 0)", random_bool(1, 0), false)
  local n = GL_Color(255, 0, 0):Normalize()
  expect("Normalize", n.r == 1 and n.g == 0 and n.b == 0 and n.a == 1, true)
end)

-- Record defaults.
check("Rect2D()", function()
  local r = Rect2D()
  expect("Rect2D()", r.x == -1 and r.y == -1 and r.w == -1 and r.h == -1, true)
end)
check("Text()", function()
  local t = Text()
  expect("Text() text", t.text, "")
  point("Text() pos", t.pos, 0, 0)
  expect("Text() size", t.size, 5)
  expect("Text() align", t.align, 2)
  expect("Text() width", t.width, 2147483647)
end)
check("Button()", function()
  local b = Button()
  expect("Button() image", b.image, "")
  expect("Button() label", b.label, "")
  point("Button() pos", b.pos, 0, 0)
  local h = b.hitstats
  expect("Button() hitstats", h.x == -1 and h.y == -1 and h.w == -1 and h.h == -1, true)
  local r = Button(Rect2D(3, 4, 5, 6), "Label")
  point("Button(rect, label) pos", r.pos, 3, 4)
  expect("Button(rect, label) label", r.label, "Label")
  local i = Button("img.png", Point(7, 8), true)
  expect("Button(image, pos, flag) image", i.image, "img.png")
  point("Button(image, pos, flag) pos", i.pos, 7, 8)
end)
check("GL_Color()", function()
  local c = GL_Color()
  expect("GL_Color()", c.r == 1 and c.g == 1 and c.b == 1 and c.a == 1, true)
end)
check("Requirement()", function()
  local r = Requirement()
  expect("Requirement() level", r.level, 1)
  expect("Requirement() required", r.required, false)
  expect("Requirement() skill", r.skill, "")
  expect("Requirement() Text", r.Text, "")
end)
check("Choice()", function()
  local c = Choice()
  expect("Choice() text", c.text, "")
  expect("Choice() bHidden", c.bHidden, false)
  expect("Choice() req level", c.req.level, 1)
end)
check("TipData", function()
  expect("TipData() valid", TipData():IsValid(), false)
  expect("TipData('', 'x') valid", TipData("", "x"):IsValid(), false)
  expect("TipData('a', 'x') valid", TipData("a", "x"):IsValid(), true)
end)
check("Cost", function()
  expect("Cost()", Cost().money == 0 and Cost().bones == 0, true)
  local c = Cost(5)
  expect("Cost(5)", c.money == 5 and c.bones == 0, true)
  c = Cost(5, 2)
  expect("Cost(5, 2)", c.money == 5 and c.bones == 2, true)
end)
check("PilotSkill", function()
  local s = PilotSkill()
  expect("PilotSkill()", s.name == "" and s.desc == "", true)
  s = PilotSkill("Name", "Desc")
  expect("PilotSkill(name, desc)", s.name == "Name" and s.desc == "Desc", true)
end)
check("PilotInfo", function()
  local p = PilotInfo("Pilot_A", "Ann", 3, 1, 2)
  expect("PilotInfo", p.type == "Pilot_A" and p.name == "Ann" and p.xp == 3 and
         p.skill1 == 1 and p.skill2 == 2, true)
end)
check("VoiceEvent", function()
  local v = VoiceEvent("Mission_Start", 1, 2)
  expect("VoiceEvent", v.id == "Mission_Start" and v.pawn1 == 1 and v.pawn2 == 2, true)
end)
check("JoyRumble", function()
  local j = JoyRumble()
  expect("JoyRumble()", j.mag == 0 and j.length == 0, true)
  j = JoyRumble(0.5, 200)
  expect("JoyRumble(mag, length)", j.mag == 0.5 and j.length == 200, true)
end)

-- List accessors.
check("PointList", function()
  local l = PointList()
  expect("new PointList size", l:size(), 0)
  expect("new PointList empty", l:empty(), true)
  l:push_back(Point(1, 2))
  l:push_back(Point(3, 4))
  point("PointList index(2)", l:index(2), 3, 4)
  point("PointList back", l:back(), 3, 4)
  l:erase(1)
  point("PointList after erase(1)", l:index(1), 3, 4)
end)
check("IntList", function()
  local l = IntList()
  l:push_back(4) l:push_back(5) l:push_back(6)
  l:erase(2)
  expect("IntList size after erase(2)", l:size(), 2)
  expect("IntList index(1)", l:index(1), 4)
  expect("IntList index(2)", l:index(2), 6)
  expect("IntList back", l:back(), 6)
  expect("IntList empty", l:empty(), false)
end)
check("UIntList", function()
  local l = UIntList()
  l:push_back(4294967295)
  expect("UIntList index(1)", l:index(1), 4294967295)
  expect("UIntList size", l:size(), 1)
end)
for _, case in ipairs({
  { "index(0)", function(l) return l:index(0) end },
  { "index(size + 1)", function(l) return l:index(2) end },
  { "erase(0)", function(l) l:erase(0) end },
  { "erase(size + 1)", function(l) l:erase(2) end },
  { "back of an empty list", function() return IntList():back() end },
}) do
  local l = IntList()
  l:push_back(7)
  raises("IntList " .. case[1], function() return case[2](l) end)
  expect("IntList untouched after " .. case[1], l:size() == 1 and l:index(1) == 7, true)
end

