#include "skills/weapon_animation.h"

#include "app/frame_timer.h"
#include "board/weapon_target.h"

WeaponAnimation::WeaponAnimation(const SpaceDamage& step, WeaponTarget* target)
    : step_(step), target_(target) {}

void WeaponAnimation::Update() {
  if (landed_) return;
  elapsed_ += FrameTimer::GetDelta();
  if (elapsed_ < kFlightSeconds) return;
  landed_ = true;
  PlaySoundRequest(impact_);
  if (target_) target_->DamageSpace(step_);
}

std::unique_ptr<WeaponAnimation> CreateWeaponAnimation(const SpaceDamage& step,
                                                       WeaponTarget* target) {
  return std::make_unique<WeaponAnimation>(step, target);
}
