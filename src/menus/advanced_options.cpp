/*
 * Lays out, draws and takes input for a modal settings window in two forms: two columns for the
 * mouse, and one column with a movable focus for the gamepad. Draw works out the whole layout anew
 * each frame and places the controls, so the input handlers act on the positions and hover state
 * that earlier frames and pointer moves left. padIndex_ ties it together: Draw sets it to -1
 * without a gamepad and to at least 0 with one, and the gamepad handlers read and move it.
 * Confirming a start just raises startRequested_ and closes the window; the caller collects the
 * flag with TakeStartRequest.
 */
#include "menus/advanced_options.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "render/gl_primitives.h"
#include "render/image_data.h"
#include "sound/sound.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "ui/tooltip.h"
#include "ui/tooltip_shadow.h"
#include "ui/ui_box.h"
#include "ui/window_header.h"

namespace {

// Also the font of the two column headings, and Draw measures the advanced heading with it, so a
// change here moves the column widths too.
constexpr int kToggleFont = 15;
constexpr GL_Color kFocusGold(217, 199, 136, 1);
constexpr GL_Color kCardLit(35, 42, 59, 1);
constexpr GL_Color kCardFill(24, 28, 41, 1);
constexpr GL_Color kDivider(73, 92, 121, 1);
// Half of kFocusGold in each channel (217 / 2 = 108.5, 199 / 2 = 99.5, 136 / 2 = 68); change the
// two together.
constexpr GL_Color kFocusBar(108.5f, 99.5f, 68, 1);
const char* const kHighlightSound = "/ui/general/highlight_button";

// In the order of the toggles.
const char* const kIcons[] = {"advanced/ui/new_enemies", "advanced/ui/new_missions",
                              "advanced/ui/new_equip", "advanced/ui/new_abilities"};
// Draw indexes this, kIcons and toggles_ with the same i, so the three must keep one order.
const char* const kToggleTips[] = {"New_Enemies", "New_Missions", "New_Equipment",
                                   "New_PilotAbilities"};
// Indexed by the difficulty value, 0 to 3.
const char* const kDifficultyTips[] = {"HangarEasy", "HangarNormal", "HangarHard", "HangarUnfair"};

std::string Text(const std::string& key) { return GetText(key, "", "", ""); }

int TextWidth(int font, const std::string& key) {
  return static_cast<int>(GetTextSize(font, 1000, Text(key)).x);
}

// The size is a starting value: the mouse layout gives each button its place and size before
// drawing it. The font matters earlier, because Draw measures the button's text to find the column
// width.
KaijuButton DifficultyButton() {
  KaijuButton button(Rect2D(0, 0, 420, 85));
  button.SetFont(18);
  return button;
}

}  // namespace

AdvancedOptions::AdvancedOptions()
    : missionsToggle_("Toggle_NewMissions", Point(0, 0)),
      enemiesToggle_("Toggle_NewEnemies", Point(0, 0)),
      equipmentToggle_("Toggle_NewEquipment", Point(0, 0)),
      abilitiesToggle_("Toggle_NewPilotAbilities", Point(0, 0)),
      startButton_("victory_done"),
      cancelButton_("hangar_cancel"),
      difficultyButtons_{DifficultyButton(), DifficultyButton(), DifficultyButton(),
                         DifficultyButton()},
      padStartButton_("victory_done") {
  // This order is not the declaration order of the members: it fixes the rows on screen and the
  // gamepad focus numbers. The pointers lead to members of this same object, so a memberwise copy
  // would still point at the original's toggles.
  toggles_ = {&enemiesToggle_, &missionsToggle_, &equipmentToggle_, &abilitiesToggle_};
  // Parallel to toggles_: each name is bound to the toggle at the same index.
  const char* const settings[] = {"new_enemies", "new_missions", "new_equip", "new_abilities"};
  for (size_t i = 0; i < toggles_.size(); ++i) {
    ToggleBox& toggle = *toggles_[i];
    toggle.SetFont(kToggleFont);
    toggle.SetCentred(false);
    // Each option is named beside its icon (and explained by its tooltip).
    toggle.BindSetting(settings[i]);
  }
  startButton_.SetLarge(true);
  cancelButton_.SetLarge(true);
  // Back hangs at the window's left corner: its slanted end points inwards, not out past the
  // window's edge.
  cancelButton_.SetSecondOutline(true);
}

void AdvancedOptions::Open() {
  FocusWindow::Open();
  gMouse.ResetTouchPointer();
}

// Start, cancel, gamepad B and Escape all leave through here. The start paths raise
// startRequested_ before calling it, and closing leaves that flag alone.
void AdvancedOptions::Close() {
  FocusWindow::Close();
  gMouse.ResetTouchPointer();
}

// Reading clears the flag, so one confirmation gives one start although the caller asks after each
// event. It works on a closed window too, which is the usual state when the flag is set.
bool AdvancedOptions::TakeStartRequest() {
  const bool requested = startRequested_;
  startRequested_ = false;
  return requested;
}

void AdvancedOptions::PreviousDifficulty() {
  const int d = GetDifficulty();
  // Wraps from 0 to 3; a stored value below 0 also lands on 3.
  SetDifficulty(d <= 0 ? 3 : d - 1);
}

void AdvancedOptions::NextDifficulty() {
  const int d = GetDifficulty();
  // Wraps from 3 to 0; a stored value above 3 also lands on 0.
  SetDifficulty(d >= 3 ? 0 : d + 1);
}

void AdvancedOptions::Draw() {
  // Switching to the gamepad puts the focus on the difficulty row, and a focus already set is
  // kept. Without a gamepad it becomes -1, which matches no row, so no toggle is drawn selected.
  padIndex_ = IsGamepad() ? std::max(padIndex_, 0) : -1;
  const bool pad = padIndex_ >= 0;
  const int screenW = ScreenSizeX();
  const int screenH = ScreenSizeY();
  DrawRect(0.0f, 0.0f, static_cast<float>(screenW), static_cast<float>(screenH),
           GL_Color(0, 0, 0, 0.85f));

  // Size.
  int w = 650;
  int h = 424;
  int difficultyColumn = 212;
  for (int i = 0; i < 4; ++i) {
    KaijuButton& button = difficultyButtons_[static_cast<size_t>(i)];
    button.SetText(GetDifficultyText(i));
    // Measured after SetText, since the widest of the four names decides the column; 212 is the
    // least width.
    difficultyColumn = std::max(difficultyColumn, button.GetTextWidth());
  }
  const int headingWidth = TextWidth(kToggleFont, "NewGame_Advanced");
  // The two cases meet at the limit: a heading 137 wide gives 212, one 138 wide gives 213. The
  // toggles below can widen the column further.
  int optionColumn = headingWidth < 138 ? 212 : headingWidth + 75;
  for (ToggleBox* toggle : toggles_)
    optionColumn = std::max(optionColumn, toggle->GetHitRect().w + 100);
  if (pad) {
    w = std::max(difficultyColumn, optionColumn) + 50;
    h = 424 + 130;
  } else {
    // The 150 is the 100 between the option column and the difficulty buttons plus 50 at the right
    // edge. With both columns at 212 the window is 574 wide and the buttons run from 312 to 524.
    w = difficultyColumn + optionColumn + 150;
  }
  w = std::max(w, TextWidth(GetHeaderFontSize(0), "NewGame_Settings") + 50);

  // Place and frame: centred on every screen.
  const int x = (screenW - w) / 2;
  const int y = (screenH - h) / 2;
  windowRect_ = Rect2D(x, y, w, h);
  DrawTooltipShadow(windowRect_);
  DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
           static_cast<float>(h), kUiDarkFill);
  DrawUiRect(windowRect_);
  DrawWindowHeader(windowRect_, Text("NewGame_Settings"), "", 0);

  // The option rows.
  Point row(x + 50, pad ? y + 130 : y + 30);
  // The heading sits one step above the first toggle. With the mouse it is at y + 40 and the
  // toggles follow at 115, 190, 265 and 340; with the gamepad it is at y + 140 and they follow at
  // 205, 270, 335 and 400, below the difficulty box.
  const int step = pad ? 65 : 75;
  if (IsRightToLeftText())
    PrintStringRight(kToggleFont, Text("NewGame_Advanced"), x + optionColumn + 20, row.y + 10,
                     COLOR_WHITE);
  else
    PrintString(kToggleFont, Text("NewGame_Advanced"), row.x, row.y + 10, COLOR_WHITE);
  row.x += 75;
  row.y += 10;
  // The control whose tooltip shows, drawn over the whole window at the end.
  std::string tipKey;
  Rect2D tipBeside;
  for (size_t i = 0; i < toggles_.size(); ++i) {
    ToggleBox& toggle = *toggles_[i];
    row.y += step;
    toggle.SetRightAnchor(optionColumn - 110);
    if (pad && toggle.IsHighlighted()) {
      const int th = toggle.GetHeight();
      // Drawn before the toggle and its icon so that it lies behind them.
      DrawRect(static_cast<float>(x + 2), static_cast<float>(row.y + 12 - th / 2),
               static_cast<float>(w - 4), static_cast<float>(th), kFocusBar);
    }
    toggle.SetPosition(row);
    // The height of 75 equals the mouse layout's step, so the hit areas of neighbouring rows meet
    // without a gap.
    const Rect2D rowRect(row.x - 90, row.y - 25, optionColumn, 75);
    toggle.SetExtraHitRect(rowRect);
    // Focus 0 is the difficulty row, so toggle i has focus i + 1.
    toggle.SetSelected(padIndex_ == static_cast<int>(i) + 1);
    toggle.Draw();
    // The icon follows the toggle's state: unchecked, "advanced/ui/new_equip" becomes
    // "advanced/ui/new_equip_off.png".
    DrawNamedImage(std::string(kIcons[i]) + (toggle.IsChecked() ? ".png" : "_off.png"), row.x - 75,
                   row.y - 20, COLOR_WHITE);
    if (toggle.IsHighlighted() && (!pad || infoHeld_)) {
      tipKey = kToggleTips[i];
      tipBeside = rowRect;
    }
  }

  if (!pad) {
    GL_DrawRect(false, static_cast<float>(x + optionColumn + 40), static_cast<float>(y), 2.0f,
                static_cast<float>(h), kDivider, COLOR_NONE);
    cancelButton_.SetText("Button_Hangar_Cancel");
    cancelButton_.SetPosition(x + 1, y + h);
    cancelButton_.Draw();
    startButton_.SetText("Button_Hangar_Start");
    startButton_.SetPosition(x + w - startButton_.GetRect().w, y + h);
    startButton_.Draw();

    const int columnX = x + optionColumn + 100;
    if (IsRightToLeftText())
      PrintStringRight(kToggleFont, Text("NewGame_Difficulty"), columnX + 210, y + 40, COLOR_WHITE);
    else
      PrintString(kToggleFont, Text("NewGame_Difficulty"), columnX, y + 40, COLOR_WHITE);
    const int current = GetDifficulty();
    for (int i = 0; i < 4; ++i) {
      KaijuButton& button = difficultyButtons_[static_cast<size_t>(i)];
      button.SetPosition(columnX, y + 75 + 75 * i);
      button.SetSize(Point(difficultyColumn, 65));
      // The current choice is inactive, so the four buttons behave as a single choice.
      button.SetActive(i != current);
      button.SetBorderWidth(6);
      button.SetColours(kFocusGold, kCardLit);
      button.Draw();
      // The current difficulty's button is inactive, and still says what it means.
      if (button.IsHoverFlagSet()) {
        tipKey = kDifficultyTips[i];
        tipBeside = button.GetRect();
      }
    }
  } else {
    DrawTextLinesBelow(
        windowRect_,
        {GlyphTextLine(kButtonLeftShoulder, Text("Gamepad_Info")),
         GlyphTextLine(kButtonB, Text("Gamepad_Close")),
         GlyphTextLine(kButtonA,
                       Text(padIndex_ == kPadStart ? "Menu_NewGamepadConfirm" : "Gamepad_Toggle"))},
        -1);
    // The triggers step the difficulty from any row, so their glyphs flank this box whether or not
    // it has the focus; the focus changes just its colours.
    const Rect2D box(x + 50, y + 35, w - 100, 65);
    const bool onDifficulty = padIndex_ == kPadDifficulty;
    DrawRectOutline(box, 2, onDifficulty ? kFocusGold : kDivider,
                    onDifficulty ? kCardLit : kCardFill);
    if (const ImageData* left = GetGamepadButtonImage(kButtonLeftTrigger)) {
      // An image without a texture counts as size 0, which keeps the placement sums valid. The
      // left glyph needs its width because it must end 10 units before the box.
      const int gw = left->texture ? left->texture->width : 0;
      const int gh = left->texture ? left->texture->height : 0;
      left->Render(box.x - 10 - gw, box.y + (box.h - gh) / 2, false, COLOR_WHITE);
    }
    if (const ImageData* right = GetGamepadButtonImage(kButtonRightTrigger)) {
      const int gh = right->texture ? right->texture->height : 0;
      right->Render(box.x + box.w + 10, box.y + (box.h - gh) / 2, false, COLOR_WHITE);
    }
    const std::string name = GetDifficultyText();
    const PointF size = GetTextSize(18, 1000, name);
    PrintString(18, name, box.x + (box.w - static_cast<int>(size.x)) / 2,
                box.y + (box.h - static_cast<int>(size.y)) / 2, COLOR_WHITE);
    if (infoHeld_ && onDifficulty) {
      // Clamped because the setting is used as an index into four entries.
      tipKey = kDifficultyTips[std::clamp(GetDifficulty(), 0, 3)];
      tipBeside = box;
    }

    // 65 high and starting 85 above the window's bottom, it leaves a margin of 20 below.
    padStartButton_.SetPosition(x + 50, y + h - 85);
    padStartButton_.SetSize(Point(w - 100, 65));
    padStartButton_.SetText("Button_Hangar_Start");
    padStartButton_.SetSelected(padIndex_ == kPadStart);
    padStartButton_.Draw();
  }

  // The window draws its own tooltip beside the control, over everything else, so that it shows
  // whichever pointer is in use, and with the gamepad while the info button is held.
  shownTooltip_ = tipKey;
  tooltipRect_ = tipKey.empty() ? Rect2D(-1, -1, 0, 0) : DrawTooltipForKey(tipBeside, tipKey);
}

// While the window is open the result is true wherever the pointer is, and each mouse control
// hears each move, not just the one under the pointer.
bool AdvancedOptions::OnMouseMove(int x, int y) {
  if (!isOpen_) return false;
  for (ToggleBox* toggle : toggles_) toggle->OnMouseMove(x, y);
  startButton_.OnMouseMove(x, y);
  cancelButton_.OnMouseMove(x, y);
  for (KaijuButton& button : difficultyButtons_) button.OnMouseMove(x, y);
  return true;
}

bool AdvancedOptions::OnMouseButton(int state, int button) {
  if (!isOpen_) return false;
  // Releases and other mouse buttons do nothing here but still return true.
  if (state != kPress || button != kLeftButton) return true;
  for (ToggleBox* toggle : toggles_) toggle->OnMouseButton(state, button);
  // The press carries no position: the hover state from the last OnMouseMove decides what was hit.
  // Cancel also drops a start request that has not been taken yet.
  if (startButton_.IsHovered()) {
    startRequested_ = true;
    Close();
  } else if (cancelButton_.IsHovered()) {
    startRequested_ = false;
    Close();
  } else {
    for (int i = 0; i < 4; ++i)
      if (difficultyButtons_[static_cast<size_t>(i)].IsHovered()) SetDifficulty(i);
  }
  return true;
}

void AdvancedOptions::MovePad(int index) {
  // The focus stops at both ends instead of wrapping, and a refused move is silent. Moving to the
  // present index is accepted and plays the sound, which left and right depend on.
  if (index < 0 || index > kPadStart) return;
  padIndex_ = index;
  PlaySound(kHighlightSound, "", -1);
}

bool AdvancedOptions::OnGamepadButton(int state, int button) {
  if (!isOpen_) return false;
  // Handled before releases are filtered out, because letting go of the button must end the
  // tooltip.
  if (button == kButtonLeftShoulder) {
    infoHeld_ = state == kPress;
    return true;
  }
  if (state != kPress) return true;
  switch (button) {
    case kButtonA:
      if (padIndex_ == kPadStart) {
        startRequested_ = true;
        Close();
        return true;
      }
      if (padIndex_ == kPadDifficulty) NextDifficulty();
      for (size_t i = 0; i < toggles_.size(); ++i) {
        // The focus may have moved since the last Draw, so the selection is brought up to date
        // before Activate is called on each toggle. Focus 3, for example, selects toggles_[2], the
        // equipment toggle.
        toggles_[i]->SetSelected(padIndex_ == static_cast<int>(i) + 1);
        toggles_[i]->Activate();
      }
      break;
    case kButtonB:
      Close();
      break;
    case kButtonRightTrigger:
      NextDifficulty();
      break;
    case kButtonLeftTrigger:
      PreviousDifficulty();
      break;
    case kButtonDirUp:
      MovePad(padIndex_ - 1);
      break;
    case kButtonDirDown:
      MovePad(padIndex_ + 1);
      break;
    // Left and right keep the focus in its row (and step the difficulty on its row); like every
    // move they sound.
    case kButtonDirLeft:
      if (padIndex_ == kPadDifficulty) PreviousDifficulty();
      MovePad(padIndex_);
      break;
    case kButtonDirRight:
      if (padIndex_ == kPadDifficulty) NextDifficulty();
      MovePad(padIndex_);
      break;
    default:
      break;
  }
  return true;
}

bool AdvancedOptions::OnKey(int state, int key) {
  if (!isOpen_) return false;
  // Escape closes without raising a start request; other keys have no effect but still return
  // true.
  if (state == kPress && key == SDLK_ESCAPE) Close();
  return true;
}
