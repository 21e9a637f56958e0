#include "board/power_bar.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/settings.h"
#include "board/campaign_link.h"
#include "board/tip_link.h"
#include "core/engine_link.h"
#include "core/lua_table_writer.h"
#include "core/random.h"
#include "progress/achievements.h"
#include "progress/profiles.h"
#include "progress/statistics.h"
#include "script/lua_table.h"
#include "script/save_read.h"
#include "sound/sound.h"

namespace {

constexpr int kQuestBuildings = 2;  // QUEST_BUILDINGS: grid power lost
constexpr int kHardDifficulty = 3;
constexpr int kLowPower = 3;

// The low 32 bits of the millisecond clock: the seed when none is stored.
int ClockSeed() {
  const auto ms = static_cast<std::uint64_t>(FrameTimer::GetSeedClockMs());
  return static_cast<int>(static_cast<std::uint32_t>(ms));
}

}  // namespace

int PowerBar::GetOverflowStep(int overflow) {
  if (overflow < 10) return 2;
  if (overflow < kMaxOverflow) return 1;
  return 0;
}

PowerBar::PowerBar(int value, int maximum) : ValueBar(value, maximum) {
  seed_ = Random();
  if (GetDifficulty() == kHardDifficulty) baseDefense_ = 0;
}

bool PowerBar::ChangePower(int delta, bool quiet) {
  int c = delta;
  if (delta == kJustOne)
    c = 1;
  else if (delta > 0 && GetDifficulty() == kHardDifficulty)
    c = delta * 2;

  if (c > 0) {
    AddAchievementProgress("Global_Island_Power", c, 0);
    gainFlash_.Start(0.0f);
    const int excess = GetValue() + c - GetMax();
    if (excess > 0) {
      for (int i = 0; i < excess; ++i) overflow_ += GetOverflowStep(overflow_);
      TipLink& tips = EngineLink<TipLink>::Get();
      if (overflow_ >= kMaxOverflow) {
        tips.ShowTutorialTip("Tutorial_FullOverpower", Point(position_.x + 320, 105), false);
        alert_.SetAlert("Alert_FullOverflow", Point(position_.x + 320, 85), false);
      }
      AddAchievementProgress("Rust_A_1", excess, 0);
      if (overflow_ < kMaxOverflow) {
        if (IsTutorialSeen("Tutorial_Overpower"))
          alert_.SetAlert("Alert_Overflow", Point(position_.x + 350, 85), false);
        else
          tips.ShowTutorialTip("Tutorial_Overpower", Point(position_.x + 320, 105), false);
      }
    }
    PlaySound("/ui/map/gain_power", "", 0);
  } else if (c < 0 && !quiet) {
    // The quest and the statistic count the loss asked for, not the part the bar could take.
    EngineLink<CampaignLink>::Get().AddQuestProgress(kQuestBuildings, -c);
    if (GetValue() >= kLowPower && GetValue() + c <= kLowPower - 1)
      GameEventLog::AddEvent(GameEvent::GridPowerChanged, kAnyEventValue);
    AddEnemyDamage(-c, 0, GameEventLog::GetLastAction().pawnType);
    PlaySound("/ui/battle/power_down", "", 0);
  }

  const int applied = quiet ? Change(c) : ChangeAnimated(c);
  if (GetValue() <= kLowPower) AddAchievementProgress("Global_Challenge_Power", 1, 0);
  return applied > 0;
}

int PowerBar::GetOverflowGain(int delta) const {
  const int excess = GetValue() + delta - GetMax();
  int gain = 0;
  for (int i = 0; i < excess; ++i) gain += GetOverflowStep(overflow_ + gain);
  return gain;
}

bool PowerBar::RollResist(int damage) {
  // Nothing may draw from the generator between the seeding and the next seed's draw, so that
  // the outcome depends only on the stored seed and the defence.
  SeedRandom(seed_);
  const int r = random_int(100);
  bool landed = false;
  if (r >= GetDefense() || noResist_) {
    ChangePower(-damage, false);
    if (damage > 0 && GetValue() == 1)
      GameEventLog::AddEvent(GameEvent::BuildingsHit, kAnyEventValue);
    GameEventLog::AddEvent(GameEvent::BuildingDamaged, kAnyEventValue);
    landed = true;
  } else {
    resistFlash_.Start(0.0f);
    resistedRecent_ += damage;
    GameEventLog::AddEvent(GameEvent::BuildingResisted, kAnyEventValue);
    PlaySound("/ui/battle/resisted", "", 0);
  }
  // The next seed is the generator's draw after the roll's own, from the same seeding: the
  // state is rebuilt in case the change above drew meanwhile.
  SeedRandom(seed_);
  (void)Random();
  seed_ = RandomNot(seed_);
  SeedRandom(ClockSeed());
  return landed;
}

void PowerBar::AddResisted(int damage) {
  resistFlash_.Start(0.0f);
  resistedRecent_ += damage;
}

void PowerBar::MouseMove(int x, int y) {
  if (IsGamepad()) return;
  const bool wasPower = powerHovered_;
  const bool wasDefense = defenseHovered_;
  powerHovered_ = powerRect_.Contains(x, y, false);
  defenseHovered_ = defenseRect_.Contains(x, y, false);
  if ((powerHovered_ && !wasPower) || (defenseHovered_ && !wasDefense))
    PlaySound("/ui/general/highlight_button", "", 0);
}

void PowerBar::Save(LuaTableWriter& writer) const {
  writer.WriteInt("network", GetValue());
  writer.WriteInt("networkMax", GetMax());
  writer.WriteInt("overflow", overflow_);
  writer.WriteInt("seed", seed_);
}

void PowerBar::Load(const LuaTable& table) {
  // A run save without its grid, or with a grid that is down, would end the run in its first
  // frame (counted as lost, its saves deleted): such a save is damaged instead.
  for (const char* key : {"network", "networkMax"})
    if (!table.Exists(key)) RefuseSave(std::string("no \"") + key + "\"");
  const int maximum = table.GetInt("networkMax", 0);
  const int value = table.GetInt("network", 0);
  if (maximum < 1 || value < 1)
    RefuseSave("the grid " + std::to_string(value) + " of " + std::to_string(maximum) + " is down");
  SetMax(maximum);
  SetValue(value);
  overflow_ = table.GetInt("overflow", 0);
  // A damaged save may hold anything here: only a finite number in the 32-bit range is taken
  // (truncated), anything else falls back to the clock as a missing seed does.
  const double seed = table.Get<double>("seed", std::numeric_limits<double>::quiet_NaN());
  if (std::isfinite(seed) && seed > static_cast<double>(std::numeric_limits<int>::min()) - 1.0 &&
      seed < static_cast<double>(std::numeric_limits<int>::max()) + 1.0)
    seed_ = static_cast<int>(seed);
  else
    seed_ = ClockSeed();
}
