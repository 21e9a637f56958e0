/*
 * Shows the language buttons and applies a pick from Draw, not from the input handlers: these only
 * store a pending id, and the next Draw either switches the language and closes, or draws a notice
 * and switches one frame later. items_ and offered_ run in parallel, so one position gives both a
 * button and its row in the language table; Open rebuilds the two together. A window that is not
 * closable ignores Done, Escape, the pad's B and presses outside, which leaves a pick as the way
 * out.
 */
#include "menus/language_menu.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "render/gl_primitives.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/button.h"
#include "ui/gamepad.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "ui/tooltip_shadow.h"
#include "ui/ui_box.h"
#include "ui/window_header.h"

namespace {

// The steps are the button size plus the gap: 220 + 20 across and 50 + 10 down. They must follow
// kButtonWidth and kButtonHeight when those change.
constexpr int kColumnStep = 240;
constexpr int kRowStep = 60;
constexpr GL_Color kDim(0, 0, 0, 0.85f);

// Rounds up to whole columns, then makes the result zero-based: 17 languages give 22 / 6 - 1 = 2,
// 6 give 0, and an empty list gives -1.
int LastPage(int count) {
  return (count + LanguageMenu::kRowsPerColumn - 1) / LanguageMenu::kRowsPerColumn - 1;
}

}  // namespace

// The row order is the button order and is independent of the ids. The table must fill
// kLanguageCount rows: a row left out would have a null key, from which the constructor would
// build a string.
const LanguageMenu::Language LanguageMenu::kLanguages[kLanguageCount] = {
    {"English", 1, 12, 15},
    {"Chinese_Simplified", 2, 102, 105},
    {"Chinese_Traditional", 12, 402, 405},
    {"French", 3, 12, 15},
    {"German", 4, 12, 15},
    {"Italian", 5, 12, 15},
    {"Polish", 6, 12, 15},
    {"Portuguese_Brazil", 7, 12, 15},
    {"Russian", 8, 12, 15},
    {"Spanish", 9, 12, 15},
    {"Spanish_LatAm", 13, 12, 15},
    {"Japanese", 10, 202, 205},
    {"Korean", 11, 302, 305},
    {"Swedish", 14, 12, 15},
    {"Thai", 15, 502, 505},
    {"Turkish", 16, 12, 15},
    {"Arabic", 17, 602, 605},
};

LanguageMenu::LanguageMenu(bool closable) : closable_(closable) {
  SetSilent(true);
  // Buttons are made for all rows, so buttons_ shares the table's index; items_ later borrows
  // pointers to them.
  for (const Language& language : kLanguages)
    buttons_.push_back(std::make_unique<KaijuButton>(std::string(language.key)));
  // The languages are offered when the window opens: asking which have texts loads the tables
  // of those that the start left for their first use.
}

void LanguageMenu::OfferShippedLanguages() {
  items_.clear();
  offered_.clear();
  for (int i = 0; i < kLanguageCount; ++i) {
    if (!IsLanguageShipped(kLanguages[i].id)) continue;
    items_.push_back(buttons_[static_cast<size_t>(i)].get());
    offered_.push_back(i);
  }
}

bool LanguageMenu::IsOffered(int index) const {
  return std::find(offered_.begin(), offered_.end(), index) != offered_.end();
}

void LanguageMenu::Open() {
  OfferShippedLanguages();
  FocusWindow::Open();
  PlaySound("ui/general/pause", "", -1);
  selected_ = 0;
  for (size_t i = 0; i < offered_.size(); ++i)
    if (kLanguages[offered_[i]].id == GetLanguage()) selected_ = static_cast<int>(i);
}

void LanguageMenu::Close() {
  if (!isOpen_) return;
  // A choice left pending here would be applied by the first Draw after the window is opened
  // again.
  loadingShown_ = false;
  chosenLanguage_ = -1;
  SaveSettings();
  PlaySound("ui/map/window_close", "", -1);
  FocusWindow::Close();
}

void LanguageMenu::PickHighlighted() {
  for (size_t i = 0; i < items_.size(); ++i) {
    // The loop does not stop at a hit: if one button is hovered and another selected, the later
    // one wins. Clearing loadingShown_ gives a new pick its own notice.
    if (!items_[i]->IsHighlighted()) continue;
    chosenLanguage_ = kLanguages[offered_[i]].id;
    loadingShown_ = false;
  }
}

void LanguageMenu::Draw() {
  selected_ = IsGamepad() ? std::max(0, selected_) : -1;
  DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()), kDim);

  const int count = static_cast<int>(items_.size());
  // The height is always that of six rows; the width follows the columns. 17 languages give 3
  // columns, so w = 3 * 240 + 20 = 740 and h = 300 + 50 + 40 = 390.
  const int columns = (count + kRowsPerColumn - 1) / kRowsPerColumn;
  const int w = columns * kColumnStep + 20;
  const int h = kRowsPerColumn * kButtonHeight + (kRowsPerColumn - 1) * 10 + 40;
  const int x = (ScreenSizeX() - w) / 2;
  const int y = (ScreenSizeY() - h - doneButton_.GetRect().h + 20) / 2 + 20;
  windowRect_ = Rect2D(x, y, w, h);

  DrawWindowHeader(Rect2D(x, y - 10, w, h), ::GetText("Language_Title", "", "", ""), "", 0);
  DrawRectOutline(windowRect_, 2, kUiFrameColour, kUiDarkFill);
  DrawTooltipShadow(windowRect_);

  // Each label in the font of its own language, whatever the current one.
  g_FontControl.bDirectFontIds = true;
  const bool mirrored = IsRightToLeftText();
  Point cursor(x + 20, y + 20);
  for (int i = 0; i < count; ++i) {
    KaijuButton& button = *items_[static_cast<size_t>(i)];
    const Language& language = kLanguages[offered_[static_cast<size_t>(i)]];
    // Reflects the button inside the window. With x = 100 and w = 740, the first column at 120
    // moves to 200 + 740 - 120 - 220 = 600, so it ends at 820, again 20 from the edge.
    const int bx = mirrored ? 2 * x + w - cursor.x - kButtonWidth : cursor.x;
    button.SetPosition(bx, cursor.y);
    button.SetWidth(kButtonWidth);
    button.SetHeight(kButtonHeight);
    button.SetFont(language.font);
    button.SetSelected(i == selected_);
    button.Draw();
    if ((i + 1) % kRowsPerColumn == 0)
      cursor = Point(cursor.x + kColumnStep, y + 20);
    else
      cursor.y += kRowStep;
  }
  // The flag belongs to the shared font control, so it must be dropped before the hints and the
  // done button are drawn.
  g_FontControl.bDirectFontIds = false;

  if (IsGamepad()) {
    DrawTextLinesBelow(windowRect_,
                       {GlyphTextLine(kButtonA, ::GetText("Gamepad_Select", "", "", "")),
                        GlyphTextLine(kButtonB, ::GetText("Gamepad_Close", "", "", ""))},
                       -1);
  } else {
    doneButton_.SetText("Stats_Done");
    const Rect2D done = doneButton_.GetRect();
    doneButton_.SetPosition(x + w - done.w, y + h - 1);
    doneButton_.Draw();
  }

  if (chosenLanguage_ < 0) return;
  // The notice is drawn in one frame and sets loadingShown_, so the switch happens in the next,
  // with the notice already on screen. SetLanguage must come before Close, which clears the
  // pending id and saves the settings.
  if (loadingShown_ || !IsNonLatinLanguage(chosenLanguage_)) {
    SetLanguage(chosenLanguage_);
    Close();
    return;
  }
  DrawLoadingNotice(chosenLanguage_);
  loadingShown_ = true;
}

void LanguageMenu::DrawLoadingNotice(int languageId) {
  DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()), kDim);
  const bool large = IsLargeFont();
  int font = kLanguages[0].font;
  for (const Language& language : kLanguages)
    if (language.id == languageId) font = large ? language.largeFont : language.font;
  const std::string text = GetLanguageText(GetLanguageName(languageId), "Title_Loading");

  // The language must be set before measuring, so that the box is sized for the same glyphs that
  // are printed; it is put back to 0 afterwards.
  SetTextLanguage(languageId);
  const PointF size = GetTextSize(font, 1000, text);
  const Point pad = large ? Point(60, 30) : Point(40, 20);
  const int bw = static_cast<int>(size.x) + pad.x;
  const int bh = static_cast<int>(size.y) + pad.y;
  const int bx = (ScreenSizeX() - bw) / 2;
  const int by = (ScreenSizeY() - bh) / 2;
  DrawRectOutline(bx, by, bw, bh, 2, kUiFrameColour, kUiDarkFill);
  PrintStringCenteredXY(font, Point(bx + bw / 2, by + bh / 2 + (large ? 5 : 3)), text, COLOR_WHITE);
  SetTextLanguage(0);
}

bool LanguageMenu::OnMouseMove(int x, int y) {
  if (!isOpen_) return false;
  for (KaijuButton* button : items_) button->OnMouseMove(x, y);
  doneButton_.OnMouseMove(x, y);
  return true;
}

bool LanguageMenu::OnMouseButton(int state, int button) {
  if (!isOpen_) return false;
  if (state != kPress) return true;
  const Point at = gMouse.GetPosition();
  if (button == kLeftButton) {
    if (doneButton_.IsHovered() && closable_)
      Close();
    else
      PickHighlighted();
  }
  // Applies to any mouse button. After a click on Done, which hangs below the window, this can
  // call Close a second time; its isOpen_ test then makes that call do nothing.
  if (closable_ && !windowRect_.Contains(at.x, at.y, true)) Close();
  return true;
}

bool LanguageMenu::OnGamepadButton(int state, int button) {
  if (!isOpen_) return false;
  if (state != kPress) return true;
  switch (button) {
    case kButtonDirUp:
    case kButtonDirDown:
    case kButtonDirLeft:
    case kButtonDirRight: {
      // A page is a column. With 17 languages, index 10 is page 1, row 4, and a step to the next
      // column gives 4 + 12 = 16. From index 11 the same step gives 17, which is cut to the last
      // index, 16.
      int page = std::max(0, selected_) / kRowsPerColumn;
      int row = std::max(0, selected_) % kRowsPerColumn;
      // Left and right swap in a right-to-left language: the columns are mirrored.
      const bool back = (button == kButtonDirLeft) != IsRightToLeftText();
      if (button == kButtonDirUp) {
        row = std::max(0, row - 1);
      } else if (button == kButtonDirDown) {
        row = std::min(kRowsPerColumn - 1, row + 1);
      } else if (back) {
        page = std::max(0, page - 1);
      } else {
        page = std::min(LastPage(static_cast<int>(items_.size())), page + 1);
      }
      const int count = static_cast<int>(items_.size());
      const int next = std::max(0, std::min(row + kRowsPerColumn * page, count - 1));
      if (next != selected_) {
        selected_ = next;
        PlaySound(Button::kHoverSound, "", -1);
      }
      break;
    }
    case kButtonA:
      PickHighlighted();
      break;
    case kButtonB:
      if (closable_) Close();
      break;
    default:
      break;
  }
  return true;
}

bool LanguageMenu::OnKey(int state, int key) {
  if (!isOpen_) return false;
  if (state == kPress && (key == SDLK_ESCAPE || key == SDLK_AC_BACK) && closable_) Close();
  return true;
}
