#pragma once
// One row of the results screen: an objective record fades in with its earned icons lit, then
// hands out those reward icons one by one; a copy of each flies from its place in the row to the
// campaign's counter of its kind and, on arrival, grants its reward through the campaign's
// effect applier.

#include <vector>

#include "battle_ui/rep_obj.h"
#include "core/point.h"
#include "render/anim_tracker.h"
#include "units/effect_applier.h"

// A flying reward icon: half a second, easing in over its first quarter, from `start`.
class StarAnim : public AnimTracker {
 public:
  StarAnim();
  ~StarAnim() override = default;
  StarAnim(const StarAnim&) = default;
  StarAnim& operator=(const StarAnim&) = default;

  Point start;
};

class ObjectiveRewardRow {
 public:
  static constexpr float kFadeSeconds = 0.25f;
  static constexpr float kFinishSeconds = 0.5f;
  static constexpr float kTickSeconds = 0.35f;

  explicit ObjectiveRewardRow(const RepObj& objective);

  // Fades in again from nothing, no icon handed out, the target asked anew of the campaign.
  void Restart();
  // The reward each arriving core icon grants (empty unless set).
  void SetEffect(const Effect& reward) { effect = reward; }
  // Once per frame: advances the row and draws it; `anchor` is the row's centre x and top y.
  void Draw(Point anchor);
  // Every icon was handed out and the finish ran, or nothing was offered.
  bool IsDone() const;

  const RepObj& GetObjective() const { return objective; }
  const std::vector<StarAnim>& GetStars() const { return stars; }
  int GetLaunched() const { return launched; }
  Point GetTarget() const { return target; }
  const AnimTracker& GetFinish() const { return finish; }

 private:
  // The reward of one arrived icon, applied by the campaign.
  void Deliver();
  void DrawStar(const StarAnim& star);

  AnimTracker fade{kFadeSeconds, false};
  AnimTracker finish{kFinishSeconds, false};
  AnimTracker tick{kTickSeconds, false};
  std::vector<StarAnim> stars;
  RepObj objective;
  int launched = 0;
  Point target;
  Effect effect;
};
