/*
 * Keeps the state of the squad choice window and turns input into a selection, a page turn, a
 * purchase or a choice. Pointer movement records what lies under the pointer, and a later press
 * acts on that record, so moves have to arrive before the press. Choosing a squad stores it and
 * closes the window, after which the owner collects it once. An open child window receives the
 * input in place of this one.
 */
#include "menus/squad_list.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <climits>

#include "app/game_event_log.h"
#include "app/settings.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "script/lua_env.h"
#include "script/lua_list_readers.h"
#include "sound/sound.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"

// The child list points at a member of this same object, so a copied or moved SquadList would
// still refer to the old one's achievements window.
SquadList::SquadList() {
  squadButtons_.reserve(kPositions);
  for (int i = 0; i < kPositions; ++i) squadButtons_.emplace_back("hangar_select");
  childWindows_.push_back(&achScreen_);
}

SquadList::~SquadList() = default;

// ---- The model ----

void SquadList::Open() {
  FocusWindow::Open();
  chosenSquad_ = -1;
  pendingPurchase_ = -1;
  if (selected_ == -1) Select(0);
  // Cleared first, since the lists are appended and a second opening would otherwise double them.
  startingSquads_.clear();
  for (int i = 0; i < static_cast<int>(kPageTable.size()); ++i)
    startingSquads_.push_back(CallLuaStringListInt(gActiveLua, "getStartingSquad", i));
  // A profile whose squads were unlocked without their coins has a negative balance; it is
  // shown as it is.
  coins_ = GetProfile("").GetAvailableCoins();
}

// Reading clears the choice, so a second call returns -1 and an owner acts on it once.
int SquadList::TakeChoice() {
  const int choice = chosenSquad_;
  chosenSquad_ = -1;
  return choice;
}

// Position 0 on page 1 is entry 8, squad 6. The position needs its own test for negatives: on page
// 1, -1 would give entry 7, a valid squad.
int SquadList::GetSquadAt(int position) const {
  const int entry = position + kShownPositions * page_;
  if (position < 0 || entry < 0 || entry >= static_cast<int>(kPageTable.size())) return -1;
  return kPageTable[static_cast<std::size_t>(entry)];
}

void SquadList::Select(int position) {
  // The buttons of positions 8 and 9 are never shown, so the selection stays on the eight
  // shown ones.
  if (position >= 0 && position < kShownPositions) selected_ = position;
  for (int i = 0; i < kPositions; ++i)
    squadButtons_[static_cast<std::size_t>(i)].SetSelected(i == selected_);
}

void SquadList::ChangePage(int delta) {
  page_ += delta;
  if (page_ > kPages - 1) page_ = 0;
  if (page_ < 0) page_ = kPages - 1;
}

bool SquadList::IsSquadUnlocked(int squad) const { return GetProfile("").IsSquadUnlocked(squad); }

// The pop-up's squad goes before a highlighted button. With neither, position stays -1, GetSquadAt
// returns -1 and nothing happens.
void SquadList::TryChoose() {
  int position = pendingPurchase_;
  if (position == -1) {
    for (int i = 0; i < kPositions; ++i) {
      if (squadButtons_[static_cast<std::size_t>(i)].IsHighlighted()) {
        position = i;
        break;
      }
    }
  }
  const int squad = GetSquadAt(position);
  if (squad == -1) return;
  if (IsSquadUnlocked(squad)) {
    chosenSquad_ = squad;
    Close();
    return;
  }
  // The random and the custom squad are not bought: they come with any other squad.
  if (squad == kRandomSquad || squad == kCustomSquad) {
    refusedSquad_ = squad;
    refusal_.Start(0);
    PlaySound("/ui/general/button_invalid", "", -1);
    return;
  }
  // A balance equal to the price is enough.
  if (coins_ < GetSquadCoinPrice(squad)) return;
  Profile& profile = GetProfile("");
  // Unlocking is itself the payment: the balance is derived from the unlocked squads, so it has to
  // be read again afterwards. The window stays open, and choosing the new squad takes another
  // press.
  profile.UnlockSquad(squad);
  GameEventLog::AddEvent(GameEvent::SquadBought, INT_MAX);
  coins_ = std::max(0, profile.GetAvailableCoins());
  pendingPurchase_ = -1;
  gMouse.ResetTouchPointer();
}

FocusWindow* SquadList::OpenChild() {
  for (FocusWindow* child : childWindows_)
    if (child->IsOpen()) return child;
  return nullptr;
}

// ---- Input ----

bool SquadList::OnMouseButton(int state, int button) {
  if (!isOpen_) return false;
  // Other buttons and releases are swallowed, so they do not reach the screens behind the open
  // window.
  if (state != kPress || button != kLeftButton) return true;
  if (FocusWindow* child = OpenChild()) {
    child->OnMouseButton(kPress, kLeftButton);
    return true;
  }
  if (nextPageButton_.IsHovered()) {
    ChangePage(1);
    return true;
  }
  if (prevPageButton_.IsHovered()) {
    ChangePage(-1);
    return true;
  }
  if (achievementsButton_.IsHovered()) {
    achScreen_.Populate(AchScreenForm::kFull);
    pendingPurchase_ = -1;
    return true;
  }
  const Point pointer = gMouse.GetPosition();
  // While a pop-up shows, a press outside does not close the window but goes on to the code below.
  if (!windowRect_.Contains(pointer.x, pointer.y, false) &&
      !achievementsBoxRect_.Contains(pointer.x, pointer.y, false) && pendingPurchase_ == -1) {
    Close();
    return true;
  }
  // Without touch a press acts at once. With touch, a locked squad first needs its pop-up and then
  // a tap on the purchase button.
  if (!IsTouchMode() || (pendingPurchase_ != -1 && purchaseButton_.IsHovered()) ||
      IsSquadUnlocked(GetSquadAt(selected_))) {
    TryChoose();
    return true;
  }
  // A tap on a locked squad (or beside the squads) opens that squad's pop-up, or closes the one
  // shown.
  if (pendingPurchase_ != selected_) {
    gMouse.ResetTouchPointer();
    popupTracker_.Start(0);
  }
  // With the pop-up on 3, a tap on 5 moves it to 5, and a tap beside the squads makes it -1, which
  // closes it.
  pendingPurchase_ = selected_;
  if (pendingPurchase_ != -1)
    PlaySound(Button::kConfirmSound, "", -1);
  else
    gMouse.ResetTouchPointer();
  return true;
}

bool SquadList::OnMouseMove(int x, int y) {
  if (!isOpen_) return false;
  if (FocusWindow* child = OpenChild()) {
    child->OnMouseMove(x, y);
    return true;
  }
  nextPageButton_.OnMouseMove(x, y);
  prevPageButton_.OnMouseMove(x, y);
  achievementsButton_.OnMouseMove(x, y);
  // The squad under the pointer; while a pop-up shows, its squad's button is the pop-up itself
  // (the drawing gives it the pop-up's rectangle), so a tap on the pop-up keeps it.
  selected_ = -1;
  for (int i = 0; i < kPositions; ++i) {
    const KaijuButton& b = squadButtons_[static_cast<std::size_t>(i)];
    if (b.ContainsPoint(x, y) && (b.IsActive() || i == pendingPurchase_)) selected_ = i;
  }
  // The pop-up can overlap other squads' buttons, so its own squad gets the last word.
  if (pendingPurchase_ != -1 &&
      squadButtons_[static_cast<std::size_t>(pendingPurchase_)].ContainsPoint(x, y))
    selected_ = pendingPurchase_;
  for (int i = 0; i < kPositions; ++i) {
    KaijuButton& b = squadButtons_[static_cast<std::size_t>(i)];
    if (pendingPurchase_ == -1 || pendingPurchase_ == i)
      b.OnMouseMove(x, y);
    else
      b.OnMouseMove(-1, -1);
  }
  // The purchase button reacts only once the pop-up's animation has ended; until then it is given
  // a point off the screen.
  if (pendingPurchase_ != -1 && !popupTracker_.active)
    purchaseButton_.OnMouseMove(x, y);
  else
    purchaseButton_.OnMouseMove(-1, -1);
  return true;
}

bool SquadList::OnGamepadButton(int state, int button) {
  if (!isOpen_) return false;
  if (FocusWindow* child = OpenChild()) {
    child->OnGamepadButton(state, button);
    return true;
  }
  // Handled ahead of the press test so that a release clears the flag.
  if (button == kButtonLeftShoulder) shoulderHeld_ = state == kPress;
  int s = selected_;
  if (state == kPress) {
    switch (button) {
      case kButtonA:
        TryChoose();
        break;
      case kButtonB:
        Close();
        break;
      case kButtonY:
        achScreen_.Populate(AchScreenForm::kFull);
        break;
      case kButtonRightTrigger:
        ChangePage(1);
        break;
      case kButtonLeftTrigger:
        ChangePage(-1);
        break;
      // The grid has two columns, even positions on the left and odd on the right. Up from 0 gives
      // -2 and Down from 7 gives 9, both of which Select ignores; Left from 5 gives 4, while Left
      // from 4 stays.
      case kButtonDirUp:
        s -= 2;
        break;
      case kButtonDirDown:
        s += 2;
        break;
      case kButtonDirLeft:
        if (s % 2 == 1) s -= 1;
        break;
      case kButtonDirRight:
        if (s % 2 == 0) s += 1;
        break;
      default:
        break;
    }
  }
  Select(s);
  return true;
}

bool SquadList::OnKey(int state, int key) {
  if (!isOpen_) return false;
  if (FocusWindow* child = OpenChild()) {
    child->OnKey(state, key);
    return true;
  }
  if (state != kPress) return true;
  if (key == SDLK_RIGHT) ChangePage(1);
  if (key == SDLK_LEFT) ChangePage(-1);
  // SDLK_AC_BACK is the back key, as on Android devices, and acts like Escape.
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) Close();
  return true;
}
