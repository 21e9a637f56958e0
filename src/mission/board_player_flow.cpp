// The mission's flow: phases, banners, alerts and tutorial tips; its start, its end checks and
// the lost run.
//
// Stand-in: the mission-flow issue builds this file (the phase driver, the enemy phase, the
// banners and alerts, the game over); until then it holds the least forms that the mission's
// end, the battle screen and the campaign map's mission start call.

#include "app/screen_metrics.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "mission/board_player.h"
#include "render/gl_primitives.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"

bool BoardPlayer::IsMissionWon() {
  const int limit = CallLuaMethod<int>(gActiveLua, sMission, "GetTurnLimit");
  if (tutorial && iCurrentTurn < 4) return false;
  if (!sMission.empty() && iCurrentTurn == limit && iState == kEnemyTurn) return true;
  if (iCurrentTurn < limit && !tutorial) return false;
  if (CallLuaMethod<bool>(gActiveLua, sMission, "IsEndBlocked")) return false;
  if (!IsBoardClear()) return false;
  if (iState == kEnemyTurn) return true;
  return !CallLuaMethod<bool>(gActiveLua, sMission, "IsEnvironmentEffect");
}

bool BoardPlayer::IsBoardClear() {
  return board->GetTeamPawns(TEAM_ENEMY).empty() && !board->HasQueuedSpawns() &&
         board->GetQueuedShotPawn() == nullptr;
}

// Stand-in: the least lost run ends the mission under the game-over banner; the music, the
// voice lines and the swarm come with the mission-flow issue.
void BoardPlayer::GameOver() {
  ChangeTurn(kOver);
  board->ClearTileMarks();
  StartBanner();
  bannerKey = "State_Gameover";
}

// Stand-in: the mission-flow issue owns the squad's arrival.
void BoardPlayer::SetSquad(const Squad& squad) {
  board->AdoptPawns(squad.pawns);
  resultsScreen.SetPawns(squad.pawns);
  UpdateDeployZone();
}

// Stand-in: the least banner is a dark band across the screen's middle with the banner's text
// and its second line; the banner art and its fades come with the mission-flow issue.
void BoardPlayer::DrawBanner() {
  if (!bannerTimer.active || bannerKey.empty()) return;
  const int y = ScreenSizeY() / 2 - 47;
  DrawRect(0, y, ScreenSizeX(), 94, GL_Color(13, 15, 23, 0.85f));
  PrintStringCentered(20, Point(ScreenSizeX() / 2, y + 22), GetText(bannerKey, "", "", ""),
                      GL_Color(255, 255, 255, 1));
  if (!bannerSubtitle.empty())
    PrintStringCentered(12, Point(ScreenSizeX() / 2, y + 60), bannerSubtitle,
                        GL_Color(217, 199, 136, 1));
}

// Stand-in: the mission-flow issue builds the tutorial tips of the flow (the gamepad offset of
// "Tutorial_CombatEnd", the unit box told a tip is open); until then the tip is queued for the
// anchor, permanent when the flag is set, with its arrow above it for kind 1 (kind 2, an interface
// tip, places itself).
void BoardPlayer::ShowTutorialTip(const std::string& key, Point anchor, int vertical, int flag) {
  tipQueue.emplace_back(anchor, key, flag != 0, Point(-1, -1));
  if (vertical == 1) tipQueue.back().SetArrowMode(TipArrow::Vertical);
  tipQueue.back().SetBoard(board);
}
