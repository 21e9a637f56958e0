// The coin pictures of the squad list: a coin with a number, and a squad's row of achievement
// coins.
#include <string>

#include "core/colors.h"
#include "menus/squad_achievement_panel.h"
#include "menus/squad_list.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "render/gl_primitives.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "render/texture.h"
#include "text/print.h"

void DrawIconWithNumber(Point point, const std::string& image, int number, GL_Color colour) {
  const std::string text = std::to_string(number);
  const int w = static_cast<int>(GetTextSize(18, 200, text).x);
  ImageData* icon = gResourceControl.GetImage(image);
  const int iw = icon ? icon->texture->width : 0;
  const int ih = icon ? icon->texture->height : 0;
  const Point at(point.x - (w + iw + 10) / 2, point.y - ih / 2);
  if (icon) icon->Render(at, false, colour);
  PrintString(700, text, at.x + iw + 10, point.y - 13, colour);
}

void SquadAchievementPanel::DrawCoins(int squad, Point point) const {
  DrawRectOutline(point.x, point.y, 160, 11, 1, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
  if (squad == SquadList::kSecretSquad) return;
  const Profile& profile = GetProfile("");
  for (int n = 1; n <= 3; ++n) {
    const bool on = profile.IsSquadAchievementUnlocked(squad, n);
    ImageData* coin = gResourceControl.GetImage(on ? "ui/hangar/coin_small_on.png"
                                                   : "ui/hangar/coin_small_off.png");
    if (coin) coin->Render(Point(point.x + 75 + 25 * (n - 1), point.y - 9), false, COLOR_WHITE);
  }
}
