/*
 * Lays out and draws a modal question or message box and reduces mouse, key and gamepad input to
 * one stored answer. The show methods reset the state and choose the mode, and Draw then works out
 * size, button positions and frame anew on each call. Input is tested against what the last Draw
 * and the last pointer move left behind: the box rectangle, the picture rectangle and the buttons'
 * hover state. Some answers close the box at once, while others just set the result and leave
 * closing to the owner that polls it.
 */
#include "ui/confirm_box.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "core/engine_link.h"
#include "render/gl_primitives.h"
#include "render/image_data.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_label.h"
#include "text/text_tables.h"
#include "ui/gamepad.h"
#include "ui/gamepad_glyphs.h"
#include "ui/tooltip_shadow.h"
#include "ui/ui_box.h"
#include "ui/window_header.h"

namespace {

constexpr const char* kNoConfirm = "no_confirm";
constexpr int kReturnKey = 13;
constexpr int kEscapeKey = 27;
constexpr int kBackKey = 0x4000010e;  // the "AC Back" key
constexpr int kInfoButton = 9;        // the left shoulder
constexpr GL_Color kPromptFill(24, 28, 41, 1);
// Measures without wrapping.
constexpr int kNoWrap = 1000;

float F(int v) { return static_cast<float>(v); }

std::string Text(const std::string& key) { return GetText(key, "", "", ""); }

}  // namespace

ConfirmBox::ConfirmBox()
    : yes_("confirm_yes"),
      no_("confirm_no"),
      ok_("confirm_ok"),
      toggle_("Toggle_NeverAgain", Point(0, 0)) {}

// Resets what an earlier use of the box left, including message mode, detail, item and picture.
// ShowMessage and ShowWithItem therefore call this first and set their own fields afterwards; in
// the other order their values would be wiped.
void ConfirmBox::Show(const std::string& key, bool toggle, bool askQuestion) {
  Open();
  toggle_.SetChecked(false);
  textKey_ = key;
  detail_.clear();
  plainText_ = false;
  titleKey_ = IsText(key + "_Title") ? key + "_Title" : "Confirm_Header";
  result_ = kPending;
  toggleShown_ = toggle;
  askQuestion_ = askQuestion;
  messageMode_ = false;
  item_ = nullptr;
  picture_ = nullptr;
}

void ConfirmBox::ShowMessage(const std::string& key, const std::string& detail) {
  Show(key, false, false);
  messageMode_ = true;
  detail_ = detail;
}

void ConfirmBox::SetText(const std::string& text) {
  textKey_ = text;
  // The title key is left alone, so the box keeps the title chosen when it was shown.
  plainText_ = !IsText(text);
}

void ConfirmBox::ShowWithItem(const std::string& key, StoreEntry* item) {
  Show(key, false, true);
  item_ = item;
  // A null picture with an item makes Draw show the store entry instead. With a null item both
  // stay null, and the box is laid out as a plain question.
  if (item_) picture_ = EngineLink<ConfirmItemView>::Get().GetItemPicture(*item_);
}

void ConfirmBox::Draw() {
  if (!isOpen_) return;
  const int screenW = ScreenSizeX();
  const int screenH = ScreenSizeY();
  DrawRect(0, 0, F(screenW), F(screenH), COLOR_BLACK.WithAlpha(0.85f));
  // This lasts until the next Show, which is what sets the flag again; switching back to the mouse
  // does not bring the toggle back.
  if (IsGamepad()) toggleShown_ = false;

  // Size.
  const bool withPicture = HasPicture();
  int w = BoxRef("confirm_box").GetRect().w + 30;
  if (messageMode_) w += 320;
  if (withPicture) w += 120;
  const std::string title = Text(GetTitleKey());
  w = std::max(w, static_cast<int>(GetTextSize(GetHeaderFontSize(0), kNoWrap, title).x) + 50);

  const int bodyFont = StepFontSize(g_FontControl.GetFontStyle("TooltipText", 0), 3);
  // The never-again toggle, its box and its label in the body's font (large with the large-text
  // option), fits between the frame's sides with 20 to spare on each.
  if (toggleShown_) {
    toggle_.SetFont(bodyFont);
    const int label = static_cast<int>(GetTextSize(bodyFont, kNoWrap, toggle_.GetLabelText()).x);
    // A label 300 wide needs a box of at least 382.
    w = std::max(w, label + 42 + 40);
  }
  const int promptFont = g_FontControl.GetFontStyle("TooltipTitle", 0);
  // Without a picture the text keeps 25 free on each side. With one it is centred 90 right of the
  // middle: for w = 600 it wraps at 400 around x + 390, so it spans x + 190 to x + 590 and leaves
  // the left part to the picture.
  const int wrap = w - (withPicture ? 200 : 50);
  std::string body = plainText_ ? textKey_ : Text(textKey_);
  if (!detail_.empty()) body += "\n" + detail_;
  const int bodyHeight = static_cast<int>(GetTextSize(bodyFont, wrap, body).y);
  const int picW = picture_ ? picture_->texture->width : 0;
  const int picH = picture_ ? picture_->texture->height : 0;
  // An item without a picture is drawn as the store's entry, beside the text and the answers.
  const bool entryShown = withPicture && !picture_;
  const Point entrySize =
      entryShown ? EngineLink<ConfirmItemView>::Get().GetEntrySize(*item_) : Point(0, 0);
  // The picture is drawn at double size, hence 2 * picH. With picH = 60 the box is 240 high, the
  // picture runs from y + 20 to y + 140 and the answers start at y + 165. In this case the text's
  // height does not enter into the box's height.
  int h = bodyHeight + 150;
  if (messageMode_)
    h = bodyHeight + 110;
  else if (withPicture)
    h = (picture_ ? 2 * picH : entrySize.y) + 120;
  if (toggleShown_) h += 40;

  const int x = screenW / 2 - w / 2;
  const int y = screenH / 2 - h / 2;
  // Kept as a member because OnMouseButton uses it to tell a press outside the box.
  boxRect_ = Rect2D(x, y, w, h);

  // The answers' row; the buttons read their layout first so that it does not move them back.
  for (KaijuButton* b : {&yes_, &no_, &ok_})
    if (b->RefreshLayoutIfResized()) b->LoadLayoutFromLua();
  const Point picturePos(x + 30, y + 50 - picH / 2);
  int row = withPicture ? picturePos.y + 2 * picH + 25 : y + h - ok_.GetRect().h - 20;
  // Lifts the answers above the toggle, which is placed 48 above the box's lower edge.
  if (toggleShown_) row -= 50;
  // OK keeps the x of its own layout and just follows the row; Yes and No are placed around the
  // box's middle, 50 apart.
  ok_.SetPosition(ok_.GetRect().x, row);
  yes_.SetPosition(x + w / 2 - yes_.GetRect().w - 25, row);
  no_.SetPosition(x + w / 2 + 25, row);
  if (entryShown) {
    // The answers under the text, right of the entry.
    row = y + h - yes_.GetRect().h - 25;
    // The middle moves 90 to the right, as for the body text, and the gap between the buttons
    // shrinks to 30.
    yes_.SetPosition(x + w / 2 + 90 - yes_.GetRect().w - 15, row);
    no_.SetPosition(x + w / 2 + 90 + 15, row);
  }

  // Frame.
  DrawWindowHeader(boxRect_, title, "", 0);
  DrawUiRect(boxRect_);
  DrawTooltipShadow(boxRect_);

  // Answers.
  if (IsGamepad()) {
    DrawGamepadPrompt(Point(x + w / 2 + (entryShown ? 90 : 0), row + 11), promptFont);
  } else if (messageMode_) {
    ok_.Draw();
  } else {
    yes_.Draw();
    no_.Draw();
  }

  // Body.
  if (withPicture) {
    if (picture_) {
      picture_->RenderScaled(2.0f, picturePos, false, COLOR_WHITE);
      // Also the area that the pointer is tested against below, and the anchor of the tooltip.
      pictureRect_ = Rect2D(picturePos, static_cast<int>(std::lround(2.0 * picW)),
                            static_cast<int>(std::lround(2.0 * picH)));
      DrawRectOutline(pictureRect_, 1, kUiFrameColour, COLOR_NONE);
    } else {
      pictureRect_ = EngineLink<ConfirmItemView>::Get().DrawEntry(
          *item_, Point(picturePos.x + 25, picturePos.y));
    }
    PrintStringWrappedCentered(bodyFont, wrap, body, x + w / 2 + 90, y + picH + 30, COLOR_WHITE);
  } else if (messageMode_) {
    PrintStringWrapped(bodyFont, wrap, body, x + 25, y + 25, COLOR_WHITE);
  } else {
    // The y returned here places the question line: 60 puts it at y + 100.
    const PointF printed = PrintStringWrappedCentered(bodyFont, wrap, body, x + w / 2,
                                                      y + (askQuestion_ ? 25 : 50), COLOR_WHITE);
    if (askQuestion_)
      PrintStringCentered(StepFontSize(promptFont, 3),
                          Point(x + w / 2, y + static_cast<int>(printed.y) + 40),
                          Text("Confirm_Question"), COLOR_WHITE);
  }

  // The never-again toggle.
  toggle_.SetFont(bodyFont);
  toggle_.SetPosition(Point(x + w / 2, y + h - 48));
  // The setting is the toggle's real state. It is read again on each draw, so OnMouseButton just
  // changes the setting and the tick follows.
  toggle_.SetChecked(GetSetting(kNoConfirm, 0) == 1);
  if (toggleShown_) toggle_.Draw();

  if (!withPicture) return;
  if (IsGamepad())
    DrawTextLinesBelow(boxRect_, {GlyphTextLine(kInfoButton, Text("Gamepad_Info"))}, -1);
  // The gamepad keeps the last recorded state of a button, so without the mode check a press never
  // released could hold the tooltip open in mouse mode.
  const bool infoHeld = IsGamepad() && gGamepad.GetButtonState(kInfoButton) == 1;
  if (infoHeld || pictureRect_.Contains(pointer_.x, pointer_.y, false)) {
    DrawRectOutline(pictureRect_, 1, kUiGold, COLOR_NONE);
    if (item_)
      EngineLink<ConfirmItemView>::Get().DrawEntryTooltip(
          *item_, Point(pictureRect_.x + pictureRect_.w + 10, pictureRect_.y));
  }
}

// Draws the button hints in place of the clickable answers. The frame's offsets are relative to
// the anchor, around which DrawTextLines centres the row, so both must rest on the same measured
// widths.
void ConfirmBox::DrawGamepadPrompt(Point anchor, int font) {
  std::vector<GlyphTextLine> lines;
  int frameWidth = 0;
  int frameX = 0;
  int divider = -1;
  if (messageMode_) {
    lines.emplace_back(0, Text("Gamepad_Ok"));
    const int lineWidth = MeasureGlyphLine(lines[0], font);
    frameWidth = lineWidth + 20;
    // The measured width holds 10 between glyph and text and 15 behind the text, so the frame sits
    // 7 further left to look centred. For a width of 100 the frame runs from -67 to 53 and the
    // glyph and text from -50 to 35, leaving 17 and 18 at the sides.
    frameX = (-lineWidth - 20) / 2 - 7;
  } else {
    lines.emplace_back(0, Text("Gamepad_Yes") + " ");
    lines.emplace_back(1, Text("Gamepad_No"));
    const int yesWidth = MeasureGlyphLine(lines[0], font);
    const int both = yesWidth + MeasureGlyphLine(lines[1], font);
    frameWidth = both + 20;
    frameX = (-both - 20) / 2;
    // With widths 80 and 70 the frame is 170 wide from -85, and the divider lands at -5, 10 before
    // the No glyph at +5.
    divider = yesWidth - frameWidth / 2;
  }
  DrawRectOutline(anchor.x + frameX, anchor.y - 7, frameWidth, 37, 2, kUiFrameColour, kPromptFill);
  if (divider != -1) DrawRect(F(anchor.x + divider), F(anchor.y - 7), 2, 37, kUiFrameColour);
  DrawTextLines(anchor, lines, true, font);
}

// Passes the pointer to the buttons that can answer in the current mode. The toggle gets it even
// when hidden, because its presses are checked against toggleShown_.
bool ConfirmBox::OnMouseMove(int x, int y) {
  if (!isOpen_) return false;
  pointer_ = Point(x, y);
  if (messageMode_) {
    ok_.OnMouseMove(x, y);
  } else {
    yes_.OnMouseMove(x, y);
    no_.OnMouseMove(x, y);
  }
  toggle_.OnMouseMove(x, y);
  return true;
}

// Judges a press by the hover state and pointer of the last OnMouseMove, as the event brings no
// position. The owner must therefore pass moves on before presses.
bool ConfirmBox::OnMouseButton(int state, int button) {
  if (!isOpen_) return false;
  if (state == 1 && button == 1) {
    if (messageMode_) {
      if (ok_.IsHovered()) {
        result_ = kYes;
        Close();
      }
    } else {
      if (no_.IsHovered())
        result_ = kNo;
      else if (yes_.IsHovered())
        result_ = kYes;
      // Tested last, so a press outside the box is No whatever button is hovered. A message has no
      // such test and stays open.
      if (!boxRect_.Contains(pointer_.x, pointer_.y, true)) result_ = kNo;
    }
  }
  // The "Deselect" hotkey on a mouse button answers No, as its key does.
  if (state == 1 && IsHotkey(HotkeyIndex::Deselect, HotkeyInput::MouseButton(button))) {
    result_ = kNo;
    Close();
    return true;
  }
  // Only a left press on the toggle flips the setting: not its release, nor another button.
  if (toggleShown_ && toggle_.OnMouseButton(state, button))
    SetSetting(kNoConfirm, GetSetting(kNoConfirm, 0) == 0 ? 1 : 0);
  return true;
}

// Buttons other than 0 and 1 are taken while the box is open but leave the answer as it was.
bool ConfirmBox::OnGamepadButton(int state, int button) {
  if (state == 2) return isOpen_;
  if (button == 0)
    result_ = kYes;
  else if (button == 1)
    result_ = kNo;
  return isOpen_;
}

bool ConfirmBox::OnKey(int state, int key) {
  if (!isOpen_) return false;
  if (state != 1) return true;
  // Tested before the hotkey, so if "Deselect" is bound to one of these keys, this branch decides
  // and a message still counts as acknowledged.
  if (key == kEscapeKey || key == kBackKey) {
    // Escape and back leave the box as its own buttons do: a message is acknowledged (OK), a
    // question answered No, which its owner closes.
    result_ = messageMode_ ? kYes : kNo;
    if (messageMode_) Close();
  } else if (IsHotkey(HotkeyIndex::Deselect, HotkeyInput::Key(key))) {
    result_ = kNo;
    Close();
  } else if (key == kReturnKey) {
    result_ = kYes;
  }
  return true;
}
