/*
 * Draws a squad's coin row: the frame comes first for any squad, and the coins follow only if the
 * squad is not the secret one and has a key.
 */
#include "menus/squad_achievement_panel.h"

#include "core/colors.h"
#include "progress/ach_button.h"
#include "progress/achievement_catalogue.h"
#include "render/gl_primitives.h"
#include "render/image_data.h"

namespace {

constexpr int kSecretSquad = 10;

}  // namespace

void SquadAchievementPanel::DrawCoins(int squad, Point point) {
  DrawRectOutline(point.x, point.y, 160, 11, 2, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
  if (squad == kSecretSquad) return;
  const std::string key = GetSquadKey(squad);
  if (key.empty()) return;
  for (int n = 0; n < 3; ++n) {
    const AchButton achievement(key + "_" + std::to_string(n + 1));
    // With point.x = 100 the coins start at 175, 200 and 225.
    DrawNamedImage(
        achievement.IsUnlocked() ? "ui/hangar/coin_small_on.png" : "ui/hangar/coin_small_off.png",
        Point(point.x + 75 + 25 * n, point.y - 9));
  }
}
