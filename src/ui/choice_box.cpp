/*
 * Shows a question with numbered answers, takes mouse, key and gamepad input while open, and holds
 * the pick until the owner fetches it. SetChoices loads the texts and opens the box; Draw lays out
 * the answers and stores their rectangles, which the pointer and gamepad handlers rely on. Those
 * rectangles are therefore the last frame's, and nothing can be clicked before the first Draw. The
 * handlers record a pick but do not close the box; TakeSelectedChoice hands the pick over and
 * closes it.
 */
#include "ui/choice_box.h"

#include <algorithm>
#include <utility>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "render/image_data.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "ui/ui_box.h"

namespace {

constexpr GL_Color kWhite(255, 255, 255, 1);
constexpr GL_Color kGrey(125, 125, 125, 1);
constexpr GL_Color kSummary(255, 255, 50, 1);
constexpr GL_Color kMarkedColour(0, 195, 255, 1);
constexpr GL_Color kHoveredColour(210, 183, 255, 1);
constexpr GL_Color kDetail(217, 199, 136, 1);
constexpr GL_Color kDetailHovered(101, 92, 163, 1);
constexpr int kDetailFont = 9;
constexpr int kFirstNumberKey = 49;  // "1"
// The face buttons that pick the first four answers: X, Y, B, A.
constexpr int kAnswerButtons[] = {2, 3, 1, 0};

std::string Text(const std::string& key) { return key.empty() ? "" : GetText(key, "", "", ""); }

int Height(int font, int wrap, const std::string& text) {
  return static_cast<int>(GetTextSize(font, wrap, text).y);
}

}  // namespace

void ChoiceBox::SetChoices(const std::string& textKey, std::vector<ChoiceEntry> choices) {
  // Without an answer the box could not be left by a pick, so an empty list gets one.
  if (choices.empty()) choices.push_back({kNormal, "Choice_Contiune", ""});
  summaryKey_.clear();
  hovered_ = -1;
  textKey_ = textKey;
  choices_ = std::move(choices);
  picked_ = -1;
  // Old rectangles must not catch the pointer for the new answers. Number keys work at once, since
  // Pick looks at choices_ alone. The heading is kept from before.
  choiceRects_.clear();
  if (!textKey.empty())
    FocusWindow::Open();
  else
    isOpen_ = false;
}

int ChoiceBox::TakeSelectedChoice() {
  if (!isOpen_ || picked_ == -1) return -1;
  isOpen_ = false;
  const int choice = picked_;
  picked_ = -1;
  return choice;
}

void ChoiceBox::SetOpen(bool open) {
  // Close also drops a pick that nobody has taken yet.
  if (!open) Close();
  isOpen_ = open;
}

void ChoiceBox::Close() {
  isOpen_ = false;
  picked_ = -1;
}

bool ChoiceBox::Pick(int i) {
  // OnKey passes a raw difference, so any number can arrive: key 48 gives -1. A refused pick
  // leaves an earlier one standing.
  if (i < 0 || i >= static_cast<int>(choices_.size())) return false;
  if (choices_[static_cast<std::size_t>(i)].state == kDisabled) return false;
  picked_ = i;
  return true;
}

bool ChoiceBox::OnMouseMove(int x, int y) {
  if (!isOpen_) return false;
  // Nothing underneath shows its tooltip while the dialog is up.
  gMouse.BeginFrame();
  const int previous = hovered_;
  hovered_ = -1;
  for (std::size_t i = 0; i < choiceRects_.size() && i < choices_.size(); ++i) {
    const Rect2D& r = choiceRects_[i];
    // The edges count as inside. Rows lie 10 pixels apart, so two enabled answers do not overlap
    // and the first hit ends the search.
    if (x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h) {
      if (choices_[i].state != kDisabled) hovered_ = static_cast<int>(i);
      break;
    }
  }
  if (hovered_ != previous && hovered_ != -1) PlaySound("/ui/general/highlight_button", "", -1);
  return true;
}

bool ChoiceBox::OnMouseButton(int state, int button) {
  if (!isOpen_) return false;
  if (state != kPress || button != kLeftButton) return true;
  // Takes what the last move found, not the place of the click. A click beside the answers sets -1
  // and so withdraws an earlier pick not yet taken.
  picked_ = hovered_;
  if (picked_ != -1) PlaySound("/ui/general/button_confirm", "", -1);
  return true;
}

bool ChoiceBox::OnKey(int state, int key) {
  if (!isOpen_) return false;
  // Key 51 gives 51 - 49 = 2, the third answer.
  if (state != kRelease) Pick(key - kFirstNumberKey);
  return true;
}

bool ChoiceBox::OnGamepadButton(int state, int button) {
  if (!isOpen_) return false;
  if (state != kPress) return true;
  for (int i = 0; i < 4; ++i) {
    // Button 3 stands at index 1 and so picks the second answer.
    if (kAnswerButtons[i] != button) continue;
    // Only answers that have been laid out can be picked from the gamepad.
    if (i < static_cast<int>(choiceRects_.size()) && Pick(i))
      PlaySound("/ui/general/button_confirm", "", -1);
    break;
  }
  return true;
}

void ChoiceBox::Draw() {
  if (!isOpen_) return;
  const bool rtl = IsRightToLeftText();
  const bool gamepad = IsGamepad();
  textFont_ = g_FontControl.GetFontStyle("TooltipText", 0);
  const int headingFont = g_FontControl.GetFontStyle("TooltipTitle", 0);
  width_ = 650;
  const int w = width_ - 15;

  const std::string body = Text(textKey_);
  const std::string heading = Text(headingKey_);
  const std::string summary = Text(summaryKey_);

  // The box's height.
  int height = Height(textFont_, w, body) + 60;
  if (!summary.empty()) height += Height(textFont_, w, summary) + 15;
  if (!heading.empty()) height += Height(headingFont, w, heading) + 15;
  // The answers are measured as they are laid out below, so the box fits its rows exactly.
  for (std::size_t i = 0; i < choices_.size(); ++i) {
    const PointF t = GetTextSize(textFont_, w, Text(choices_[i].textKey));
    const PointF d =
        choices_[i].detail.empty() ? PointF(0, 0) : GetTextSize(textFont_, w, choices_[i].detail);
    // The 12 and the 10 are the row padding and row gap of the layout loop below and must match
    // it. A body 40 high and one answer 20 high without detail give 40 + 60 + (20 + 12 + 10) =
    // 142.
    height += static_cast<int>(d.y + t.y + 12) + 10;
  }
  boxSize_ = Point(width_ + 20, height);
  // Measured first, the box stands centred from its first frame: the answers are where the
  // pointer finds them.
  Point o(ScreenSizeX() / 2 - width_ / 2, ScreenSizeY() / 2 - boxSize_.y / 2);
  DrawUiBox(o, boxSize_);
  // From here o is the corner of the content, and the hit rectangles are placed from it.
  o = o + Point(25, 20);

  if (!heading.empty()) {
    PrintStringWrappedCentered(headingFont, Point(o.x + w / 2 - 10, o.y), w, heading, kWhite);
    o.y += 35;
  }
  PointF printed;
  if (rtl) {
    // The width is needed to end the text at the right edge the answers use too: 400 wide starts
    // at 670 - 400 - 60 = 210 from o.x.
    const int bodyWidth = static_cast<int>(GetTextSize(textFont_, w, body).x);
    printed =
        PrintStringWrapped(textFont_, w, body, o.x + boxSize_.x - bodyWidth - 60, o.y, kWhite);
  } else {
    printed = PrintStringWrapped(textFont_, w, body, o.x, o.y, kWhite);
  }
  int bottom = o.y + static_cast<int>(printed.y);
  if (!summary.empty()) {
    const int y = bottom + 20;
    bottom = y + static_cast<int>(PrintStringWrapped(textFont_, w, summary, o.x, y, kSummary).y);
  }

  // Rectangle i belongs to answer i; the handlers rely on the shared index.
  choiceRects_.resize(choices_.size());
  int y = bottom + 20;
  for (std::size_t i = 0; i < choices_.size(); ++i) {
    const ChoiceEntry& entry = choices_[i];
    const bool disabled = entry.state == kDisabled;
    const bool isHovered = static_cast<int>(i) == hovered_;
    // Disabled beats hovered, and hovered beats marked.
    const GL_Color colour = disabled                 ? kGrey
                            : isHovered              ? kHoveredColour
                            : entry.state == kMarked ? kMarkedColour
                                                     : kWhite;
    const std::string number = std::to_string(i + 1);
    // The label reads "1. " in every language: the printer puts a right-to-left line in its
    // display order, the number at the right and the space towards the text.
    const std::string label = gamepad ? "      " : number + ". ";
    const std::string text = Text(entry.textKey);
    const PointF t = GetTextSize(textFont_, w, text);
    const PointF l = GetTextSize(textFont_, w, label);
    const PointF d = entry.detail.empty() ? PointF(0, 0) : GetTextSize(textFont_, w, entry.detail);
    // The wider of the detail and of label plus text: 20 + 180 against a detail of 260 gives 260.
    const int rowWidth = static_cast<int>(std::max(d.x, l.x + t.x));
    const int rowHeight = static_cast<int>(d.y + t.y + 12);

    PointF textSize;
    if (rtl) {
      // Mirrored layout: the label ends at this edge, and the text ends where the label begins.
      const int right = o.x + boxSize_.x - 60;
      PrintStringWrappedRight(textFont_, w, label, right, y + 10, colour);
      textSize = PrintStringWrappedRight(textFont_, w, text, right - static_cast<int>(l.x), y + 10,
                                         colour);
    } else {
      const PointF labelSize = PrintStringWrapped(textFont_, w, label, o.x, y + 10, colour);
      textSize = PrintStringWrapped(textFont_, w, text, o.x + static_cast<int>(labelSize.x), y + 10,
                                    colour);
    }
    if (!entry.detail.empty()) {
      const GL_Color detailColour = disabled ? kGrey : isHovered ? kDetailHovered : kDetail;
      // Uses the height just printed, so a wrapped answer pushes its detail down.
      const int detailY = y + 10 + static_cast<int>(textSize.y);
      if (rtl)
        PrintStringWrappedRight(kDetailFont, w, entry.detail, o.x + 30 + boxSize_.x - 60, detailY,
                                detailColour);
      else
        PrintStringWrapped(kDetailFont, w, entry.detail, o.x + 30, detailY, detailColour);
    }
    // The picture goes into the blank label. Answers past the fourth get none but keep the blanks,
    // so their texts stay in line.
    if (gamepad && i < 4) {
      if (ImageData* glyph = GetGamepadButtonImage(kAnswerButtons[i])) {
        const int glyphX = rtl ? o.x + boxSize_.x - 80 : o.x;
        const int glyphY = y + 6 + (GetSetting("large_font", 0) != 0 ? 2 : 0);
        glyph->Render(glyphX, glyphY, false, kWhite);
      }
    }
    Rect2D rect(o.x, y, rowWidth, rowHeight);
    // Puts the rectangle's right edge where the text ends: a row 200 wide starts at 670 - 60 - 200
    // = 410 from o.x and ends at 610.
    if (rtl) rect.x += boxSize_.x - 60 - rowWidth;
    // A disabled answer cannot be hovered or clicked.
    if (disabled) rect = Rect2D(-1, -1, 0, 0);
    choiceRects_[i] = rect;
    // The gap belongs to no rectangle, so a pointer between two rows hovers neither.
    y += rowHeight + 10;
  }
}
