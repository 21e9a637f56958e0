// The program with its real subsystems continues a run saved at the player's turn of its first
// mission (Continue on the title), every mech of the squad is destroyed and a click on "End Turn"
// hands the turn to the enemy: the next player turn ends the mission as lost and the results
// screen opens over the map with the region lost (mechs_lost_results.png).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/frame_timer.h"
#include "board/board.h"
#include "campaign/game_map.h"
#include "main/game_drive.h"
#include "mission/board_player.h"
#include "mission/victory_screen.h"
#include "support/tests_dir.h"
#include "ui/button.h"
#include "units/pawn.h"

namespace {

struct Seen : DriveSeen {
  bool resumed = false;
  bool lost = false;
};
Seen gSeen;

struct LoseGame : DriveGame {
  enum { kContinue, kEndTurn, kResults, kDone };
  LoseGame() : DriveGame(6000) {}
  int revealedAt = 0;

  void Init() override {
    DriveGame::Init();
    // Every frame counts a 32nd of a second, however fast the machine draws: the frames this
    // program waits for the screens' animations stand for the same time on every machine.
    FrameTimer::SetFixedStep(1000.0 / 32.0);
  }

  void Steps() override {
    switch (gSeen.step) {
      case kContinue: {
        if (GetMode() == GameMode::kMainMenu) return ClickContinue();
        BoardPlayer* mission = Mission();
        if (mission == nullptr || !mission->IsPlayerTurnIdle() || mission->GetBoardFade() < 1.0f ||
            mission->IsVoicePopup()) {
          stepFrame = frame;
          return;
        }
        if (Into() < 20) return;
        Board& board = *mission->GetBoard();
        gSeen.resumed = Expect(board.GetPawnCount(TEAM_MECH) > 0, "the squad on the board");
        for (Pawn* mech : board.GetTeamPawns(TEAM_MECH)) mech->Destroy();
        Next();
        return;
      }
      case kEndTurn: {
        BoardPlayer* mission = Mission();
        if (mission->GetState() == BoardPlayer::kPlayerTurn) {
          if (Into() % 30 == 20) hand.Click(CentreOf(Button("action_end").GetRect()));
          Expect(Into() < 300, "\"End Turn\" ends the turn");
          return;
        }
        Next();
        return;
      }
      case kResults: {
        VictoryScreen* screen = Map()->resultScreen;
        if (screen == nullptr || !screen->IsContinueActive()) {
          Expect(Into() < 3000, "the lost mission opens its results and reveals them");
          revealedAt = Into();
          return;
        }
        // The CEO's line slides in beside the board.
        if (Into() < revealedAt + 30) return;
        gSeen.lost = Expect(Mission()->GetResult() == BoardPlayer::kLost, "the mission lost") &&
                     Expect(screen->GetTitle() == "Victory_RegionLost", "the region lost");
        shoot = "mechs_lost_results.png";
        Next();
        return;
      }
      case kDone:
        if (Into() > 3) PushQuit();
        return;
      default:
        return;
    }
  }
};

TEST(MechsLostFlow, EndingTheTurnWithEveryMechDestroyedShowsTheLostResults) {
  const std::string dir = FastFolder("mechs_lost");
  std::filesystem::create_directories(dir + "/Korvane/profile_Alpha");
  std::filesystem::copy_file(TestsPath("/fuzz/seeds/run_save/real_player_turn.lua"),
                             dir + "/Korvane/profile_Alpha/saveData.lua");
  PlayProgram<LoseGame>(dir, gSeen, [](ShootingServices<LoseGame>&) {
    if (!gSeen.failure.empty()) return 90;
    if (gSeen.step != LoseGame::kDone) return 91;
    return gSeen.resumed && gSeen.lost ? 0 : 92;
  });
}

}  // namespace
