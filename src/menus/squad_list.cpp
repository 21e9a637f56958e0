#include "menus/squad_list.h"

#include <SDL2/SDL_keycode.h>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "render/gl_primitives.h"
#include "sound/sound.h"
#include "text/text_tables.h"
#include "ui/button.h"
#include "ui/gamepad.h"
#include "ui/window_header.h"

namespace {

constexpr int kListedSquads = 16;
constexpr int kEntryWidth = 300;
constexpr int kEntryHeight = 30;
constexpr int kEntryGap = 4;

}  // namespace

void SquadList::Open() {
  squads_.clear();
  buttons_.clear();
  Profile& profile = GetProfile("");
  for (int squad = 0; squad < kListedSquads; ++squad) {
    if (!profile.IsSquadUnlocked(squad)) continue;
    squads_.push_back(squad);
    buttons_.emplace_back(Rect2D(0, 0, kEntryWidth, kEntryHeight));
    buttons_.back().SetText(GetSquadTitle(squad));
    buttons_.back().SetFont(12);
  }
  chosen_ = -1;
  padSelected_ = 0;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const Rect2D r = GetEntryRect(static_cast<int>(i));
    buttons_[i].SetPosition(r.x, r.y);
  }
  FocusWindow::Open();
}

int SquadList::TakeChoice() {
  const int choice = chosen_;
  chosen_ = -1;
  return choice;
}

Rect2D SquadList::GetEntryRect(int index) const {
  const int count = static_cast<int>(squads_.size());
  const int height = count * (kEntryHeight + kEntryGap) - kEntryGap;
  const int x = ScreenSizeX() / 2 - kEntryWidth / 2;
  const int y = ScreenSizeY() / 2 - height / 2 + 15;
  return Rect2D(x, y + index * (kEntryHeight + kEntryGap), kEntryWidth, kEntryHeight);
}

void SquadList::Draw() {
  DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
           GL_Color(0, 0, 0, 0.6f));
  const int count = static_cast<int>(squads_.size());
  const Rect2D first = GetEntryRect(0);
  const Rect2D frame(first.x - 20, first.y - 20, kEntryWidth + 40,
                     count * (kEntryHeight + kEntryGap) - kEntryGap + 40);
  DrawWindowHeader(frame, GetText("StatScreen_Change_Squad", "", "", ""), "", 0);
  DrawRectOutline(frame, 2, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
  const bool gamepad = IsGamepad();
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i].SetSelected(gamepad && static_cast<int>(i) == padSelected_);
    buttons_[i].Draw();
  }
}

void SquadList::OnMouseMove(int x, int y) {
  for (KaijuButton& button : buttons_) button.OnMouseMove(x, y);
}

void SquadList::Choose(int index) {
  if (index < 0 || index >= static_cast<int>(squads_.size())) return;
  PlaySound(Button::kConfirmSound, "", -1);
  chosen_ = squads_[static_cast<std::size_t>(index)];
  Close();
}

void SquadList::OnMouseButton(int state, int button) {
  if (state != kPress || button != kLeftButton) return;
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i].IsHovered()) return Choose(static_cast<int>(i));
}

void SquadList::OnGamepadButton(int state, int button) {
  if (state != kPress) return;
  const int count = static_cast<int>(squads_.size());
  if (button == kButtonB) {
    PlaySound(Button::kCancelSound, "", -1);
    Close();
  } else if (button == kButtonA) {
    Choose(padSelected_);
  } else if ((button == kButtonDirUp || button == kButtonDirDown) && count > 0) {
    padSelected_ = (padSelected_ + (button == kButtonDirUp ? count - 1 : 1)) % count;
    PlaySound(Button::kHoverSound, "", -1);
  }
}

void SquadList::OnKey(int state, int key) {
  if (state == kPress && (key == SDLK_ESCAPE || key == SDLK_AC_BACK)) Close();
}
