/*
 * Shows one achievement as a framed icon with a tooltip, both varying with the look the caller
 * passes. The constructor picks the images and samples the record's unlock difficulty and failure;
 * drawing works from those, while the tooltip asks the current record for the tracker on each
 * call. An achievement without a title text gets neither icon nor tooltip.
 */
#include "progress/ach_button.h"

#include <algorithm>
#include <cmath>

#include "app/settings.h"
#include "core/colors.h"
#include "progress/achievement_catalogue.h"
#include "progress/profiles.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "text/text_tables.h"
#include "ui/tooltip.h"

namespace {

constexpr GL_Color kHighlight(217, 199, 136, 1);
constexpr GL_Color kFrame(73, 92, 121, 1);

std::string Key(const std::string& id, const char* part) { return "Ach_" + id + part; }

// The image at `at` (in units of the scale), drawn `scale` times its size.
void DrawScaled(ImageData* image, Point at, int scale, bool gray) {
  GL_PushMatrix();
  GL_Scale(static_cast<float>(scale));
  if (gray)
    image->RenderGrayScaled(at, 1);
  else
    image->Render(at, false, COLOR_WHITE);
  GL_PopMatrix();
}

}  // namespace

AchButton::AchButton(const std::string& id) : Button("achievement"), id_(id) {
  const std::string iconName = "achievements/" + id + ".png";
  icon_ = gResourceControl.GetImage(
      gResourceControl.ImageExists(iconName) ? iconName : std::string("achievements/No_Icon.png"));
  grayIcon_ = gResourceControl.GetImage("achievements/" + id + "_gray.png");
  AchievementRecord& record = GetCurrentAchievements();
  unlockDifficulty_ = record.GetUnlockDifficulty(id);
  // All three must hold: an unlock difficulty of -2, a failure text to show, and the record's own
  // word that it failed.
  failed_ = unlockDifficulty_ == -2 && IsText(Key(id, "_Failed")) && record.IsFailed(id);
  hasTitle_ = IsText(Key(id, "_Title"));
  SetActive(true);
}

void AchButton::DrawAchievement(AchLook look, int scale) {
  if (!hasTitle_) return;
  // A scale of 0 would break the divisions below, so anything under 1 counts as 1.
  scale = std::max(scale, 1);
  const Rect2D rect = GetRect();
  const Point position = GetPosition();
  // Divided because GL_Scale multiplies it back. At scale 2 an x of 101 rounds to 51 and draws at
  // 102, so the icon can sit slightly off the rect.
  const Point at(static_cast<int>(std::lround(static_cast<double>(position.x) / scale)),
                 static_cast<int>(std::lround(static_cast<double>(position.y) / scale)));
  GL_Color frame = kFrame;
  if (IsUnlocked()) {
    DrawScaled(icon_, at, scale, false);
    frame = kHighlight;
  } else {
    if (id_ == "Global_Pilot_Face")
      DrawScaled(grayIcon_, at, scale, false);
    else
      DrawScaled(icon_, at, scale, true);
    GL_DrawRect(rect, false, GL_Color(0, 0, 0, 0.45f), GL_Color(0, 0, 0, 0.45f));
  }
  // The outline follows the scale only while not highlighted; a highlight sets a fixed width of 4,
  // or 6 with a gamepad.
  int width = scale;
  const bool highlighted = IsHighlighted();
  if (highlighted) {
    frame = kHighlight;
    width = IsGamepad() ? 6 : 4;
  }
  // Drawn before the outline, so the frame stays on top of the mark.
  if (look == AchLook::kProgress && failed_)
    DrawScaled(gResourceControl.GetImage("achievements/failed.png"), at, scale, false);
  DrawRectOutline(rect, width, frame, COLOR_NONE);
  if (IsGamepad() && highlighted) {
    const GL_Color veil(kHighlight.r, kHighlight.g, kHighlight.b, 0.5f);
    GL_DrawRect(rect, false, veil, veil);
  }
  if (look == AchLook::kCoins) {
    ImageData* coin = gResourceControl.GetImage(IsUnlocked() ? "ui/hangar/coin_on.png"
                                                             : "ui/hangar/coin_off.png");
    // The offset is in unscaled units: at scale 2 the coin lands 80 pixels right of and below the
    // icon's corner.
    DrawScaled(coin, Point(at.x + 40, at.y + 40), scale, false);
  }
}

std::string AchButton::GetTooltipTitle() const { return ::GetText(Key(id_, "_Title"), "", "", ""); }

std::string AchButton::GetTooltipText(AchLook look) const {
  std::string text = ::GetText(Key(id_, "_Text"), "", "", "");
  if (look == AchLook::kProgress) {
    const int tracker = GetCurrentAchievements().GetTracker(id_);
    if (failed_) {
      // A failed tracker carries the count it failed at above the failure mark.
      const int count = tracker >= kAchievementFailed ? tracker - kAchievementFailed : tracker;
      // A tracker of kAchievementFailed + 3 puts "3" into the text.
      text += " \n\n" + ::GetText(Key(id_, "_Failed"), std::to_string(count), "", "");
    } else if (!IsUnlocked() && IsText(Key(id_, "_Progress"))) {
      text += " \n\n" + ::GetText(Key(id_, "_Progress"), std::to_string(tracker), "", "");
    }
  } else if (!IsUnlocked() && look == AchLook::kCoins) {
    text += " \n\n" + ::GetText("Hangar_Ach_Coins", "", "", "");
  }
  return text;
}

void AchButton::DrawTooltip(AchLook look, Point position, bool leftOf) {
  if (!IsHighlighted() || !hasTitle_) return;
  const std::string title = GetTooltipTitle();
  const std::string text = GetTooltipText(look);
  const Rect2D rect = GetRect();
  // An x of -1 means no position was given: the tooltip is placed from the button's own rect and
  // leftOf is ignored.
  if (position.x == -1) {
    if (look == AchLook::kCoins)
      ::DrawTooltip(Point(rect.x, rect.y + rect.h + 15), text, title);
    else
      DrawTooltipBeside(rect, text, title);
  } else if (leftOf) {
    DrawTooltipLeftOf(position, text, title);
  } else {
    ::DrawTooltip(position, text, title, 0, COLOR_WHITE);
  }
}
