// The squad's armory inside the upgrade screen: the items from index 3 on, what the squad, the
// store and the save block ask of it, its storage lines, and the armory and test-drive panels.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "app/settings.h"
#include "core/colors.h"
#include "core/lua_table_writer.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "render/gl_primitives.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_lookups.h"
#include "script/lua_table.h"
#include "script/save_read.h"
#include "skills/passive_skills.h"
#include "skills/skill.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/tooltip_shadow.h"
#include "ui/window_header.h"
#include "units/pawn.h"
#include "units/pilot.h"
#include "upgrade/research_control.h"

namespace {

constexpr GL_Color kWhite(255, 255, 255, 1);
constexpr GL_Color kBlueLight(73, 92, 121, 1);
constexpr GL_Color kBlueDarkPanel(13, 15, 23, 0.95f);
constexpr GL_Color kBlueDark(13, 15, 23, 1);
constexpr GL_Color kGold(217, 199, 136, 1);
constexpr GL_Color kYellow(255, 255, 50, 1);
constexpr int kTitleFont = 12;
constexpr int kPageFont = 5;
// The page line's font where it is wider than the (slim) armory.
constexpr int kSmallPageFont = 9;
constexpr int kCaptionFont = 11;
// The first wrap width tried; DrawTestButton widens it in steps of 10 while the caption is too
// tall.
constexpr int kCaptionWidth = 175;
constexpr int kCaptionHeight = 65;

std::string Text(const std::string& key, const std::string& a = "", const std::string& b = "") {
  return ::GetText(key, a, b, "");
}

}  // namespace

// ---- Items -------------------------------------------------------------------------------------

void ResearchControl::CompactArmory() {
  // Removes empty armory items and closes the gaps, so an armory index kept across this call can
  // name a different item afterwards. The equipment slots stay even when empty, because other
  // methods address them by fixed position.
  if (items.size() <= static_cast<size_t>(UPGRADE_EQUIP_SLOTS)) return;
  auto first = items.begin() + UPGRADE_EQUIP_SLOTS;
  items.erase(std::remove_if(first, items.end(),
                             [](const std::unique_ptr<InventoryItem>& i) { return i->IsEmpty(); }),
              items.end());
}

// Keeps armoryFirst at or above the first armory index and sets which arrows can be used. With a
// gamepad the arrows describe the picker's list instead of the armory's pages.
void ResearchControl::UpdateArmoryScroll() {
  const bool wasAbove = armoryFirst > UPGRADE_EQUIP_SLOTS;
  if (armoryFirst < UPGRADE_EQUIP_SLOTS + 1) armoryFirst = UPGRADE_EQUIP_SLOTS;
  const int count = static_cast<int>(items.size());
  if (IsGamepad()) {
    storageUpButton.SetActive(pickerScroll > 0);
    storageDownButton.SetActive(pickerScroll + UPGRADE_ARMORY_PAGE <
                                static_cast<int>(pickerEntries.size()));
  } else {
    storageUpButton.SetActive(wasAbove);
    // Both sides count from the start of items, equipment slots included, so no correction is
    // needed for them.
    storageDownButton.SetActive(armoryFirst + UPGRADE_ARMORY_PAGE < count);
  }
  // Pages back when the armory has shrunk below the page shown. If a page held 3 rows, armoryFirst
  // 9 with 9 items would drop to 6. An empty armory stops at the first armory index.
  while (armoryFirst > UPGRADE_EQUIP_SLOTS && armoryFirst >= count)
    armoryFirst = std::max(UPGRADE_EQUIP_SLOTS, armoryFirst - UPGRADE_ARMORY_PAGE);
}

// Appends an empty slot at the end; FindFreeArmorySlot and LoadStorage rely on it being the last
// item.
void ResearchControl::AddArmorySlot() {
  items.push_back(std::make_unique<InventoryItem>());
  items.back()->SetSlotKind(InventoryItem::kAnyKind);
  items.back()->SetCompact(true);
}

// Gives the lowest empty armory slot, growing the list when there is none, so the index returned
// is valid in either case.
int ResearchControl::FindFreeArmorySlot() {
  for (size_t i = UPGRADE_EQUIP_SLOTS; i < items.size(); ++i)
    if (items[i]->IsEmpty()) return static_cast<int>(i);
  AddArmorySlot();
  return static_cast<int>(items.size()) - 1;
}

// Puts the entry in the armory and turns to the page that shows it. An empty entry changes
// nothing.
void ResearchControl::AddToInventory(const InventoryEntry& entry) {
  if (entry.IsEmpty()) return;
  const int i = FindFreeArmorySlot();
  items[static_cast<size_t>(i)]->SetEntry(entry);
  // This must follow SetEntry, or the slot just found would be removed as empty. The slot was the
  // first empty one, so nothing before it goes away and i still names the new entry.
  CompactArmory();
  if (i >= armoryFirst + UPGRADE_ARMORY_PAGE) {
    // Moves forward by whole pages until i is on the page shown. If a page held 3 rows, i = 10
    // with armoryFirst 3 would take b to 6 and armoryFirst to 9, showing 9 to 11. An entry on an
    // earlier page leaves the page as it is.
    int b = armoryFirst;
    while (i >= b + 2 * UPGRADE_ARMORY_PAGE) b += UPGRADE_ARMORY_PAGE;
    armoryFirst = b + UPGRADE_ARMORY_PAGE;
  }
  // The pilot counts as found even when the item refused it.
  if (entry.GetPilot()) GetProfile("").UnlockPilot(entry.GetPilot()->GetId());
}

void ResearchControl::AddWeapon(const std::string& id) {
  std::string weapon = id;
  // An empty id or "random" asks the script for a drop. The second empty test covers a script that
  // answers with no weapon, in which case nothing is added.
  if (weapon.empty() || weapon == "random")
    weapon = CallLuaFunction<std::string>(gActiveLua, "getWeaponDrop");
  if (weapon.empty()) return;
  AddToInventory(InventoryEntry::FromWeapon(Skill::Create(nullptr, weapon, 1)));
}

void ResearchControl::AddPilot(const std::string& id) {
  // Makes a new Pilot object on each call. FindOnMech compares pointers, so two pilots with the
  // same id remain distinct there.
  AddToInventory(InventoryEntry::FromPilot(std::make_shared<Pilot>(id)));
}

// Takes the entry off the mechs and out of the items. The loop over items includes the equipment
// slots, which mirror the shown mech and would otherwise go on showing it. Armory slots emptied
// here stay in the list until CompactArmory runs.
void ResearchControl::RemoveEntry(const InventoryEntry& entry) {
  for (size_t i = 0; i < MechCount(); ++i)
    if (mechs[i] != nullptr) mechs[i]->RemoveEquipment(entry);
  for (auto& item : items) item->RemoveIfEqual(entry);
}

// Works by id rather than by object, and neither loop stops at a first match, so several copies
// can go in one call.
void ResearchControl::RemoveItem(const std::string& id) {
  for (size_t i = 0; i < MechCount(); ++i)
    if (mechs[i] != nullptr) mechs[i]->RemoveEquipmentById(id);
  for (auto& item : items) item->RemoveIfId(id);
}

// Answers (mech index, place), where places 0 and 1 are the weapons and 2 is the pilot, or (-1,
// -1) when no mech holds the entry. Objects are compared by pointer, so a different weapon of the
// same type doesn't match.
std::pair<int, int> ResearchControl::FindOnMech(const InventoryEntry& entry) const {
  for (size_t i = 0; i < MechCount(); ++i) {
    const Pawn* mech = mechs[i];
    if (mech == nullptr) continue;
    if (entry.GetPilot() && mech->HasPilot() && mech->GetPilot() == entry.GetPilot())
      return {static_cast<int>(i), 2};
    if (!entry.GetWeapon()) continue;
    const std::vector<std::shared_ptr<Skill>> skills = mech->GetSkills(false);
    // Skill 0 is the one every mech carries, so skill 1 is place 0 and skill 2 is place 1.
    for (size_t s = 1; s < skills.size(); ++s)
      if (skills[s] == entry.GetWeapon()) return {static_cast<int>(i), static_cast<int>(s) - 1};
  }
  return {-1, -1};
}

// Puts an entry back at a position in the form FindOnMech gives. The checks come before the first
// change, so an answer of false leaves the mech as it was. It doesn't take the entry out of the
// armory; that is left to the caller.
bool ResearchControl::ReturnToMech(const InventoryEntry& entry, int tab, int place) {
  if (tab < 0 || tab >= static_cast<int>(MechCount())) return false;
  Pawn* mech = mechs[static_cast<size_t>(tab)];
  if (mech == nullptr) return false;
  if (const std::shared_ptr<Pilot> pilot = entry.GetPilot()) {
    // Place 2 is the pilot's. A pilot already aboard is not replaced.
    if (place != 2 || mech->IsTechnoXeno() || mech->HasPilot()) return false;
    mech->SetPilot(pilot);
  } else if (const std::shared_ptr<Skill> weapon = entry.GetWeapon()) {
    std::vector<std::shared_ptr<Skill>> weapons = mech->GetSkills(false);
    if (weapons.empty() || place < 0 || place > 1) return false;
    // SetWeapons takes the two weapons alone, so the skill every mech carries is dropped from this
    // copy of the list.
    weapons.erase(weapons.begin());
    // Two weapons already: the place was filled since.
    if (weapons.size() >= 2) return false;
    // Restores the old order: with B left and A returning to place 0, the list becomes A, B. The
    // place is capped at the list's size because inserting past the end is undefined, so place 1
    // on a mech without weapons becomes 0. The resize then fills a missing second weapon with
    // null.
    weapons.insert(weapons.begin() + std::min<std::ptrdiff_t>(place, std::ssize(weapons)), weapon);
    weapons.resize(2);
    mech->SetWeapons(weapons[0], weapons[1]);
  } else {
    return false;
  }
  mech->UpdateReactor();
  // The open panel shows the mech's slots as they are now.
  if (mech == shownMech) SelectMech(tab);
  return true;
}

// Starts at the armory because the equipment slots repeat what the shown mech carries; counting
// them too would list that equipment twice. Empty armory slots are not filtered out, so they add
// whatever id GetEntryId gives them.
std::vector<std::string> ResearchControl::GetItemIds() const {
  std::vector<std::string> out;
  for (size_t i = UPGRADE_EQUIP_SLOTS; i < items.size(); ++i) out.push_back(items[i]->GetEntryId());
  for (size_t i = 0; i < MechCount(); ++i) {
    if (mechs[i] == nullptr) continue;
    for (const std::string& id : mechs[i]->GetEquipmentIds()) out.push_back(id);
  }
  return out;
}

// Takes armory weapons first, then those on the mechs, skipping skill 0 of each. The equipment
// slots are left out for the same reason as in GetItemIds.
std::vector<std::shared_ptr<Skill>> ResearchControl::GetWeapons() const {
  std::vector<std::shared_ptr<Skill>> out;
  for (size_t i = UPGRADE_EQUIP_SLOTS; i < items.size(); ++i)
    if (items[i]->HasWeapon()) out.push_back(items[i]->GetWeapon());
  for (size_t i = 0; i < MechCount(); ++i) {
    if (mechs[i] == nullptr) continue;
    const std::vector<std::shared_ptr<Skill>> skills = mechs[i]->GetSkills(false);
    for (size_t s = 1; s < skills.size(); ++s) out.push_back(skills[s]);
  }
  return out;
}

std::vector<std::shared_ptr<Pilot>> ResearchControl::GetPilots(int flag) const {
  std::vector<std::shared_ptr<Pilot>> out;
  for (size_t i = UPGRADE_EQUIP_SLOTS; i < items.size(); ++i)
    if (items[i]->HasPilot()) out.push_back(items[i]->GetPilot());
  const bool medical = IsPassiveSkill("Passive_Medical");
  for (size_t i = 0; i < MechCount(); ++i) {
    Pawn* mech = mechs[i];
    if (mech == nullptr) continue;
    // Flag 1 widens the answer: it adds techno xeno mechs, and other mechs even when HasPilot is
    // false. With another flag, only mechs that have a pilot and are not techno xeno pass.
    const bool take = mech->IsTechnoXeno() ? flag == 1 : (mech->HasPilot() || flag == 1);
    if (!take) continue;
    // The pilot of a dead mech is left out unless the medical passive is active or the mech has
    // the Invulnerable ability.
    if (mech->IsDead() && !medical && !mech->IsAbility("Invulnerable")) continue;
    out.push_back(mech->GetPilot());
  }
  return out;
}

// Empties the slots but keeps the list's length. The base class's Close is named directly, so this
// class's own Close, with its rename commit and tip clearing, does not run.
void ResearchControl::Reset() {
  for (auto& item : items) item->Clear();
  FocusWindow::Close();
}

// ---- Storage lines -----------------------------------------------------------------------------

void ResearchControl::SaveStorage(LuaTableWriter& writer) const {
  writer.NewLine();
  // The size counts the equipment slots as well, so the number in each key is the item's index.
  // Five items write storage_size 5 with storage_3 and storage_4; the equipment slots themselves
  // are not written here.
  writer.WriteInt("storage_size", static_cast<int>(items.size()));
  for (size_t i = UPGRADE_EQUIP_SLOTS; i < items.size(); ++i) {
    writer.OpenTable("storage_" + std::to_string(i));
    items[i]->SaveEntry(writer);
    writer.CloseTable();
  }
}

void ResearchControl::LoadStorage(const LuaTable& table) {
  const int n = table.GetInt("storage_size", 0);
  // Checked ahead of the loop because the loop creates a slot for each index up to the size read.
  if (n > kMaxSaveListLength)
    RefuseSave("\"storage_size\" is above " + std::to_string(kMaxSaveListLength));
  for (int i = UPGRADE_EQUIP_SLOTS; i < n; ++i) {
    while (static_cast<int>(items.size()) <= i) AddArmorySlot();
    const std::string key = "storage_" + std::to_string(i);
    // A missing key leaves its slot as it was. A size of 3 or less, including the default 0, loads
    // nothing.
    if (table.Exists(key)) items[static_cast<size_t>(i)]->LoadEntry(table.GetTable(key));
  }
}

// ---- Panels ------------------------------------------------------------------------------------

void ResearchControl::DrawArmory() {
  const bool gamepad = IsGamepad();
  // Gamepad mode moves the armory right, clear of the button prompts; where the panel is narrow
  // (the slim armory) the picker opens left of the gamepad's panel instead.
  const int shift = gamepad ? static_cast<int>(std::lround(GetValue("upgrade_picker_shift"))) : 0;
  Rect2D panel = armoryBox.GetRect();
  panel.x += shift;
  // Picker slot 2 is the pilot slot, so the picker is listing pilots and the title says so.
  const bool pilots = gamepad && pickerSlot == 2;
  const std::string title = Text(pilots ? "Upgrade_Armory_Pilots" : "Upgrade_Armory");
  const int titleWidth =
      static_cast<int>(std::ceil(GetTextSize(kTitleFont, INT_MAX, title).x)) + 30 + 10;
  // A title wider than the panel widens it evenly on both sides: a title of 230 over a panel of
  // 200 moves x left by 15 and sets the width to 230.
  if (titleWidth > panel.w) {
    panel.x -= (titleWidth - panel.w) / 2;
    panel.w = titleWidth;
  }
  // Kept for the pointer tests in OnMouseMove and IsOverExtraArea, which therefore use the panel
  // as it was last drawn, shift and widening included.
  armoryRect = panel;

  DrawTooltipShadow(panel);
  DrawRectOutline(panel, 2, gamepad ? kGold : kBlueLight, kBlueDarkPanel);
  DrawTabLabel(title, Point(panel.x, panel.y), panel.w, true, kTitleFont);

  if (!gamepad) {
    // Rounds up to whole pages, with at least one so that an empty armory still shows a page. If a
    // page held 3 rows, 7 items would give 2 + 1 = 3 pages.
    const int armory = static_cast<int>(items.size()) - UPGRADE_EQUIP_SLOTS;
    const int pages =
        std::max(1, armory / UPGRADE_ARMORY_PAGE + (armory % UPGRADE_ARMORY_PAGE ? 1 : 0));
    const int page = armoryFirst / UPGRADE_ARMORY_PAGE;
    const std::string line = Text("Upgrade_Page", std::to_string(page), std::to_string(pages));
    const bool fits = GetTextSize(kPageFont, INT_MAX, line).x <= static_cast<float>(panel.w - 10);
    PrintStringCenteredXY(fits ? kPageFont : kSmallPageFont,
                          Point(panel.x + panel.w / 2, panel.y + panel.h - 23), line, kWhite);
  }

  for (int r = 0; r < UPGRADE_ARMORY_PAGE; ++r) {
    int index = -1;
    bool picked = false;
    if (!gamepad) {
      index = armoryFirst + r;
    } else {
      const int entry = pickerScroll + r;
      if (entry < static_cast<int>(pickerEntries.size())) {
        index = pickerEntries[static_cast<size_t>(entry)];
        picked = entry == pickerCursor;
      }
    }
    // An index of -1, or one past the end of the list, draws the shared placeholder, so a short
    // page still shows its full set of rows.
    InventoryItem& item = IsValidItem(index) ? *items[static_cast<size_t>(index)] : emptyArmorySlot;
    const Point at = GetImageLoc("upgrade_armory" + std::to_string(r));
    item.SetPosition(at.x + shift, at.y);
    item.SetSelected(picked);
    // The picker can list an equipped item, whose slot may not be compact. The setting is put back
    // after drawing so that the item keeps its normal look in its own slot.
    const bool compact = item.IsCompact();
    item.SetCompact(true);
    const Rect2D slot = item.GetSlotRect();
    item.SetSize(Point(slot.w, slot.h));
    item.Draw(0, InventoryItem::kSlotOnly);
    item.SetCompact(compact);
  }

  for (Button* button : {&storageUpButton, &storageDownButton}) {
    const Point at =
        GetImageLoc(button == &storageUpButton ? "upgrade_storage_up" : "upgrade_storage_down");
    button->SetPosition(at.x + shift, at.y);
    // With the mouse both arrows stay visible even when inactive; with a gamepad an arrow appears
    // only while there is more to scroll to.
    if (!gamepad || button->IsActive()) button->Draw();
  }

  // Marks the armory as a place to drop. An equipped item lights it as soon as the drag starts; an
  // armory item does so once the drag has left the armory. The fill is stronger while the pointer
  // is over the panel.
  if (IsDragging().first && (pressedItem < UPGRADE_EQUIP_SLOTS || dragLeftSource)) {
    const GL_Color fill(50, 255, 50, mouseOverArmory ? 0.35f : 0.15f);
    DrawRectOutline(panel, 2, mouseOverArmory ? kGold : kYellow, fill);
  }
}

void ResearchControl::DrawTestButton() {
  Rect2D panel = testBox.GetRect();
  panel.x -= 5;
  panel.w += 5;
  panel.y -= 10;
  Rect2D button = testButtonBox.GetRect();
  button.y -= 10;
  const int labelWidth = testButton.GetTextWidth();
  // A long label makes the button and panel grow to the left, so their right edges stay put. A
  // label of 120 on a button of 100 moves both x values left by 20 and widens both by 20.
  if (labelWidth > button.w) {
    const int grow = labelWidth - button.w;
    panel.x -= grow;
    panel.w += grow;
    button.x -= grow;
    button.w += grow;
  }
  const std::string caption = Text("Upgrade_Test");
  int wrap = kCaptionWidth;
  PointF size = GetTextSize(kCaptionFont, wrap, caption);
  // One line is as short as the caption gets.
  const float oneLine = GetTextSize(kCaptionFont, INT_MAX, caption).x;
  // Each step gives the text 10 more width and moves the panel's left edge out by the same amount,
  // until the caption fits both height limits. The second condition ends the loop once the wrap
  // width reaches that of a single line, since more width can't lower the text further.
  while ((size.y > kCaptionHeight || size.y > static_cast<float>(panel.h)) &&
         static_cast<float>(wrap) < oneLine) {
    panel.x -= 10;
    panel.w += 10;
    wrap += 10;
    size = GetTextSize(kCaptionFont, wrap, caption);
  }
  // IsOverExtraArea tests this rectangle, so it is stored after the widening.
  testRect = panel;
  testButton.SetPosition(button.x, button.y);
  testButton.SetSize(Point(button.w, button.h));

  DrawTooltipShadow(panel);
  DrawRectOutline(panel, 2, kBlueLight, kBlueDark);
  // The caption fills the panel left of the button.
  const int left = panel.x + 10;
  // With panel.x 100 and button.x 300, the text area runs from 110 to 290 and its centre is 200.
  const int centre = left + (button.x - 10 - left) / 2;
  PrintStringWrappedCenteredXY(kCaptionFont, Point(centre, panel.y + panel.h / 2), wrap, caption,
                               kWhite);
  testButton.Draw();
}
