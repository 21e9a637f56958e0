#pragma once
// The squad's two currencies between missions: reputation (shown as stars) and spare reactor
// cores, with the repair kits beside them (held here, changed only by the squad, never drawn).
// The meter draws the two counters in the campaign map's top bar, with a pop and a sound when
// either grows, hover highlights, tooltips, and an alert that reminds the player of unspent
// cores. Coordinates are relative to the top bar's origin; the layout points "bank_rep_meter",
// "cores", "bankline1" and "bankline2" place everything.

#include <string>
#include <utility>

#include "core/point.h"
#include "render/anim_tracker.h"
#include "ui/alert_text.h"

class ReputationMeter {
 public:
  // Pop length, and the alert's showing time at construction and after each start.
  static constexpr float kPopSeconds = 0.5f;
  static constexpr float kFirstAlertSeconds = 4.0f;
  static constexpr float kAlertSeconds = 3.0f;

  ReputationMeter();

  // 0 does nothing; the reputation never falls below 0. A gain pops and plays its sound; every
  // change reports the reputation held to the quest tracker.
  void AddReputation(int amount);
  // A gain plays its sound and pops; a loss beyond the spare cores leaves 0 (the squad takes the
  // rest out of installed cores).
  void AddCores(int amount);
  // The reminder under the core counter; nothing without spare cores.
  void ShowCoresAlert();

  // The pointer over the top bar; entering a counter plays the highlight sound.
  void OnMouseMove(int x, int y);
  // Focus 0 highlights the reputation counter, 1 the core counter, any other value neither.
  void Draw(int focus);

  // (reputation, cores) prices.
  bool CanAfford(std::pair<int, int> price) const {
    return reputation >= price.first && cores >= price.second;
  }
  void Spend(std::pair<int, int> price) {
    reputation -= price.first;
    cores -= price.second;
  }
  void Refund(std::pair<int, int> price) {
    reputation += price.first;
    cores += price.second;
  }

  int GetReputation() const { return reputation; }
  int GetCores() const { return cores; }
  // The squad's own setters (its save, its repair kits); no sound, no pop, no report.
  void SetReputation(int value) { reputation = value; }
  void SetCores(int value) { cores = value; }
  int GetRepairs() const { return repairs; }
  void SetRepairs(int value) { repairs = value; }

  bool IsRepHovered() const { return repHovered; }
  bool IsCoresHovered() const { return coresHovered; }
  const AnimTracker& GetRepGain() const { return repGain; }
  const AnimTracker& GetCoreGain() const { return coreGain; }
  const AlertText& GetAlert() const { return alert; }
  // The tooltip key the last Draw asked for ("Reputation", "Cores" or empty).
  const std::string& GetShownTooltip() const { return shownTooltip_; }

 private:
  AnimTracker repGain{kPopSeconds, false};
  AnimTracker coreGain{kPopSeconds, false};
  AlertText alert;
  int reputation = 0;
  int cores = 0;
  int repairs = 0;
  bool repHovered = false;
  bool coresHovered = false;
  std::string shownTooltip_;
};
