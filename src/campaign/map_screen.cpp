// The campaign map screen: the drawing order of the map between missions and around a mission,
// its backgrounds and top bar, and the routing of pointer, touch, controller and key input to
// the first part of the screen that wants it.

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/language_text.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "battle_ui/tip_box.h"
#include "board/board.h"
#include "campaign/game_map.h"
#include "campaign/incident_region.h"
#include "mission/board_player.h"
#include "profiles/profile_store.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/multi_image.h"
#include "render/resource_control.h"
#include "script/lua_lookups.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_label.h"
#include "text/text_tables.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "ui/tooltip_shadow.h"
#include "ui/ui_box.h"
#include "units/effect.h"

namespace {

const GL_Color kWhite(255, 255, 255, 1);
const GL_Color kYellow(255, 255, 50, 1);
const GL_Color kBlueLight(73, 92, 121, 1);
const GL_Color kBlueDark(13, 15, 23, 1);

enum Batch { kWater = 0, kBattleBackdrop, kWarning, kResist, kPowerLoss };
constexpr const char* kBatchImages[] = {
    "strategy/watertile.png", "strategy/bg.png", "combat/background_warning.png",
    "combat/background_resist.png", "combat/background_powerloss.png"};

// The picture repeated over the whole screen in one batch.
MultiImage* TiledBatch(const std::string& name, Point screen) {
  const ImageData* image = gResourceControl.GetImage(name);
  const Texture* texture = image->texture;
  return GL_CreateMultiImage(texture,
                             GameMap::TiledQuads(Point(texture->width, texture->height), screen),
                             1.0f, 1.0f, 1.0f, 1.0f);
}

constexpr int kLeftShoulderButton = 9;  // the gamepad's glyph for the examine hint

bool TimerShown() { return GetSetting("timer_ui", 0) == 1; }

constexpr int kStartButton = 6;

// A press of Escape, or of the back key.
bool IsEscape(int state, int key) {
  return state == FocusWindow::kPress && (key == SDLK_ESCAPE || key == SDLK_AC_BACK);
}

}  // namespace

std::vector<QuadVertex> GameMap::TiledQuads(Point size, Point screen) {
  const int w = std::max(1, size.x);
  const int h = std::max(1, size.y);
  // Column by column; the last column and row start at or before the screen's edge and may
  // reach past it, so the screen is covered whatever its size.
  std::vector<QuadVertex> quads;
  for (int x = 0; x <= screen.x; x += w)
    for (int y = 0; y <= screen.y; y += h)
      GL_AddQuad(quads, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                 static_cast<float>(h), 0.0f, 1.0f, 0.0f, 1.0f);
  return quads;
}

bool GameMap::IsSquadWindowOpen() const { return islandMap.IsWindowOpen() || squad.IsWindowOpen(); }

float GameMap::GetFlashAlpha() const {
  if (!flashTimer.active) return 0.0f;
  const float p = flashTimer.GetProgress(-1.0f);
  if (p < 0.2f) return p / 0.2f;
  if (p > 0.8f) return (1.0f - p) / 0.2f;
  return 1.0f;
}

void GameMap::FreeBackgroundBatches() {
  for (MultiImage*& batch : backgroundBatches) {
    GL_FreeMultiImage(batch);
    batch = nullptr;
  }
}

void GameMap::BuildBackgroundBatches() {
  FreeBackgroundBatches();
  const Point screen = GetScreenSize();
  for (std::size_t i = 0; i < backgroundBatches.size(); ++i)
    backgroundBatches[i] = TiledBatch(kBatchImages[i], screen);
  batchScreenSize = screen;
  ++backgroundBuilds;
}

void GameMap::DrawBackground() {
  if (GameEventLog::IsEvent(GameEvent::BuildingResisted)) {
    flashTimer.Start(0.0f);
    flashResisted = true;
  } else if (GameEventLog::IsEvent(GameEvent::BuildingDamaged)) {
    flashTimer.Start(0.0f);
    flashResisted = false;
  }
  flashTimer.Update();
  if (backgroundBuilds == 0 || batchScreenSize != GetScreenSize()) BuildBackgroundBatches();

  if (!IsMissionActive()) {
    const ImageData* water = gResourceControl.GetImage("strategy/waterbg.png");
    const int w = std::max(1, water->texture->width);
    const int h = std::max(1, water->texture->height);
    const float scale = std::max(static_cast<float>(ScreenSizeX()) / static_cast<float>(w),
                                 static_cast<float>(ScreenSizeY()) / static_cast<float>(h));
    const Point centre = GetScreenCenter();
    water->RenderStretched(Point(centre.x - static_cast<int>(w * scale / 2),
                                 centre.y - static_cast<int>(h * scale / 2)),
                           Point(static_cast<int>(w * scale) + 1, static_cast<int>(h * scale) + 1),
                           kWhite);
    GL_DrawMultiImage(backgroundBatches[kWater]);
    return;
  }
  // The backdrop turns to the warning picture as the enemy's activity fades in.
  const float warning = missionPlayer->GetEnemyActivityFade();
  if (warning < 1.0f) GL_DrawMultiImage(backgroundBatches[kBattleBackdrop]);
  if (warning != 0.0f) GL_DrawMultiImage(backgroundBatches[kWarning], warning);
  if (flashTimer.active)
    GL_DrawMultiImage(backgroundBatches[flashResisted ? kResist : kPowerLoss], GetFlashAlpha());
  const Rect2D box = BoxRef("ui_box").GetRect();
  if (box.y >= 26) {
    const float width = static_cast<float>(ScreenSizeX());
    DrawRect(0, 0, width, static_cast<float>(box.y), kBlueDark);
    DrawRect(0, static_cast<float>(box.y + box.h), width, static_cast<float>(box.y), kBlueDark);
    GL_DrawLine(0, static_cast<float>(box.y), width, static_cast<float>(box.y), 1.0f, kBlueLight,
                kBlueLight);
    GL_DrawLine(0, static_cast<float>(box.y + box.h), width, static_cast<float>(box.y + box.h),
                1.0f, kBlueLight, kBlueLight);
  }
  if (missionPlayer->IsLavaMap()) {
    lavaPhase += 3.0f * FrameTimer::GetDelta();
    DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
             GL_Color(10, 13, 14, lavaPhase / 255.0f));
  } else {
    lavaPhase = 0.0f;
  }
}

void GameMap::DrawHangarFake() {
  DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
           GL_Color(9, 7, 8, 1.0f / 255.0f));
  const ImageData* hangar = gResourceControl.GetImage("strategy/hangar_fake.png");
  const int w = std::max(1, hangar->texture->width);
  const int h = std::max(1, hangar->texture->height);
  const int s = std::min(3, std::min(ScreenSizeX() / w, ScreenSizeY() / h));
  hangar->RenderScaled(
      static_cast<float>(s),
      Point((100 - w) * s + ScreenSizeX() / 2, ScreenSizeY() / 2 - h * s / 2 - 100), false, kWhite);
}

void GameMap::DrawTopBar() {
  const int w = powerBar.GetBarWidth();
  peopleOffset = w - 200;
  const Rect2D bar = BoxRef("top_bar").GetRect();
  const int total = w + bar.w;
  topBarPos = Point(std::max(0, ScreenSizeX() / 2 - (total - 235) / 2), 0);
  int width = total - 235;
  if (TimerShown()) {
    width = total - 100;
    topBarPos.x -= 67;
  }
  GL_PushMatrix();
  GL_Translate(topBarPos);
  const Rect2D outline(bar.x, bar.y - 2, width, bar.h);
  DrawRectOutline(outline, 2, kBlueLight, GL_Color(0, 0, 0, 0));
  if (!IsSquadWindowOpen()) DrawTooltipShadow(outline);
  // A click on the bar leaves the upgrade screen open.
  squad.SetMapBarRect(
      Rect2D(outline.x + topBarPos.x, outline.y + topBarPos.y, outline.w, outline.h));
  squad.GetMeter().Draw(topBarFocus);
  powerBar.DrawMapStyle(topBarFocus);
  if (IsGamepad() && !islandMap.IsIslandModalOpen() && !IsSquadWindowOpen() &&
      resultScreen == nullptr) {
    // Two sizes below the tooltips' titles, so the prompt grows with the text size.
    const int font = g_FontControl.GetFontStyle("TooltipTitle", 0) - 2;
    const std::string text = GetText("Gamepad_Examine", "", "", "");
    const std::vector<GlyphTextLine> lines = {GlyphTextLine(kLeftShoulderButton, text)};
    if (TimerShown() || ScreenSizeX() < 1280) {
      const int textWidth = static_cast<int>(GetTextSize(font, 1000, text).x);
      DrawTextLines(Point(bar.x + width - textWidth - 50, bar.y - 2 + bar.h + 10), lines, false,
                    font);
    } else {
      DrawTextLines(Point(bar.x + width + 15, bar.y - 2 + 15), lines, false, font);
    }
  }
  GL_Translate(Point(peopleOffset, 0));
  const bool peopleLit = peopleButton.IsHovered() || topBarFocus == 4;
  const Point line1 = GetImageLoc("peopleline1");
  const Point line2 = GetImageLoc("peopleline2");
  GL_DrawLine(static_cast<float>(line1.x), static_cast<float>(line1.y), static_cast<float>(line2.x),
              static_cast<float>(line2.y), 2.0f, kBlueLight, kBlueLight);
  DrawIconCount(peopleLit ? kYellow : kWhite, GetImageLoc("top_people"), "ui/strategy/people.png",
                GetProfile("").GetGameScore());
  if (TimerShown()) {
    GL_DrawLine(static_cast<float>(line1.x + 175), static_cast<float>(line1.y),
                static_cast<float>(line2.x + 175), static_cast<float>(line2.y), 2.0f, kBlueLight,
                kBlueLight);
    const bool timerLit = timerButton.IsHovered() || topBarFocus == 5;
    // The time centred in the bar's last section, from its separator to the bar's end; a time
    // too wide there for the large digits (an hour and more) takes the smaller ones.
    const std::string time = GetTimeString(true, GetProfile("").GetGameTime());
    const int left = line2.x + 175;
    const int right = bar.x + width - peopleOffset;
    const int font = GetTextSize(700, 1000, time).x + 16 <= right - left ? 700 : 702;
    PrintStringCentered(font, time, (left + right) / 2, line2.y - 25, timerLit ? kYellow : kWhite);
    if (timerLit) {
      const Point tip = GetImageLoc("top_timer_tip");
      gMouse.SetTooltipKey(Point(tip.x - 100, tip.y), "TimerBattle");
    }
  }
  GL_PopMatrix();
  if (peopleLit) {
    const Point tip = GetImageLoc("top_people_tip");
    gMouse.SetTooltipKey(Point(tip.x + peopleOffset + topBarPos.x, tip.y + topBarPos.y), "Saved");
  }
}

bool GameMap::IsTipShown() const {
  if (tips.empty() || IsSquadWindowOpen() || islandMap.IsIslandModalOpen() ||
      resultScreen != nullptr)
    return false;
  if (islandMap.IsWorldView() && islandMap.GetHoveredIsland() != -1) return false;
  // A radio line speaks from a mech's tab, where the squad's tips point: the tip waits for it.
  return !voiceBox.IsActive();
}

void GameMap::DrawTips() {
  if (!IsTipShown()) return;
  TipBox& first = tips.front();
  const std::string key = first.GetText();
  // The map's own tips point at what they speak of: the reputation and the grid on the top bar,
  // the upgrade screen's first tab for the cores, weapons and pilots waiting to be installed.
  if (key == "Tutorial_Money") {
    first.SetAnchor(Point(topBarPos.x + 75, topBarPos.y + 45));
  } else if (key == "Tutorial_PowerGrid") {
    const Rect2D r = powerBar.GetPowerRect();
    if (r.w > 0) first.SetAnchor(Point(topBarPos.x + r.x + r.w / 2, topBarPos.y + r.y + r.h));
  } else if (key == "Tutorial_Cores" || key == "Tutorial_Weapon" || key == "Tutorial_Pilot") {
    const Rect2D tab = squad.GetUpgradeScreen().GetTabRect(0);
    if (tab.w > 0) first.SetAnchor(Point(tab.x + tab.w, tab.y + tab.h / 2));
  }
  first.Draw();
}

void GameMap::Draw() {
  GL_PushMatrix();
  const bool sliding = introTransition.active;
  introTransition.Update();
  // The top bar fades in once the slide is over.
  if (sliding && !introTransition.active) secondTransition.Start(0.0f);
  secondTransition.Update();
  const bool intro = introTransition.active;
  if (intro) {
    const float p = introTransition.GetProgress(-1.0f);
    GL_Translate(0.0f, (1.0f - p) * static_cast<float>(ScreenSizeY() + 150), 0.0f);
  }
  if (IsMissionActive()) {
    DrawBackground();
    missionPlayer->DrawBoard();
  } else {
    float f = 1.0f;
    if (secondTransition.active)
      f = secondTransition.GetProgress(-1.0f);
    else if (intro)
      f = 0.0f;
    DrawBackground();
    // A tip that asks to be read holds the map under it, dimmed; the reactor cores' tip, which
    // cannot be dismissed and only points the way to the upgrade screen, leaves it to answer.
    const bool tipHolds = IsTipShown() && !tips.front().IsPermanent();
    islandMap.SetMapTip(tipHolds ? tips.front().GetText() : std::string());
    islandMap.SetTipCloser(this);
    const bool dimmed = IsSquadWindowOpen() || tutorialAnim.IsOpen() || tipHolds;
    // The upgrade screen, the store and a closed mission's results cover the whole map.
    islandMap.SetLabelsCovered(squad.GetUpgradeScreen().IsOpen() || squad.GetStore().IsOpen() ||
                               resultScreen != nullptr);
    islandMap.DrawIslands(dimmed, -1, false);
    squad.Draw(islandMap.IsIslandModalOpen(), 1.0f);
    islandMap.DrawEndWarning();
    // The island map draws its own unlock notice; only the squad's windows hide it.
    if (!squad.IsWindowOpen()) islandMap.Draw();
    // The reward window's header rises into the top bar on a short screen: it is drawn over it.
    const bool overTopBar = squad.GetOpenWindow() == &squad.GetCorpReward();
    if (!overTopBar) squad.DrawWindow(islandMap.IsIslandModalOpen());
    voiceBox.Draw();
    if (islandMap.HasOpenMissionBox())
      mapAlpha = std::max(0.0f, mapAlpha - FrameTimer::GetDelta() * 6.0f);
    else
      mapAlpha = (secondTransition.active || intro) ? f : 1.0f;
    // The closed mission's results screen over the dimmed map.
    if (resultScreen != nullptr) {
      islandMap.DrawDim(1.0f);
      missionPlayer->DrawBoard();
    }
    const bool tinted = mapAlpha < 1.0f;
    if (tinted) GL_PushTint(GL_Color(1, 1, 1, mapAlpha));
    DrawTopBar();
    squad.DrawOverlay(islandMap.IsIslandModalOpen());
    const bool optionsShown = !IsGamepad();
    optionsButton.SetActive(optionsShown);
    if (optionsShown) {
      Point at = GetImageLoc("options_menu");
      if (ScreenSizeX() < 1100) {
        at = Point(at.x - 5, at.y - 3);
        if (TimerShown()) at.y += 55;
      }
      optionsButton.SetPosition(at.x, at.y);
      optionsButton.SetSize(Point(40, 40));
      optionsButton.Draw();
      DrawTooltipShadow(optionsButton.GetRect());
      const ImageData* icon = gResourceControl.GetImage("ui/options.png");
      icon->Render(at.x + 20 - icon->texture->width / 2, at.y + 20 - icon->texture->height / 2,
                   false, kWhite);
    }
    if (tinted) GL_PopTint();
    if (overTopBar) squad.DrawWindow(islandMap.IsIslandModalOpen());
    DrawTips();
    if (tutorialAnim.IsOpen()) tutorialAnim.Draw();
  }
  if (optionsButton.IsHovered() && !IsTouch()) {
    const Point at = optionsButton.GetPosition();
    gMouse.SetTooltipKey(Point(at.x + 75, at.y + 15), "Menu");
  }
  if (intro) {
    GL_Translate(0.0f, -150.0f, 0.0f);
    gResourceControl.GetImage("strategy/waterbg_transition.png")
        ->RenderStretched(Point(0, 0), Point(ScreenSizeX(), 150), kWhite);
    GL_Translate(0.0f, static_cast<float>(-ScreenSizeY()), 0.0f);
    DrawHangarFake();
  }
  GL_PopMatrix();
  if (resultScreen != nullptr) resultScreen->DrawOverlay();
  if (confirmBox.IsOpen()) confirmBox.Draw();
}

// ---- Input --------------------------------------------------------------------------------------

// The islands at the bottom of the map between missions, and the top bar's focus on the pad.
bool GameMap::MapScreen::OnPointerMove(int x, int y) {
  map_.islandMap.OnMouseMove(x, y);
  return true;
}

void GameMap::MapScreen::OnPointerCovered() { map_.islandMap.OnPointerCovered(); }

bool GameMap::MapScreen::OnMouseButton(int state, int button) {
  if (state == FocusWindow::kPress && button == FocusWindow::kLeftButton) map_.ClickIslands();
  return true;
}

bool GameMap::MapScreen::OnKey(int state, int key) {
  // Escape has nothing to close here: the game's menu opens.
  if (IsEscape(state, key) || state == FocusWindow::kRelease) return false;
  map_.islandMap.OnKeyDown(key);
  return true;
}

bool GameMap::MapScreen::OnGamepadButton(int state, int button) {
  GameMap& m = map_;
  // The island map's unlock notice keeps the pad to itself.
  if (m.PadIslands(state, button)) return true;
  const int n = TimerShown() ? 5 : 4;
  int& focus = m.topBarFocus;
  if (button >= 11 && button <= 14 && state == 1) {
    focus = std::min(focus, n);
    if (button == 11 || button == 14) {
      if (focus == -1)
        focus = 0;
      else if (focus < n)
        ++focus;
      else
        focus = -1;
    } else {
      focus = focus == -1 ? n : focus - 1;
    }
    PlaySound("/ui/general/highlight_button", "", 0);
  } else if (button < 25 || button > 28) {
    focus = -1;
  }
  return true;
}

// The squad's buttons and the closed upgrade screen's tabs, over the islands.
bool GameMap::SquadButtonsScreen::OnPointerMove(int x, int y) {
  map_.squadHovered = map_.squad.OnMouseMove(x, y);
  return map_.squadHovered;
}

void GameMap::SquadButtonsScreen::OnPointerCovered() {
  map_.squadHovered = false;
  map_.squad.CoverButtons();
}

bool GameMap::SquadButtonsScreen::OnMouseButton(int state, int button) {
  // A button bound to a closed window's hotkey reaches the squad wherever the pointer is, as
  // the key does.
  if (IsHotkeyButton(button)) return map_.squad.OnMouseClick(state, button) || map_.squadHovered;
  if (!map_.squadHovered) return false;
  map_.squad.OnMouseClick(state, button);
  return true;
}

bool GameMap::SquadButtonsScreen::OnKey(int state, int key) {
  // Escape has nothing to close here; a closed squad window's hotkey opens it.
  return !IsEscape(state, key) && map_.squad.OnKey(state, key);
}

bool GameMap::SquadButtonsScreen::OnGamepadButton(int state, int button) {
  // The squad's closed windows take their buttons, and the islands see them too.
  map_.squad.OnControllerButton(state, button);
  return false;
}

// The island's mission box (or its preview): it takes every event while open.
bool GameMap::IslandScreen::OnPointerMove(int x, int y) {
  map_.islandMap.OnMouseMove(x, y);
  return true;
}

bool GameMap::IslandScreen::OnMouseButton(int state, int button) {
  GameMap& m = map_;
  if (state == FocusWindow::kPress && button == FocusWindow::kLeftButton) m.ClickIslands();
  // A right click closes it.
  if (state == FocusWindow::kPress && button == FocusWindow::kRightButton &&
      m.islandMap.HasOpenMissionBox())
    m.islandMap.CloseMissionBox();
  return true;
}

bool GameMap::IslandScreen::OnKey(int state, int key) {
  GameMap& m = map_;
  if (IsEscape(state, key)) {
    if (!m.islandMap.HasOpenMissionBox()) return false;
    m.islandMap.CloseMissionBox();
    return true;
  }
  if (state == FocusWindow::kPress) m.islandMap.OnKeyDown(key);
  return true;
}

bool GameMap::IslandScreen::OnGamepadButton(int state, int button) {
  map_.PadIslands(state, button);
  return true;
}

// The map's first tip: it covers what lies under it, takes a left press over it, and closes on a
// right press or Escape.
bool GameMap::TipScreen::OnPointerMove(int x, int y) { return map_.tips.front().MouseMove(x, y); }

bool GameMap::TipScreen::OnMouseButton(int state, int button) {
  TipBox& tip = map_.tips.front();
  if (state != FocusWindow::kPress) return false;
  if (button == FocusWindow::kRightButton) {
    tip.Close();
    return true;
  }
  return button == FocusWindow::kLeftButton && tip.MouseClick();
}

bool GameMap::TipScreen::OnKey(int state, int key) {
  TipBox& tip = map_.tips.front();
  if (!IsEscape(state, key) || !tip.IsVisible()) return false;
  tip.Close();
  return true;
}

// An open squad window takes every event: Escape closes the upgrade screen, or keeps a name
// being typed on it.
bool GameMap::SquadScreen::OnPointerMove(int x, int y) {
  map_.squad.OnMouseMove(x, y);
  return true;
}

bool GameMap::SquadScreen::OnMouseButton(int state, int button) {
  map_.squad.OnMouseClick(state, button);
  return true;
}

bool GameMap::SquadScreen::OnWheel(int steps) {
  map_.squad.OnWheel(steps);
  return true;
}

bool GameMap::SquadScreen::OnKey(int state, int key) {
  map_.squad.OnKey(state, key);
  return true;
}

bool GameMap::SquadScreen::OnGamepadButton(int state, int button) {
  map_.squad.OnControllerButton(state, button);
  return true;
}

// The running mission takes every event; an Escape that it leaves opens the game's menu.
bool GameMap::MissionScreen::OnPointerMove(int, int) {
  map_.missionPlayer->UpdateCursor(false);
  return true;
}

bool GameMap::MissionScreen::OnMouseButton(int state, int button) {
  map_.missionPlayer->OnMouseButton(state, button);
  return true;
}

bool GameMap::MissionScreen::OnWheel(int steps) {
  map_.missionPlayer->OnWheel(steps);
  return true;
}

bool GameMap::MissionScreen::OnKey(int state, int key) {
  return map_.missionPlayer->OnKey(state, key) || !IsEscape(state, key);
}

bool GameMap::MissionScreen::OnGamepadButton(int state, int button) {
  map_.missionPlayer->OnGamepadButton(state, button);
  return true;
}

bool GameMap::MissionScreen::OnTouch(int kind, int x, int y) {
  map_.missionPlayer->OnTouch(false, kind, x, y);
  return true;
}

bool GameMap::MissionScreen::OnTouchMove(int x, int y) {
  map_.missionPlayer->OnPointerMove(x, y);
  return true;
}

// The finished mission's results take every event but Escape, which opens the game's menu.
bool GameMap::ResultsScreen::OnPointerMove(int x, int y) {
  map_.resultScreen->OnMouseMove(x, y);
  return true;
}

bool GameMap::ResultsScreen::OnMouseButton(int state, int button) {
  if (state == FocusWindow::kPress && button == FocusWindow::kLeftButton)
    map_.resultScreen->OnClick();
  return true;
}

bool GameMap::ResultsScreen::OnKey(int state, int key) { return !IsEscape(state, key); }

bool GameMap::ResultsScreen::OnGamepadButton(int state, int button) {
  map_.resultScreen->OnGamepadButton(state, button);
  return true;
}

// The top bar and the options button, over the map and the results: they follow the pointer
// (taking none of it, except during the run's slide-in, when nothing under it does), the options
// button takes its press, and START asks for the game's menu.
bool GameMap::TopBarScreen::OnPointerMove(int x, int y) {
  GameMap& m = map_;
  if (m.introTransition.active) return true;
  m.optionsButton.OnMouseMove(x, y);
  m.squad.GetMeter().OnMouseMove(x - m.topBarPos.x, y - m.topBarPos.y);
  m.peopleButton.OnMouseMove(x - m.topBarPos.x - m.peopleOffset, y - m.topBarPos.y);
  m.timerButton.OnMouseMove(x - m.topBarPos.x - m.peopleOffset, y - m.topBarPos.y);
  m.powerBar.MouseMove(x - m.topBarPos.x, y - m.topBarPos.y);
  return false;
}

bool GameMap::TopBarScreen::OnMouseButton(int state, int button) {
  if (!map_.optionsButton.IsHovered()) return false;
  if (state == FocusWindow::kPress && button == FocusWindow::kLeftButton) map_.menuRequested = true;
  return true;
}

bool GameMap::TopBarScreen::OnGamepadButton(int state, int button) {
  if (state == FocusWindow::kPress && button == kStartButton) map_.menuRequested = true;
  return false;
}

void GameMap::ClickIslands() {
  const bool wasOpen = islandMap.HasOpenMissionBox();
  islandMap.OnClick();
  if (!wasOpen && islandMap.HasOpenMissionBox() && squad.GetCores() > 0)
    squad.GetMeter().ShowCoresAlert();
}

bool GameMap::PadIslands(int state, int button) {
  const bool wasOpen = islandMap.HasOpenMissionBox();
  const bool noticeTook = islandMap.OnControllerButton(state, button);
  if (!wasOpen && islandMap.HasOpenMissionBox() && squad.GetCores() > 0)
    squad.GetMeter().ShowCoresAlert();
  return noticeTook;
}

bool GameMap::OnMouseMove(int x, int y) {
  frontWindows_.PointerMove(x, y);
  return true;
}

bool GameMap::OnMouseClick(int state, int button) {
  frontWindows_.MouseButton(state, button);
  return true;
}

bool GameMap::OnWheel(int steps) {
  frontWindows_.Wheel(steps);
  return true;
}

bool GameMap::OnTouch(int kind, int x, int y) {
  frontWindows_.Touch(kind, x, y);
  return true;
}

bool GameMap::OnPointerMove(int x, int y) {
  frontWindows_.TouchMove(x, y);
  return true;
}

bool GameMap::OnKey(int state, int key) { return frontWindows_.Key(state, key); }

bool GameMap::TakeEscape() { return OnKey(FocusWindow::kPress, SDLK_ESCAPE); }

bool GameMap::OnControllerButton(int state, int button) {
  frontWindows_.GamepadButton(state, button);
  return true;
}
