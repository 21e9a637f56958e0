// The mission controller's board input: hover with its sounds, the confirming click, selection,
// deployment clicks; its input handlers and the gamepad turn panel.

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/tip_link.h"
#include "core/constants.h"
#include "core/engine_link.h"
#include "mission/board_player.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "skills/skill.h"
#include "skills/space_damage.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "ui/networked_box.h"
#include "units/pawn.h"

namespace {

// Turns pointer, key, pad and touch input into hover, selection, orders and turn changes, and
// draws the pad's turn panel. The On handlers pass raw events to windows_, while the Board
// handlers hold what the board itself does with them. HoverBoard keeps hovered in step with
// hoverTile, ClickBoard acts on that pair and on the selected unit's armed skill, and keys, pad
// buttons and the touch confirm button end in the same selection, click and cancel methods. The
// hover must therefore be current before a click is handled. Point(-1, -1) stands for "nowhere"
// throughout.
constexpr GL_Color kWhite(255, 255, 255, 1);
constexpr GL_Color kGrey(125, 125, 125, 1);
constexpr GL_Color kDarkFill(13, 15, 23, 1);
constexpr GL_Color kLitFill(24, 28, 41, 1);
constexpr GL_Color kFrame(73, 92, 121, 1);

// With a gamepad in use the pointer is reported off screen, so that a mouse left lying over a
// button cannot hover it.
Point PointerPosition() { return IsGamepad() ? Point(-1, -1) : gMouse.GetPosition(); }

}  // namespace

// ---- Hover -------------------------------------------------------------------------------------

void BoardPlayer::HoverControls(int x, int y) {
  // The phase tests pass the pointer only to buttons that belong to the current phase. LeaveHover
  // and the busy case reuse this method with (-1, -1), so the same tests decide which buttons are
  // told to let go.
  if (phase == kDeployment) deploymentDone.OnMouseMove(x, y);
  if (extraButton) extraButton->OnMouseMove(x, y);
  if (!testDrive && phase == kPlayerTurn) {
    endTurnButton.OnMouseMove(x, y);
    resetButton.OnMouseMove(x, y);
    undoButton.OnMouseMove(x, y);
  }
  spaceInfo.OnMouseMove(x, y);
  envWarning.UpdateHover(x, y);
  pawnBox.MouseMove(x, y);
}

void BoardPlayer::LeaveHover() {
  optionsButton.OnMouseMove(-1, -1);
  pawnList.OnMouseMove(-1, -1);
  if (gridBar != nullptr) gridBar->MouseMove(-1, -1);
  if (!testDrive) orderOverlay.MouseMove(-1, -1);
  HoverControls(-1, -1);
}

void BoardPlayer::UpdateHover(bool) {
  const Point pointer = PointerPosition();
  windows_.PointerMove(pointer.x, pointer.y);
}

// A window in front took the pointer: nothing of the board under it stays hovered.
void BoardPlayer::CoverBoard() {
  // The three steps go together: the controls let go, the cursor is updated in its suppressed
  // form, and hovered is emptied so that a later ClickBoard or SelectHoveredUnit finds no unit
  // under the window.
  LeaveHover();
  BoardManager::UpdateCursor(true);
  hovered = nullptr;
}

void BoardPlayer::HoverBoard(int x, int y) {
  const Point pointer(x, y);
  optionsButton.OnMouseMove(x, y);
  if (boardFade >= 1.0f && IsUnitListShown())
    pawnList.OnMouseMove(x, y);
  else
    pawnList.OnMouseMove(-1, -1);
  // The grid power bar is not drawn while deploying nor on a test-drive board: hidden, it takes
  // no pointer.
  const bool gridBarShown = phase != kDeployment && !testDrive;
  if (gridBar != nullptr) gridBar->MouseMove(gridBarShown ? x : -1, gridBarShown ? y : -1);
  if (!testDrive) orderOverlay.MouseMove(x, y);
  // While the board is busy, and in display mode, the turn controls, the tile panel, the
  // warning box and the unit box do not follow the pointer: they let go of their hover, so that
  // no tooltip of theirs stays up beside one of the panels above.
  if (IsBoardBusy()) {
    ClearStickMoving();
    HoverControls(-1, -1);
    return;
  }
  if (displayMode) {
    HoverControls(-1, -1);
    return;
  }

  HoverControls(x, y);
  // A pointer over a weapon slot or the tile panel must not pick the tile behind it, and neither
  // may one during the enemy phases or a banner. HoverControls has to run first, since this reads
  // the hover state it has just set.
  const bool suppress = (pawnBox.GetHoveredSlot(false) != -1 || spaceInfo.IsHovered()) ||
                        phase == kEnemyPhase || phase == kEnemyTurn || bannerTimer.active;
  BoardManager::UpdateCursor(suppress);

  // In these phases no unit can be hovered, and the return also skips the tile sounds and the
  // aiming below.
  if (phase == kEnemyPhase || phase == kEnemyTurn || phase == kSetup || phase == kOver) {
    hovered = nullptr;
    return;
  }
  // The unit on the tile comes first. Only when the tile gives none is the unit list asked, and a
  // unit found there has its own tile marked on the board. A hidden list gets (-1, -1), so it
  // cannot hand out a unit that is not drawn.
  hovered = board->SelectSpace(hoverTile);
  if (hovered == nullptr) {
    hovered = pawnList.OnHover(IsUnitListShown() ? pointer : Point(-1, -1));
    if (hovered != nullptr) board->SetSpaceSelected(hovered->GetSpace(), true);
  }
  // The sound plays on a change of tile only, not on each frame the pointer rests there. The order
  // sets the priority: a unit outranks its terrain, and plain road gets the map sound.
  if (hoverTile != previousHoverTile && board->IsValid(hoverTile)) {
    if (board->IsPawnSpace(hoverTile))
      PlaySound("/ui/battle/highlight_character_unit", "", -1);
    else if (board->GetTerrain(hoverTile.x, hoverTile.y) != TERRAIN_ROAD)
      PlaySound("/ui/battle/highlight_terrain_unit", "", -1);
    else
      PlaySound("/ui/battle/highlight_map_unit", "", -1);
  }
  // Aiming comes last because it needs the final hoverTile. The click that follows fires at what
  // was aimed here.
  if (selected != nullptr) selected->Aim(selected->GetSpace(), hoverTile);
}

// ---- Clicks and selection ----------------------------------------------------------------------

void BoardPlayer::ClickBoard() {
  // Works in stages: with no unit or no armed skill a click only selects; with an armed skill it
  // tries to fire; and if nothing fired it falls through to changing the selection. Skill 0 is the
  // move, and higher numbers are weapons and repair.
  Pawn* s = selected;
  const int k = s != nullptr ? s->GetArmedSkill() : -1;
  if (s == nullptr || k == -1) {
    if (hovered != nullptr) SelectHoveredUnit();
    return;
  }
  // A weapon with a valid priority target that differs from its current target is disarmed by the
  // click instead of fired. The move is exempt.
  if (k != 0 && s->GetTarget() != s->GetPriorityTarget() &&
      board->IsValid(s->GetPriorityTarget())) {
    s->DisarmSkill();
    return;
  }
  // The undo state has to be saved before FireWeapon, because afterwards the unit may already have
  // left its old place.
  if (k == 0) s->SaveUndoState(hoverTile);
  if (s->HasSkillEffect(-1)) {
    const std::shared_ptr<Skill> armed = s->GetArmedSkillObject();
    // The first click of a two-click weapon gets its own sound and tip. FireWeapon is still called
    // below, and its result tells how far the shot got.
    if (armed && armed->IsTwoClick() && !s->HasTwoClickPending()) {
      PlaySound("/ui/battle/select_twoclick", "", -1);
      EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_TwoClick", hoverTile, false);
    }
    // Result 0 means nothing fired and the click goes on to selection. Every other result uses up
    // the click: 3 also drops the aim, and only 1 counts as a completed order.
    const int result = s->FireWeapon(Point(-1, -1), -1);
    if (result == 0) {
      // Nothing fired: on to the selection below.
    } else {
      if (result == 3) s->ClearAim();
      if (result == 1) {
        // A fired weapon empties the list of undoable moves and counts as an action, so moves made
        // before it can no longer be taken back from that list. A move instead adds its unit's id
        // to the end of the list.
        if (k != 0) {
          ClearUndoPawns();
          actions += 1;
        } else {
          undoPawns.push_back(s->GetId());
        }
        // A unit that can still act stays selected with its box reset; a spent one is let go.
        if (s->IsActive())
          pawnBox.ResetHover();
        else
          DeselectUnit();
      }
      return;
    }
  }
  // Clicking another unit switches to it, and clicking an empty tile just deselects, since
  // SelectHoveredUnit returns at once when hovered is null. A click on the selected unit itself
  // changes nothing.
  if (hovered != s) {
    DeselectUnit();
    SelectHoveredUnit();
  }
}

void BoardPlayer::DeselectUnit() {
  // On a test-drive board the selection is kept, so callers cannot rely on selected being null
  // after this call.
  if (testDrive) return;
  if (selected != nullptr) {
    selected->SetSelected(false);
    PlaySound("/ui/battle/unhighlight_character_unit", "", -1);
  }
  selected = nullptr;
  pawnBox.SetPawn(nullptr);
}

void BoardPlayer::SelectHoveredUnit() {
  if (gamepadInfo && !IsGamepad()) return;
  // Callers may come here with hovered null, already selected or dead; each leaves the present
  // selection untouched. That is why ClickBoard deselects first when it wants the old unit gone.
  if (hovered == nullptr || hovered == selected || hovered->IsDead()) return;
  if (testDrive && !hovered->IsControllable()) return;
  board->ClearCache();
  // The old unit is released directly and not through DeselectUnit: this avoids the deselect sound
  // and still works on a test-drive board, where DeselectUnit does nothing.
  if (selected != nullptr) selected->SetSelected(false);
  selected = hovered;
  selected->SetSelected(true);
  pawnBox.SetMode(phase);
  pawnBox.SetPawn(selected);
  PlaySound("/ui/battle/character_select", "", -1);
  if (selected->IsMech() && phase != kDeployment) selected->ShowPilotNameAlert();
  // The deploy zone depends on which mech is selected, so it is worked out again after the change.
  UpdateDeployZone();
}

// ---- Deployment --------------------------------------------------------------------------------

bool BoardPlayer::DeploymentClick() {
  // Returns true when the click is used up. False lets the caller go on, as the pad's A button
  // does by passing the press to ClickBoard.
  if (phase != kDeployment) return false;
  if (deploymentDone.IsHovered()) {
    // Pressing the done button with mechs still off the board has the board place them within the
    // zone. The zone is copied because PlaceMechs takes a PointList.
    if (!board->AreMechsPlaced()) {
      PointList zone;
      for (const Point& p : deployZone) zone.push_back(p);
      board->PlaceMechs(zone);
    }
    FinishDeployment();
    return true;
  }
  if (!board->IsValid(hoverTile)) {
    if (selected != nullptr && selected->IsMech()) DeselectUnit();
    return false;
  }
  // With no mech in hand, only a click on the selected unit's own tile is handled here, and it
  // deselects. Other clicks are left to the normal selection.
  if (deployPick >= kNoPick) {
    if (selected != nullptr && selected->GetSpace() == hoverTile) {
      DeselectUnit();
      return true;
    }
    return false;
  }
  Pawn* placing = board->GetPawn(deployPick);
  if (placing == nullptr) return false;
  const bool inZone =
      std::find(deployZone.begin(), deployZone.end(), hoverTile) != deployZone.end();
  // A mech follows the pointer onto tiles outside the zone too; it cannot be put down there.
  if (!inZone) return false;

  const Point from = placing->GetSpace();
  Pawn* standing = board->IsPawnSpace(hoverTile) ? board->GetPawn(hoverTile) : nullptr;
  if (standing != placing) {
    // A swap takes three steps so that two units never share a tile: the standing unit leaves the
    // board, the placed one takes the tile, and the first gets the vacated place. A mech going
    // from (1, 2) to an occupied (3, 2) sends the other to (1, 2). If the tile already holds the
    // placed mech, nobody moves and it is simply put down.
    if (standing != nullptr) standing->SetSpace(Point(-1, -1));
    placing->SetSpace(hoverTile);
    if (standing != nullptr) {
      standing->SetSpace(from);
      standing->SetHighlightMode(1);
    }
  }
  placing->SetHighlightMode(1);
  if (selected == placing) DeselectUnit();
  PlaySound("/ui/battle/preplan_place_mech", "", -1);
  // The pick is cleared after the deselection and before the zone is rebuilt, because
  // UpdateDeployZone would otherwise still fit the zone to the mech just placed. The save event
  // follows once both units stand in their final places.
  deployPick = kNoPick;
  UpdateDeployZone();
  GameEventLog::AddEvent(GameEvent::SaveRun, INT_MAX);
  return true;
}

void BoardPlayer::FinishDeployment() {
  // This check guards every way in: the done button, the end-turn key and the pad. With a mech
  // still undeployed the call does nothing.
  if (!AreMechsDeployed()) return;
  ChangeTurn(kEnemyPhase);
  StopMenuMusic();
  StartBattleMusic();
  PlaySound("/mech/land_swell", "", -1);
}

void BoardPlayer::UpdateDeployZone() {
  // The selected mech decides the zone, and failing that the mech in hand. With neither, the zone
  // is the board's ordinary one, without the filter for deadly tiles.
  Pawn* deciding = selected != nullptr && selected->IsMech() ? selected : nullptr;
  if (deciding == nullptr && deployPick >= 0 && deployPick < kNoPick)
    deciding = board->GetPawn(deployPick);
  deployZone =
      board->GetDeploymentSpaces(deciding != nullptr && deciding->IsAbility("Deploy_Anywhere"));
  // The board offers every tile a massive mech may stand on; a mech that sinks is not offered
  // the water among them.
  if (deciding != nullptr)
    std::erase_if(deployZone, [&](Point p) { return IsDeadlyTile(deciding, p); });
}

bool BoardPlayer::IsDeadlyTile(Pawn* unit, Point p) const {
  // Flying units are never in danger, and a tile off the board counts as not deadly, so callers
  // must check validity themselves. A hole is deadly to any other unit, water only to one without
  // a massive body.
  if (!board->IsValid(p) || unit->IsFlying()) return false;
  const int terrain = board->GetTerrain(p.x, p.y);
  return terrain == TERRAIN_HOLE || (terrain == TERRAIN_WATER && !unit->IsMassiveBody());
}

void BoardPlayer::DrawTileInfo() {
  // The panel is drawn with (-1, -1) when it should be hidden, so Draw runs every time and is told
  // there is no tile.
  const bool shown = boardFade >= 1.0f && (phase == kPlayerTurn || phase == kDeployment);
  spaceInfo.Draw(shown ? hoverTile : Point(-1, -1), *board);
}

// ---- Input handlers ----------------------------------------------------------------------------

namespace {

constexpr int kKeyT = 116;
constexpr int kPadA = 0;
constexpr int kPadB = 1;
constexpr int kPadY = 3;
constexpr int kPadBack = 4;
constexpr int kPadStart = 6;
constexpr int kPadRightStick = 8;
constexpr int kPadUndo = 23;  // the left trigger
constexpr int kUnitSlots = 11;

bool ControlHeld() { return (SDL_GetModState() & KMOD_CTRL) != 0; }

}  // namespace

// No battle of ours waits for a start button: every battle counts as started from its first
// phase, so the board takes presses as soon as its phase allows.
bool BoardPlayer::OnMouseButton(int state, int button) {
  return windows_.MouseButton(state, button);
}

bool BoardPlayer::OnWheel(int steps) { return windows_.Wheel(steps); }

bool BoardPlayer::OnKey(int state, int key) { return windows_.Key(state, key); }

bool BoardPlayer::OnGamepadButton(int state, int button) {
  return windows_.GamepadButton(state, button);
}

bool BoardPlayer::BoardTouch(int kind, int x, int y) { return windows_.Touch(kind, x, y); }

void BoardPlayer::OnPointerMove(int x, int y) { windows_.TouchMove(x, y); }

bool BoardPlayer::BoardMouseButton(int state, int button) {
  // The middle and side buttons do only what a hotkey bound to them does.
  if (IsHotkeyButton(button)) return BoardHotkey(state, HotkeyInput::MouseButton(button));
  const bool press = state == 1;
  // The menu button and the extra button are tested before the busy check below, so they keep
  // working while the board is animating.
  if (press && button == 1 && optionsButton.IsHovered() && !IsFinalMissionOver()) {
    GameEventLog::AddEvent(GameEvent::OpenMenu, INT_MAX);
    return true;
  }
  if (press && button == 1 && extraButton && extraButton->IsHovered()) {
    if (testDrive) EndBattleMusic(4);
    ChangeTurn(kClosed);
    gMouse.ResetTouchPointer();
    return true;
  }
  if (IsBoardBusy() || bannerTimer.active) return false;
  // The unit box comes before the press test because it is given releases as well as presses.
  if (pawnBox.MouseClick(state, button)) return true;
  if (!press) return false;
  if (button == 3) {
    // The right button only backs out: called with true, Cancel drops the selection but does not
    // end the turn.
    Cancel(true);
    return true;
  }
  if (button != 1) return false;
  if (OnTurnButtons(state, button)) return true;
  if (GetSetting("debug", 0) == 1 && ControlHeld() && board->IsValid(hoverTile)) {
    if (selected != nullptr)
      selected->QueueMoveTo(hoverTile);
    else
      board->DamageSpace(SpaceDamage(hoverTile, 1));
    return true;
  }
  if (phase != kPlayerTurn && phase != kDeployment) return false;
  ClickBoard();
  return true;
}

bool BoardPlayer::BoardKey(int state, int key) {
  // Escape and back are not the board's: the game's menu opens.
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return false;
  const bool press = state == 1;
  bool taken = false;
  if (press && key == kKeyT) {
    spaceInfo.ToggleExpanded();
    taken = true;
  }
  // The hotkey call stands on the left of the || on purpose. The other way round, a T press would
  // skip it and a hotkey bound to T would not work.
  return BoardHotkey(state, HotkeyInput::Key(key)) || taken;
}

bool BoardPlayer::BoardHotkey(int state, HotkeyInput key) {
  const bool press = state == 1;
  bool taken = false;
  // Overlay and info are held keys, so they are handled before any return for busy boards or
  // releases. If a release were filtered out, the key would stay down.
  if (IsHotkey(HotkeyIndex::Overlay, key)) {
    SetOverlayKeyHeld(press);
    taken = true;
  }
  if (IsHotkey(HotkeyIndex::Info, key)) {
    infoKey = press;
    if (press && (phase == kDeployment || phase == kPlayerTurn)) DeselectUnit();
    taken = true;
  }
  const bool idlePhase = !IsBoardBusy() && phase != kEnemyPhase && phase != kEnemyTurn;
  if (idlePhase && phase == kPlayerTurn && pawnBox.KeyDown(state, key)) return true;
  const bool goesOn = idlePhase || phase == kSetup || phase == kOver;
  if (!goesOn || !press) return taken;
  if (IsHotkey(HotkeyIndex::EndTurn, key)) {
    if (blockNextTurn || bannerTimer.active || IsBoardBusy()) return taken;
    if (phase == kDeployment) {
      FinishDeployment();
    } else if (phase == kPlayerTurn) {
      // Cancel with a unit selected would only deselect it. Deselecting first lets one key press
      // reach EndTurn. On a test-drive board Cancel deactivates the units instead.
      DeselectUnit();
      Cancel(false);
    } else {
      return taken;
    }
    return true;
  }
  if (phase != kDeployment && phase != kPlayerTurn) return taken;
  if (phase == kPlayerTurn) {
    if (IsHotkey(HotkeyIndex::Undo, key)) {
      UndoMove();
      taken = true;
    }
    if (IsHotkey(HotkeyIndex::Reset, key)) {
      ResetTurn();
      taken = true;
    }
  }
  if (IsHotkey(HotkeyIndex::Cycle, key)) {
    CycleUnit(1, 1);
    taken = true;
  }
  if (IsHotkey(HotkeyIndex::Deselect, key)) {
    // The key backs out one level at a time: the first press disarms a weapon, the next deselects
    // the unit. An armed move is skill 0 and does not count as a level.
    if (selected != nullptr && selected->GetArmedSkill() > 0) {
      selected->DisarmSkill();
      pawnBox.ResetHover();
    } else {
      DeselectUnit();
    }
    taken = true;
  }
  for (int i = HotkeyIndex::SelectMech1; i <= HotkeyIndex::SelectMission2; ++i) {
    if (!IsHotkey(i, key)) continue;
    taken = true;
    const std::vector<Pawn*> slots = GetUnitSlots();
    // The select keys map in order onto the slots of GetUnitSlots, without a bounds check, so the
    // key range must not grow past kUnitSlots. An empty slot still uses up the key.
    Pawn* unit = slots[i - HotkeyIndex::SelectMech1];
    if (unit != nullptr) {
      hovered = unit;
      SelectHoveredUnit();
    }
  }
  return taken;
}

bool BoardPlayer::BoardGamepadButton(int state, int button) {
  if (button == kPadRightStick || state == 2) return false;
  if (button == kPadY && extraButton && extraButton->IsHovered()) {
    if (testDrive) PlaySound("/ui/battle/done_testing", "", -1);
    ChangeTurn(kClosed);
    return true;
  }
  if (IsBoardBusy() || bannerTimer.active) return false;
  if (selected != nullptr && pawnBox.OnGamepadButton(state, button)) return true;
  const bool boardPhase = phase == kPlayerTurn || phase == kDeployment;
  switch (button) {
    case kPadA:
      // Putting down a mech has priority over selecting. ClickBoard gets the press only if
      // DeploymentClick did not use it.
      if (DeploymentClick()) return true;
      if (!boardPhase) return false;
      ClickBoard();
      return true;
    case kPadB:
      DeselectUnit();
      return true;
    case kPadY:
      // A turn the scripts hold is not ended here either (the end-turn button is greyed).
      if (blockNextTurn) return true;
      if (testDrive)
        ChangeTurn(kClosed);
      else if (phase == kDeployment && AreMechsDeployed())
        FinishDeployment();
      else if (phase == kPlayerTurn)
        EndTurn();
      else
        return false;
      return true;
    case kPadUndo:
      UndoMove();
      return true;
    default:
      break;
  }
  // The armed skill's own button also fires it, like a click on the aimed tile. Standing after the
  // switch, it cannot take over A, B, Y or the undo trigger.
  if (button == pawnBox.GetGamepadButtonForArmed()) {
    if (!boardPhase) return false;
    ClickBoard();
    return true;
  }
  if (button == kPadStart) {
    if (IsFinalMissionOver()) return false;
    GameEventLog::AddEvent(GameEvent::OpenMenu, INT_MAX);
    return true;
  }
  if (button == kPadBack) {
    ResetTurn();
    return true;
  }
  if (button < 11 || button > 20 || !boardPhase) return false;
  if (GetGamepadCursorMode() != 0) {
    StepCursor(button);
  } else {
    pawnList.StartCycleHintFlash();
    // Without a free cursor these buttons cycle units: 12 goes to the next own unit and 11 to the
    // previous one, while 14 and 13 do the same among units the player does not control.
    CycleUnit(button < 13 ? 1 : TEAM_ENEMY, button == 12 || button == 14 ? 1 : -1);
  }
  return true;
}

bool BoardPlayer::IsUnitListShown() const {
  return phase != kDeployment && !displayMode && !hideFlag;
}

bool BoardPlayer::ShowsGamepadCursor() const {
  return IsGamepad() && (phase == kDeployment || phase == kPlayerTurn);
}

std::vector<Pawn*> BoardPlayer::GetUnitSlots() const {
  // Each slot has a fixed meaning and empty ones stay null, so a select key keeps its unit when
  // others are lost. Callers must test each entry for null.
  std::vector<Pawn*> slots(kUnitSlots, nullptr);
  const std::vector<Pawn*> units = board->GetTeamPawns(TEAM_PLAYER_ACTIVE);
  if (tutorial) {
    for (size_t i = 0; i < units.size() && i < slots.size(); ++i) slots[i] = units[i];
    return slots;
  }
  auto put = [&](int first, int second, Pawn* unit) {
    // A unit whose slot would lie outside the eleven is left out.
    const int slot = (first >= 0 && first < kUnitSlots && slots[first] == nullptr) ? first : second;
    if (slot < 0 || slot >= kUnitSlots) return;
    slots[slot] = unit;
  };
  for (Pawn* unit : units) {
    if (unit->IsMech()) {
      // A mech's id is its slot, with -1 as fallback, so one without a free slot is left out.
      // Units with no owner go to 9, then 10. Owned units start at owner + 3: for owner 1 that is
      // slot 4, or 5 if 4 is filled.
      put(unit->GetId(), -1, unit);
    } else if (unit->GetOwner() == -1) {
      put(9, 10, unit);
    } else {
      const int owner = unit->GetOwner();
      put(owner + 3, owner + 4, unit);
    }
  }
  return slots;
}

void BoardPlayer::CycleUnit(int kind, int step) {
  if (kind != 1 && testDrive) return;
  const std::vector<Pawn*> list =
      kind == 1 ? GetUnitSlots() : std::vector<Pawn*>(board->GetPawnList());
  const int count = static_cast<int>(list.size());
  if (count == 0) return;
  // Units the player does not control are not selected when cycled to, only put under the pad's
  // cursor. The unit on the hovered tile therefore serves as the starting point for the next step.
  Pawn* onTile = board->IsValid(hoverTile) ? board->GetPawn(hoverTile) : nullptr;
  int index = -1;
  for (int i = 0; i < count; ++i) {
    if (list[i] == nullptr) continue;
    if (list[i] == selected ||
        (onTile != nullptr && list[i] == onTile && !onTile->IsControllable()))
      index = i;
  }
  if (kind != 1 && selected != nullptr && !selected->IsControllable()) DeselectUnit();
  // With no starting unit, a forward step goes from -1 to 0. A backward step needs to begin at
  // count: with 11 slots it goes from 11 to 10, the last one.
  if (index == -1 && step == -1) index = count;
  Pawn* found = nullptr;
  // At most count steps are taken, wrapping at both ends, so each entry is tried once and the
  // search ends even if no unit fits. The starting unit comes last and can be found again.
  for (int n = 0; n < count; ++n) {
    index += step;
    if (index < 0) index = count - 1;
    if (index >= count) index = 0;
    Pawn* unit = list[index];
    if (unit == nullptr || unit->IsDead()) continue;
    const bool fits =
        kind == 1 ? unit->IsControllable() && unit->IsActive() : !unit->IsControllable();
    if (fits) {
      found = unit;
      break;
    }
  }
  if (found == nullptr) return;
  if (found->IsControllable()) {
    hovered = found;
    SelectHoveredUnit();
  }
  if (IsGamepad()) SetCursorTile(found->GetSpace());
}

void BoardPlayer::Cancel(bool fromMouse) {
  if (testDrive) {
    for (Pawn* unit : board->GetPawnList()) unit->Deactivate();
    return;
  }
  if (selected != nullptr) {
    DeselectUnit();
    return;
  }
  if (phase == kPlayerTurn && !fromMouse) EndTurn();
}

// ---- Touch -------------------------------------------------------------------------------------

int BoardPlayer::GetSwipeDirection(int x, int y) const {
  const int dx = x - touchStart.x;
  const int dy = y - touchStart.y;
  // The longer axis wins and a tie counts as vertical. From (100, 100) to (130, 60), dx is 30 and
  // dy is -40, which gives 0. The results 0 to 3 run up, right, down, left and match the switch in
  // OnTouch.
  if (std::abs(dy) >= std::abs(dx)) return dy > 0 ? 2 : 0;
  return dx > 0 ? 1 : 3;
}

void BoardPlayer::StartSwipe(Point at) {
  touchStart = at;
  swipePending = true;
}

bool BoardPlayer::OnTouch(bool, int kind, int x, int y) {
  // The end of a swipe turns the direction kept by BoardTouchMove into a weapon choice and stops
  // there, so lifting the finger does not also touch the board.
  if (swipePending && kind == 2) {
    switch (swipeDirection) {
      case 0:
        pawnBox.SelectWeapon(1);
        break;
      case 1:
        pawnBox.SelectWeapon(0);
        break;
      case 2:
        pawnBox.SelectWeapon(PawnBox::kRepair);
        break;
      default:
        pawnBox.ResetHover();
        break;
    }
    swipePending = false;
    return true;
  }
  touchStart = Point(-1, -1);
  spaceInfo.OnMouseMove(x, y);
  if (kind == 1) {
    const bool quiet = boardFade < 1.0f || phase == kEnemyPhase || phase == kEnemyTurn ||
                       phase == kSetup || phase == kOver || markedPath.size() >= 2;
    spaceInfo.OnTouch(quiet ? Point(-1, -1) : hoverTile, *board);
  }
  if (spaceInfo.IsHovered()) return true;
  const Point before = hoverTile;
  // UpdateHover reads its position from gMouse, so the touch point must be stored there first.
  gMouse.SetPosition(x, y);
  UpdateHover(false);
  // A finger on the armed weapon's controls would otherwise move the aim to the tile beneath them.
  // Putting back the earlier tile keeps the target while the player confirms.
  if (pawnBox.IsOverArmedControls(Point(x, y))) hoverTile = before;
  hovered = board->IsValid(hoverTile) ? board->SelectSpace(hoverTile) : nullptr;
  if (kind != 1) return true;
  // While a weapon is armed, touching another of the player's units must leave it available as a
  // target, so it is not selected.
  const bool aiming = selected != nullptr && selected->GetArmedSkill() > 0;
  if (hovered != nullptr && hovered->IsControllable() && hovered != selected && !aiming) {
    SelectHoveredUnit();
    return true;
  }
  if (selected != nullptr && selected->IsControllable()) {
    touchStart = Point(x, y);
    printf("New touch event, touch = %d,%d\n", x, y);
  }
  return true;
}

void BoardPlayer::BoardTouchMove(int x, int y) {
  if (swipePending) {
    swipeDirection = GetSwipeDirection(x, y);
    // During a swipe the finger points at no tile, so the hover is taken off the board and the
    // gesture cannot shift the aim.
    hoverTile = Point(-1, -1);
    return;
  }
  const Point before = hoverTile;
  gMouse.SetPosition(x, y);
  UpdateHover(false);
  if (pawnBox.IsOverArmedControls(Point(x, y))) hoverTile = before;
  // The marked path stays as long as the finger is on one of its tiles. Leaving it clears the
  // board's flags, the path and the unit's aim together, so no part of the old path remains.
  if (std::find(markedPath.begin(), markedPath.end(), hoverTile) != markedPath.end()) return;
  if (!markedPath.empty() && selected != nullptr) {
    board->ResetSpaceFlags();
    markedPath.clear();
    selected->ClearAim();
  }
  if (selected != nullptr && selected->GetArmedSkill() != -1 && selected->HasSkillEffect(-1) &&
      touchStart.x != -1)
    touchStart = Point(-1, -1);
}

// ---- Panels ------------------------------------------------------------------------------------

void BoardPlayer::UpdatePanels() {
  pawnBox.SetMode(phase);
  pawnBox.SetConfirmEnabled(selected != nullptr && selected->HasSkillEffect(-1));
  pawnBox.SetTooltipsSuppressed(HasPendingTips());
  pawnBox.Update();
  // The touch confirm button fires the aimed weapon as a click on its tile would.
  if (pawnBox.ConsumeConfirmRequest() && phase == kPlayerTurn) ClickBoard();
  if (pawnBox.ConsumeGamepadArm() && selected != nullptr) RefreshTargetArea();
  pawnList.SetHighlightedUnit(hovered);
  pawnList.SetUnits(board->GetTeamPawns(TEAM_PLAYER_ACTIVE));
  pawnList.SetTurnActive(phase == kPlayerTurn && !confirmBox.IsOpen() && !bannerTimer.active);
  pawnList.SetCycleHintLit(phase == kPlayerTurn || phase == kDeployment);
}

void BoardPlayer::DrawHoveredUnitInfo() {
  if (!(infoKey || gamepadInfo) || hovered == nullptr || !board->IsValid(hoverTile)) return;
  // The hovered unit can also come from the unit list or a select key, in which case it may stand
  // elsewhere; the panel is shown only beside the tile really pointed at.
  if (hovered->GetSpace() != hoverTile) return;
  if (selected != nullptr && selected->GetArmedSkill() > 0) return;
  pawnBox.DrawHoveredUnitPanel(hovered, board->TileToScreen(hoverTile));
}

// ---- Drawing -----------------------------------------------------------------------------------

void BoardPlayer::DrawPanelBox(Point at, int width, const std::string& text, int glyph,
                               Point glyphOffset, Point textOffset, GL_Color fill, GL_Color colour,
                               int font, float glow) {
  DrawRectOutline(at.x, at.y, width, 34, 2, kFrame, fill);
  // The glow is painted over the fill, 3 pixels in from each side, and the frame is then drawn
  // again without a fill. Glyph and text come after it. A negative glyph number leaves the image
  // out.
  if (glow > 0.0f) {
    DrawRect(at.x + 3, at.y + 3, width - 6, 34 - 6, GL_Color(217, 199, 136, glow));
    DrawRectOutline(at.x, at.y, width, 34, 2, kFrame, COLOR_NONE);
  }
  if (glyph >= 0)
    if (ImageData* image = GetGamepadButtonImage(glyph))
      image->Render(at.x + glyphOffset.x, at.y + glyphOffset.y, false, colour);
  PrintStringAt(font, Point(at.x + textOffset.x, at.y + textOffset.y), text, colour);
}

void BoardPlayer::DrawGamepadTurnPanel() {
  GL_PushMatrix();
  GL_Translate(GetScreenShakeOffset());
  const bool active = phase == kPlayerTurn && !testDrive && overlayFade <= 0.0f;
  const GL_Color stateColour = active ? kWhite : kGrey;
  const GL_Color stateFill = active ? kLitFill : kDarkFill;
  const int font = g_FontControl.GetFontStyle("EndTurn", 0);
  auto width = [&](const std::string& text, int extra) {
    return static_cast<int>(GetTextSize(font, INT_MAX, text).x) + extra;
  };

  Point at = endTurnButton.GetPosition() + Point(0, -47);

  // End turn: dark while a tip, the slideshow or the banner holds the turn.
  const bool held = (!tipQueue.empty() && tipQueue.front().IsVisible()) ||
                    tutorialAnim.IsShowing() || bannerTimer.active;
  const std::string endText = GetText("Gamepad_End_Turn", "", "", "");
  const int endWidth = width(endText, 40);
  // A finished turn makes the box glow, under its glyph and text so that they stay legible.
  const float glow = IsTurnFinished() ? 0.75f * endTurnTimer.GetPingPong(false) : 0.0f;
  DrawPanelBox(at, endWidth, endText, 3, Point(6, 6), Point(6 + 28, 6 + 5),
               held ? kDarkFill : stateFill, held ? kGrey : stateColour, font, glow);
  // Each box starts 2 pixels before the end of the last, so that neighbours share a frame line. A
  // text 60 wide makes a box of 100, and the next one begins 98 further on.
  at.x += endWidth - 2;

  // Undo move: the trigger glyph sits a little lower in some families.
  const bool canUndo = CanUndoMove();
  // The text offset is taken from the glyph's, so both shift together: the default (11, 7) puts
  // the text at (39, 12), and the "switch" images move the glyph to (9, 9) and the text to (37,
  // 14).
  Point undoGlyph(6 + 5, 6 + 1);
  const std::string family = GetGamepadButtonImageName(23);
  if (family.find("switch") != std::string::npos) undoGlyph = undoGlyph + Point(-2, 2);
  if (family.find("ps4") != std::string::npos) undoGlyph = undoGlyph + Point(-3, 3);
  const std::string undoText = GetText("Gamepad_Undo_Move", "", "", "");
  const int undoWidth = width(undoText, 40);
  DrawPanelBox(at, undoWidth, undoText, 23, undoGlyph, Point(undoGlyph.x + 28, undoGlyph.y + 5),
               canUndo ? kLitFill : kDarkFill, canUndo ? kWhite : kGrey, font, 0.0f);
  at.x += undoWidth - 2;

  // Reset turn; with no reset left, the used-up text in dark red without a glyph.
  const bool canReset = CanResetTurn();
  const GL_Color resetFill = canReset ? kLitFill : kDarkFill;
  std::string resetText;
  if (undoTurns <= 0) {
    resetText = GetText("Gamepad_Reset_Used", "", "", "");
    const int w = width(resetText, 40);
    DrawPanelBox(at, w, resetText, -1, Point(6, 6), Point(6 + 15, 6 + 5), resetFill,
                 GL_Color(127.5f, 25, 25, 1), font, 0.0f);
    at.x += w - 2;
  } else {
    // The number of resets left is shown only with a time travel pilot; otherwise the plain text
    // is used.
    resetText = HasTimeTravelPilot()
                    ? GetText("Gamepad_Reset_Turn_X", std::to_string(undoTurns), "", "")
                    : GetText("Gamepad_Reset_Turn", "", "", "");
    const int w = width(resetText, 40);
    DrawPanelBox(at, w, resetText, 4, Point(6, 6), Point(6 + 28, 6 + 5), resetFill,
                 canReset ? kWhite : kGrey, font, 0.0f);
    at.x += w - 2;
  }

  // Unit order.
  const std::string orderText = GetText("Gamepad_Unit_Order", "", "", "");
  const int orderWidth = width(orderText, 40);
  // The position is kept before at moves on, because the room for the info box is judged by where
  // the unit order box starts. On a compact screen 1280 wide, a start beyond 590 drops the info
  // box.
  const Point orderAt = at;
  DrawPanelBox(at, orderWidth, orderText, 8, Point(6, 6), Point(6 + 28, 6 + 5), kLitFill, kWhite,
               font, 0.0f);
  at.x += orderWidth - 2;

  // Info, the last box; left out of a compact layout that has no room for it.
  if (!(IsCompactLayout() && orderAt.x > ScreenSizeX() / 2 - 50)) {
    const std::string infoText = GetText("Gamepad_Info", "", "", "");
    const int infoWidth = width(infoText, 40 + 52);
    DrawRectOutline(at.x, at.y, infoWidth, 34, 2, kFrame, stateFill);
    if (infoKey && active)
      DrawRect(at.x + 3, at.y + 3, infoWidth - 6, 34 - 6, GL_Color(162.75f, 149.25f, 102, 1));
    if (ImageData* image = GetGamepadButtonImage(9))
      image->Render(at.x + 8, at.y + 6 + 4, false, stateColour);
    PrintStringAt(font, Point(at.x + 8 + 35, at.y + 6 + 4), infoText, stateColour);
  }
  GL_PopMatrix();
}
