/*
 * Forwards each drawing call to the UiBoxes that EngineLink gives, and keeps no state.
 */
#include "text/ui_box_hook.h"

#include "core/engine_link.h"

void CallDrawUiBox(int x, int y, int w, int h) { EngineLink<UiBoxes>::Get().DrawBox(x, y, w, h); }

void CallDrawUiFrame(Point pos, Point size, bool darken) {
  EngineLink<UiBoxes>::Get().DrawFrame(pos, size, darken);
}
