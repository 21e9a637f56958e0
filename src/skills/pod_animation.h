#pragma once
// The falling time pod, in its least form until the weapon animations are drawn: it waits a
// fixed time, plays its sound and puts a pod on its tile.

#include <string>

#include "core/point.h"
#include "skills/weapon_animation.h"

class PodAnimation : public WeaponAnimation {
 public:
  static constexpr float kFallSeconds = 2.0f;

  PodAnimation(Point p, WeaponTarget* target, const std::string& sound);

  bool IsRunning() const override { return !landed_; }
  bool IsInFlight() const override { return !landed_; }
  void Update() override;

  Point GetPoint() const { return point_; }

 private:
  Point point_;
  WeaponTarget* target_;
  std::string sound_;
  float elapsed_ = 0.0f;
  bool landed_ = false;
};
