#include "battle_ui/env_warning.h"

#include "app/settings.h"
#include "render/gl_primitives.h"
#include "sound/sound.h"

void EnvWarning::UpdateHover(int x, int y) {
  if (IsGamepad()) return;
  const bool now = rect.Contains(x, y, false);
  if (now && !hovered) PlaySound("/ui/general/highlight_button", "", -1);
  hovered = now;
}

void EnvWarning::Draw() const {
  if (!visible || environment.empty()) return;
  DrawRectOutline(rect, 2, hovered ? GL_Color(217, 235, 200, 1) : GL_Color(73, 92, 121, 1),
                  GL_Color(13, 15, 23, 1));
}
