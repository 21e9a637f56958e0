// The run-end screen of the main menu: a panel grows over the dimmed map of the finished run
// with its title, the cards of the pilots offered as the next run's time traveller (or the
// notice that there is none), and the run's statistics.
#include <string>

#include "app/language_text.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "menus/main_menu.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "render/geometry_draw.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad.h"
#include "ui/gamepad_glyphs.h"
#include "ui/tooltip_shadow.h"
#include "units/pilot.h"

namespace {

constexpr GL_Color kWhite(255, 255, 255, 1);
constexpr GL_Color kPanelFill(13, 15, 23, 1);
constexpr GL_Color kFrame(73, 92, 121, 1);
constexpr GL_Color kChosenFrame(217, 235, 200, 1);
constexpr int kCardSize = 122;
constexpr int kTitleFont = 18;
constexpr int kNameFont = 12;  // the pilots' names on their cards
constexpr int kGamepadA = 0;
constexpr int kLeftShoulder = 9;

std::string Text(const std::string& key) { return GetText(key, "", "", ""); }

// The finished run's statistics, from the current profile.
struct RunStatistics {
  int score = 0;
  int seconds = 0;
  int islands = 0;
};

// Without a current profile only the fallback score is known, and time and islands stay 0. The
// cast drops the fraction of the profile's time, so 125.9 becomes 125.
RunStatistics StatisticsOfRun(int fallbackScore) {
  RunStatistics s;
  s.score = fallbackScore;
  if (HasCurrentProfile()) {
    const Profile& profile = GetProfile("");
    s.score = profile.GetGameScore();
    s.seconds = static_cast<int>(profile.GetGameTime());
    s.islands = profile.GetGameIslands();
  }
  return s;
}

}  // namespace

// Returns a text key, which DrawGameOver looks up. The win is tested first, so a won run keeps its
// title even with no traveller on offer.
std::string MainMenu::GetGameOverTitle() const {
  if (gameOverKind_ == RunEnd::kWon) return "Gameover_Saved";
  return travellers_.empty() ? "Gameover_Over" : "Gameover_Timeline";
}

// Each call also advances the opening animation, rebuilds the card rectangles and may place the
// confirm button. Later layers cover earlier ones, so the order of drawing matters.
void MainMenu::DrawGameOver() {
  const int w = ScreenSizeX();
  const int h = ScreenSizeY();
  const int cx = w / 2;
  const int cy = h / 2;
  const int f = g_FontControl.GetFontStyle("TooltipText", 0);
  const bool gamepad = IsGamepad();
  const bool victory = gameOverKind_ == RunEnd::kWon;

  // Progress is read on both sides of the update so that the sound plays just on the call that
  // crosses 0.05: from 0.03 to 0.08 it plays, from 0.08 to 0.13 it does not.
  const float prev = gameOverTracker_.GetProgress(-1.0f);
  gameOverTracker_.Update();
  const float p = gameOverTracker_.GetProgress(-1.0f);
  if (victory && prev <= 0.05f && p > 0.05f) PlaySound("/ui/map/window_open", "", -1);

  DrawRect2D(Rect2D(0, 0, w, h), GL_Color(0, 0, 0, 0.65f * p));
  if (victory) EndingSequence::DrawBackdrop(false);
  // The extra 50 pixels make room for the gamepad hints under the cards, which push the statistics
  // down by as much.
  const int panelHeight = gamepad && !travellers_.empty() ? 450 : 400;
  // At p = 1 the frame starts at -1 and is w + 2 wide, so its left and right edges fall just
  // outside the screen.
  DrawRectOutline(-1, cy - 200, static_cast<int>(static_cast<float>(w + 2) * p), panelHeight, 1,
                  kFrame, kPanelFill);

  // Fades in all that follows with p, up to the GL_PopTint at the end; a return added in between
  // would leave the tint on the stack.
  GL_PushTint(GL_Color(1.0f, 1.0f, 1.0f, p));
  PrintStringCentered(kTitleFont, Point(cx, cy - 166), Text(GetGameOverTitle()), kWhite);

  // When no choice is pending the list stays empty, so the card count below is 0 and no card index
  // passes the range checks.
  pilotCardRects_.clear();
  if (travellerChoicePending_) {
    if (!travellers_.empty()) {
      // Under the cards and the names beneath them.
      PrintStringCentered(f + 2, Point(cx, cy + 36), Text("Gameover_Instructions"), kWhite);
      const int count = static_cast<int>(travellers_.size());
      const int step = count >= 6 ? 125 : 140;
      // Three cards use step 140 and start 210 left of the centre, at cx - 210, cx - 70 and cx +
      // 70; six use step 125 and start at cx - 375.
      const int x = cx - static_cast<int>(0.5 * step * count);
      for (int i = 0; i < count; ++i) {
        // The rectangle has to be stored before the card is drawn, because DrawPilotCard looks it
        // up by index and throws when it is not there.
        pilotCardRects_.push_back(Rect2D(x + i * step, cy - 121, kCardSize, kCardSize));
        DrawPilotCard(i);
      }
    } else {
      PrintStringCentered(f + 2, Point(cx, cy - 81), Text("Gameover_NoPilots"), kWhite);
      if (IsTouchMode())
        PrintStringCentered(10, Point(cx, cy - 46), Text("Gameover_ClickAnywhere_Touch"), kWhite);
      else if (!gamepad)
        PrintStringCentered(10, Point(cx, cy - 46), Text("Gameover_ClickAnywhere"), kWhite);
    }
  }

  // The statistics hang from this height. Their dividing line falls at cy + 64, just where the
  // card hints go with a gamepad, so in that case it moves to cy + 114.
  int top = cy - 166;
  if (gamepad) {
    if (!travellers_.empty()) {
      DrawTextLines(Point(cx, cy + 64),
                    {GlyphTextLine(kGamepadA, Text("Gamepad_Select")),
                     GlyphTextLine(kLeftShoulder, Text("Gamepad_Info"))},
                    true, -1);
      top = cy - 116;
    } else {
      DrawTextLines(Point(cx, cy - 16),
                    {GlyphTextLine(kGamepadA, Text("Gamepad_Return_To_Main_Menu"))}, true, -1);
    }
  }

  const RunStatistics stats = StatisticsOfRun(gameOverScore_);
  GL_DrawLine(2, PointF(cx - 100.0f, top + 230.0f), PointF(cx + 100.0f, top + 230.0f), kFrame,
              kFrame);
  PrintStringCentered(kTitleFont, Point(cx, top + 250),
                      GetText("Gameover_Civilians", std::to_string(stats.score), "", ""), kWhite);
  PrintStringCentered(
      f + 2, Point(cx, top + 300),
      GetText("Gameover_Time", GetTimeString(true, static_cast<float>(stats.seconds)), "", ""),
      kWhite);
  PrintStringCentered(f + 2, Point(cx, top + 325),
                      GetText("Gameover_Islands", std::to_string(stats.islands), "", ""), kWhite);

  // The information box beside a card, moved left near the right edge.
  auto infoBox = [&](int card) {
    const Rect2D& r = pilotCardRects_[static_cast<std::size_t>(card)];
    // On a screen 1280 wide, a card at x = 950 gives 1105, which is beyond 1080, so the box moves
    // to 705, left of the card.
    Point at(r.x + 155, r.y - 20);
    if (at.x > w - 200) at.x -= 400;
    infoBoxAnchor_ = at;
    Rect2D placed;
    travellers_[static_cast<std::size_t>(card)]->DrawInfoBox(placed, at, false, false);
  };
  infoBoxAnchor_ = Point(-1, -1);
  const int cards = static_cast<int>(pilotCardRects_.size());
  if (travellerChoicePending_) {
    if (touchSelectedCard_ >= 0 && touchSelectedCard_ < cards) {
      // This second dimming covers the cards too, so the selected one is drawn again on top of it,
      // followed by its box and button.
      DrawRect2D(Rect2D(0, 0, w, h), GL_Color(0, 0, 0, 0.8f));
      DrawPilotCard(touchSelectedCard_);
      infoBox(touchSelectedCard_);
      const Rect2D& r = pilotCardRects_[static_cast<std::size_t>(touchSelectedCard_)];
      const Rect2D button(r.x, r.y + r.h + 10, r.w, 50);
      travellerConfirmButton_.SetPosition(button.x, button.y);
      travellerConfirmButton_.SetSize(Point(button.w, button.h));
      DrawTooltipShadow(button);
      travellerConfirmButton_.SetText("Gamepad_Select");
      travellerConfirmButton_.SetFont(FitFontToWidth(kTitleFont, Text("Gamepad_Select"), r.w - 10));
      travellerConfirmButton_.Draw();
    } else if (chosenCard_ >= 0 && chosenCard_ < cards &&
               (!gamepad || gGamepad.IsLeftShoulderDown())) {
      // With a gamepad the box shows only while the left shoulder is held. A touch selection takes
      // precedence over the chosen card.
      infoBox(chosenCard_);
    }
  }
  GL_PopTint();
}

// The index serves both the rectangles and the travellers, which therefore have to keep the same
// order.
void MainMenu::DrawPilotCard(int index) {
  const Rect2D& r = pilotCardRects_.at(static_cast<std::size_t>(index));
  travellers_.at(static_cast<std::size_t>(index))->DrawPortrait(Point(r.x, r.y), 2);
  DrawRectOutline(r.x - 5, r.y - 5, r.w + 10, r.h + 10, 5, kPanelFill, COLOR_NONE);
  const GL_Color frame =
      index == chosenCard_ || index == touchSelectedCard_ ? kChosenFrame : kFrame;
  DrawRectOutline(r.x, r.y, r.w, r.h, 1, frame, COLOR_NONE);
  DrawRectOutline(r.x + 2, r.y + 2, r.w - 4, r.h - 4, 2, frame, COLOR_NONE);
  // The pilot's name under the card, clear of the portrait, so that the player knows whom the
  // card stands for without pointing at it.
  Pilot& pilot = *travellers_.at(static_cast<std::size_t>(index));
  const std::string name = pilot.GetFittedName(1, kNameFont, r.w);
  PrintStringCenteredOutlined(kNameFont, Point(r.x + r.w / 2, r.y + r.h + 8), name, kWhite,
                              COLOR_BLACK);
}
