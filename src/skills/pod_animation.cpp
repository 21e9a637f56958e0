#include "skills/pod_animation.h"

#include "app/frame_timer.h"
#include "board/weapon_target.h"
#include "sound/sound.h"

PodAnimation::PodAnimation(Point p, WeaponTarget* target, const std::string& sound)
    : WeaponAnimation(SpaceDamage(p, 0), target), point_(p), target_(target), sound_(sound) {}

void PodAnimation::Update() {
  if (landed_) return;
  elapsed_ += FrameTimer::GetDelta();
  if (elapsed_ < kFallSeconds) return;
  landed_ = true;
  PlaySound(sound_, "", -1);
  if (target_) target_->AddPod(point_);
}
