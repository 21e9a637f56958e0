#include "units/pilot.h"

#include <algorithm>

Pilot::Pilot(const std::string& typeId) : id_(typeId) {}

bool Pilot::HasAbility(const std::string& ability) const {
  return std::find(abilities_.begin(), abilities_.end(), ability) != abilities_.end();
}

void Pilot::SetPortrait(const std::string& portrait, int flag) {
  portrait_ = portrait;
  portraitFlag_ = flag;
}

PowerSlots Pilot::TakePower() {
  const PowerSlots taken = power_;
  power_.Clear();
  return taken;
}
