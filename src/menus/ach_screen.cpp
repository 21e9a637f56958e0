/*
 * Shows the profile's achievements as icon buttons and handles mouse, keyboard and gamepad input
 * over them. Populate has to run first: it fills achButtons_, whose index order ties the methods
 * together, with three buttons for each entry of SquadList followed by the scripts' general ones.
 * Draw lays out the current view and so sets the positions, active states and tab rectangles that
 * the input methods rely on. Input in turn changes view_, gamepadSelection_ and infoHeld_ or
 * closes the window, and the next Draw shows the result.
 */
#include "menus/ach_screen.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cstdlib>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "progress/achievement_catalogue.h"
#include "render/gl_primitives.h"
#include "render/image_data.h"
#include "script/lua_env.h"
#include "script/lua_list_readers.h"
#include "sound/sound.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/button.h"
#include "ui/gamepad.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "ui/tooltip_shadow.h"
#include "ui/ui_box.h"
#include "ui/window_header.h"

namespace {

constexpr GL_Color kBoxFill(24, 28, 41, 1);
constexpr int kTitleFont = 12;
constexpr int kLockedFont = 10;
constexpr int kTabFont = 18;
constexpr int kGroupCount = 5;
constexpr int kGroupSize = 5;
// Fifteen squads with three buttons each; this must agree with SquadList and kFirstGeneral, or the
// general indices shift.
constexpr int kSquadButtons = 45;

std::string Text(const std::string& key) { return GetText(key, "", "", ""); }

// The result lies in 0 to d - 1 for a negative a as well: Mod(-1, 12) is 11, where plain % would
// give -1.
int Mod(int a, int d) { return ((a % d) + d) % d; }

}  // namespace

// A squad's place in this list, not its number, decides its buttons: squad 11 stands at place 10
// and owns buttons 30 to 32.
const std::vector<int>& AchScreen::SquadList() {
  static const std::vector<int> squads = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15};
  return squads;
}

AchScreen::AchScreen() = default;

AchScreen::~AchScreen() {
  while (!achButtons_.empty()) achButtons_.pop_back();
}

void AchScreen::Populate(AchScreenForm form) {
  form_ = form;
  view_ = form == AchScreenForm::kFull ? AchView::kSquads : AchView::kGeneral;
  gamepadSelection_ = 0;
  if (IsGamepad()) gamepadSelection_ = view_ == AchView::kGeneral ? kFirstGeneral : 0;
  while (!achButtons_.empty()) achButtons_.pop_back();
  // The order of these two loops fixes the indices used by drawing, tooltips and gamepad steps, so
  // the squad buttons have to come before the general ones.
  for (int squad : SquadList())
    for (int n = 1; n <= 3; ++n)
      achButtons_.push_back(
          std::make_unique<AchButton>(GetSquadKey(squad) + "_" + std::to_string(n)));
  for (const std::string& id : CallLuaFunctionStringList(gActiveLua, "Achievement_Generals"))
    achButtons_.push_back(std::make_unique<AchButton>(id));
  // The first button's own size is kept here and given to all buttons in Draw; 1 by 1 stands in
  // when there are none.
  buttonSize_ = Point(1, 1);
  if (!achButtons_.empty()) {
    const Rect2D r = achButtons_.front()->GetRect();
    buttonSize_ = Point(r.w, r.h);
  }
  Open();
}

std::string AchScreen::GetTitle(AchView view) const {
  std::string title = Text("Hangar_Achievements_Title");
  if (form_ == AchScreenForm::kFull)
    title += ": " + Text(view == AchView::kGeneral ? "Ach_Global" : "Button_MainSquads");
  return title;
}

bool AchScreen::IsActiveAt(int index) const {
  return index >= 0 && index < static_cast<int>(achButtons_.size()) &&
         achButtons_[static_cast<std::size_t>(index)]->IsActive();
}

// The order of the tests matters. Indices up to 45 are plain, then the id test catches its button
// wherever it stands after that, then 46 to 54 show progress, and only from 55 on does the form
// decide.
AchLook AchScreen::GetTooltipLook(int index) const {
  if (index < kFirstGeneral + 1) return AchLook::kPlain;
  if (index < static_cast<int>(achButtons_.size()) &&
      achButtons_[static_cast<std::size_t>(index)]->GetId() == "Global_Pilot_Unlocked")
    return AchLook::kProgress;
  if (index < kFirstGeneral + 10) return AchLook::kProgress;
  switch (form_) {
    case AchScreenForm::kInRun:
      return AchLook::kProgress;
    case AchScreenForm::kUnopened:
      return AchLook::kCoins;
    case AchScreenForm::kFull:
      return AchLook::kPlain;
  }
  return AchLook::kPlain;
}

// ---- Drawing ----

void AchScreen::Draw() {
  const bool gamepad = IsGamepad();
  DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
           GL_Color(0, 0, 0, 0.85f));
  // Both tabs start inactive, and DrawTabs turns them on again in the full form only.
  squadsTab_.SetActive(false);
  generalTab_.SetActive(false);
  const Rect2D box = windowBox_.GetRect();
  // The visible frame ends 100 above the bottom of the window box, which leaves a strip for the
  // tabs and the done button. Clicks in that strip still count as inside the window.
  frameRect_ = Rect2D(box.x, box.y, box.w, box.h - 100);
  const Rect2D& f = frameRect_;
  DrawWindowHeader(Rect2D(f.x, f.y - 10, f.w, f.h), GetTitle(view_), "", 0);
  DrawUiRect(f);
  DrawTooltipShadow(f);
  const Point base =
      form_ == AchScreenForm::kFull ? Point(f.x + 35, f.y + 30) : Point(f.x + 40, f.y + 15);

  if (gamepad) {
    // The selection is -1 after a frame drawn without a gamepad, so a pad taken up again needs a
    // starting index. In the in-run form that is 30, the lowest index its d-pad handling accepts.
    if (gamepadSelection_ == -1) gamepadSelection_ = form_ == AchScreenForm::kInRun ? 30 : 0;
  } else {
    gamepadSelection_ = -1;
  }
  for (std::size_t i = 0; i < achButtons_.size(); ++i) {
    AchButton& button = *achButtons_[i];
    button.SetSize(buttonSize_);
    // Buttons are first parked off screen; the view drawn below then places its own, so those of
    // the other view keep no old position under the pointer.
    button.SetPosition(-100, -100);
    button.SetSelected(static_cast<int>(i) == gamepadSelection_);
  }
  if (view_ == AchView::kGeneral)
    DrawGeneralView(base);
  else
    DrawSquadView(base);
  DrawTabs();

  if (gamepad) {
    DrawTextLines(Point(f.x + f.w - 150, f.y + f.h + 20),
                  {GlyphTextLine(kButtonLeftShoulder, Text("Gamepad_Info")),
                   GlyphTextLine(kButtonB, Text("Gamepad_Close"))},
                  false, -1);
  } else {
    doneButton_.SetLarge(true);
    doneButton_.SetText("Stats_Done");
    const Rect2D done = doneButton_.GetRect();
    doneButton_.SetPosition(f.x + f.w - done.w, f.y + f.h - 1);
    doneButton_.Draw();
  }

  // Tooltips come last so that they lie over the icons, tabs and done button. With a gamepad they
  // show only while the left shoulder button is held.
  if (infoHeld_ || !gamepad)
    for (std::size_t i = 0; i < achButtons_.size(); ++i)
      achButtons_[i]->DrawTooltip(GetTooltipLook(static_cast<int>(i)), Point(-1, -1), false);
}

void AchScreen::DrawGeneralView(Point base) {
  const Point first(base.x + 90, base.y + 25);
  // Two rows of two boxes, with the fifth centred beneath them. The steps of 394 and 128 are the
  // box size of 369 by 103 plus a gap of 25.
  const Point corners[kGroupCount] = {
      first, Point(first.x + 394, first.y), Point(first.x, first.y + 128),
      Point(first.x + 394, first.y + 128), Point(first.x + 196, first.y + 256)};
  const AchLook mark = form_ == AchScreenForm::kFull ? AchLook::kCoins : AchLook::kProgress;
  for (int g = 0; g < kGroupCount; ++g) {
    const Rect2D group(corners[g].x, corners[g].y, 369, 103);
    DrawRectOutline(group, 2, COLOR_BLUE_LIGHT, kBoxFill);
    PrintStringCentered(kTitleFont, Point(group.x + 184, group.y + 9),
                        Text("Ach_General_" + std::to_string(g + 1)), COLOR_WHITE);
    for (int i = 0; i < kGroupSize; ++i) {
      // Button 3 of group 2 is 45 + 5 * 2 + 3 = 58. A script list with fewer than 25 entries ends
      // the group early.
      const std::size_t index = static_cast<std::size_t>(kFirstGeneral + kGroupSize * g + i);
      if (index >= achButtons_.size()) break;
      AchButton& button = *achButtons_[index];
      button.SetPosition(group.x + 8 + 72 * i, group.y + 30);
      button.DrawAchievement(mark, 1);
    }
  }
}

void AchScreen::DrawSquadView(Point base) {
  const Profile& profile = GetProfile("");
  const std::vector<int>& squads = SquadList();
  for (std::size_t d = 0; d < squads.size(); ++d) {
    // Four squads fill a row, so the fifteenth (d = 14) lands in row 3, column 2.
    const int row = static_cast<int>(d) / 4;
    const int column = static_cast<int>(d) % 4;
    // The last row holds three squads and is moved half a box to the right.
    const int rowX = row == 3 ? base.x + 114 : base.x;
    const Rect2D squadBox(rowX + 238 * column, base.y + 108 * row, 228, 103);
    DrawRectOutline(squadBox, 2, COLOR_BLUE_LIGHT, kBoxFill);
    PrintStringCentered(kTitleFont, Point(squadBox.x + 114, squadBox.y + 9),
                        GetSquadTitle(squads[d]), COLOR_WHITE);
    const bool unlocked = profile.IsSquadUnlocked(squads[d]);
    for (int i = 0; i < 3; ++i) {
      const std::size_t index = 3 * d + static_cast<std::size_t>(i);
      if (index >= achButtons_.size()) break;
      AchButton& button = *achButtons_[index];
      if (unlocked) {
        button.SetPosition(squadBox.x + 8 + 72 * i, squadBox.y + 30);
        button.DrawAchievement(AchLook::kCoins, 1);
      } else {
        // An inactive button is skipped by mouse movement and by StepSelection, so a locked squad
        // cannot be selected.
        button.SetActive(false);
      }
    }
    if (!unlocked)
      PrintStringCentered(kLockedFont, Point(squadBox.x + 114, squadBox.y + 51),
                          Text("ArchScreen_Squad_Locked"), COLOR_BLUE_LIGHT);
  }
}

void AchScreen::DrawTabs() {
  if (form_ != AchScreenForm::kFull) return;
  const bool gamepad = IsGamepad();
  squadsTab_.SetActive(true);
  generalTab_.SetActive(true);
  squadsTab_.SetSelected(view_ == AchView::kSquads);
  generalTab_.SetSelected(view_ == AchView::kGeneral);
  const int height = doneButton_.GetRect().h;
  int x = frameRect_.x;
  const int y = frameRect_.y + frameRect_.h - 1;
  for (KaijuButton* tab : {&squadsTab_, &generalTab_}) {
    tab->SetFont(kTabFont);
    // The width follows the translated text plus 40 of padding, and a gamepad adds 100 for the
    // glyph: text 120 wide gives a tab of 160, or 260 with the glyph. The next tab starts where
    // this one ends.
    const int width = static_cast<int>(GetTextSize(kTabFont, 10000, tab->GetDisplayText()).x) + 40 +
                      (gamepad ? 100 : 0);
    tab->SetWidth(width);
    tab->SetHeight(height);
    tab->SetPosition(x, y);
    tab->Draw();
    x += width;
  }
  if (gamepad) {
    if (ImageData* glyph = GetGamepadButtonImage(kButtonX))
      glyph->Render(Point(squadsTab_.GetRect().x + 30, squadsTab_.GetRect().y + 30), false,
                    COLOR_WHITE);
    if (ImageData* glyph = GetGamepadButtonImage(kButtonY))
      glyph->Render(Point(generalTab_.GetRect().x + 30, generalTab_.GetRect().y + 30), false,
                    COLOR_WHITE);
  }
}

// ---- Input ----

bool AchScreen::OnMouseMove(int x, int y) {
  if (!isOpen_) return false;
  for (const std::unique_ptr<AchButton>& button : achButtons_)
    if (button->IsActive()) button->OnMouseMove(x, y);
  squadsTab_.OnMouseMove(x, y);
  generalTab_.OnMouseMove(x, y);
  doneButton_.OnMouseMove(x, y);
  return true;
}

// The tabs and the done button are matched by the hover state left by OnMouseMove, not by a
// position in the click. An open window reports every mouse button event as handled, whatever it
// hit.
bool AchScreen::OnMouseButton(int state, int button) {
  if (!isOpen_) return false;
  if (state != kPress || button != kLeftButton) return true;
  if (squadsTab_.IsHovered()) {
    if (view_ == AchView::kGeneral) {
      PlaySound(Button::kConfirmSound, "", -1);
      view_ = AchView::kSquads;
    }
    return true;
  }
  if (generalTab_.IsHovered()) {
    if (view_ == AchView::kSquads) {
      PlaySound(Button::kConfirmSound, "", -1);
      view_ = AchView::kGeneral;
    }
    return true;
  }
  if (doneButton_.IsHovered()) {
    Close();
    return true;
  }
  const Point pointer = gMouse.GetPosition();
  if (!windowBox_.GetRect().Contains(pointer.x, pointer.y, true)) Close();
  return true;
}

bool AchScreen::OnKey(int state, int key) {
  if (!isOpen_) return false;
  if (state != kPress) return true;
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
    Close();
    return true;
  }
  if (key == SDLK_LEFT) view_ = view_ == AchView::kGeneral ? AchView::kSquads : AchView::kGeneral;
  return true;
}

// Moves c step by step from s until it meets an active button. Up to five tries pass over inactive
// buttons; if none succeeds, s comes back and the selection stays.
int AchScreen::StepSelection(int s, int direction) const {
  const bool general = view_ == AchView::kGeneral;
  const int f0 = general ? kFirstGeneral : 0;
  const int f1 = general ? kFirstGeneral + kGroupCount * kGroupSize - 1 : kSquadButtons - 1;
  // The row length is chosen from the starting button and kept for all tries. General rows hold
  // two groups (10) until index 65, where the single last group has 5; squad rows hold four squads
  // (12) until index 36, where the last three have 9.
  const int d = general ? (s < 65 ? 10 : 5) : (s < 36 ? 12 : 9);
  const int count = static_cast<int>(achButtons_.size());
  const bool vertical = direction == kButtonDirUp || direction == kButtonDirDown;
  int c = s;
  for (int attempt = 0; attempt < 5; ++attempt) {
    switch (direction) {
      case kButtonDirUp:
        c -= d;
        break;
      case kButtonDirDown:
        c += d;
        break;
      case kButtonDirLeft:
        // Sideways moves wrap within the row: left from 0 in the squad view gives 11, and right
        // from 54 in the general view gives 45.
        c = Mod(c - f0, d) == 0 ? c + d - 1 : c - 1;
        break;
      case kButtonDirRight:
        c = Mod(c - f0, d) == d - 1 ? c - (d - 1) : c + 1;
        break;
      default:
        return s;
    }
    // A vertical step past the edge lands on the view's first or last button: up from 3 gives -9,
    // which becomes 0.
    c = std::clamp(c, f0, f1);
    if (vertical && !IsActiveAt(c)) {
      // The active button of c's row nearest in column to where the press started.
      const int rowStart = f0 + (c - f0) / d * d;
      const int column = Mod(s - f0, d);
      // Down from 1 reaches 13; if squad 4 is locked, 12 to 14 are inactive and 15 is the nearest
      // choice. On a tie the left button wins, since only a smaller distance replaces it. With no
      // active button in the row, the next try moves on another row.
      int best = -1;
      for (int p = rowStart; p < rowStart + d && p <= f1; ++p)
        if (IsActiveAt(p) &&
            (best == -1 || std::abs(p - rowStart - column) < std::abs(best - rowStart - column)))
          best = p;
      if (best != -1) c = best;
    }
    // An index beyond a short button list ends the search as well; OnGamepadButton then refuses it
    // through IsActiveAt.
    if (c >= count || IsActiveAt(c)) return c;
  }
  return s;
}

bool AchScreen::OnGamepadButton(int state, int button) {
  if (!isOpen_) return false;
  // This button is handled before the press filter because its release has to clear infoHeld_.
  if (button == kButtonLeftShoulder) {
    if (state == kPress) infoHeld_ = true;
    if (state == kRelease) infoHeld_ = false;
    return true;
  }
  if (state != kPress) return true;
  switch (button) {
    case kButtonY:
      if (form_ != AchScreenForm::kInRun) {
        view_ = AchView::kGeneral;
        // The selection moves along with the view, since each view covers its own index range.
        gamepadSelection_ = kFirstGeneral;
      }
      return true;
    case kButtonX:
      if (form_ != AchScreenForm::kInRun) {
        view_ = AchView::kSquads;
        gamepadSelection_ = 0;
      }
      return true;
    case kButtonB:
      Close();
      return true;
    case kButtonDirUp:
    case kButtonDirDown:
    case kButtonDirLeft:
    case kButtonDirRight: {
      const int c = StepSelection(gamepadSelection_, button);
      // The in-run form keeps the selection off the squad rows.
      if (form_ == AchScreenForm::kInRun && c < 30) return true;
      // A refused step leaves the selection alone and plays no sound.
      if (IsActiveAt(c)) {
        gamepadSelection_ = c;
        PlaySound(Button::kHoverSound, "", -1);
      }
      return true;
    }
    default:
      return true;
  }
  return true;
}
