/*
 * Counts what happens in the running game and over all games of a profile, and turns both into Lua
 * tables and back. StartGame opens the current record, the battle, death, damage and time calls
 * add to it or to the per-unit counts, and EndGame sets its outcome and files it through
 * AddTopGame. The flag filed_ links these steps: while it is false the current game still has to
 * be counted, and Save writes it so that Load can resume it. Lists read from a file are cut to a
 * bound, and victory lists are padded to three entries.
 */
#include "progress/stat_tracker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/frame_timer.h"
#include "app/settings.h"
#include "core/engine_link.h"
#include "core/lua_table_writer.h"
#include "progress/pilot_link.h"
#include "progress/profile_bounds.h"
#include "progress/statistics.h"
#include "script/lua_table.h"

namespace {

constexpr int kSquads = 16;

// Brings a shorter list, such as one read from a file, up to the three entries that VictoryIndex
// gives for 2, 3 and 4 islands; a longer list is left alone.
void PadVictories(std::vector<int>& victories) {
  while (victories.size() < 3) victories.push_back(0);
}

// Victories index 0 for 2 or fewer islands, else islands - 2.
int VictoryIndex(int islands) { return islands < 3 ? 0 : islands - 2; }

}  // namespace

std::vector<std::string> ReadLuaStringList(const LuaTable& table) {
  std::vector<std::string> out;
  table.ForEachEntry([&](const LuaTable& key, const LuaTable& value) {
    // An entry that is not text is reported and left out, so later entries move up by one.
    if (std::optional<std::string> text = value.AsText())
      out.push_back(std::move(*text));
    else
      table.ReportWrongEntry(key.AsText().value_or("?"), "string", value);
    return true;
  });
  return out;
}

std::vector<bool> ReadLuaBoolList(const LuaTable& table) {
  std::vector<bool> out;
  table.ForEachEntry([&](const LuaTable& key, const LuaTable& value) {
    const std::optional<bool> flag = value.As<bool>();
    if (!flag) table.ReportWrongEntry(key.AsText().value_or("?"), "boolean", value);
    // A wrong entry still adds a false, so the flags after it keep their positions, unlike in the
    // string list.
    out.push_back(flag.value_or(false));
    return true;
  });
  return out;
}

// ---- GameRecord ---------------------------------------------------------------------------------

void GameRecord::Write(LuaTableWriter& writer) const {
  writer.WriteInt("score", score);
  // Whole milliseconds, as a load keeps them: a run saved, loaded and saved again writes the
  // same time.
  writer.WriteFloat("time", std::floor(time * 1000.0f));
  writer.WriteInt("kills", kills);
  writer.WriteInt("damage", damage);
  writer.WriteInt("failures", failures);
  writer.WriteInt("difficulty", difficulty);
  writer.WriteBool("victory", victory);
  // Zero is left out of the file and comes back as Read's default.
  if (islands != 0) writer.WriteInt("islands", islands);
  writer.WriteInt("squad", squad);
  writer.NewLine();
  writer.WriteStringList("mechs", mechs);
  writer.WriteIntList("colors", colors);
  writer.WriteStringList("weapons", weapons);
  for (std::size_t i = 0; i < 3 && i < pilots.size(); ++i) {
    // An empty slot writes nothing but keeps its number: pilots in slots 0 and 2 become "pilot0"
    // and "pilot2".
    if (!pilots[i]) continue;
    writer.OpenTable("pilot" + std::to_string(i));
    EngineLink<PilotLink>::Get().SavePilot(*pilots[i], writer);
    writer.CloseTable();
  }
}

void GameRecord::Read(const LuaTable& table) {
  score = table.GetInt("score", 0);
  float ms = table.GetFloat("time", 0.0f);
  // Whole milliseconds; a value beyond what a long long holds is taken as the largest one.
  constexpr float kLongest = 9.2233715e18f;  // the largest float below 2^63
  // A NaN would pass through the clamp, and converting it or an out-of-range float to long long is
  // undefined, so both steps come before the cast. The cast drops the fraction: 1234.7 ms becomes
  // 1234, kept as 1.234.
  if (!std::isfinite(ms)) ms = 0.0f;
  ms = std::clamp(ms, -kLongest, kLongest);
  time = static_cast<float>(static_cast<long long>(ms)) / 1000.0f;
  kills = table.GetInt("kills", 0);
  damage = table.GetInt("damage", 0);
  failures = table.GetInt("failures", 0);
  difficulty = table.GetInt("difficulty", 0);
  victory = table.GetBool("victory", false);
  islands = table.GetInt("islands", 0);
  squad = table.GetInt("squad", 0);
  mechs = ReadLuaStringList(table.GetTable("mechs"));
  TrimProfileList(mechs, "mechs");
  colors = table.GetIntList("colors");
  TrimProfileList(colors, "colors");
  weapons = ReadLuaStringList(table.GetTable("weapons"));
  TrimProfileList(weapons, "weapons");
  // Pilots are appended, while the other lists are replaced, so Read expects a fresh record. A
  // null pilot is pushed as well, which keeps each pilot at its mech's index.
  for (int i = 0; i < 3; ++i) {
    const LuaTable entry = table.GetTable("pilot" + std::to_string(i));
    const std::string type = entry.GetString("id", std::string("Pilot_Soldier"));
    std::shared_ptr<Pilot> pilot = EngineLink<PilotLink>::Get().MakePilot(type);
    if (pilot) EngineLink<PilotLink>::Get().LoadPilot(*pilot, entry);
    pilots.push_back(std::move(pilot));
  }
}

// ---- UnitStats ----------------------------------------------------------------------------------

void UnitStats::Write(LuaTableWriter& writer) const {
  writer.WriteInt("battles", battles);
  writer.WriteInt("kills", kills);
  // Counts of zero are left out here, and Read restores them as 0.
  if (deaths != 0) writer.WriteInt("deaths", deaths);
  if (travels != 0) writer.WriteInt("travels", travels);
  if (damage != 0) writer.WriteInt("damage", damage);
}

void UnitStats::Read(const LuaTable& table) {
  // The id is not part of the table's fields; GetPilotStats sets it from the table's key before
  // this runs.
  battles = table.GetInt("battles", 0);
  kills = table.GetInt("kills", 0);
  deaths = table.GetInt("deaths", 0);
  travels = table.GetInt("travels", 0);
  damage = table.GetInt("damage", 0);
}

// ---- StatTracker --------------------------------------------------------------------------------

StatTracker::StatTracker() : squads_(kSquads), victories_(3, 0) {}

void StatTracker::StartGame(const SquadRecord& squad) {
  // A game still open is filed before its record is overwritten. It adds to the games played but
  // not to the victories, so GetLosses counts it as lost.
  if (!filed_) AddTopGame();
  current_ = GameRecord();
  SetSquadInfo(squad);
  for (const auto& pilot : current_.pilots) {
    // A pilot that has travelled adds one to its own travels and one to the tracker's total,
    // however often it travelled before.
    if (!pilot || EngineLink<PilotLink>::Get().GetPilotTravel(*pilot) <= 0) continue;
    ++GetPilotStats(EngineLink<PilotLink>::Get().GetPilotId(*pilot), 0).travels;
    ++travelers_;
  }
  current_.difficulty = GetDifficulty();
  filed_ = false;
}

void StatTracker::SetSquadInfo(const SquadRecord& squad) {
  current_.squad = squad.id;
  current_.mechs = squad.mechTypes;
  current_.colors = squad.imageOffsets;
  current_.weapons = squad.weapons;
  current_.pilots = squad.pilots;
}

void StatTracker::CountBattle() {
  for (const auto& pilot : current_.pilots)
    if (pilot) ++GetPilotStats(EngineLink<PilotLink>::Get().GetPilotId(*pilot), 0).battles;
}

void StatTracker::EndGame(int islands, bool victory, int difficulty) {
  // The outcome has to be set before AddTopGame, which copies the current record into the list and
  // reads its victory and islands.
  current_.islands = islands;
  current_.difficulty = difficulty;
  current_.victory = victory;
  if (victory) {
    PadVictories(victories_);
    // Islands 2, 3 and 4 count at index 0, 1 and 2; a result past the end of the list is not
    // counted.
    const int index = VictoryIndex(islands);
    if (index >= 0 && index < static_cast<int>(victories_.size())) ++victories_[index];
  }
  AddTopGame();
}

void StatTracker::AddTopGame() {
  // Squads outside 0 to 15 have no results of their own: such a game is not recorded.
  if (filed_ || current_.squad > kSquads - 1 || current_.squad < 0) return;
  // Finds the place that keeps scores descending, with an equal older score ahead: a 700 joining
  // 900, 700, 500 goes in at index 2. Along the way it counts the same squad's records ahead of
  // the new one, and five of them keep it out of the list.
  std::size_t at = 0;
  int sameSquad = 0;
  while (at < top_.size() && top_[at].score >= current_.score) {
    if (top_[at].squad == current_.squad) ++sameSquad;
    ++at;
  }
  if (sameSquad < 5) top_.insert(top_.begin() + static_cast<std::ptrdiff_t>(at), current_);
  // The list is read back within its bound: the lowest score goes.
  if (top_.size() > static_cast<std::size_t>(kMaxSaveListLength)) top_.pop_back();
  SquadStats& stats = squads_[current_.squad];
  PadVictories(stats.victories);
  // The totals below count the game even when its score did not enter the list.
  ++games_;
  ++stats.games;
  stats.score = std::max(stats.score, current_.score);
  if (current_.victory) {
    const int index = VictoryIndex(current_.islands);
    if (index >= 0 && index < static_cast<int>(stats.victories.size())) ++stats.victories[index];
  }
  filed_ = true;
}

void StatTracker::RecordDeath(int kind, const std::string& deadType, int killerId,
                              const std::string& killerType) {
  if (TipPreviewActive) return;
  if (kind == 6) {
    const bool squadKnown = current_.squad >= 0 && current_.squad < kSquads;
    // Killer ids 0 to 2 are used as indexes into the current pilots, hence the size test. A kill
    // without a pilot still counts for the squad and the game.
    if (killerId >= 0 && killerId <= 2 && current_.mechs.size() > 2 &&
        killerId < static_cast<int>(current_.pilots.size())) {
      const auto& pilot = current_.pilots[killerId];
      if (pilot) ++GetPilotStats(EngineLink<PilotLink>::Get().GetPilotId(*pilot), 0).kills;
    }
    if (!deadType.empty()) ++GetPilotStats(deadType, 1).deaths;
    if (squadKnown) ++squads_[current_.squad].kills;
    ++current_.kills;
  } else if (kind == 4) {
    // For this kind the killer is credited by type in the enemy map, and an id of 3 or less is
    // ignored.
    if (!killerType.empty() && killerId > 3) ++GetPilotStats(killerType, 1).kills;
  }
}

void StatTracker::AddEnemyDamage(int amount, int, const std::string& enemyType) {
  if (TipPreviewActive || enemyType.empty()) return;
  GetPilotStats(enemyType, 1).damage += amount;
}

void StatTracker::AddPilotDeath(const std::string& pilotId) {
  if (TipPreviewActive) return;
  ++GetPilotStats(pilotId, 0).deaths;
}

void StatTracker::AddGameTime() { current_.time += FrameTimer::GetDelta(); }

int StatTracker::GetLosses() const {
  int won = 0;
  // With 10 games filed and victories 3, 2 and 1, the losses are 4. An open game is in neither
  // number until it is filed.
  for (int v : victories_) won += v;
  return games_ - won;
}

std::vector<GameRecord> StatTracker::GetTopGames(int squad) const {
  std::vector<GameRecord> out;
  // The list is already in descending score order, so the first five matches are the best five;
  // squad -1 matches every squad.
  for (const GameRecord& record : top_) {
    if (out.size() >= 5) break;
    if (squad == -1 || record.squad == squad) out.push_back(record);
  }
  return out;
}

UnitStats& StatTracker::GetPilotStats(const std::string& id, int map) {
  // Map 1 holds the enemies and any other value selects the pilots. An unknown id gets a zeroed
  // entry, so callers can increment the result directly.
  auto& units = units_[map == 1 ? 1 : 0];
  auto it = units.find(id);
  if (it == units.end()) {
    UnitStats fresh;
    fresh.id = id;
    it = units.emplace(id, fresh).first;
  }
  return it->second;
}

std::pair<std::string, int> StatTracker::GetDeadliestEnemy(int kind) const {
  std::pair<std::string, int> best{"Scarab1", 0};
  for (const auto& [type, stats] : units_[1]) {
    const int count = kind == 0   ? stats.kills
                      : kind == 1 ? stats.deaths
                      : kind == 2 ? stats.damage
                                  : 0;
    // The strict comparison keeps the earlier type on a tie, and keeps the default "Scarab1" when
    // no count is above 0. An unknown kind counts as 0 for each type.
    if (count > best.second) best = {type, count};
  }
  if (best.first.empty()) return {"Scarab1", 0};
  return best;
}

void StatTracker::Save(LuaTableWriter& writer) const {
  writer.NewLine();
  writer.OpenTable("stat_tracker");
  writer.WriteInt("games", games_);
  writer.WriteInt("travelers", travelers_);
  writer.WriteInt("kills", kills_);
  writer.WriteInt("islands", islands_);
  writer.WriteInt("pods", pods_);
  writer.WriteInt("total", total_);
  writer.WriteIntList("victories", victories_);
  // A filed game is already in the totals; writing it as current would make the next load open it
  // again and count it twice.
  if (!filed_) WriteCurrent(writer);
  // The numbers run without a gap because Load stops at the first one that does not exist.
  for (std::size_t i = 0; i < top_.size(); ++i) {
    writer.NewLine();
    writer.OpenTable("score" + std::to_string(i));
    top_[i].Write(writer);
    writer.CloseTable();
  }
  writer.NewLine();
  for (int i = 0; i < kSquads; ++i) {
    writer.NewLine();
    writer.OpenTable("squad" + std::to_string(i));
    writer.WriteIntList("victories", squads_[i].victories);
    writer.WriteInt("games", squads_[i].games);
    writer.WriteInt("score", squads_[i].score);
    writer.WriteInt("kills", squads_[i].kills);
    writer.CloseTable();
  }
  // The order of the names has to match the indexes of units_, here and in Load.
  const char* const kMaps[] = {"pilots", "enemies"};
  for (int map = 0; map < 2; ++map) {
    writer.NewLine();
    writer.OpenTable(kMaps[map]);
    writer.NewLine();
    for (const auto& [id, stats] : units_[map]) {
      writer.NewLine();
      writer.OpenTable(id);
      stats.Write(writer);
      writer.CloseTable();
    }
    writer.CloseTable();
  }
  writer.CloseTable();
}

void StatTracker::Load(const LuaTable& profile) {
  // A profile without this table leaves the tracker as it was.
  if (!profile.Exists("stat_tracker")) return;
  const LuaTable t = profile.GetTable("stat_tracker");
  games_ = t.GetInt("games", 0);
  travelers_ = t.GetInt("travelers", 0);
  kills_ = t.GetInt("kills", 0);
  islands_ = t.GetInt("islands", 0);
  pods_ = t.GetInt("pods", 0);
  total_ = t.GetInt("total", 0);
  victories_ = t.GetIntList("victories");
  TrimProfileList(victories_, "victories");
  PadVictories(victories_);
  ReadCurrent(t);
  // Records are appended in the file's order without sorting, and AddTopGame's search relies on
  // that order being descending.
  for (int i = 0; t.Exists("score" + std::to_string(i)); ++i) {
    if (i == kMaxSaveListLength) {
      printf("Profile list \"score\" has more than %d entries; keeping the first %d.\n",
             kMaxSaveListLength, kMaxSaveListLength);
      break;
    }
    top_.emplace_back();
    top_.back().Read(t.GetTable("score" + std::to_string(i)));
  }
  for (int i = 0; i < kSquads; ++i) {
    const LuaTable s = t.GetTable("squad" + std::to_string(i));
    squads_[i].victories = s.GetIntList("victories");
    TrimProfileList(squads_[i].victories, "victories");
    squads_[i].games = s.GetInt("games", 0);
    squads_[i].score = s.GetInt("score", 0);
    squads_[i].kills = s.GetInt("kills", 0);
    PadVictories(squads_[i].victories);
  }
  const char* const kMaps[] = {"pilots", "enemies"};
  for (int map = 0; map < 2; ++map) {
    const LuaTable units = t.GetTable(kMaps[map]);
    std::vector<std::string> ids = units.GetKeys();
    TrimProfileList(ids, kMaps[map]);
    // GetPilotStats creates the entry with its id, then Read overwrites the counts.
    for (const std::string& id : ids) GetPilotStats(id, map).Read(units.GetTable(id));
  }
}

void StatTracker::WriteCurrent(LuaTableWriter& writer) const {
  writer.NewLine();
  writer.NewLine();
  writer.OpenTable("current");
  current_.Write(writer);
  writer.CloseTable();
}

void StatTracker::ReadCurrent(const LuaTable& table) {
  if (const std::optional<GameRecord> record = ParseCurrent(table)) SetCurrent(*record);
}

// Builds the record without touching the tracker's own state, and tells a missing "current" table
// apart from one with default values.
std::optional<GameRecord> StatTracker::ParseCurrent(const LuaTable& table) {
  if (!table.Exists("current")) return std::nullopt;
  GameRecord record;
  record.Read(table.GetTable("current"));
  return record;
}

void StatTracker::SetCurrent(const GameRecord& record) {
  current_ = record;
  // Marks the game as open, so the next EndGame or StartGame files it.
  filed_ = false;
}
