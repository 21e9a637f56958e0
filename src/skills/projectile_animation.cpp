/*
 * Starts a projectile flight, arced or straight, and plays its landing sound on the update in
 * which the timer runs out.
 */
#include "skills/projectile_animation.h"

void ProjectileAnimation::Init(WeaponTarget* target, Point start, Point end,
                               const std::string& image, bool isArc) {
  board = target;
  from = start;
  to = end;
  art = image;
  arc = isArc;
  // Drops the sound of an earlier flight, so a reused object cannot play it on landing.
  landing = SoundRequest();
  timer.Start(0.0f);
}

void ProjectileAnimation::InitArtillery(WeaponTarget* target, Point start, Point end,
                                        const std::string& image) {
  Init(target, start, end, image, true);
}

void ProjectileAnimation::InitStraight(WeaponTarget* target, Point start, Point end,
                                       const std::string& image) {
  Init(target, start, end, image, false);
}

void ProjectileAnimation::Update() {
  if (!timer.active) return;
  timer.Update();
  if (!timer.active) PlaySoundRequest(landing);
}
