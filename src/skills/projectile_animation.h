#pragma once
// A unit's own leap or charge as the unit's drawing reads it: whether it flies, whether it is an
// arc, and where on screen it is. The weapon animations build the full projectile (flight,
// landing, dots); until then a started projectile stays at its starting tile until stopped.

#include <string>

#include "board/weapon_target.h"
#include "core/point.h"

class ProjectileAnimation {
 public:
  // A shell's arc (a leap when `art` is empty).
  void InitArtillery(WeaponTarget* target, Point from, Point to, const std::string& art) {
    Init(target, from, to, art, true);
  }
  // A straight shot (a charge when `art` is empty).
  void InitStraight(WeaponTarget* target, Point from, Point to, const std::string& art) {
    Init(target, from, to, art, false);
  }
  // One step; -1 takes this frame's time.
  void Advance(float) {}
  bool IsActive() const { return inFlight_; }
  bool IsArc() const { return arc_; }
  void Stop() { inFlight_ = false; }
  // The screen position of the projectile, height included.
  Point GetScreenPos() const { return target_ ? target_->TileToPixel(from_) : from_; }

 private:
  void Init(WeaponTarget* target, Point from, Point to, const std::string&, bool arc) {
    target_ = target;
    from_ = from;
    to_ = to;
    arc_ = arc;
    inFlight_ = true;
  }

  WeaponTarget* target_ = nullptr;
  Point from_{-1, -1};
  Point to_{-1, -1};
  bool arc_ = false;
  bool inFlight_ = false;
};
