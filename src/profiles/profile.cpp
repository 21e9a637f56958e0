/*
 * Keeps the player's lasting progress and turns it into the text of profile.lua and back. The
 * setters mostly change a field and call Save at once, which writes the file or, with
 * "buffered_save" on, holds the text until FlushBufferedSaves. Load runs the file or its backup as
 * Lua text, bounds it and hands the table to ReadProfileTable. Run saves take a separate path:
 * ParseRunData checks and reads without touching the profile, then ApplyRunData installs the
 * result. Squads are numbers that index squads_, and achievement ids are built from their keys.
 */
#include "profiles/profile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "app/file_helper.h"
#include "app/frame_timer.h"
#include "app/save_flush.h"
#include "app/settings.h"
#include "core/engine_link.h"
#include "core/lua_table_writer.h"
#include "core/random.h"
#include "profiles/current_squad_link.h"
#include "progress/achievement_catalogue.h"
#include "progress/profile_bounds.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_table.h"
#include "script/save_read.h"
#include "script/save_text.h"
#include "sound/sound.h"
#include "text/text_tables.h"
#include "units/pilot.h"

namespace {

// UnlockPilot accepts these ids even when the Lua "PilotList" does not name them, and
// UnlockAllPilots appends them to that list.
constexpr const char* kSpecialPilots[] = {"Pilot_Vortiq", "Pilot_Pelmar", "Pilot_Drux"};

// Without a running Lua state the list is empty, so callers then see no general achievements and
// no listed pilots.
std::vector<std::string> ListOf(const std::string& table) {
  return gActiveLua.L() ? gActiveLua.GetGlobalStringList(table) : std::vector<std::string>();
}

// A value present under the key that is not of the kind the profile writes there makes the run
// save a damaged one.
void Expect(const LuaTable& table, const std::string& path, const std::string& key,
            LuaTable::Kind kind) {
  // GetTable fetches a value of any kind here, not only a table. A missing key reads as kNil and
  // passes, which leaves ParseRunData to fall back on its defaults.
  const LuaTable::Kind found = table.GetTable(key).GetKind();
  if (found != LuaTable::Kind::kNil && found != kind)
    RefuseSave("\"" + path + key + "\" is of the wrong type");
}

// Every value of the list under the key is of the kind.
void ExpectList(const LuaTable& table, const std::string& path, const std::string& key,
                LuaTable::Kind kind) {
  Expect(table, path, key, LuaTable::Kind::kTable);
  table.GetTable(key).ForEachEntry([&](const LuaTable& /*index*/, const LuaTable& value) {
    if (value.GetKind() != kind) RefuseSave("\"" + path + key + "\" holds a wrong type");
    return true;
  });
}

// The profile's entries of a run save ("current_squad", "ach_info", "current") hold the types
// that WriteRunData writes; anything else is a damaged run save.
void CheckRunDataTypes(const LuaTable& data) {
  Expect(data, "", "current_squad", LuaTable::Kind::kNumber);
  Expect(data, "", "ach_info", LuaTable::Kind::kTable);
  const LuaTable info = data.GetTable("ach_info");
  // The second argument only prefixes the message: a number stored here is reported as
  // "ach_info.squad" is of the wrong type.
  Expect(info, "ach_info.", "squad", LuaTable::Kind::kString);
  Expect(info, "ach_info.", "trackers", LuaTable::Kind::kTable);
  const LuaTable trackers = info.GetTable("trackers");
  // The tracker ids are not listed here, so the keys to check are taken from the save itself.
  for (const std::string& id : trackers.GetKeys())
    Expect(trackers, "ach_info.trackers.", id, LuaTable::Kind::kNumber);
  Expect(data, "", "current", LuaTable::Kind::kTable);
  const LuaTable current = data.GetTable("current");
  for (const char* key :
       {"score", "time", "kills", "damage", "failures", "difficulty", "islands", "squad"})
    Expect(current, "current.", key, LuaTable::Kind::kNumber);
  Expect(current, "current.", "victory", LuaTable::Kind::kBoolean);
  ExpectList(current, "current.", "mechs", LuaTable::Kind::kString);
  ExpectList(current, "current.", "colors", LuaTable::Kind::kNumber);
  ExpectList(current, "current.", "weapons", LuaTable::Kind::kString);
}

// The most entries (key and value pairs, at every depth read) a profile may hold: a few
// hundred times a long-played profile, and few enough that a profile written back from one stays
// within what the save text reader takes (its constants, memory, instructions and size).
constexpr int kMaxProfileEntries = 100000;
// Profile tables nest no deeper than this (Profile.stat_tracker.score0.pilot0.power).
constexpr int kProfileDepth = 8;

// The profile file's "Profile" table, within the bounds a profile is read back in: false (with a
// line) for a file that holds no such table or too many entries; over-long strings are dropped,
// with a line.
bool BoundProfileTable(const LuaTable& globals, const std::string& path) {
  const LuaTable table = globals.GetTable("Profile");
  if (!table.IsTable()) {
    printf("%s holds no \"Profile\" table.\n", path.c_str());
    return false;
  }
  int dropped = 0;
  // A false result means the entry limit was passed; dropped comes back as the number of strings
  // removed. A removed string later reads as a missing key, so its field takes its default.
  if (!table.DropLongTexts(kMaxProfileEntries, kProfileDepth, kMaxSaveStringLength, dropped)) {
    printf("%s holds more than %d entries.\n", path.c_str(), kMaxProfileEntries);
    return false;
  }
  if (dropped > 0)
    printf("%s: dropped %d strings longer than %d characters.\n", path.c_str(), dropped,
           kMaxSaveStringLength);
  fflush(stdout);
  return true;
}

}  // namespace

std::string GetSquadTitle(int squad) {
  return GetText("TipTitle_" + GetSquadKey(squad), "", "", "");
}

std::string GetCurrentSquadName(const Profile& profile) {
  const int squad = profile.GetLastSquad();
  // Squads 8 and 9 share one filler name, since they have no title of their own to show here.
  if (squad == 8 || squad == 9) return GetText("SquadName_Filler", "", "", "");
  return GetSquadTitle(squad);
}

int GetSquadCoinPrice(int squad) {
  // Indexed by squad - 1: squad 1 costs 2, squad 7 costs 4 and squad 10 costs 25. INT_MAX marks
  // squads 8 and 9 as having no coin price, so callers must test for it before doing sums. Squad 0
  // and numbers outside the table cost 0.
  static const int kPrices[] = {2, 2, 3, 3, 3, 3, 4, INT_MAX, INT_MAX, 25, 4, 4, 4, 4, 4, 4};
  if (squad < 1 || squad > 16) return 0;
  return kPrices[squad - 1];
}

// Removes the string it returns, so repeated calls on one list draw without repeats until it is
// empty and "" comes back.
std::string TakeRandomString(std::vector<std::string>& list) {
  if (list.empty()) return "";
  const int at = random_int(static_cast<int>(list.size()));
  std::string taken = list[at];
  list.erase(list.begin() + at);
  return taken;
}

// ---- Identity, saving and loading ---------------------------------------------------------------

void Profile::InitNew(const std::string& key, const std::string& visibleName, bool tutorials) {
  // The key names the folder on the disk, while visibleName is only stored inside the file.
  // Setting initialised_ is what lets Save write; InitNew itself writes nothing.
  name_ = key;
  visibleName_ = visibleName;
  hideTutorials_ = !tutorials;
  initialised_ = true;
  unlockedIsland_ = 0;
  squads_.assign(kSquadCount, false);
  squads_[0] = true;
  pilots_ = {"Pilot_Original"};
}

std::string Profile::GetFolder() const {
  // Creates the folder as a side effect, so code that must leave the disk alone builds the path
  // itself, as Load does.
  const std::string folder = GetUserFolder() + "profile_" + name_;
  CreateFolder(folder);
  return folder + "/";
}

bool Profile::Save() {
  if (!initialised_) return false;
  LuaTableWriter w;
  w.OpenTable("Profile");
  w.NewLine();
  w.WriteInt("version", 1);
  w.WriteString("visible_name", visibleName_);
  w.WriteBool("opening", opening_);
  w.WriteBool("hide_tutorials", hideTutorials_);
  w.NewLine();
  w.WriteInt("last_squad", lastSquad_);
  w.WriteInt("last_pilot", lastPilot_);
  w.NewLine();
  // The custom line-up is written only while squad 9 is the last choice; ReadProfileTable reads it
  // under the same condition, so the two tests must stay alike.
  if (lastSquad_ == 9) {
    w.WriteIntList("last_custom", lastCustom_);
    w.NewLine();
  }
  // The file holds milliseconds while timer_ counts seconds; ReadProfileTable divides by 1000
  // again.
  w.WriteFloat("timer", timer_ * 1000.0f);
  w.NewLine();
  w.WriteInt("unlocked_island", unlockedIsland_);
  w.NewLine();
  w.NewLine();
  w.WriteStringList("tutorials", tutorials_);
  w.NewLine();
  w.OpenTable("squads");
  for (bool bit : squads_) w.WriteBool("", bit);
  w.CloseTable();
  w.NewLine();
  w.WriteStringList("pilots", pilots_);
  // With no pilot the "pilot" table is left out, and its absence is how the reader knows there is
  // none.
  if (pilot_) {
    w.OpenTable("pilot");
    pilot_->TakePower();
    pilot_->Save(w);
    w.CloseTable();
  }
  w.NewLine();
  achievements_.Write(w);
  w.NewLine();
  stats_.Save(w);
  w.CloseTable();
  // The whole text is kept in memory and a later Save replaces it, so only the newest state
  // reaches the disk. True here means buffered, not written.
  if (GetSetting("buffered_save", 0) == 1) {
    bufferedProfile_ = w.GetText();
    return true;
  }
  return WriteTextFile(GetFolder() + "profile.lua", w.GetText());
}

void Profile::Load() {
  // Reading makes no folder: a profile without one starts from its defaults.
  const std::string folder = GetUserFolder() + "profile_" + name_ + "/";
  const std::string path = folder + "profile.lua";
  const std::string backup = path + ".backup";
  // The flush keeps ".backup" on the disk only; the cache takes it in when it is needed.
  const bool hasBackup = PathExists(backup) || PathExists(backup, true);
  // Neither file exists, so the fields keep the values they had, which is the normal case for a
  // new profile.
  if (!PathExists(path) && !hasBackup) return;
  LuaEnv env;
  if (env.Init()) return;
  LuaTable globals;
  bool ran = RunSaveText(env, path, globals) && BoundProfileTable(globals, path);
  if (!ran) {
    // Set aside whole; the backup stays on the disk until a good profile has been written.
    if (PathExists(path)) SetAsideFile(path, path + ".corrupted");
    printf("Profile failed to load. Trying backup.\n");
    // Discards whatever the first attempt left in the table, so that no part of the bad file mixes
    // with the backup.
    globals = LuaTable();
    CacheDiskFile(backup);
    if (!RunSaveText(env, backup, globals)) {
      corrupted_ = true;
      printf("Backup failed to load.\n");
    } else if (!BoundProfileTable(globals, backup)) {
      globals = LuaTable();
    }
  }
  if (globals.GetTable("Profile").IsTable()) ReadProfileTable(globals.GetTable("Profile"));
}

void Profile::ReadProfileTable(const LuaTable& t) {
  visibleName_ = t.Get<std::string>("visible_name", name_);
  unlockedIsland_ = t.Get<int>("unlocked_island", 0);
  squads_ = ReadLuaBoolList(t.GetTable("squads"));
  TrimProfileList(squads_, "squads");
  // An absent or empty list counts as a fresh profile with squad 0 alone. Shorter lists are then
  // padded with locked squads, because later code indexes squads_ directly.
  if (squads_.empty()) {
    squads_.assign(kSquadCount, false);
    squads_[0] = true;
  }
  while (squads_.size() < kSquadCount) squads_.push_back(false);
  hideTutorials_ = t.Get<bool>("hide_tutorials", false);
  lastSquad_ = t.Get<int>("last_squad", 0);
  lastPilot_ = t.Get<int>("last_pilot", lastPilot_);
  const int version = t.Get<int>("version", 0);
  opening_ = t.Get<bool>("opening", false);
  // A file without a "version" key reads as 0 and is taken for an old profile; Save writes 1. The
  // flag is handed out once by TakeOldProfileFlag.
  if (version == 0) {
    opening_ = true;
    oldProfile_ = true;
  }
  if (lastSquad_ == 9) {
    lastCustom_ = t.GetIntList("last_custom");
    TrimProfileList(lastCustom_, "last_custom");
  }
  // Whole milliseconds, within the range of an integer.
  float ms = t.Get<float>("timer", 0.0f);
  // clamp would let a NaN through, and converting a float outside the range of int is undefined.
  // The upper bound is the largest float below 2^31. A stored 12345.7 becomes 12345 and then
  // 12.345 seconds.
  if (!std::isfinite(ms)) ms = 0.0f;
  ms = std::clamp(ms, -2147483648.0f, 2147483520.0f);
  timer_ = static_cast<float>(static_cast<int>(ms)) / 1000.0f;
  tutorials_ = ReadLuaStringList(t.GetTable("tutorials"));
  TrimProfileList(tutorials_, "tutorials");
  pilots_ = ReadLuaStringList(t.GetTable("pilots"));
  TrimProfileList(pilots_, "pilots");
  if (t.Exists("pilot")) {
    const LuaTable entry = t.GetTable("pilot");
    const std::string id = entry.Get<std::string>("id", "Pilot_Soldier");
    // The type is checked before a Pilot is built from the id, so an unknown name costs only the
    // pilot and the rest of the profile still loads.
    if (Pilot::IsPilotType(id)) {
      pilot_ = std::make_shared<Pilot>(id);
      pilot_->Load(entry);
    } else {
      printf("Profile pilot \"%s\" names no pilot type; the profile keeps no pilot.\n", id.c_str());
    }
  }
  achievements_.Read(t);
  stats_.Load(t);
  // Any of squads 1 to 7 brings squads 8 and 9 with it, the same rule UnlockSquad applies, so
  // files that lack those two bits are brought into line.
  for (int squad = 1; squad <= 7; ++squad) {
    if (!squads_[squad]) continue;
    achievements_.AddProgress("Global_Meta_Unlock", 1, false);
    squads_[8] = true;
    squads_[9] = true;
  }
  achievements_.AddProgress("Global_Pilot_Unlocked", static_cast<int>(pilots_.size()), true);
  // The calls above go straight to achievements_ and not through AddAchievementProgress, which
  // would save after each one. One Save here covers them all, and a load that queued no unlock
  // writes nothing.
  if (achievements_.HasQueuedUnlocks()) Save();
}

std::string Profile::TakeCorruptedWarning() {
  // Clears the flag as it answers, so the warning is given once per failed load. The result is the
  // warning's name, or "" when there is nothing to report.
  if (!corrupted_) return "";
  corrupted_ = false;
  return "Warning_ProfileCorrupted";
}

bool Profile::TakeOldProfileFlag() {
  const bool was = oldProfile_;
  oldProfile_ = false;
  return was;
}

bool Profile::AddAchievementProgress(const std::string& id, int amount, bool set) {
  // False can mean that AddProgress reported nothing or that the save failed; the two cannot be
  // told apart by the caller.
  if (!achievements_.AddProgress(id, amount, set)) return false;
  return Save();
}

void Profile::WriteRunData(LuaTableWriter& writer) {
  achievements_.WriteSquadInfo(writer);
  stats_.WriteCurrent(writer);
  writer.WriteInt("current_squad", lastSquad_);
}

Profile::RunData Profile::ParseRunData(const LuaTable& gameData) const {
  // The types are checked before any value is read. The method is const and only fills a RunData,
  // so a damaged run save is found before the profile has changed.
  CheckRunDataTypes(gameData);
  RunData data;
  data.lastSquad = gameData.GetInt("current_squad", lastSquad_);
  data.squadInfo = AchievementRecord::ParseSquadInfo(gameData);
  data.current = StatTracker::ParseCurrent(gameData);
  // A save without current statistics gives its "saved" number as score instead, 0 if that is
  // missing too. So addedScore is set only when current is empty, and SetCurrent can never
  // overwrite a score added from it.
  if (!data.current) data.addedScore = gameData.GetInt("saved", 0);
  return data;
}

void Profile::ApplyRunData(const RunData& data) {
  if (data.addedScore) AddScore(*data.addedScore);
  // Moves lastSquad_ and the achievement squad key to the run's squad before the run's trackers
  // are applied.
  SetLastSquad(data.lastSquad);
  ApplyRunRecord(data, achievements_, stats_);
}

void Profile::ApplyRunRecord(const RunData& data, AchievementRecord& achievements,
                             StatTracker& stats) const {
  achievements.ApplySquadInfo(data.squadInfo);
  if (data.current) stats.SetCurrent(*data.current);
  SquadRecord squad = CurrentSquad();
  // CurrentSquad fills in lastSquad_, which still names the profile's own squad when the const
  // WriteRunData calls this. The run's squad has to replace it.
  squad.id = data.lastSquad;
  stats.SetSquadInfo(squad);
}

void Profile::WriteRunData(LuaTableWriter& writer, const RunData& data) const {
  // Works on copies, so the text shows what the profile would write after ApplyRunData while the
  // profile itself stays unchanged. Keep the keys the same as in the other WriteRunData, since
  // ParseRunData reads both.
  AchievementRecord achievements = achievements_;
  StatTracker stats = stats_;
  ApplyRunRecord(data, achievements, stats);
  if (data.addedScore) stats.AddScore(*data.addedScore);
  achievements.WriteSquadInfo(writer);
  stats.WriteCurrent(writer);
  writer.WriteInt("current_squad", data.lastSquad);
}

void Profile::FlushBufferedSaves() {
  // A profile that never got a folder (the store's default) writes nothing.
  if (initialised_ && !bufferedProfile_.empty())
    WriteTextFile(GetFolder() + "profile.lua", bufferedProfile_);
  if (initialised_ && !bufferedRun_.empty())
    WriteTextFile(GetFolder() + "saveData.lua", bufferedRun_);
  // Emptied even when nothing was written, so old text cannot be written again by a later flush.
  bufferedProfile_.clear();
  bufferedRun_.clear();
  RequestSaveFlush();
}

// ---- Squads and coins ---------------------------------------------------------------------------

bool Profile::IsSquadUnlocked(int squad) const {
  // The range is tested first, so a number outside the list is locked even with unlockAll_ on.
  if (squad < 0 || squad >= static_cast<int>(squads_.size())) return false;
  return unlockAll_ || squads_[squad];
}

void Profile::UnlockSquad(int squad) {
  // No price is checked here; a caller that sells squads must compare GetSquadCoinPrice with
  // GetAvailableCoins first.
  if (squad < 0 || squad >= static_cast<int>(squads_.size())) return;
  squads_[squad] = true;
  if (squad != 0) {
    squads_[8] = true;
    squads_[9] = true;
  }
  achievements_.AddProgress("Global_Meta_Unlock", 1, false);
  Save();
  PlaySound("/ui/general/unlock_squad", "", -1);
}

bool Profile::IsSquadAchievementUnlocked(int squad, int n) const {
  // The id is the squad's key, an underscore and a number; the callers here use 1 to 3.
  return achievements_.IsUnlocked(GetSquadKey(squad) + "_" + std::to_string(n), -1);
}

unsigned Profile::CountUnlockedAchievements() const {
  unsigned count = 0;
  for (int squad = 0; squad <= 15; ++squad)
    for (int n = 1; n <= 3; ++n)
      if (IsSquadAchievementUnlocked(squad, n)) ++count;
  for (const std::string& id : ListOf("Achievement_Generals"))
    if (achievements_.IsUnlocked(id, -1)) ++count;
  return count;
}

// Coins are not stored but worked out each time as one per unlocked achievement less the price of
// each unlocked squad. With 7 achievements and squads 0, 1, 3, 8 and 9 open, that is 7 - 0 - 2 - 3
// = 2, as the INT_MAX of squads 8 and 9 counts as 0.
int Profile::GetAvailableCoins() const {
  int coins = static_cast<int>(CountUnlockedAchievements());
  for (int squad = 0; squad <= 15; ++squad) {
    if (squad >= static_cast<int>(squads_.size())) break;
    if (!unlockAll_ && !squads_[squad]) continue;
    const int price = GetSquadCoinPrice(squad);
    coins -= price == INT_MAX ? 0 : price;
  }
  return coins;
}

void Profile::MarkAchievementUnlocked(const std::string& id) {
  achievements_.RecordUnlock(id, 1);
  Save();
}

void Profile::UnlockAllAchievements() {
  for (int squad = 0; squad <= 14; ++squad)
    for (int n = 1; n <= 3; ++n)
      MarkAchievementUnlocked(GetSquadKey(squad) + "_" + std::to_string(n));
  for (const std::string& id : ListOf("Achievement_Generals")) MarkAchievementUnlocked(id);
}

// ---- Pilots -------------------------------------------------------------------------------------

bool Profile::HasPilot(const std::string& id) const {
  // The original pilot counts as owned even when the list does not hold it.
  return id == "Pilot_Original" || std::find(pilots_.begin(), pilots_.end(), id) != pilots_.end();
}

void Profile::UnlockPilot(const std::string& id) {
  if (HasPilot(id)) return;
  // Only ids from "PilotList" or kSpecialPilots are taken, so a wrong name never enters the
  // profile. Without a Lua state just the special ones pass.
  const std::vector<std::string> listed = ListOf("PilotList");
  const bool known = std::find(listed.begin(), listed.end(), id) != listed.end() ||
                     std::find(std::begin(kSpecialPilots), std::end(kSpecialPilots), id) !=
                         std::end(kSpecialPilots);
  if (!known) return;
  pilots_.push_back(id);
  // Passes the size of the whole list with set true, not an increment of 1, so the pilot must
  // already have been added.
  AddAchievementProgress("Global_Pilot_Unlocked", static_cast<int>(pilots_.size()), true);
  achievements_.QueuePilotUnlock(id);
  // AddAchievementProgress saves only when AddProgress returns true, so this call makes sure the
  // new pilot is written in either case.
  Save();
}

void Profile::UnlockAllPilots() {
  unlockedIsland_ = std::max(unlockedIsland_, 4);
  Save();
  pilots_ = ListOf("PilotList");
  for (const char* special : kSpecialPilots) pilots_.push_back(special);
  AddAchievementProgress("Global_Pilot_Unlocked", static_cast<int>(pilots_.size()), true);
  for (int squad = 0; squad <= 15; ++squad) squads_[squad] = true;
  Save();
}

// Prefers pilots the profile lacks, then drops those isPilotSeen reports. With A, B and C listed,
// A and B owned and C seen, nobody is left and the draw falls back to all three. The result is ""
// only when the Lua list is empty or no Lua state runs.
std::string Profile::ChooseSecretPilot() {
  std::vector<std::string> all =
      gActiveLua.L() ? gActiveLua.GetStringList("GetKYVPilots") : std::vector<std::string>();
  if (all.empty()) return "";
  std::vector<std::string> candidates;
  for (const std::string& id : all)
    if (!HasPilot(id)) candidates.push_back(id);
  if (candidates.empty()) candidates = all;
  candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                  [](const std::string& id) {
                                    return CallLuaFunction<bool>(gActiveLua, "isPilotSeen", id);
                                  }),
                   candidates.end());
  if (!candidates.empty()) return TakeRandomString(candidates);
  std::vector<std::string> copy = all;
  return TakeRandomString(copy);
}

void Profile::SetPilot(std::shared_ptr<Pilot> pilot) {
  // A null pointer is allowed: it clears the pilot, and Save then writes no "pilot" table.
  pilot_ = std::move(pilot);
  Save();
}

// ---- Islands and tutorials ----------------------------------------------------------------------

void Profile::SetUnlockedIsland(int n) {
  // The value only rises, so passing a lower island number keeps the progress already made.
  unlockedIsland_ = std::max(unlockedIsland_, n);
  Save();
}

bool Profile::IsTutorialSeen(const std::string& id) const {
  return hideTutorials_ || std::find(tutorials_.begin(), tutorials_.end(), id) != tutorials_.end();
}

void Profile::MarkTutorialSeen(const std::string& id) {
  // While tutorials are hidden each one counts as seen, so nothing is recorded and those not yet
  // listed appear once tutorials are shown again.
  if (IsTutorialSeen(id)) return;
  tutorials_.push_back(id);
  Save();
}

void Profile::ToggleTutorials() {
  hideTutorials_ = !hideTutorials_;
  Save();
}

void Profile::SetHideTutorials(bool hide) {
  hideTutorials_ = hide;
  Save();
}

// ---- Hangar choices -----------------------------------------------------------------------------

void Profile::SetLastSquad(int squad) {
  lastSquad_ = squad;
  // The achievement record keeps its own squad key, so changing lastSquad_ elsewhere without this
  // call would leave the two apart.
  achievements_.SetSquadKey(GetSquadKey(squad));
  Save();
}

void Profile::SetLastPilot(int value) {
  lastPilot_ = value;
  Save();
}

// ---- Run events ---------------------------------------------------------------------------------

SquadRecord Profile::CurrentSquad() const {
  SquadRecord record = EngineLink<CurrentSquadLink>::Get().GetCurrentSquad();
  // The hangar choice overrides the id in the campaign's record, so the statistics have the right
  // squad even when the link answers an empty one.
  record.id = lastSquad_;
  return record;
}

void Profile::StartGame() {
  // Neither this nor StartMission saves; what they change reaches the file with the next Save.
  stats_.StartGame(CurrentSquad());
  achievements_.ResetGameTrackers();
}

void Profile::StartMission() {
  stats_.SetSquadInfo(CurrentSquad());
  stats_.CountBattle();
  achievements_.ResetMissionTrackers();
}

void Profile::RecordGameEnd(int islands, bool victory) {
  if (victory) CheckVictoryAchievements(islands);
  stats_.EndGame(islands, victory, GetDifficulty());
  Save();
}

void Profile::CheckVictoryAchievements(int islands) {
  for (const char* id : {"Custom_1", "Custom_2", "Custom_3"}) AddAchievementProgress(id, 0, false);
  // RecordSquadVictory goes straight to the achievement record and saves nothing here; the Save at
  // the end of RecordGameEnd writes its result.
  achievements_.RecordSquadVictory(islands, GetDifficulty());
}

void Profile::RecordIslandSecured() {
  // The island count is written only if one of the following calls reports progress and so saves;
  // otherwise it waits for the next Save.
  stats_.AddIsland();
  AddAchievementProgress("Global_Island_Building", 0, false);
  AddAchievementProgress("Global_Island_Mechs", 0, false);
  AddAchievementProgress("Archive_A_3", 1, false);
}

void Profile::RecordPodRecovered(bool secretPod) {
  stats_.AddPod();
  AddAchievementProgress("Random_1", 1, false);
  AddAchievementProgress("Global_Challenge_Pods", 1, false);
  if (secretPod) AddAchievementProgress("Global_Pilot_Face", 1, false);
}

bool Profile::AddScore(int n) {
  stats_.AddScore(n);
  // The result is that of the achievement step, so false does not mean the score was left out of
  // the statistics.
  return AddAchievementProgress("Global_Meta_Rescue", n, false);
}

void Profile::AddPlayTime() {
  // Adds up in memory only, without a Save, so the time since the last save is not yet in the
  // file.
  timer_ += FrameTimer::GetDelta();
  stats_.AddGameTime();
}
