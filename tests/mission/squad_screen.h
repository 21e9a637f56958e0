#pragma once
// Our squad for the mission window tests: the three mechs of a new run, and their deployment
// with the pointer; and a window fixture that plays a mission frame by frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_event_log.h"
#include "board/board.h"
#include "board/board_screen.h"
#include "mission/board_player.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "support/unseen_frame.h"
#include "ui/mouse.h"
#include "units/pawn.h"

inline constexpr const char* kSquadTypes[] = {"PunchMech", "BulwarkMech", "LobberMech"};

// The squad's mech with id `id` (0 to 2), kept in `units`, with its move and, with `weapons`,
// its type's own weapons, all powered. It is on no board yet.
inline Pawn* MakeSquadMech(std::vector<std::unique_ptr<Pawn>>& units, int id, bool weapons) {
  units.push_back(std::make_unique<Pawn>(kSquadTypes[id], TEAM_PLAYER));
  Pawn* mech = units.back().get();
  mech->SetId(id);
  mech->SetMech();
  mech->AddWeapon("Move");
  if (weapons)
    for (const std::string& weapon :
         CallLuaMethodList<std::string>(gActiveLua, kSquadTypes[id], "GetSkillList"))
      mech->AddWeapon(weapon);
  mech->PowerAllWeapons(true);
  return mech;
}

// Every mech put down in the deployment zone by pointer and click.
inline void PlaceEveryMech(BoardPlayer& player) {
  const std::vector<Point> zone = player.GetDeployZone();
  ASSERT_GE(zone.size(), 3u);
  for (int id = 0; id < 3; ++id) {
    player.SetDeployPick(id);
    const Point screen = player.GetBoard()->TileToScreen(zone[id * 2 % zone.size()]) + Point(0, 21);
    gMouse.SetPosition(screen.x, screen.y);
    player.UpdateHover(false);
    EXPECT_TRUE(player.DeploymentClick()) << id;
  }
}
// Every mech put down, then the deployment ended.
inline void DeployEveryMech(BoardPlayer& player) {
  PlaceEveryMech(player);
  player.FinishDeployment();
}

// A window test of a running mission: its frames as the game runs them.
class MissionScreenBase : public BoardScreenBase {
 protected:
  // One frame: the update, then the board's drawing (units' animations, a death among them,
  // advance as they are drawn). Nobody reads its pixels: a picture is drawn afresh.
  void Frame() {
    const UnseenFrame unseen;
    RunFrame(false);
  }
  // A frame of the whole battle screen: the board, then the panels over it (the unit list lays
  // its rows out as it is drawn), ready to be saved.
  void FullFrame() { RunFrame(true); }
  // The same, for a frame whose pixels nobody reads.
  void UnseenFullFrame() {
    const UnseenFrame unseen;
    RunFrame(true);
  }

  std::unique_ptr<BoardPlayer> player_;

 private:
  void RunFrame(bool panels) {
    player_->Update();
    BeginFrame(width_, height_);
    player_->DrawBoard();
    if (panels) player_->Draw();
    GameEventLog::EndFrame();
  }
};
