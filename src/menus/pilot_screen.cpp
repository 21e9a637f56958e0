/*
 * Shows the pilots as a grid of portrait buttons and turns a click, a tap or a gamepad press into
 * a chosen entry index. BuildList fills entries_ and pilotButtons_ side by side, so one index
 * serves the pilot, its button, the pending tap and the choice. Draw places the buttons and stores
 * windowRect_, which the input handlers then test, so a frame has to be drawn before clicks can
 * land. Mouse and gamepad choose at once, while touch goes through pending_ and the confirm
 * button. The choice waits in chosen_ after the window closes, until TakeChoice collects it.
 */
#include "menus/pilot_screen.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "core/random.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_env.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "ui/tooltip.h"
#include "ui/ui_box.h"
#include "units/pilot.h"

namespace {

constexpr GL_Color kPanelBlue(73, 92, 121, 1);
constexpr GL_Color kGold(217, 199, 136, 1);
constexpr GL_Color kKeyBlue(35, 42, 59, 1);

std::string Text(const std::string& key) { return GetText(key, "", "", ""); }

// The three pilots from beyond and where they stand in the finished list.
struct SpecialPilot {
  const char* id;
  std::size_t index;
};
// Keep these in ascending order: BuildList inserts them one after another, and a later insertion
// at a lower index would push the earlier ones off their places.
constexpr SpecialPilot kSpecials[] = {
    {"Pilot_Vortiq", 4}, {"Pilot_Drux", 10}, {"Pilot_Pelmar", 16}};

}  // namespace

PilotScreen::~PilotScreen() = default;

// A leftover choice or pending tap is dropped here, or TakeChoice could return an index from the
// previous visit. The gamepad selection is kept from one opening to the next.
void PilotScreen::OpenFor(Opener opener) {
  Open();
  opener_ = opener;
  BuildList();
  chosen_ = -1;
  pending_ = -1;
}

void PilotScreen::BuildList() {
  // A language change rebuilds the list with new Pilot objects, so pointers taken earlier from
  // GetPilot no longer match the entries from 1 on.
  if (GetLanguage() != builtLanguage_) {
    ClearList();
    builtLanguage_ = GetLanguage();
  }
  if (entries_.empty()) {
    entries_.push_back(nullptr);
    for (const std::string& id : gActiveLua.GetGlobalStringList("PilotList"))
      entries_.push_back(std::make_shared<Pilot>(id));
    specialsAdded_ = true;
    // A short list takes the special pilots at its end.
    for (const SpecialPilot& special : kSpecials) {
      // The index counts entry 0 and the specials already inserted. With two scripted pilots the
      // list holds three entries here, so the specials land at 3, 4 and 5.
      const std::size_t at = std::min(special.index, entries_.size());
      entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at),
                      std::make_shared<Pilot>(special.id));
    }
    // Runs after the last insertion, so that both vectors have the same length and order; the rest
    // of the class indexes them together without checking.
    for (std::size_t i = 0; i < entries_.size(); ++i)
      pilotButtons_.emplace_back(i == 0 ? "hangar_timetravel" : "hangar_pilot");
  }
  // Outside the building branch, because the profile's traveller can change while the language
  // does not. The pointer may be null, and entry 0 then stays in the list as an empty place.
  entries_[0] = GetProfile("").GetPilot();
}

void PilotScreen::ClearList() {
  entries_.clear();
  pilotButtons_.clear();
  specialsAdded_ = false;
}

int PilotScreen::TakeChoice() {
  const int choice = chosen_;
  chosen_ = -1;
  return choice;
}

std::shared_ptr<Pilot> PilotScreen::GetPilot(int index) const {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return nullptr;
  return entries_[static_cast<std::size_t>(index)];
}

std::shared_ptr<Pilot> PilotScreen::GetCarriedPilot() const {
  return entries_.empty() ? nullptr : entries_.front();
}

bool PilotScreen::IsPilotAvailable(int index) const {
  // A saved last pilot may point past a shorter list.
  if (index < 0 || index >= static_cast<int>(entries_.size())) return false;
  const std::shared_ptr<Pilot>& pilot = entries_[static_cast<std::size_t>(index)];
  if (index == 0) return pilot != nullptr;
  return pilot && GetProfile("").HasPilot(pilot->GetId());
}

int PilotScreen::CountAvailable() const {
  int count = 0;
  for (int i = 1; i < static_cast<int>(entries_.size()); ++i)
    if (IsPilotAvailable(i)) ++count;
  return count;
}

int PilotScreen::PickRandomPilot(const std::shared_ptr<Pilot>& avoid) const {
  std::vector<int> candidates;
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    const std::shared_ptr<Pilot>& pilot = entries_[static_cast<std::size_t>(i)];
    if (IsPilotAvailable(i) && pilot && pilot != avoid) candidates.push_back(i);
  }
  // Keeps the vector from being empty for the random index below. Entry 1 comes back unchecked
  // here, so it can be locked, or be `avoid` itself.
  if (candidates.empty()) candidates.push_back(1);
  return candidates[static_cast<std::size_t>(random_int(static_cast<int>(candidates.size())))];
}

bool PilotScreen::HasLockedPilot() const {
  // An empty entry 0 is skipped and a filled one counts as available, so the traveller never makes
  // this true.
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i)
    if (entries_[static_cast<std::size_t>(i)] && !IsPilotAvailable(i)) return true;
  return false;
}

// ---- Drawing ----

void PilotScreen::Draw() {
  const bool gamepad = IsGamepad();
  const bool touch = IsTouchMode();
  // Leaving the gamepad drops its selection to -1. Back on it in the hangar's window, down leads
  // to -1 + 6 = 5, and A does nothing until an entry is selected.
  if (!gamepad) padSelected_ = -1;
  const Rect2D box = selectBox_.GetRect();
  // Reaches 25 above the layout box and 120 - 25 = 95 below it. Clicks outside this rectangle
  // close the window.
  windowRect_ = Rect2D(box.x, box.y - 25, box.w, box.h + 120);
  const Rect2D& r = windowRect_;
  DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
           GL_Color(0, 0, 0, 1.0f));
  DrawTitledPanel(r, Text("Hangar_Pilot"));

  int x = r.x + 35;
  int y = r.y + 43;
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    KaijuButton& button = pilotButtons_[static_cast<std::size_t>(i)];
    if (gamepad)
      button.SetSelected(i == padSelected_);
    else if (touch)
      button.SetSelected(i == pending_);
    else
      button.SetSelected(false);
    // The first row holds entries 0 to 4, with entry 0 two cells wide; the next rows hold 5 to 10
    // and 11 to 16, and everything from 17 on shares the fourth. The steps in OnGamepadButton
    // depend on these row starts.
    if (i == 5 || i == 11 || i == 17) {
      y += kCell;
      x = r.x + 35;
    }
    // Entry 0 spans the first two cells.
    if (i == 1) x += kCell;
    // x is not advanced here, so after the shift for entry 1 that entry stands in the second cell,
    // at r.x + 35 + 155, and the first cell stays blank.
    if (i == 0 && opener_ == kStatistics) {
      button.SetActive(false);
      continue;
    }
    button.SetActive(entries_[static_cast<std::size_t>(i)] != nullptr);
    button.SetPosition(x, y);
    button.Draw();
    DrawEntry(i, Point(x, y));
    x += kCell;
  }

  if (HasLockedPilot())
    PrintStringCentered(10, Point(r.x + r.w / 2, r.y + 15), Text("Hangar_Pilot_Unlock"),
                        COLOR_WHITE);

  if (gamepad) {
    const bool available = IsPilotAvailable(padSelected_);
    DrawTextLines(Point(box.x + box.w - 175, box.y + box.h - 25),
                  {GlyphTextLine(kButtonA, Text("Gamepad_Select_Pilot"), -1, available)}, false,
                  -1);
    DrawTextLines(Point(box.x + box.w - 175, box.y + box.h + 25),
                  {GlyphTextLine(kButtonLeftShoulder, Text("Gamepad_Info"), -1, available),
                   GlyphTextLine(kButtonB, Text("Gamepad_Cancel"))},
                  false, -1);
  }

  const bool pendingShown =
      touch && pending_ >= 0 && pending_ < static_cast<int>(pilotButtons_.size());
  // The dimming covers the whole grid, so the pending entry is painted a second time on top of it,
  // followed by its confirm button.
  if (pendingShown) {
    KaijuButton& entry = pilotButtons_[static_cast<std::size_t>(pending_)];
    DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
             GL_Color(0, 0, 0, 0.8f));
    entry.Draw();
    const Rect2D e = entry.GetRect();
    DrawEntry(pending_, Point(e.x, e.y));
    const int labelWidth = static_cast<int>(
        GetTextSize(confirmButton_.GetFont(), 1000, confirmButton_.GetDisplayText()).x);
    const int width = std::max(labelWidth + 20, e.w);
    const int height = confirmButton_.GetRect().h;
    int cy = e.y + e.h + 20;
    // On a screen 768 high, an entry at y 600 and 140 high gives cy = 760; a button 50 high would
    // end at 810, past 758, so it goes above the entry at 600 - 20 - 50 = 530.
    if (cy + height > ScreenSizeY() - 10) cy = e.y - 20 - height;
    confirmButton_.SetWidth(width);
    confirmButton_.SetPosition(e.x + e.w / 2 - width / 2, cy);
    confirmButton_.SetActive(true);
    confirmButton_.SetColours(kGold, kKeyBlue);
    confirmButton_.SetBorderWidth(4);
    confirmButton_.Draw();
  } else {
    confirmButton_.SetActive(false);
  }

  // Reset every frame, so that the getters do not report a box from an earlier one.
  infoBoxRect_ = Rect2D(-1, -1, 0, 0);
  lockedTipRect_ = Rect2D(-1, -1, 0, 0);
  if (!touch) {
    // With the mouse a box shows at once; with the gamepad the left shoulder must be held, unless
    // the pointer allows tooltips.
    const bool show = !gamepad || shoulderHeld_ || gMouse.CanShowTooltip();
    for (int i = 0; show && i < static_cast<int>(pilotButtons_.size()); ++i) {
      KaijuButton& button = pilotButtons_[static_cast<std::size_t>(i)];
      if (!button.IsHighlighted() || !entries_[static_cast<std::size_t>(i)]) continue;
      if (IsPilotAvailable(i)) {
        DrawInfoBoxFor(i, button.GetRect());
      } else {
        // A locked pilot says how pilots are unlocked.
        lockedTipRect_ =
            DrawTooltipBeside(button.GetRect(), GetText("Hangar_Pilot_Unlock", "", "", ""),
                              GetText("Hangar_Pilot_Locked_Title", "", "", ""));
      }
    }
  }
  // Comes last because the box is placed around the confirm button, whose rectangle was set
  // earlier in this frame.
  if (pendingShown && IsPilotAvailable(pending_))
    DrawPendingInfoBox(pilotButtons_[static_cast<std::size_t>(pending_)].GetRect());
}

void PilotScreen::DrawInfoBoxFor(int index, const Rect2D& button) {
  Pilot& pilot = *entries_[static_cast<std::size_t>(index)];
  const bool compact = index != 0;
  const Rect2D size = pilot.GetTooltip(compact, false);
  // On a screen 1280 wide, a box 300 wide for an entry at x 900 and 145 wide would start at 1055
  // and end at 1355, so it moves to 900 - 300 - 15 = 585.
  Point at(button.x + button.w + 10, button.y);
  // Near the right edge the box opens to the left of the entry.
  if (at.x + size.w > ScreenSizeX()) at.x = button.x - size.w - 15;
  pilot.DrawInfoBox(infoBoxRect_, at, compact, false);
}

void PilotScreen::DrawPendingInfoBox(const Rect2D& button) {
  Pilot& pilot = *entries_[static_cast<std::size_t>(pending_)];
  const bool compact = pending_ != 0;
  const Rect2D size = pilot.GetTooltip(compact, false);
  const Rect2D confirm = confirmButton_.GetRect();
  // A long label makes the confirm button wider than the entry, so the box must clear whichever of
  // the two reaches further, on either side.
  Point at(std::max(button.x + button.w + 30, confirm.x + confirm.w + 30), button.y);
  if (at.x + size.w > ScreenSizeX())
    at.x = std::min(button.x - size.w - 35, confirm.x - size.w - 35);
  // A box that would run off the bottom is lined up with the entry's lower edge and extends
  // upwards instead.
  if (at.y + size.h + 15 > ScreenSizeY()) at.y = button.y + button.h - size.h;
  pilot.DrawInfoBox(infoBoxRect_, at, compact, false);
}

void PilotScreen::DrawEntry(int index, Point position) {
  const std::shared_ptr<Pilot>& pilot = entries_[static_cast<std::size_t>(index)];
  if (!pilot) {
    if (index == 0) {
      // In the middle of the entry's button, both ways.
      const Rect2D button = pilotButtons_[0].GetRect();
      PrintStringCenteredXY(12, Point(position.x + button.w / 2, position.y + button.h / 2),
                            Text("Hangar_NoTraveler"), kPanelBlue);
    }
    return;
  }
  const Point portrait(position.x + 4, position.y + 4);
  if (index == 0) {
    gResourceControl.GetImage("ui/hangar/big_swirl.png")->Render(portrait, false, COLOR_WHITE);
    const std::string title = Text("Hangar_Traveler");
    // A title wider than 160 in font 18 takes font 15 and sits 10 lower.
    if (GetTextSize(18, 1000, title).x > 160)
      PrintStringCenteredOutlined(15, Point(position.x + 200, position.y + 40), title, COLOR_WHITE,
                                  COLOR_BLACK);
    else
      PrintStringCenteredOutlined(18, Point(position.x + 200, position.y + 30), title, COLOR_WHITE,
                                  COLOR_BLACK);
  }
  if (IsPilotAvailable(index)) {
    pilot->DrawPortrait(portrait, 2);
    return;
  }
  // A locked pilot: its silhouette and the lock.
  GL_PushTint(GL_Color(0, 0, 0, 1));
  pilot->DrawPortrait(portrait, 2);
  // Popped before the lock is drawn, or the lock would turn black as well.
  GL_PopTint();
  gResourceControl.GetImage("main_menus/lock.png")
      ->Render(Point(position.x + 60, position.y + 55), false, COLOR_WHITE);
}

// ---- Input ----

bool PilotScreen::OnMouseMove(int x, int y) {
  if (!isOpen_) return false;
  confirmButton_.OnMouseMove(x, y);
  // While an entry is pending the grid does not follow the pointer; the confirm button alone does.
  if (pending_ != -1) return true;
  for (KaijuButton& button : pilotButtons_) button.OnMouseMove(x, y);
  continueButton_.OnMouseMove(x, y);
  return true;
}

bool PilotScreen::OnMouseButton(int state, int button) {
  if (!isOpen_) return false;
  if (state != kPress || button != kLeftButton) return true;
  const bool touch = IsTouchMode();
  // The second tap of the touch sequence: on the confirm button it chooses, and anywhere else,
  // even outside the window, it just returns to the grid.
  if (touch && pending_ != -1) {
    if (confirmButton_.IsHovered()) {
      chosen_ = pending_;
      Close();
    }
    pending_ = -1;
    return true;
  }
  if (continueButton_.IsHovered()) {
    Close();
    return true;
  }
  const Point pointer = gMouse.GetPosition();
  if (!windowRect_.Contains(pointer.x, pointer.y, false)) {
    Close();
    return true;
  }
  for (int i = 0; i < static_cast<int>(pilotButtons_.size()); ++i) {
    // A click on a locked pilot matches nothing, so it is swallowed and the window stays open.
    if (!pilotButtons_[static_cast<std::size_t>(i)].IsHovered() || !IsPilotAvailable(i)) continue;
    if (touch) {
      pending_ = i;
      return true;
    }
    chosen_ = i;
    Close();
    return true;
  }
  return true;
}

bool PilotScreen::OnGamepadButton(int state, int button) {
  if (!isOpen_) return false;
  // Handled before the test for a press, since the release has to be noticed too.
  if (button == kButtonLeftShoulder) shoulderHeld_ = state == kPress;
  // A selection left on entry 0 (the first one, or from the other opener) moves off it before
  // anything acts on it.
  if (padSelected_ == 0 && !entries_.empty() && (!entries_[0] || opener_ == kStatistics))
    padSelected_ = 1;
  int s = padSelected_;
  if (state == kPress) {
    // Full rows are six cells wide, so 6 moves straight up or down: entry 1 in the third cell
    // leads to 7, also in the third.
    int up = 6;
    int down = 6;
    // Opened by the statistics window, the first row is one cell shorter.
    if (opener_ == kStatistics) {
      // Here entry 1 stands in the second cell, so 5 leads to 6 directly below it.
      if (s < 5) {
        down = 5;
      } else {
        // Up from 6 gives 1 and up from 9 gives 4. Entry 10 has nothing above it: 5 would lead to
        // 5 in its own row, so it takes 6 and reaches 4.
        up = s >= 10 ? 6 : 5;
      }
    }
    switch (button) {
      case kButtonDirUp:
        s -= up;
        break;
      case kButtonDirDown:
        s += down;
        break;
      case kButtonDirLeft:
        s -= 1;
        break;
      case kButtonDirRight:
        s += 1;
        break;
      case kButtonA:
        if (IsPilotAvailable(s)) {
          chosen_ = pending_ = s;
          Close();
        }
        break;
      case kButtonB:
        Close();
        break;
      default:
        break;
    }
  }
  // A step off the list is dropped: up from 3 gives -3, and the selection stays at 3.
  if (s >= 0 && s < static_cast<int>(pilotButtons_.size())) {
    padSelected_ = s;
    // The gamepad never rests on an empty traveller's entry, nor on the hidden one.
    if (s == 0 && (!entries_[0] || opener_ == kStatistics)) padSelected_ = 1;
  }
  return true;
}

bool PilotScreen::OnKey(int state, int key) {
  if (!isOpen_) return false;
  if (state == kPress && (key == SDLK_ESCAPE || key == SDLK_AC_BACK)) Close();
  return true;
}
