// Deployment: the mech being placed follows the pointer over the board and swaps with a placed
// mech inside the zone, the zone fades in, a pilot that lands anywhere shows the damage of its
// landing, and the panels tell which mech comes next and when all are down.

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "core/colors.h"
#include "mission/board_player.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "script/lua_lookups.h"
#include "skills/space_damage.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_label.h"
#include "text/text_tables.h"
#include "ui/gamepad_glyphs.h"
#include "units/pawn.h"

namespace {

constexpr int kMechCount = 3;
const Point kNeighbours[] = {Point(0, -1), Point(1, 0), Point(0, 1), Point(-1, 0)};

bool InZone(const std::vector<Point>& zone, Point p) {
  return std::find(zone.begin(), zone.end(), p) != zone.end();
}

// Thai and Arabic need more room above and below their text.
bool IsTallScript() {
  const int language = GetLanguage();
  return language == 15 || language == 17;
}

}  // namespace

void BoardPlayer::UpdateDeploymentUnits() {
  for (Pawn* unit : board->GetPawnList()) {
    if (!unit->IsMech()) {
      unit->SetActive(false);
      continue;
    }
    if (unit->IsPlayer() && !unit->IsNeutral()) unit->SetActive(true);
    unit->SetHighlightMode(1);
  }
}

void BoardPlayer::UpdateDeployment() {
  UpdateDeploymentUnits();

  // The mech to place. It stays the pick until a click puts it down (a mech that follows the
  // pointer stands on the board, so "the first unplaced mech" would move on to the next one).
  Pawn* chosen = nullptr;
  Pawn* picked = deployPick >= 0 && deployPick < kNoPick ? board->GetPawn(deployPick) : nullptr;
  if (selected != nullptr && selected->IsMech()) {
    deployPick = selected->GetId();
    chosen = selected;
  } else if (picked != nullptr) {
    picked->SetHighlightMode(1);
    chosen = picked;
  } else if (board->AreMechsPlaced()) {
    deployPick = kNoPick;
  } else {
    for (int id = 0; id < kMechCount; ++id) {
      Pawn* mech = board->GetPawn(id);
      if (mech == nullptr || board->IsValid(mech->GetSpace())) continue;
      if (id != deployPick) {
        deployPick = id;
        UpdateDeployZone();
      }
      mech->SetHighlightMode(1);
      chosen = mech;
      break;
    }
  }
  if (deployZone.empty()) UpdateDeployZone();
  if (deployPick != 0) CloseAllTips();

  // It follows the pointer; with the pointer off the board it goes back where it came from, so
  // that no mech stays drawn on the last tile the pointer crossed.
  Pawn* moving = chosen != nullptr ? chosen : selected;
  const bool follows = moving != nullptr && moving->IsMech();
  if (!follows) {
    followingId = -1;
  } else if (moving->GetId() != followingId) {
    followingId = moving->GetId();
    followHome = moving->GetSpace();
  }
  if (follows && !board->IsValid(hoverTile)) {
    // Home is off the board, or a tile that a swap may have given to another mech meanwhile.
    const bool homeTaken = board->IsValid(followHome) && board->IsPawnSpace(followHome) &&
                           board->GetPawn(followHome) != moving;
    if (moving->GetSpace() != followHome && !homeTaken) moving->SetSpace(followHome);
  } else if (follows) {
    const Point from = moving->GetSpace();
    const bool inZone = InZone(deployZone, hoverTile);
    Pawn* standing = board->IsPawnSpace(hoverTile) ? board->GetPawn(hoverTile) : nullptr;
    if (standing == moving) standing = nullptr;
    // A swap needs a tile to give: a mech still off the board leaves the other where it is.
    if (standing != nullptr && inZone && board->IsValid(from) && !IsDeadlyTile(standing, from)) {
      board->PlacePawn(standing, from);
      standing->SetHighlightMode(4);
      moving->SetHighlightMode(4);
      standing = nullptr;
    }
    // It follows onto no tile that would kill it (a chasm, or water for a mech that sinks):
    // the board applies its terrain to whatever stands on it. Nor onto an item, which the
    // mech's arrival would set off.
    const bool deadly = IsDeadlyTile(moving, hoverTile) || board->IsItem(hoverTile);
    if (board->IsValid(hoverTile) && standing == nullptr && !deadly) {
      if (!inZone) moving->SetHighlightMode(3);
      board->PlacePawn(moving, hoverTile);
    }
  }

  // A pilot that lands anywhere hurts the tiles around its landing point.
  for (int id = 0; id < kMechCount; ++id) {
    Pawn* mech = board->GetPawn(id);
    if (mech == nullptr) continue;
    const Point landing =
        mech == moving && board->IsValid(hoverTile) ? hoverTile : mech->GetSpace();
    if (!mech->IsAbility("Deploy_Anywhere") || !board->IsValid(mech->GetSpace())) continue;
    GameEventLog::AddEvent(GameEvent::EffectMarked, INT_MAX);
    for (const Point& step : kNeighbours) {
      const Point p = landing + step;
      if (!board->IsValid(p) || board->IsPawnTeam(p, TEAM_PLAYER) || board->IsBuilding(p)) continue;
      board->MarkSpaceDamage(SpaceDamage(p, 1));
    }
  }

  if (selected != nullptr && selected->GetArmedSkill() != -1) selected->DisarmSkill();
}

void BoardPlayer::ColourDeployZone() {
  for (const Point& p : deployZone) board->MarkSpaceColor(p, GL_Color(217, 199, 136, zoneFade));
  zoneFade = std::min(0.5f, zoneFade + FrameTimer::GetDelta());
}

std::vector<Pawn*> BoardPlayer::GetRemainingMechs() const {
  std::vector<Pawn*> others;
  if (deployPick < 0 || deployPick >= kNoPick) return others;
  for (int id = 0; id < kMechCount; ++id) {
    Pawn* other = board->GetPawn(id);
    if (other != nullptr && id != deployPick && !board->IsValid(other->GetSpace()))
      others.push_back(other);
  }
  return others;
}

bool BoardPlayer::AreMechsDeployed() const {
  if (!board->AreMechsPlaced()) return false;
  if (phase != kDeployment || deployPick < 0 || deployPick >= kNoPick) return true;
  // A mech still to put down stands on the tile under the pointer only while it follows it.
  const Pawn* pick = board->GetPawn(deployPick);
  return pick == nullptr || followingId != deployPick || board->IsValid(followHome) ||
         pick->GetSpace() != hoverTile;
}

void BoardPlayer::DrawDeploymentPanel() {
  const int tooltipFont = g_FontControl.GetFontStyle("TooltipText", 0);
  const Rect2D box = BoxRef("deploy_box").GetRect();
  if (deployPick >= 0 && deployPick < kNoPick) {
    Pawn* mech = board->GetPawn(deployPick);
    const std::string name = mech != nullptr ? mech->GetMechName() : std::string();
    const std::string title = GetText("Deploying_Mech", GetText(name, "", "", ""), "", "");
    const std::string body = GetText("Deploying_Instructions", "", "", "");
    const PointF titleSize = GetTextSize(18, 1000, title);
    const PointF bodySize = GetTextSize(tooltipFont, 1000, body);
    Rect2D panel = box;
    panel.w = static_cast<int>(std::max(titleSize.x, bodySize.x)) + box.w;
    deployPanelRect = panel;
    DrawRectOutline(panel, 2, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
    // The unit's doubled picture spans more than the room beside the text: it is cut at the
    // frame's inner edge.
    if (mech != nullptr) {
      GL_PushClipRect(panel.x + 2, panel.y + 2, panel.w - 4, panel.h - 4, true);
      mech->DrawAt(Point(panel.x + 40, panel.y + panel.h / 2), 2, 0, COLOR_NONE);
      GL_PopClipRect();
    }
    PrintStringWrapped(18, 1000, title, panel.x + 90, panel.y + 10, COLOR_WHITE);
    PrintStringWrapped(tooltipFont, 1000, body, panel.x + 90, panel.y + 50, COLOR_WHITE);

    const std::vector<Pawn*> others = GetRemainingMechs();
    deployRemainingRect = Rect2D(-1, -1, 0, 0);
    if (!others.empty()) {
      const std::string text = GetText("Deploy_Remaining", "", "", "");
      const PointF size = GetTextSize(tooltipFont, 10000, text);
      const bool tall = IsTallScript();
      // Each mech gets a cell as wide as its picture, and the strip is as tall as the tallest
      // picture with a margin, so every mech shows whole beside the text.
      Point cell(0, 0);
      for (Pawn* other : others) {
        const Point image = other->GetImageSize();
        cell = Point(std::max(cell.x, image.x), std::max(cell.y, image.y));
      }
      const int textHeight = static_cast<int>(size.y) + (tall ? 11 : 3);
      Rect2D remaining = BoxRef("deploy_remaining").GetRect();
      remaining.w = static_cast<int>(size.x) + cell.x * static_cast<int>(others.size()) + 20;
      remaining.h = std::max(textHeight, cell.y + 8);
      if (tall) remaining.y -= 4;
      deployRemainingRect = remaining;
      DrawRectOutline(remaining, 2, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
      PrintStringWrapped(tooltipFont, 10000, text, remaining.x + 5,
                         remaining.y + (remaining.h - textHeight) / 2 + 4 + (tall ? 4 : 0),
                         COLOR_WHITE);
      int x = remaining.x + static_cast<int>(size.x) + 15 + cell.x / 2;
      GL_PushClipRect(remaining.x + 2, remaining.y + 2, remaining.w - 4, remaining.h - 4, true);
      for (Pawn* other : others) {
        other->DrawAt(Point(x, remaining.y + remaining.h / 2), 1, 0, COLOR_NONE);
        x += cell.x;
      }
      GL_PopClipRect();
    }
  } else {
    deployRemainingRect = Rect2D(-1, -1, 0, 0);
    const std::string title = GetText("Deploying_Complete", "", "", "");
    const std::string body = GetText("Deploying_Confirm", "", "", "");
    const PointF titleSize = GetTextSize(18, INT_MAX, title);
    const PointF bodySize = GetTextSize(tooltipFont, INT_MAX, body);
    Rect2D panel = box;
    panel.w = std::max(static_cast<int>(titleSize.x) + 25, static_cast<int>(bodySize.x) + 20);
    deployPanelRect = panel;
    DrawRectOutline(panel, 2, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
    PrintStringAt(18, Point(panel.x + 10, panel.y + 10), title, COLOR_WHITE);
    PrintStringAt(tooltipFont, Point(panel.x + 10, panel.y + 50), body, COLOR_WHITE);
  }

  // The done button, glowing once every mech is down.
  const Point at = GetImageLoc("deployment_done");
  deploymentDone.SetPosition(at.x, at.y);
  const bool allPlaced = AreMechsDeployed();
  deploymentDone.SetActive(allPlaced);
  if (!allPlaced) {
    deployDoneActive = false;
    deployGlow.Stop(false);
    return;
  }
  if (!deployDoneActive) {
    deployDoneActive = true;
    deployGlow.Start(0.0f);
    PlaySound("/ui/battle/end_turn_notification", "", -1);
  }
  if (IsGamepad()) {
    const Rect2D remaining = BoxRef("deploy_remaining").GetRect();
    const std::string text = GetText("Gamepad_Confirm_Deployment", "", "", "");
    const int font = g_FontControl.GetFontStyle("TooltipText", 0);
    const int width = static_cast<int>(GetTextSize(font, INT_MAX, text).x) + 30 + 10;
    const Rect2D panel(remaining.x, remaining.y, width, remaining.h + 15);
    deployGlow.Update();
    DrawRectOutline(panel, 2, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
    DrawRect(static_cast<float>(panel.x + 5), static_cast<float>(panel.y + 5),
             static_cast<float>(panel.w - 10), static_cast<float>(panel.h - 10),
             GL_Color(217, 199, 136, 0.75f * deployGlow.GetProgress(-1.0f)));
    if (ImageData* glyph = GetGamepadButtonImage(3))
      glyph->Render(panel.x + 5, panel.y + 6, false, COLOR_WHITE);
    PrintStringAt(font, Point(panel.x + 35, panel.y + 8), text, COLOR_WHITE);
    return;
  }
  deploymentDone.SetText("");
  deploymentDone.SetWidth(std::max(185, deploymentDone.GetRect().w));
  deploymentDone.Draw();
  const Rect2D rect = deploymentDone.GetRect();
  if (!deploymentDone.IsHovered()) {
    deployGlow.Update();
    DrawRect(static_cast<float>(rect.x + 5), static_cast<float>(rect.y + 5),
             static_cast<float>(rect.w - 10), static_cast<float>(rect.h - 10),
             GL_Color(217, 199, 136, 0.75f * deployGlow.GetProgress(-1.0f)));
  }
  // Placed as a button places its own label.
  PrintStringCentered(18, GetCenteredTextPos(18, rect, Point(4, 0)),
                      GetText("Button_Deployment_Done", "", "", ""), COLOR_WHITE);
}
