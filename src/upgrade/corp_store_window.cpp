// The store window's life and input: opening and closing with their animation, the per-frame
// update, the pointer, the gamepad selection and the confirmation dialog.
#include <algorithm>

#include "app/settings.h"
#include "sound/sound.h"
#include "ui/mouse.h"
#include "upgrade/corp_store.h"

namespace {

// Numbers of the gamepad buttons as OnGamepadButton receives them; the four directions are on the
// next line.
constexpr int kButtonA = 0, kButtonB = 1, kLeftShoulder = 9, kRightShoulder = 10;
constexpr int kUp = 25, kDown = 26, kLeft = 27, kRight = 28;
// Same number as kLeft without a clash: keys reach only OnKey and gamepad buttons only
// OnGamepadButton.
constexpr int kEscapeKey = 27;
constexpr int kBackKey = 0x4000010e;  // the "AC Back" key

}  // namespace

CorpStore::CorpStore()
    : leaveButton("victory_done"),
      undoButton("victory_done"),
      holder("select_mission_holder"),
      weaponsLeft("upgrade_armory_left"),
      weaponsRight("upgrade_armory_right"),
      pilotsLeft("upgrade_armory_left"),
      pilotsRight("upgrade_armory_right") {
  // These pointers refer to members of this object, so they hold only while the window stays at
  // its address.
  arrowButtons = {&weaponsLeft, &weaponsRight, &pilotsLeft, &pilotsRight};
  // The window plays its own open and close sounds.
  SetSilent(true);
}

CorpStore::~CorpStore() = default;

// ---- Opening and closing -----------------------------------------------------------------------

void CorpStore::Open() {
  openAnim.SetDuration(kOpenSeconds);
  openAnim.Start(0.0f);
  FocusWindow::Open();
  Refresh();
  // After the refresh: a page the settling scrolled to is left again.
  pilotPage = 0;
  weaponPage = 0;
  PlaySound(kOpenSound, "", 0);
}

void CorpStore::Close() {
  if (!isOpen_) return;
  // A closing already under way is left alone. Without this test a second call would play the
  // sound and start the reverse run again; OnMouseButton can call twice for one click.
  if (openAnim.active && openAnim.reverse) return;
  PlaySound(kCloseSound, "", 0);
  openAnim.StartReverse(-1.0f);
}

float CorpStore::GetOpenProgress() {
  // With no animation running the window counts as fully grown. While one runs, growth takes up
  // only the first kGrowShare of it and the min holds it at 1 afterwards: with a share of 0.5,
  // progress 0.25 gives 0.5 and progress 0.8 gives 1.
  if (!openAnim.active) return 1.0f;
  return std::min(openAnim.GetProgress(-1.0f) / kGrowShare, 1.0f);
}

// ---- The frame ---------------------------------------------------------------------------------

void CorpStore::Update() {
  // The dialog's answer is polled here, once per frame. On yes, the trade must come before
  // confirmList is reset, because GetConfirmedEntry reads it.
  if (confirm.IsOpen()) {
    const int answer = confirm.GetResult();
    if (answer == ConfirmBox::kNo) {
      confirm.Close();
      confirmList = -1;
    } else if (answer == ConfirmBox::kYes) {
      // The entry the dialog was opened for, whatever the input mode is now.
      BuyOrSell(GetConfirmedEntry());
      confirm.Close();
      confirmList = -1;
    }
  }
  const int weapons = static_cast<int>(sellWeapons.size());
  const int pilots = static_cast<int>(sellPilots.size());
  // Page values are the index of the first entry shown, not page numbers. A right arrow is active
  // only while at least one entry lies beyond the page: a list of exactly kPageSize entries leaves
  // it off at page 0.
  weaponsLeft.SetActive(weaponPage != 0);
  pilotsLeft.SetActive(pilotPage != 0);
  weaponsRight.SetActive(weaponPage + kPageSize < weapons);
  pilotsRight.SetActive(pilotPage + kPageSize < pilots);
}

// ---- The pointer -------------------------------------------------------------------------------

bool CorpStore::UpdateEntryHover(StoreEntry& entry, int x, int y) {
  // Stock that is sold out can't be hovered, so a click never reaches it; entries for sale have no
  // such test.
  const bool selectable = !entry.IsStock() || entry.effect.stock != 0;
  entry.hovered = selectable && entry.rect.Contains(x, y, false);
  return entry.hovered;
}

bool CorpStore::OnMouseMove(int x, int y) {
  if (!isOpen_) return false;
  // When the dialog takes the move, the hover state behind it stays as it was.
  if (confirm.OnMouseMove(x, y)) return true;
  leaveButton.OnMouseMove(x, y);
  undoButton.OnMouseMove(x, y);
  // Found anew on each move. The pointer leads into one of the list vectors, so it is valid only
  // until that list is rebuilt or resized.
  hoveredEntry = nullptr;
  for (StoreEntry& entry : stockList)
    if (UpdateEntryHover(entry, x, y)) hoveredEntry = &entry;
  for (Button* arrow : arrowButtons) arrow->OnMouseMove(x, y);
  const auto hoverPage = [&](std::vector<StoreEntry>& list, int page) {
    // Only the entries of the shown page are tested. The end is cut to the list, as the last page
    // may be partly filled.
    const int end = std::min(static_cast<int>(list.size()), page + kPageSize);
    for (int i = std::max(0, page); i < end; ++i)
      if (UpdateEntryHover(list[static_cast<size_t>(i)], x, y))
        hoveredEntry = &list[static_cast<size_t>(i)];
  };
  hoverPage(sellPilots, pilotPage);
  hoverPage(sellWeapons, weaponPage);
  return true;
}

bool CorpStore::OnMouseButton(int state, int button) {
  if (!isOpen_) return false;
  if (state != kPress || button != kLeftButton) return true;
  // Clicks during the opening and closing are dropped.
  if (openAnim.active) return true;
  // The dialog gets the click before anything behind it can react.
  if (confirm.OnMouseButton(kPress, kLeftButton)) return true;
  if (leaveButton.IsHovered()) Close();
  // The return keeps the same click from also trading the hovered entry or closing the window.
  if (undoButton.IsHoverFlagSet()) {
    Undo();
    return true;
  }
  const Point pointer = gMouse.GetPosition();
  const bool inPanels = buyPanel.Contains(pointer.x, pointer.y, false) ||
                        sellPanel.Contains(pointer.x, pointer.y, false);
  if (!inPanels && !IsGamepad()) Close();
  ConfirmAction();
  if (weaponsRight.IsHovered())
    weaponPage += kPageSize;
  else if (weaponsLeft.IsHovered())
    weaponPage = std::max(0, weaponPage - kPageSize);
  else if (pilotsRight.IsHovered())
    pilotPage += kPageSize;
  else if (pilotsLeft.IsHovered())
    pilotPage = std::max(0, pilotPage - kPageSize);
  return true;
}

// ---- Acting on an entry ------------------------------------------------------------------------

void CorpStore::ShowConfirm(const std::string& key, StoreEntry& entry) {
  confirmList = -1;
  confirmIndex = -1;
  // The position in this array is stored as confirmList, so its order must match kStockList,
  // kWeaponList and kPilotList.
  const std::vector<StoreEntry>* lists[] = {&stockList, &sellWeapons, &sellPilots};
  for (int l = 0; l < 3; ++l) {
    const std::vector<StoreEntry>& list = *lists[l];
    // Finds the owning list by address: the entry must be an element of one of the three vectors.
    // A copy matches none and leaves both values at -1.
    if (!list.empty() && &entry >= list.data() && &entry < list.data() + list.size()) {
      confirmList = l;
      confirmIndex = static_cast<int>(&entry - list.data());
    }
  }
  // The dialog draws its own copy; the entry in its list keeps its frame for the pointer.
  confirmEntry = entry;
  confirmEntry.hovered = false;
  confirmEntry.selected = false;
  confirm.ShowWithItem(key, &confirmEntry);
}

// Stock is looked up again by index, not by a kept pointer, so a vector that moved its elements
// since the dialog opened does no harm; an index now past the end gives null.
StoreEntry* CorpStore::GetConfirmedEntry() {
  if (confirmList == kStockList) {
    if (confirmIndex >= 0 && confirmIndex < static_cast<int>(stockList.size()))
      return &stockList[static_cast<size_t>(confirmIndex)];
    return nullptr;
  }
  // A sale acts on the remembered weapon or pilot itself.
  if (confirmList == kWeaponList || confirmList == kPilotList) return &confirmEntry;
  return nullptr;
}

void CorpStore::ConfirmAction() {
  // The gamepad selection and the pointer's hover are kept apart, and only the one of the current
  // input mode counts.
  StoreEntry* entry = IsGamepad() ? GetGamepadEntry() : hoveredEntry;
  showInfo = false;
  if (entry == nullptr) return;
  // Selling always asks first. Buying asks only when NeedsBuyConfirm says so, and an entry that
  // fails CanBuy does nothing.
  if (entry->ownedPilot) {
    ShowConfirm("SellPilot_Confirm", *entry);
  } else if (entry->ownedWeapon) {
    ShowConfirm("SellWeapon_Confirm", *entry);
  } else if (CanBuy(*entry)) {
    if (NeedsBuyConfirm())
      ShowConfirm("Buy_Confirm", *entry);
    else
      BuyOrSell(entry);
  }
}

// ---- The gamepad -------------------------------------------------------------------------------

bool CorpStore::HasList(int list) const {
  // The stock counts as present even when empty, which gives SelectGamepadEntry a list to fall
  // back on.
  if (list == kWeaponList) return !sellWeapons.empty();
  if (list == kPilotList) return !sellPilots.empty();
  return list == kStockList;
}

bool CorpStore::NeedsBuyConfirm() const { return IsGamepad(); }

StoreEntry* CorpStore::GetGamepadEntry() {
  if (!IsGamepad()) return nullptr;
  std::vector<StoreEntry>* list = &stockList;
  if (gamepadList == kWeaponList) list = &sellWeapons;
  if (gamepadList == kPilotList) list = &sellPilots;
  // An empty list ends here too, since index 0 is not below size 0.
  if (gamepadIndex < 0 || gamepadIndex >= static_cast<int>(list->size())) return nullptr;
  return &(*list)[static_cast<size_t>(gamepadIndex)];
}

void CorpStore::SelectGamepadEntry(int column) {
  if (!IsGamepad()) return;
  // A list that has run empty, say after its last entry was sold, hands the selection down:
  // pilots, then weapons, then stock.
  gamepadList = std::clamp(gamepadList, kStockList, kPilotList);
  while (gamepadList > kStockList && !HasList(gamepadList)) --gamepadList;
  if (gamepadList == kStockList) {
    const int size = static_cast<int>(stockList.size());
    if (size == 0) {
      gamepadIndex = 0;
      return;
    }
    gamepadIndex = std::clamp(gamepadIndex, 0, size - 1);
    // Searches to the right only: with stock counts 1, 0, 2 and index 1 the selection moves to 2.
    int i = gamepadIndex;
    while (i < size && stockList[static_cast<size_t>(i)].effect.stock == 0) ++i;
    // A stock without a buyable place keeps the clamped index.
    if (i < size) gamepadIndex = i;
    return;
  }
  const bool weapons = gamepadList == kWeaponList;
  int& page = weapons ? weaponPage : pilotPage;
  const int count = static_cast<int>(weapons ? sellWeapons.size() : sellPilots.size());
  // Column -1 keeps gamepadIndex; another value is a place on the shown page. With page 3, column
  // 1 and four entries, 4 is clamped to 3. The list is not empty here, so the clamp range is
  // valid.
  int i = column == -1 ? gamepadIndex : page + column;
  i = std::clamp(i, 0, count - 1);
  gamepadIndex = i;
  // The page follows by one entry, enough for the single steps of left and right.
  if (i >= page + kPageSize)
    ++page;
  else if (i < page)
    --page;
}

bool CorpStore::OnKey(int state, int key) {
  if (!isOpen_) return false;
  if (confirm.OnKey(state, key)) return true;
  if (state == kPress && (key == kEscapeKey || key == kBackKey)) Close();
  return true;
}

bool CorpStore::OnGamepadButton(int state, int button) {
  if (!isOpen_) return false;
  if (confirm.OnGamepadButton(state, button)) return true;
  // Handled before releases are filtered out, because letting go of the button must hide the info
  // again.
  if (button == kLeftShoulder) showInfo = state == kPress;
  if (state != kPress) return true;
  switch (button) {
    case kButtonA:
      ConfirmAction();
      break;
    case kButtonB:
      Close();
      break;
    case kRightShoulder:
      Undo();
      break;
    case kUp:
    case kDown: {
      // The column on screen is taken before the list changes, so the selection moves straight up
      // or down: index 5 on a page starting at 4 is column 1.
      int column = gamepadIndex;
      if (gamepadList == kWeaponList) column -= weaponPage;
      if (gamepadList == kPilotList) column -= pilotPage;
      const int step = button == kUp ? -1 : 1;
      // Empty lists are skipped: with no weapons to sell, down from the stock lands on the pilots.
      // If no list is found, the selection stays.
      for (int l = gamepadList + step; l >= kStockList && l <= kPilotList; l += step) {
        if (!HasList(l)) continue;
        gamepadList = l;
        SelectGamepadEntry(column);
        break;
      }
      break;
    }
    case kLeft:
    case kRight: {
      const int step = button == kLeft ? -1 : 1;
      if (gamepadList == kStockList) {
        const int size = static_cast<int>(stockList.size());
        // Steps over sold-out places: with counts 1, 0, 2, left from index 2 reaches 0. Running
        // off an end gives -1 or the size, which SelectGamepadEntry clamps.
        int i = gamepadIndex + step;
        while (i >= 0 && i < size && stockList[static_cast<size_t>(i)].effect.stock == 0) i += step;
        gamepadIndex = i;
      } else {
        gamepadIndex += step;
      }
      SelectGamepadEntry(-1);
      break;
    }
    default:
      break;
  }
  return true;
}
