#pragma once
// A unit's own flight from one tile to another: the arc of a leap or throw, or the straight
// dash of a charge. It runs for a fixed time; when it ends it plays its landing sound. The
// unit is drawn along it and stays busy while it runs.

#include <string>

#include "core/point.h"
#include "render/anim_tracker.h"
#include "sound/sound.h"

class WeaponTarget;

class ProjectileAnimation {
 public:
  static constexpr float kFlightSeconds = 0.5f;

  ProjectileAnimation() { timer.Stop(false); }

  // An arc from `from` to `to` (sets the arc flag).
  void InitArtillery(WeaponTarget* target, Point from, Point to, const std::string& art);
  // A straight flight from `from` to `to`.
  void InitStraight(WeaponTarget* target, Point from, Point to, const std::string& art);
  void SetLandingSound(const SoundRequest& sound) { landing = sound; }
  const SoundRequest& GetLandingSound() const { return landing; }
  // One frame step; the landing sound plays in the frame the flight ends.
  void Update();
  bool IsRunning() const { return timer.active; }
  bool IsArc() const { return arc; }
  Point GetFrom() const { return from; }
  Point GetTo() const { return to; }
  float GetProgress() const { return timer.GetProgress(-1.0f); }

 private:
  void Init(WeaponTarget* target, Point start, Point end, const std::string& art, bool isArc);

  AnimTracker timer{kFlightSeconds, false};
  WeaponTarget* board = nullptr;
  Point from{-1, -1};
  Point to{-1, -1};
  std::string art;
  bool arc = false;
  SoundRequest landing;
};
