// The mission's turn controls: ending the turn (with the question while units can still act),
// undoing the last move, resetting the turn to its start, the confirm box's answers, and the
// three buttons' layout, labels, fade and pulse.

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "app/file_helper.h"
#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/board.h"
#include "mission/board_player.h"
#include "profiles/profile_store.h"
#include "progress/achievements.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "script/lua_lookups.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_label.h"
#include "text/text_tables.h"
#include "ui/mouse.h"
#include "ui/tooltip.h"
#include "ui/tooltip_shadow.h"
#include "units/pawn.h"

namespace {

constexpr GL_Color kActiveText(255, 255, 255, 1);
constexpr GL_Color kInactiveText(100, 100, 100, 1);
constexpr GL_Color kUsedText(127.5f, 25, 25, 1);

// The interface is narrower than 1100 units and not stretched.
bool IsCompact() { return ScreenSizeX() < 1100 && GetSetting("stretched", 0) == 0; }

int TextWidth(int font, const std::string& text) {
  return static_cast<int>(GetTextSize(font, INT_MAX, text).x);
}

// The label centred on the button, moved by `offset`.
void PrintLabel(KaijuButton& button, int font, const std::string& text, Point offset,
                GL_Color colour) {
  const Rect2D rect = button.GetRect();
  const Point anchor = GetCenteredTextPos(font, rect, offset);
  const PointF size = GetTextSize(font, INT_MAX, text);
  if (text.find('\n') == std::string::npos) {
    PrintStringCentered(font, anchor, text, colour);
  } else {
    // The lines as one block in the middle of the button: placed from the one-line position,
    // the upper line stood over the button's top edge.
    PrintStringWrappedCentered(font, INT_MAX, text, anchor.x,
                               rect.y + (rect.h - static_cast<int>(size.y)) / 2, colour);
  }
}

}  // namespace

// ---- Availability ------------------------------------------------------------------------------

bool BoardPlayer::CanAnyUnitAct() const {
  for (Pawn* unit : board->GetTeamPawns(TEAM_PLAYER_ACTIVE))
    if (unit->CanUseWeapons() || unit->CanMove()) return true;
  return false;
}

bool BoardPlayer::CanUndoMove() {
  if (phase != kPlayerTurn) return false;
  for (std::size_t i = 0; i < undoPawns.size();) {
    Pawn* unit = board->GetPawn(undoPawns[i]);
    if (unit == nullptr) {
      undoPawns.erase(undoPawns.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!unit->IsUndoPossible() && !unit->IsBusy()) {
      ClearUndoPawns();
      break;
    }
    ++i;
  }
  return !undoPawns.empty() && !testDrive;
}

bool BoardPlayer::HasTimeTravelPilot() const {
  for (Pawn* unit : board->GetTeamPawns(TEAM_MECH))
    if (unit->IsAbility("TimeTravel")) return true;
  return false;
}

bool BoardPlayer::CanResetTurn() const {
  // The game writes the turn's start beside the run, in the current profile's folder (the user
  // folder while no profile has been made).
  std::string folder = GetCurrentProfileFolder();
  if (folder.empty()) folder = GetUserFolder();
  return phase == kPlayerTurn && actions > 0 && PathExists(folder + "undoSave.lua") &&
         undoTurns > 0 && !testDrive && !tutorial;
}

bool BoardPlayer::IsTurnFinished() const {
  if (phase == kEnemyPhase || phase == kEnemyTurn) return false;
  if (actions == 0 || CanAnyUnitAct()) return false;
  if (endTurnButton.IsHovered() || !endTurnButton.IsActive()) return false;
  return !board->IsBusy();
}

// ---- Requests ----------------------------------------------------------------------------------

void BoardPlayer::EndTurn() {
  if (CanAnyUnitAct() && GetSetting("no_confirm", 0) != 1) {
    confirmBox.Show("Skip_Units", true, false);
    pendingConfirm = 2;
    PlaySound("/ui/battle/end_turn_moves_remain", "", -1);
  } else {
    DeactivateUnits();
    ChangeTurn(kEnemyPhase);
  }
  CloseAllTips();
}

void BoardPlayer::UndoMove() {
  if (!CanUndoMove()) return;
  Pawn* unit = board->GetPawn(undoPawns.back());
  if (unit != nullptr) {
    unit->UndoMove();
    if (unit != selected) {
      DeselectUnit();
    } else if (IsGamepad()) {
      hoverTile = unit->GetSpace();
    }
  }
  undoPawns.pop_back();
  PlaySound("/ui/battle/undo_move", "", -1);
  GameEventLog::AddEvent(GameEvent::SaveRun, INT_MAX);
  pawnBox.ResetHover();
  if (selected != nullptr && selected->GetArmedSkill() != -1) selected->DisarmSkill();
}

void BoardPlayer::ResetTurn() {
  if (!CanResetTurn()) return;
  pendingConfirm = 1;
  std::string key = "Reset_Turn";
  if (HasTimeTravelPilot()) key = undoTurns == 1 ? "Reset_TurnFinal" : "Reset_TurnExtra";
  confirmBox.Show(key, false, false);
}

void BoardPlayer::HandleConfirmResult() {
  if (!confirmBox.IsOpen()) return;
  int result = confirmBox.GetResult();
  if (hideFlag) result = ConfirmBox::kYes;
  if (result == ConfirmBox::kPending) return;
  confirmBox.Close();
  const int asked = pendingConfirm;
  pendingConfirm = 0;
  if (result != ConfirmBox::kYes) return;
  if (asked == 2) {
    DeactivateUnits();
    ChangeTurn(kEnemyPhase);
  } else if (asked == 1) {
    actions = 0;
    waitForIdle = true;
    board->PlayBoardTransition(false);
    fadeOut = true;
    CloseAllTips();
    PlaySound("/ui/battle/restart_turn", "", -1);
    ResetTracker("Squad_Bomber_2");
  }
}

void BoardPlayer::AfterTurnReset() {
  undoTurns = std::max(0, undoTurns - 1);
  for (Pawn* unit : board->GetPawnList()) unit->ApplyResetBonus();
}

bool BoardPlayer::OnTurnButtons(int state, int button) {
  // The order display: a click on its button turns it on or off, a click elsewhere off.
  if (button == 1 && !testDrive && !orderOverlay.IsFadeRunning()) {
    if (orderOverlay.IsHovered())
      orderOverlay.ToggleDisplay();
    else
      orderOverlay.SetDisplay(false);
  }
  if (state != 1 || button != 1) return false;
  if (phase == kDeployment) return DeploymentClick();
  if (phase != kPlayerTurn) return false;
  if (endTurnButton.IsHovered() && !testDrive) {
    DeselectUnit();
    endTurnButton.OnMouseMove(-1, -1);
    EndTurn();
  }
  if (undoButton.IsHovered()) {
    UndoMove();
    return true;
  }
  if (spaceInfo.IsHovered()) return true;
  if (resetButton.IsHovered()) {
    ResetTurn();
    resetButton.OnMouseMove(-1, -1);
  }
  return false;
}

// ---- Layout and drawing ------------------------------------------------------------------------

std::string BoardPlayer::GetResetLabel(bool compact) const {
  const std::string key = undoTurns > 0 ? "Button_UndoTurn" : "Button_UndoTurnUsed";
  std::string text = GetText(key, "", "", "");
  if (compact) {
    // Two lines: the touch texts for scripts without spaces, else the first space breaks.
    if (IsNonLatinLanguage())
      return GetText(key + "_Touch_1", "", "", "") + "\n" + GetText(key + "_Touch_2", "", "", "");
    const std::size_t space = text.find(' ');
    if (space != std::string::npos) text[space] = '\n';
    return text;
  }
  if (HasTimeTravelPilot()) text += " (" + std::to_string(undoTurns) + ")";
  return text;
}

void BoardPlayer::UpdateEndTurnPulse() {
  if (IsTurnFinished()) {
    if (!endTurnPulsing) {
      endTurnPulsing = true;
      endTurnTimer.Start(0.0f);
      PlaySound("/ui/battle/end_turn_notification", "", -1);
    }
    endTurnTimer.Update();
  } else if (!endTurnButton.IsHovered() && !deploymentDone.IsActive()) {
    endTurnPulsing = false;
    endTurnTimer.Stop(false);
  }
}

void BoardPlayer::LayoutTurnControls() {
  const bool compact = IsCompact();
  // Sizes and places.
  endTurnButton.SetWidth(210);
  endTurnButton.SetText("");
  undoButton.SetText("");
  resetButton.SetText("");
  const std::string undoText = GetText("Button_UndoMove", "", "", "");
  // The label in the button's middle, as the reset label, clear of the double frame an active
  // button draws: 10 each side of the text.
  const int undoWidth = std::max(compact ? 75 : 105, TextWidth(12, undoText) + 20);
  undoButton.SetWidth(undoWidth);
  const Point undoAt = GetImageLoc("undo_loc") + (IsGamepad() ? Point(65, 0) : Point(40, 0));
  undoButton.SetPosition(undoAt.x, undoAt.y);
  const Point endAt = GetImageLoc("action_end");
  endTurnButton.SetPosition(endAt.x, endAt.y);
  // Reset Turn stands beside Undo Move, 10 right of it on its row, whatever else the screen
  // shows (the grid bar's width, say) or how wide the undo label is. The gamepad's own panel
  // draws the row of a wide interface; there the button keeps the layout's place.
  Point resetAt(undoAt.x + undoWidth + 10, undoAt.y);
  if (IsGamepad() && !compact) resetAt = GetImageLoc("undo_turn") + Point(-47, 0);
  const Rect2D resetBox = BoxRef(compact ? "undo_turn_rect_touch" : "undo_turn_rect").GetRect();
  resetButton.SetSize(Point(resetBox.w, resetBox.h));
  resetButton.SetPosition(resetAt.x, resetAt.y);

  // The reset label.
  const bool resetsLeft = undoTurns > 0;
  const std::string resetText = GetResetLabel(compact);
  const Point resetOffset =
      compact && resetText.find('\n') != std::string::npos ? Point(0, -12) : Point(0, 0);
  int resetFont = 12;
  if (!compact && TextWidth(12, resetText) >= 121) resetFont = 10;
  if (resetFont == 10) resetButton.SetWidth(TextWidth(resetFont, resetText) + 20);

  // Fade.
  const float delta = FrameTimer::GetDelta();
  if (phase == kPlayerTurn && !testDrive && overlayFade <= 0.0f)
    controlsAlpha = std::min(1.0f, controlsAlpha + 1.5f * delta);
  else
    controlsAlpha = std::max(0.0f, controlsAlpha - 1.5f * delta);
  if (IsGamepad()) controlsAlpha = testDrive ? 0.0f : 1.0f;

  // Activity.
  endTurnButton.SetActive(phase == kPlayerTurn && !blockNextTurn && !tutorialAnim.IsShowing());
  const bool canUndo = CanUndoMove();
  undoButton.SetActive(canUndo);
  const bool canReset = CanResetTurn();
  resetButton.SetActive(canReset);
  resetButton.SetHoverSoundAlways(true);

  if (controlsAlpha <= 0.0f) return;
  GL_PushTint(GL_Color(1.0f, 1.0f, 1.0f, controlsAlpha * boardFade));

  UpdateEndTurnPulse();

  if (IsGamepad()) {
    DrawGamepadTurnPanel();
    GL_PopTint();
    return;
  }
  if (testDrive) {
    GL_PopTint();
    return;
  }

  // In the compact layout two wide undo buttons go below the end-turn button.
  if (compact && !tutorial && !editorTest &&
      undoButton.GetRect().w + resetButton.GetRect().w >= 186) {
    const Rect2D end = endTurnButton.GetRect();
    const Point shift(-7 - end.w, end.h + 10);
    const Rect2D u = undoButton.GetRect();
    const Rect2D r = resetButton.GetRect();
    undoButton.SetPosition(u.x + shift.x, u.y + shift.y);
    resetButton.SetPosition(r.x + shift.x, r.y + shift.y);
  }

  undoButton.DrawPowerEffects();
  PrintLabel(undoButton, 12, undoText, Point(0, 0), canUndo ? kActiveText : kInactiveText);

  if (!tutorial && !editorTest)
    resetButton.DrawPowerEffects();
  else
    resetButton.Draw();
  const GL_Color resetColour = !resetsLeft ? kUsedText : canReset ? kActiveText : kInactiveText;
  PrintLabel(resetButton, resetFont, resetText, resetOffset, resetColour);

  endTurnButton.Draw();
  const std::string endText = GetText("Button_EndTurn", "", "", "");
  const int endFont = TextWidth(18, endText) <= endTurnButton.GetRect().w - 10 ? 18 : 15;
  const GL_Color endColour = endTurnButton.IsActive() ? kActiveText : kInactiveText;
  PrintLabel(endTurnButton, endFont, endText, Point(0, 0), endColour);
  if (IsTurnFinished()) {
    const float pulse = endTurnTimer.GetPingPong(false);
    const Rect2D rect = endTurnButton.GetRect();
    const PointF size = GetTextSize(endFont, INT_MAX, endText);
    const int w = static_cast<int>(size.x) + 10;
    const int h = static_cast<int>(size.y) + 10;
    DrawRect(static_cast<float>(rect.x + (rect.w - w) / 2),
             static_cast<float>(rect.y + (rect.h - h) / 2), static_cast<float>(w),
             static_cast<float>(h), GL_Color(217, 199, 136, 0.75f * pulse));
    PrintLabel(endTurnButton, endFont, endText, Point(0, 0),
               GL_Color(255 - 242 * pulse, 255 - 240 * pulse, 255 - 232 * pulse, 1));
  }
  GL_PopTint();
}

void BoardPlayer::DrawActiveUnits() {
  std::vector<Pawn*> units;
  for (Pawn* unit : board->GetTeamPawns(TEAM_PLAYER_ACTIVE))
    if (unit->CanUseWeapons() || unit->CanMove()) units.push_back(unit);
  const int font = g_FontControl.GetFontStyle("TooltipTitle", 0);
  const std::string title = GetText("Active_Units", "", "", "");
  const int titleWidth = TextWidth(font, title);
  // Each unit's whole frame side by side, a small gap between two.
  constexpr int kGap = 6;
  std::vector<Point> sizes;
  int picturesWidth = 0;
  for (Pawn* unit : units) {
    sizes.push_back(unit->GetImageSize());
    picturesWidth += sizes.back().x + kGap;
  }
  const int width = picturesWidth + titleWidth + 40;
  const Rect2D box = confirmBox.GetBoxRect();
  const Rect2D panel(box.x + (box.w - width) / 2, box.y + box.h + 25, width, 60);
  activeUnitsPanel = panel;
  DrawTooltipShadow(panel);
  DrawRectOutline(panel, 2, GL_Color(73, 92, 121, 1), GL_Color(13, 15, 23, 1));
  PrintStringAt(font, Point(panel.x + 20, panel.y + 20), title, kActiveText);
  int left = panel.x + 20 + titleWidth + kGap;
  for (std::size_t i = 0; i < units.size(); ++i) {
    // The pictures stand inside the panel's frame, their feet near its bottom.
    const Point size = sizes[i];
    const int top = std::max(panel.y + 2, panel.y + panel.h - 2 - size.y);
    units[i]->DrawInside(Rect2D(left, top, size.x, panel.y + panel.h - 2 - top), 1, 0, COLOR_NONE);
    left += size.x + kGap;
  }
}
