// A weapon tip preview on screen: the stencilled window and the frame in which the preview's
// small battle runs with the game's side channels off.
#include <utility>

#include "app/game_event_log.h"
#include "battle_ui/tip_preview.h"
#include "battle_ui/tutorial_switches.h"
#include "battle_ui/voice_popups.h"
#include "board/board.h"
#include "progress/profiles.h"
#include "progress/statistics.h"
#include "render/gl_layer.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "script/lua_env.h"
#include "skills/passive_skills.h"
#include "skills/skill.h"
#include "skills/tip_preview.h"
#include "sound/sound.h"
#include "ui/gamepad.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 135;
// Only needs to differ from what the surrounding tooltip uses.
constexpr int kStencilRef = 8;
constexpr unsigned kStencilMask = 8;
constexpr unsigned kStencilGreater = 0x0204;
constexpr unsigned kStencilEqual = 0x0202;
// Where the preview's board stands relative to the window.
const Point kBoardOffset(185, 50);
const GL_Color kOutline(73, 92, 121, 1);

}  // namespace

void TipPreview::DrawBoard(Point offset) {
  // What the preview turns off, as it was, so that a switch the game had set stays set.
  const bool voiceWas = VoicePopupsSuppressed;
  const bool tutorialsWere = AreTutorialsSuppressedBySwitch();
  const bool achievementsWere = AreAchievementsSuspended();
  const bool statisticsWere = TipPreviewActive;
  const bool rumbleWas = gGamepad.IsRumbleEnabled();
  // The preview's weapons store and clear the log's last action: the battle behind it keeps its
  // own, which names the unit that gets a death the battle is still playing out.
  GameEventLog::SavedLastAction lastAction = GameEventLog::SaveLastAction();

  VoicePopupsSuppressed = true;
  SetPreviewPassive(weapon ? weapon->GetPassive() : "");
  GameEventLog::TogglePause();
  SetTutorialsSuppressed(true);
  SetAchievementsSuspended(true);
  TipPreviewActive = true;
  gActiveLua.SaveLuaContext();
  TipPreviewSimulating = true;
  ActiveLuaLinks& links = EngineLink<ActiveLuaLinks>::Get();
  links.SetBoard(gActiveLua, board.get());
  links.SetPawn(gActiveLua, user);
  ToggleSoundSuppression();
  gGamepad.SetRumbleEnabled(false);

  if (step < 0) SetStep(0);
  if (board) {
    GL_PushMatrix();
    GL_Translate(offset);
    board->SetBoardScale(1);
    board->Draw(0);
    board->DrawForeground();
    GL_PopMatrix();
    board->Update();
  }
  Update();

  gActiveLua.RestoreLuaContext();
  VoicePopupsSuppressed = voiceWas;
  ToggleSoundSuppression();
  TipPreviewSimulating = false;
  SetPreviewPassive("");
  GameEventLog::TogglePause();
  GameEventLog::RestoreLastAction(std::move(lastAction));
  SetTutorialsSuppressed(tutorialsWere);
  SetAchievementsSuspended(achievementsWere);
  TipPreviewActive = statisticsWere;
  gGamepad.SetRumbleEnabled(rumbleWas);
}

void DrawTipPreview(TipPreview& preview, Point at) {
  GL_ClearStencil();
  GL_PushStencilMode();
  GL_SetStencilMode(STENCIL_WRITE, kStencilRef, kStencilMask, kStencilGreater);
  DrawRect(static_cast<float>(at.x), static_cast<float>(at.y), kWidth, kHeight,
           GL_Color(255, 255, 255, 1));
  GL_SetStencilMode(STENCIL_TEST, kStencilRef, kStencilMask, kStencilEqual);
  preview.DrawBoard(Point(at.x - kBoardOffset.x, at.y - kBoardOffset.y));
  DrawRectOutline(at.x, at.y, kWidth, kHeight, 1, kOutline, COLOR_NONE);
  GL_PopStencilMode();
}
