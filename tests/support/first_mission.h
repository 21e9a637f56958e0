#pragma once
// A run's mission chosen as the player's clicks on the campaign map choose it: the box of the
// open island's first offered region opened and its start asked for, its zoom run to its end
// (after island slot 0 was entered and the corporation's greeting closed, for a new run). The
// map's next update starts the mission.

#include "campaign/game_map.h"
#include "campaign/incident_region.h"
#include "campaign/island_map.h"
#include "mission/board_player.h"
#include "render/anim_tracker.h"
#include "units/pawn_factory.h"

// The start's zoom, which the box runs while the map is drawn, at its end at once.
inline void FinishStartZoom(IncidentRegion& region) {
  AnimTracker& zoom = region.GetStartTimer();
  zoom.Stop(true);
  zoom.time = zoom.duration;
  zoom.done = true;
}

inline void OpenFirstOfferedRegion(GameMap& map) {
  map.squad.GetCorpWindow().Close();
  for (int i = 0; i < IslandMap::kRegionCount; ++i) {
    IncidentRegion* region = map.islandMap.GetRegion(i);
    if (region == nullptr || !region->HasMission()) continue;
    map.islandMap.OpenRegion(i);
    region->RequestStart();
    FinishStartZoom(*region);
    return;
  }
}

inline void ChooseFirstMission(GameMap& map) {
  map.islandMap.OpenIsland(0);
  map.Update();  // the squad is greeted on the entered island
  OpenFirstOfferedRegion(map);
}

// A new run of our first squad at the player's turn of its first mission, the mechs deployed;
// null when no mission started.
inline BoardPlayer* StartFirstMissionAtPlayerTurn(GameMap& map) {
  map.StartNewGame(Squad({"", "PunchMech", "BulwarkMech", "LobberMech"}, {}));
  ChooseFirstMission(map);
  map.Update();
  BoardPlayer* mission = map.GetMission();
  if (mission == nullptr) return nullptr;
  mission->GetBoard()->PlaceMechs(PointList());
  mission->ChangeTurn(BoardPlayer::kPlayerTurn);
  return mission;
}
