// The island information panel: beside an island of the world view, whose island it is (the
// corporation, its description, CEO and environment) or what unlocks it, and for an unlocked
// island the threat scanner with its enemies and boss.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "campaign/island_map.h"
#include "render/animation.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/tooltip_shadow.h"
#include "ui/ui_box.h"
#include "units/pawn.h"

namespace {

const GL_Color kWhite(255, 255, 255, 1);
const GL_Color kPanelBlue(73, 92, 121, 1);
const GL_Color kPanelDark(13, 15, 23, 1);

constexpr int kScannerHeight = 80;
constexpr int kScannerGap = 10;

// The mutation whose glowing icon marks a boss of that name; 0 for any other boss.
int BossMutation(const std::string& boss) {
  static const std::map<std::string, int> kBosses = {
      {"Jelly_Health", 1},  {"Jelly_Boost", 11}, {"Jelly_Armor", 5}, {"Jelly_Regen", 4},
      {"Jelly_Explode", 6}, {"Jelly_Fire", 10},  {"Jelly_Spider", 9}};
  const auto it = kBosses.find(boss);
  return it == kBosses.end() ? 0 : it->second;
}

}  // namespace

int IslandMap::ThreatSpacing(int count) {
  if (count == 6) return 20;
  if (count == 7) return 0;
  return 40;
}

Rect2D IslandMap::GetIslandInfoPanelRect(int slot) const {
  const Rect2D r = GetIslandScreenRect(slot);
  const bool unlocked = IsIslandUnlocked(slot);
  const float s = GetMapScale();
  int width = 491;
  int g = 0;
  if (unlocked) {
    const IslandRecord& record = islands[static_cast<std::size_t>(slot)];
    const int font = g_FontControl.GetFontStyle("CorpText", GetLanguage());
    g = static_cast<int>(GetTextSize(font, 416, GetText(record.corp.description, "", "", "")).y);
  } else {
    width = 511;
    g = -190;
  }
  // Beside the island, 25 from it: on its right, else on its left, level with the island's upper
  // part or else its top; the first of these places that stays on the screen and leaves every
  // island's word (its own "unavailable" too) uncovered, with the threat scanner under an
  // unlocked island's panel. Where none does, the first side that stays on the screen.
  const int covered = g + 278 + (unlocked ? kScannerGap + kScannerHeight : 0);
  auto place = [&](int x, int y) {
    return Point(x, unlocked ? std::min(y, ScreenSizeY() - 570) : y);
  };
  auto onScreen = [&](Point q) {
    return q.x >= 0 && q.x + width <= ScreenSizeX() && q.y >= 0 && q.y + covered <= ScreenSizeY();
  };
  // The open volcano in the middle of the world view is kept clear as the words are.
  const bool volcanoOpen = slot != kVolcano && IsVolcanoOpen();
  const Rect2D volcano = volcanoOpen ? GetIslandScreenRect(kVolcano) : Rect2D(0, 0, 0, 0);
  auto clearOfLabels = [&](Point q) {
    for (int k = 0; k < kIslandCount; ++k) {
      const Rect2D label = GetIslandLabelRect(k);
      if (label.w > 0 && q.x < label.x + label.w && label.x < q.x + width &&
          q.y < label.y + label.h && label.y < q.y + covered)
        return false;
    }
    return volcano.w == 0 || q.x >= volcano.x + volcano.w || volcano.x >= q.x + width ||
           q.y >= volcano.y + volcano.h || volcano.y >= q.y + covered;
  };
  const Point right = place(r.x + r.w + 25, r.y + 50);
  const Point left = place(r.x - 25 - width, r.y + 50);
  Point p = onScreen(right) || !onScreen(left) ? right : left;
  // Past the island's sides; with the volcano open, under it or above it, across the middle.
  std::vector<Point> places = {right, left, place(r.x - 25 - width, r.y),
                               place(r.x + r.w + 25, r.y)};
  if (volcanoOpen) {
    const int middle = ScreenSizeX() / 2 - width / 2;
    places.push_back(place(middle, volcano.y + volcano.h + 10));
    places.push_back(place(middle, volcano.y - covered - 10));
  }
  for (const Point q : places) {
    if (onScreen(q) && clearOfLabels(q)) {
      p = q;
      break;
    }
  }
  if (preview || (viewMode == kWorldView && zoomTimer.active))
    p = Point(ScreenSizeX() / 2 + 25 - (s <= 2.0f ? 30 : 0), ScreenSizeY() / 2 - r.h / 2 - 75);
  return Rect2D(p, width, g + 278);
}

Rect2D IslandMap::DrawIslandInfo(int slot) {
  if (slot < 0 || slot >= kIslandCount) return Rect2D(0, 0, 0, 0);
  IslandRecord& record = islands[static_cast<std::size_t>(slot)];
  const bool unlocked = IsIslandUnlocked(slot);
  const Rect2D panel = GetIslandInfoPanelRect(slot);
  const int width = panel.w;
  const int g = panel.h - 278;
  DrawTitledPanel(panel, unlocked ? GetText(record.corp.name, "", "", "")
                                  : GetText("Island_Locked_Text", "", "", ""));
  const int textFont = g_FontControl.GetFontStyle("CorpText", GetLanguage());
  const int headings = g_FontControl.GetFontStyle("CorpHeadings", GetLanguage());
  GL_PushMatrix();
  GL_Translate(static_cast<float>(panel.x), static_cast<float>(panel.y - 75), 0.0f);
  if (unlocked) {
    const std::string description = GetText(record.corp.description, "", "", "");
    const PointF size =
        PrintStringWrappedCentered(textFont, Point(width / 2, 100), 416, description);
    const int t = static_cast<int>(size.y) + 100;
    GL_DrawLine(50.0f, static_cast<float>(t + 15), static_cast<float>(width - 50),
                static_cast<float>(t + 15), 2.0f, kPanelBlue, kPanelBlue);
    // The divider between the CEO and the environment runs down to 25 above the panel's end.
    GL_DrawLine(static_cast<float>(width / 2), static_cast<float>(t + 15),
                static_cast<float>(width / 2), static_cast<float>(g + 278 + 75 - 25), 2.0f,
                kPanelBlue, kPanelBlue);
    PrintStringCentered(headings, GetText("Island_CEO", "", "", ""), width / 4, t + 40, kWhite);
    PrintStringCentered(headings, GetText("Island_Environment", "", "", ""), 3 * width / 4, t + 40,
                        kWhite);
    DrawRectOutline(width / 4 - 62, t + 70, 123, 123, 1, kPanelBlue, kPanelDark);
    const ImageData* portrait =
        gResourceControl.GetImage("portraits/" + record.corp.ceoImage + ".png");
    portrait->RenderScaled(2.0f, Point(width / 4 - 62, t + 70), false, kWhite);
    gResourceControl.GetImage("strategy/corp/" + record.corp.tileset + "_env.png")
        ->Render(3 * width / 4 - 58, t + 70, false, kWhite);
    PrintStringCentered(headings, GetText(record.corp.ceo_name, "", "", ""), width / 4, t + 210,
                        kWhite);
    PrintStringCentered(headings, GetText(record.corp.environment, "", "", ""), 3 * width / 4,
                        t + 210, kWhite);
  } else {
    const std::string count =
        GetText(record.id == 1 ? "Island_Unlock_Single" : "Island_Unlock_Mult", "", "", "");
    PrintStringCentered(headings, GetText("Island_Unlock", std::to_string(record.id), count, ""),
                        width / 2, 110, kWhite);
  }
  GL_PopMatrix();
  if (!unlocked) return panel;

  // The threat scanner.
  const std::vector<std::string> names =
      CallLuaMethodList<std::string>(gActiveLua, "GAME", "GetIslandList", record.id + 1);
  if (record.threats.size() < names.size()) {
    record.threats.clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string object = i + 1 == names.size() ? names[i] : names[i] + "1";
      Animation animation(CallLuaMethod<std::string>(gActiveLua, object, "GetImage"));
      animation.SetRow(CallLuaMethod<int>(gActiveLua, object, "GetImageOffset"));
      animation.Start(true);
      record.threats.push_back(animation);
    }
  }
  const Rect2D box(panel.x, panel.y + panel.h + kScannerGap, width, kScannerHeight);
  DrawRectOutline(box, 2, kPanelBlue, kPanelDark);
  DrawTooltipShadow(box);
  const std::string tabText = GetText("Island_Threat_Scanner_Text", "", "", "");
  const int tabWidth = static_cast<int>(GetTextSize(12, 1000, tabText).x) + 20;
  const int tabX = box.x + 20;
  DrawRect(static_cast<float>(tabX), static_cast<float>(box.y - 22), static_cast<float>(tabWidth),
           22.0f, kPanelBlue);
  // The tab's slanted ends; triangles take their colour on the 0-1 scale.
  DrawTriangle(static_cast<float>(tabX - 10), static_cast<float>(box.y), static_cast<float>(tabX),
               static_cast<float>(box.y - 22), static_cast<float>(tabX), static_cast<float>(box.y),
               kPanelBlue.Normalize());
  DrawTriangle(static_cast<float>(tabX + tabWidth), static_cast<float>(box.y),
               static_cast<float>(tabX + tabWidth), static_cast<float>(box.y - 22),
               static_cast<float>(tabX + tabWidth + 10), static_cast<float>(box.y),
               kPanelBlue.Normalize());
  PrintString(12, tabText, tabX + 10, box.y - 19, kWhite);

  const std::string xeno = GetText("Island_Xeno", "", "", "");
  const int xenoWidth = static_cast<int>(GetTextSize(12, 1000, xeno).x);
  const bool rtl = IsRightToLeftText();
  PrintString(12, xeno, rtl ? box.x + box.w - 15 - xenoWidth : box.x + 15, box.y + 32, kWhite);
  const std::string bossText = GetText("Island_Boss", "", "", "");
  int x = box.x + 15 + xenoWidth + 35;
  // The icons close up where at their spacing they and the boss's word would run past the box
  // (a frame has room around its creature, so a little overlap of frames does not show).
  const int count = static_cast<int>(record.threats.size());
  int frames = 0;
  for (const Animation& animation : record.threats) frames += std::max(0, animation.def.frameWidth);
  const int room = box.x + box.w - 15 - x - 8 - static_cast<int>(GetTextSize(12, 1000, bossText).x);
  int spacing = ThreatSpacing(count);
  if (count > 1 && frames + spacing * (count - 1) > room)
    spacing = static_cast<int>(std::floor(static_cast<double>(room - frames) / (count - 1)));
  for (std::size_t i = 0; i < record.threats.size(); ++i) {
    Animation& animation = record.threats[i];
    animation.SetPosition(PointF(static_cast<float>(x), static_cast<float>(box.y + 8)));
    animation.UpdateAndDraw(kWhite);
    const bool boss = i + 1 == record.threats.size();
    if (boss) {
      const int mutation = BossMutation(names.empty() ? "" : names.back());
      if (mutation != 0)
        gResourceControl
            .GetImage("combat/icons/icon_" + Pawn::GetMutationName(mutation) + "_glow.png")
            ->Render(x - 4, box.y + 4, false, kWhite);
      PrintString(12, bossText, x + animation.def.frameWidth + 8, box.y + 32, kWhite);
    }
    x += std::max(0, animation.def.frameWidth) + spacing;
  }
  return Rect2D(panel.x, panel.y, panel.w, panel.h + kScannerGap + kScannerHeight);
}
