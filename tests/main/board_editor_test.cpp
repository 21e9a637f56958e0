// The map editor on a real board, headless: the test opens the ImGui frames itself (no GL), the
// maps live in a folder of the test's own, and the scripts' "PawnList" gives the unit brushes.
// Windows and their places, saving, loading and searching, brush values, painting by dragging,
// owners, zones, tile sets, the play request, and the faults once open here.
#include "devtools/board_editor.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/file_helper.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_space.h"
#include "board/map_data.h"
#include "core/engine_link.h"
#include "lua_api/lua_api.h"
#include "mission/board_player.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"

namespace fs = std::filesystem;

namespace {

class BoardEditorTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    InstallLuaBindings();
    testing::internal::CaptureStdout();
    const bool failed = StartFreshLua();
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(failed) << gActiveLua.GetError() << "\n" << log;
    ASSERT_EQ(ScriptErrorIn(log), "") << log;
  }
  static void TearDownTestSuite() { ResetEngineLinks(); }

  void SetUp() override {
    ResetSettings();
    SetSetting("debug", 1);
    folder = MakeTempDir("editor_maps") + "/";
    userFolder = MakeTempDir("editor_user_maps") + "/";
    fs::copy_file(GetWorkingDir() + "maps/maphelper.lua", folder + "maphelper.lua");
    testing::internal::CaptureStdout();
    LoadMapsFrom(folder, userFolder);
    DiscardCapturedStdout();

    StoreRenderSize(Point(1280, 720));
    StoreWindowSize(Point(1280, 720));
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()));
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);

    board.SetSize(Point(8, 8));
    editor.SetPlayView(&player);
    editor.SetBoardAndStart(&board);
    Frame();
  }
  void TearDown() override {
    ImGui::DestroyContext();
    ResetScreenMetrics();
    board.ClearBoard();
    board.ClearEmergeQueue();
    testing::internal::CaptureStdout();
    LoadAllMaps();
    DiscardCapturedStdout();
    gMapLua.ClearError();
    ResetSettings();
  }

  // One ImGui frame with the editor's update in it; the pointer far from the windows.
  void Frame(ImVec2 pointer = ImVec2(640, 700), bool down = false) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = pointer;
    io.MouseDown[0] = down;
    ImGui::NewFrame();
    editor.Update();
    ImGui::EndFrame();
  }
  // The centre of the button with that label in the window, found by pointing at the band of
  // rows from y0 to y1 until ImGui reports it hovered; (-1, -1) when it is not there.
  ImVec2 FindButton(const char* window, const char* label, float y0, float y1) {
    ImGuiWindow* w = ImGui::FindWindowByName(window);
    if (!w) return ImVec2(-1, -1);
    const ImGuiID id = ImHashStr(label, 0, w->ID);
    for (float y = y0; y < y1; y += 5)
      for (float x = w->Pos.x + 4; x < w->Pos.x + w->Size.x; x += 6) {
        Frame(ImVec2(x, y));
        if (ImGui::GetCurrentContext()->HoveredIdPreviousFrame == id) return ImVec2(x, y);
      }
    return ImVec2(-1, -1);
  }
  void Click(ImVec2 at) {
    Frame(at, false);
    Frame(at, true);
    Frame(at, false);
  }
  void Press(Point tile, int button) {
    editor.SetHoverTile(tile);
    editor.OnMouseButton(1, button);
  }
  void Release(int button) { editor.OnMouseButton(2, button); }
  int N() const { return static_cast<int>(editor.GetPawnList().size()); }

  std::string folder, userFolder;
  Board board;
  BoardPlayer player;
  BoardEditor editor;
};

TEST_F(BoardEditorTest, WindowsAndTheSaveRowFollowTheMap) {
  ImGuiWindow* saveLoad = ImGui::FindWindowByName("Save / Load");
  ImGuiWindow* edit = ImGui::FindWindowByName("Editor");
  ASSERT_NE(saveLoad, nullptr);
  ASSERT_NE(edit, nullptr);
  // The two windows stand at the screen's sides, at most 425 wide and no longer than the screen
  // less 20 pixels, and leave the board in the middle uncovered.
  const float screenW = static_cast<float>(ScreenSizeX());
  const float boardLeft = (screenW - static_cast<float>(Board::GetBoardPixelSize().x)) / 2;
  const float boardRight = boardLeft + static_cast<float>(Board::GetBoardPixelSize().x);
  EXPECT_EQ(saveLoad->Pos.x + saveLoad->Size.x, screenW);
  EXPECT_EQ(saveLoad->Pos.y, 10.0f);
  EXPECT_LE(saveLoad->Size.x, 425.0f);
  EXPECT_EQ(saveLoad->Size.y, std::min(700.0f, static_cast<float>(ScreenSizeY() - 20)));
  EXPECT_GE(saveLoad->Pos.x, boardRight);
  EXPECT_EQ(edit->Pos.x, 10.0f);
  EXPECT_EQ(edit->Pos.y, 10.0f);
  EXPECT_LE(edit->Size.x, 425.0f);
  EXPECT_EQ(edit->Size.y, std::min(800.0f, static_cast<float>(ScreenSizeY() - 20)));
  EXPECT_LE(edit->Pos.x + edit->Size.x, boardLeft);

  // "New" and "Save" only for a map with a name.
  testing::internal::CaptureStdout();
  board.LoadMap("null");
  DiscardCapturedStdout();
  board.SetSize(Point(8, 8));
  EXPECT_LT(FindButton("Save / Load", "New", 40, 80).x, 0);
  EXPECT_LT(FindButton("Save / Load", "Save", 40, 80).x, 0);
  EXPECT_GE(FindButton("Save / Load", "Save As", 40, 80).x, 0);
  testing::internal::CaptureStdout();
  editor.SaveMapAs("t1");
  DiscardCapturedStdout();
  EXPECT_GE(FindButton("Save / Load", "New", 40, 80).x, 0);
  EXPECT_GE(FindButton("Save / Load", "Save", 40, 80).x, 0);
}

TEST_F(BoardEditorTest, SavedMapsAreFoundAtOnceAndUnknownNamesLeaveTheBoard) {
  board.SetTerrain(Point(2, 3), TERRAIN_WATER);
  testing::internal::CaptureStdout();
  editor.SaveMapAs("t1");
  const std::string log = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(fs::exists(userFolder + "t1.map")) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
  EXPECT_EQ(board.GetMapName(), "t1");
  editor.SearchMaps("t1");
  EXPECT_EQ(editor.GetSearchResults(), std::vector<std::string>{"t1"});

  board.SetTerrain(Point(2, 3), TERRAIN_ROAD);
  testing::internal::CaptureStdout();
  editor.LoadMap("t1");
  DiscardCapturedStdout();
  EXPECT_EQ(board.GetTerrain(2, 3), TERRAIN_WATER);
  EXPECT_EQ(editor.GetLoadStatus(), "");

  // An unknown name, or one that would leave the maps folder, leaves the board as it is.
  std::ofstream(folder + "../outside.map") << "outside = {}\n";
  for (const char* name : {"nothing_here", "../outside", "/etc/passwd"}) {
    editor.LoadMap(name);
    EXPECT_EQ(editor.GetLoadStatus(), "ERROR: Map Not Found") << name;
    EXPECT_EQ(board.GetMapName(), "t1") << name;
    EXPECT_EQ(board.GetSize(), Point(8, 8)) << name;
    EXPECT_EQ(board.GetTerrain(2, 3), TERRAIN_WATER) << name;
  }
  EXPECT_FALSE(Board::MapExists("../outside"));

  // "null" is the empty board every mission starts from: never overwritten.
  testing::internal::CaptureStdout();
  editor.SaveMapAs("null");
  DiscardCapturedStdout();
  EXPECT_FALSE(fs::exists(folder + "null.map"));
  EXPECT_FALSE(fs::exists(userFolder + "null.map"));
  EXPECT_NE(editor.GetSaveStatus(), "");
  // A name the map files refuse says so in the window too.
  testing::internal::CaptureStdout();
  editor.SaveMapAs("9lives");
  DiscardCapturedStdout();
  EXPECT_NE(editor.GetSaveStatus(), "");
  EXPECT_FALSE(fs::exists(folder + "9lives.map"));
  EXPECT_FALSE(fs::exists(userFolder + "9lives.map"));
}

// "Save As" with nothing typed is refused as "null" is, whatever the map: on the empty board it
// would write the map every mission starts from.
TEST_F(BoardEditorTest, SaveAsWithAnEmptyNameIsRefused) {
  for (const char* current : {"null", "t1"}) {
    SCOPED_TRACE(current);
    testing::internal::CaptureStdout();
    board.LoadMap("null");
    board.SetSize(Point(8, 8));
    if (std::string(current) != "null") editor.SaveMapAs(current);
    const auto written = fs::exists(userFolder + "t1.map")
                             ? fs::last_write_time(userFolder + "t1.map")
                             : fs::file_time_type();
    board.SetTerrain(Point(2, 3), TERRAIN_WATER);
    editor.SaveMapAs("");
    DiscardCapturedStdout();
    EXPECT_NE(editor.GetSaveStatus(), "");
    EXPECT_EQ(board.GetMapName(), current);
    EXPECT_FALSE(fs::exists(userFolder + "null.map"));
    EXPECT_FALSE(fs::exists(userFolder + ".map"));
    if (fs::exists(userFolder + "t1.map")) {
      EXPECT_EQ(fs::last_write_time(userFolder + "t1.map"), written);
    }
  }
}

// A save that cannot be written says so in the window, naming where it went.
TEST_F(BoardEditorTest, AFailedSaveIsShownInTheWindow) {
  fs::create_directories(userFolder + "t2.map.tmp/x");
  testing::internal::CaptureStdout();
  editor.SaveMapAs("t2");
  DiscardCapturedStdout();
  EXPECT_EQ(editor.GetSaveStatus(), "The map could not be written to " + userFolder + "t2.map");
  EXPECT_FALSE(fs::exists(userFolder + "t2.map"));
  EXPECT_NE(board.GetMapName(), "t2");
  fs::remove_all(userFolder + "t2.map.tmp");
  testing::internal::CaptureStdout();
  editor.SaveMapAs("t2");
  DiscardCapturedStdout();
  EXPECT_EQ(editor.GetSaveStatus(), "");
  EXPECT_TRUE(fs::exists(userFolder + "t2.map"));
}

TEST_F(BoardEditorTest, BrushValuesFollowThePawnList) {
  const int n = N();
  ASSERT_GT(n, 0);
  struct Case {
    int value;
    bool fire, custom;
    int wall;
  };
  const Case cases[] = {
      {n + 11, false, true, 4},  {n + 12, true, false, 4},  {n + 15, false, false, 4},
      {n + 19, false, false, 1}, {n + 20, false, false, 2},
  };
  for (const Case& c : cases) {
    editor.SetBrush(c.value);
    Frame();
    EXPECT_EQ(editor.IsFireBrush(), c.fire) << c.value - n;
    EXPECT_EQ(editor.IsCustomTerrainBrush(), c.custom) << c.value - n;
    EXPECT_EQ(editor.GetWallDirection(), c.wall) << c.value - n;
  }

  // One more entry moves every value up in the same frame: n + 12 is now the custom terrain.
  editor.SetBrush(n + 12);
  gActiveLua.RunString("table.insert(PawnList, 'Scorpion1')");
  Frame();
  EXPECT_EQ(N(), n + 1);
  EXPECT_FALSE(editor.IsFireBrush());
  EXPECT_TRUE(editor.IsCustomTerrainBrush());
  gActiveLua.RunString("table.remove(PawnList)");
}

TEST_F(BoardEditorTest, EffectBrushesActOnTheClickedTile) {
  const int n = N();
  const Point t(3, 3);
  editor.SetBrush(n + 11);
  editor.SetImageName("combat/tiles_grass/water_0");
  Frame();
  Press(t, 1);
  Release(1);
  EXPECT_EQ(board.GetTerrain(t.x, t.y), TERRAIN_ROAD);
  EXPECT_EQ(board.GetSpace(t).custom, "combat/tiles_grass/water_0.png");

  editor.SetBrush(n + 12);
  Frame();
  Press(Point(4, 4), 1);
  Release(1);
  EXPECT_TRUE(board.IsFire(Point(4, 4)));

  // Each on a tile of its own (smoke keeps vines away).
  const struct {
    int offset;
    Point tile;
    std::function<bool()> done;
  } effects[] = {
      {BoardEditor::kSmoke, Point(1, 1), [&] { return board.IsSmoke(Point(1, 1)); }},
      {BoardEditor::kAcid, Point(2, 1), [&] { return board.IsAcid(Point(2, 1)); }},
      {BoardEditor::kVines, Point(3, 1), [&] { return board.IsVines(Point(3, 1)); }},
      {BoardEditor::kWallRight, Point(4, 1),
       [&] { return board.GetSpace(Point(4, 1)).HasWall(1); }},
      {BoardEditor::kWallDown, Point(5, 1), [&] { return board.GetSpace(Point(5, 1)).HasWall(2); }},
  };
  for (const auto& e : effects) {
    editor.SetBrush(n + e.offset);
    Frame();
    Press(e.tile, 1);
    Release(1);
    EXPECT_TRUE(e.done()) << e.offset;
  }
}

TEST_F(BoardEditorTest, BuildingBrushesPlaceHealthAndStructures) {
  editor.SetBrush(BoardEditor::kBuildingBrush);
  editor.SetBuildingHp(3);
  Frame();
  Press(Point(1, 1), 1);
  Release(1);
  EXPECT_TRUE(board.IsBuilding(Point(1, 1)));
  EXPECT_EQ(board.GetHealth(Point(1, 1)), 3);

  // The structure's id is what a map file keeps.
  editor.SetBrush(BoardEditor::kAssetBrush);
  editor.SetAssetName("str_relay1");
  Frame();
  Press(Point(2, 1), 1);
  Release(1);
  EXPECT_TRUE(board.IsBuilding(Point(2, 1)));
  EXPECT_EQ(board.GetSpace(Point(2, 1)).GetUnique(), "str_relay1");
}

TEST_F(BoardEditorTest, DragPaintsTileByTileAndRightDragErases) {
  editor.SetBrush(TERRAIN_WATER);
  Frame();
  // The press begins off the board; dragging onto it paints each tile passed.
  Press(Point(-1, -1), 1);
  EXPECT_TRUE(editor.IsLeftHeld());
  for (int x = 0; x < 4; ++x) {
    editor.SetHoverTile(Point(x, 2));
    Frame();
  }
  Release(1);
  editor.SetHoverTile(Point(5, 2));
  Frame();
  for (int x = 0; x < 4; ++x) EXPECT_EQ(board.GetTerrain(x, 2), TERRAIN_WATER) << x;
  EXPECT_EQ(board.GetTerrain(5, 2), TERRAIN_ROAD) << "painted after the release";

  Press(Point(0, 2), 3);
  editor.SetHoverTile(Point(1, 2));
  Frame();
  Release(3);
  EXPECT_EQ(board.GetTerrain(0, 2), TERRAIN_ROAD);
  EXPECT_EQ(board.GetTerrain(1, 2), TERRAIN_ROAD);
  EXPECT_EQ(board.GetTerrain(2, 2), TERRAIN_WATER);
}

TEST_F(BoardEditorTest, OwnersOfPlacedUnits) {
  // Default lets the type choose its team.
  const int ownTeam = gPawnFactory.CreatePawn(editor.GetPawnList().front(), TEAM_NONE)->GetTeam();
  const struct {
    int owner;
    int team;
  } owners[] = {{BoardEditor::kOwnerDefault, ownTeam},
                {BoardEditor::kOwnerPlayer, TEAM_PLAYER},
                {BoardEditor::kOwnerEnemy, TEAM_ENEMY}};
  int x = 0;
  for (const auto& o : owners) {
    editor.SetPawnOwner(o.owner);
    editor.SetBrush(BoardEditor::kPawnListBrush);
    Frame();
    Press(Point(x, 5), 1);
    Release(1);
    Pawn* pawn = board.GetPawn(Point(x, 5));
    ASSERT_NE(pawn, nullptr) << o.owner;
    EXPECT_EQ(pawn->GetTeam(), o.team) << o.owner;
    ++x;
  }
  // Spawn lets an enemy emerge from the ground.
  const std::vector<std::string>& list = editor.GetPawnList();
  const auto enemy = std::find(list.begin(), list.end(), "Scorpion1");
  ASSERT_NE(enemy, list.end());
  editor.SetBrush(BoardEditor::kPawnListBrush + static_cast<int>(enemy - list.begin()));
  editor.SetPawnOwner(BoardEditor::kOwnerSpawn);
  Frame();
  Press(Point(6, 6), 1);
  Release(1);
  EXPECT_TRUE(board.HasQueuedSpawns());
  EXPECT_EQ(board.GetPawn(Point(6, 6)), nullptr);

  // The manual brush makes the typed type.
  editor.SetPawnOwner(BoardEditor::kOwnerPlayer);
  editor.SetPawnName("Hornet1");
  editor.SetBrush(BoardEditor::kManualPawnBrush);
  Frame();
  Press(Point(7, 7), 1);
  Release(1);
  ASSERT_NE(board.GetPawn(Point(7, 7)), nullptr);
  EXPECT_EQ(board.GetPawn(Point(7, 7))->GetTeam(), TEAM_PLAYER);
}

// Once a click with a value past the unit list indexed it unchecked, and a deleted zone's -1
// painted terrain -1.
TEST_F(BoardEditorTest, BrushesThatNameNothingDoNothing) {
  const int n = N();
  editor.SetObjectMode(0);
  editor.AddZone("landing");
  Frame();
  editor.SetObjectMode(1);
  Frame();
  // A zone's value kept after switching to Objects: past the unit list, no effect.
  editor.SetBrush(n + BoardEditor::kFirstZone);
  Frame();
  Press(Point(2, 2), 1);
  Release(1);
  EXPECT_EQ(board.GetPawn(Point(2, 2)), nullptr);
  EXPECT_EQ(board.GetTerrain(2, 2), TERRAIN_ROAD);

  editor.SetObjectMode(0);
  Frame();
  editor.DeleteZone("landing");
  EXPECT_EQ(editor.GetBrush(), -1);
  editor.SetObjectMode(1);
  Frame();
  Press(Point(2, 2), 1);
  editor.SetHoverTile(Point(3, 2));
  Frame();
  Release(1);
  EXPECT_EQ(board.GetTerrain(2, 2), TERRAIN_ROAD);
  EXPECT_EQ(board.GetTerrain(3, 2), TERRAIN_ROAD);
}

TEST_F(BoardEditorTest, ZonesTakeAndGiveBackTiles) {
  editor.SetObjectMode(0);
  for (int k = 0; k < 9; ++k) editor.AddZone("zone" + std::to_string(k));
  Frame();  // nine zones: colours repeat, hide flags follow the count
  EXPECT_GE(BoardEditor::ZoneHidden().size(), 9u);
  editor.SetBrush(N() + BoardEditor::kFirstZone + 8);
  Frame();
  EXPECT_EQ(editor.GetSelectedZone(), "zone8");
  Press(Point(1, 1), 1);
  Release(1);
  Press(Point(2, 1), 1);
  Release(1);
  EXPECT_EQ(board.GetZonePoints("zone8").size(), 2u);
  // With a zone selected a right click only takes the tile out of the zone.
  board.SetTerrain(Point(1, 1), TERRAIN_WATER);
  Press(Point(1, 1), 3);
  Release(3);
  EXPECT_EQ(board.GetZonePoints("zone8"), std::vector<Point>{Point(2, 1)});
  EXPECT_EQ(board.GetTerrain(1, 1), TERRAIN_WATER);
  EXPECT_FALSE(editor.IsRightHeld());
}

TEST_F(BoardEditorTest, DesertLoadsTheSandTiles) {
  editor.SetTilesetIndex(3);
  Frame();
  EXPECT_EQ(BoardSpace::GetTileset(), "tiles_sand");
  EXPECT_EQ(player.GetTilesetName(), "sand");
  editor.SetTilesetIndex(0);
  Frame();
  EXPECT_EQ(BoardSpace::GetTileset(), "tiles_grass");
}

TEST_F(BoardEditorTest, PlayIsAskedOnceAndEnteringClearsIt) {
  EXPECT_FALSE(editor.WantsToSwitch());
  const ImVec2 play = FindButton("Editor", "Play!", 60, static_cast<float>(ScreenSizeY()));
  ASSERT_GE(play.x, 0);
  Click(play);
  EXPECT_TRUE(editor.WantsToSwitch());
  editor.Start();
  EXPECT_FALSE(editor.WantsToSwitch());
}

// A press on a window belongs to the window: the tile under it stays as it is.
TEST_F(BoardEditorTest, PressesOnTheWindowsDoNotReachTheBoard) {
  editor.SetBrush(TERRAIN_WATER);
  Frame(ImVec2(100, 100));
  ASSERT_TRUE(ImGui::GetIO().WantCaptureMouse);
  Press(Point(4, 4), 1);
  Release(1);
  EXPECT_EQ(board.GetTerrain(4, 4), TERRAIN_ROAD);
  Frame(ImVec2(640, 700));
  ASSERT_FALSE(ImGui::GetIO().WantCaptureMouse);
  Press(Point(4, 4), 1);
  Release(1);
  EXPECT_EQ(board.GetTerrain(4, 4), TERRAIN_WATER);
}

TEST_F(BoardEditorTest, ClearEverythingKeepsTheSize) {
  board.SetTerrain(Point(1, 1), TERRAIN_MOUNTAIN);
  editor.ClearEverything();
  EXPECT_EQ(board.GetSize(), Point(8, 8));
  EXPECT_TRUE(board.IsValid(Point(7, 7)));
  EXPECT_EQ(board.GetTerrain(1, 1), TERRAIN_ROAD);
}

}  // namespace
