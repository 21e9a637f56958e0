#pragma once
// The on-screen keyboard through which a name is typed with a gamepad: a modal window over its
// owner's screen (the upgrade screen, the hangar, the profile selector). In rename mode it edits
// a plain text that the owner reads back; in customise mode it edits a mech's name and lets the
// player browse the mech's colours with the shoulder buttons.
//
// The owner's part: Start (or StartForPawn) opens it; the owner offers it every gamepad button
// first (while open it takes each one, and nothing else reaches it), calls TakeDone right after
// each one it took, and
// on true applies GetText (rename mode; customise mode has written the mech's name already) and
// calls Close. The owner draws it once per frame over its own screen. B closes the window without
// raising `done`; the window never closes itself on accept.

#include <cstdint>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/point.h"
#include "render/anim_tracker.h"
#include "ui/focus_window.h"

class Pawn;

// One key of the keyboard, built once.
struct KeyboardKey {
  std::wstring label;                 // what it types in the base set; a text key for a command key
  std::wstring altLabel;              // the same in the alternate set
  std::vector<std::wstring> accents;  // offered by the accent pop-up when held
  bool isTextKey = false;             // a command key: the labels are text keys
  bool glyphSpace = false;            // five leading spaces leave room for a gamepad glyph
};

// The squad whose unlock makes a mech colour available: colours 0 to 7 belong to squads 0 to 7,
// colours from 8 on to the squad two above (the random and the custom squad, 8 and 9, own none).
int GetColourSquad(int colour);
// The current profile has unlocked the colour's squad.
bool IsColourAvailable(int colour);

class OnScreenRename : public FocusWindow {
 public:
  static constexpr std::uint32_t kKeyCount = 41;
  static constexpr std::uint32_t kShiftKey = 29;
  static constexpr std::uint32_t kDeleteKey = 37;
  static constexpr std::uint32_t kAltKey = 38;
  static constexpr std::uint32_t kSpaceKey = 39;
  static constexpr std::uint32_t kAcceptKey = 40;
  static constexpr const char* kHighlightSound = "/ui/general/highlight_button";
  static constexpr const char* kConfirmSound = "/ui/general/button_confirm";
  static constexpr const char* kInvalidSound = "/ui/general/button_invalid";
  // A hold of A this long on a key with accents opens the accent pop-up.
  static constexpr float kAccentHoldSeconds = 0.3f;

  OnScreenRename();

  void Close() override;
  void Draw() override;
  bool OnGamepadButton(int state, int button) override;

  // Opens the window on the UTF-8 text; `target` (may be null) is the mech being customised.
  // The pop-up closes, shift and the alternate set go off; the selected key and the colour
  // index stay as they were.
  void Start(const std::string& text, Pawn* target);
  // Start with the mech's name, then the colour index becomes the mech's colour.
  void StartForPawn(Pawn* pawn);
  // `done`, cleared.
  bool TakeDone();
  std::string GetText() const;
  bool HasTarget() const { return target != nullptr; }

  // The key that a direction button (25 up, 26 down, 27 left, 28 right) moves the selection to.
  static std::uint32_t MoveSelection(std::uint32_t key, int direction);
  // The keys and their screen rectangles (rebuilt by every Draw).
  const std::vector<KeyboardKey>& GetKeys() const { return keys; }
  const std::vector<Rect2D>& GetKeyRects() const { return keyRects; }
  const std::vector<Rect2D>& GetAccentRects() const { return accentRects; }
  // The accents of the open pop-up; empty while it is closed.
  const std::vector<std::wstring>& GetAccentChoices() const { return accentChoices; }
  std::uint32_t GetSelectedKey() const { return selectedKey; }
  std::uint32_t GetSelectedAccent() const { return selectedAccent; }
  int GetShiftState() const { return shiftState; }
  int GetAltSet() const { return altSet; }
  int GetFlashKey() const { return flashKey; }
  bool IsFlashValid() const { return flashValid; }
  bool IsFlashRunning() const { return keyFlash.active; }
  int GetColourIndex() const { return colourIndex; }
  bool IsHolding() const { return holding; }
  float GetHoldTime() const { return holdTime; }
  std::uint32_t GetMaxLength() const { return maxLength; }
  const AnimTracker& GetCursorBlink() const { return cursorBlink; }
  // Where the layout puts the keyboard on a w x h screen: x0, y0 of the key rows in rename mode.
  static Point GetOrigin(Point screen);
  // The locked colour's hint as the keyboard itself drew it in the last frame (where the
  // pointer draws none: the system pointer, or the gamepad); (-1, -1, 0, 0) for none.
  const Rect2D& GetLockedTipRect() const { return lockedTipRect; }

 private:
  void TypeKey(std::uint32_t key);
  void StopHold();
  void AdvanceHold();
  void DrawHeader(Point origin);
  void DrawColourRow(Point origin);
  void DrawKeys(Point origin, int shift);
  void DrawGlyphs();
  void DrawAccentPopup();

  std::wstring text;
  std::vector<std::wstring> accentChoices;
  PointF accentAnchor{0.0f, 0.0f};
  float holdTime = 0.0f;
  bool holding = false;
  std::vector<KeyboardKey> keys;
  std::vector<Rect2D> keyRects;
  std::vector<Rect2D> accentRects;
  std::int32_t shiftState = 0;
  std::int32_t altSet = 0;
  std::uint32_t selectedKey = 0;
  std::uint32_t selectedAccent = 0;
  AnimTracker cursorBlink{0.75f, true};
  AnimTracker keyFlash{0.25f, false};
  std::int32_t flashKey = -1;
  bool flashValid = true;
  std::uint32_t maxLength = 14;
  std::int32_t colourIndex = 0;
  Rect2D lockedTipRect{-1, -1, 0, 0};
  bool done = false;
  Pawn* target = nullptr;
  // The selected key's centre of the last Draw: where a pop-up opened by the hold is anchored.
  PointF selectedCentre{0.0f, 0.0f};
};
