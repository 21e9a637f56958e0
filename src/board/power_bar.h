#pragma once
// The grid power bar: the squad's shared grid power out of a maximum, and the grid defence that
// decides whether a hit on a building costs power. Every change of grid power goes through it
// (rewards, scripts, the console and building hits) with the events, tips, alerts, sounds,
// quest progress, statistics and achievement steps that belong to it. The campaign map owns the
// run's bar (20, 20); a mission controller its own (7, 7). A board's buildings roll against the
// bar its mission gives it (Board::SetGridBar).

#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/point.h"
#include "render/anim_tracker.h"
#include "ui/alert_text.h"
#include "ui/networked_box.h"
#include "ui/value_bar.h"

class LuaTableWriter;
class LuaTable;

class PowerBar : public ValueBar, public NetworkedBox {
 public:
  // The script constant SERIOUSLY_JUST_ONE: a gain of exactly one point, never doubled.
  static constexpr int kJustOne = 3626;
  static constexpr int kBaseDefense = 15;
  static constexpr int kMaxOverflow = 25;

  PowerBar(int value, int maximum);

  // Changes the grid power by delta with all its consequences; true when the change actually
  // applied is positive. Quiet for rewards: a quiet loss raises nothing and does not animate.
  bool ChangePower(int delta, bool quiet);
  // Overflow defence without a cap and without any other effect.
  void AddOverflow(int points) { overflow_ += points; }
  // The overflow one point of excess power adds at that overflow: 2 below 10, 1 up to 25,
  // none from 25.
  static int GetOverflowStep(int overflow);
  // The overflow that ChangePower(delta) would add now (not doubled, 3626 not special).
  int GetOverflowGain(int delta) const;
  // The grid defence roll of a hit of `damage` on a building: true when the hit landed and cost
  // power, false when the grid resisted it.
  // Virtual so that tests can script the outcome.
  virtual bool RollResist(int damage);
  // Every hit lands (tutorial missions).
  void SetNoResist(bool on) { noResist_ = on; }
  bool IsNoResist() const { return noResist_; }
  void SetPilotBonus(int bonus) { pilotBonus_ = bonus; }
  int GetPilotBonus() const { return pilotBonus_; }
  // Base defence + overflow + pilot bonus, in percent; not capped.
  int GetDefense() const { return baseDefense_ + overflow_ + pilotBonus_; }
  int GetBaseDefense() const { return baseDefense_; }
  int GetOverflow() const { return overflow_; }
  int GetSeed() const { return seed_; }
  void SetSeed(int seed) { seed_ = seed; }
  // A resisted hit's bookkeeping alone: the resist flash restarts and the damage is added to
  // the resisted segments it outlines.
  void AddResisted(int damage);
  int GetResistedRecent() const { return resistedRecent_; }
  bool IsResistFlashing() const { return resistFlash_.active; }
  // Hover test against the rectangles of the last drawn frame; nothing in gamepad mode.
  void MouseMove(int x, int y);
  bool IsPowerHovered() const { return powerHovered_; }
  bool IsDefenseHovered() const { return defenseHovered_; }
  std::vector<Rect2D> GetHighlightRects() const { return highlightRects_; }
  Rect2D GetPowerRect() const { return powerRect_; }
  Rect2D GetDefenseRect() const { return defenseRect_; }
  Point GetPosition() const { return position_; }
  const AlertText& GetAlert() const { return alert_; }

  void Save(LuaTableWriter& writer) const;
  // Reads what Save wrote; a table without the grid, or with a grid that is down, is a damaged
  // save (throws DamagedSave, script/save_read.h) and changes nothing.
  void Load(const LuaTable& table);

  // ---- Drawing (power_bar_draw.cpp) ----
  // Focus -1 normally; 2 the power half has gamepad focus, 3 the defence half.
  void Draw(int focus);
  // The campaign map's top bar: no panel, the layout point "morale_bar".
  void DrawMapStyle(int focus);
  // The alert line and, over a hovered or focused half, its tooltip.
  void DrawTooltip(int focus);
  int GetBarWidth() const;
  static int GetBarHeight() { return 40; }
  // The pulse of the segments a previewed loss would take: 0.2 + 0.6 x the ping-pong of the
  // shared bar blink. The tiles' building pips blink with it.
  static float GetBlinkAlpha();

  // The preview amount (ValueBar::SetPreview) counts the top powered segments drawn as a
  // pending loss.
  // NetworkedBox: the bar draws itself with focus -1 and names its panel.
  void DrawContent() override { Draw(-1); }
  std::vector<Rect2D> GetEffectRects() override { return GetHighlightRects(); }

 private:
  // The defence tooltip's text: the explanation and the three contributions.
  std::string DefenseTipText() const;

  Rect2D powerRect_{-1, -1, 0, 0};
  Rect2D defenseRect_{-1, -1, 0, 0};
  bool powerHovered_ = false;
  bool defenseHovered_ = false;
  int baseDefense_ = kBaseDefense;
  int resistedRecent_ = 0;
  int pilotBonus_ = 0;
  AnimTracker resistFlash_{1.5f, false};
  AnimTracker gainFlash_{0.5f, false};
  std::vector<Rect2D> highlightRects_;
  bool mapStyle_ = false;
  bool noResist_ = false;
  int overflow_ = 0;
  int seed_ = 0;
  AlertText alert_;
  Point position_;
};
