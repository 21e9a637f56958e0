/*
 * Runs the upgrade screen for one mech at a time. SelectMech copies the mech's weapons and pilot
 * into the first three items, and the items after them are the armory, so an index says whether an
 * item is equipped or stored. Mouse moves set hover flags that presses and releases then act on,
 * so a move has to arrive before its click. A gamepad works through gamepadFocus and a picker list
 * instead. Both routes change equipment through EquipItem and cores through InstallCore and
 * RemoveCore. Update refreshes tutorials, buttons and scrolling while the window is open.
 */
#include "upgrade/research_control.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "core/lua_table_writer.h"
#include "progress/profiles.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "script/lua_lookups.h"
#include "script/lua_table.h"
#include "skills/power_slots.h"
#include "skills/skill.h"
#include "sound/sound.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad.h"
#include "ui/tooltip.h"
#include "units/pawn.h"
#include "units/pilot.h"
#include "upgrade/reputation_meter.h"

namespace {

constexpr GL_Color kWhite(255, 255, 255, 1);
constexpr GL_Color kGreyLabel(190, 190, 190, 1);
constexpr GL_Color kBlueLight(73, 92, 121, 1);
constexpr GL_Color kBlueDark(13, 15, 23, 1);
constexpr GL_Color kKeyBlue(35, 42, 59, 1);
constexpr int kInstallFont = 12;
constexpr int kLeft = 1;
constexpr int kVoicePadShift = 15;
constexpr const char* kHighlightSound = "/ui/general/highlight_button";

std::string Text(const std::string& key, const std::string& a = "") {
  return ::GetText(key, a, "", "");
}

bool ControlHeld() { return (SDL_GetModState() & KMOD_CTRL) != 0; }

}  // namespace

ResearchControl::ResearchControl() : SlidingWindow("upgrade") {
  // This placeholder is not part of items; DrawArmory draws it for rows that have no item.
  emptyArmorySlot.SetSlotKind(InventoryItem::kAnyKind);
  emptyArmorySlot.SetCompact(true);
  emptyArmorySlot.SetActive(false);
  barkTimer.Stop(false);

  // The order is relied on elsewhere: indexes 0 and 1 are the weapon slots and 2 is the pilot
  // slot, addressed as literal numbers.
  for (int kind :
       {InventoryItem::kWeaponKind, InventoryItem::kWeaponKind, InventoryItem::kPilotKind}) {
    items.push_back(std::make_unique<InventoryItem>());
    items.back()->SetSlotKind(kind);
  }
  CompactArmory();
  armoryFirst = UPGRADE_EQUIP_SLOTS;

  // OnMouseMove passes the pointer to the buttons in this list; a new panel button needs to be
  // added here to get its hover from that loop.
  panelButtons = {&testButton, &reactorButton,   &undoButton,       &healthToggle,
                  &moveToggle, &storageUpButton, &storageDownButton};
  healthToggle.SetText("Upgrade_HealthLabel");
  moveToggle.SetText("Upgrade_MoveLabel");

  for (KaijuButton* skill : {&pilotSkill1, &pilotSkill2, &pilotSkill3}) {
    skill->SetHoverSoundAlways(true);
    skill->SetActive(false);
  }
  pilotSkill1.SetColours(kBlueLight, kKeyBlue);
  pilotSkill3.SetColours(kBlueLight, kBlueDark);
  pilotSkillButtons = {&pilotSkill1, &pilotSkill2, &pilotSkill3};

  voiceBox.SetMode(true);
  voiceBox.SetPawnHolder(this);
  // A starting value for the pointer tests until DrawArmory stores the rectangle it really draws.
  armoryRect = armoryBox.GetRect();
}

ResearchControl::~ResearchControl() = default;

// ---- The squad's calls -------------------------------------------------------------------------

bool ResearchControl::HasArmoryItemOfKind(int kind) const {
  for (size_t i = UPGRADE_EQUIP_SLOTS; i < items.size(); ++i) {
    // Kind 0 is excluded, so asking for kind 0 answers false even when there are empty slots.
    const int held = items[i]->GetEntry().GetKind();
    if (held != 0 && held == kind) return true;
  }
  return false;
}

// Hands over the requested mech once: the request is cleared, and later calls give null until the
// test button is used again.
Pawn* ResearchControl::TakeTestMechRequest() {
  Pawn* mech = testMechRequest;
  testMechRequest = nullptr;
  return mech;
}

// ---- Lifecycle ---------------------------------------------------------------------------------

void ResearchControl::Close() {
  // The typed name is saved first, while the field is still active and shownMech is still the mech
  // it belongs to.
  CommitInlineRename();
  SlidingWindow::Close();
  tips.clear();
  // Cleared along with the tips, because a lock left on the cores step would make Update start the
  // flash again when the window reopens.
  tutorialLock = UPGRADE_TUTORIAL_NONE;
  voiceBox.Clear();
}

void ResearchControl::SetFlash(int kind) {
  flashTimer.Start(0);
  flashKind = kind;
}

void ResearchControl::AddTip(const std::string& key) {
  // The points are placeholders; AnchorTips sets the real anchor for the keys it knows before the
  // tip is drawn.
  tips.emplace_back(Point(-1, -1), key, true, Point(-1, -1));
}

void ResearchControl::Update() {
  if (!IsOpen()) return;
  // Switching to a gamepad during the power step puts the focus on the health toggle, which is
  // where AnchorTips places the tip in that mode.
  if (GameEventLog::IsEvent(GameEvent::InputModeChanged) && IsGamepad() && !tips.empty() &&
      tips.front().GetText() == "Tutorial_Cores3") {
    gamepadFocus = kFocusHealth;
    tutorialLock = UPGRADE_TUTORIAL_POWER;
  }
  // Restarts the flash whenever it runs out, so it repeats for as long as the cores step is
  // waiting.
  if (tutorialLock == UPGRADE_TUTORIAL_CORES && !flashTimer.active) SetFlash(kFlashInstalled);
  flashTimer.Update();

  // Keeps the focus in step with the input mode. With the mouse there is no focus or picker slot,
  // and the on-screen rename is closed. With a gamepad the focus must be somewhere for the
  // direction buttons to move it, so it starts on the pilot.
  if (!IsGamepad()) {
    gamepadFocus = kFocusNone;
    pickerSlot = -1;
    if (renameWindow.IsOpen()) renameWindow.Close();
  } else if (gamepadFocus == kFocusNone) {
    gamepadFocus = kFocusPilot;
  }

  barkTimer.Update();
  voiceBox.Update();
  renameField.Update();
  LayOutCoreButtons();

  const bool undo = reactor != nullptr && reactor->HasUndoPower();
  undoButton.SetActive(undo);
  undoButton.SetTextColour(undo ? kWhite : kGreyLabel);

  // A mech with this skill can't use the health boost. Power already in it goes back to the
  // reactor first; clearing it before the refund would lose the record of which slots to return.
  if (shownMech != nullptr && shownMech->IsAbility(kPelmarSkill)) {
    if (shownMech->IsHealthPowered()) {
      shownMech->GetReactor().RefundSlots(shownMech->GetHealthPower());
      shownMech->ClearHealthPower();
    }
    healthToggle.SetActive(false);
  } else {
    healthToggle.SetActive(true);
  }

  // The power step ends once the core it asks to use is spent, on whatever it powered (a
  // weapon, one of its upgrades, the move or health boost, the pilot).
  if (tutorialLock == UPGRADE_TUTORIAL_POWER && reactor != nullptr && reactor->GetFree() == 0) {
    tutorialLock = UPGRADE_TUTORIAL_NONE;
    MarkTutorialSeen("Tutorial_Cores3");
    tips.clear();
  }
  // Removes at most one tip per update. The front tip is the one drawn and given input, so the
  // next takes its place.
  if (!tips.empty() && !tips.front().IsVisible()) tips.erase(tips.begin());
  UpdateTutorials();
  UpdateArmoryScroll();

  // Repeated on every update so that slots added since the last one also get the shown mech's
  // class and animation.
  if (shownMech != nullptr)
    for (auto& item : items) item->SetMech(shownMech->GetClass(), &shownMech->GetMainAnimation());
}

void ResearchControl::UpdateTutorials() {
  // Offers the core tutorial when a spare core is held, the reactor's total is 9 or less and no
  // tip is showing. It is marked as seen at the moment it is added, not when completed, so closing
  // the window early doesn't bring it back. The lock makes the gamepad wait for the install
  // button.
  const bool spareCore = reputationMeter != nullptr && reputationMeter->GetCores() >= 1;
  if (spareCore && reactor != nullptr && reactor->GetTotal() <= 9 && tips.empty() &&
      !IsTutorialSeen("Tutorial_Cores2")) {
    MarkTutorialSeen("Tutorial_Cores");
    MarkTutorialSeen("Tutorial_Cores2");
    AddTip("Tutorial_Cores2");
    tutorialLock = UPGRADE_TUTORIAL_CORES;
  }
  // Having an item of the kind in the armory is enough to count its tutorial as seen.
  if (HasArmoryItemOfKind(InventoryItem::kPilotKind)) MarkTutorialSeen("Tutorial_Pilot");
  if (HasArmoryItemOfKind(InventoryItem::kWeaponKind)) MarkTutorialSeen("Tutorial_Weapon");
}

int ResearchControl::GetCoreButtonWidth() const {
  const int install =
      static_cast<int>(std::ceil(GetTextSize(kInstallFont, INT_MAX, Text("Upgrade_Install")).x));
  // The width follows the longer label but stays between 85 and 108. An undo label of 96 with an
  // install text of 60 gives max(85, 96, 85) = 96; an undo label of 120 is held to 108.
  return std::min(108, std::max({85, undoButton.GetTextWidth(), install + 25}));
}

// How far the reactor column moves left with the mouse. GetReactorArea and LayOutCoreButtons both
// subtract it, which keeps the hover area lined up with the buttons.
int ResearchControl::GetColumnPull() const {
  if (IsGamepad()) return 0;
  return static_cast<int>(std::lround(GetValue("upgrade_column_pull")));
}

Rect2D ResearchControl::GetReactorArea() const {
  Rect2D area = reactorBox.GetRect();
  area.x -= GetColumnPull();
  return area;
}

void ResearchControl::LayOutCoreButtons() {
  const int w = GetCoreButtonWidth();
  const Point at = GetImageLoc("upgrade_button");
  // Width beyond 85 is shared between the two sides: a button 101 wide starts 8 further left. The
  // column pull is then taken off as well.
  const int x = at.x - (w - 85) / 2 - GetColumnPull();
  reactorButton.SetSize(Point(w, BoxRef("upgrade_reactor_box").GetRect().h));
  reactorButton.SetPosition(x, at.y);
  undoButton.SetSize(Point(w, BoxRef("upgrade_undo_box").GetRect().h));
  undoButton.SetPosition(x, at.y + 65);
}

// ---- Showing a mech ------------------------------------------------------------------------

void ResearchControl::SelectMech(int tab) {
  // Compaction is limited to the closed window. While it is open, ReturnToMech can call this
  // method again, and the armory's indexes then stay where they are.
  if (!IsOpen()) {
    CompactArmory();
    UpdateArmoryScroll();
  }
  voiceBox.Clear();
  // This must come before shownMech changes, because the commit writes the typed name to whichever
  // mech is shown at that moment.
  CommitInlineRename();
  shownMech =
      tab >= 0 && tab < static_cast<int>(mechs.size()) ? mechs[static_cast<size_t>(tab)] : nullptr;
  // Ends any press or drag, since the equipment slots are about to hold another mech's items.
  pressedItem = -1;
  reactor = nullptr;
  if (shownMech != nullptr) {
    // Updated before the slots and tutorials read it. The pointer refers to the mech's own
    // reactor, so it is valid only while that mech exists.
    shownMech->UpdateReactor();
    reactor = &shownMech->GetReactor();
  }

  // The first skill is the one every mech carries; the two after it fill the weapon slots. A
  // longer list (a type with a third weapon, or one a script added) never reaches the pilot
  // slot or the armory.
  std::vector<std::shared_ptr<Skill>> skills;
  if (shownMech != nullptr) skills = shownMech->GetSkills(false);
  for (int i = 0; i < UPGRADE_EQUIP_SLOTS; ++i) {
    InventoryItem& slot = *items[static_cast<size_t>(i)];
    const size_t skill = static_cast<size_t>(i) + 1;
    // Slots 0 and 1 take skills 1 and 2. Slot 2 falls to the else branch and is emptied here, then
    // filled below if the mech has a pilot.
    if (i < 2 && skill < skills.size())
      slot.SetEntry(InventoryEntry::FromWeapon(skills[skill]));
    else
      slot.Clear();
  }
  if (shownMech != nullptr && shownMech->HasPilot())
    items[2]->SetEntry(InventoryEntry::FromPilot(shownMech->GetPilot()));

  // A focused upgrade may not exist on the new mech's weapon, so the focus returns to the weapon
  // row in the same column: 9 % 2 = 1 selects the second weapon. A focus on a pilot skill returns
  // to the pilot.
  if (IsGamepad()) {
    if (IsFocusIn(kAreaPilot))
      gamepadFocus = kFocusPilot;
    else if (gamepadFocus > kFocusMove)
      gamepadFocus = kFocusWeapon0 + gamepadFocus % 2;
  }
}

// Picks the first mech that needs attention: one with no usable weapon, with free reactor power or
// without a pilot. If none does, the first tab is used.
int ResearchControl::GetDefaultTab() const {
  for (size_t i = 0; i < mechs.size() && i < static_cast<size_t>(kTabCount); ++i) {
    Pawn* mech = mechs[i];
    if (mech == nullptr) continue;
    const std::vector<std::shared_ptr<Skill>> skills = mech->GetSkills(false);
    bool usable = false;
    for (size_t s = 1; s < skills.size(); ++s)
      if (skills[s] && skills[s]->IsUsable()) usable = true;
    if (!usable || mech->GetReactor().GetFree() > 0 || !mech->HasPilot())
      return static_cast<int>(i);
  }
  return 0;
}

std::string ResearchControl::GetTitle() const {
  // While the mech's name is being edited, the title shows the text as typed, before it is saved.
  if (renameField.IsActive() && !renamingPilot) return renameField.GetText();
  return shownMech != nullptr ? shownMech->GetMechName() : "";
}

std::string ResearchControl::GetSubtitle() const {
  if (IsGamepad() || shownMech == nullptr) return "";
  return Text("Upgrade_Class", shownMech->GetClassName());
}

bool ResearchControl::IsOverExtraArea() const {
  const int x = mousePos.x, y = mousePos.y;
  if (!tips.empty() && tips.front().GetBox().Contains(x, y, true)) return true;
  // Rectangles without a size are skipped, so an area that has not been laid out doesn't count.
  for (const Rect2D& r : {armoryRect, testRect, mechNameRect, mapBarRect})
    if (r.w > 0 && r.h > 0 && r.Contains(x, y, true)) return true;
  return false;
}

Point ResearchControl::GetPortraitPosition(int /*id*/, int /*width*/) const {
  // The portrait follows the pilot slot, so the id and width passed in play no part.
  const Point at = items[2]->GetPosition();
  return Point(at.x + 1, at.y);
}

// ---- Queries for the rules and panels ---------------------------------------------------------

std::pair<bool, int> ResearchControl::IsDragging() const {
  // Pressing an item becomes a drag once the pointer has moved more than kDragDistance from the
  // press point. The test compares squares and so avoids rounding: a move of 3 by 4 gives 25
  // against the limit squared, and a returned distance of 5. A move of exactly the limit is not
  // yet a drag.
  if (pressedItem == -1 || !IsValidItem(pressedItem)) return {false, 0};
  const int dx = mousePos.x - pressPoint.x, dy = mousePos.y - pressPoint.y;
  const int squared = dx * dx + dy * dy;
  const int distance = static_cast<int>(std::lround(std::sqrt(static_cast<double>(squared))));
  return {squared > kDragDistance * kDragDistance, distance};
}

bool ResearchControl::IsOverReactor() const {
  // A carried item passing over the reactor doesn't count as hovering it.
  if (IsDragging().first) return false;
  return GetReactorArea().Contains(mousePos.x, mousePos.y, false) || reactorButton.IsHovered();
}

bool ResearchControl::IsFocusIn(int area) const {
  if (!IsGamepad()) return false;
  const int c = gamepadFocus;
  const bool pilotRow = c >= kFocusPilotSpecial && c <= kFocusPilotSkill2;
  switch (area) {
    case kAreaPilot:
      return c == kFocusPilot || pilotRow;
    case kAreaStats:
      return c == kFocusHealth || c == kFocusMove;
    case kAreaWeapons:
      // Covers the weapon slots and their upgrades: codes after the move toggle, less the picker
      // and the pilot's skills, which also lie outside the first two areas.
      return c > kFocusMove && c != kFocusPicker && !pilotRow;
    default:
      return c == area;
  }
}

std::pair<int, int> ResearchControl::GetFocusedUpgrade(int code) const {
  // A code of -1 means the current focus. The upgrade codes 6 to 9 form two rows of two, giving
  // (upgrade, weapon slot): 7 becomes (0, 1) and 8 becomes (1, 0). Other codes give (-1, -1).
  if (code == -1) code = gamepadFocus;
  if (code < 6 || code > 9) return {-1, -1};
  return {code / 2 - 3, code % 2};
}

bool ResearchControl::IsLockedPilot(int index) const {
  // The index is tested first, so armory pilots are not locked. On a techno xeno mech the pilot in
  // the equipment slot can't be picked up with the mouse.
  return index < UPGRADE_EQUIP_SLOTS && shownMech != nullptr && shownMech->IsTechnoXeno() &&
         items[static_cast<size_t>(index)]->HasPilot();
}

// ---- Renaming and barks ----------------------------------------------------------------------

void ResearchControl::StartRename(bool pilot) {
  if (shownMech == nullptr) return;
  // An edit already under way is saved before renamingPilot changes, because the commit uses that
  // flag to decide whose name to set. For a pilot rename the caller has checked that there is a
  // pilot.
  CommitInlineRename();
  renamingPilot = pilot;
  const Rect2D area = (pilot ? pilotNameButton : mechNameButton).GetRect();
  renameField.SetText(pilot ? shownMech->GetPilot()->GetDisplayName() : shownMech->GetMechName());
  renameField.Activate(area);
}

void ResearchControl::CommitInlineRename() {
  // Does nothing when no edit is active, so callers needn't check first. If the mech or pilot has
  // gone, the text is dropped, but the field is still closed.
  if (!renameField.IsActive()) return;
  const std::string text = renameField.GetText();
  if (shownMech != nullptr) {
    if (renamingPilot) {
      if (shownMech->HasPilot()) shownMech->GetPilot()->SetName(text);
    } else {
      shownMech->SetMechName(text);
    }
  }
  renameField.Deactivate();
}

void ResearchControl::PilotBark(const std::string& event) {
  // A bark asked for while the timer runs is dropped, not queued.
  if (shownMech == nullptr || !shownMech->HasPilot() || barkTimer.active) return;
  barkTimer.Start(0);
  voiceBox.Clear();
  TriggerVoiceEvent(event, shownMech->GetId(), -1, -1);
}

// ---- The gamepad picker ----------------------------------------------------------------------

void ResearchControl::OpenPicker(int mode) {
  // The caller must set pickerSlot first, since the slot's current item heads the list. Mode 0
  // lists pilots and other modes list weapons. The entries are indexes into items, so they hold
  // only while that list keeps its order.
  gamepadFocus = kFocusPicker;
  pickerCursor = 0;
  pickerScroll = 0;
  pickerEntries.clear();
  if (IsValidItem(pickerSlot) && !items[static_cast<size_t>(pickerSlot)]->IsEmpty())
    pickerEntries.push_back(pickerSlot);
  for (size_t i = UPGRADE_EQUIP_SLOTS; i < items.size(); ++i) {
    const bool wanted = mode == 0 ? items[i]->HasPilot() : items[i]->HasWeapon();
    if (wanted) pickerEntries.push_back(static_cast<int>(i));
  }
  PlaySound(FocusWindow::kOpenSound, "", -1);
  if (pickerSlot == 2) voiceBox.Clear();
}

void ResearchControl::ClosePicker() {
  // The focus is worked out from pickerSlot before the slot is reset. A slot of -1 is treated as
  // the first weapon.
  gamepadFocus = pickerSlot == 2 ? kFocusPilot : kFocusWeapon0 + std::max(0, pickerSlot);
  pickerSlot = -1;
  pickerCursor = -1;
  pickerScroll = 0;
  PlaySound(FocusWindow::kCloseSound, "", -1);
}

// ---- Input -----------------------------------------------------------------------------------

bool ResearchControl::OnMouseMove(int x, int y) {
  // (-1, -1) stands for a pointer that is nowhere. Whatever takes the pointer, such as a slide, a
  // tip or a drag, replaces the position with it so that later controls drop their hover.
  if (IsSliding()) x = y = -1;
  UpdateTabHover(x, y);
  if (!tips.empty() && tips.front().MouseMove(x, y)) x = y = -1;

  // Read before mousePos is updated below, so it describes the drag as of the previous move.
  const bool dragging = IsDragging().first;
  // The equipment slots follow the pointer even during a drag, because LeftRelease finds its
  // target by their hover.
  for (int i = 0; i < UPGRADE_EQUIP_SLOTS; ++i) items[static_cast<size_t>(i)]->OnMouseMove(x, y);
  if (dragging && pressedItem < UPGRADE_EQUIP_SLOTS &&
      !items[static_cast<size_t>(pressedItem)]->IsHovered())
    dragLeftSource = true;
  if (!dragging) {
    // The rows shown take the pointer; a row paged away keeps no hover.
    for (size_t i = UPGRADE_EQUIP_SLOTS; i < items.size(); ++i) {
      const int index = static_cast<int>(i);
      const bool shown = index >= armoryFirst && index < armoryFirst + UPGRADE_ARMORY_PAGE;
      items[i]->OnMouseMove(shown ? x : -1, shown ? y : -1);
    }
  }

  mousePos = Point(x, y);
  mouseOverArmory = armoryRect.Contains(x, y, false);
  if (dragging && pressedItem >= UPGRADE_EQUIP_SLOTS && !mouseOverArmory) dragLeftSource = true;
  // Set after mousePos is stored, so the drag goes on following the real position while the
  // buttons under it stay unlit.
  if (dragging) x = y = -1;

  for (Button* button : panelButtons) button->OnMouseMove(x, y);
  // The special skill's controls get no hover when the pilot lacks that skill.
  const bool special = PilotHasSpecialSkill();
  pilotPowerToggle.OnMouseMove(special ? x : -1, special ? y : -1);
  mechNameButton.OnMouseMove(x, y);
  pilotNameButton.OnMouseMove(x, y);
  for (KaijuButton* skill : pilotSkillButtons) {
    const bool shown = skill != &pilotSkill3 || special;
    skill->OnMouseMove(shown ? x : -1, shown ? y : -1);
  }
  for (Button* hover : {&xpHover, &healthHover, &moveHover, &classHover}) hover->OnMouseMove(x, y);

  const bool overReactor = IsOverReactor();
  // Plays on entering the area, not on each move inside it.
  if (overReactor && !reactorWasHovered) PlaySound(kHighlightSound, "", -1);
  reactorWasHovered = overReactor;
  return isOpen_;
}

bool ResearchControl::OnMouseButton(int state, int button) {
  // While closed only the tabs take a click (the squad passes the map's left presses here).
  const bool wasOpen = IsOpen();
  const bool tabTaken = SlidingWindow::OnMouseButton(state, button);
  if (!wasOpen) return tabTaken;
  if (button == kLeft) {
    if (state == kPress)
      LeftPress();
    else if (state == kRelease)
      LeftRelease();
    return true;
  }
  // The right button closes; the middle and side ones are hotkeys only, answered above.
  if (state == kPress && button == kRightButton) Close();
  return true;
}

bool ResearchControl::OnWheel(int steps) {
  if (!IsOpen()) return false;
  Wheel(steps > 0);
  return true;
}

void ResearchControl::LeftPress() {
  // The loop runs through to the end, so if several items report a hover the last one is pressed.
  for (size_t i = 0; i < items.size(); ++i) {
    const int index = static_cast<int>(i);
    if (!items[i]->IsHovered() || IsLockedPilot(index)) continue;
    pressedItem = index;
    pressPoint = mousePos;
    dragLeftSource = false;
  }
  // Starting a rename comes before the panel buttons, which commit an active rename only when
  // neither name is hovered. The edit just started therefore survives its own click.
  StartInlineRename();
  PressPanelButtons();
}

void ResearchControl::StartInlineRename() {
  if (mechNameButton.IsHovered())
    StartRename(false);
  else if (pilotNameButton.IsHovered() && shownMech != nullptr && shownMech->HasPilot())
    StartRename(true);
}

void ResearchControl::PressPanelButtons() {
  if (!tips.empty()) tips.front().MouseClick();
  // Recorded here and collected later through TakeTestMechRequest.
  if (testButton.IsHovered()) testMechRequest = shownMech;
  if (reactorButton.IsHovered()) InstallCore();
  if (storageUpButton.IsHovered())
    armoryFirst = std::max(UPGRADE_EQUIP_SLOTS, armoryFirst - UPGRADE_ARMORY_PAGE);
  else if (storageDownButton.IsHovered())
    armoryFirst += UPGRADE_ARMORY_PAGE;
  if (renameField.IsActive() && !mechNameButton.IsHovered() && !pilotNameButton.IsHovered())
    CommitInlineRename();
  if (undoButton.IsHovered()) RemoveCore();
}

void ResearchControl::LeftRelease() {
  // A release after a drag drops the item, and one without a drag is a plain click that goes to
  // ToggleWeaponPower. Over the armory panel the target is the armory as a whole, whichever row is
  // under the pointer. Released over no target, the item stays where it was.
  if (IsDragging().first) {
    int target = -1;
    if (mouseOverArmory) {
      target = UPGRADE_TO_ARMORY;
    } else {
      for (size_t i = 0; i < items.size() && target == -1; ++i)
        if (items[i]->IsHovered()) target = static_cast<int>(i);
    }
    if (target != -1) EquipItem(pressedItem, target);
  } else {
    ToggleWeaponPower();
  }
  for (auto& item : items) item->SetDragSource(false);
  // Cleared last, because both IsDragging and the EquipItem call above need the pressed item.
  pressedItem = -1;
  pressPoint = Point(-1, -1);
}

void ResearchControl::Wheel(bool up) {
  // Different items come under the pointer when the page turns, so the old hover is removed first;
  // the next mouse move sets it again.
  OnMouseMove(-1, -1);
  // Paging up stops at the first armory index, and paging down happens only when an item exists
  // beyond the current page.
  if (up) {
    if (armoryFirst >= UPGRADE_EQUIP_SLOTS + 1)
      armoryFirst = std::max(UPGRADE_EQUIP_SLOTS, armoryFirst - UPGRADE_ARMORY_PAGE);
  } else if (armoryFirst + UPGRADE_ARMORY_PAGE < static_cast<int>(items.size())) {
    armoryFirst += UPGRADE_ARMORY_PAGE;
  }
}

bool ResearchControl::PilotHasSpecialSkill() const {
  return shownMech != nullptr && shownMech->HasPilot() && shownMech->GetPilot()->HasSpecialSkill();
}

bool ResearchControl::IsFocusValid(int code) const {
  if (code >= kFocusPilot && code <= kFocusWeapon0 + 1) return true;
  // An upgrade can be focused only if the weapon in its column exists and has that upgrade. Code 9
  // asks for upgrade 1 of the second weapon.
  if (code >= 6 && code <= 9) {
    const auto [upgrade, slot] = GetFocusedUpgrade(code);
    const std::shared_ptr<Skill> weapon = items[static_cast<size_t>(slot)]->GetWeapon();
    return weapon && weapon->IsValidUpgrade(upgrade);
  }
  if (code == kFocusPilotSpecial) return PilotHasSpecialSkill();
  return code == kFocusPilotSkill1 || code == kFocusPilotSkill2 || code == kFocusPicker;
}

// Works out where a direction button would lead without changing anything. The answer may be a
// position that doesn't exist for this mech, so OnGamepadButton checks it with IsFocusValid before
// using it.
int ResearchControl::MovedFocus(int code, int button) const {
  const bool pilotColumn =
      code == kFocusPilot || (code >= kFocusPilotSpecial && code <= kFocusPilotSkill2);
  const bool weaponArea = code > kFocusMove && code != kFocusPicker && !pilotColumn;
  // The pilot column begins with the special skill if there is one; otherwise moving down from the
  // pilot goes straight to the first ordinary skill.
  const int firstRow = PilotHasSpecialSkill() ? kFocusPilotSpecial : kFocusPilotSkill1;
  switch (button) {
    case kButtonDirUp:
      if (pilotColumn) {
        if (code == kFocusPilot) return code;
        return code == firstRow ? kFocusPilot : code - 1;
      }
      // Rows hold two codes each, so a step of 2 keeps the column: up from 8 leads to 6.
      return code < kFocusWeapon0 ? code : code - 2;
    case kButtonDirDown:
      if (pilotColumn && shownMech != nullptr && shownMech->HasPilot()) {
        if (code == kFocusPilot) return firstRow;
        return code == kFocusPilotSkill2 ? code : code + 1;
      }
      return code < kFocusHealth ? code : code + 2;
    case kButtonDirLeft:
      // Even codes are the left weapon column, and going further left reaches the pilot.
      if (weaponArea && code % 2 == 0) return kFocusPilot;
      return code == kFocusHealth ? kFocusPilot : code - 1;
    case kButtonDirRight:
      if (pilotColumn) return kFocusWeapon0;
      if (weaponArea && code % 2 == 1) return code;
      return code == kFocusMove ? code : code + 1;
    default:
      return code;
  }
}

bool ResearchControl::OnGamepadButton(int state, int button) {
  const bool wasOpen = isOpen_;
  // The front tip sees the button first. If it doesn't take it, a tutorial lock can still stop the
  // button here, before the rename window, the picker and the tabs.
  if (!tips.empty()) {
    if (tips.front().KeyDown(state, button)) return true;
    // A tutorial step lets through only the button it waits for.
    if (!tips.empty()) {
      if (tutorialLock == UPGRADE_TUTORIAL_CORES && button != kButtonY) return wasOpen;
      if (tutorialLock == UPGRADE_TUTORIAL_POWER && button != kButtonA) return wasOpen;
    }
  }
  if (renameWindow.OnGamepadButton(state, button)) {
    ApplyOnScreenRename();
    return true;
  }
  if (state == kPress && IsOpen()) {
    if (gamepadFocus == kFocusPicker) {
      // PickerButton answers true when the button should also reach the window below. Other
      // buttons end here, so they can't act on the window behind the picker.
      if (!PickerButton(button)) return true;
    } else if (button >= kButtonDirUp && button <= kButtonDirRight) {
      const int moved = MovedFocus(gamepadFocus, button);
      // A move to an invalid position is ignored and leaves the focus where it was.
      if (IsFocusValid(moved)) {
        if (moved != gamepadFocus) PlaySound(kHighlightSound, "", -1);
        gamepadFocus = moved;
      }
    } else {
      ActionButton(button);
    }
  }
  const bool tabTaken = SlidingWindow::OnGamepadButton(state, button);
  return tabTaken || wasOpen;
}

bool ResearchControl::PickerButton(int button) {
  const int count = static_cast<int>(pickerEntries.size());
  if (button >= kButtonDirUp && button <= kButtonDirRight) {
    // With no entries, the clamp below would have an upper bound of -1 under its lower bound of 0,
    // which is undefined.
    if (count == 0) return false;
    if (button == kButtonDirUp) --pickerCursor;
    if (button == kButtonDirDown) ++pickerCursor;
    pickerCursor = std::clamp(pickerCursor, 0, count - 1);
    // The cursor moves one row per press, so scrolling by one row is enough to keep it in view.
    if (pickerCursor >= pickerScroll + UPGRADE_ARMORY_PAGE) ++pickerScroll;
    if (pickerCursor < pickerScroll) --pickerScroll;
    return false;
  }
  if (button == kButtonB) {
    ClosePicker();
    return false;
  }
  if (button == kButtonA) {
    if (pickerCursor >= 0 && pickerCursor < count) {
      const int chosen = pickerEntries[static_cast<size_t>(pickerCursor)];
      // The slot's own item, offered first, goes back to the armory.
      EquipItem(chosen, chosen == pickerSlot ? UPGRADE_TO_ARMORY : pickerSlot);
    }
    // Closing comes after the exchange, because ClosePicker resets pickerSlot.
    ClosePicker();
    return false;
  }
  // The triggers close the picker and are then passed on to SlidingWindow.
  if (button == kButtonRightTrigger || button == kButtonLeftTrigger) {
    ClosePicker();
    return true;
  }
  return false;
}

void ResearchControl::ActionButton(int button) {
  switch (button) {
    case kButtonA:
    case kButtonX:
      if (IsFocusIn(kAreaWeapons)) {
        // On the weapon side the remainder by 2 is the column, so an upgrade row leads to the
        // weapon above it. X opens the picker for any weapon slot, while A does so only for an
        // empty one.
        const int slot = gamepadFocus % 2;
        if (button == kButtonX || items[static_cast<size_t>(slot)]->IsEmpty()) {
          pickerSlot = slot;
          OpenPicker(kAreaWeapons);
        }
      } else if (gamepadFocus == kFocusPilot && shownMech != nullptr &&
                 !shownMech->IsTechnoXeno()) {
        pickerSlot = 2;
        OpenPicker(0);
      }
      if (button == kButtonA) ToggleWeaponPower();
      break;
    case kButtonY:
      // The flash tells the player whether the install worked; the undo button below does the same
      // for a removal.
      SetFlash(InstallCore() ? kFlashInstalled : kFlashInstallFailed);
      break;
    case kButtonBack:
      testMechRequest = shownMech;
      break;
    case kButtonLeftStick:
      // Only a real pilot: a mech without one would answer its built-in pilot.
      if (IsRenameEnabled() && gamepadFocus == kFocusPilot && shownMech != nullptr &&
          shownMech->HasPilot()) {
        renameWindow.Start(shownMech->GetPilot()->GetDisplayName(), nullptr);
        ApplyOnScreenRename();
      }
      break;
    case kButtonRightStick:
      if (shownMech != nullptr) {
        renameWindow.StartForPawn(shownMech);
        ApplyOnScreenRename();
      }
      break;
    case kButtonRightShoulder:
      SetFlash(RemoveCore() ? kFlashUndone : kFlashUndoFailed);
      break;
    default:
      break;
  }
}

void ResearchControl::ApplyOnScreenRename() {
  // Called straight after the window starts as well as on later buttons, so a window that is
  // already done is dealt with in the same press.
  if (!renameWindow.IsOpen() || !renameWindow.TakeDone()) return;
  // Without a target the text was meant for the pilot and is set here. With a target, this method
  // only closes the window.
  if (!renameWindow.HasTarget() && shownMech != nullptr && shownMech->HasPilot())
    shownMech->GetPilot()->SetName(renameWindow.GetText());
  renameWindow.Close();
}

bool ResearchControl::OnKey(int state, int key) {
  // While a name is being typed, presses and releases are both kept from the window, so letters
  // don't act as its hotkeys. Escape saves the text just as Return does; it doesn't cancel the
  // edit.
  if (renameField.IsActive()) {
    if (state != kPress) return true;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
      CommitInlineRename();
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
      // The input methods of Chinese, Japanese and Korean confirm their words with Return.
      if (!IsCJKLanguage() || ControlHeld()) CommitInlineRename();
    }
    // Every other key reaches the field through the shared key queue.
    return true;
  }
  return SlidingWindow::OnKey(state, key);
}

// ---- Drawing -----------------------------------------------------------------------------------

void ResearchControl::SetItemActivity() {
  const bool dragging = IsDragging().first;
  // Indexing is valid here because IsDragging answers true only for a pressed index that
  // IsValidItem accepts.
  const InventoryItem* dragged = dragging ? items[static_cast<size_t>(pressedItem)].get() : nullptr;
  for (size_t i = 0; i < items.size(); ++i) {
    InventoryItem& item = *items[i];
    item.SetDragSource(dragging && static_cast<int>(i) == pressedItem);
    // Without a drag, the items that hold something are active. During a drag the active ones are
    // those that accept the dragged kind, which shows where it can be dropped.
    if (!dragging) {
      item.SetActive(!item.IsEmpty());
      continue;
    }
    const bool equipment = static_cast<int>(i) < UPGRADE_EQUIP_SLOTS;
    // A techno xeno mech keeps its own pilot, so none of its slots takes a dragged one.
    if (equipment && shownMech != nullptr && shownMech->IsTechnoXeno() && dragged->HasPilot())
      item.SetActive(false);
    else
      item.SetActive(item.Accepts(dragged->GetEntry().GetKind()));
  }
}

void ResearchControl::Draw() {
  if (!IsOpen()) return;
  SetItemActivity();
  UpdateAndDraw();
  if (!IsOpen()) return;  // the slide back has just ended
  // Drawn after the panels so that it appears on top of them, shifted by 35 both ways from the
  // pointer.
  if (IsDragging().first)
    items[static_cast<size_t>(pressedItem)]->DrawDragged(Point(mousePos.x - 35, mousePos.y - 35));
  if (!tips.empty()) {
    // Repeated on every draw because the anchor depends on the input mode and on controls that can
    // move.
    AnchorTips();
    tips.front().Draw();
  }
  // The voice popup moves right with the static layer in gamepad mode.
  GL_PushMatrix();
  if (IsGamepad()) GL_Translate(static_cast<float>(kVoicePadShift), 0.0f, 0.0f);
  voiceBox.Draw();
  GL_PopMatrix();
  // Inline typing belongs to the mouse, so switching to a gamepad saves the text and ends it.
  if (IsGamepad() && renameField.IsActive()) CommitInlineRename();
  if (renameWindow.IsOpen()) renameWindow.Draw();
}

const InventoryItem* ResearchControl::WeaponAwaitingPower() const {
  // Finds the first equipped weapon that is not usable and has a power cost; one without a cost
  // would gain nothing from a core. The pointer returned belongs to items and must not be kept
  // after that list changes.
  for (int i = 0; i < UPGRADE_EQUIP_SLOTS && i < static_cast<int>(items.size()); ++i) {
    const InventoryItem& item = *items[static_cast<size_t>(i)];
    const std::shared_ptr<Skill> weapon = item.GetWeapon();
    if (weapon && !weapon->IsUsable() && weapon->GetPowerCost() > 0) return &item;
  }
  return nullptr;
}

void ResearchControl::AnchorTips() {
  // The caller makes sure that there is a tip. A key not handled below keeps the anchor it already
  // has.
  TipBox& tip = tips.front();
  const std::string key = tip.GetText();
  if (key == "Tutorial_Cores2") {
    if (IsGamepad()) {
      const Rect2D r = reactorBoxGamepad.GetRect();
      tip.SetAnchor(Point(r.x + r.w, r.y + r.h - 45));
    } else {
      const Point p = reactorButton.GetPosition();
      tip.SetAnchor(Point(p.x + 75, p.y + 12));
    }
  } else if (key == "Tutorial_Cores3") {
    // With the mouse the tip points up at the first equipped weapon that waits for power, from
    // below its slot (over the weapons' upgrade rows, clear of the mech's boosts); without one
    // (and with a gamepad, whose focus goes to the health toggle) at the health toggle.
    const InventoryItem* waiting = IsGamepad() ? nullptr : WeaponAwaitingPower();
    tip.SetArrowMode(waiting != nullptr ? TipArrow::Vertical : TipArrow::Automatic);
    // Its words follow what it points at: the weapon, or else the health upgrade.
    tip.SetTextKey(waiting != nullptr ? std::string() : std::string("Tutorial_CoresHealth"));
    // The bottom middle of the slot, so that the tip sits below the weapon and points up.
    if (waiting != nullptr) {
      const Rect2D r = waiting->GetSlotRect();
      tip.SetAnchor(Point(r.x + r.w / 2, r.y + r.h));
    } else {
      // From the toggle's left, over the test drive panel: on its right the box would cover
      // the move toggle. Where the left has no room, from its right.
      const Point p = healthHover.GetPosition();
      const Point left(p.x + 30, p.y + 50);
      tip.GetStepText();
      const int width = MeasureTooltip(tip.GetBody(), tip.GetTitle()).w;
      // Checks that the box fits on the left of the toggle. With width 200, left.x = 290 leaves 7
      // and fits, while 280 gives -3 and sends the tip to the right. A gamepad uses the right in
      // either case.
      if (IsGamepad() || left.x - 76 - width - 7 < 0) {
        tip.SetAnchor(Point(p.x + 150, p.y + 50));
      } else {
        tip.SetArrowMode(TipArrow::Left);
        tip.SetAnchor(left);
      }
    }
  } else if (key == "Tutorial_PoweredPilot") {
    const Point p = pilotPowerToggle.GetPosition();
    const int w = pilotPowerToggle.GetSize().x;
    // The anchor is the toggle's right edge with the mouse, and one more toggle width to the right
    // with a gamepad.
    tip.SetAnchor(Point(p.x + (IsGamepad() ? 2 * w : w), p.y + 5));
  }
}
