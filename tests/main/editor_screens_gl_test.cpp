// The running program's map editor, reached as a developer reaches it: the back-quote key opens
// the console, "debug" and "mapedit" arrive as SDL text events ended by Return. Terrain is
// painted and units placed by mouse events on the board's tiles (press, moves, release), the
// brushes and owners are chosen through the editor, two coloured zones are marked (one
// hidden) and a search lists the maps; "Play!" is clicked with mouse events and the board goes
// to test play. At 1024 x 768 the side windows leave the board's corners uncovered, "Play!"
// stays on screen and the Save / Load window's fields end inside it. Saved beside the test
// program for a person to look at: editor_1280.png, editor_1024.png (the pawn list opened) and
// editor_play_1024.png, and the pawn list at 1280 x 720 (editor_pawns_1280.png): at both sizes
// its rows end inside the window.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/screen_metrics.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "devtools/board_editor.h"
#include "game/game.h"
#include "main/injected_input.h"
#include "main/screen_capture.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"

namespace {

void Tap(SDL_Keycode key) {
  for (bool down : {true, false}) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    Push(e);
  }
}

void Line(const std::string& text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::memcpy(e.text.text, text.c_str(), text.size() + 1);
  Push(e);
  Tap(SDLK_RETURN);
}

// UI units to window pixels.

void Move(Point ui) {
  const Point at = ToWindow(ui);
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = at.x;
  e.motion.y = at.y;
  Push(e);
}

void Button(Point ui, bool down, int button = SDL_BUTTON_LEFT) {
  const Point at = ToWindow(ui);
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = static_cast<Uint8>(button);
  e.button.x = at.x;
  e.button.y = at.y;
  Push(e);
}

struct Seen {
  bool editorReached = false;
  int water = 0;
  int forest = 0;
  int units = 0;
  int zoneTiles = 0;
  size_t searchResults = 0;
  bool playing = false;
  // At 1024 x 768: the side windows' inner edges, the board's left and right corners, "Play!".
  float editorRight = 0, saveLeft = 0;
  int boardLeft = 0, boardRight = 0;
  Point play;
  float editorBottom = 0;
  float saveOverrun = 1;
  float pawnOverrun = 1;
  float pawnOverrun1024 = 1;
  std::string saveStatus;
};
Seen gSeen;

struct EditorGame : Game {
  int frame = 0;
  std::vector<std::function<void()>> steps;  // one per frame once the editor is up
  size_t next = 0;
  int pawnShot = 0;

  BoardEditor* Editor() { return dynamic_cast<BoardEditor*>(GetCurrentBoardManager()); }
  Board* EditedBoard() { return Editor() ? Editor()->GetBoard() : nullptr; }
  // The editor window's scrolling rows.
  static ImGuiWindow* RowsWindow() {
    ImGuiWindow* editor = ImGui::FindWindowByName("Editor");
    if (editor == nullptr) return nullptr;
    for (ImGuiWindow* w : GImGui->Windows)
      if (w->ParentWindow == editor && (w->Flags & ImGuiWindowFlags_ChildWindow) != 0) return w;
    return nullptr;
  }
  // A point on screen over the tile.
  Point OnTile(Point tile) {
    Board* b = EditedBoard();
    const Point p = b->TileToScreen(tile);
    for (int dy : {0, 8, -8, 16})
      if (b->ScreenToTile(Point(p.x, p.y + dy)) == tile) return Point(p.x, p.y + dy);
    return p;
  }
  // A click on a tile over three frames: onto it, press, release.
  void ClickTile(Point tile) {
    steps.push_back([this, tile] { Move(OnTile(tile)); });
    steps.push_back([this, tile] { Button(OnTile(tile), true); });
    steps.push_back([this, tile] { Button(OnTile(tile), false); });
  }
  void Do(std::function<void()> step) { steps.push_back(std::move(step)); }

  void BuildSteps() {
    // Water painted by a drag across a row.
    Do([this] { Editor()->SetBrush(TERRAIN_WATER); });
    Do([this] { Move(OnTile(Point(1, 4))); });
    Do([this] { Button(OnTile(Point(1, 4)), true); });
    for (int x = 2; x <= 5; ++x) Do([this, x] { Move(OnTile(Point(x, 4))); });
    Do([this] { Button(OnTile(Point(5, 4)), false); });
    // Forest and mountains by clicks.
    Do([this] { Editor()->SetBrush(TERRAIN_FOREST); });
    for (Point t : {Point(2, 1), Point(3, 1), Point(2, 2)}) ClickTile(t);
    Do([this] { Editor()->SetBrush(TERRAIN_MOUNTAIN); });
    ClickTile(Point(6, 1));
    // One unit of each owner.
    const auto unit = [this](const std::string& type, int owner, Point tile) {
      Do([this, type, owner] {
        const std::vector<std::string>& list = Editor()->GetPawnList();
        const auto at = std::find(list.begin(), list.end(), type);
        Editor()->SetBrush(BoardEditor::kPawnListBrush + static_cast<int>(at - list.begin()));
        Editor()->SetPawnOwner(owner);
      });
      ClickTile(tile);
    };
    unit("PunchMech", BoardEditor::kOwnerPlayer, Point(3, 6));
    unit("Scorpion1", BoardEditor::kOwnerEnemy, Point(5, 6));
    unit("Wall", BoardEditor::kOwnerDefault, Point(6, 3));
    unit("Hornet1", BoardEditor::kOwnerSpawn, Point(4, 2));
    // The pawn list opened, measured and pictured (editor_pawns_1280.png).
    Do([this] {
      Editor()->SetObjectMode(1);
      Editor()->SetBrush(BoardEditor::kPawnListBrush);
      if (ImGuiWindow* rows = RowsWindow()) rows->StateStorage.SetInt(rows->GetID("Edit Pawns"), 1);
    });
    Do([this] { pawnShot = frame; });
    Do([] {
      if (ImGuiWindow* rows = RowsWindow())
        gSeen.pawnOverrun = rows->ContentSize.x - rows->ContentRegionRect.GetWidth();
    });
    // Two zones, the second hidden.
    Do([this] {
      Editor()->SetObjectMode(0);
      Editor()->AddZone("landing");
    });
    Do([this] { Editor()->SetBrush(Editor()->BrushValue(BoardEditor::kFirstZone)); });
    for (Point t : {Point(0, 0), Point(1, 0), Point(0, 1)}) ClickTile(t);
    Do([this] { Editor()->AddZone("ambush"); });
    Do([] {});
    for (Point t : {Point(7, 7), Point(6, 7)}) ClickTile(t);
    Do([this] {
      Editor()->SetBrush(Editor()->BrushValue(BoardEditor::kFirstZone));
      BoardEditor::ZoneHidden()[1] = true;
      Editor()->SearchMaps("grass");
      Editor()->SaveMapAs("");  // refused: its message shows in the pictures
      Move(Point(ScreenSizeX() / 2, ScreenSizeY() - 40));
    });
  }

  void Update() override {
    Game::Update();
    ++frame;
    switch (frame) {
      case 10:
        Tap(SDLK_BACKQUOTE);
        return;
      case 13:
        Line("debug");
        return;
      case 16:
        Line("mapedit");
        return;
      case 19:
        Tap(SDLK_BACKQUOTE);
        return;
      case 22:
        gSeen.editorReached = GetMode() == GameMode::kEditor && Editor() != nullptr;
        if (gSeen.editorReached) BuildSteps();
        return;
      default:
        break;
    }
    if (frame > 22 && next < steps.size()) steps[next++]();
  }
};

struct EditorServices : KorvaneServices {
  GameRoot* CreateGame() override { return game = new EditorGame(); }
  FrameRenderer& Renderer() override { return watched; }
  void FrameDrawn() {
    if (!game) return;
    if (game->pawnShot != 0 && game->frame == game->pawnShot) CaptureFrame("editor_pawns_1280.png");
    if (game->frame > 22 && game->next == game->steps.size() && shot == 0) {
      shotFrame = game->frame + 3;
      shot = 1;
    }
    if (shot == 1 && game->frame == shotFrame) {
      Record();
      first = CaptureFrame("editor_1280.png");
      ResizeWindow(1024, 768);
      // At 1024 x 768 the pawn list shows in the narrower window.
      game->Editor()->SetObjectMode(1);
      game->Editor()->SetBrush(BoardEditor::kPawnListBrush);
      if (ImGuiWindow* rows = EditorGame::RowsWindow())
        rows->StateStorage.SetInt(rows->GetID("Edit Pawns"), 1);
      shotFrame = game->frame + 6;
      shot = 2;
    } else if (shot == 2 && game->frame == shotFrame) {
      second = CaptureFrame("editor_1024.png");
      // "Play!": the first item of the Editor window's last line.
      if (ImGuiWindow* w = ImGui::FindWindowByName("Editor")) {
        const ImVec2 p(w->Pos.x + ImGui::GetStyle().WindowPadding.x + 12,
                       w->DC.CursorPosPrevLine.y + w->DC.PrevLineSize.y / 2);
        play = Point(static_cast<int>(p.x), static_cast<int>(p.y));
        Move(play);
        gSeen.editorRight = w->Pos.x + w->Size.x;
        gSeen.editorBottom = w->Pos.y + w->Size.y;
        gSeen.play = play;
      }
      if (ImGuiWindow* w = ImGui::FindWindowByName("Save / Load")) {
        gSeen.saveLeft = w->Pos.x;
        // How far its rows (the Save As, Tag, Load and Search fields) reach past its inside.
        gSeen.saveOverrun = w->ContentSize.x - w->ContentRegionRect.GetWidth();
      }
      if (ImGuiWindow* rows = EditorGame::RowsWindow())
        gSeen.pawnOverrun1024 = rows->ContentSize.x - rows->ContentRegionRect.GetWidth();
      if (Board* b = game->EditedBoard()) {
        gSeen.boardLeft = b->GetOrigin(-1).x;
        gSeen.boardRight = gSeen.boardLeft + Board::GetBoardPixelSize().x;
      }
      shotFrame = game->frame + 2;
      shot = 3;
    } else if (shot == 3 && game->frame == shotFrame) {
      Button(play, true);
      shotFrame = game->frame + 2;
      shot = 4;
    } else if (shot == 4 && game->frame == shotFrame) {
      Button(play, false);
      shotFrame = game->frame + 8;
      shot = 5;
    } else if (shot == 5 && game->frame == shotFrame) {
      gSeen.playing = game->GetCurrentBoardManager() != nullptr &&
                      dynamic_cast<BoardEditor*>(game->GetCurrentBoardManager()) == nullptr;
      third = CaptureFrame("editor_play_1024.png");
      PushQuit();
    }
    if (game->frame > 2000) PushQuit();
  }
  void Record() {
    Board* b = game->EditedBoard();
    if (!b) return;
    for (int x = 0; x < b->GetSize().x; ++x)
      for (int y = 0; y < b->GetSize().y; ++y) {
        if (b->GetTerrain(x, y) == TERRAIN_WATER) ++gSeen.water;
        if (b->GetTerrain(x, y) == TERRAIN_FOREST) ++gSeen.forest;
        if (b->GetPawn(Point(x, y))) ++gSeen.units;
      }
    gSeen.zoneTiles =
        static_cast<int>(b->GetZonePoints("landing").size() + b->GetZonePoints("ambush").size());
    gSeen.searchResults = game->Editor()->GetSearchResults().size();
    gSeen.saveStatus = game->Editor()->GetSaveStatus();
  }
  WatchedRenderer watched{KorvaneServices::Renderer(), [this] { FrameDrawn(); }};
  EditorGame* game = nullptr;
  int shot = 0;
  int shotFrame = 0;
  Point play;
  CapturedFrame first, second, third;
};

TEST(EditorScreens, ConsoleToEditorPaintZonesSearchAndTestPlay) {
  const std::string dir = MakeTempDir("editor_screens");
  std::filesystem::create_directories(dir + "/Korvane");
  std::ofstream(dir + "/Korvane/settings.lua") << "Settings = {\n  debug = 0,\n}\n";
  const int status = RunInChild([&] {
    return RunProgramIn<EditorServices>(dir, [](EditorServices& services) {
      if (!gSeen.editorReached) return 90;
      if (services.second.w != 1024) return 91;
      if (gSeen.water < 4) return 92;
      if (gSeen.forest < 3) return 93;
      if (gSeen.units < 3) return 94;
      if (gSeen.zoneTiles < 5) return 95;
      if (gSeen.searchResults < 1) return 96;
      if (!gSeen.playing) return 97;
      if (gSeen.saveStatus.empty()) return 100;
      // The side windows leave the board's corners in sight, and "Play!" is on the window.
      if (gSeen.editorRight > gSeen.boardLeft || gSeen.saveLeft < gSeen.boardRight) return 98;
      if (gSeen.play.y <= 0 || gSeen.play.y >= gSeen.editorBottom || gSeen.editorBottom > 768)
        return 99;
      // The Save / Load window's fields end inside it.
      if (gSeen.saveOverrun > 0.5f) return 101;
      // The pawn list's rows, three buttons or fewer, end inside the editor window.
      if (gSeen.pawnOverrun > 0.5f) return 102;
      if (gSeen.pawnOverrun1024 > 0.5f) return 103;
      return 0;
    });
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
