#include "text/ui_box_hook.h"

#include <utility>

namespace {
UiBoxHooks gHooks;
}  // namespace

void SetUiBoxHooks(UiBoxHooks hooks) { gHooks = std::move(hooks); }

void CallDrawUiBox(int x, int y, int w, int h) {
  if (gHooks.drawUiBox) gHooks.drawUiBox(x, y, w, h);
}

void CallDrawUiFrame(Point pos, Point size, bool darken) {
  if (gHooks.drawUiFrame) gHooks.drawUiFrame(pos, size, darken);
}
