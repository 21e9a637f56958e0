// The board-state block: what is written for each tile and list, what reading rebuilds, and
// how damaged blocks are refused without touching the board.
#include <gtest/gtest.h>

#include <optional>

#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_fixture.h"
#include "board/state_text.h"
#include "units/pawn_factory.h"

namespace {

// The game's classes too: a pilot's record names it in the fonts of its language.
class BoardState : public GameBoardTest {
 protected:
  // The base set-up runs first, then `board` gets its 8 by 8 grid. `other` is not sized here: it
  // takes its size from the block it reads, or from a test that wants to see an earlier size
  // replaced or kept.
  void SetUp() override {
    BoardTest::SetUp();
    board.SetSize(Point(8, 8));
  }
  // Both boards and both emerge queues are emptied while the fixture is still up. The shared
  // battle state is reset after them, and the base fixture's tear-down comes last, mirroring
  // SetUp.
  void TearDown() override {
    board.ClearBoard();
    other.ClearBoard();
    board.ClearEmergeQueue();
    other.ClearEmergeQueue();
    ResetBattleModelState();
    BoardTest::TearDown();
  }
  // Reads the text into `other`.
  bool Read(const std::string& text) { return other.ReadState(RunText(text)); }

  // `board` is filled and written, `other` reads the text. With two objects, a value seen in
  // `other` after a read can't be one that was simply left behind in the writer.
  Board board;
  Board other;
};

// The whole text is compared, so the order of the keys, the blanks and the line breaks are all
// part of the format. Tiles with nothing on them write no record, which is why 64 tiles give an
// empty map.
TEST_F(BoardState, EmptyRoadBoardWritesEmptyListsAndNoOptionalKeys) {
  const std::string text = WriteBlock(board, true);
  EXPECT_EQ(text,
            "T = {[\"version\"] = 7, [\"dimensions\"] = Point( 8, 8 ), [\"name\"] = \"\", "
            "[\"enemy_kills\"] = 0, \n[\"map\"] = {},\n[\"spawns\"] = {},\n[\"spawn_ids\"] = "
            "{},\n[\"spawn_points\"] = {},\n[\"zones\"] = {},\n[\"tags\"] = {},\n[\"pawn_count\"] "
            "= 0, [\"blocked_points\"] = {},\n[\"blocked_type\"] = {},\n}\n");
  // The text is also run as Lua and the optional keys are looked up in the table. The comparison
  // above doesn't stop the test, so a key that appears by mistake is named here even when the
  // texts differ.
  const LuaTable t = RunText(text);
  for (const char* absent : {"pod", "secret", "rain", "rain_type", "teleports", "cave_tiles"})
    EXPECT_FALSE(t.Exists(absent)) << absent;
}

// A block may leave out its dimensions. `other` starts at 3 by 5, so 8 by 8 can only come from the
// reader's default and not from the size before; (7, 7) is then the last valid point and (8, 0)
// lies just outside.
TEST_F(BoardState, BlockWithoutDimensionsReadsAsEightByEight) {
  other.SetSize(Point(3, 5));
  ASSERT_TRUE(Read("T = { map = {} }"));
  EXPECT_EQ(other.GetSize(), Point(8, 8));
  EXPECT_TRUE(other.IsValid(Point(7, 7)));
  EXPECT_FALSE(other.IsValid(Point(8, 0)));
}

// A tile isn't written for these three values alone: the map stays empty and the reader's tile has
// the default again, which is -1 for looper, 0 for grappled and an empty used_item.
TEST_F(BoardState, RoadStateThatDoesNotCountIsNotWritten) {
  struct Case {
    const char* what;
    // Plain function pointers are enough because the lambdas in the table capture nothing; a
    // lambda with a capture would not convert to them.
    void (*set)(BoardSpace&);
    bool (*has)(const BoardSpace&);
  };
  const Case cases[] = {
      {"looper", [](BoardSpace& t) { t.looper = 3; },
       [](const BoardSpace& t) { return t.looper != -1; }},
      {"web count", [](BoardSpace& t) { t.grappled = 2; },
       [](const BoardSpace& t) { return t.grappled != 0; }},
      {"used item", [](BoardSpace& t) { t.state.used_item = "Item_Mine_used"; },
       [](const BoardSpace& t) { return !t.state.used_item.empty(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetSize keeps the board when the size doesn't change, so 8 by 8 alone would leave the last
    // case's value on (2, 3). Going through 0 by 0 forces a new grid for each case.
    board.SetSize(Point(0, 0));
    board.SetSize(Point(8, 8));
    c.set(board.GetSpace(2, 3));
    const std::string text = WriteBlock(board, true);
    EXPECT_NE(text.find("[\"map\"] = {},"), std::string::npos) << text;
    ASSERT_TRUE(Read(text));
    EXPECT_FALSE(c.has(other.GetSpace(2, 3)));
  }
}

TEST_F(BoardState, SmokeIsWrittenTwiceAndReadOnce) {
  board.GetSpace(1, 1).state.smoke = true;
  const std::string text = WriteBlock(board, false);
  // Only one tile has smoke, so both hits belong to its record. The two pairs hold the same value,
  // so the table comes out the same whichever of them Lua assigns last.
  EXPECT_EQ(Count(text, "[\"smoke\"] = 1"), 2) << text;
  ASSERT_TRUE(Read(text));
  EXPECT_TRUE(other.IsSmoke(Point(1, 1)));
}

// Health is written in its shortest form. The building at 3 of 3 writes only health_max, and the
// reader takes the value from it; the mountain at 1 of 2 needs health_min as well. Reading gives 3
// of 3 and 1 of 2 again.
TEST_F(BoardState, HealthKeysFollowTerrainAndDamage) {
  BoardSpace& building = board.GetSpace(1, 1);
  building.state.terrain = TERRAIN_BUILDING;
  building.health = ValueBar(3);
  BoardSpace& mountain = board.GetSpace(4, 4);
  mountain.state.terrain = TERRAIN_MOUNTAIN;
  mountain.health = ValueBar(1, 2);
  const std::string text = WriteBlock(board, false);
  // The expected text runs from the location to the closing brace, so it also shows that no
  // further key, such as a health_min for the undamaged building, slips into the record.
  const std::string buildingRecord =
      "[\"loc\"] = Point( 1, 1 ), [\"terrain\"] = 1, "
      "[\"populated\"] = 1, [\"health_max\"] = 3, },";
  const std::string mountainRecord =
      "[\"loc\"] = Point( 4, 4 ), [\"terrain\"] = 4, "
      "[\"health_max\"] = 2, [\"health_min\"] = 1, },";
  EXPECT_NE(text.find(buildingRecord), std::string::npos) << text;
  EXPECT_NE(text.find(mountainRecord), std::string::npos) << text;
  ASSERT_TRUE(Read(text));
  EXPECT_EQ(other.GetSpace(1, 1).health.GetValue(), 3);
  EXPECT_EQ(other.GetSpace(1, 1).health.GetMax(), 3);
  EXPECT_TRUE(other.GetSpace(1, 1).IsPowered());
  EXPECT_EQ(other.GetSpace(4, 4).health.GetValue(), 1);
  EXPECT_EQ(other.GetSpace(4, 4).health.GetMax(), 2);
}

// Walls are written as the list of the sides that have one, counted from 0: {false, true, false,
// true} becomes {1, 3, }. The sides missing from the list must read back as open, so all four are
// checked.
TEST_F(BoardState, WallsComeBackOnTheirSidesOnly) {
  BoardSpace& tile = board.GetSpace(3, 3);
  tile.walls = {false, true, false, true};
  const std::string text = WriteBlock(board, true);
  EXPECT_NE(text.find("[\"walls\"] = {1, 3, },"), std::string::npos) << text;
  ASSERT_TRUE(Read(text));
  const BoardSpace& back = other.GetSpace(3, 3);
  EXPECT_FALSE(back.HasWall(0));
  EXPECT_TRUE(back.HasWall(1));
  EXPECT_FALSE(back.HasWall(2));
  EXPECT_TRUE(back.HasWall(3));
}

// A unit named in a tile's record is made from its type alone. The record asks for team 1, yet the
// unit comes out in TEAM_ENEMY, so a team key beside `pawn` has no effect.
TEST_F(BoardState, MapUnitTakesItsTypesDefaultTeam) {
  ASSERT_TRUE(Read("T = { map = { { loc = Point(2, 5), pawn = \"Wall\", team = 1 } } }"));
  Pawn* unit = other.GetPawn(Point(2, 5));
  // The assertion ends the test on a missing unit, before the pointer is used below.
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->GetType(), "Wall");
  EXPECT_EQ(unit->GetTeam(), TEAM_ENEMY);
  EXPECT_EQ(other.GetPawnList().size(), 1u);
}

TEST_F(BoardState, WeatherThatRanOutIsKeptAndNoWeatherIsNotWritten) {
  // `other` gets an amount and a kind that differ from those of `board`, so that weather kept,
  // weather replaced and weather cleared by the read can be told apart.
  other.SetWeather(3, RAIN_SNOW, Point(1, 1), Point(4, 4), 5.0f);
  board.SetWeather(2, RAIN_ACID, Point(0, 0), Point(8, 8), 5.0f);
  board.weather.stopped = true;
  std::string text = WriteBlock(board, false);
  EXPECT_NE(text.find("[\"rain\"] = 2, [\"rain_type\"] = -1, "), std::string::npos) << text;
  // Stopped weather is written with its amount but with type -1. Reading that leaves the weather
  // of `other` as it was, 3 of snow, and doesn't bring in the 2.
  ASSERT_TRUE(Read(text));
  EXPECT_EQ(other.weather.GetAmount(), 3);
  EXPECT_EQ(other.weather.kind, RAIN_SNOW);

  board.StopWeather();
  text = WriteBlock(board, false);
  // Searching for the bare word covers both rain and rain_type. Missing keys mean something else
  // than type -1: the read below clears the weather of `other` to amount 0 and kind 0.
  EXPECT_EQ(text.find("rain"), std::string::npos) << text;
  ASSERT_TRUE(Read(text));
  EXPECT_EQ(other.weather.GetAmount(), 0);
  EXPECT_EQ(other.weather.kind, 0);
}

// Fills the board with a bit of everything a block can hold, writes it, reads it into `other` and
// writes that again. A new saved field should be set here too, with a value that differs from its
// default, or its loss on the way would go unseen.
TEST_F(BoardState, SavedBattleReadsBackToTheSameText) {
  board.mapName = "grass_test";
  board.enemy_kills = 3;
  BoardSpace& tile = board.GetSpace(2, 2);
  tile.state.terrain = TERRAIN_FOREST;
  tile.state.fire = FireState::kForest;
  board.GetSpace(5, 1).state.acid = true;
  board.GetSpace(5, 1).acid_pool = 2;
  // A tile is written only with content: here the acid that put out the fire its undo copy
  // still holds.
  board.GetSpace(6, 6).state.acid = true;
  board.GetSpace(6, 6).acid_pool = 1;
  board.GetSpace(6, 6).undo.active = true;
  board.GetSpace(6, 6).undo.fire = FireState::kBurning;
  Pawn* mech = gPawnFactory.CreatePawn("PunchMech", TEAM_PLAYER);
  mech->SetMech();
  // The current value differs from the maximum, so that a reader mixing up the two, or filling the
  // unit up to full health, changes the second text.
  mech->state.health = ValueBar(2, 3);
  board.AddPawn(mech, Point(1, 4));
  Pawn* enemy = gPawnFactory.CreatePawn("Scorpion1", TEAM_ENEMY);
  enemy->state.bOnFire = true;
  board.AddPawn(enemy, Point(6, 3));
  board.AddZone("deployment");
  board.AddZonePoint("deployment", Point(1, 1));
  board.AddZone("enemy");
  board.AddZonePoint("enemy", Point(6, 2));
  board.AddTag("generic");
  board.BlockSpawn(Point(3, 0), 2);
  board.teleports = {Point(0, 7), Point(7, 0)};
  // One entry for each of the two pads. The second is -1, the value that stands for no entry, and
  // has to survive the round trip like the 9.
  board.tele_history = {9, -1};
  board.podPoint = Point(4, 4);
  board.GetSpace(4, 4).state.pod = PodState::kOnBoard;
  // Every pod state keeps the number saves have always held, on a tile and in its undo copy.
  board.GetSpace(3, 5).state.pod = PodState::kDestroyed;
  // With this tile, (4, 4) and (3, 5) the board holds each of the three pod states once, which the
  // search for the numbers 1, 2 and 3 below relies on.
  board.GetSpace(5, 6).state.pod = PodState::kSecured;
  // The undo copy of a tile is written with the tile: here the pod before it was destroyed.
  board.GetSpace(3, 5).undo.active = true;
  board.GetSpace(3, 5).undo.pod = PodState::kOnBoard;

  const std::string text = WriteBlock(board, true);
  for (const char* pod : {"[\"pod\"] = 1,", "[\"pod\"] = 2,", "[\"pod\"] = 3,"})
    EXPECT_NE(text.find(pod), std::string::npos) << pod;
  ASSERT_TRUE(Read(text));
  // Equal texts prove only that the reader and the writer agree. A value the writer left out both
  // times would pass as well, so the checks below look at the values in `other` themselves.
  EXPECT_EQ(WriteBlock(other, true), text);
  EXPECT_EQ(other.GetSpace(3, 5).GetPod(), PodState::kDestroyed);
  EXPECT_EQ(other.GetSpace(5, 6).GetPod(), PodState::kSecured);
  EXPECT_EQ(other.GetSpace(3, 5).undo.pod, PodState::kOnBoard);
  // The tile's acid is written under the key poison. There is no fire key between terrain and
  // poison, since the tile itself no longer burns; the fire stands only inside undo_state.
  EXPECT_NE(text.find("[\"loc\"] = Point( 6, 6 ), [\"terrain\"] = 0, [\"poison\"] = 1, "
                      "[\"acid_pool\"] = 1, [\"undo_state\"] = {[\"fire\"] = 1, "),
            std::string::npos)
      << text;
  EXPECT_TRUE(other.GetSpace(6, 6).undo.active);
  EXPECT_EQ(other.GetSpace(6, 6).undo.fire, FireState::kBurning);
  EXPECT_EQ(other.GetSpace(2, 2).state.fire, FireState::kForest);
  // The count is asserted before the units are looked up by point, because the results of those
  // lookups are used without a null check.
  ASSERT_EQ(other.GetPawnList().size(), 2u);
  EXPECT_EQ(other.GetPawn(Point(1, 4))->GetType(), "PunchMech");
  EXPECT_TRUE(other.GetPawn(Point(6, 3))->state.bOnFire);
  EXPECT_EQ(other.zoneNames, (std::vector<std::string>{"deployment", "enemy"}));
  EXPECT_EQ(other.teleports, board.teleports);
  EXPECT_EQ(other.podPoint, Point(4, 4));
  EXPECT_EQ(other.spawnBlocks[Point(3, 0)], 2);
}

TEST_F(BoardState, BoardLevelPodAndSecretOverwriteTheTiles) {
  // A pod in a tile's record marks that tile only. The board's podPoint stays at (-1, -1), as it
  // isn't worked out from the tiles.
  ASSERT_TRUE(Read("T = { map = { { loc = Point(2, 2), pod = 1 } } }"));
  EXPECT_EQ(other.podPoint, Point(-1, -1));
  EXPECT_TRUE(other.IsPod(Point(2, 2)));
  // The key at the board's level is what sets podPoint. It may name another tile than the record
  // does: here (5, 5) against (2, 2), and podPoint follows the key.
  ASSERT_TRUE(Read("T = { map = { { loc = Point(2, 2), pod = 1 } }, pod = Point(5,5) }"));
  EXPECT_EQ(other.podPoint, Point(5, 5));
}

// Lists paired by index are read to the shorter one; a missing id is -1, a missing block 0.
TEST_F(BoardState, PairedListsOfDifferentLengthsStayPaired) {
  ASSERT_TRUE(Read(
      "T = { spawns = { \"Scorpion1\", \"Hornet1\", \"Beetle1\" }, spawn_ids = { 40 },"
      " spawn_points = { Point(1,1), Point(2,2) }, blocked_points = { Point(3,3), Point(4,4) },"
      " blocked_type = { 1 } }"));
  // Three types and two points make two units, so Beetle1 is dropped for want of a point. Hornet1
  // is kept although the only id, 40, went to Scorpion1. The sizes are asserted first because the
  // entries are indexed next.
  ASSERT_EQ(other.emergeQueue.size(), 2u);
  ASSERT_EQ(other.emergePoints.size(), 2u);
  EXPECT_EQ(other.emergeQueue[0]->GetId(), 40);
  EXPECT_EQ(other.emergeQueue[1]->GetId(), -1);
  EXPECT_EQ(other.emergeQueue[1]->GetType(), "Hornet1");
  // Reading the queue also marks the tile of each point, here the second one. No map record in the
  // block does this.
  EXPECT_TRUE(other.GetSpace(2, 2).emerging);
  EXPECT_EQ(other.spawnBlocks[Point(3, 3)], 1);
  EXPECT_EQ(other.spawnBlocks[Point(4, 4)], 0);
}

// The reader fits the history to the number of pads. With two pads a missing or empty list becomes
// {-1, -1}, { 7 } is filled up to {7, -1}, and of { 7, 8, 9, 10 } only {7, 8} is kept.
TEST_F(BoardState, TeleportHistoryHasOneEntryPerPad) {
  struct Case {
    const char* history;
    std::vector<int> expected;
  };
  const Case cases[] = {{"", {-1, -1}},
                        {"tele_history = {},", {-1, -1}},
                        {"tele_history = { 7 },", {7, -1}},
                        {"tele_history = { 7, 8, 9, 10 },", {7, 8}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.history);
    ASSERT_TRUE(
        Read(std::string("T = { teleports = { Point(1,1), Point(6,6) }, ") + c.history + " }"));
    EXPECT_EQ(other.tele_history, c.expected);
    // The block has no map, so the tile's mark as a teleporter comes from the list of pads alone.
    EXPECT_EQ(other.GetSpace(1, 1).teleporter, 1);
  }
}

// A unit saved off the board (burrowed, adopted) is added where it was: no site is chosen.
TEST_F(BoardState, UnitSavedOffTheBoardStaysOff) {
  ASSERT_TRUE(
      Read("T = { map = { { loc = Point(0,0), terrain = 6 }, { loc = Point(1,0), terrain = 6 } },"
           " pawn_count = 1, pawn1 = { type = \"Scorpion1\", iTeamId = 6, location = Point(-1,-1),"
           " health = 3, max_health = 3 } }"));
  ASSERT_EQ(other.GetPawnList().size(), 1u);
  // The unit belongs to the board's list although it stands on no tile. Adding a unit without a
  // point picks a spawn site, so the reader must not treat (-1, -1) as a missing point.
  EXPECT_EQ(other.GetPawnList()[0]->GetSpace(), Point(-1, -1));
  EXPECT_EQ(other.GetSpace(0, 0).GetTerrain(), TERRAIN_FOREST);
  EXPECT_EQ(other.GetSpace(1, 0).GetTerrain(), TERRAIN_FOREST);
  // A site picked by mistake could be any tile, so all 64 are searched.
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) EXPECT_TRUE(other.GetSpace(x, y).GetPawns().empty());
}

// A damaged block is refused whole, before anything changes.
TEST_F(BoardState, DamagedBlocksAreRefusedAndTheBoardKept) {
  // Each string is a piece of Lua, and those with a loop grow a list to 4097 entries, one more
  // than the 64 * 64 = 4096 tiles of the largest board. The numbers sit just past a limit or would
  // wrap to a plausible value: 4294967302 is 2^32 + 6, which a cast to 32 bits could turn into the
  // valid team 6. A new check in the reader needs its own string here.
  const char* const blocks[] = {
      "T = { dimensions = 5 }",
      "T = { dimensions = Point(1000, 1000) }",
      "T = { dimensions = Point(-3, 4) }",
      "T = { map = 3 }",
      "T = { map = { 7 } }",
      "T = { map = { { loc = \"here\" } } }",
      "T = { map = { { loc = Point(1,1), terrain = \"water\" } } }",
      "T = { map = { { loc = Point(1,1), walls = { \"north\" } } } }",
      "T = { map = { { loc = Point(1,1), undo_state = { neighbor0 = { health = {} } } } } }",
      // pod numbers no pod state has, on a tile and in its undo copy
      "T = { map = { { loc = Point(1,1), pod = 4 } } }",
      "T = { map = { { loc = Point(1,1), pod = -1 } } }",
      "T = { map = { { loc = Point(1,1), undo_state = { pod = 7 } } } }",
      // secret and fire numbers no state has, on a tile and in its undo copy
      "T = { map = { { loc = Point(1,1), secret = 5 } } }",
      "T = { map = { { loc = Point(1,1), secret = -1 } } }",
      "T = { map = { { loc = Point(1,1), undo_state = { secret = 9 } } } }",
      "T = { map = { { loc = Point(1,1), fire = 3 } } }",
      "T = { map = { { loc = Point(1,1), fire = -1 } } }",
      "T = { map = { { loc = Point(1,1), undo_state = { fire = 4 } } } }",
      "T = { zones = { deployment = 5 } }",
      "T = { spawns = { 1, 2 } }",
      "T = { pawn_count = 2, pawn1 = { type = \"Scorpion1\" } }",
      "T = { pawn_count = 1, pawn1 = { type = \"Scorpion1\", primary_uses = \"x\" } }",
      "T = { pawn_count = 1, pawn1 = { pilot = { id = 4 } } }",
      "T = 4",
      // int keys outside the int range (the cast once wrapped them)
      "T = { rain = -2147483649 }",
      "T = { enemy_kills = 2147483648 }",
      "T = { map = { { loc = Point(1,1), fire = 1e300 } } }",
      "T = { map = { { loc = Point(1,1), health_max = 0/0 } } }",
      "T = { tele_history = { 1, -2147483649 } }",
      "T = { pawn_count = 1, pawn1 = { type = \"Scorpion1\", iTeamId = 4294967302 } }",
      "T = { pawn_count = 1, pawn1 = { type = \"Scorpion1\", pilot = { level = -1e10 } } }",
      // ids the counter after them would overflow
      "T = { pawn_count = 1, pawn1 = { type = \"Scorpion1\", id = 2147483647 } }",
      "T = { spawns = { \"Scorpion1\" }, spawn_ids = { 2147483647 }, spawn_points = { Point(1,1) } "
      "}",
      // units that are not on the block's board (nor waiting off it at (-1, -1))
      "T = { pawn_count = 1, pawn1 = { type = \"Scorpion1\", "
      "location = Point(2147483647, -2147483648) } }",
      "T = { pawn_count = 1, pawn1 = { type = \"Scorpion1\", location = Point(8, 0) } }",
      "T = { dimensions = Point(3, 3), pawn_count = 1, pawn1 = { location = Point(1, 3) } }",
      "T = { pawn_count = 1, pawn1 = { type = \"Scorpion1\", location = Point(-2, -1) } }",
      // more units, tiles or spawns than the largest board holds
      "T = { pawn_count = 4097 }",
      "T = { map = { n = 1 }, spawns = {} } for i = 1, 4097 do T.map[i] = { loc = Point(1,1) } end",
      "T = { spawns = {} } for i = 1, 4097 do T.spawns[i] = \"Scorpion1\" end",
      // any other list longer than the board writes back
      "T = { tags = {} } for i = 1, 4097 do T.tags[i] = \"t\" .. i end",
      "T = { spawn_ids = {} } for i = 1, 4097 do T.spawn_ids[i] = i end",
      "T = { blocked_points = {} } for i = 1, 4097 do T.blocked_points[i] = Point(1, 1) end",
      "T = { zones = {} } for i = 1, 4097 do T.zones[\"z\" .. i] = {} end",
      "T = { zones = { a = {} } } for i = 1, 4097 do T.zones.a[i] = Point(1, 1) end",
      "T = { map = { { loc = Point(1,1), animations = {} } } } for i = 1, 4097 do "
      "T.map[1].animations[i] = \"a\" end",
      "T = { pawn_count = 1, pawn1 = { type = \"Scorpion1\", movePower = {} } } for i = 1, 4097 "
      "do T.pawn1.movePower[i] = 1 end",
      // a board without tiles
      "T = { dimensions = Point(0, 0) }",
      "T = { dimensions = Point(0, 8) }",
      // unit and weapon types that name globals of another kind, or nothing
      "T = { map = { { loc = Point(1,1), pawn = \"print\" } } }",
      "T = { map = { { loc = Point(1,1), pawn = \"_G\" } } }",
      "T = { pawn_count = 1, pawn1 = { type = \"string\" } }",
      "T = { pawn_count = 1, pawn1 = { type = \"Board\" } }",
      "T = { pawn_count = 1, pawn1 = { type = \"NoSuchUnit\" } }",
      "T = { pawn_count = 1, pawn1 = { type = \"Scorpion1\", primary = \"print\" } }",
      "T = { pawn_count = 1, pawn1 = { type = \"Scorpion1\", secondary = \"MissionBase\" } }",
      "T = { spawns = { \"_G\" }, spawn_points = { Point(1,1) } }",
  };
  // The size, the name and the water tile all differ from what a new or default board has. A
  // reader that resets the board before it finds the damage is caught by one of them.
  other.SetSize(Point(6, 6));
  other.mapName = "kept";
  other.GetSpace(2, 2).state.terrain = TERRAIN_WATER;
  for (const char* block : blocks) {
    SCOPED_TRACE(block);
    // The reason for a refusal goes to standard output. The capture must be ended in each round,
    // as gtest allows only one at a time; that's why the check on Read is an EXPECT, which doesn't
    // leave the loop.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Read(block));
    const std::string out = testing::internal::GetCapturedStdout();
    // rfind from position 0 can match only at the very start, so this asks whether the output
    // begins with the message, whatever reason follows it.
    EXPECT_EQ(out.rfind("Board state refused: ", 0), 0u) << out;
    // `other` isn't set up again between blocks. Once a block has changed it, the later rounds
    // fail too, so the first block reported is the one to look at.
    EXPECT_EQ(other.GetSize(), Point(6, 6));
    EXPECT_EQ(other.mapName, "kept");
    EXPECT_EQ(other.GetSpace(2, 2).GetTerrain(), TERRAIN_WATER);
  }
}

// Tags are kept once each, in their order, and no more than a block may hold.
TEST_F(BoardState, TagsAreKeptOnceEachAndNoMoreThanABlockHolds) {
  // The second "b" is ignored and the first keeps its place, giving {"b", "a"}. After a removal
  // the tag counts as new and goes to the end, giving {"a", "b"}.
  board.AddTag("b");
  board.AddTag("a");
  board.AddTag("b");
  EXPECT_EQ(board.GetTags(), (std::vector<std::string>{"b", "a"}));
  board.RemoveTag("b");
  board.AddTag("b");
  EXPECT_EQ(board.GetTags(), (std::vector<std::string>{"a", "b"}));
  // Two tags are there already, so t0 to t4093 fill the list to 4096 and the rest are dropped. The
  // limit has to match the reader's, which refuses 4097 tags, or the board could write a block it
  // can't read.
  for (int i = 0; i < 5000; ++i) board.AddTag("t" + std::to_string(i));
  EXPECT_EQ(board.GetTags().size(), 4096u);
  // What the board holds reads back.
  ASSERT_TRUE(Read(WriteBlock(board, true)));
  EXPECT_EQ(other.GetTags(), board.GetTags());
  other.RemoveTag("a");
  EXPECT_EQ(other.GetTags().size(), 4095u) << "a tag read back is known to the board";
}

// A block may fill the largest board with units, ids up to the largest it may hold; the reader
// adds them without sorting the list for each one. The id counter goes on after the largest id.
TEST_F(BoardState, AFullBoardOfUnitsLoadsAndTheIdCounterGoesOn) {
  // Unit i stands at ((i - 1) % 64, (i - 1) / 64), with the fraction of the row cut off. Unit 70
  // has 69 % 64 = 5 and 69 / 64 = 1.08, so it is at (5, 1); unit 4096 is at (63, 63) and has its
  // id replaced by 2^30.
  std::string text = "T = { dimensions = Point(64, 64), pawn_count = 4096 }\n";
  text +=
      "for i = 1, 4096 do T[\"pawn\" .. i] = { type = \"Scorpion1\", iTeamId = 6, id = i, "
      "location = Point((i - 1) % 64, (i - 1) / 64) } end\n"
      "T.pawn4096.id = 1073741824\n";
  ASSERT_TRUE(Read(text));
  ASSERT_EQ(other.GetPawnList().size(), 4096u);
  EXPECT_EQ(other.GetPawn(Point(63, 63))->GetId(), 1073741824);
  EXPECT_EQ(other.GetPawn(Point(5, 1))->GetId(), 70);
  Pawn* next = gPawnFactory.CreatePawn("Scorpion1");
  EXPECT_GT(next->GetId(), 1073741824);
  // SetId accepts the largest int but doesn't move the counter there. The next unit still gets an
  // ordinary id above 2^30, where counting on from 2147483647 would overflow.
  next->SetId(2147483647);
  EXPECT_EQ(next->GetId(), 2147483647);
  EXPECT_GT(gPawnFactory.CreatePawn("Scorpion1")->GetId(), 1073741824);
  // The counter is shared by all units in the process. Without the reset, later tests would go on
  // counting from these large ids.
  Pawn::ResetIdCounter();
}

}  // namespace

// The text a battle save held for every fire and secret state, on tiles and in undo copies,
// before the states had names: it reads back to the same states and is written back unchanged.
TEST_F(BoardState, AnEarlierSaveOfFireAndSecretStatesWritesBackTheSameText) {
  // The same literal is both input and expected output, so it must match the writer to the
  // character. Tiles come in order of x, then y, and the board's pod is written as Point(3,3),
  // without the blanks that the other points have.
  const std::string text =
      "T = {[\"version\"] = 7, [\"dimensions\"] = Point( 8, 8 ), [\"name\"] = \"\", "
      "[\"enemy_kills\"] = 0, \n"
      "[\"map\"] = {{[\"loc\"] = Point( 0, 2 ), [\"terrain\"] = 4, [\"secret\"] = 1, },\n"
      "{[\"loc\"] = Point( 1, 1 ), [\"terrain\"] = 0, [\"fire\"] = 1, },\n"
      "{[\"loc\"] = Point( 1, 2 ), [\"terrain\"] = 0, [\"secret\"] = 2, },\n"
      "{[\"loc\"] = Point( 2, 1 ), [\"terrain\"] = 0, [\"fire\"] = 2, },\n"
      "{[\"loc\"] = Point( 2, 2 ), [\"terrain\"] = 9, [\"secret\"] = 3, },\n"
      "{[\"loc\"] = Point( 3, 3 ), [\"terrain\"] = 0, [\"pod\"] = 1, [\"secret\"] = 4, },\n"
      "{[\"loc\"] = Point( 5, 5 ), [\"terrain\"] = 0, [\"poison\"] = 1, [\"acid_pool\"] = 0, "
      "[\"undo_state\"] = {[\"fire\"] = 2, [\"pod\"] = 1, [\"active\"] = true, [\"secret\"] = 2, "
      "},\n},\n"
      "{[\"loc\"] = Point( 6, 6 ), [\"terrain\"] = 0, [\"fire\"] = 1, [\"undo_state\"] = "
      "{[\"fire\"] = 1, [\"active\"] = true, [\"secret\"] = 4, },\n},\n},\n"
      "[\"pod\"] = Point(3,3), [\"spawns\"] = {},\n[\"spawn_ids\"] = {},\n[\"spawn_points\"] = "
      "{},\n[\"zones\"] = {},\n[\"tags\"] = {},\n[\"pawn_count\"] = 0, [\"blocked_points\"] = "
      "{},\n[\"blocked_type\"] = {},\n}\n";
  ASSERT_TRUE(Read(text));
  EXPECT_EQ(WriteBlock(other, true), text);
  EXPECT_EQ(other.GetSpace(0, 2).GetSecret(), SecretState::kHidden);
  EXPECT_EQ(other.GetSpace(1, 2).GetSecret(), SecretState::kRevealed);
  EXPECT_EQ(other.GetSpace(2, 2).GetSecret(), SecretState::kLost);
  EXPECT_EQ(other.GetSpace(3, 3).GetSecret(), SecretState::kUsed);
  EXPECT_EQ(other.GetSpace(1, 1).GetFireState(), FireState::kBurning);
  EXPECT_EQ(other.GetSpace(2, 1).GetFireState(), FireState::kForest);
  // The undo copy of (5, 5) has fire, pod and secret, while the tile's own record has none of
  // them. Each number must end up in the copy.
  const SpaceState& undo = other.GetSpace(5, 5).undo;
  EXPECT_EQ(undo.fire, FireState::kForest);
  EXPECT_EQ(undo.secret, SecretState::kRevealed);
  EXPECT_EQ(undo.pod, PodState::kOnBoard);
  EXPECT_EQ(other.GetSpace(6, 6).undo.secret, SecretState::kUsed);
}

// Every number a tile record or an undo copy keeps under "fire" or "secret" reads as its state,
// a missing one as none; any other number refuses the block.
TEST_F(BoardState, FireAndSecretNumbersReadAsTheirStates) {
  struct Case {
    const char* key;
    const char* value;  // empty: the key is missing
    // Without a value the block must be refused; otherwise it is the number of the state expected
    // after reading.
    std::optional<int> state;
  };
  // Each key is tried over its full range, 0 to 2 for fire and 0 to 4 for secret, and with one
  // number past either end. A new state moves the upper end, so the refused row must move with it.
  const Case cases[] = {
      {"fire", "", FireStateNumber(FireState::kNone)},
      {"fire", "0", FireStateNumber(FireState::kNone)},
      {"fire", "1", FireStateNumber(FireState::kBurning)},
      {"fire", "2", FireStateNumber(FireState::kForest)},
      {"fire", "3", std::nullopt},
      {"fire", "-1", std::nullopt},
      {"secret", "", SecretStateNumber(SecretState::kNone)},
      {"secret", "0", SecretStateNumber(SecretState::kNone)},
      {"secret", "1", SecretStateNumber(SecretState::kHidden)},
      {"secret", "2", SecretStateNumber(SecretState::kRevealed)},
      {"secret", "3", SecretStateNumber(SecretState::kLost)},
      {"secret", "4", SecretStateNumber(SecretState::kUsed)},
      {"secret", "5", std::nullopt},
      {"secret", "-1", std::nullopt},
  };
  for (const Case& c : cases) {
    for (bool inUndo : {false, true}) {
      SCOPED_TRACE(std::string(c.key) + " = " + c.value + (inUndo ? " in the undo copy" : ""));
      // A row without a value adds nothing, so the key is really missing. Otherwise the entry ends
      // in a comma, which Lua permits before a closing brace: fire 1 in the undo copy gives
      // "undo_state = { fire = 1, }".
      const std::string entry =
          *c.value == '\0' ? std::string() : std::string(c.key) + " = " + c.value + ", ";
      const std::string record = inUndo ? "undo_state = { " + entry + "}" : entry;
      const bool read = Read("T = { map = { { loc = Point(1,1), " + record + " } } }");
      ASSERT_EQ(read, c.state.has_value());
      // A refused block leaves the board as it was, so the tile would show the state of an earlier
      // row and there is nothing to compare.
      if (!read) continue;
      const SpaceState& s = inUndo ? other.GetSpace(1, 1).undo : other.GetSpace(1, 1).state;
      const int got =
          std::string(c.key) == "fire" ? FireStateNumber(s.fire) : SecretStateNumber(s.secret);
      EXPECT_EQ(got, *c.state);
    }
  }
}
