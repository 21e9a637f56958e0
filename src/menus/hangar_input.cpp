// The hangar's input. Every event goes down the hangar's stack: the advanced options, the colour
// window, the gamepad's rename keyboard, the squad list and the pilot window each take every
// event while open, then the custom squad builder while it is open, and only then the hangar's
// own controls. No press acts during a launch, but keys do, so Escape still leaves; during a
// launch no gamepad button reaches anything.
#include <SDL2/SDL_keyboard.h>

#include <algorithm>

#include "app/languages.h"
#include "app/settings.h"
#include "menus/hangar.h"
#include "sound/sound.h"
#include "ui/mouse.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

constexpr int kEscapeKey = 27;
constexpr int kReturnKey = 13;
constexpr int kBackKey = 0x4000010E;  // SDLK_AC_BACK
constexpr int kA = 0, kB = 1, kX = 2, kY = 3, kBack = 4, kStart = 6, kShoulder = 9;
constexpr int kRightTrigger = 22, kLeftTrigger = 23;
// OwnGamepadPress tests for any direction with a range from kUp to kRight, so these four codes
// must stay consecutive.
constexpr int kUp = 25, kDown = 26, kLeft = 27, kRight = 28;
constexpr const char* kOpenSound = "/ui/map/window_open";
constexpr const char* kCyborgClass = "TechnoXeno";

void Confirm() { PlaySound(Button::kConfirmSound, "", -1); }

}  // namespace

// ---- Pure moves -------------------------------------------------------------------------------

int Hangar::MovePadItem(int item, int direction, bool hasUnits) {
  // Items 4 to 6 are the squad's mechs, and Left and Right step among the items up to 3. Up from 4
  // leads to 3, and Up from 3 or less clears the selection.
  int result = item;
  const bool up = direction == kUp;
  switch (direction) {
    case kUp:
      result = item > 3 ? item - 1 : kPadNothing;
      break;
    case kDown:
      result = item + 1;
      if (result < -1) result = kPadNothing;
      break;
    case kLeft:
      if (item < 3) result = item + 1;
      break;
    case kRight:
      if (item >= 1 && item <= 3) result = item - 1;
      break;
    default:
      break;
  }
  // Down wraps from the last item: 7 gives 8, which becomes 3.
  if (result >= 8) result = 3;
  // Without mechs items 4 to 6 do not exist and are jumped over: Up from 7 would give 6 and lands
  // on 3, while Down from 3 would give 4 and clears the selection.
  if (result >= 4 && result <= 6 && !hasUnits) result = up ? 3 : kPadNothing;
  return result;
}

// Positions run row by row, six to a row, and Left and Right pass from one row to the next. With
// 13 cards, Down from 4 gives 10, Down from 9 is cut from 15 to the last card, 12, and from the
// last row Down stays put. Right from the last card returns 13, one past the end, so the caller
// must check the result.
int Hangar::MoveBuilderGrid(int position, int count, int direction) {
  switch (direction) {
    case kRight:
      return position < count ? position + 1 : position;
    case kLeft:
      return position > 0 ? position - 1 : position;
    case kDown: {
      const int rows = (count + 5) / 6;
      if (position / 6 >= rows - 1) return position;
      return std::min(position + 6, count - 1);
    }
    case kUp:
      return position >= 6 ? position - 6 : position;
    default:
      return position;
  }
}

// ---- The stack --------------------------------------------------------------------------------

bool Hangar::OnMouseButton(int state, int button) { return windows_.MouseButton(state, button); }

bool Hangar::OnWheel(int steps) { return windows_.Wheel(steps); }

bool Hangar::OnMouseMove(int x, int y) { return windows_.PointerMove(x, y); }

bool Hangar::OnKey(int state, int key) { return windows_.Key(state, key); }

bool Hangar::OnGamepadButton(int state, int button) {
  // A launch under way keeps the pad to itself.
  if (launchState != kLaunchIdle) return true;
  // Recorded on press and release before the layers see the event, since the builder shows the
  // focused mech's tooltip for as long as the button is held.
  if (button == kShoulder) padShoulderHeld = state == 1;
  if (state == 1) hintTracker.Stop(false);
  return windows_.GamepadButton(state, button);
}

bool Hangar::OnTouch(int kind, int x, int y) { return windows_.Touch(kind, x, y); }

// False means the move is to be dropped and hovers stay as they are: with a gamepad in use, or
// while the pointer is on the weapon tooltip. True means it is to be passed on, but during a fade
// or while the hangar is hidden the position becomes (-1, -1), so that controls lose their hover.
bool Hangar::FilterPointer(int& x, int& y) const {
  if (IsGamepad()) return false;
  if (weaponTipRect.w > 0 && weaponTipRect.h > 0 && weaponTipRect.Contains(x, y, true))
    return false;
  if (fadeTracker.active || fadeTracker.GetProgress(-1.0f) == 0.0f) x = y = -1;
  return true;
}

// Called after the advanced options have handled an event, so a start requested there launches the
// game within the same event.
void Hangar::TakeAdvancedStart() {
  if (advancedOptions.TakeStartRequest()) StartGame();
}

bool Hangar::AdvancedLayer::OnMouseButton(int state, int button) {
  WindowScreen::OnMouseButton(state, button);
  hangar_.TakeAdvancedStart();
  return true;
}

bool Hangar::AdvancedLayer::OnGamepadButton(int state, int button) {
  WindowScreen::OnGamepadButton(state, button);
  hangar_.TakeAdvancedStart();
  return true;
}

// The keyboard's result is looked at after each gamepad event it handled, so a finished name is
// written at once.
bool Hangar::PadRenameLayer::OnGamepadButton(int state, int button) {
  WindowScreen::OnGamepadButton(state, button);
  hangar_.CommitPadRename();
  return true;
}

// One layer class serves both the squad list and the pilot window; which of them it wraps is told
// by comparing addresses.
void Hangar::ChoiceLayer::Apply() {
  if (&window_ == &hangar_.squadList)
    hangar_.ApplySquadChoice();
  else
    hangar_.ApplyPilotChoice();
}

// Only a left press acts, given as a left press whatever the button.
bool Hangar::ChoiceLayer::OnMouseButton(int state, int button) {
  if (!hangar_.IsActingPress(state) || button != 1) return true;
  window_.OnMouseButton(1, 1);
  Apply();
  return true;
}

bool Hangar::ChoiceLayer::OnKey(int state, int key) {
  window_.OnKey(state, key);
  Apply();
  return true;
}

// Returns true even when the move was filtered out, so it does not reach the controls beneath the
// open window.
bool Hangar::ChoiceLayer::OnPointerMove(int x, int y) {
  if (hangar_.FilterPointer(x, y)) window_.OnMouseMove(x, y);
  return true;
}

bool Hangar::ChoiceLayer::OnGamepadButton(int state, int button) {
  window_.OnGamepadButton(state, button);
  // Whatever the press did, the gamepad's area is set to this window's own, so that control
  // resumes on the matching side when the window closes.
  hangar_.padArea = padArea_;
  Apply();
  return true;
}

bool Hangar::BuilderLayer::OnMouseButton(int state, int button) {
  // All mouse buttons are passed on here, unlike in the hangar's own layer, because button 3 has a
  // meaning of its own in the builder.
  if (hangar_.IsActingPress(state)) hangar_.BuilderMousePress(button);
  return true;
}

// Escape closes the builder, once a rename in progress is written.
bool Hangar::BuilderLayer::OnKey(int state, int key) {
  hangar_.OwnKey(state, key);
  return true;
}

bool Hangar::BuilderLayer::OnPointerMove(int x, int y) {
  if (hangar_.FilterPointer(x, y)) hangar_.BuilderMouseMove(x, y);
  return true;
}

bool Hangar::BuilderLayer::OnGamepadButton(int state, int button) {
  // Releases do nothing in the builder but are still swallowed, like every other event while it is
  // open.
  if (state == 1) hangar_.BuilderGamepadPress(button);
  return true;
}

bool Hangar::OwnLayer::OnMouseButton(int state, int button) {
  if (hangar_.IsActingPress(state) && button == 1) hangar_.OwnMousePress(button);
  return true;
}

bool Hangar::OwnLayer::OnKey(int state, int key) {
  hangar_.OwnKey(state, key);
  return true;
}

bool Hangar::OwnLayer::OnPointerMove(int x, int y) {
  if (hangar_.FilterPointer(x, y)) hangar_.OwnMouseMove(x, y);
  return true;
}

bool Hangar::OwnLayer::OnGamepadButton(int state, int button) {
  if (state == 1) hangar_.OwnGamepadPress(button);
  return true;
}

// ---- Mouse ------------------------------------------------------------------------------------

void Hangar::BuilderMousePress(int button) {
  // The tabs lie below the box that counts as the builder's inside, and the done control beside
  // the panel, so both are tested before the press outside that closes the builder. In another
  // order, changing the tab would close it.
  for (std::size_t t = 0; t < classTabButtons.size(); ++t) {
    if (classTabButtons[t].IsHovered()) {
      selectedClassTab = static_cast<int>(t);
      return;
    }
  }
  if (customPicks.size() == 3 && builderDoneButton.IsHovered()) {
    BuildCustomSquad();
    CloseBuilder();
    Confirm();
    return;
  }
  const Rect2D box = selectBox.GetRect();
  const Rect2D header(box.x, box.y, box.w, box.h - 200);
  const Point at = gMouse.GetPosition();
  if (!header.Contains(at.x, at.y, true) && !builderPanelRect.Contains(at.x, at.y, true))
    return CloseBuilder();
  BuilderClick(button == 3);
}

void Hangar::OwnMousePress(int /*button*/) {
  // At most one branch of this chain runs, but the code after it runs on every press, so a typed
  // name is also written when the press hit one of these buttons. The reroll and recustom buttons
  // belong to one kind of squad each, so the squad is tested along with the hover.
  if (recustomButton.IsHovered() && currentSquadIndex == kCustomSquad) {
    OpenBuilder();
    Confirm();
  } else if (rerollBalancedButton.IsHovered() && currentSquadIndex == kRandomSquad) {
    Reroll(false);
    Confirm();
    gMouse.ResetTouchPointer();
  } else if (rerollChaosButton.IsHovered() && currentSquadIndex == kRandomSquad) {
    Reroll(true);
    Confirm();
    gMouse.ResetTouchPointer();
  } else if (squadButton.IsHovered()) {
    squadList.Open();
    PlaySound(kOpenSound, "", -1);
  } else if (pilotsButton.IsHovered()) {
    pilotScreen.OpenFor(PilotScreen::kHangar);
    PlaySound(kOpenSound, "", -1);
  } else if (randomPilotButton.IsHovered()) {
    GiveRandomPilot();
    gMouse.ResetTouchPointer();
  } else if (startButton.IsHovered()) {
    advancedOptions.Open();
  } else if (backButton.IsHovered() && !IsGamepad()) {
    FadeOut();
    gMouse.ResetTouchPointer();
  }

  // A press anywhere writes a rename in progress before anything else starts one, and before
  // the colour window opens: that window takes the mech's name as it opens and writes it back.
  CommitRename();
  // The loop only notes which name was pressed, and StartRename is called once after it, when any
  // earlier rename has been written.
  int target = kRenameNone;
  Rect2D area = pilotNameRect;
  if (pilotNameButton.IsHovered()) {
    Confirm();
    target = kRenamePilot;
  }
  for (std::size_t i = 0; i < 3 && i < currentSquad.pawns.size(); ++i) {
    if (mechColourButtons[i].IsHovered()) {
      phoneRename.OpenForPawn(currentSquad.pawns[i]);
      Confirm();
    }
    if (mechNameButtons[i].IsHovered()) {
      target = static_cast<int>(i);
      area = mechNameButtons[i].GetRect();
      Confirm();
      gMouse.ResetTouchPointer();
    }
  }
  if (target != kRenameNone) StartRename(target, area);
  if (travelMechButton.IsHovered()) {
    MoveTraveller();
    Confirm();
  }
}

void Hangar::BuilderMouseMove(int x, int y) {
  // Only the selected tab's cards take the pointer, and the loop stops at the same withheld mechs
  // as the drawing, so cards that were not placed this frame cannot become hovered.
  if (selectedClassTab >= 0 && selectedClassTab < static_cast<int>(classGroups.size())) {
    MechClassGroup& group = classGroups[static_cast<std::size_t>(selectedClassTab)];
    for (std::size_t b = 0; b < group.buttons.size(); ++b) {
      const int entry = group.catalogueIndices[b];
      if (mechCatalogue[static_cast<std::size_t>(entry)].mechClass == kCyborgClass &&
          IsLastCatalogueLocked())
        break;
      group.buttons[b].OnMouseMove(x, y);
    }
  }
  for (Button& slot : builderSlotButtons) slot.OnMouseMove(x, y);
  for (KaijuButton& tab : classTabButtons) tab.OnMouseMove(x, y);
  builderDoneButton.OnMouseMove(x, y);
}

void Hangar::OwnMouseMove(int x, int y) {
  const bool hasUnits = !currentSquad.pawns.empty();
  // Controls that are not shown now take the pointer as off-screen, so none stays hovered.
  const int ux = hasUnits ? x : -1;
  const int uy = hasUnits ? y : -1;
  for (std::size_t i = 0; i < 3; ++i) {
    mechColourButtons[i].OnMouseMove(ux, uy);
    mechNameButtons[i].OnMouseMove(ux, uy);
    moveInfoButtons[i].OnMouseMove(ux, uy);
    healthInfoButtons[i].OnMouseMove(ux, uy);
    classInfoButtons[i].OnMouseMove(ux, uy);
    traitInfoButtons[i].OnMouseMove(ux, uy);
  }
  for (Button& weapon : weaponButtons) weapon.OnMouseMove(ux, uy);
  achievementPanel.OnMouseMove(x, y);
  startButton.OnMouseMove(x, y);
  backButton.OnMouseMove(x, y);
  squadButton.OnMouseMove(x, y);
  // The four pilot controls depend on the traveller, not on the squad, so they have a test of
  // their own; the start, back and squad buttons get the real position in any case.
  const bool pilotShown = TravellerCanFly();
  const int px = pilotShown ? x : -1;
  const int py = pilotShown ? y : -1;
  pilotsButton.OnMouseMove(px, py);
  randomPilotButton.OnMouseMove(px, py);
  pilotNameButton.OnMouseMove(px, py);
  travelMechButton.OnMouseMove(px, py);
  const bool random = currentSquadIndex == kRandomSquad;
  rerollBalancedButton.OnMouseMove(random ? x : -1, random ? y : -1);
  rerollChaosButton.OnMouseMove(random ? x : -1, random ? y : -1);
  const bool custom = currentSquadIndex == kCustomSquad;
  recustomButton.OnMouseMove(custom ? x : -1, custom ? y : -1);
}

// ---- Keys -------------------------------------------------------------------------------------

void Hangar::OwnKey(int state, int key) {
  // Shared by the builder's layer and the hangar's own; releases do nothing.
  if (state != 1) return;
  // Each press undoes one level: first a rename is finished, then the builder closes, and only
  // then does the hangar fade out. Leaving the hangar from within a rename in the builder thus
  // takes three presses.
  if (key == kEscapeKey || key == kBackKey) {
    if (renameTarget != kRenameNone) {
      // The typed text is kept, not thrown away.
      CommitRename();
    } else if (builderOpen) {
      CloseBuilder();
    } else {
      FadeOut();
    }
  } else if (key == kReturnKey && renameTarget != kRenameNone) {
    // In Chinese, Japanese and Korean a plain Return belongs to the input method.
    if (!IsCJKLanguage() || (SDL_GetModState() & KMOD_CTRL) != 0) CommitRename();
  }
}

// ---- Gamepad ----------------------------------------------------------------------------------

void Hangar::BuilderGamepadPress(int button) {
  const int tabs = static_cast<int>(classGroups.size());
  // Moves the focus to the new tab's first mech; a tab without mechs leaves the focus unchanged.
  auto focusFirst = [this]() {
    const MechClassGroup& group = classGroups[static_cast<std::size_t>(selectedClassTab)];
    if (!group.catalogueIndices.empty()) padCatalogueIndex = group.catalogueIndices.front();
  };
  const bool focusValid =
      padCatalogueIndex >= 0 && padCatalogueIndex < static_cast<int>(mechCatalogue.size());
  switch (button) {
    case kStart:
      if (customPicks.size() == 3) {
        BuildCustomSquad();
        CloseBuilder();
      }
      break;
    case kB:
      CloseBuilder();
      break;
    case kA:
    case kX:
      // Both adding and removing need a valid focus on an unlocked mech; kX is what tells
      // ToggleCustomMech to remove.
      if (focusValid && mechCatalogue[static_cast<std::size_t>(padCatalogueIndex)].unlocked)
        ToggleCustomMech(padCatalogueIndex, button == kX);
      break;
    case kRightTrigger:
      if (tabs > 0) {
        selectedClassTab = (selectedClassTab + 1) % tabs;
        focusFirst();
      }
      break;
    case kLeftTrigger:
      if (tabs > 0) {
        // Adding `tabs` first keeps the remainder from going negative: from tab 0 of 5, (0 + 5 -
        // 1) % 5 gives 4, the last tab.
        selectedClassTab = (selectedClassTab + tabs - 1) % tabs;
        focusFirst();
      }
      break;
    case kUp:
    case kDown:
    case kLeft:
    case kRight: {
      if (selectedClassTab < 0 || selectedClassTab >= tabs) break;
      const std::vector<int>& indices =
          classGroups[static_cast<std::size_t>(selectedClassTab)].catalogueIndices;
      const int n = static_cast<int>(indices.size());
      const auto at = std::find(indices.begin(), indices.end(), padCatalogueIndex);
      // A focus that is not on this tab counts as its first position, so the next move starts from
      // there.
      const int e = at == indices.end() ? 0 : static_cast<int>(at - indices.begin());
      const int next = MoveBuilderGrid(e, n, button);
      // Needed because MoveBuilderGrid returns `n` for Right on the last card, and because a tab
      // without mechs has no position to go to.
      if (next < 0 || next >= n) break;
      const int entry = indices[static_cast<std::size_t>(next)];
      if (entry == padCatalogueIndex) break;
      // Withheld mechs are not drawn, so the focus must not land on one; the move is dropped and
      // the focus stays.
      if (mechCatalogue[static_cast<std::size_t>(entry)].mechClass == kCyborgClass &&
          IsLastCatalogueLocked())
        break;
      padCatalogueIndex = entry;
      break;
    }
    default:
      break;
  }
}

void Hangar::OwnGamepadPress(int button) {
  // Area 1 is the pilot's side and area 2 the squad's. Left changes side only from item 3 on,
  // because for lower items MovePadItem uses Left to step to the next item. The area is set before
  // the branches below, so a Right that enters area 2 is also handled there as a move.
  const int oldArea = padArea;
  if (button == kRight || button == kRightTrigger) {
    padArea = 2;
  } else if (button == kLeftTrigger || (button == kLeft && padItem >= 3)) {
    padArea = 1;
  }
  if (padArea != oldArea) Confirm();
  if (button == kB) {
    // The first press of B clears the selection, and a press with nothing selected leaves the
    // hangar.
    if (padItem == kPadNothing) {
      FadeOut();
    } else {
      padItem = kPadNothing;
    }
  }
  const bool hasUnits = !currentSquad.pawns.empty();
  if (button == kStart && hasUnits) advancedOptions.Open();
  if (!IsGamepad()) return;
  if (padArea == 1) {
    if (button == kA) {
      pilotScreen.OpenFor(PilotScreen::kHangar);
      PlaySound(kOpenSound, "", -1);
    } else if (button == kX) {
      // A random choice makes sense only when more than one pilot is available.
      if (pilotScreen.CountAvailable() > 1) GiveRandomPilot();
    } else if (button == kY) {
      MoveTraveller();
      travelHintTracker.Start(0.0f);
      Confirm();
    } else if (button == kBack) {
      // There may be no travelling pilot, in which case the rename keyboard does not open.
      if (const std::shared_ptr<Pilot> pilot = TravellerPilot()) {
        padRename.Start(pilot->GetDisplayName(), nullptr);
        CommitPadRename();
      }
    }
  } else if (padArea == 2) {
    if (button == kA) {
      squadList.Open();
      padItem = kPadNothing;
      PlaySound(kOpenSound, "", -1);
    } else if (button == kY) {
      if (currentSquadIndex == kCustomSquad) {
        // The picks start as a copy of the current custom squad, so the player edits that squad
        // rather than starting from nothing.
        builderOpen = true;
        padCatalogueIndex = 0;
        customPicks = customSquad;
        Confirm();
      } else if (currentSquadIndex == kRandomSquad) {
        // The gamepad offers one reroll, the one the chaos button gives; the balanced one is on
        // the mouse's buttons.
        Reroll(true);
        Confirm();
      }
    } else if (button == kBack) {
      // Items 4 to 6 stand for mechs 0 to 2. Other items give a number outside that range, and a
      // squad with fewer mechs is covered by the last test, so nothing is renamed then.
      const int mech = padItem - 4;
      if (mech >= 0 && mech < 3 && mech < static_cast<int>(currentSquad.pawns.size())) {
        padRename.StartForPawn(currentSquad.pawns[static_cast<std::size_t>(mech)]);
        CommitPadRename();
      }
    } else if (button >= kUp && button <= kRight) {
      const int moved = MovePadItem(padItem, button, hasUnits);
      // The sound plays only when the selection really moved, so a direction without effect stays
      // silent.
      if (moved != padItem) PlaySound("/ui/general/highlight_button", "", -1);
      padItem = moved;
    }
  }
}
