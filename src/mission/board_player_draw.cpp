// The battle screen: the board, then in a fixed order the board's top layer, the panels, the
// enemy activity warning, the deployment panel, the banner, the tips, the tooltips and the open
// dialogs, all faded in at the start of a board and out at its end.

#include <algorithm>
#include <climits>
#include <string>

#include "app/frame_timer.h"
#include "app/language_text.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/board.h"
#include "core/colors.h"
#include "mission/board_player.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_lookups.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "ui/networked_box.h"
#include "ui/tooltip.h"
#include "units/pawn.h"

namespace {

constexpr float kFadeRate = 1.5f;
constexpr GL_Color kWhite(255, 255, 255, 1);

int TooltipTitleFont() { return g_FontControl.GetFontStyle("TooltipTitle", 0); }

bool IsCompact() { return ScreenSizeX() < 1100 && GetSetting("stretched", 0) == 0; }

}  // namespace

bool BoardPlayer::IsEnemyWarningShown() {
  if (!IsGamepad()) return true;
  const std::string language = GetLanguageName();
  return language == "English" || language == "Italian" || IsNonLatinLanguage();
}

void BoardPlayer::DrawBoard() {
  // A closed mission whose results screen shows draws only the screen (the board in its frame).
  if (phase == kClosed && resultsScreen.IsShown()) {
    resultsScreen.Draw();
    return;
  }
  runner.DrawMovePreview();
  BoardManager::DrawBoard();
  // The planner's overlay ("debugai"): the enemy acting, or outside the enemy's phases the
  // enemy under the pointer.
  const bool enemyActing = phase == kEnemyPhase || phase == kEnemyTurn;
  runner.DrawDebug(!enemyActing && hovered != nullptr && hovered->IsEnemy() ? hovered : nullptr);
}

void BoardPlayer::Draw() {
  // 1.
  if (displayMode) {
    voiceBox.SetMode(true);
    return;
  }
  if (hideFlag) return;

  // 2. The board fade.
  const float step = kFadeRate * FrameTimer::GetDelta();
  if (fadeOut)
    boardFade = std::max(0.0f, boardFade - step);
  else if (boardFade < 1.0f && !(boardFade == 0.0f && board->IsBusy()))
    boardFade = std::min(1.0f, boardFade + step);
  boardFadeTinted = boardFade < 1.0f || fadeOut;
  if (boardFadeTinted) GL_PushTint(GL_Color(1.0f, 1.0f, 1.0f, boardFade));

  // The board's foreground (the icons and markers over its units and tiles) belongs to the
  // board: every panel, button and warning of the screen is drawn over it. The tiles' alerts
  // keep clear of the objectives panel and its tab, where they would be cut.
  board->SetAlertKeepOut(testDrive ? std::vector<Rect2D>{} : objectives.GetCoverRects());
  GL_PushMatrix();
  GL_Translate(GetBoardOrigin());
  board->DrawForeground();
  GL_PopMatrix();

  const Point shake = GetScreenShakeOffset();
  // 3. The options button.
  if (!IsGamepad() && phase != kDeployment) {
    const Point at = GetImageLoc("options_battle");
    optionsButton.SetPosition(at.x, at.y);
    // The cog picture stands for the label.
    optionsButton.SetText("");
    optionsButton.DrawPowerEffects();
    if (ImageData* image = gResourceControl.GetImage("ui/options.png")) {
      const Point size = optionsButton.GetSize();
      const Point centre = at + Point(size.x / 2, size.y / 2) + shake;
      image->Render(centre.x - image->texture->width / 2, centre.y - image->texture->height / 2,
                    false, kWhite);
    }
  } else {
    optionsButton.SetPosition(INT_MAX, INT_MAX);
  }

  // 4.
  if (phase != kDeployment) {
    if (!testDrive && gridBar != nullptr) gridBar->DrawPowerEffects();
    LayoutTurnControls();
    pawnList.DrawPowerEffects();
  }

  // 5. The enemy activity warning.
  if (!bannerTimer.active && (phase == kEnemyPhase || phase == kEnemyTurn)) {
    if (overlayFade == 0.0f) PlaySound("/ui/battle/enemy_activity_warning", "", -1);
    overlayFade = std::min(1.0f, overlayFade + step);
  } else {
    overlayFade = std::max(0.0f, overlayFade - step);
  }
  if (overlayFade > 0.0f && IsEnemyWarningShown()) DrawEnemyWarning();

  // 6, 7.
  if (!testDrive) envWarning.Draw();
  if (phase == kDeployment) DrawDeploymentPanel();

  // 8. The extra button of test-drive and editor-test boards.
  if (extraButton) {
    if (IsGamepad()) {
      const std::vector<GlyphTextLine> line = {
          GlyphTextLine(3, GetText("Gamepad_Done_Testing", "", "", ""))};
      const int width = MeasureTextLines(line, -1) + 10;
      const Point at = extraButton->GetPosition() + Point(-55, 0) + shake;
      DrawRectOutline(at.x, at.y, width, 38, 2, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
      DrawTextLines(at + Point(7, 7), line, false, -1);
    } else {
      const Point options = GetImageLoc("options_battle");
      extraButton->SetFont(15);
      extraButton->SetHeight(55);
      const int width = extraButton->GetTextWidth();
      extraButton->SetWidth(width);
      // Right of the options button; where the screen ends before the button would, its left,
      // so that the only way out of the board with the mouse stays within reach.
      int x = options.x + optionsButton.GetSize().x + 25;
      if (x + width > ScreenSizeX()) x = options.x - 25 - width;
      extraButton->SetPosition(x, options.y);
      extraButton->Draw();
    }
  }

  // 9 - 11.
  DrawTileInfo();
  pawnBox.DrawPowerEffects();

  // 12.
  if (!testDrive) {
    orderOverlay.DrawPowerEffects();
    if (!orderOverlay.IsHovered() && !IsOrderViewHeld() && orderOverlay.GetDisplayAlpha() <= 0.0f)
      DrawObjectives();
    if (phase != kDeployment && gridBar != nullptr) gridBar->DrawTooltip(-1);
  }
  // 13.
  BuildGamepadHints();
  // 14.
  if (testDrive) {
    if (boardFadeTinted) GL_PopTint();
    return;
  }
  // 15, 16.
  DrawBanner();
  if (boardFadeTinted) GL_PopTint();
  // 17.
  if (gridBar != nullptr && gridBar != &ownGridBar && gridBar->IsEmpty())
    gridBar->DrawPowerEffects();
  // 18.
  if (!editorTest) {
    voiceBox.SetMode(true);
    voiceBox.Draw();
  }
  // 19. The first tip box.
  if (IsTipDrawn()) tipQueue.front().Draw();
  // 20. The hovered unit's information while the information key or button is held.
  if ((phase == kDeployment || phase == kPlayerTurn) && !bannerTimer.active && !confirmBox.IsOpen())
    DrawHoveredUnitInfo();
  // 21. The options tooltip.
  if (optionsButton.IsHovered() && IsCursorUpdated())
    gMouse.SetTooltipKey(optionsButton.GetPosition() + Point(0, 60), "Menu");
  // 22. The reset-turn tooltip.
  if (resetButton.IsHovered() && !editorTest && !testDrive && !tutorial) {
    std::string key = undoTurns > 0 ? "ResetTurn" : "ResetTurnUsed";
    std::string argument;
    if (HasTimeTravelPilot()) {
      key = undoTurns < 2 ? "ResetTurnFinal" : "ResetTurnExtra";
      if (key == "ResetTurnExtra") argument = std::to_string(undoTurns);
    }
    const Point at = resetButton.GetPosition() + (IsCompact() ? Point(100, 10) : Point(175, 10));
    DrawTooltip(at, GetText("TipText_" + key, argument, "", ""),
                GetText("TipTitle_" + key, "", "", ""));
  }
  // 23.
  if (IsUnitListShown()) pawnList.DrawPilotInfo();
  pawnBox.DrawTooltips();
  DrawEnvWarningTooltip(envWarning);
  DrawObjectiveTooltips();
  if (!testDrive) orderOverlay.DrawList();
  // 24, 25.
  if (confirmBox.IsOpen()) {
    confirmBox.Draw();
    if (pendingConfirm == 2) DrawActiveUnits();
  }
  if (tutorialAnim.IsShowing()) tutorialAnim.Draw();
}

void BoardPlayer::DrawEnemyWarning() {
  const std::string line1 = ToUpper(GetText("Enemy_Activity_1", "", "", ""));
  const std::string line2 = ToUpper(GetText("Enemy_Activity_2", "", "", ""));
  const GL_Color red = COLOR_RED.WithAlpha(overlayFade);
  const GL_Color black = COLOR_BLACK.WithAlpha(overlayFade);
  if (IsGamepad()) {
    ImageData* image = gResourceControl.GetImage("combat/icons/warn_enemy_activity_small.png");
    if (image == nullptr) return;
    const Point right(image->x + image->texture->width, image->y);
    PrintStringRightOutlined(18, right, line1, red, black);
    return;
  }
  ImageData* image = gResourceControl.GetImage("combat/icons/warn_enemy_activity.png");
  if (image == nullptr) return;
  const Point centre(image->x + image->texture->width / 2 + 25, image->y + 4);
  PrintStringCenteredOutlined(15, centre, line1, red, black);
  DrawRect(centre.x - 80, centre.y + 18, 160, 6, black);
  DrawRect(centre.x - 78, centre.y + 20, 156, 2, red);
  PrintStringCenteredOutlined(18, centre + Point(0, 27), line2, red, black);
}

void BoardPlayer::DrawGamepadHints(Point position, const std::vector<GlyphTextLine>& hints) {
  if (hints.empty()) return;
  const bool twoSkills = selected != nullptr && selected->GetArmedSkill() != -1 &&
                         selected->GetSkillCount() >= 2 && hints.size() >= 2;
  const int shift = twoSkills ? 40 : 0;
  const int barX = position.x + (hints.size() == 2 ? 15 : 0) + shift;
  const int font = TooltipTitleFont();
  const int width = IsGamepad() ? MeasureTextLines(hints, font)
                                : static_cast<int>(GetTextSize(font, 1000, hints.front().text).x);
  ImageData* left = gResourceControl.GetImage("gamepad/button_shadow_left.png");
  ImageData* middle = gResourceControl.GetImage("gamepad/button_shadow_middle.png");
  ImageData* right = gResourceControl.GetImage("gamepad/button_shadow_right.png");
  if (left != nullptr && middle != nullptr && right != nullptr) {
    int x = barX - 3 - (width + 75) / 2 - shift / 2 - 5;
    left->Render(x, position.y, false, kWhite);
    x += left->texture->width;
    const int middleWidth = std::max(1, middle->texture->width);
    const int count = (width + 85 - 2 * left->texture->width) / middleWidth;
    for (int i = 0; i < count; ++i) {
      middle->Render(x, position.y, false, kWhite);
      x += middleWidth;
    }
    right->Render(x, position.y, false, kWhite);
  }
  if (IsGamepad())
    DrawTextLines(Point(ScreenSizeX() / 2 + shift, position.y + 22), hints, true, font);
  else
    PrintStringCentered(font, Point(ScreenSizeX() / 2 + shift, position.y + 25), hints.front().text,
                        kWhite);
}
