/*
 * Turns an achievement id and its tracker's count into a verdict of complete or failed, and
 * supplies the fixed id lists that other code loops over. IsAchievementComplete looks the id up in
 * one rule table, and IsAchievementFailed mostly negates its answer, so a rule changed in the
 * table moves both. The tables are built on first use and not changed afterwards. Ids are matched
 * as exact text: one that is misspelt in the table raises no error but falls back to the rule for
 * unknown ids.
 */
#include "progress/achievement_catalogue.h"

#include <string_view>
#include <unordered_map>

namespace {

// kAtLeast completes at n or more, kZero at exactly 0 and kBelow at anything under n. The last two
// already hold for a tracker that has never counted, so such an id starts out complete and loses
// that as counts come in; the caller has to pick the right moment to test it.
enum class Rule { kAtLeast, kZero, kBelow };

// For kZero the rule alone decides, so n is just filled with 0.
struct Completion {
  Rule rule;
  int n;
};

constexpr Completion AtLeast(int n) { return {Rule::kAtLeast, n}; }
constexpr Completion Zero() { return {Rule::kZero, 0}; }
constexpr Completion Below(int n) { return {Rule::kBelow, n}; }

// The keys are views of string literals, which live as long as the program; a key made from a
// temporary string would dangle. Looking up a std::string converts it to a view without copying
// its text.
const std::unordered_map<std::string_view, Completion>& Rules() {
  static const std::unordered_map<std::string_view, Completion> rules = {
      {"Archive_A_1", AtLeast(3)},
      {"Archive_A_2", AtLeast(2)},
      {"Archive_A_3", AtLeast(1)},
      {"Archive_B_1", AtLeast(5)},
      {"Archive_B_2", AtLeast(4)},
      {"Archive_B_3", AtLeast(3)},
      {"Rust_A_1", AtLeast(2)},
      {"Rust_A_2", AtLeast(12)},
      {"Rust_A_3", Zero()},
      {"Rust_B_1", AtLeast(1)},
      {"Rust_B_2", AtLeast(12)},
      {"Rust_B_3", AtLeast(5)},
      {"Pinnacle_A_1", AtLeast(1)},
      {"Pinnacle_A_2", AtLeast(4)},
      {"Pinnacle_A_3", AtLeast(4)},
      {"Pinnacle_B_1", AtLeast(4)},
      {"Pinnacle_B_2", AtLeast(3)},
      {"Pinnacle_B_3", Below(3)},
      {"Detritus_A_1", AtLeast(10)},
      {"Detritus_A_2", Zero()},
      {"Detritus_A_3", AtLeast(4)},
      {"Detritus_B_1", AtLeast(10)},
      {"Detritus_B_2", Zero()},
      {"Detritus_B_3", AtLeast(1)},
      {"Random_1", AtLeast(5)},
      {"Random_2", Zero()},
      {"Random_3", AtLeast(1)},
      {"Custom_1", Zero()},
      {"Custom_2", Zero()},
      {"Custom_3", Zero()},
      {"Squad_Bomber_1", AtLeast(30)},
      {"Squad_Bomber_2", AtLeast(7)},
      {"Squad_Bomber_3", AtLeast(2)},
      {"Squad_Spiders_1", AtLeast(15)},
      {"Squad_Spiders_2", AtLeast(1)},
      {"Squad_Spiders_3", AtLeast(3)},
      {"Squad_Mist_1", AtLeast(12)},
      {"Squad_Mist_2", AtLeast(120)},
      {"Squad_Mist_3", AtLeast(4)},
      {"Squad_Heat_1", AtLeast(8)},
      {"Squad_Heat_2", AtLeast(3)},
      {"Squad_Heat_3", AtLeast(8)},
      {"Squad_Cataclysm_1", AtLeast(10)},
      {"Squad_Cataclysm_2", AtLeast(10)},
      {"Squad_Cataclysm_3", AtLeast(20)},
      {"Global_Victory_Any", AtLeast(1)},
      {"Global_Victory_Hard", AtLeast(1)},
      {"Global_Victory_Complete", AtLeast(10)},
      {"Global_Victory_Four", AtLeast(4)},
      {"Global_Victory_Islands", AtLeast(3)},
      {"Global_Meta_Reputation", AtLeast(50)},
      {"Global_Meta_Block", AtLeast(100)},
      {"Global_Meta_Rescue", AtLeast(100000)},
      {"Global_Meta_Perfect", AtLeast(10)},
      {"Global_Meta_Unlock", AtLeast(1)},
      {"Global_Pilot_Three", AtLeast(3)},
      {"Global_Pilot_Unlocked", AtLeast(6)},
      {"Global_Pilot_Final", AtLeast(3)},
      {"Global_Pilot_Face", AtLeast(1)},
      {"Global_Pilot_Max", AtLeast(1)},
      {"Global_Island_Building", Zero()},
      {"Global_Island_Mechs", Zero()},
      {"Global_Island_Power", AtLeast(10)},
      {"Global_Island_Rep", AtLeast(9)},
      {"Global_Island_Perfect", Zero()},
      {"Global_Challenge_Power", Zero()},
      {"Global_Challenge_Mods", Zero()},
      {"Global_Challenge_Pods", Zero()},
      {"Global_Challenge_Perfect", Zero()},
      {"Global_Challenge_New", Zero()},
  };
  return rules;
}

}  // namespace

// The position in the array is the squad's index: 0 gives "Archive_A", 4 gives "Archive_B".
// Inserting a key in the middle would shift every later squad to another squad's key, and with it
// the ids and records built from that key, so new keys belong at the end.
std::string GetSquadKey(int squad) {
  static const char* const kKeys[] = {
      "Archive_A",       "Rust_A",         "Pinnacle_A",    "Detritus_A", "Archive_B",
      "Rust_B",          "Pinnacle_B",     "Detritus_B",    "Random",     "Custom",
      "Secret",          "Squad_Bomber",   "Squad_Spiders", "Squad_Mist", "Squad_Heat",
      "Squad_Cataclysm", "Squad_Advanced6"};
  // std::size is unsigned, so the cast keeps the comparison between signed values. With 17 keys,
  // 16 is the last index accepted.
  if (squad < 0 || squad >= static_cast<int>(std::size(kKeys))) return "";
  return kKeys[squad];
}

bool IsAchievementComplete(const std::string& id, int tracker) {
  // This test has to come before the rules: a failed tracker holds 2000000 or more, which would
  // otherwise satisfy every kAtLeast goal, the largest being 100000.
  if (tracker >= kAchievementFailed) return false;
  const auto it = Rules().find(id);
  // Victory records such as "Rust_A_Victory_3" are not in the table and would take this path.
  if (it == Rules().end()) return tracker >= 1;
  switch (it->second.rule) {
    case Rule::kAtLeast:
      return tracker >= it->second.n;
    case Rule::kZero:
      return tracker == 0;
    case Rule::kBelow:
      return tracker < it->second.n;
  }
  return false;
}

// Outside the special case, a counting goal reads as failed until it is reached: "Random_1" is
// failed at 4 and not at 5. "Squad_Bomber_1" at 12 of its 30 is neither complete nor failed.
bool IsAchievementFailed(const std::string& id, int tracker) {
  if (id == "Squad_Bomber_1") return tracker >= kAchievementFailed;
  return !IsAchievementComplete(id, tracker);
}

// Setting these to 0 also restores the ids that complete on a low count: "Rust_A_3" needs exactly
// 0 and "Pinnacle_B_3" fewer than 3.
const std::vector<std::string>& MissionTrackerIds() {
  static const std::vector<std::string> ids = {"Archive_A_1",  "Archive_B_2",      "Rust_A_2",
                                               "Rust_A_3",     "Pinnacle_A_3",     "Archive_B_1",
                                               "Pinnacle_B_3", "Detritus_B_1",     "Pinnacle_B_1",
                                               "Squad_Heat_1", "Squad_Cataclysm_1"};
  return ids;
}

// The squad in an id does not tell its group: "Squad_Cataclysm_2" is reset per island,
// "Squad_Cataclysm_1" per mission and "Squad_Cataclysm_3" per run.
const std::vector<std::string>& IslandTrackerIds() {
  static const std::vector<std::string> ids = {
      "Global_Island_Building", "Global_Island_Mechs", "Global_Island_Power", "Global_Island_Rep",
      "Global_Island_Perfect",  "Squad_Spiders_1",     "Squad_Mist_1",        "Squad_Cataclysm_2"};
  return ids;
}

// No id here appears in the mission or island list, so a full reset has to go through all three.
const std::vector<std::string>& RunTrackerIds() {
  static const std::vector<std::string> ids = {"Rust_A_1",
                                               "Archive_A_3",
                                               "Detritus_B_2",
                                               "Random_1",
                                               "Random_2",
                                               "Detritus_A_2",
                                               "Global_Challenge_New",
                                               "Global_Challenge_Power",
                                               "Global_Challenge_Mods",
                                               "Global_Challenge_Pods",
                                               "Global_Challenge_Perfect",
                                               "Squad_Mist_2",
                                               "Squad_Cataclysm_3",
                                               "Squad_Bomber_1"};
  return ids;
}

// Being saved is decided separately from being reset: "Rust_A_1" is in the run group but not here,
// and "Squad_Bomber_2" is here but in no reset group. A new id has to be considered for both.
const std::vector<std::string>& RunSavedTrackerIds() {
  static const std::vector<std::string> ids = {"Detritus_B_2",
                                               "Global_Challenge_Power",
                                               "Archive_A_1",
                                               "Archive_B_2",
                                               "Rust_A_2",
                                               "Rust_A_3",
                                               "Pinnacle_A_3",
                                               "Archive_B_1",
                                               "Pinnacle_B_3",
                                               "Detritus_B_1",
                                               "Pinnacle_B_1",
                                               "Global_Island_Mechs",
                                               "Global_Island_Building",
                                               "Squad_Mist_1",
                                               "Squad_Bomber_2",
                                               "Squad_Spiders_1",
                                               "Squad_Mist_2",
                                               "Squad_Heat_1",
                                               "Squad_Cataclysm_1",
                                               "Squad_Cataclysm_2",
                                               "Squad_Cataclysm_3"};
  return ids;
}

// Squad key "Rust_A" with 3 islands gives "Rust_A_Victory_3". The recount rebuilds the same text
// to find records, and the overlay link recognises them by "_Victory", so a changed format would
// break both and orphan the records in existing profiles.
std::string VictoryRecordId(const std::string& squadKey, int islands) {
  return squadKey + "_Victory_" + std::to_string(islands);
}
