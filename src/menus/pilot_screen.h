#pragma once
// The pilot choice window: every pilot the game knows as a grid of portraits, the current
// profile's time traveller first (entry 0, possibly empty), then the scripts' "PilotList" with
// the three pilots from beyond inserted at 4, 10 and 16. Pilots the profile has not unlocked
// show as locked silhouettes and cannot be chosen. The hangar opens it to choose the
// traveller's seat; the statistics window opens it without the traveller's entry. The owner
// takes the chosen entry index with TakeChoice; an index is also what a profile stores as its
// last pilot, so the order of the list is part of saved profiles.
//
// The entries are shared with their users: the hangar seats the very Pilot of an entry, so a
// rename there shows here too. Entries are never copied.

#include <memory>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/point.h"
#include "text/text_label.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"

class Pilot;

class PilotScreen : public FocusWindow {
 public:
  static constexpr int kCell = 155;

  PilotScreen() = default;
  ~PilotScreen() override;

  // Who opens the window: the hangar (choosing the squad's pilot) or the statistics window.
  enum class Opener { kHangar, kStatistics };
  using enum Opener;

  // Opens the window for the opener with the list built, and nothing chosen or pending.
  void OpenFor(Opener opener);
  // Builds the list once per language; entry 0 becomes the profile's traveller on every call.
  void BuildList();
  // Drops every entry and its button.
  void ClearList();
  // The chosen entry, -1 for none; cleared by taking it.
  int TakeChoice();
  // The entry's pilot, the same object; empty for an index outside the list.
  std::shared_ptr<Pilot> GetPilot(int index) const;
  // Entry 0, or empty while the list is empty.
  std::shared_ptr<Pilot> GetCarriedPilot() const;
  // Entry 0: it holds a pilot; others: the profile has unlocked the entry's pilot. An index
  // outside the list is not available.
  bool IsPilotAvailable(int index) const;
  // The available entries other than entry 0.
  int CountAvailable() const;
  // A random available entry that holds a pilot other than `avoid`, entry 0 included; 1 when
  // there is none.
  int PickRandomPilot(const std::shared_ptr<Pilot>& avoid) const;
  // Some listed pilot is locked (the window then shows how to unlock pilots).
  bool HasLockedPilot() const;

  void Draw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseButton(int state, int button) override;
  bool OnGamepadButton(int state, int button) override;
  bool OnKey(int state, int key) override;
  // The portrait, lock or traveller title of one entry at the cell's corner.
  void DrawEntry(int index, Point position);

  Opener GetOpener() const { return opener_; }
  int GetEntryCount() const { return static_cast<int>(entries_.size()); }
  int GetPending() const { return pending_; }
  int GetPadSelected() const { return padSelected_; }
  bool IsShoulderHeld() const { return shoulderHeld_; }
  // The window's rectangle as last drawn.
  const Rect2D& GetWindowRect() const { return windowRect_; }
  KaijuButton& GetEntryButton(int index) { return pilotButtons_[static_cast<std::size_t>(index)]; }
  KaijuButton& GetConfirmButton() { return confirmButton_; }
  KaijuContinue& GetContinueButton() { return continueButton_; }
  // The information box drawn by the last frame; (-1, -1, 0, 0) for none.
  const Rect2D& GetInfoBoxRect() const { return infoBoxRect_; }
  // The box that tells how to unlock the locked pilot under the pointer, as the last frame drew
  // it; (-1, -1, 0, 0) for none.
  const Rect2D& GetLockedTipRect() const { return lockedTipRect_; }

 private:
  void DrawInfoBoxFor(int index, const Rect2D& button);
  void DrawPendingInfoBox(const Rect2D& button);

  std::vector<KaijuButton> pilotButtons_;
  Rect2D windowRect_{-1, -1, 0, 0};
  BoxRef selectBox_{"hangar_select"};
  Opener opener_ = kHangar;
  std::vector<std::shared_ptr<Pilot>> entries_;
  KaijuContinue continueButton_{"victory_done"};
  KaijuButton confirmButton_{"pilot_select"};
  int chosen_ = -1;
  int pending_ = -1;
  bool specialsAdded_ = false;
  int padSelected_ = 0;
  bool shoulderHeld_ = false;
  int builtLanguage_ = 0;
  Rect2D infoBoxRect_{-1, -1, 0, 0};
  Rect2D lockedTipRect_{-1, -1, 0, 0};
};
