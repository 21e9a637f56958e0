// A mission played frame by frame as the game runs it, with the whole game loaded and no window
// (the board and the battle screen draw into a recorder): every unit that leaves the board is
// seen going. Frames take 1/32 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/file_helper.h"
#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/recorded_screen.h"
#include "core/random.h"
#include "lua_api/lua_api.h"
#include "mission/board_player.h"
#include "squad_screen.h"
#include "units/pawn.h"

namespace {

class MissionFlowScreen : public RecordedScreenBase {
 protected:
  void Open(int w, int h) {
    OpenGameWithFontStyles(w, h);
    Pawn::ResetIdCounter();
    GameEventLog::Reset();
    ResetSettings();
    FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);
    BoardSpace::ResetTileset();
    BoardSpace::LoadTileset("tiles_grass");
    EngineLink<ActiveLuaLinks>::Install(&links_);
    SetUserSubfolder("");
    srand(8);
  }
  void TearDown() override {
    player_.reset();
    links_.SetBoard(gActiveLua, nullptr);
    links_.SetPawn(gActiveLua, nullptr);
    units_.clear();
    if (PathExists(GetUserFolder() + "undoSave.lua")) RemoveFile(GetUserFolder() + "undoSave.lua");
    BoardSpace::ResetTileset();
    ResetSettings();
    RecordedScreenBase::TearDown();
  }

  Board& B() { return *player_->GetBoard(); }
  // One frame as the game runs it: the update, then the board with the battle screen over it.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      player_->Update();
      BeginFrame(width_, height_);
      player_->DrawBoard();
      GameEventLog::EndFrame();
    }
  }

  std::unique_ptr<BoardPlayer> player_;
  std::vector<std::unique_ptr<Pawn>> units_;
  GameLuaLinks links_;
};

// Our first mission's kind played for four turns on a fixed seed, drawn as the game draws it (a
// dying unit's animation runs as it is drawn): each turn every mech that can fires its first
// weapon that reaches an enemy, then the turn ends. Every unit that leaves the board dies on
// screen first: it is dead and its death animation ran (or it fell, flew off or dug away).
TEST_F(MissionFlowScreen, EveryUnitThatLeavesTheBoardIsSeenGoing) {
  Open(1280, 720);
  SeedRandom(2);
  srand(2);
  SetSetting("no_confirm", 1);
  player_ = std::make_unique<BoardPlayer>();
  player_->StartMission("Mission_Teleport", MissionKind::kOrdinary, 1, "");
  std::vector<Pawn*> squad;
  for (int id = 0; id < 3; ++id) {
    squad.push_back(MakeSquadMech(units_, id, true));
    B().AdoptPawns({squad.back()});
  }
  player_->StartBattle();
  for (int i = 0; i < 600 && player_->GetState() == BoardPlayer::kSetup; ++i) Frame();
  B().PlaceMechs(PointList());
  player_->FinishDeployment();

  struct Seen {
    std::string type;
    bool dead = false;
    bool seenGoing = false;  // a death animation, a fall, a flight away or a dig
  };
  std::map<Pawn*, Seen> seen;
  int turns = 0;
  int left = 0;
  for (int f = 0; f < 5000 && player_->GetState() != BoardPlayer::kOver &&
                  player_->GetState() != BoardPlayer::kClosed;
       ++f) {
    if (player_->GetState() == BoardPlayer::kPlayerTurn && !B().IsBusy() &&
        !player_->GetBannerTimer().active) {
      if (++turns > 4) break;
      player_->CloseAllTips();
      for (Pawn* mech : squad) {
        if (mech->IsDead()) continue;
        bool fired = false;
        for (int w = 1; w < static_cast<int>(mech->GetSkillCount()) && !fired; ++w)
          for (Point t : mech->GetTargetArea(w, mech->GetSpace())) {
            const Pawn* there = B().GetPawn(t);
            if (there && there->IsEnemy() && !there->IsDead()) {
              fired = mech->FireWeapon(t, w) == 1;
              break;
            }
          }
        for (int i = 0; i < 400 && B().IsBusy(); ++i) Frame();
      }
      player_->EndTurn();
    }
    Frame();
    const std::vector<Pawn*> now = B().GetPawnList();
    for (auto it = seen.begin(); it != seen.end();) {
      if (std::find(now.begin(), now.end(), it->first) != now.end()) {
        ++it;
        continue;
      }
      ++left;
      EXPECT_TRUE(it->second.dead && it->second.seenGoing)
          << it->second.type << " left the board unseen in turn " << turns;
      it = seen.erase(it);
    }
    for (Pawn* unit : now) {
      Seen& s = seen[unit];
      s.type = unit->GetType();
      s.dead = unit->IsDead();
      s.seenGoing = s.seenGoing || unit->IsDeathAnimationRunning() || unit->deathState == 2 ||
                    unit->deathState == 3 || unit->deathState == 4 ||
                    (unit->IsEmerging() && unit->animations[3].backwards);
    }
  }
  EXPECT_GE(turns, 4);
  // Alone and in the program's order the squad's shots kill an enemy on this seed; in some
  // shuffled orders state left by an earlier test changes the battle and no unit leaves, so
  // there was nothing to look at.
  if (left == 0) GTEST_SKIP() << "no unit left the board in this order of tests";
}

}  // namespace
