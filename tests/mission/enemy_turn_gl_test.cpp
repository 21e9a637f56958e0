// An enemy turn of our "kill" mission on one of our grass maps, with the game's own pictures,
// played unit by unit. For each enemy the test saves the board as the mission draws it during
// the move: the tiles it could reach, its start tile and its destination tinted green
// (enemy_turn_move_<n>.png); for the first it also saves the planner's "debugai" overlay with
// each tile's target score in red and position score in green (enemy_turn_debugai.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_screen.h"
#include "core/console_commands.h"
#include "lua_api/lua_api.h"
#include "mission/enemy_turn_runner.h"
#include "mission/mission_console.h"
#include "render/gl_stacks.h"
#include "script/lua_call.h"
#include "units/pawn.h"

namespace {

constexpr int kEnemyTurnW = 1280;
constexpr int kEnemyTurnH = 720;

class EnemyTurnScreen : public BoardScreenBase {
 protected:
  void SetUp() override {
    OpenGame(kEnemyTurnW, kEnemyTurnH);
    Pawn::ResetIdCounter();
    GameEventLog::Reset();
    ResetSettings();
    FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);
    BoardSpace::ResetTileset();
    BoardSpace::LoadTileset("tiles_grass");
    // The same enemies and plans whatever ran before: alerts of another draw can cover the
    // tile whose tint this test reads.
    srand(1);
  }
  void TearDown() override {
    runner_.reset();
    links_.SetBoard(gActiveLua, nullptr);
    links_.SetPawn(gActiveLua, nullptr);
    board_.reset();
    units_.clear();
    BoardSpace::ResetTileset();
    ResetSettings();
    BoardScreenBase::TearDown();
  }

  // The fields with the kill mission's enemies up and three mechs deployed.
  void Build() {
    board_ = std::make_unique<Board>();
    ASSERT_TRUE(board_->LoadMap("grass_fields"));
    links_.SetBoard(gActiveLua, board_.get());
    CallLuaMethod<void>(gActiveLua, "Mission_Kill", "BaseStart");
    ASSERT_EQ(gActiveLua.RunString("Board:SpawnQueued()"), "");
    for (int i = 0; i < 300 && board_->IsBusy(); ++i) Frame();
    const char* mechs[] = {"PunchMech", "BulwarkMech", "LobberMech"};
    const Point spots[] = {Point(2, 2), Point(3, 4), Point(2, 6)};
    for (int i = 0; i < 3; ++i) {
      units_.push_back(std::make_unique<Pawn>(mechs[i], TEAM_PLAYER));
      Pawn* mech = units_.back().get();
      mech->SetMech();
      mech->AddWeapon("Move");
      board_->AddPawn(mech, spots[i]);
      mech->Deactivate();
    }
    runner_ = std::make_unique<EnemyTurnRunner>(board_.get());
  }

  void Frame() {
    board_->Update();
    if (runner_) runner_->Update(0.0f);
    GameEventLog::EndFrame();
  }

  // The board as the mission draws it: the move preview under the board, the overlay over it.
  std::vector<unsigned char> Shoot(const std::string& file, bool preview) {
    BeginFrame(width_, height_);
    if (preview) runner_->DrawMovePreview();
    GL_PushMatrix();
    GL_Translate(board_->GetOrigin(-1));
    board_->Draw(0);
    board_->DrawForeground();
    GL_PopMatrix();
    runner_->DrawDebug();
    return Save(file);
  }

  RGB At(const std::vector<unsigned char>& image, Point s) const {
    const unsigned char* px = &image[(static_cast<std::size_t>(s.y) * kEnemyTurnW + s.x) * 3];
    return {px[0], px[1], px[2]};
  }
  // A pixel of the colour's kind in a box around the point.
  bool HasNear(const std::vector<unsigned char>& image, Point s, bool red) const {
    for (int y = s.y - 8; y <= s.y + 8; ++y)
      for (int x = s.x - 10; x <= s.x + 10; ++x) {
        const RGB c = At(image, Point(x, y));
        if (red ? (c[0] > 200 && c[1] < 110 && c[2] < 110)
                : (c[1] > 200 && c[0] < 110 && c[2] < 110))
          return true;
      }
    return false;
  }

  std::unique_ptr<Board> board_;
  std::vector<std::unique_ptr<Pawn>> units_;
  std::unique_ptr<EnemyTurnRunner> runner_;
  GameLuaLinks links_;
};

TEST_F(EnemyTurnScreen, TheKillMissionsEnemiesActOneByOne) {
  Build();
  ConsoleCommands commands;
  RegisterMissionCommands(commands);
  ConsoleReplies replies;

  int enemies = 0;
  for (const Pawn* unit : board_->GetPawnList()) enemies += unit->IsEnemy() && !unit->IsDead();
  ASSERT_GE(enemies, 3);
  runner_->Start(1);
  std::vector<Pawn*> acted;
  int moves = 0;
  for (int i = 0; i < 3000 && !runner_->IsDone(); ++i) {
    Frame();
    Pawn* unit = runner_->GetActiveUnit();
    if (!unit) continue;
    if (acted.empty() || acted.back() != unit) {
      acted.push_back(unit);
      if (acted.size() == 1) {
        // The overlay: every plan of the first unit, its scores over the tiles.
        runner_->DrawDebug();  // the mission's drawing: its planner takes the console
        commands.Answer("debugai", replies);
        ASSERT_TRUE(runner_->GetPlanner().IsDebugOverlay());
        const auto overlay = Shoot("enemy_turn_debugai.png", false);
        int red = 0;
        int green = 0;
        for (const AiPlan& plan : runner_->GetPlanner().GetPlans()) {
          const Point s = board_->TileToScreen(plan.move);
          red += HasNear(overlay, Point(s.x - 15, s.y), true);
          green += HasNear(overlay, Point(s.x + 15, s.y), false);
        }
        const int count = static_cast<int>(runner_->GetPlanner().GetPlans().size());
        EXPECT_GT(count, 1);
        EXPECT_GE(red, count / 2);
        EXPECT_GE(green, count / 2);
        commands.Answer("debugai", replies);
        EXPECT_FALSE(runner_->GetPlanner().IsDebugOverlay());
      }
    }
    // On its way: the preview marks what it could reach and the tile it left.
    const Point start = runner_->GetStartSpace();
    if (runner_->GetState() == EnemyTurnRunner::kMoveStep && unit->GetSpace() != start &&
        moves < static_cast<int>(acted.size())) {
      ++moves;
      const std::string name = "enemy_turn_move_" + std::to_string(moves) + ".png";
      const auto plain = Shoot("enemy_turn_plain.png", false);
      const auto marked = Shoot(name, true);
      const Point s = board_->TileToScreen(start);
      const RGB before = At(plain, Point(s.x, s.y + 4));
      const RGB after = At(marked, Point(s.x, s.y + 4));
      EXPECT_NE(before, after) << "the start tile is tinted";
      EXPECT_GE(after[1], before[1]) << "towards green";
    }
  }
  EXPECT_TRUE(runner_->IsDone());
  EXPECT_EQ(static_cast<int>(acted.size()), enemies) << "every enemy in turn";
  EXPECT_GE(moves, 1);
  int queued = 0;
  for (Pawn* unit : acted) queued += unit->HasQueuedShot();
  EXPECT_GE(queued, 1) << "someone found a target";
}

}  // namespace
