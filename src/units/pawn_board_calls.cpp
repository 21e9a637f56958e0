// Small per-frame reads the board takes from a unit.
#include "units/pawn.h"

GL_Color Pawn::TakePingColor() {
  const GL_Color c = pendingPing;
  pendingPing = COLOR_NONE;
  return c;
}
