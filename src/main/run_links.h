#pragma once
// The links through which the lower layers reach the state of the run (the one a load is
// reading, else the live one: Game::GetRunMap), installed by InstallEngineLinks.

#include <vector>

#include "app/game_event_log.h"
#include "campaign/game_map.h"
#include "game/game.h"
#include "skills/passive_skills.h"
#include "units/pawn.h"

// app: the game-event log's counters and last action are the run's (the one a load is reading,
// else the live one); with no run the log keeps its own.
class RunMapEventRecord final : public RunEventLink {
 public:
  RunEventRecord* GetRunRecord() override {
    Game* game = Game::Current();
    GameMap* map = game ? game->GetRunMap() : nullptr;
    return map ? &map->eventRecord : nullptr;
  }
};

// skills: the passives in play are those of the run's squad (the one a load is reading, else the
// live one).
class RunSquadPassives final : public PassiveSquadLink {
 public:
  std::vector<const SkillManager*> GetPassiveSquad() override {
    Game* game = Game::Current();
    GameMap* map = game ? game->GetRunMap() : nullptr;
    if (map == nullptr) return {};
    const std::vector<Pawn*>& pawns = map->squad.GetPawns();
    return {pawns.begin(), pawns.end()};
  }
};
