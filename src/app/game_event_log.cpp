/*
 * Counts game events by id and picks the radio line that a unit's last action earns. AddEvent
 * fills two records at once: the frame counts, which IsEvent and GetEventCount see only after
 * EndFrame has handed them over, and the tallies of the last action, which SetLastAction empties
 * when it stores a new one. ChooseRadioLine reads those tallies with the action record, and
 * RaiseLastActionEvent passes the line on. Record, tallies and named counts are the run's own, or
 * a local set when there is no run.
 */
#include "app/game_event_log.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct EventLogState {
  std::vector<int> readCounts = std::vector<int>(GameEventLog::kEventCount, 0);
  std::vector<int> writeCounts = std::vector<int>(GameEventLog::kEventCount, 0);
  bool paused = false;
  int raisedActions = 0;
  // The tallies of battles fought with no run to keep them (a board a tool or a test drives).
  RunEventRecord noRun;
};

// Not the run's: the events of the frame (what was added this frame, read the next), the pause of
// the weapon previews, and the tallies of battles without a run. The counters and last action of
// a run are its campaign map's, reached through RunEventLink.
EventLogState gLog;

RunEventRecord& Run() {
  // The link is asked on each call and the answer is not kept, so the record in use is that of the
  // moment.
  RunEventRecord* run = EngineLink<RunEventLink>::Get().GetRunRecord();
  return run != nullptr ? *run : gLog.noRun;
}

bool IsValidId(int id) { return id >= 0 && id < GameEventLog::kEventCount; }

}  // namespace

void GameEventLog::AddEvent(int id, int value) {
  if (gLog.paused) return;
  if (!IsValidId(id)) {
    std::fputs("Error: Tried to add invalid event id", stdout);
    return;
  }
  // The frame count shows after the next EndFrame, while the tallies below can be read at once.
  gLog.writeCounts[id] += 1;
  RunEventRecord& run = Run();
  run.tally.totals[id] += 1;
  run.tally.lastValues[id] = value;
}

bool GameEventLog::IsEvent(int id) {
  if (!IsValidId(id)) {
    std::fputs("Error: Tried to retrieve invalid event id", stdout);
    return false;
  }
  return gLog.readCounts[id] != 0;
}

int GameEventLog::GetEventCount(int id) {
  if (!IsValidId(id)) {
    std::fputs("Error: Tried to retrieve invalid event id", stdout);
    return 0;
  }
  return gLog.readCounts[id];
}

void GameEventLog::EndFrame() {
  // An event added in frame 5 can be read during frame 6 and is gone once that one ends. A second
  // call in the same frame would lose the counts just handed over.
  gLog.readCounts = gLog.writeCounts;
  gLog.writeCounts.assign(kEventCount, 0);
}

void GameEventLog::TogglePause() { gLog.paused = !gLog.paused; }

bool GameEventLog::IsPaused() { return gLog.paused; }

// Also ends a pause and empties the tallies kept without a run; the record of a current run is not
// touched.
void GameEventLog::Reset() { gLog = EventLogState{}; }

void GameEventLog::AddNamedCount(const std::string& name, int amount) {
  if (gLog.paused) return;
  // A counter stops at the ends of the int range instead of wrapping.
  int& count = Run().namedCounts[name];
  // The sum is made in a wider type, because int overflow is undefined: INT_MAX plus 1 comes out
  // as INT_MAX.
  const long long sum = static_cast<long long>(count) + amount;
  count = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

int GameEventLog::GetNamedCount(const std::string& name) {
  const std::map<std::string, int>& counts = Run().namedCounts;
  // Looked up with find, so that asking for an unknown name does not add it.
  const auto it = counts.find(name);
  return it == counts.end() ? 0 : it->second;
}

void GameEventLog::ResetNamedCount(const std::string& name) {
  std::map<std::string, int>& counts = Run().namedCounts;
  // An empty name stands for all the counters; a single one stays in the map with 0.
  if (name.empty())
    counts.clear();
  else
    counts[name] = 0;
}

std::map<std::string, int> GameEventLog::GetNamedCounts() { return Run().namedCounts; }

void GameEventLog::RestoreNamedCounts(std::map<std::string, int> counts) {
  Run().namedCounts = std::move(counts);
}

void GameEventLog::SetLastAction(const LastAction& action) {
  RunEventRecord& run = Run();
  const LastAction& stored = run.record;
  // A record without a unit never replaces one with a unit; a repeat of the same unit, team
  // and weapon keeps the stored record and its tallies counting.
  if (action.pawn == -1 && stored.pawn != -1) return;
  if (action.pawn == stored.pawn && action.team == stored.team && action.action == stored.action)
    return;
  run.record = action;
  // The tallies restart with the new record, so the events of an action have to be added after
  // this call; those added before it are dropped.
  run.tally = ActionTally{};
}

bool GameEventLog::HasLastAction() { return Run().record.pawn != -1; }

LastAction GameEventLog::GetLastAction() { return Run().record; }

// Record and tallies are saved and put back as a pair, since ChooseRadioLine reads them together.
GameEventLog::SavedLastAction GameEventLog::SaveLastAction() {
  const RunEventRecord& run = Run();
  return {run.record, run.tally};
}

void GameEventLog::RestoreLastAction(SavedLastAction saved) {
  RunEventRecord& run = Run();
  run.record = std::move(saved.record);
  run.tally = std::move(saved.tally);
}

int GameEventLog::GetLastActionPawn() { return Run().record.pawn; }

int GameEventLog::GetLastActionTeam() { return Run().record.team; }

void GameEventLog::SetActionFlag() { Run().record.flags |= LastAction::kHurtFlag; }

namespace {

constexpr int kCeoSpeaker = 2000;

bool IsFireTileset(const std::string& tileset) {
  return tileset == "tiles_lava" || tileset == "tiles_volcano";
}

}  // namespace

// The rules are tried in order and the first that applies decides; the Xeno kill rule decides
// even when it leaves the action without a line.
std::optional<RadioLine> GameEventLog::ChooseRadioLine(const RadioUnit* unit,
                                                       const std::string& tileset) {
  using namespace GameEvent;
  const RunEventRecord& run = Run();
  const std::vector<int>& t = run.tally.totals;
  const std::map<int, int>& values = run.tally.lastValues;
  // The last value given with an event, or -1 when none is stored; for the mech events it becomes
  // the line's speaker.
  auto v = [&](int id) {
    const auto it = values.find(id);
    return it == values.end() ? -1 : it->second;
  };
  const LastAction& record = run.record;

  // A unit speaks for itself only as a player mech; otherwise the speaker is -1.
  int speaker = unit && unit->playerMech ? unit->id : -1;
  if (unit && unit->bot) return std::nullopt;
  const std::string suffix = unit && unit->xenoEnemy ? "_Enemy" : "";
  const bool actor = unit && (unit->xenoEnemy || unit->mech);
  // Holds only when the last mech destroyed is also the last one revived: with values 2 and 2 the
  // death line is skipped, with 2 and 1 it is still used.
  const bool revived = t[MechDestroyed] && t[MechRevived] && v(MechDestroyed) == v(MechRevived);
  auto line = [&](const std::string& event, int who) {
    return std::optional<RadioLine>(RadioLine{event, who});
  };

  if (t[BigBombDied]) return line("MissionFinal_BombDestroyed", kCeoSpeaker);
  if (t[SecretInWater]) return line("Secret_DeviceSeen_Ice", -1);
  if (t[SecretRevealed]) return line("Secret_DeviceSeen_Mountain", -1);
  if (t[MechDestroyed] && !revived)
    return line(t[PilotLost] ? "PilotDeath" : "PilotDeath_AI", v(MechDestroyed));
  // The special cases inside win over the general damage line, which closes the rule. Without an
  // actor, or on a fire tileset, the search goes on with the rules below.
  if (t[BuildingDamaged] && actor && !IsFireTileset(tileset)) {
    if (t[GridPowerChanged]) return line("PowerCritical", -1);
    if (t[SolarFarmDamaged]) return line("Mission_Solar_Destroyed", -1);
    if (t[PowerPlantDamaged]) return line("Mission_Power_Destroyed", -1);
    if (t[TimeLabDamaged]) return line("Mission_Factory_Destroyed", -1);
    return line("BldgDamaged" + suffix, speaker);
  }
  if (t[PodDestroyed]) return line("PodDestroyed", speaker);
  if (record.action == "Trapped_Explode") return line("Mission_Trapped_Triggered", kCeoSpeaker);
  // The drive line is the default, also without a unit; the other one needs a unit with no shots
  // remaining.
  if (record.action == "VIP_Truck_Move")
    return line(!unit || unit->shotsRemaining != 0 ? "Mission_Civilians_Drive"
                                                   : "Mission_Civilians_OutOfGas",
                record.pawn);
  if (record.action == "Terraformer_Attack") return line("Mission_Terraform_Attacks", -1);
  if (record.action == "Disposal_Attack") return line("Mission_Disposal_Activated", -1);
  // Tried in table order, so when both a dam and a train are lost the dam's line is used.
  static const std::pair<int, const char*> kMissionObjects[] = {
      {DamDied, "Mission_Dam_Destroyed"},
      {SatelliteRocketDied, "Mission_Satellite_Destroyed"},
      {StormGeneratorDied, "Mission_ACID_Storm_Clear"},
      {DamagedTrainDied, "Mission_Train_TrainDestroyed"},
      {TrainDied, "Mission_Train_TrainStopped"},
      {TerraformerDied, "Mission_Terraform_Destroyed"},
      {AcidVatDied, "Mission_Barrels_Destroyed"},
      {DisposalUnitDied, "Mission_Disposal_Destroyed"},
      {MissileFlying, "Mission_Satellite_Launch"},
  };
  for (const auto& [id, event] : kMissionObjects)
    if (t[id]) return line(event, -1);
  if (t[BuildingResisted] && !IsFireTileset(tileset)) return line("Bldg_Resisted", -1);
  if (t[SnowStorm]) {
    if (t[MechFrozen]) return line("Mission_SnowStorm_FrozenMech", v(MechFrozen));
    if (t[EnemyFrozen] && record.turn <= 3) return line("Mission_SnowStorm_FrozenXeno", -1);
    // A snow storm ends the search here: without a frozen mech, or an enemy frozen by turn 3, the
    // later rules get no chance.
    return std::nullopt;
  }
  if (t[FreezeMineEnemy]) return line("Mission_Freeze_Mines_Xeno", speaker);
  if (t[LevelUp]) return line("Pilot_Level", v(LevelUp));
  if (t[MineEnemy]) return line("Mission_Mines_Xeno", speaker);
  if (t[XenoKilled]) {
    std::optional<RadioLine> chosen;
    if (t[LightningEnemy]) chosen = line("Mission_Lightning_Strike_Xeno", -1);
    // This chain may replace the lightning line. Three kills with no lightning, drowning or fall
    // match nothing, and the action stays without a line.
    if (t[EnemyDrowned])
      chosen = line("Xeno_Drown", -1);
    else if (t[UnitFell])
      chosen = line("Xeno_Fall", -1);
    else if (actor && t[XenoKilled] == 1)
      chosen = line("XenoKilled" + suffix, speaker);
    else if (actor && t[XenoKilled] == 2)
      chosen = line("DoubleXenoKill" + suffix, speaker);
    return chosen;
  }
  if (t[EnemyFrozen]) return line("Xeno_Frozen", -1);
  if (t[BotKilled]) {
    // A bot killed by an enemy ends the search in silence, so the suffix added below is empty.
    if (suffix == "_Enemy") return std::nullopt;
    return line("BotKilled" + suffix, speaker);
  }
  if (t[HoleDrop] && record.turn <= 2) return line("Mission_Cataclysm_Falling", speaker);
  // With a leech kill tallied neither the revival nor the repair is announced, and the search goes
  // on.
  if (t[MechRevived] && t[LeechKill] == 0) return line("Death_Revived", v(MechRevived));
  if (t[MechRepaired] && t[LeechKill] == 0) return line("Mech_Repaired", v(MechRepaired));
  if (t[MechCritical]) return line("Mech_LowHealth", v(MechCritical));
  if (t[SmokeCancelled]) return line("Xeno_Smoke", speaker);
  if (t[MountainDestroyed] && actor) return line("MntDestroyed" + suffix, speaker);
  if (t[ConveyorMech]) return line("Mission_Belt_Mech", v(ConveyorMech));
  if (t[WindMech]) return line("Mission_Wind_Mech", v(WindMech));
  if (t[MechTeleported]) return line("Mission_Teleporter_Mech", v(MechTeleported));
  return std::nullopt;
}

void GameEventLog::RaiseLastActionEvent(const RadioUnit* unit, const std::string& tileset) {
  // Counts the calls, so it also goes up when no line is chosen.
  ++gLog.raisedActions;
  if (const std::optional<RadioLine> chosen = ChooseRadioLine(unit, tileset))
    EngineLink<RadioLink>::Get().TriggerVoiceEvent(chosen->event, chosen->speaker, -1, -1);
}

int GameEventLog::GetRaisedLastActionCount() { return gLog.raisedActions; }

// Turn, target, flags and the tallies stay until the next record replaces them.
void GameEventLog::ResetLastAction() {
  LastAction& record = Run().record;
  // HasLastAction is false from here, and the next record with a unit will replace this one.
  record.pawn = -1;
  record.team = -1;
  record.action.clear();
  record.origin = Point(-1, -1);
}
