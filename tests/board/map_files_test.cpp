// Map files: loading every map at start-up, loading one into a board, saving from the editor,
// and the generated maps reading back to the very text the generator wrote.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/file_helper.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_fixture.h"
#include "board/map_data.h"
#include "board/state_text.h"
#include "core/random.h"
#include "script/lua_call.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"
#include "units/pawn_factory.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> MapNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(GetWorkingDir() + "maps")) {
    const std::string file = entry.path().filename();
    if (entry.path().extension() == ".map") names.push_back(file.substr(0, file.size() - 4));
  }
  std::sort(names.begin(), names.end());
  return names;
}

class MapFiles : public BoardTest {
 protected:
  static void SetUpTestSuite() {
    BoardTest::SetUpTestSuite();
    testing::internal::CaptureStdout();
    LoadAllMaps();
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_EQ(gMapLua.GetError(), "") << log;
    ASSERT_EQ(ScriptErrorIn(log), "") << log;
  }
  void TearDown() override {
    board.ClearBoard();
    board.ClearEmergeQueue();
    ResetBattleModelState();
    BoardTest::TearDown();
  }

  // The board's block as SaveMap writes it.
  std::string MapText(Board& b) {
    LuaTableWriter writer;
    writer.OpenTable(b.GetMapName());
    b.WriteState(writer, false);
    writer.CloseTable();
    return writer.GetText();
  }

  Board board;
};

TEST_F(MapFiles, OurMapsLoadAndWriteBackTheGeneratedText) {
  const std::vector<std::string> names = MapNames();
  EXPECT_GE(names.size(), 10u);
  int grass = 0;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    testing::internal::CaptureStdout();
    const bool loaded = board.LoadMap(name);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(loaded) << out;
    EXPECT_EQ(MapText(board), ReadFile(GetWorkingDir() + "maps/" + name + ".map"));
    if (name.rfind("grass_", 0) != 0 || name == "grass_sampler") continue;
    ++grass;
    EXPECT_EQ(board.GetSize(), Point(8, 8));
    EXPECT_FALSE(board.zones["deployment"].empty());
    EXPECT_FALSE(board.zones["enemy"].empty());
    EXPECT_FALSE(board.GetBuildings().empty());
    EXPECT_NE(std::find(board.tags.begin(), board.tags.end(), "generic"), board.tags.end());
  }
  EXPECT_GE(grass, 8);
}

TEST_F(MapFiles, TheSamplerHoldsEveryTerrainAndItsNeighboursAreKnown) {
  ASSERT_TRUE(board.LoadMap("grass_sampler"));
  std::set<int> terrains;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) terrains.insert(board.GetTerrain(x, y));
  EXPECT_EQ(terrains, (std::set<int>{TERRAIN_ROAD, TERRAIN_BUILDING, TERRAIN_RUBBLE, TERRAIN_WATER,
                                     TERRAIN_MOUNTAIN, TERRAIN_ICE, TERRAIN_FOREST, TERRAIN_SAND,
                                     TERRAIN_HOLE}));
  EXPECT_TRUE(board.GetSpace(7, 0).IsLava());
  EXPECT_FALSE(board.GetSpace(5, 1).unique.empty());
  EXPECT_TRUE(board.IsPod(Point(6, 1)));
  EXPECT_EQ(board.podPoint, Point(6, 1));
  ASSERT_NE(board.GetPawn(Point(7, 1)), nullptr);
  EXPECT_EQ(board.GetPawn(Point(7, 1))->GetTeam(), TEAM_ENEMY);
  // Up, right, down, left of (1, 0); the edge reads the sentinel's road.
  EXPECT_EQ(board.GetSpace(1, 0).neighborTerrain,
            (std::array<int, 4>{TERRAIN_ROAD, TERRAIN_BUILDING, TERRAIN_ICE, TERRAIN_ROAD}));
}

// The tile's tooltip names its kind; these scripts' text look-up gives the title's key.
TEST_F(MapFiles, OurMapsTilesAreDescribedAsTheirKind) {
  struct Case {
    const char* map;
    Point tile;
    const char* kind;
  };
  const Case cases[] = {
      {"acid_slag", Point(2, 3), "mnt_rubble"},
      {"acid_works", Point(1, 1), "mnt_rubble"},
      {"sand_quarry", Point(4, 4), "mnt_rubble"},
      {"grass_sampler", Point(0, 2), "mnt_rubble"},
      {"grass_sampler", Point(5, 0), "building_rubble"},
      {"acid_canal", Point(2, 3), "building_rubble"},
      {"grass_crossing", Point(3, 5), "building_rubble"},
      {"acid_slag", Point(2, 0), "mountain"},
      {"grass_sampler", Point(6, 0), "water"},
      {"grass_sampler", Point(7, 0), "lava"},
      {"grass_sampler", Point(1, 1), "ice"},
      {"grass_sampler", Point(2, 1), "forest"},
      {"grass_sampler", Point(3, 1), "sand"},
      {"grass_sampler", Point(4, 1), "chasm"},
      {"grass_sampler", Point(1, 2), "ground"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.map) + " " + c.tile.GetString());
    testing::internal::CaptureStdout();
    const bool loaded = board.LoadMap(c.map);
    DiscardCapturedStdout();
    ASSERT_TRUE(loaded);
    const auto entries = board.GetSpace(c.tile).GetTooltip();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].first, std::string("Tile_") + c.kind + "_Title");
  }
}

TEST_F(MapFiles, AMissingMapLeavesANamedBoardWithoutTiles) {
  board.SetSize(Point(8, 8));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(board.LoadMap("no_such_map"));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("Loading map file: no_such_map\n", 0), 0u) << out;
  EXPECT_EQ(out.substr(out.size() - 27), "Map no_such_map not found!\n") << out;
  EXPECT_EQ(board.GetMapName(), "no_such_map");
  // Every query answers as for a point off the board.
  for (Point p : {Point(0, 0), Point(7, 7), Point(3, 4)}) {
    EXPECT_FALSE(board.IsValid(p));
    EXPECT_EQ(board.GetTerrain(p.x, p.y), TERRAIN_ROAD);
    EXPECT_EQ(board.GetPawn(p), nullptr);
    EXPECT_FALSE(board.IsBuilding(p));
  }
  board.RefreshNeighbourTerrain();
  board.RebuildBuildingList();
  EXPECT_TRUE(board.GetBuildings().empty());
}

TEST_F(MapFiles, TheNullMapLoadsWithoutALoadingLine) {
  testing::internal::CaptureStdout();
  EXPECT_TRUE(board.LoadMap("null"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(board.GetMapName(), "null");
  EXPECT_TRUE(board.IsValid(Point(7, 7)));
}

TEST_F(MapFiles, NamesThatAreNotIdentifiersAreRefused) {
  board.SetSize(Point(8, 8));
  for (const char* name : {"1abc", "a-b", "../escape", "two words", "x\"]=os", "a.b"}) {
    SCOPED_TRACE(name);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(board.SaveMap(name));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("refused"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(GetWorkingDir() + "maps/" + name + ".map"));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(board.LoadMap(name));
    DiscardCapturedStdout();
  }
  board.mapName = "";
  testing::internal::CaptureStdout();
  EXPECT_FALSE(board.SaveMap(""));
  DiscardCapturedStdout();
}

TEST_F(MapFiles, ASavedMapReloadsWithItsTilesListsAndUnits) {
  const std::string name = "persist_saved_map_test";
  const std::string path = UserMapPath(name);
  ASSERT_TRUE(board.LoadMap("grass_sampler"));
  board.AddZone("enemy");
  board.AddZonePoint("enemy", Point(6, 6));
  board.AddTag("saved");
  Pawn* queued = gPawnFactory.CreatePawn("Hornet1");
  queued->SetId(77);
  board.emergeQueue.push_back(queued);
  board.emergePoints.push_back(Point(5, 5));
  board.teleports = {Point(2, 6), Point(5, 6)};
  board.tele_history = {-1, 12};
  board.BlockSpawn(Point(4, 4), 3);
  ASSERT_TRUE(board.SaveMap(name));
  const std::string saved = MapText(board);
  EXPECT_EQ(ReadFile(path), saved);
  EXPECT_TRUE(Board::MapExists(name));

  Board other;
  testing::internal::CaptureStdout();
  const bool loaded = other.LoadMap(name);
  DiscardCapturedStdout();
  fs::remove(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(MapText(other), saved);
  ASSERT_EQ(other.emergeQueue.size(), 1u);
  EXPECT_EQ(other.emergeQueue[0]->GetId(), 77);
  EXPECT_EQ(other.zoneNames, (std::vector<std::string>{"deployment", "enemy"}));
  ASSERT_NE(other.GetPawn(Point(7, 1)), nullptr);
  EXPECT_EQ(other.GetPawn(Point(7, 1))->GetType(), "Wall");
  // The editor's save registered the map under its bare name.
  const auto found = CallLuaFunctionList<std::string>(gMapLua, "SearchMaps", name);
  EXPECT_EQ(found, std::vector<std::string>{name});
  other.ClearBoard();
  other.ClearEmergeQueue();
}

TEST_F(MapFiles, HelperCopiesInTheMapFolderAreNotRun) {
  const std::string path = GetWorkingDir() + "maps/maphelper_old.lua";
  {
    std::ofstream file(path);
    file << "OLD_HELPER_RAN = true\nmaphelper_old = { map = {} }\n";
  }
  testing::internal::CaptureStdout();
  LoadAllMaps();
  DiscardCapturedStdout();
  fs::remove(path);
  EXPECT_FALSE(gMapLua.Exists("OLD_HELPER_RAN"));
  EXPECT_EQ(gMapLua.GetError(), "");
  EXPECT_TRUE(IsMapLoaded("grass_river"));
}

TEST_F(MapFiles, RandomMapPicksATaggedMapWhateverTheListingOrder) {
  EXPECT_EQ(gMapLua.RunString("assert(RandomMap('river', 'grass'))"), "");
  SeedRandom(5);
  const std::string first = CallLuaFunction<std::string>(gMapLua, "RandomMap", std::string("river"),
                                                         std::string("grass"));
  EXPECT_TRUE(first == "grass_river" || first == "grass_crossing") << first;
  // With the register in the reverse order, the same draw gives the same map.
  EXPECT_EQ(gMapLua.RunString("table.sort(MAP_NAMES, function(a, b) return a > b end)"), "");
  SeedRandom(5);
  EXPECT_EQ(CallLuaFunction<std::string>(gMapLua, "RandomMap", std::string("river"),
                                         std::string("grass")),
            first);
  EXPECT_EQ(CallLuaFunction<std::string>(gMapLua, "RandomMap", std::string("no_such_tag"),
                                         std::string("grass")),
            "null");
}

// A maps folder of its own: the support script, one of our maps, and what the test adds.
class MapFolderTest : public MapFiles {
 protected:
  void SetUp() override {
    MapFiles::SetUp();
    folder = MakeTempDir("maps") + "/";
    userFolder = MakeTempDir("user_maps") + "/";
    marker = MakeTempDir("marker") + "/touched";
    for (const char* file : {"maphelper.lua", "grass_river.map"})
      fs::copy_file(GetWorkingDir() + "maps/" + file, folder + file);
  }
  void TearDown() override {
    // Back to the game's own maps for the tests that follow.
    testing::internal::CaptureStdout();
    LoadAllMaps();
    DiscardCapturedStdout();
    gMapLua.ClearError();
    MapFiles::TearDown();
  }
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(folder + file, std::ios::binary) << text;
  }
  // Loads the folder and gives what it printed.
  std::string LoadFolder() {
    testing::internal::CaptureStdout();
    LoadMapsFrom(folder, userFolder);
    return testing::internal::GetCapturedStdout();
  }

  std::string folder, userFolder, marker;
};

// A map file is data: one that runs a command, writes a file, never ends or fills the memory is
// refused with a line naming it, and the start-up goes on with the other maps.
TEST_F(MapFolderTest, HostileMapFilesAreRefusedAndTheOthersLoad) {
  const std::string m = "\"" + marker + "\"";
  const struct {
    const char* file;
    std::string text;
  } hostile[] = {
      {"shell.map", "shell = { map = {} }\nos.execute(\"touch " + marker + "\")\n"},
      {"write.map", "write = { map = {}, f = io.open(" + m + ", \"w\") }\n"},
      {"loop.map", "loop = { map = {} }\nwhile true do end\n"},
      {"huge.map", "huge = { map = {}, s = string.rep(\"x\", 2^30) }\n"},
      {"huger.map", "local s = \"x\" for i = 1, 40 do s = s .. s end huger = { map = {} }\n"},
      {"escape.map", "escape = { map = {}, s = (\"x\"):rep(2^30) }\n"},
      {"other.map", "something_else = { map = {} }\n"},
      {"bad-name.map", "x = { map = {} }\n"},
  };
  for (const auto& h : hostile) Write(h.file, h.text);
  scriptErrors.Expect();
  // Not a map file at all, so never run.
  Write("notes.lua", "os.execute(\"touch " + marker + "\")\n");

  const std::string out = LoadFolder();
  for (const auto& h : hostile) {
    SCOPED_TRACE(h.file);
    EXPECT_NE(out.find("LoadFile Error: " + folder + h.file + ":"), std::string::npos) << out;
    const std::string name = std::string(h.file).substr(0, std::strlen(h.file) - 4);
    EXPECT_FALSE(IsMapLoaded(name));
    EXPECT_FALSE(gMapLua.Exists(name));
  }
  EXPECT_EQ(Count(out, "LoadFile Error: "), 8) << out;
  EXPECT_EQ(out.find("notes"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(marker));
  // The others load and register; the refused ones are not offered.
  EXPECT_TRUE(IsMapLoaded("grass_river"));
  EXPECT_EQ(CallLuaFunctionList<std::string>(gMapLua, "SearchMaps", std::string("")),
            std::vector<std::string>{"grass_river"});
  testing::internal::CaptureStdout();
  EXPECT_TRUE(board.LoadMap("grass_river"));
  EXPECT_FALSE(board.LoadMap("loop"));
  DiscardCapturedStdout(true);
}

// Maps live apart from the map environment's globals: a global's name reads no board, and a
// map saved under the name of the support script's function leaves the function alone, at this
// start-up and the next.
TEST_F(MapFolderTest, MapNamesThatAreGlobalsStayMaps) {
  LoadFolder();
  for (const char* name : {"_G", "string", "MAP_NAMES", "MAPS", "AddMap", "RandomMap"}) {
    SCOPED_TRACE(name);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(board.LoadMap(name));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(std::string("Map ") + name + " not found!"), std::string::npos) << out;
  }
  ASSERT_TRUE(board.LoadMap("grass_river"));
  for (const char* name : {"AddMap", "MAP_NAMES", "string"}) {
    SCOPED_TRACE(name);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(board.SaveMap(name));
    DiscardCapturedStdout();
    ASSERT_TRUE(fs::exists(userFolder + name + ".map"));
    EXPECT_FALSE(fs::exists(folder + name + ".map"));
  }
  for (int startUp = 0; startUp < 2; ++startUp) {
    SCOPED_TRACE(startUp);
    if (startUp == 1) {
      EXPECT_EQ(Count(LoadFolder(), "LoadFile Error"), 0);
    }
    EXPECT_EQ(gMapLua.RunString("assert(type(AddMap) == 'function' and type(string.rep) == "
                                "'function' and type(MAP_NAMES) == 'table')"),
              "");
    EXPECT_EQ(CallLuaFunctionList<std::string>(gMapLua, "SearchMaps", std::string("")),
              (std::vector<std::string>{"AddMap", "MAP_NAMES", "grass_river", "string"}));
    Board other;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(other.LoadMap("AddMap"));
    DiscardCapturedStdout();
    EXPECT_EQ(MapText(other), ReadFile(userFolder + "AddMap.map"));
    other.ClearBoard();
  }
}

}  // namespace

// The editor's maps go to the player's folder, never the game's, and are read from there at the
// next start-up; a player's copy of one of our maps stands for it, and ours stays as shipped.
TEST_F(MapFolderTest, ThePlayersMapsAreWrittenAndReadInTheUserFolder) {
  LoadFolder();
  const std::string ours = ReadFile(folder + "grass_river.map");
  ASSERT_TRUE(board.LoadMap("grass_river"));
  board.SetTerrain(Point(2, 3), TERRAIN_MOUNTAIN);
  testing::internal::CaptureStdout();
  const bool saved = board.SaveMap("mine");
  const std::string mine = MapText(board);
  const bool savedOver = board.SaveMap("grass_river");
  DiscardCapturedStdout();
  ASSERT_TRUE(saved);
  ASSERT_TRUE(savedOver);
  EXPECT_FALSE(fs::exists(folder + "mine.map"));
  EXPECT_EQ(ReadFile(folder + "grass_river.map"), ours);
  EXPECT_EQ(ReadFile(userFolder + "mine.map"), mine);
  EXPECT_TRUE(fs::exists(userFolder + "grass_river.map"));
  EXPECT_EQ(Count(LoadFolder(), "LoadFile Error"), 0);
  EXPECT_TRUE(Board::MapExists("mine"));
  EXPECT_EQ(CallLuaFunctionList<std::string>(gMapLua, "SearchMaps", std::string("")),
            (std::vector<std::string>{"grass_river", "mine"}));
  for (const char* name : {"mine", "grass_river"}) {
    SCOPED_TRACE(name);
    Board other;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(other.LoadMap(name));
    DiscardCapturedStdout();
    EXPECT_EQ(other.GetTerrain(2, 3), TERRAIN_MOUNTAIN);
    other.ClearBoard();
  }
}

// The player's maps folder is outside input: a broken map named like one of the game's leaves
// the game's map in place, "null" is never read from it, and a start reads a bounded number of
// its files within a bounded work, however many there are and whatever they do.
TEST_F(MapFolderTest, ThePlayersMapsAreBoundedAndNeverHideTheGamesMaps) {
  const auto writeOwn = [this](const std::string& file, const std::string& text) {
    std::ofstream(userFolder + file, std::ios::binary) << text;
  };
  scriptErrors.Expect();
  writeOwn("grass_river.map", "grass_river = {");
  writeOwn("null.map", "null = { map = {} }");
  std::string out = LoadFolder();
  EXPECT_NE(out.find("Map grass_river: the game's own map is used."), std::string::npos) << out;
  EXPECT_NE(out.find("\"null\" is the empty map"), std::string::npos) << out;
  EXPECT_FALSE(IsMapLoaded("null"));
  testing::internal::CaptureStdout();
  EXPECT_TRUE(board.LoadMap("grass_river"));
  EXPECT_FALSE(board.LoadMap("null"));
  EXPECT_FALSE(Board::MapExists("null"));
  DiscardCapturedStdout();
  fs::remove(userFolder + "grass_river.map");
  fs::remove(userFolder + "null.map");

  // 250 maps: the first 200 in name order are read.
  for (int i = 0; i < 250; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "m%03d", i);
    writeOwn(std::string(name) + ".map", std::string(name) + " = { map = {} }\n");
  }
  out = LoadFolder();
  EXPECT_TRUE(IsMapLoaded("m000"));
  EXPECT_TRUE(IsMapLoaded("m199"));
  EXPECT_FALSE(IsMapLoaded("m200"));
  EXPECT_EQ(Count(out, "Player maps: 200 files read"), 1) << out;
  for (const auto& entry : fs::directory_iterator(userFolder)) fs::remove(entry.path());

  // Maps that never end: the work the start gives the player's maps is that of two files.
  for (int i = 0; i < 40; ++i)
    writeOwn("loop" + std::to_string(i) + ".map",
             "loop" + std::to_string(i) + " = { map = {} } while true do end\n");
  out = LoadFolder();
  EXPECT_LE(Count(out, "budget of"), 2) << out;
  EXPECT_EQ(Count(out, "Player maps: "), 1) << out;
  EXPECT_TRUE(IsMapLoaded("grass_river"));
  // Later, one map of the player's is read on its own budget.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(board.LoadMap("loop9"));
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Count(out, "budget of 10000000 instructions"), 1) << out;
}

// "null" is the empty board every mission starts from: no name, empty or typed, writes it.
TEST_F(MapFolderTest, TheEmptyMapIsNeverWritten) {
  LoadFolder();
  ASSERT_TRUE(board.LoadMap("grass_river"));
  board.mapName = "null";
  board.SetTerrain(Point(1, 1), TERRAIN_WATER);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(board.SaveMap(""));
  EXPECT_FALSE(board.SaveMap("null"));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Count(out, "refused"), 2) << out;
  EXPECT_FALSE(fs::exists(userFolder + "null.map"));
  EXPECT_FALSE(fs::exists(folder + "null.map"));
  EXPECT_EQ(board.GetMapName(), "null");
}

// A write that fails leaves the map file as it was, no temporary file beside it, the board's
// name unchanged, and says so.
TEST_F(MapFolderTest, AFailedWriteKeepsTheOldMapAndSaysSo) {
  LoadFolder();
  ASSERT_TRUE(board.LoadMap("grass_river"));
  testing::internal::CaptureStdout();
  ASSERT_TRUE(board.SaveMap("kept"));
  DiscardCapturedStdout();
  const std::string before = ReadFile(userFolder + "kept.map");
  ASSERT_TRUE(board.LoadMap("grass_river"));
  board.SetTerrain(Point(2, 3), TERRAIN_MOUNTAIN);
  // Where the temporary file would go stands a folder (as a full disk or a lost folder would
  // stop the write); and a user folder whose "maps" is a file takes no map at all.
  fs::create_directories(userFolder + "kept.map.tmp/x");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(board.SaveMap("kept"));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("could not be written"), std::string::npos) << out;
  EXPECT_EQ(ReadFile(userFolder + "kept.map"), before);
  EXPECT_EQ(board.GetMapName(), "grass_river");

  const std::string blocked = MakeTempDir("blocked") + "/";
  std::ofstream(blocked + "maps") << "not a folder";
  testing::internal::CaptureStdout();
  LoadMapsFrom(folder, blocked + "maps/");
  EXPECT_FALSE(board.SaveMap("elsewhere"));
  DiscardCapturedStdout();
  EXPECT_EQ(board.GetMapName(), "grass_river");
  EXPECT_FALSE(Board::MapExists("elsewhere"));
}
