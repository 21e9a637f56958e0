// The squad's panel on the campaign map: its per-frame update, the store, reward and leave
// buttons (or the gamepad prompt strip), the dimming behind an open squad window, and the way
// pointer, clicks, gamepad buttons and keys reach the squad's windows.

#include <algorithm>
#include <climits>
#include <vector>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "battle_ui/tip_box.h"
#include "campaign/quest_tracker.h"
#include "campaign/squad_control.h"
#include "core/colors.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "progress/achievements.h"
#include "progress/profiles.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad_glyphs.h"

namespace {

// The dimming of the map behind an open squad window, at full open progress.
constexpr float kDimAlpha = 0.75f;
// The buttons sit this far inside the holder; the reward's holder stands this much lower.
constexpr int kHolderInset = 25;
constexpr int kRewardDrop = 50;
constexpr int kStoreHeight = 50;
constexpr int kLeaveHeight = 40;
constexpr int kLeaveGap = 10;
// A caption keeps this much room inside its button; a store caption that does not fit takes
// the small font.
constexpr int kCaptionRoom = 20;
constexpr int kSmallStoreFont = 15;
// The gamepad strip's fill and the highlight's gold; the highlight's strongest alpha.
constexpr GL_Color kStripFill(24, 28, 41);
constexpr GL_Color kHighlightGold(217, 199, 136);
constexpr float kHighlightAlpha = 0.75f;
// The prompts' line, above the screen's bottom edge.
constexpr int kPromptRise = 75;

constexpr int kGlyphB = 1;
constexpr int kGlyphY = 3;

}  // namespace

// ---- The update --------------------------------------------------------------------------------

void SquadControl::Update() {
  const bool storeAndLeave = mayLeave && !bIsFavor;
  storeButton.SetActive(storeAndLeave);
  leaveButton.SetActive(storeAndLeave);
  rewardButton.SetActive(bIsFavor);
  pilotNews.Update();
  // Once the store has been opened, the favour can no longer be earned on this island.
  if (store.IsOpen()) corpReward.SetClaimed();
  UpdateFavor();
  TakeTutorialAnswer();
  buttonPulse.Update();
  for (FocusWindow* window : windows) window->Update();
  if (!IsWindowOpen() && offerCombatTutorial) ShowCombatTutorial();
  if (leaveConfirm.IsOpen()) {
    const int result = leaveConfirm.GetResult();
    if (result == ConfirmBox::kYes) {
      leaveConfirm.Close();
      leaveRequested = true;
    } else if (result == ConfirmBox::kNo) {
      leaveConfirm.Close();
    }
  }
}

void SquadControl::UpdateFavor() {
  if (!bIsFavor && !corpReward.IsClaimed()) {
    bIsFavor = quest_ != nullptr && quest_->IsDone(mayLeave);
    if (bIsFavor) {
      corpReward.Open();
      AddAchievementProgress("Global_Island_Perfect", 0, false);
      AddAchievementProgress("Global_Meta_Perfect", 1, false);
    }
  } else if (bIsFavor && corpReward.IsClaimed()) {
    bIsFavor = false;
  }
}

void SquadControl::TakeTutorialAnswer() {
  const int choice = tutorialChoice.TakeSelectedChoice();
  if (!tutorialChoicePending || choice == -1) return;
  startTutorial = choice == kStartTutorial;
  tutorialChoicePending = false;
  if (choice != kStartTutorial) MarkTutorialSeen("Tutorial_Combat");
  if (choice == kDeclineAllTutorials) GetProfile("").SetHideTutorials(true);
  ShowTutorialTip("Tutorial_PowerGrid", Point(-1, -1), false);
}

void SquadControl::ShowCombatTutorial() {
  ShowCombatTutorialChoice("Tutorial_Combat", tutorialChoice);
  tutorialChoicePending = true;
  offerCombatTutorial = false;
}

void SquadControl::RequestLeave() {
  // Reputation left on the island is lost: the player is asked first.
  if (meter.GetReputation() <= 0) {
    leaveRequested = true;
    return;
  }
  leaveConfirm.Show("Leave_Confirm", false, true);
}

// ---- Drawing -----------------------------------------------------------------------------------

void SquadControl::Draw(bool suppress, float alpha) {
  GL_PushTint(GL_Color(1.0f, 1.0f, 1.0f, alpha));
  if (!upgradeScreen.IsOpen()) upgradeScreen.DrawTabs();
  DrawButtons(suppress);
  GL_PopTint();
  if (suppress) return;
  if (FocusWindow* open = GetOpenWindow()) {
    const Point screen = GetScreenSize();
    GL_Color dim = COLOR_BLACK;
    dim.a = kDimAlpha * open->GetOpenProgress();
    GL_DrawRect(false, 0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y), dim,
                dim);
  }
}

void SquadControl::DrawButtons(bool suppress) {
  stripRect = Rect2D(-1, -1, 0, 0);
  stripHighlight = Rect2D(-1, -1, 0, 0);
  if (suppress) return;
  if (IsGamepad() && IsWindowOpen()) return;
  const bool rewardShown = bIsFavor && !corpReward.IsOpen();
  const bool storeShown = mayLeave && !store.IsOpen() && !corpReward.IsOpen();
  if (IsGamepad())
    DrawGamepadStrip(rewardShown, storeShown);
  else
    DrawPanelButtons(rewardShown, storeShown);
}

void SquadControl::DrawPanelButtons(bool rewardShown, bool storeShown) {
  // A resized screen lays the buttons out again before they are placed, not while they draw.
  for (KaijuButton* button : {&storeButton, &rewardButton, &leaveButton})
    if (button->RefreshLayoutIfResized()) button->LoadLayoutFromLua();
  if (rewardShown) {
    holderRect = holderBox.GetRect();
    holderRect.y += kRewardDrop;
    DrawRectOutline(holderRect, 1, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
    rewardButton.SetHeight(kStoreHeight);
    rewardButton.SetPosition(holderRect.x + kHolderInset, holderRect.y + kHolderInset);
    rewardButton.SetFont(FitFontToWidth(rewardFont, rewardButton.GetDisplayText(),
                                        rewardButton.GetRect().w - kCaptionRoom));
    rewardButton.Draw();
    return;
  }
  if (!storeShown) return;
  holderRect = holderBox.GetRect();
  DrawRectOutline(holderRect, 1, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
  const int room = storeButton.GetRect().w - kCaptionRoom;
  const bool fits = GetTextSize(storeFont, INT_MAX, storeButton.GetDisplayText()).x <= room;
  storeButton.SetFont(fits ? storeFont : kSmallStoreFont);
  storeButton.SetPosition(holderRect.x + kHolderInset, holderRect.y + kHolderInset);
  storeButton.SetHeight(kStoreHeight);
  const Rect2D store = storeButton.GetRect();
  leaveButton.SetHeight(kLeaveHeight);
  leaveButton.SetPosition(leaveButton.GetRect().x, store.y + store.h + kLeaveGap);
  storeButton.Draw();
  leaveButton.Draw();
}

void SquadControl::DrawGamepadStrip(bool rewardShown, bool storeShown) {
  std::vector<GlyphTextLine> prompts;
  if (rewardShown) {
    prompts.emplace_back(kGlyphY, GetText("Gamepad_Claim_Reward", "", "", ""));
  } else if (storeShown) {
    prompts.emplace_back(kGlyphY, GetText("Gamepad_Spend_Reputation", "", "", ""));
    prompts.emplace_back(kGlyphB, GetText("Gamepad_Leave_Island", "", "", ""));
  } else {
    return;
  }
  const int font = g_FontControl.GetFontStyle("GamepadStore", 0);
  const Point screen = GetScreenSize();
  const int width = MeasureTextLines(prompts, font) + 20;
  const int x = screen.x / 2 - width / 2;
  stripRect = Rect2D(x, screen.y - kStripRise, width, kStripHeight);
  DrawRectOutline(stripRect, 2, COLOR_BLUE_LIGHT, kStripFill);

  const int top = screen.y - kHighlightRise;
  if (prompts.size() == 1) {
    stripHighlight = Rect2D(x + 3, top, width - 6, kHighlightHeight);
  } else {
    const int first = MeasureGlyphLine(prompts.front(), font);
    const float divider = static_cast<float>(x + first + 2);
    GL_DrawLine(divider, static_cast<float>(screen.y - kStripRise), divider,
                static_cast<float>(screen.y - kStripRise + kStripHeight), 2.0f, COLOR_BLUE_LIGHT,
                COLOR_BLUE_LIGHT);
    // The highlight points at spending while there is reputation to spend, else at leaving.
    if (meter.GetReputation() >= 1) {
      stripHighlight = Rect2D(x + 3, top, first - 3, kHighlightHeight);
    } else {
      const int left = x + first + 4;
      stripHighlight = Rect2D(left, top, x + width - 3 - left, kHighlightHeight);
    }
  }
  const GL_Color gold = kHighlightGold.WithAlpha(kHighlightAlpha * buttonPulse.GetPingPong(false));
  GL_DrawRect(stripHighlight, false, gold, gold);
  DrawTextLines(Point(screen.x / 2, screen.y - kPromptRise), prompts, true, font);
}

void SquadControl::DrawWindow(bool suppress) {
  if (suppress) return;
  if (FocusWindow* open = GetOpenWindow()) open->Draw();
}

void SquadControl::DrawOverlay(bool suppress) {
  if (suppress) return;
  if (GetOpenWindow() == &store) store.DrawOverlay();
}

// ---- Input -------------------------------------------------------------------------------------

// Every event goes down the squad's stack: the open window takes it, else the buttons and tabs.

bool SquadControl::OnMouseMove(int x, int y) { return stack_.PointerMove(x, y); }

void SquadControl::CoverButtons() {
  buttonsScreen_.OnPointerCovered();
  if (!upgradeScreen.IsOpen()) upgradeScreen.UpdateTabHover(-1, -1);
}

bool SquadControl::OnMouseClick(int state, int button) { return stack_.MouseButton(state, button); }

void SquadControl::OnWheel(int steps) { stack_.Wheel(steps); }

void SquadControl::OnControllerButton(int state, int button) {
  stack_.GamepadButton(state, button);
}

bool SquadControl::OnKey(int state, int key) {
  if (state == FocusWindow::kRelease) return false;
  return stack_.Key(state, key);
}

bool SquadControl::ButtonsScreen::OnPointerMove(int x, int y) {
  SquadControl& s = squad_;
  s.storeButton.OnMouseMove(x, y);
  s.rewardButton.OnMouseMove(x, y);
  s.leaveButton.OnMouseMove(x, y);
  if (s.upgradeScreen.UpdateTabHover(x, y)) return true;
  return (s.mayLeave || s.bIsFavor) && s.holderRect.Contains(x, y, false);
}

void SquadControl::ButtonsScreen::OnPointerCovered() {
  squad_.storeButton.OnMouseMove(-1, -1);
  squad_.rewardButton.OnMouseMove(-1, -1);
  squad_.leaveButton.OnMouseMove(-1, -1);
}

bool SquadControl::ButtonsScreen::OnMouseButton(int state, int button) {
  SquadControl& s = squad_;
  // A closed window's hotkey on a mouse button opens it, as the key would.
  if (state == FocusWindow::kPress && IsHotkeyButton(button)) {
    s.upgradeScreen.OnMouseButton(state, button);
    return false;
  }
  if (state != FocusWindow::kPress || button != FocusWindow::kLeftButton) return false;
  // The closed upgrade screen takes only a click on one of its tabs.
  s.upgradeScreen.OnMouseButton(state, button);
  if (s.storeButton.IsHovered()) s.store.Open();
  if (s.rewardButton.IsHovered()) s.corpReward.Open();
  if (s.leaveButton.IsHovered()) s.RequestLeave();
  return true;
}

bool SquadControl::ButtonsScreen::OnGamepadButton(int state, int button) {
  SquadControl& s = squad_;
  s.upgradeScreen.OnGamepadButton(state, button);
  if (state != FocusWindow::kPress) return true;
  if (s.bIsFavor) {
    if (button == kGlyphY) s.corpReward.Open();
  } else if (s.mayLeave) {
    if (button == kGlyphB)
      s.RequestLeave();
    else if (button == kGlyphY)
      s.store.Open();
  }
  return true;
}

// A closed window's hotkey opens it; the keys are not the squad's.
bool SquadControl::ButtonsScreen::OnKey(int state, int key) {
  squad_.upgradeScreen.OnKey(state, key);
  return false;
}
