#include "battle_ui/pawn_box.h"

#include "render/gl_primitives.h"

void PawnBox::Draw() const {
  if (pawn == nullptr) return;
  DrawRectOutline(rect, 2, GL_Color(73, 92, 121, 1), GL_Color(24, 28, 41, 1));
}
