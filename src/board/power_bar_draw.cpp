// The grid power bar on screen: the battle style at the top of a mission (a panel with the
// power label, one segment per point of maximum, the defence label and percentage) and the map
// style in the campaign map's top bar (no panel), with the alert line and the two tooltips.

#include <algorithm>
#include <numeric>
#include <string>

#include "app/language_text.h"
#include "app/languages.h"
#include "app/settings.h"
#include "board/power_bar.h"
#include "progress/achievements.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_lookups.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/bar_blink.h"
#include "ui/tooltip.h"

namespace {

constexpr GL_Color kWhite{255, 255, 255, 1};
constexpr GL_Color kYellow{255, 255, 50, 1};
constexpr GL_Color kRed{255, 50, 50, 1};
constexpr GL_Color kOrange{242, 140, 78, 1};
constexpr GL_Color kGreen{64, 255, 64, 1};
constexpr GL_Color kFrameBlue{73, 92, 121, 1};
constexpr GL_Color kPanelDark{13, 15, 23, 1};
constexpr GL_Color kNoFill = COLOR_NONE;
constexpr int kLabelFont = 12;
constexpr int kNumberFont = 702;
// The least room between the defence label and its percentage.
constexpr int kLabelGap = 8;
constexpr int kRussian = 8;

std::string Text(const std::string& key, const std::string& a = "", const std::string& b = "",
                 const std::string& c = "") {
  return GetText(key, a, b, c);
}

std::string TrimSpace(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

int TextWidth(const std::string& text) {
  return static_cast<int>(GetTextSize(kLabelFont, 10000, text).x);
}

// One or two centred label lines around y.
void PrintLabel(const std::string& first, const std::string& second, bool showSecond, int x, int y,
                int smallShift, GL_Color colour) {
  if (showSecond) {
    PrintStringCentered(kLabelFont, Point(x, y + 1 - smallShift), first, colour);
    PrintStringCentered(kLabelFont, Point(x, y + 16 + smallShift), second, colour);
  } else {
    PrintStringCentered(kLabelFont, Point(x, y + 8), first, colour);
  }
}

}  // namespace

float PowerBar::GetBlinkAlpha() {
  AnimTracker blink(1.0f, true);
  blink.time = GetBarBlinkTime();
  return 0.2f + 0.6f * blink.GetPingPong(false);
}

int PowerBar::GetBarWidth() const { return IsGamepad() ? 440 : GetMax() * 20 + 240; }

void PowerBar::DrawMapStyle(int focus) {
  mapStyle_ = true;
  Draw(focus);
  mapStyle_ = false;
}

void PowerBar::Draw(int focus) {
  GL_PushMatrix();
  alert_.Update();
  UpdateEvents();
  gainFlash_.Update();

  const bool gamepadBattle = !mapStyle_ && IsGamepad();
  position_ = GetImageLoc(mapStyle_ ? "morale_bar" : "combat_morale_bar");
  // With a gamepad the bar moves down under the turn controls' row and left to line up with
  // it, never past the row's left end (where the end-turn button stands).
  if (gamepadBattle)
    position_ = position_ + Point(std::max(-47, GetImageLoc("action_end").x - position_.x), 45);

  const bool russian = GetLanguage() == kRussian;
  const std::string l1 = ToUpper(Text("Top_PowerGrid_1"));
  const std::string l2 = russian ? "" : ToUpper(Text("Top_PowerGrid_2"));
  const bool showL2 = !l2.empty() && l2 != ToUpper("[Top_PowerGrid_2]");
  const int widthP = std::max(TextWidth(l1), showL2 ? TextWidth(l2) : 0);
  const int extraP = std::max(widthP, 55) - 55;

  const std::string d1 = ToUpper(Text("Top_GridDefense_1"));
  const std::string d2 = russian ? "" : ToUpper(Text("Top_GridDefense_2"));
  const bool showD2 = !TrimSpace(d2).empty() && d2 != ToUpper("[Top_GridDefense_2]");
  const int widthD = std::max(TextWidth(d1), showD2 ? TextWidth(d2) : 0);
  const int extraD = mapStyle_ ? 0 : std::max(widthD, 66) - 66;

  const int smallShift =
      IsJapanese() || IsChinese() || IsKorean() || IsThai() || IsArabic() ? 1 : 0;

  const int maximum = GetMax();
  const int step = gamepadBattle ? 22 : 20;
  const std::string number = std::to_string(GetDefense()) + "%";

  // The percentage's centre, from the defence label's: its usual place, or in battle further
  // right where the widest number would come closer than kLabelGap to the label's end (the
  // battle's panel widens with it; the map's top bar has its separator there).
  const int numberWidth = static_cast<int>(std::max(GetTextSize(kNumberFont, 10000, number).x,
                                                    GetTextSize(kNumberFont, 10000, "100%").x));
  const int usualShift = 65 + (gamepadBattle ? 5 : 0);
  const int numberShift =
      mapStyle_ ? usualShift : std::max(usualShift, widthD / 2 + kLabelGap + (numberWidth + 1) / 2);

  int x0 = position_.x;
  if (!mapStyle_) {
    // The panel reaches past the widest percentage, so that no number runs over its frame: the
    // number's centre lies right of the power label, the segments and the defence label.
    const int numberX = extraP + 75 + 45 + maximum * step + (gamepadBattle ? 30 : 0) + extraD / 2 +
                        32 + numberShift;
    const int width =
        std::max(GetBarWidth() + extraP + extraD / 2, numberX + (numberWidth + 1) / 2 + 8);
    const Rect2D panel(position_.x, position_.y - 5, width, GetBarHeight());
    DrawRectOutline(panel, 2, kFrameBlue, kPanelDark);
    highlightRects_ = {panel};
  } else {
    x0 = position_.x - extraP / 2;
  }

  const bool powerLit = powerHovered_ || focus == 2;
  const GL_Color powerColour = powerLit ? kYellow : kWhite;
  PrintLabel(l1, l2, showL2, x0 + extraP / 2 + 40, position_.y, smallShift, powerColour);
  x0 += extraP + 75;

  const int value = GetValue();
  powerRect_ = Rect2D(x0, position_.y, maximum * 20 + 30, 30);

  const std::string icon =
      std::string("combat/icons/") + (powerLit ? "icon_power_yellow.png" : "icon_power.png");
  const ImageData* iconImage = gResourceControl.GetImage(icon);
  const int iconHeight = iconImage && iconImage->texture ? iconImage->texture->height : 0;
  DrawNamedImage(icon, Point(x0, position_.y + 20 - (iconHeight / 2 + 5)), kWhite);

  const std::vector<int>& changes = GetChanges();
  // The running events' sum as a loss: positive while power is being lost.
  const int running = -std::accumulate(changes.begin(), changes.end(), 0);
  const int preview = GetPreview();
  for (int i = 0; i < maximum; ++i) {
    const int x = x0 + 36 + i * step;
    const int y = position_.y;
    const GL_Color frame = powerLit ? kYellow : (i == value - 1 ? kWhite : kFrameBlue);
    DrawRectOutline(x + 1, y, 16, 30, 1, frame, kPanelDark.WithAlpha(0.95f));

    const bool changing = IsSegmentChanging(i);
    GL_Color fill = kOrange;
    bool filled = true;
    if (changing && running > 0) {
      fill = kRed.WithAlpha(GetSegmentFlash(i));
      DrawRectOutline(x, y - 1, 18, 32, 2, kRed, kNoFill);
    } else if (changing) {
      fill = kOrange;
    } else if (i < value && preview != 0 && i >= value - preview) {
      fill = kOrange.WithAlpha(GetBlinkAlpha());
    } else if (i < value && resistFlash_.active && i >= value - resistedRecent_) {
      fill = kOrange;
      DrawRectOutline(x, y - 1, 18, 32, 2, kGreen, kNoFill);
    } else if (i < value) {
      fill = kOrange;
    } else {
      filled = false;
    }
    if (filled) DrawRect(x + 3, y + 2, 12, 26, fill);

    if (gainFlash_.active && changing && running < 0) {
      const float p = gainFlash_.GetProgress(-1.0f);
      const int w = static_cast<int>(p * 36);
      const int h = static_cast<int>(p * 67.5f);
      DrawRect(x + 1 + (16 - w) / 2, y + (30 - h) / 2, w, h, kWhite.WithAlpha(1.0f - p));
    }
  }

  defenseRect_ =
      Rect2D(x0 + 45 + maximum * step + (gamepadBattle ? 30 : 0), position_.y - 2, 120, 32);
  GL_Color defenseColour = kWhite;
  if (alert_.IsShowing())
    defenseColour = alert_.GetColor();
  else if (defenseHovered_ || focus == 3)
    defenseColour = kYellow;
  const int defX = defenseRect_.x + extraD / 2 + 32 + (mapStyle_ ? 8 : 0);
  PrintLabel(d1, d2, showD2, defX, position_.y, smallShift, defenseColour);
  PrintStringCentered(kNumberFont, Point(defX + numberShift, position_.y + 7), number,
                      defenseColour);

  resistFlash_.Update();
  if (!resistFlash_.active) resistedRecent_ = 0;

  DrawTooltip(focus);
  if (GetDefense() > 29) AddAchievementProgress("Random_3", 1, 0);
  GL_PopMatrix();
}

std::string PowerBar::DefenseTipText() const {
  const int next = GetOverflowStep(overflow_);
  return Text("TipText_GridDefense") + " \n\n" +
         Text("Stats_Base_Defense", std::to_string(baseDefense_)) + "\n" +
         Text("Stats_Overpower_Bonus", std::to_string(overflow_), std::to_string(next)) + "\n" +
         Text("Stats_Pilot_Bonus", std::to_string(pilotBonus_));
}

void PowerBar::DrawTooltip(int focus) {
  alert_.Draw();
  const bool defenseTip = defenseHovered_ || focus == 3;
  if (!defenseTip && !powerHovered_ && focus != 2) return;

  Point anchor = mapStyle_ ? GetImageLoc("morale_text") + position_ + Point(0, 11)
                           : GetImageLoc("morale_combat_text") + position_;
  if (defenseTip) {
    anchor.x = defenseRect_.x;
    ::DrawTooltip(anchor, DefenseTipText(), Text("TipTitle_GridDefense"), 0, kWhite);
  } else {
    ::DrawTooltip(anchor, Text("TipText_PowerGrid"), Text("TipTitle_PowerGrid"), 0, kWhite);
  }
}
