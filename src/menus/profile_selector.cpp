/*
 * Runs the window in which a profile is picked, deleted or created. It has two pages, switched by
 * creating: the list, whose hoveredRow is shared by pointer and gamepad, and the page for a new
 * name. The confirm box and the on-screen keyboard lie above both. Input handlers start the steps,
 * while Draw places the buttons and the name field they test and also acts on the confirm box's
 * answer, so a deletion happens during drawing. Without a current profile, Escape, B and a click
 * outside do not close the list.
 */
#include "menus/profile_selector.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <climits>
#include <iterator>

#include "app/file_helper.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "core/text_convert.h"
#include "profiles/profile_store.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_layout.h"
#include "text/text_tables.h"
#include "ui/gamepad.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "ui/ui_box.h"

namespace {

constexpr int kA = 0, kB = 1, kX = 2, kY = 3;
constexpr int kEscapeKey = SDLK_ESCAPE;
constexpr int kReturnKey = SDLK_RETURN;
constexpr int kBackKey = SDLK_AC_BACK;

constexpr const char* kConfirmSound = "/ui/general/button_confirm";
constexpr const char* kCancelSound = "/ui/general/button_cancel";
constexpr const char* kHighlightSound = "/ui/general/highlight_button";

constexpr GL_Color kDim(0, 0, 0, 0.75f);
constexpr GL_Color kFieldHover(217, 199, 136, 1);
constexpr GL_Color kFieldRest(73, 92, 121, 1);
constexpr GL_Color kMessageRed(255, 50, 50, 1);

constexpr int kNameFont = 18;
// Smaller fonts for a name too wide for the field in the largest.
constexpr int kNameFonts[] = {kNameFont, 15, 12, 10};
constexpr int kEmptyRowFont = 12;
constexpr int kLabelFont = 15;
constexpr int kMessageFont = 10;
constexpr int kToggleFont = 12;

std::string Text(const std::string& key) { return GetText(key, "", "", ""); }

void Play(const char* sound) { PlaySound(sound, "", -1); }

// The first default name that no profile has yet; empty when all three are taken.
std::string FreeDefaultName() {
  // The order matters after a deletion: with only Beta left, the next suggestion is Alpha again.
  for (const char* name : {"Alpha", "Beta", "Charlie"})
    if (!ProfileExists(name)) return name;
  return "";
}

// Nothing but spaces (the plain one, the no-break and the ideographic): a name with nothing to
// show.
bool IsBlankName(const std::string& text) {
  // An empty text never enters the loop and so counts as blank; a tab counts as a space here.
  for (wchar_t c : Utf8ToWide(text))
    if (c != L' ' && c != L'\t' && c != 0x00A0 && c != 0x3000) return false;
  return true;
}

}  // namespace

ProfileSelector::ProfileSelector() {
  // The rectangles stay empty until DrawListPage places and sizes the buttons, so the list has to
  // be drawn once before it can be clicked.
  for (int i = 0; i < kRows; ++i) {
    rowButtons.push_back(std::make_unique<KaijuButton>(Rect2D(0, 0, 0, 0)));
    deleteButtons.push_back(std::make_unique<KaijuButton>(Rect2D(0, 0, 0, 0)));
  }
  tipsToggle.SetChecked(true);
  createButton.SetText("Button_Create");
}

ProfileSelector::~ProfileSelector() = default;

int ProfileSelector::ProfileCount() const { return static_cast<int>(GetProfileNames().size()); }

void ProfileSelector::Open() {
  FocusWindow::Open();
  creating = false;
  // The pointer sets the row as it moves, but the gamepad needs a row to start from: the current
  // profile's, if there is one.
  if (!IsGamepad()) return;
  const std::vector<std::string> names = GetProfileNames();
  // Compares folder names, not the names shown on the rows; the position found is used directly as
  // the row.
  const auto at = std::find(names.begin(), names.end(), GetProfile("").GetFolderName());
  if (HasCurrentProfile() && at != names.end()) hoveredRow = static_cast<int>(at - names.begin());
}

void ProfileSelector::Close() {
  // The field may still be taking text when the window closes, for example after a click on the
  // create button.
  if (profileNameField.IsActive()) profileNameField.Deactivate();
  FocusWindow::Close();
}

// The one test of a new name, used by the page and by every way of confirming it. An empty result
// means the name can be used; otherwise it is the key of the text that says why not.
std::string ProfileSelector::GetCreateMessage() const {
  const std::string text = profileNameField.GetText();
  if (IsProfileNameTaken(text)) return "New_Profile_Already_Exists";
  if (IsBlankName(text)) return "New_Profile_Unnamed";
  return "";
}

bool ProfileSelector::ShowsNameLimit() const {
  // Counts characters, not UTF-8 bytes: "Zoë" takes four bytes but counts as three.
  return static_cast<int>(Utf8ToWide(profileNameField.GetText()).size()) >= kNameLength;
}

// Brings the button up to date with the text as it is now, which may have changed since the last
// frame, and returns whether creating is allowed.
bool ProfileSelector::RefreshCreateButton() {
  const bool active = GetCreateMessage().empty();
  createButton.SetActive(active);
  return active;
}

// ---- Steps ----

void ProfileSelector::ChooseRow() {
  if (hoveredRow == -1) return;
  const std::vector<std::string> names = GetProfileNames();
  // With two profiles, rows 0 and 1 choose one and close the window, and row 2 goes on to the page
  // for a new name.
  if (hoveredRow < static_cast<int>(names.size())) {
    SetCurrentProfile(names[static_cast<size_t>(hoveredRow)]);
    Close();
    return;
  }
  creating = true;
  tipsToggle.SetChecked(true);
  const std::string name = FreeDefaultName();
  // With all three default names taken, the field keeps whatever text it already had.
  if (!name.empty()) profileNameField.SetText(name);
}

void ProfileSelector::AskDelete(int row) {
  const std::vector<std::string> names = GetProfileNames();
  if (row < 0 || row >= static_cast<int>(names.size())) return;
  // The name is kept rather than the row, because the answer comes in a later frame and the
  // gamepad or pointer may have moved hoveredRow by then.
  pendingDelete = names[static_cast<size_t>(row)];
  confirmBox.Show(kDeleteQuestion, false, true);
}

void ProfileSelector::ConfirmCreate() {
  // On failure the window stays open under the message; acknowledging that message closes it.
  if (CreateProfile(profileNameField.GetText(), tipsToggle.IsChecked()))
    Close();
  else
    confirmBox.ShowMessage("Warning_NoSave");
}

void ProfileSelector::TakeKeyboardText() {
  // Does nothing until the keyboard reports that it is done, so it can be called after any event
  // that might have finished it.
  if (!keyboard.IsOpen() || !keyboard.TakeDone()) return;
  profileNameField.SetText(keyboard.GetText());
  keyboard.Close();
}

// ---- Input ----

bool ProfileSelector::OnMouseMove(int x, int y) {
  if (!isOpen_) return false;
  if (confirmBox.OnMouseMove(x, y)) return true;
  if (creating) {
    tipsToggle.OnMouseMove(x, y);
    createButton.OnMouseMove(x, y);
    // Puts the pointer off the screen for the list's buttons, so that no row or delete button
    // stays hovered under the page for a new name.
    x = y = -1;
  }
  hoveredRow = -1;
  for (int i = 0; i < kRows; ++i) {
    rowButtons[static_cast<size_t>(i)]->OnMouseMove(x, y);
    deleteButtons[static_cast<size_t>(i)]->OnMouseMove(x, y);
    if (rowButtons[static_cast<size_t>(i)]->IsHovered()) hoveredRow = i;
  }
  return true;
}

bool ProfileSelector::OnMouseButton(int state, int button) {
  if (!isOpen_) return false;
  if (state != kPress || button != kLeftButton) return true;
  if (confirmBox.IsOpen()) {
    // Read before the click is passed on, since the click may close the box. DrawConfirm skips a
    // closed box, so a message dismissed this way has to close the window here.
    const bool message = confirmBox.IsMessageMode();
    confirmBox.OnMouseButton(state, button);
    if (!confirmBox.IsOpen() && message) Close();
    return true;
  }
  const Point pointer = gMouse.GetPosition();
  if (creating) {
    tipsToggle.OnMouseButton(state, button);
    if (profileNameRect.Contains(pointer.x, pointer.y, false))
      profileNameField.Activate(profileNameRect);
    // The refresh stands first in the condition so that it runs on every click here, and the
    // button is judged by the current text.
    if (RefreshCreateButton() && createButton.IsHovered()) ConfirmCreate();
    return true;
  }
  // With no current profile a click outside is not a way out; it goes on to the tests below.
  if (!windowBox.GetRect().Contains(pointer.x, pointer.y, false) && HasCurrentProfile()) {
    Close();
    return true;
  }
  for (int i = 0; i < kRows; ++i)
    if (deleteButtons[static_cast<size_t>(i)]->IsHovered()) AskDelete(i);
  // Delete buttons stand beside the rows, so with the pointer on one hoveredRow is -1 and this
  // returns at once, without choosing the profile about to be deleted.
  ChooseRow();
  return true;
}

bool ProfileSelector::OnGamepadButton(int state, int button) {
  if (!isOpen_) return false;
  // The keyboard comes before the test for a press, so it receives releases as well.
  if (keyboard.OnGamepadButton(state, button)) {
    TakeKeyboardText();
    return true;
  }
  if (state != kPress) return true;
  if (confirmBox.OnGamepadButton(kPress, button)) return true;
  const int before = hoveredRow;
  if (creating) {
    if (button == kX) {
      tipsToggle.SetChecked(!tipsToggle.IsChecked());
      Play(kConfirmSound);
    } else if (button == kY) {
      keyboard.Start(profileNameField.GetText(), nullptr);
      // Covers a keyboard that is already done when Start returns; otherwise the text is taken
      // after a later button.
      TakeKeyboardText();
    } else if (button == kA) {
      if (RefreshCreateButton()) {
        ConfirmCreate();
        Play(kConfirmSound);
      } else {
        Play(kCancelSound);
      }
    } else if (button == kB) {
      creating = false;
      Play(kCancelSound);
    }
  } else if (button == kA) {
    ChooseRow();
    Play(kConfirmSound);
  } else if (button == kX) {
    // AskDelete checks the range, so the row for a new profile asks nothing.
    AskDelete(hoveredRow);
  } else if (button == kB && HasCurrentProfile()) {
    Close();
  }
  if (button == kButtonDirUp) --hoveredRow;
  if (button == kButtonDirDown) ++hoveredRow;
  // The last row allowed is the one for a new profile, as far as there is room: with one profile
  // the range is 0 to 1. It also lifts a hoveredRow of -1 to 0.
  hoveredRow = std::clamp(hoveredRow, 0, std::min(kRows - 1, ProfileCount()));
  if (hoveredRow != before) Play(kHighlightSound);
  return true;
}

bool ProfileSelector::OnKey(int state, int key) {
  if (!isOpen_) return false;
  if (state != kPress) return true;
  // A message swallows the keys, so Escape and Return cannot act on the page below it.
  if (confirmBox.IsOpen() && confirmBox.IsMessageMode()) return true;
  if (key == kEscapeKey || key == kBackKey) {
    // Escape goes back one step at a time: from typing to the page, from the page to the list, and
    // from the list out of the window.
    if (!creating) {
      if (HasCurrentProfile()) Close();
    } else if (profileNameField.IsActive()) {
      profileNameField.Deactivate();
    } else {
      creating = false;
    }
    return true;
  }
  if (key != kReturnKey || !creating) return true;
  if (RefreshCreateButton()) {
    profileNameField.Deactivate();
    ConfirmCreate();
    return true;
  }
  // Refused: the page's message says why, larger, and the typing goes on.
  Play(kCancelSound);
  // Draw compares this with the field to see when the player edits the refused name. An empty name
  // would look the same as no refusal, hence the separate refusedEmpty.
  refusedName = profileNameField.GetText();
  refusedEmpty = IsBlankName(refusedName);
  // Remembers that the field was active, so that DrawCreatePage can activate it again if it has
  // stopped by then.
  keepTyping = profileNameField.IsActive();
  return true;
}

// ---- Drawing ----

void ProfileSelector::Draw() {
  if (!isOpen_) return;
  DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()), kDim);
  if (creating)
    DrawCreatePage();
  else
    DrawListPage();
  // Drawn after the page so that it lies on top, with the keyboard above everything.
  DrawConfirm();
  if (keyboard.IsOpen()) keyboard.Draw();
}

void ProfileSelector::DrawCreatePage() {
  const Rect2D box = newProfileBox.GetRect();
  DrawTitledPanel(box, Text("New_Profile_Title"));
  const bool rtl = IsRightToLeftText();
  // The label stands right of the field in right-to-left text and left of it otherwise. At 60 the
  // field ends at 335 and the label starts at 355; at 140 the label ends at 120.
  profileNameRect = Rect2D(box.x + (rtl ? 60 : 140), box.y + 35, 275, 50);
  const Rect2D& field = profileNameRect;

  const std::string label = Text("New_Profile_Name");
  if (rtl)
    PrintString(kLabelFont, label, field.x + field.w + 20, box.y + 55, COLOR_WHITE);
  else
    PrintStringRight(kLabelFont, label, field.x - 20, box.y + 55, COLOR_WHITE);

  const Point pointer = gMouse.GetPosition();
  const bool hovered = !IsGamepad() && field.Contains(pointer.x, pointer.y, false);
  DrawRectOutline(field, 2, hovered ? kFieldHover : kFieldRest, COLOR_NONE);
  // The name in the largest font in which it fits the field, and never drawn outside it; in
  // fonts that have its letters.
  {
    // The added space is measured too, so a name that fits leaves at least a space of room. The
    // font scope spans measuring and drawing, so both use the same fonts.
    const std::string shown = profileNameField.GetText() + " ";
    const ScopedFontsFor fonts(shown);
    // The smallest font is the fallback when nothing fits. The field allows 275 - 16 = 259: a name
    // 280 wide in font 18 and 240 wide in font 15 takes 15.
    nameFont = kNameFonts[std::size(kNameFonts) - 1];
    for (int font : kNameFonts)
      if (GetTextSize(font, INT_MAX, shown).x <= static_cast<float>(field.w - 16)) {
        nameFont = font;
        break;
      }
    const int lift = nameFont == kNameFont ? 12 : GetFontLineHeight(nameFont) / 2;
    // Inset by the outline's width of 2, so an overlong name does not paint over the frame. The
    // clip has to be popped before the messages, which lie outside the field.
    GL_PushClipRect(field.x + 2, field.y + 2, field.w - 4, field.h - 4, true);
    profileNameField.Draw(nameFont, field.x + field.w / 2, field.y + field.h / 2 - lift, 10000);
    GL_PopClipRect();
    lastNameFontsBasic = fonts.UsesBasicFonts();
  }
  profileNameField.Update();
  // Comes after Update, so that a field which stopped typing during it is started again in the
  // same frame.
  if (keepTyping) {
    keepTyping = false;
    if (!profileNameField.IsActive()) profileNameField.Activate(profileNameRect);
  }
  // The first edit after a refusal ends it, and the message goes back to its small font.
  if (IsReturnRefused() && profileNameField.GetText() != refusedName) {
    refusedName.clear();
    refusedEmpty = false;
  }

  const std::string message = GetCreateMessage();
  createButton.SetActive(message.empty());
  if (!message.empty())
    PrintStringCentered(IsReturnRefused() ? kLabelFont : kMessageFont,
                        Point(field.x + field.w / 2, field.y - (IsReturnRefused() ? 24 : 20)),
                        Text(message), kMessageRed);
  // The field takes no more characters: say so under it.
  if (ShowsNameLimit())
    PrintStringCentered(kMessageFont, Point(field.x + field.w / 2, field.y + field.h + 4),
                        Text("New_Profile_Name_Limit"), kFieldHover);

  if (IsGamepad()) {
    // In gamepad input the name comes from the on-screen keyboard, so typing into the field is
    // stopped in every frame.
    if (profileNameField.IsActive()) profileNameField.Deactivate();
    DrawTextLinesBelow(
        box,
        {GlyphTextLine(kA, Text("Gamepad_Create"), -1, message.empty()),
         GlyphTextLine(kY, Text("Gamepad_Rename")), GlyphTextLine(kB, Text("Gamepad_Cancel"))},
        -1);
    const bool tips = tipsToggle.IsChecked();
    DrawTextLines(
        Point(box.x + box.w / 2 + 37, box.y + 110),
        {GlyphTextLine(kX, Text(tips ? "Gamepad_Tutorial_Tips_On" : "Gamepad_Tutorial_Tips_Off"),
                       -1, tips)},
        true, kToggleFont);
    return;
  }
  tipsToggle.SetFont(kToggleFont);
  tipsToggle.SetRightAnchor(box.w / 2);
  tipsToggle.SetPosition(Point(box.x + box.w / 2, box.y + 110));
  tipsToggle.Draw();
  // The layout is reloaded before the rectangle is read, because the button's size decides where
  // its right edge meets the window's.
  if (createButton.RefreshLayoutIfResized()) createButton.LoadLayoutFromLua();
  const Rect2D button = createButton.GetRect();
  createButton.SetPosition(box.x + box.w - button.w, box.y + box.h - 2);
  if (message.empty()) createButton.Draw();
}

void ProfileSelector::DrawListPage() {
  const bool gamepad = IsGamepad();
  // The gamepad has no pointer to pick a row with, so one is selected as soon as the list is
  // drawn.
  if (gamepad && hoveredRow == -1) hoveredRow = 0;
  const Rect2D box = windowBox.GetRect();
  DrawTitledPanel(box, Text("Profile_Title"));
  // These are the names to show, while ChooseRow and AskDelete index GetProfileNames with the same
  // row, so the two lists must keep the same order.
  const std::vector<std::string> visible = GetProfileVisibleNames();
  const int count = static_cast<int>(visible.size());
  // The 80 is four gaps of 20 around three rows: a box 380 high gives rows of 100 at 20, 140 and
  // 260, with 20 left below.
  const int h = (box.h - 80) / 3;
  // The delete buttons stand in a column right of the rows, beside the profiles' rows; without
  // any (no profile yet, or the gamepad) the rows fill the window's width.
  const bool deleteColumn = !gamepad && count > 0;
  // The delete column takes one row height. With a box 500 wide and h = 100, w is 360, and the
  // delete button starts at 400 and is 80 wide, leaving a margin of 20.
  const int w = box.w - 40 - (deleteColumn ? h : 0);
  int y = box.y + 20;
  for (int i = 0; i < kRows; ++i, y += h + 20) {
    KaijuButton& row = *rowButtons[static_cast<size_t>(i)];
    row.SetSelected(i == hoveredRow);
    // One row past the profiles is active as well, for a new one: with one profile, rows 0 and 1
    // react and later rows are drawn without text.
    row.SetActive(i <= count);
    row.SetPosition(box.x + 20, y);
    row.SetSize(Point(w, h));
    row.Draw();
    const Point centre(box.x + 20 + w / 2, y + h / 2);
    // A delete button acts only beside a profile's row, and never in gamepad input.
    deleteButtons[static_cast<size_t>(i)]->SetActive(i < count && !gamepad);
    if (i < count) {
      const std::string& name = visible[static_cast<size_t>(i)];
      const ScopedFontsFor fonts(name);
      PrintStringCenteredXY(kNameFont, centre, name, COLOR_WHITE);
      if (!gamepad) {
        KaijuButton& remove = *deleteButtons[static_cast<size_t>(i)];
        remove.SetPosition(box.x + 20 + w + 20, y + 10);
        remove.SetSize(Point(h - 20, h - 20));
        remove.Draw();
        DrawNamedImage("ui/x.png", Point(box.x + 20 + w + 20 + 15, y + 10 + 15), COLOR_WHITE);
      }
    } else if (i == count) {
      PrintStringCenteredXY(kEmptyRowFont, centre, Text("Button_Profile"), COLOR_WHITE);
    }
  }
  if (gamepad) {
    DrawTextLinesBelow(box,
                       {GlyphTextLine(kA, Text("Gamepad_Select")),
                        GlyphTextLine(kX, Text("Gamepad_Delete"), -1, hoveredRow < count),
                        GlyphTextLine(kB, Text("Gamepad_Cancel"), -1, count > 0)},
                       -1);
  }
}

void ProfileSelector::DrawConfirm() {
  if (!confirmBox.IsOpen()) return;
  confirmBox.Draw();
  const int result = confirmBox.GetResult();
  // An unanswered box stays open and is asked again in the next frame.
  if (!confirmBox.IsOpen() || result == ConfirmBox::kPending) return;
  // Mode and text are read before Close, because they decide below which answer this was.
  const bool message = confirmBox.IsMessageMode();
  const bool deleteQuestion = !message && confirmBox.GetShownText() == kDeleteQuestion;
  confirmBox.Close();
  if (deleteQuestion && result == ConfirmBox::kYes) {
    // After a successful deletion nothing else is needed here, since the list reads the names anew
    // in every frame.
    if (!DeleteProfile(pendingDelete)) {
      confirmBox.ShowMessage("Profile_Delete_Failed_OSX");
      // Replaces the message's text with the translated one followed by the user folder, so that
      // the player can find the files.
      confirmBox.SetText(Text("Profile_Delete_Failed_OSX") + GetUserFolder());
    }
  } else if (message && result == ConfirmBox::kYes) {
    Close();
  }
}
