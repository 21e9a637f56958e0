// The two drawing offsets that come from a unit's motion: the bob of a hovering unit and the
// slide of a push. The slide needs the push direction that the movement code keeps; until it
// does, a push draws no slide.
#include "units/pawn.h"

float Pawn::GetHoverOffset(bool still) const {
  if (IsDead() || IsEmerging() || typeHandle.GetBool("Flying") || IsFrozen()) return 0.0f;
  if (still) return -5.0f;
  return 4.0f * pulseTracker.GetProgress(-1) - 7.0f;
}

void Pawn::ApplyPushOffset() const {}
