/*
 * Draws a blue-edged panel in the middle of the darkened screen. The input handlers keep no state
 * and act on presses only, so the release after a press does nothing.
 */
#include "menus/stats_stand_in.h"

#include "app/screen_metrics.h"
#include "core/colors.h"
#include "render/geometry_draw.h"
#include "text/print.h"
#include "text/text_tables.h"

namespace {
constexpr int kEscapeKey = 27;
constexpr int kBackKey = 0x4000010e;
constexpr int kGamepadB = 1;
}  // namespace

void StatsStandIn::Draw() {
  const Rect2D panel(ScreenSizeX() / 2 - 250, ScreenSizeY() / 2 - 100, 500, 200);
  DrawRect2D(Rect2D(0, 0, ScreenSizeX(), ScreenSizeY()), GL_Color(0, 0, 0, 0.6f));
  DrawRect2D(panel, GL_Color(73, 92, 121, 1));
  // The dark fill is 2 px smaller on each side, which leaves the blue rectangle beneath visible as
  // a border.
  DrawRect2D(Rect2D(panel.x + 2, panel.y + 2, panel.w - 4, panel.h - 4), GL_Color(13, 15, 23, 1));
  PrintStringCentered(18, Point(panel.x + panel.w / 2, panel.y + 80),
                      GetText("Button_MainStats", "", "", ""), COLOR_WHITE);
}

void StatsStandIn::OnMouseButton(int state, int /*button*/) {
  if (state == kPress) Close();
}

void StatsStandIn::OnGamepadButton(int state, int button) {
  if (state == kPress && button == kGamepadB) Close();
}

void StatsStandIn::OnKey(int state, int key) {
  if (state == kPress && (key == kEscapeKey || key == kBackKey)) Close();
}
