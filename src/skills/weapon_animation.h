#pragma once
// The animation of a step carried by a projectile (a shot, an arc, an air strike, a laser, a
// dropper): it flies for a while, then applies its step to the board it was made for and plays
// its impact sound. The board owns it and deletes it once it no longer runs. Until the kinds
// have their own flight paths and pictures, every kind flies for the same fixed time.

#include <memory>

#include "skills/space_damage.h"
#include "sound/sound.h"

class WeaponTarget;

class WeaponAnimation {
 public:
  static constexpr float kFlightSeconds = 0.5f;

  WeaponAnimation(const SpaceDamage& step, WeaponTarget* target);
  virtual ~WeaponAnimation() = default;

  // False once it landed: the board may delete it.
  virtual bool IsRunning() const { return !landed_; }
  virtual void Draw() {}
  virtual bool IsInFlight() const { return !landed_; }
  virtual void SetImpactSound(const SoundRequest& sound) { impact_ = sound; }
  // Advances the flight by the frame time; when it ends, the step lands.
  virtual void Update();

  const SpaceDamage& GetStep() const { return step_; }
  const SoundRequest& GetImpactSound() const { return impact_; }

 private:
  SpaceDamage step_;
  WeaponTarget* target_;
  SoundRequest impact_;
  float elapsed_ = 0.0f;
  bool landed_ = false;
};

// The animation for the step's projectile kind, applying the step to `target` when it lands.
std::unique_ptr<WeaponAnimation> CreateWeaponAnimation(const SpaceDamage& step,
                                                       WeaponTarget* target);
