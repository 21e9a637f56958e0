#pragma once
// A profile's lifetime statistics: the record of the game in progress, the best finished games,
// per-squad results, per-pilot and per-enemy-type counters and a few lifetime totals. Saved as
// the table "stat_tracker" of "profile.lua"; the game in progress is also written into the run
// save. Nothing is counted for deaths or grid damage while a weapon tip's preview battle runs
// (TipPreviewActive, progress/statistics.h).

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "progress/squad_record.h"

class LuaTable;
class LuaTableWriter;
class Pilot;

// One game: the game in progress, and each entry of the top list.
struct GameRecord {
  int squad = 0;
  std::vector<std::string> mechs;
  std::vector<int> colors;
  std::vector<std::string> weapons;
  std::vector<std::shared_ptr<Pilot>> pilots;  // shared with the squad, in mech order
  int score = 0;
  int kills = 0;
  int damage = 0;  // kept and saved; nothing adds to it
  int failures = 0;
  int difficulty = 0;
  bool victory = false;
  int islands = 0;
  float time = 0;  // seconds

  // Into the table the caller opened; "time" in milliseconds. The pilots present are written
  // as "pilot0" to "pilot2".
  void Write(LuaTableWriter& writer) const;
  // A missing pilot table makes a "Pilot_Soldier".
  void Read(const LuaTable& table);
};

struct SquadStats {
  std::vector<int> victories;  // won with 2 or fewer, 3 and 4 islands secured
  int games = 0;
  int score = 0;  // best
  int kills = 0;
};

// Per pilot: missions started, kills, deaths, games started as a time traveller, and a damage
// count nothing increases. Per enemy type: kills are pilots killed by that type, deaths enemies
// of the type killed, damage the grid damage the type did.
struct UnitStats {
  int battles = 0;
  int kills = 0;
  int deaths = 0;
  int travels = 0;
  int damage = 0;
  std::string id;

  void Write(LuaTableWriter& writer) const;
  void Read(const LuaTable& table);
};

// The values of a Lua table, in iteration order, as strings (a number as Lua writes it); empty
// for anything but a table. An entry of another type is left out and said in the log, as a
// wrong-typed read is ("Script error: <table> key <key>: expected string, got <type>").
std::vector<std::string> ReadLuaStringList(const LuaTable& table);
// The values of a Lua table, in iteration order, each true only when it is the boolean true. An
// entry of another type reads as false and is said in the log.
std::vector<bool> ReadLuaBoolList(const LuaTable& table);

class StatTracker {
 public:
  StatTracker();

  // A new game begins; an unfinished one is filed first, as it was.
  void StartGame(const SquadRecord& squad);
  void SetSquadInfo(const SquadRecord& squad);
  // Each pilot of the game starts a battle.
  void CountBattle();
  void EndGame(int islands, bool victory, int difficulty);
  // Files the game in progress into the top list and the squad's results (once).
  void AddTopGame();

  // A unit's death: kind 6 an enemy (dead type), kind 4 a unit with a pilot; the killer is the
  // last action's unit (id and type).
  void RecordDeath(int kind, const std::string& deadType, int killerId,
                   const std::string& killerType);
  void AddEnemyDamage(int amount, int ignored, const std::string& enemyType);
  void AddPilotDeath(const std::string& pilotId);

  void AddScore(int n) { current_.score += n; }
  int GetScore() const { return current_.score; }
  void AddTotals(int total, int kills) {
    total_ += total;
    kills_ += kills;
  }
  void AddIsland() {
    ++islands_;
    ++current_.islands;
  }
  void AddPod() { ++pods_; }
  void AddFailure() { ++current_.failures; }
  // The frame's delta.
  void AddGameTime();
  float GetGameTime() const { return current_.time; }
  int GetGames() const { return games_; }
  int GetLosses() const;
  int GetGameIslands() const { return current_.islands; }
  // The first records of the squad (any squad for -1), at most five.
  std::vector<GameRecord> GetTopGames(int squad) const;
  // The entry of the map (0 pilots, 1 enemy types), made with zero counts when missing.
  UnitStats& GetPilotStats(const std::string& id, int map);
  // Kind 0 the enemy type with the most kills, 1 the most deaths, 2 the most damage; "Scarab1"
  // and 0 when none has more than 0.
  std::pair<std::string, int> GetDeadliestEnemy(int kind) const;

  // "stat_tracker" inside "Profile"; read from the "Profile" table.
  void Save(LuaTableWriter& writer) const;
  void Load(const LuaTable& profile);
  // The game in progress as "current", for the run save; read back when present.
  void WriteCurrent(LuaTableWriter& writer) const;
  void ReadCurrent(const LuaTable& table);
  // The game in progress a run save holds as "current", read without changing the tracker;
  // none when the save has none.
  static std::optional<GameRecord> ParseCurrent(const LuaTable& table);
  // That game becomes the game in progress, not yet filed.
  void SetCurrent(const GameRecord& record);

  const GameRecord& GetCurrent() const { return current_; }
  GameRecord& GetCurrent() { return current_; }
  bool IsFiled() const { return filed_; }
  const std::vector<GameRecord>& GetTopList() const { return top_; }
  const SquadStats& GetSquadStats(int squad) const { return squads_.at(squad); }
  const std::vector<int>& GetVictories() const { return victories_; }
  int GetTotal() const { return total_; }
  int GetTravelers() const { return travelers_; }
  int GetKills() const { return kills_; }
  int GetIslands() const { return islands_; }
  int GetPods() const { return pods_; }

 private:
  GameRecord current_;
  std::vector<GameRecord> top_;
  std::vector<SquadStats> squads_;
  std::unordered_map<std::string, UnitStats> units_[2];
  bool filed_ = true;
  int games_ = 0;
  std::vector<int> victories_;
  int total_ = 0;
  int travelers_ = 0;
  int kills_ = 0;
  int islands_ = 0;
  int pods_ = 0;
};
