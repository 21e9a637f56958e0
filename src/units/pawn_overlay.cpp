// The marks drawn over a unit after every unit of the board: deployment marks, the small health
// bar with the main status icon, the tier icon, the alert line, the turn icons, the status of
// the tile under the unit, the radio mark and the experience popups; and the previewed damage
// the health bar shows.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "core/constants.h"
#include "core/random.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_env.h"
#include "script/lua_lookups.h"
#include "skills/passive_skills.h"
#include "skills/space_damage.h"
#include "text/print.h"
#include "units/pawn.h"

namespace {

constexpr int kStatusBlocking = 3;
constexpr int kStatusRadio = 5;

constexpr GL_Color kDeployMode3(255, 155, 141, 1);
constexpr float kGhostDeployAlpha = 0.55f;
constexpr float kGhostMarkAlpha = 0.6f;
const Point kHealthBarAt(-19, -4);
const Point kStateIconFallback(-13, 17);

bool IsPlaying(const Animation& a) { return a.IsValid() && a.tracker.active && !a.IsDone(); }

GL_Color White(float alpha) { return COLOR_WHITE.WithAlpha(alpha); }

// The image at its registered position moved by `shift`, or at `fallback` when it has none.
void DrawShifted(const std::string& name, Point shift, Point fallback, GL_Color colour) {
  const ImageData* image = gResourceControl.GetImage(name);
  const Point at = image->x == INT_MAX ? fallback : Point(image->x, image->y);
  image->Render(at + shift, false, colour);
}

// The fonts of the popup's number and of "XP", their scale and the drop of "XP".
struct PopupFonts {
  int number;
  int xp;
  float scale;
  int xpDrop;
};

PopupFonts GetPopupFonts() {
  int bitmap = 0;
  if (IsSimplifiedChinese())
    bitmap = 110;
  else if (IsTraditionalChinese())
    bitmap = 410;
  else if (IsJapanese())
    bitmap = 210;
  else if (IsKorean())
    bitmap = 310;
  else if (IsThai())
    bitmap = 510;
  else if (IsArabic())
    bitmap = 610;
  if (bitmap != 0) return {bitmap, bitmap, 0.5f, 0};
  return {10, 5, 1.0f, 2};
}

void PrintScaled(int font, Point at, float scale, const std::string& text, float alpha) {
  GL_PushMatrix();
  GL_Translate(at);
  GL_Scale(scale);
  PrintStringOutlined(font, Point(0, 0), text, White(alpha), COLOR_BLUE_DARK.WithAlpha(alpha));
  GL_PopMatrix();
}

}  // namespace

Pawn::XpPopup::XpPopup(int gained) : amount(gained) {
  tracker.Start(0.0f);
  const Point start = GetImageLoc("xp_start");
  const int dx = random_int(15) - 5;
  const int dy = random_int(15) - 5;
  position = Point(start.x + dx, start.y + dy);
}

void Pawn::DrawXpPopup(XpPopup& popup) {
  popup.tracker.Update();
  if (!popup.tracker.active) return;
  const float progress = popup.tracker.GetProgress(-1.0f);
  Point at = popup.position;
  at.y -= static_cast<int>(progress * GetValue("xp_dist"));
  const PopupFonts fonts = GetPopupFonts();
  const float alpha = progress <= 0.5f ? 1.0f : 1.0f - 2.0f * (progress - 0.5f);
  const std::string number =
      (popup.amount > 0 ? "+" : "-") + std::to_string(std::abs(popup.amount));
  PrintScaled(fonts.number, at, fonts.scale, number, alpha);
  const float width = GetTextSize(fonts.number, INT_MAX, number).x;
  const Point xpAt(at.x + static_cast<int>(width * fonts.scale + 2), at.y + fonts.xpDrop);
  PrintScaled(fonts.xp, xpAt, fonts.scale, "XP", alpha);
}

void Pawn::DrawOverlay(bool ghost, Point tile) {
  if (invisible) return;
  const bool leaving = deathState == 2 || deathState == 3 || deathState == 4;
  if (!deathTracker.active && !leaving) {
    GL_PushMatrix();

    // 1: deployment marks, or the hover.
    if (highlightMode != 0) {
      GL_Translate(0.0f, -25.0f, 0.0f);
      float alpha = 1.0f;
      if (highlightMode == 3 && !ghost) {
        SetHighlightColor(kDeployMode3);
        DrawNamedImage("combat/deployment_x.png", GetTeamColor());
      } else {
        SetHighlightColor(IsSelected() ? COLOR_GREEN : COLOR_YELLOW);
        if (ghost) alpha = kGhostDeployAlpha;
        DrawNamedImage(
            highlightMode == 4 ? "combat/deployment_swap.png" : "combat/deployment_arrow.png",
            GetTeamColor().WithAlpha(alpha));
      }
      DrawAt(GetImageLoc("deployment_icon"), 1, -2, GetTeamColor().WithAlpha(alpha));
    } else {
      GL_Translate(0.0f, GetHoverOffset(true), 0.0f);
    }

    // 2
    if (pushTracker.active) ApplyPushOffset();

    // 3: whether the health bar shows.
    bool showBar = turnOrderHover || IsUnderCursor() || IsSelected() ||
                   state.health.IsSegmentChanging(-1) || (board && board->showAllHealth) ||
                   (GameEventLog::IsEvent(GameEvent::EffectMarked) && previewShown);
    if (ghost || IsPlaying(riftAnim)) showBar = false;
    if (board && board->IsTerrain(tile, TERRAIN_WATER) && !IsFlying() && !IsMassiveBody())
      showBar = false;

    // 4: the bar and the main status icon, faded with a playing death.
    bool statusIcon = false;
    bool alertDrawable = showBar;
    if (showBar) {
      float alpha = 1.0f;
      Animation& death = animations[kAnimDeath];
      if (IsDead() && death.IsValid()) alpha = IsPlaying(death) ? death.GetAlpha() : 0.0f;
      GL_PushTint(GL_Color(1.0f, 1.0f, 1.0f, alpha));
      DrawHealthBar(kHealthBarAt, COLOR_GREEN, COLOR_WHITE);
      const std::string icon = GetStatusIcons();
      if (!icon.empty()) {
        DrawNamedImage("combat/icons/icon_" + icon + "_glow.png", COLOR_WHITE);
        statusIcon = true;
      }
      GL_PopTint();
    } else {
      // 5: only the level-up and cleared-shot alerts outlive the bar.
      const std::string& text = alert.GetText();
      alertDrawable = text == "Alert_Level" || text == "Alert_Cleared";
      if (!alertDrawable && !ghost) alert.Clear();
    }

    // 6: the tier icon.
    const int tier = GetTier();
    if (!IsDead() && (tier == 2 || (tier == 1 && IsColorblind()))) {
      const std::string name =
          tier == 2 ? "combat/icons/icon_boss_glow.png" : "combat/icons/icon_purple_glow.png";
      const Point shift = statusIcon ? Point(7, 7) : Point(0, 0);
      DrawShifted(name, shift, Point(0, 0), COLOR_WHITE);
    }

    // 7
    if (!IsDead() && !IsPlaying(riftAnim) && alertDrawable) {
      alert.Update();
      alert.Draw();
    }

    // 8: the turn icons of a mech that can still act.
    if (IsActive() && iTeamId == TEAM_PLAYER && !bNeutral && !ghost &&
        GameEventLog::IsEvent(GameEvent::PlayerTurn) &&
        !GameEventLog::IsEvent(GameEvent::WeaponArmed)) {
      if (!showBar) GL_Translate(0.0f, -10.0f, 0.0f);
      DrawNamedImage("combat/turn_icon_1.png", COLOR_YELLOW);
      if (CanMove() && iBonusShift <= 0) DrawNamedImage("combat/turn_icon_2.png", COLOR_WHITE);
    }

    // 9: the tile's status under the unit.
    if (!IsDead() && board) {
      const float alpha = ghost ? kGhostMarkAlpha : 1.0f;
      const std::string entry = board->GetSpace(tile).GetStateKey(0);
      const bool pushArrow = entry.find("arrow_") != std::string::npos && pushTracker.active;
      if (!entry.empty() && !pushArrow) {
        const Point shift(0, highlightMode != 0 ? 25 : 0);
        DrawShifted("combat/icons/icon_" + entry + "_glow.png", shift, kStateIconFallback,
                    White(alpha));
      }
      GL_Translate(0.0f, 8.0f, 0.0f);
      if (board->IsDangerousItem(tile)) {
        const std::string& item = board->GetSpace(tile).state.item;
        DrawNamedImage(GetLuaTableEntry(gActiveLua, item, "Icon"), COLOR_WHITE);
      } else if (board->IsSpawning(tile)) {
        statusAnims[kStatusBlocking].Draw(White(alpha));
      }
    }

    // 10
    if (speaking && !ghost) statusAnims[kStatusRadio].Draw(COLOR_WHITE);

    GL_PopMatrix();
  }

  // 11: the experience popups, also over a leaving unit.
  if (ghost) return;
  for (XpPopup& popup : xpPopups) DrawXpPopup(popup);
  std::erase_if(xpPopups, [](const XpPopup& p) { return !p.tracker.active; });
}

void Pawn::MarkDamagePreview(int amount, int kind, bool doubled) {
  if (amount == 0) return;
  if (IsShield() && !previewShieldHit && amount != DAMAGE_DEATH) {
    previewShieldHit = true;
    return;
  }
  if (HasTurnShield() && GameEventLog::IsEvent(GameEvent::PlayerEffectMarked)) return;
  if (IsFrozen() && !previewIceBreak) {
    previewIceBreak = true;
    return;
  }
  // Summed in a wider type and kept within -INT_MAX..INT_MAX: a huge step from a script
  // previews as the largest loss or gain instead of wrapping.
  long long change = amount;
  if (kind == 0 && (IsAcid() || doubled) && !IsAbility("Thick")) change *= 2;
  if (kind == 1 && IsPassiveSkill("Passive_ForceAmp") && iTeamId == TEAM_ENEMY &&
      iFaction == FACTION_DEFAULT)
    change += 1;
  previewKind = std::min(previewKind, kind);
  if (!doubled && IsArmored() && kind == 0) change -= 1;
  const auto add = [change](int total) {
    return static_cast<int>(std::clamp<long long>(total + change, -INT_MAX, INT_MAX));
  };
  previewDamage = add(previewDamage);
  if (kind != 1) previewBaseDamage = add(previewBaseDamage);
  previewShown = true;
  state.health.SetPreview(-previewDamage);
}
