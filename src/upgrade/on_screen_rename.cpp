/*
 * Runs a gamepad-driven keyboard as a small state machine. OnGamepadButton changes the text,
 * selection, shift, alternate set and colour, while Draw lays out the keys and also advances the
 * timer of a held key. The two halves meet in shared state: a press starts the hold, Draw opens
 * the accent pop-up once it has lasted long enough, and the release of A then types the accent or,
 * if none opened, the base character. Keys are addressed by their index in one fixed list, on
 * which the row tables, the navigation and the accent table all depend.
 */
#include "upgrade/on_screen_rename.h"

#include <algorithm>

#include "app/frame_timer.h"
#include "app/language_text.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "core/text_convert.h"
#include "profiles/profile_store.h"
#include "render/animation.h"
#include "render/gl_primitives.h"
#include "render/image_data.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "ui/text_field.h"
#include "ui/tooltip.h"
#include "ui/window_header.h"
#include "units/pawn.h"

namespace {

constexpr GL_Color kGold(217, 199, 136, 1);
constexpr GL_Color kRed(242, 82, 78, 1);
constexpr GL_Color kKeyFace(35, 42, 59, 1);
constexpr GL_Color kDarkFace(24 * 0.8f, 28 * 0.8f, 41 * 0.8f, 1);

// The rows end at these keys.
constexpr std::uint32_t kRowEnds[] = {9, 19, 28, 37, 40};
// Each start is one past the previous row's end, so both tables must change together with the
// order in BuildKeys.
constexpr std::uint32_t kRowStarts[] = {0, 10, 20, 29, 38};

const char* const kLockImage = "main_menus/lock.png";

// Finds the first row whose end is not below the key: 29 passes 9, 19 and 28 and stops at 37,
// which is row 3. Larger keys than the last fall into row 4.
int RowOf(std::uint32_t key) {
  for (int row = 0; row < 5; ++row)
    if (kRowEnds[row] >= key) return row;
  return 4;
}

void Play(const char* sound) { PlaySound(sound, "", -1); }

// Each code point becomes one wchar_t. The values used here go up to 0x20AC, so they fit even
// where wchar_t has 16 bits.
std::wstring Wide(std::initializer_list<int> codePoints) {
  std::wstring out;
  for (int c : codePoints) out.push_back(static_cast<wchar_t>(c));
  return out;
}

std::vector<KeyboardKey> BuildKeys() {
  const char* const base[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0",
                              "q", "w", "e", "r", "t", "y", "u", "i", "o", "p",
                              "a", "s", "d", "f", "g", "h", "j", "k", "l"};
  const int alternate[] = {0x27, 0x21, 0xA1, 0xBF, 0x3F, 0x26,   0x2F, 0x28, 0x29, 0x3D,
                           0x7C, 0x40, 0x23, 0x7E, 0x24, 0x20AC, 0xBA, 0xAA, 0x25, 0x5E,
                           0x22, 0x5B, 0x5D, 0x2B, 0x2A, 0x2D,   0x5F, 0x3C, 0x3E};
  const char* const bottom[] = {"z", "x", "c", "v", "b", "n", "m"};
  const int bottomAlternate[] = {0x60, 0xB4, 0xE7, 0x2C, 0x3B, 0x2E, 0x3A};

  auto character = [](const std::string& label, int alt) {
    KeyboardKey key;
    key.label = Utf8ToWide(label);
    key.altLabel = Wide({alt});
    return key;
  };
  // Both labels hold the same text key, so the caption stays the same when the alternate set is
  // on.
  auto command = [](const std::string& textKey, bool glyphSpace) {
    KeyboardKey key;
    key.label = Utf8ToWide(textKey);
    key.altLabel = key.label;
    key.isTextKey = true;
    key.glyphSpace = glyphSpace;
    return key;
  };

  // The push order defines the key indices: 29 characters fill 0 to 28, shift lands on 29, the
  // bottom letters on 30 to 36, delete on 37, and the last three on 38 to 40. The class's key
  // constants rely on exactly this.
  std::vector<KeyboardKey> keys;
  for (int i = 0; i < 29; ++i) keys.push_back(character(base[i], alternate[i]));
  keys.push_back(command("Gamepad_Shift", true));
  for (int i = 0; i < 7; ++i) keys.push_back(character(bottom[i], bottomAlternate[i]));
  keys.push_back(command("Gamepad_Del", false));
  keys.push_back(command("Gamepad_Alt", true));
  keys.push_back(command("Gamepad_Space", true));
  keys.push_back(command("Gamepad_Accept", true));

  struct Accents {
    std::uint32_t key;
    std::vector<int> codePoints;
  };
  // The first number is an index into `keys`: the q row starts at 10, so e is 12. The first accent
  // of each list is also the hint drawn on the key, and the order is that of the pop-up.
  const Accents accents[] = {
      {12, {0xE9, 0xE8, 0xEA, 0xEB}},  // e
      {15, {0xFF}},                    // y
      {16, {0xFA, 0xF9, 0xFB, 0xFC}},  // u
      {17, {0xED, 0xEC, 0xEE, 0xEF}},  // i
      {18, {0xF3, 0xF2, 0xF4, 0xF6}},  // o
      {20, {0xE1, 0xE0, 0xE2, 0xE4}},  // a
      {21, {0xDF}},                    // s
      {32, {0xE7}},                    // c
      {35, {0xF1}},                    // n
  };
  for (const Accents& a : accents)
    for (int c : a.codePoints) keys[a.key].accents.push_back(Wide({c}));
  return keys;
}

// The command keys act as these buttons when A is pressed on them.
int CommandButton(std::uint32_t key) {
  switch (key) {
    case OnScreenRename::kShiftKey:
      return kButtonLeftTrigger;
    case OnScreenRename::kDeleteKey:
      return kButtonRightTrigger;
    case OnScreenRename::kAltKey:
      return kButtonLeftStick;
    case OnScreenRename::kSpaceKey:
      return kButtonY;
    case OnScreenRename::kAcceptKey:
      return kButtonX;
    default:
      return -1;
  }
}

// The scripts' number of mech colours; 0 when the call fails. Asked on every use.
int GetColourCount() { return CallLuaFunction<int>(gActiveLua, "GetColorCount"); }

std::string Utf8(const std::wstring& text) { return WideToUtf8(text); }

// A button without an image is skipped.
void DrawGlyph(int button, int x, int y) {
  if (const ImageData* glyph = GetGamepadButtonImage(button))
    glyph->Render(x, y, false, COLOR_WHITE);
}

}  // namespace

int GetColourSquad(int colour) { return colour < 8 ? colour : colour + 2; }

bool IsColourAvailable(int colour) {
  // Without a current profile the store's default one answers: every colour reads as locked.
  return GetProfile("").IsSquadUnlocked(GetColourSquad(colour));
}

OnScreenRename::OnScreenRename() : keys(BuildKeys()) { cursorBlink.Start(0.0f); }

void OnScreenRename::Close() { FocusWindow::Close(); }

// The text is not cut to the maximum length. A longer one is kept as it is, and typing is refused
// until deletions bring it below the limit.
void OnScreenRename::Start(const std::string& newText, Pawn* newTarget) {
  Open();
  accentChoices.clear();
  StopHold();
  text = Utf8ToWide(newText);
  // Held as a plain pointer and used by later draws and button events, so the mech must outlive
  // its use here.
  target = newTarget;
  shiftState = 0;
  altSet = 0;
  keyFlash.Stop(false);
}

// The pawn is read before anything else, so it must not be null. The colour is set here because
// Start leaves the index alone.
void OnScreenRename::StartForPawn(Pawn* pawn) {
  Start(pawn->GetMechName(), pawn);
  colourIndex = pawn->GetImageOffset();
}

// Reading resets the flag, so one accept is reported once.
bool OnScreenRename::TakeDone() {
  const bool was = done;
  done = false;
  return was;
}

std::string OnScreenRename::GetText() const { return Utf8(text); }

// Steps follow what lies above or below on screen. The rows of ten move by 10, but shift is two
// keys wide, so z (30) sits under d (22) and the step there is 8. Delete also fills the free tenth
// place of the a row, which makes it the neighbour of both a and l in that row, and it lies below
// p.
std::uint32_t OnScreenRename::MoveSelection(std::uint32_t key, int direction) {
  const int row = RowOf(key);
  long next = key;
  switch (direction) {
    case kButtonDirUp:
      if (key == kDeleteKey)
        next = 19;
      else if (key == kShiftKey)
        next = 20;
      else if (row <= 2)
        next = static_cast<long>(key) - 10;
      else if (row == 4)
        next = key == kAltKey ? kShiftKey : key == kSpaceKey ? 30 : 34;
      else
        next = static_cast<long>(key) - 8;
      break;
    case kButtonDirDown:
      if (key == 19)
        next = kDeleteKey;
      else if (key == 20)
        next = kShiftKey;
      else if (row <= 1)
        next = key + 10;
      else if (row == 3)
        next = key == kShiftKey ? kAltKey : key <= 33 ? kSpaceKey : kAcceptKey;
      else if (row == 2)
        next = key + 8;
      break;
    case kButtonDirLeft:
      if (key == 20)
        next = kDeleteKey;
      else if (key == kRowStarts[row])
        next = kRowEnds[row];
      else
        next = static_cast<long>(key) - 1;
      break;
    case kButtonDirRight:
      if (key == 28)
        next = kDeleteKey;
      else if (key == kRowEnds[row])
        next = kRowStarts[row];
      else
        next = key + 1;
      break;
    default:
      break;
  }
  // The top row moving up gives a negative number, such as 3 - 10 = -7, and keeps its key. This is
  // why `next` is signed.
  if (next < 0 || next >= static_cast<long>(kKeyCount)) return key;
  return static_cast<std::uint32_t>(next);
}

void OnScreenRename::StopHold() {
  holding = false;
  holdTime = 0.0f;
}

// Types a character key in the current set and records which key flashes and in which colour;
// OnGamepadButton starts the flash afterwards. Command keys must not come here, since their labels
// are text keys.
void OnScreenRename::TypeKey(std::uint32_t key) {
  if (text.size() >= maxLength) {
    Play(kInvalidSound);
    flashValid = false;
  } else {
    std::wstring add = altSet == 1 ? keys[key].altLabel : keys[key].label;
    // Shift is 0 for off, 1 for the next character and 2 for locked. The single shift is used up
    // here even if the character is then refused, whereas a full text leaves it in place.
    if (shiftState > 0) {
      add = ToUpperWide(add);
      if (shiftState == 1) shiftState = 0;
    }
    const bool typeable = std::all_of(add.begin(), add.end(), [](wchar_t c) {
      return IsTypeableChar(static_cast<int>(c), false, false);
    });
    if (typeable) {
      text += add;
      Play(kConfirmSound);
    } else {
      Play(kInvalidSound);
      flashValid = false;
    }
  }
  flashKey = static_cast<std::int32_t>(key);
  StopHold();
}

// A state of 1 is a press and everything else counts as a release. The result is true whenever the
// window was open on entry, so the B that closes it is taken as well.
bool OnScreenRename::OnGamepadButton(int state, int button) {
  if (!isOpen_) return false;
  const bool pressed = state == 1;

  // The accent pop-up takes every event while it is open.
  if (!accentChoices.empty()) {
    const std::uint32_t count = static_cast<std::uint32_t>(accentChoices.size());
    // The state is not tested: A is normally still held when the pop-up opens, so letting go of it
    // picks the accent.
    if (button == kButtonA) {
      if (text.size() < maxLength) {
        std::wstring accent = accentChoices[selectedAccent % count];
        if (shiftState > 0) {
          accent = ToUpperWide(accent);
          if (shiftState == 1) shiftState = 0;
        }
        text += accent;
        Play(kConfirmSound);
      } else {
        Play(kInvalidSound);
        flashValid = false;
      }
      accentChoices.clear();
      // The hold is still running at this point. Left alone, it would be past its limit and the
      // next Draw would open the pop-up again.
      StopHold();
    } else if (pressed && (button == kButtonDirLeft || button == kButtonDirRight)) {
      // Adding count - 1 steps back without going below zero in unsigned arithmetic: from 0 with
      // four accents, (0 + 4 - 1) % 4 = 3.
      selectedAccent = button == kButtonDirLeft ? (selectedAccent % count + count - 1) % count
                                                : (selectedAccent + 1) % count;
      Play(kHighlightSound);
    }
    return true;
  }

  if (pressed && button == kButtonB) Close();

  if (target) {
    // Without colours (the count failed) the shoulders do nothing: the index stays a colour.
    const int count = GetColourCount();
    if (pressed && button == kButtonRightShoulder && count > 0) {
      colourIndex = std::min(colourIndex + 1, count - 1);
      Play(kHighlightSound);
    } else if (pressed && button == kButtonLeftShoulder && count > 0) {
      if (colourIndex > 0) --colourIndex;
      Play(kHighlightSound);
    }
    // A locked colour can be selected for viewing, but the mech keeps the last available one. An
    // available colour is applied at once, without waiting for accept.
    if (IsColourAvailable(colourIndex)) target->SetImageOffset(colourIndex);
  }

  // Each event starts with no key to flash; the branches below name one if needed. A later release
  // therefore also unlights the key that its press lit.
  flashValid = true;
  flashKey = -1;

  if (button == kButtonA) {
    const KeyboardKey& key = keys[selectedKey];
    if (key.isTextKey) {
      // Command keys act on the press, so their release is swallowed.
      if (!pressed) return true;
      // From here on the event counts as a press of the mapped button, and the switch below
      // handles both ways in the same branch.
      button = CommandButton(selectedKey);
    } else if (IsNonLatinLanguage() || altSet == 1 || key.accents.empty()) {
      if (pressed) TypeKey(selectedKey);
    } else if (pressed) {
      flashKey = static_cast<std::int32_t>(selectedKey);
      holdTime = 0.0f;
      holding = true;
    } else if (holding) {
      // The release ends a hold that did not open the pop-up: the base character. A release
      // without a hold of its own (a press that opened the window, a hold that a direction
      // stopped) types nothing.
      TypeKey(selectedKey);
    }
  }

  if (pressed) {
    switch (button) {
      case kButtonRightTrigger:
        // Removes one wide character; on an empty text the key still flashes and sounds.
        if (!text.empty()) text.pop_back();
        flashKey = static_cast<std::int32_t>(kDeleteKey);
        Play(kConfirmSound);
        break;
      case kButtonX:
        done = true;
        // The window stays open here; the name is written before the owner learns of the accept
        // through TakeDone.
        if (target) target->SetMechName(GetText());
        break;
      case kButtonY:
        // The space bypasses TypeKey, so a single shift stays on for the next letter.
        if (text.size() < maxLength) {
          text.push_back(L' ');
          Play(kConfirmSound);
        } else {
          Play(kInvalidSound);
          flashValid = false;
        }
        flashKey = static_cast<std::int32_t>(kSpaceKey);
        break;
      case kButtonLeftTrigger:
        // Cycles off, next character, locked, off.
        shiftState = (shiftState + 1) % 3;
        Play(kConfirmSound);
        break;
      case kButtonLeftStick:
        altSet = 1 - altSet;
        Play(kConfirmSound);
        break;
      case kButtonDirUp:
      case kButtonDirDown:
      case kButtonDirLeft:
      case kButtonDirRight:
        // Must precede the move: a hold that carried on would make the release of A type the newly
        // selected key.
        StopHold();
        selectedKey = MoveSelection(selectedKey, button);
        Play(kHighlightSound);
        break;
      default:
        break;
    }
  }

  if (flashKey != -1) keyFlash.Start(0.0f);
  return true;
}

// Centres the block of keys: 1280 x 720 gives x = (1280 - 790) / 2 = 245 and y = 360 - 130 = 230.
Point OnScreenRename::GetOrigin(Point screen) {
  return Point(static_cast<int>((screen.x - 790) / 2), screen.y / 2 - 130);
}

// Runs at the end of Draw, so hold time passes with drawn frames and DrawKeys has just refreshed
// the anchor. A pop-up opened here is first drawn in the next frame.
void OnScreenRename::AdvanceHold() {
  if (!holding) return;
  holdTime += FrameTimer::GetDelta();
  if (holdTime >= kAccentHoldSeconds && accentChoices.empty() && altSet == 0 &&
      !keys[selectedKey].accents.empty() && !IsNonLatinLanguage()) {
    accentChoices = keys[selectedKey].accents;
    accentAnchor = selectedCentre;
    selectedAccent = 0;
  }
  // Restarted on every frame of the hold, so the flash cannot run out while A stays down.
  keyFlash.Start(0.0f);
}

void OnScreenRename::Draw() {
  cursorBlink.Update();
  keyFlash.Update();

  const Point screen(ScreenSizeX(), ScreenSizeY());
  DrawRect(0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y),
           GL_Color(0, 0, 0, 0.9f));

  const Point origin = GetOrigin(screen);
  const int x0 = origin.x;
  const int y0 = origin.y;
  // Goes before the name, which is printed inside the header's filled box and would otherwise be
  // covered.
  DrawHeader(origin);

  const PointF size = PrintStringCentered(18, Point(x0 + 391, y0 - 85), Utf8(text), COLOR_WHITE);
  if (text.size() >= maxLength)
    PrintStringAt(g_FontControl.GetFontStyle("TooltipText", 0), Point(x0 + 551, y0 - 80),
                  ::GetText("Gamepad_Max_Length", "", "", ""), kRed);
  // Cleared each frame so that a hint from an earlier frame is not reported once the colour is
  // available.
  lockedTipRect = Rect2D(-1, -1, 0, 0);
  if (target && !IsColourAvailable(colourIndex)) {
    gMouse.SetTooltipKey(Point(x0 + 737, y0 - 105), "GenericColors");
    // Only the drawn pointer shows the hint at itself: otherwise the keyboard shows it there.
    if (IsGamepad() || !gMouse.IsSoftwareCursor())
      lockedTipRect = DrawTooltipForKeyAt(Point(x0 + 737, y0 - 105), "GenericColors");
  }
  // The cursor shows in the second half of each blink. The name is centred on x0 + 391, so half
  // its width leads to its right end: 120 px of text puts the cursor 60 px from the centre.
  if (cursorBlink.GetProgress(-1.0f) > 0.5f) {
    const float x = static_cast<float>(x0 + 391 + static_cast<int>(size.x) / 2);
    GL_DrawLine(x, static_cast<float>(y0 - 90), x, static_cast<float>(y0 - 55), 2.0f, kGold, kGold);
  }

  // The customise header reaches down to y0 + 5, past the keyboard frame's usual top at y0 - 5.
  // The shift moves that top to y0 + 30.
  const int shift = target ? 35 : 0;
  DrawKeys(origin, shift);
  DrawGlyphs();
  // The rectangle repeats the frame drawn in DrawKeys; a change to one needs the same change in
  // the other.
  DrawTextLinesBelow(Rect2D(x0 - 5, y0 - 5 + shift, 792, 402),
                     {GlyphTextLine(kButtonA, ::GetText("Gamepad_Select", "", "", "")),
                      GlyphTextLine(kButtonB, ::GetText("Gamepad_Cancel", "", "", ""))},
                     -1);
  // Comes after the keys because it dims the whole screen and lies on top of them.
  DrawAccentPopup();
  AdvanceHold();
}

void OnScreenRename::DrawHeader(Point origin) {
  const int x0 = origin.x;
  const int y0 = origin.y;
  if (!target) {
    const Rect2D box(x0 + 55, y0 - 105, 672, 60);
    DrawWindowHeader(box, ::GetText("Rename_Title", "", "", ""), "", 0);
    DrawRectOutline(box, 2, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
    return;
  }
  DrawRectOutline(x0 + 55, y0 - 143, 100, 40, 2, COLOR_BLUE_LIGHT, kKeyFace);
  DrawWindowHeader(Rect2D(x0 + 140, y0 - 105, 587, 110), ::GetText("Customize_Title", "", "", ""),
                   "", 0);
  DrawRectOutline(x0 + 55, y0 - 105, 672, 110, 2, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
  target->DrawAt(Point(x0 + 97, y0 - 125), 2, -2, COLOR_BLUE_LIGHT);
  DrawColourRow(origin);
}

void OnScreenRename::DrawColourRow(Point origin) {
  const int count = GetColourCount();
  // Half of the 34 px step per colour centres the row: ten colours start 170 px left of the
  // middle. With a count of 0 only the two shoulder glyphs remain, on either side of the middle.
  const int firstX = origin.x + 391 - 17 * count;
  const int y = origin.y - 40;
  DrawGlyph(kButtonLeftShoulder, firstX - 35, y + 9);
  Animation patch("ColorPatch");
  for (int i = 0; i < count; ++i) {
    const int x = firstX + 34 * i;
    patch.SetRow(i);
    patch.SetPosition(PointF(static_cast<float>(x), static_cast<float>(y)));
    patch.Draw(COLOR_WHITE);
    DrawRectOutline(x, y, 31, 31, 2, i == colourIndex ? kGold : COLOR_BLUE_LIGHT, COLOR_NONE);
    if (!IsColourAvailable(i)) {
      // The second outline darkens the patch with its half-transparent fill before the lock goes
      // on top.
      DrawRectOutline(x, y, 31, 31, 2, i == colourIndex ? kGold : COLOR_BLUE_LIGHT,
                      GL_Color(0, 0, 0, 0.5f));
      DrawNamedImage(kLockImage, Point(x + 7, y + 5));
    }
  }
  DrawGlyph(kButtonRightShoulder, firstX + 34 * count + 5, y + 9);
}

// Lays the keys out with a moving pen and refills `keyRects` and `selectedCentre`, which
// DrawGlyphs and the accent pop-up need afterwards.
void OnScreenRename::DrawKeys(Point origin, int shift) {
  const int x0 = origin.x;
  const int y0 = origin.y;
  DrawRectOutline(x0 - 5, y0 - 5 + shift, 792, 402, 2, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);

  const int keyboardFont = g_FontControl.GetFontStyle("Keyboard", 0);
  const bool latin = !IsNonLatinLanguage();
  keyRects.clear();
  float penX = static_cast<float>(x0);
  float penY = static_cast<float>(y0 + shift);
  for (std::uint32_t k = 0; k < keys.size(); ++k) {
    const KeyboardKey& key = keys[k];
    // Neighbours share a 2 px border, so a place is 78 px. A key of two places is 2 * 78 + 2 = 158
    // wide and one of four is 314, which lets every row end at x0 + 782 or, for the a row, one
    // place earlier.
    float w = 80.0f;
    if (k == kShiftKey || k == kAltKey) w = 158.0f;
    if (k == kSpaceKey || k == kAcceptKey) w = 314.0f;
    const float h = 80.0f;
    Rect2D rect(static_cast<int>(penX), static_cast<int>(penY), static_cast<int>(w),
                static_cast<int>(h));
    // Only the rectangle grows upwards into the a row; the pen stays put, so the next row is not
    // affected.
    if (k == kDeleteKey) {
      rect.y -= 78;
      rect.h += 78;
    }
    keyRects.push_back(rect);

    const bool selected = k == selectedKey;
    // Delete's centre is that of its lower square.
    const PointF centre(penX + w / 2.0f, penY + h / 2.0f);
    DrawRectOutline(rect, 2, selected ? kGold : COLOR_BLUE_LIGHT, selected ? kKeyFace : kDarkFace);
    if (selected) selectedCentre = centre;

    const Rect2D inner(rect.x + 3, rect.y + 3, rect.w - 6, rect.h - 6);
    if (keyFlash.active && static_cast<std::int32_t>(k) == flashKey) {
      GL_Color flash = flashValid ? kGold : kRed;
      flash.a = keyFlash.GetTriangleWave();
      DrawRect(static_cast<float>(inner.x), static_cast<float>(inner.y),
               static_cast<float>(inner.w), static_cast<float>(inner.h), flash);
    }
    const bool locked = (k == kShiftKey && shiftState == 2) || (k == kAltKey && altSet == 1);
    // A single shift gets a plain half-transparent fill, a lock a stronger fill with its own
    // outline.
    if (k == kShiftKey && shiftState == 1)
      DrawRect(static_cast<float>(inner.x), static_cast<float>(inner.y),
               static_cast<float>(inner.w), static_cast<float>(inner.h),
               GL_Color(kGold.r, kGold.g, kGold.b, 0.5f));
    if (locked) DrawRectOutline(inner, 1, kGold, GL_Color(kGold.r, kGold.g, kGold.b, 0.75f));

    const std::wstring& label = altSet == 1 ? key.altLabel : key.label;
    std::string caption;
    if (key.isTextKey)
      caption = ::GetText(Utf8(label), "", "", "");
    else
      caption = Utf8(shiftState > 0 ? ToUpperWide(label) : label);
    if (key.glyphSpace) caption = "     " + caption;
    const int font = key.isTextKey ? keyboardFont - 3 : keyboardFont;
    const int cx = static_cast<int>(centre.x);
    const int cy = static_cast<int>(centre.y);
    PrintStringCentered(font, Point(cx - 3, cy - 10), caption, COLOR_WHITE);

    // The hint appears under the same conditions that let a hold open the pop-up.
    if (altSet == 0 && !key.accents.empty() && latin) {
      const std::wstring& hint = key.accents.front();
      PrintStringCentered(keyboardFont - 4, Point(cx + 25, cy - 30),
                          Utf8(shiftState > 0 ? ToUpperWide(hint) : hint), COLOR_BLUE_LIGHT);
    }

    penX += w - 2.0f;
    // Moves the pen to a new row after the last key of each row but the final one; these indices
    // match kRowEnds.
    if (k == 9 || k == 19 || k == 28 || k == kDeleteKey) {
      penX = static_cast<float>(x0);
      penY += 78.0f;
    }
  }
  // Keys drawn later overlap the selected one's border by 2 px, so its outline is drawn once more
  // on top.
  if (selectedKey < keyRects.size()) DrawRectOutline(keyRects[selectedKey], 2, kGold, COLOR_NONE);
}

void OnScreenRename::DrawGlyphs() {
  // The glyphs are placed on the rectangles that DrawKeys has just stored; without a full set the
  // lookups below would run past the end.
  if (keyRects.size() < kKeyCount) return;
  const Rect2D& shift = keyRects[kShiftKey];
  const Rect2D& del = keyRects[kDeleteKey];
  const Rect2D& alt = keyRects[kAltKey];
  const Rect2D& space = keyRects[kSpaceKey];
  const Rect2D& accept = keyRects[kAcceptKey];
  const Point stick = IsSwitchGlyphs() ? Point(35, 30) : Point(35, 27);
  DrawGlyph(kButtonLeftStick, alt.x + stick.x, alt.y + stick.y);
  DrawGlyph(kButtonY, space.x + 100, space.y + 28);
  DrawGlyph(kButtonX, accept.x + (IsRightToLeftText() ? 70 : 100), accept.y + 28);
  DrawGlyph(kButtonLeftTrigger, shift.x + stick.x, shift.y + stick.y);
  if (shiftState == 2) DrawNamedImage(kLockImage, Point(shift.x + 130, shift.y + 27));
  DrawGlyph(kButtonRightTrigger, del.x + 32, del.y + 60);
}

void OnScreenRename::DrawAccentPopup() {
  // Emptied before the early return, so a closed pop-up leaves no rectangles behind.
  accentRects.clear();
  if (accentChoices.empty()) return;
  const Point screen(ScreenSizeX(), ScreenSizeY());
  DrawRect(0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y),
           GL_Color(0, 0, 0, 0.5f));
  const int keyboardFont = g_FontControl.GetFontStyle("Keyboard", 0);
  const float n = static_cast<float>(accentChoices.size());
  // Centres the row on the held key: four accents start 160 px to its left. The tiles are 80 px
  // high and start 140 px above the key's centre, so they end 20 px above an ordinary key's top
  // edge.
  float penX = accentAnchor.x - 40.0f * n;
  const float penY = accentAnchor.y - 140.0f;
  for (std::uint32_t i = 0; i < accentChoices.size(); ++i) {
    const Rect2D rect(static_cast<int>(penX), static_cast<int>(penY), 80, 80);
    accentRects.push_back(rect);
    const bool selected = i == selectedAccent;
    DrawRectOutline(rect, 2, selected ? kGold : COLOR_BLUE_LIGHT, selected ? kKeyFace : kDarkFace);
    const std::wstring& accent = accentChoices[i];
    PrintStringCentered(keyboardFont, Point(rect.x + 37, rect.y + 30),
                        Utf8(shiftState > 0 ? ToUpperWide(accent) : accent), COLOR_WHITE);
    penX += 78.0f;
  }
  // The early return above guarantees at least one rectangle, so the remainder is defined. The
  // outline is repeated because the next tile overlaps it.
  const std::uint32_t chosen = selectedAccent % static_cast<std::uint32_t>(accentRects.size());
  DrawRectOutline(accentRects[chosen], 2, kGold, COLOR_NONE);
}
