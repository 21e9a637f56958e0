/*
 * Lays out and draws the statistics window anew in each frame and turns input into changes of a
 * few fields. selectedGame_ and gamepadSelection_ decide whether a panel shows a list, a record or
 * one game's details, so a handler only sets them and the next Draw shows the result. Each handler
 * first passes its event to an open embedded window and stops there. The squad chooser reports
 * back through Draw, which collects its choice at the end of the frame. Open has to come first,
 * since tracker_ is null until then.
 */
#include "menus/stats_window.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "progress/stat_tracker.h"
#include "render/gl_primitives.h"
#include "sound/sound.h"
#include "text/text_tables.h"
#include "ui/button.h"
#include "ui/gamepad.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "ui/window_header.h"

namespace {

constexpr GL_Color kPanelFill(24, 28, 41, 1);
constexpr GL_Color kGamepadFocus(217, 199, 136, 1);

std::string Text(const std::string& key) { return GetText(key, "", "", ""); }

}  // namespace

std::string FormatStatNumber(int n) {
  return n < 100000 ? std::to_string(n) : std::string("99999+");
}

StatScreen::StatScreen() {
  for (int i = 0; i < kRows; ++i) rowButtons_.emplace_back("stat_button");
  // These point at members of this same object, so a StatScreen must not be copied or moved.
  subWindows_ = {&squadChooser_, &pilotChooser_};
  const Point squadSize = squadButton_.GetSize();
  const Point pilotSize = pilotButton_.GetSize();
  squadButtonSize_ = squadSize;
  pilotButtonSize_ = pilotSize;
}

StatScreen::~StatScreen() = default;

int StatScreen::GetFilter() const { return filterToggle_.IsChecked() ? filterSquad_ : -1; }

FocusWindow* StatScreen::OpenSubWindow() {
  for (FocusWindow* window : subWindows_)
    if (window->IsOpen()) return window;
  return nullptr;
}

void StatScreen::Open() {
  pilotChooser_.BuildList();
  // Fetched at each opening, because the current profile may have changed since the last one.
  tracker_ = &GetProfile("").GetStatTracker();
  FocusWindow::Open();
  gamepadSelection_ = -1;
  // The emblems for 2, 3 and 4 islands are made at the first opening only; later openings reuse
  // them.
  if (victoryEmblems_.empty())
    for (int islands = 2; islands <= 4; ++islands)
      victoryEmblems_.emplace_back("Victory_" + std::to_string(islands));
  selectedGame_ = -1;
}

// ---- The frame ----

void StatScreen::Draw() {
  const bool gamepad = IsGamepad();
  DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
           GL_Color(0, 0, 0, 0.85f));
  const Rect2D r = windowBox_.GetRect();
  DrawWindowHeader(r, Text("Stats_Header"), "", 0);
  DrawRectOutline(r, 2, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);

  const Point o(r.x + 20, r.y + 30);
  // Three equal columns with margins and gaps of 20 px: a 980 wide window gives (980 - 80) / 3 =
  // 300 each.
  const int cw = (r.w - 80) / 3;
  const int ch = r.h - 50;
  const Rect2D left(o.x, o.y, cw, ch);
  const Rect2D squad(o.x + cw + 20, o.y, cw, 295);
  // Squad and pilot panels have fixed heights and end 530 px below o.y, while the outer columns
  // follow the window. They end level only when the window is 580 high.
  const Rect2D pilot(o.x + cw + 20, o.y + 325, cw, 205);
  const Rect2D totals(o.x + 2 * cw + 40, o.y, cw, r.h - 50);
  totalsRect_ = totals;
  for (const Rect2D& panel : {left, squad, pilot, totals})
    DrawRectOutline(panel, 2, COLOR_BLUE_LIGHT, kPanelFill);

  listButton_.SetActive(selectedGame_ != -1);
  if (selectedGame_ == -1)
    DrawTopGames(left);
  else
    DrawGameDetail(left);
  DrawTotals(totals);

  // The highlighted game's details take the whole middle column, so the squad and pilot panels are
  // not drawn then.
  if (gamepad && gamepadSelection_ != -1) {
    const Rect2D detail(squad.x, o.y, cw, r.h - 50);
    DrawRectOutline(detail, 2, kGamepadFocus, kPanelFill);
    DrawGameDetail(detail);
  } else {
    DrawSquadPanel(squad);
    DrawPilotPanel(pilot);
  }

  if (gamepad) {
    DrawTextLines(Point(r.x + r.w / 2, r.y + r.h + 25),
                  {GlyphTextLine(kButtonDpad, Text("Gamepad_Top_Scores")),
                   GlyphTextLine(kButtonB, Text("Gamepad_Close"))},
                  true, -1);
  } else {
    doneButton_.SetText("Stats_Done");
    const Rect2D done = doneButton_.GetRect();
    doneButton_.SetPosition(r.x + r.w - done.w, r.y + r.h - 1);
    doneButton_.Draw();
  }

  for (FocusWindow* window : subWindows_)
    if (window->IsOpen()) window->Draw();

  const int chosen = squadChooser_.TakeChoice();
  // selectedGame_ is an index into the listed games, so it is dropped before another squad can
  // change that list. Choosing the same squad again keeps the open details.
  if (chosen != -1 && chosen != filterSquad_) {
    selectedGame_ = -1;
    filterSquad_ = chosen;
  }
}

// ---- Input ----

bool StatScreen::OnMouseMove(int x, int y) {
  if (!isOpen_) return false;
  if (FocusWindow* window = OpenSubWindow()) {
    window->OnMouseMove(x, y);
    return true;
  }
  doneButton_.OnMouseMove(x, y);
  listButton_.OnMouseMove(x, y);
  squadButton_.OnMouseMove(x, y);
  pilotButton_.OnMouseMove(x, y);
  for (KaijuButton& row : rowButtons_) row.OnMouseMove(x, y);
  filterToggle_.OnMouseMove(x, y);
  return true;
}

bool StatScreen::OnMouseButton(int state, int button) {
  if (!isOpen_) return false;
  if (FocusWindow* window = OpenSubWindow()) {
    window->OnMouseButton(state, button);
    return true;
  }
  if (state != kPress || button != kLeftButton) return true;
  const Point pointer = gMouse.GetPosition();
  // A press outside the window closes it just as the Done button does.
  if (!windowBox_.GetRect().Contains(pointer.x, pointer.y, true) || doneButton_.IsHovered())
    Close();
  for (int i = 0; i < kRows; ++i) {
    if (!rowButtons_[static_cast<std::size_t>(i)].IsHovered()) continue;
    PlaySound(Button::kConfirmSound, "", -1);
    selectedGame_ = i;
  }
  filterToggle_.OnMouseButton(state, button);
  if (listButton_.IsHovered()) {
    PlaySound(Button::kConfirmSound, "", -1);
    selectedGame_ = -1;
  }
  if (squadButton_.IsHovered()) {
    PlaySound(Button::kConfirmSound, "", -1);
    squadChooser_.Open();
  }
  if (pilotButton_.IsHovered()) {
    PlaySound(Button::kConfirmSound, "", -1);
    pilotChooser_.OpenFor(PilotScreen::kStatistics);
  }
  return true;
}

bool StatScreen::OnKey(int state, int key) {
  if (!isOpen_) return false;
  if (FocusWindow* window = OpenSubWindow()) {
    window->OnKey(state, key);
    return true;
  }
  if (state == kPress && (key == SDLK_ESCAPE || key == SDLK_AC_BACK)) Close();
  return true;
}

bool StatScreen::OnGamepadButton(int state, int button) {
  if (!isOpen_) return false;
  if (FocusWindow* window = OpenSubWindow()) {
    window->OnGamepadButton(state, button);
    return true;
  }
  if (state != kPress) return true;
  switch (button) {
    case kButtonA:
      // While a game is highlighted, A, B and Y only remove the highlight. Closing with B
      // therefore takes two presses from there.
      if (gamepadSelection_ == -1)
        squadChooser_.Open();
      else
        gamepadSelection_ = -1;
      break;
    case kButtonB:
      if (gamepadSelection_ == -1)
        Close();
      else
        gamepadSelection_ = -1;
      break;
    case kButtonX:
      filterToggle_.SetChecked(!filterToggle_.IsChecked());
      PlaySound(Button::kConfirmSound, "", -1);
      // Changing the filter changes which games are listed, so the highlighted index would no
      // longer mean the same game.
      gamepadSelection_ = -1;
      break;
    case kButtonY:
      if (gamepadSelection_ == -1)
        pilotChooser_.OpenFor(PilotScreen::kStatistics);
      else
        gamepadSelection_ = -1;
      break;
    case kButtonDirDown:
    case kButtonDirUp: {
      // The highlight cycles through the games and -1, no highlight. With three games, down goes
      // -1, 0, 1, 2, -1 and up goes -1, 2, 1, 0, -1. With an empty list both give -1 again, so
      // nothing changes and no sound plays.
      int next = 0;
      if (button == kButtonDirDown)
        next = gamepadSelection_ + 1 < listedCount_ ? gamepadSelection_ + 1 : -1;
      else
        next = gamepadSelection_ == -1 ? listedCount_ - 1 : gamepadSelection_ - 1;
      if (next != gamepadSelection_) {
        gamepadSelection_ = next;
        PlaySound(Button::kHoverSound, "", -1);
      }
      break;
    }
    default:
      break;
  }
  return true;
}
