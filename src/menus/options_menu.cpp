/*
 * Shows the options window and its hotkey page, and carries changes between the controls and the
 * settings. Drawing and input both go to a stack of three layers: the page lowest, the brightness
 * and language windows over it. Each drawn options page first copies the settings into the
 * controls, then places them, writes the sliders back and draws. A click or the gamepad's A runs
 * Activate over the item list. The board scale is held back and written on closing, while Close on
 * the hotkey page only returns to the options.
 */
#include "menus/options_menu.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <climits>

#include "app/file_helper.h"
#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "profiles/profile_store.h"
#include "render/gl_primitives.h"
#include "render/image_data.h"
#include "script/lua_env.h"
#include "script/lua_lookups.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/button.h"
#include "ui/gamepad.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "ui/tooltip.h"
#include "ui/tooltip_shadow.h"
#include "ui/ui_box.h"
#include "ui/window_header.h"

namespace {

constexpr int kFont = 12;
// The hotkey page: its spare entries 9 to 11 are never shown.
constexpr int kFirstSpareHotkey = 9;
// The hotkey page's width where the screen has room for all of it.
constexpr int kHotkeyPageWidth = 1080;
constexpr int kLastSpareHotkey = 11;
constexpr GL_Color kGrey(125, 125, 125, 1);

std::string TextOf(const std::string& key, const std::string& a = "") {
  return ::GetText(key, a, "", "");
}

// A key that was never set counts as 0, so a comparison with 0 holds for it too.
bool IsSetting(const std::string& key, int value) { return GetSetting(key, 0) == value; }

// The current profile; until one is current, the store's default profile (kept in memory only).
Profile& CurrentProfile() { return GetProfile(""); }

}  // namespace

OptionsMenu::OptionsMenu() {
  musicSlider_.SetFraction(GetMusicVolume());
  soundSlider_.SetFraction(GetSoundVolume());
  speedSlider_.SetFraction(static_cast<float>(GetSetting("speed", 500)) / 1000.0f);
  joystickSlider_.SetFraction(static_cast<float>(GetSetting("joystick", 500)) / 1000.0f);
  SetSilent(true);
  for (ToggleBox* box : {&fullscreenBox_, &frameLimitBox_, &gridBox_, &shakeBox_, &stretchBox_,
                         &timerBox_, &colorblindBox_, &largeFontBox_, &tipsBox_, &muteBox_,
                         &confirmToggle_, &snapBox_, &rumbleBox_})
    box->SetCentred(false);
  // Two slots per hotkey, all first slots before all second ones: button b stands for hotkey b %
  // kHotkeyCount in slot b / kHotkeyCount.
  for (int b = 0; b < 2 * kHotkeyCount; ++b)
    hotkeyButtons_.push_back(std::make_unique<KaijuButton>(Rect2D()));
  scaleButton_.SetStyle(1);
  gamepadTypeButton_.SetStyle(1);
  gamepadModeButton_.SetStyle(2);

  // Decided once, here. When the button is listed, every item after it moves up by one index,
  // which LayOut, ColumnOf and MoveSelection allow for.
  brightnessListed_ = brightnessWindow_.HasExtendedDisplay();
  // The order is the gamepad's order and fixes the columns: 0 to 6 the first, 7 to 13 the second
  // (to 14 with the brightness button), the rest the third. Moving or adding an item means
  // changing the index numbers in LayOut, ColumnOf and MoveSelection as well.
  items_ = {&speedSlider_,   &tipsBox_,        &confirmToggle_,     &gridBox_,    &timerBox_,
            &largeFontBox_,  &languageButton_, &fullscreenBox_,     &stretchBox_, &frameLimitBox_,
            &colorblindBox_, &shakeBox_,       &defaultSizeButton_, &scaleButton_};
  if (brightnessListed_) items_.push_back(&brightnessButton_);
  const std::vector<OptionsItem*> gamepadAndSound = {
      &joystickSlider_,    &gamepadModeButton_, &rumbleBox_,   &snapBox_,
      &gamepadTypeButton_, &soundSlider_,       &musicSlider_, &muteBox_};
  items_.insert(items_.end(), gamepadAndSound.begin(), gamepadAndSound.end());
  for (OptionsItem* item : items_) item->SetWrapWidth(200);
  for (SlideBar* slider : {&musicSlider_, &soundSlider_, &speedSlider_, &joystickSlider_}) {
    static_cast<OptionsItem*>(slider)->SetWidth(200);
    static_cast<OptionsItem*>(slider)->SetHeight(20);
  }
  defaultSizeButton_.SetWrapWidth(220);
  muteBox_.SetWrapWidth(180);

  // Two keys that no control of this window shows, inserted for the other platforms' options.
  GetSetting("large_font_tv", 0);
  GetSetting("large_font_handheld", 0);
  GetSetting("rumble", 0);
  // Fullscreen is bound to no setting here, and neither is the tips box: Activate switches the one
  // through an event and the other in the profile.
  fullscreenBox_.SetChecked(IsFullscreenSetting());
  frameLimitBox_.BindSetting("no_limit");
  gridBox_.BindSetting("grid");
  shakeBox_.BindSetting("disable_shake");
  stretchBox_.BindSetting("stretched");
  timerBox_.BindSetting("timer_ui");
  colorblindBox_.BindSetting("colorblind");
  largeFontBox_.BindSetting("large_font");
  muteBox_.BindSetting("mute");
  confirmToggle_.BindSetting("no_confirm");
  snapBox_.BindSetting("snap_none");
  rumbleBox_.BindSetting("rumble");

  // The language window over the brightness window: the options button opens one at a time.
  for (Screen* layer : {static_cast<Screen*>(&pageLayer_), static_cast<Screen*>(&brightnessLayer_),
                        static_cast<Screen*>(&languageLayer_)})
    windows_.Push(*layer);
}

void OptionsMenu::Open() {
  FocusWindow::Open();
  PlaySound("ui/general/pause", "", -1);
  fade_ = 0.0f;
  hotkeyPageShown_ = false;
  // Kept for Close, which reloads the images only when the board scale has changed since.
  scaleAtOpen_ = GetBoardScale();
  scaleValue_ = GetSetting("max_scale", 0);
  // The sliders must start from the stored values, since every drawn options page writes them
  // back; a stale slider would overwrite a value changed elsewhere. A speed of 500 puts its slider
  // at 0.5.
  soundSlider_.SetFraction(GetSoundVolume());
  musicSlider_.SetFraction(GetMusicVolume());
  speedSlider_.SetFraction(static_cast<float>(GetSetting("speed", 500)) / 1000.0f);
  joystickSlider_.SetFraction(static_cast<float>(GetSetting("joystick", 500)) / 1000.0f);
}

void OptionsMenu::Close() {
  if (!isOpen_) return;
  // On the hotkey page closing means one step back: the options stay open and nothing below runs,
  // not even the saving.
  if (hotkeyPageShown_) {
    hotkeyPageShown_ = false;
    PlaySound("ui/map/window_close", "", -1);
    return;
  }
  // Written before GetBoardScale() is asked again, so that the comparison sees the new value.
  SetSetting("max_scale", scaleValue_);
  if (scaleAtOpen_ != GetBoardScale()) {
    gActiveLua.LoadFile(GetWorkingDir() + "scripts/images.lua");
    GameEventLog::AddEvent(GameEvent::LayoutReloaded, INT_MAX);
  }
  SaveSettings();
  PlaySound("ui/map/window_close", "", -1);
  FocusWindow::Close();
}

void OptionsMenu::OpenLanguageMenu() {
  languageMenu_.Open();
  PlaySound("ui/map/window_open", "", -1);
}

void OptionsMenu::OpenBrightnessWindow() {
  brightnessWindow_.Open();
  PlaySound("ui/map/window_open", "", -1);
}

// ---- Settings and controls ----

void OptionsMenu::SyncControls() {
  // Runs for every drawn options page, so the boxes follow the settings whoever changed them.
  brightnessButton_.SetActive(brightnessWindow_.IsExtendedOutputOn());
  stretchBox_.SetActive(UsesWideFramebuffer());
  fullscreenBox_.SetChecked(IsFullscreenSetting());
  frameLimitBox_.SetChecked(IsFrameLimitOn());
  gridBox_.SetChecked(IsSetting("grid", 1));
  shakeBox_.SetChecked(IsSetting("disable_shake", 1));
  muteBox_.SetChecked(IsSetting("mute", 1));
  // Ticked while no_confirm is 0: the box shows the reverse of its setting.
  confirmToggle_.SetChecked(IsSetting("no_confirm", 0));
  timerBox_.SetChecked(IsSetting("timer_ui", 1));
  stretchBox_.SetChecked(IsStretched());
  colorblindBox_.SetChecked(IsSetting("colorblind", 1));
  largeFontBox_.SetChecked(IsSetting("large_font", 1));
  tipsBox_.SetChecked(CurrentProfile().AreTutorialsShown());
  rumbleBox_.SetChecked(GetSetting("rumble", 1) == 1);
  // The snap box keeps what its own drawing reads from "snap_none".

  defaultSizeButton_.SetHoverSoundAlways(true);
  // There is nothing to reset in a 1280 by 720 window, so the button is inactive there; a 1280 by
  // 800 window or fullscreen enables it.
  defaultSizeButton_.SetActive(IsFullscreenSetting() || ScreenSizeX() != 1280 ||
                               ScreenSizeY() != 720);

  scaleButton_.SetText(TextOf("Button_Options_Scale", std::to_string(scaleValue_) + "x"));
  gamepadTypeButton_.SetText(TextOf("Gamepad_Type", GetGamepadTypeName(true)));
  // A space between the d-pad icon and the text: at the text's start, which right-to-left text
  // shows at its right end, so there it goes at the end.
  const std::string mode = TextOf("Gamepad_Mode", GetGamepadModeName());
  gamepadModeButton_.SetText(IsRightToLeftText() ? mode + " " : " " + mode);

  const bool sound = IsSetting("mute", 0);
  soundSlider_.SetEnabled(sound);
  musicSlider_.SetEnabled(sound);
}

void OptionsMenu::WriteSliders() {
  SetSoundVolume(soundSlider_.GetFraction());
  SetMusicVolume(musicSlider_.GetFraction());
  // Stored in thousandths and cut to a whole number: a slider at 0.4567 is stored as 456.
  SetSetting("speed", static_cast<int>(speedSlider_.GetFraction() * 1000.0f));
  SetSetting("joystick", static_cast<int>(joystickSlider_.GetFraction() * 1000.0f));
}

void OptionsMenu::Activate() {
  for (OptionsItem* item : items_) {
    if (item->Activate()) {
      if (item == &muteBox_) {
        ToggleMute();
      } else if (item == &largeFontBox_) {
        g_FontControl.ClearStyleCache();
      } else if (item == &tipsBox_) {
        Profile& profile = CurrentProfile();
        // Passing whether tips are shown as the new hide flag flips the state: shown becomes
        // hidden, hidden becomes shown.
        profile.SetHideTutorials(profile.AreTutorialsShown());
      } else if (item == &fullscreenBox_) {
        // Only asks for the change: the setting still tells the present mode, so fullscreen on
        // means a request to leave it.
        GameEventLog::AddEvent(
            IsFullscreenSetting() ? GameEvent::LeaveFullscreen : GameEvent::EnterFullscreen,
            INT_MAX);
      }
    }
    if (!item->IsHighlighted()) continue;
    if (item == &scaleButton_) {
      // Steps down 5, 4, 3, 2 and round to 5 again; the unset value 0 also goes to 5. The setting
      // itself changes in Close.
      scaleValue_ = scaleValue_ < 3 ? 5 : scaleValue_ - 1;
    } else if (item == &defaultSizeButton_) {
      SetSetting("fullscreen", 0);
      GameEventLog::AddEvent(GameEvent::ResetWindow, INT_MAX);
      GameEventLog::AddEvent(GameEvent::LeaveFullscreen, INT_MAX);
    } else if (item == &languageButton_) {
      OpenLanguageMenu();
    } else if (item == &brightnessButton_) {
      OpenBrightnessWindow();
    } else if (item == &gamepadTypeButton_) {
      CycleGamepadImage();
    } else if (item == &gamepadModeButton_) {
      SetSetting("dpad_select", NextGamepadCursorMode(GetSetting("dpad_select", 0)));
    }
  }
}

// ---- Drawing ----

void OptionsMenu::Draw() {
  // Only the front layer is drawn, so while the language or brightness window is open the page
  // neither syncs its controls nor writes its sliders.
  if (Screen* front = windows_.Front()) front->Draw();
}

void OptionsMenu::DrawPage() {
  if (hotkeyPageShown_) return DrawHotkeyPage();

  // Without a gamepad -1 selects nothing; with one, at least the first item is selected.
  selected_ = IsGamepad() ? std::max(0, selected_) : -1;
  fade_ = 1.0f;
  DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
           GL_Color(0, 0, 0, 0.85f * fade_));

  const Rect2D box = optionsBox_.GetRect();
  // The window is half as wide again as its box and is split into three columns: a box 600 wide
  // gives 900 and columns of 300, the step LayOut uses.
  const int w = static_cast<int>(static_cast<float>(box.w) * 1.5f);
  const int x = ScreenSizeX() / 2 - w / 2;
  const int y = box.y - 5;
  const int h = box.h;
  windowRect_ = Rect2D(x, y, w, h);
  DrawWindowHeader(Rect2D(x, y - 10, w, h), TextOf("Options_Title"), "", 0);
  DrawRectOutline(windowRect_, 2, kUiFrameColour, kUiDarkFill);
  DrawTooltipShadow(windowRect_);
  const int cw = w / 3;
  DrawSectionTabs(x, y, w, h, cw);
  const GL_Color soundCaption = IsSetting("mute", 0) ? COLOR_WHITE : kGrey;

  // Syncing comes first because it sets button texts, whose heights LayOut reads.
  SyncControls();
  for (ToggleBox* box : {&fullscreenBox_, &frameLimitBox_, &gridBox_, &shakeBox_, &stretchBox_,
                         &timerBox_, &colorblindBox_, &largeFontBox_, &tipsBox_, &muteBox_,
                         &confirmToggle_, &snapBox_, &rumbleBox_})
    box->SetRightAnchor(cw - 100);
  LayOut(x, y, cw);
  WriteSliders();
  DrawControls(x, cw);

  if (ImageData* dpad = GetGamepadButtonImage(kButtonDpad)) {
    const Point at = gamepadModeButton_.GetPosition();
    dpad->Render(at.x + 2, at.y + 2, false, COLOR_WHITE);
  }
  auto caption = [](SlideBar& slider, const std::string& key, GL_Color colour) {
    const Point at = slider.GetPosition();
    PrintStringCentered(kFont, Point(at.x + slider.GetRect().w / 2, at.y + 5), TextOf(key), colour);
  };
  caption(joystickSlider_, "Escape_Sensitivity", COLOR_WHITE);
  caption(speedSlider_, "Escape_Speed", COLOR_WHITE);
  caption(soundSlider_, "Escape_Sound", soundCaption);
  caption(musicSlider_, "Escape_Music", soundCaption);

  // Shown in mouse mode only; PagePointerMove and PageMouseButton make the same test, so the
  // button cannot be clicked while hidden.
  if (IsMouseMode()) hotkeysButton_.Draw();

  if (IsGamepad()) {
    std::vector<GlyphTextLine> lines;
    const bool adjustable = selected_ >= 0 && selected_ < GetItemCount() &&
                            items_[static_cast<size_t>(selected_)]->IsAdjustable();
    if (adjustable)
      lines.emplace_back(kButtonLeftTrigger, TextOf("Gamepad_Modify"), kButtonRightTrigger);
    else
      lines.emplace_back(kButtonA, TextOf("Gamepad_Toggle"));
    lines.emplace_back(kButtonLeftShoulder, TextOf("Gamepad_Info"));
    lines.emplace_back(kButtonB, TextOf("Gamepad_Close"));
    DrawTextLinesBelow(windowRect_, lines, -1);
  } else {
    doneButton_.SetText("Stats_Done");
    const Rect2D done = doneButton_.GetRect();
    doneButton_.SetPosition(x + w - done.w, y + h - 1);
    doneButton_.Draw();
  }
  // The outline once more, without a fill, over whatever the tabs and selection bars painted on
  // the frame; only the tooltips come later.
  DrawRectOutline(windowRect_, 2, kUiFrameColour, COLOR_NONE);
  DrawTooltips();
}

void OptionsMenu::DrawSectionTabs(int x, int y, int /*w*/, int h, int cw) {
  auto line = [](int x0, int y0, int x1, int y1) {
    // Either extent is at least 2 pixels, so a line given with equal x values comes out as a
    // vertical bar 2 wide.
    DrawRect(static_cast<float>(x0), static_cast<float>(y0),
             static_cast<float>(std::max(2, x1 - x0)), static_cast<float>(std::max(2, y1 - y0)),
             kUiFrameColour);
  };
  DrawTabLabel(TextOf("Gameplay_Title"), Point(x + 2, y + 2), cw - 2, false, kFont);
  line(x + cw, y, x + cw, y + h);
  DrawTabLabel(TextOf("Video_Title"), Point(x + cw + 1, y + 2), cw, false, kFont);
  line(x + 2 * cw, y, x + 2 * cw, y + h);
  DrawTabLabel(TextOf("Gamepad_Title"), Point(x + 2 * cw + 1, y + 2), cw - 2, false, kFont);
  DrawTabLabel(TextOf("Sound_Title"), Point(x + 2 * cw, y + 295), cw, false, kFont);
  line(x + 2 * cw, y + 295, x + 3 * cw, y + 295);
}

void OptionsMenu::LayOut(int x, int y, int /*cw*/) {
  const int listed = brightnessListed_ ? 1 : 0;
  Point cursor(x + 45, y + 70);
  for (int i = 0; i < GetItemCount(); ++i) {
    OptionsItem* item = items_[static_cast<size_t>(i)];
    item->SetPosition(cursor);
    // Rows are 58 apart in the first two columns and 47 in the third, which adds 40 after the snap
    // box and 10 after the sound slider.
    cursor.y += i < 13 + listed ? 58 : 47;
    if (item == &snapBox_) cursor.y += 40;
    if (item == &soundSlider_) cursor.y += 10;
    // The last item of a column sends the next one to the top, 300 further right. These indexes
    // must agree with ColumnOf.
    if (i == 6 || i == 13 + listed) cursor = Point(cursor.x + 300, y + 70);
  }

  // From here some items are moved off their row to sit by a neighbour. Each position is read from
  // an item placed before, so the order counts: shake box, default size, scale; large font box,
  // language, hotkeys.
  Point at = rumbleBox_.GetPosition();
  gamepadModeButton_.SetPosition(at.x + 7, at.y - 50);
  defaultSizeButton_.SetHeight(defaultSizeButton_.GetTextHeight());
  at = shakeBox_.GetPosition();
  defaultSizeButton_.SetPosition(at.x - 10, at.y + 50);
  const Point size = defaultSizeButton_.GetPosition();
  scaleButton_.SetPosition(size.x, size.y + defaultSizeButton_.GetTextHeight() + 25);
  brightnessButton_.SetPosition(size.x + 50, size.y + scaleButton_.GetTextHeight() + 55);
  languageButton_.SetHeight(35);
  at = largeFontBox_.GetPosition();
  languageButton_.SetPosition(at.x - 20, at.y + 50);
  hotkeysButton_.SetHeight(35);
  at = languageButton_.GetPosition();
  hotkeysButton_.SetPosition(at.x, at.y + 50);
  at = snapBox_.GetPosition();
  gamepadTypeButton_.SetPosition(at.x + 7, at.y + 40);
}

int OptionsMenu::ColumnOf(int index) const {
  if (index < 7) return 0;
  // Index 14 is the brightness button, in the second column, when that is listed, and the joystick
  // slider, in the third, when it is not.
  return index <= 13 + (brightnessListed_ ? 1 : 0) ? 1 : 2;
}

void OptionsMenu::DrawControls(int x, int cw) {
  for (int i = 0; i < GetItemCount(); ++i) {
    OptionsItem* item = items_[static_cast<size_t>(i)];
    item->SetSelected(i == selected_);
    if (item->IsHighlighted() && item->ShowsSelectionBar() && IsGamepad()) {
      const int left = x + ColumnOf(i) * cw + 1;
      const int height = item->GetHeight();
      // Centres the bar on a row taken as 25 high: an item 35 high gets a bar starting 5 above its
      // position.
      const int top = item->GetPosition().y + (25 - height) / 2;
      DrawRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(cw - 2),
               static_cast<float>(height), kUiGoldFill);
    }
    item->Draw();
  }
}

bool OptionsMenu::AnySliderDragged() const {
  return musicSlider_.IsDragging() || soundSlider_.IsDragging() || speedSlider_.IsDragging() ||
         joystickSlider_.IsDragging();
}

void OptionsMenu::DrawTooltips() {
  if (AnySliderDragged()) return;
  // Outside mouse mode a tooltip needs the left shoulder button held or the consent of
  // CanShowTooltip().
  if (!IsMouseMode() && !infoHeld_ && !gMouse.CanShowTooltip()) return;
  const bool muted = !IsSetting("mute", 0);
  auto box = [](ToggleBox& b, const std::string& key) {
    if (b.IsHighlighted()) DrawTooltipForKey(b.GetHitRect(), key);
  };
  auto slider = [](SlideBar& s, const std::string& key) {
    if (s.IsHighlighted()) DrawTooltipForKey(s.GetRect(), key);
  };
  auto button = [](KaijuButton& b, const std::string& key) {
    if (b.IsHighlighted()) DrawTooltipForKey(b.GetRect(), key);
  };
  if (!IsTouchMode()) slider(speedSlider_, "CombatSpeed");
  slider(joystickSlider_, "Sensitivity");
  button(defaultSizeButton_, "DefaultRes");
  box(frameLimitBox_, "Limit");
  box(gridBox_, "Coords");
  box(shakeBox_, "Shake");
  switch (GetSetting("dpad_select", 0)) {
    case 0:
      button(gamepadModeButton_, "DPAD_Quick");
      break;
    case 1:
      button(gamepadModeButton_, "DPAD_Tile");
      break;
    case 2:
      button(gamepadModeButton_, "DPAD_TileInvert");
      break;
    default:
      button(gamepadModeButton_, "");
      break;
  }
  box(rumbleBox_, "Rumble");
  box(snapBox_, "Snap");
  if (scaleButton_.IsHighlighted())
    DrawTooltipBeside(scaleButton_.GetRect(),
                      TextOf("TipText_BoardScale", std::to_string(GetDefaultScale()) + "x"),
                      TextOf("TipTitle_BoardScale"));
  button(gamepadTypeButton_, "GamepadImage");
  box(timerBox_, "Timer");
  box(colorblindBox_, "Colorblind");
  box(largeFontBox_, "LargeFont");
  box(stretchBox_, stretchBox_.IsActive() ? "Stretch" : "NoStretch");
  box(confirmToggle_, "Confirm");
  box(tipsBox_, "TutorialTips");
  if (muted && (soundSlider_.IsHighlighted() || musicSlider_.IsHighlighted())) {
    const Point at = GetImageLoc("escape_musicbar");
    gMouse.SetTooltipKey(Point(at.x + 220, at.y - 40), "AudioMuted");
  }
}

std::string OptionsMenu::GetHotkeyButtonText(int b) const {
  // The waiting prompt is always the English one: the key names are English too.
  if (b == pendingHotkey_) return GetLanguageText("English", "Hotkeys_PressAnyKey");
  return GetHotkeyText(b % kHotkeyCount, b / kHotkeyCount);
}

void OptionsMenu::DrawHotkeyPage() {
  fade_ = std::min(1.0f, fade_ + 8.0f * FrameTimer::GetDelta());
  DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
           GL_Color(0, 0, 0, 0.75f * fade_));

  const Rect2D box = hotkeyBox_.GetRect();
  const int x = box.x;
  const int y = box.y;
  DrawWindowHeader(Rect2D(std::max(0, x), y - 10, box.w, box.h), TextOf("Hotkeys_Title"), "", 0);
  hotkeyBox_.DrawFrame();
  DrawTooltipShadow(box);

  // A page narrower than its full 1080 (a small screen) closes up its rows: the labels, the
  // key buttons and the gap between the columns each give up their share.
  const int narrowing = std::max(0, kHotkeyPageWidth - box.w);
  // One column gives up a quarter for its label and an eighth for each of its two keys, together
  // the half by which the second column moves in. A page 1000 wide is 80 short: labels 180, keys
  // 135, second column at 510.
  const int labelWidth = 200 - narrowing / 4;
  const int keyWidth = 145 - narrowing / 8;
  const int keyStep = keyWidth + 5;
  const int secondColumn = 550 - narrowing / 2;

  const bool mirrored = IsRightToLeftText();
  int rx = x + (mirrored ? 40 : 15);
  int ry = y + 25;
  for (int i = 0; i < kHotkeyCount; ++i) {
    if (i >= kFirstSpareHotkey && i <= kLastSpareHotkey) continue;
    const std::string label = TextOf(GetHotkey(i).name + "_Title");
    const PointF size = GetTextSize(kFont, labelWidth, label, 0.7f);
    // Centres the label on its keys, which span ry - 7 to ry + 20: a label 28 high starts at ry -
    // 7.
    const int top = ry + 7 - static_cast<int>(size.y) / 2;
    int bx = rx + labelWidth + 10;
    if (mirrored) {
      // Mirrored rows read from the right: label, first slot, second slot. So bx starts at the
      // right-hand key and steps left.
      bx = rx + keyStep;
      SetTextRightToLeft(false);
      PrintStringWrapped(kFont, labelWidth, label, rx + 2 * keyStep + 5, top, 0.7f, COLOR_WHITE);
      // This branch runs only when right-to-left text was on, so true puts back the earlier state
      // for the prints that follow.
      SetTextRightToLeft(true);
    } else {
      PrintStringWrappedRight(kFont, labelWidth, label, rx + labelWidth, top, 0.7f, COLOR_WHITE);
    }
    for (int slot = 0; slot < 2; ++slot) {
      const int b = i + kHotkeyCount * slot;
      KaijuButton& button = *hotkeyButtons_[static_cast<size_t>(b)];
      button.SetActive(b != pendingHotkey_);
      button.SetPosition(bx, ry - 7);
      button.SetWidth(keyWidth);
      button.SetHeight(27);
      button.Draw();
      PrintStringCentered(kFont, Point(bx + keyWidth / 2, ry - 1), GetHotkeyButtonText(b),
                          COLOR_WHITE);
      bx += mirrored ? -keyStep : keyStep;
    }
    // Entry 12 ends the first column, which holds ten rows (0 to 8 and 12). The entry named here
    // must be one that is drawn: a spare one is skipped before this test.
    if (i == 12) {
      rx = x + secondColumn;
      ry = y + 25;
    } else {
      ry += 34;
    }
  }

  resetHotkeysButton_.SetPosition(x + 245 - narrowing / 4, y + box.h - 65);
  resetHotkeysButton_.SetWidth(300);
  resetHotkeysButton_.SetHeight(50);
  resetHotkeysButton_.SetFont(kFont);
  resetHotkeysButton_.SetText(TextOf("Hotkeys_Reset"));
  resetHotkeysButton_.Draw();
  confirmHotkeysButton_.SetPosition(x + 570 - narrowing / 4, y + box.h - 65);
  confirmHotkeysButton_.SetWidth(300);
  confirmHotkeysButton_.SetHeight(50);
  confirmHotkeysButton_.SetFont(kFont);
  confirmHotkeysButton_.SetText(TextOf("Hotkeys_Confirm"));
  confirmHotkeysButton_.Draw();
}

void OptionsMenu::OnHotkeyPageMouseButton(int state) {
  if (state != kPress) return;
  // A click while a slot waits only ends the waiting: the slot keeps its binding and the click
  // does nothing else.
  if (pendingHotkey_ >= 0) {
    PlaySound(Button::kCancelSound, "", -1);
    pendingHotkey_ = -1;
    return;
  }
  for (int b = 0; b < static_cast<int>(hotkeyButtons_.size()); ++b) {
    if (!hotkeyButtons_[static_cast<size_t>(b)]->IsHovered()) continue;
    PlaySound(Button::kConfirmSound, "", -1);
    pendingHotkey_ = b;
  }
  if (resetHotkeysButton_.IsHovered()) {
    PlaySound(Button::kConfirmSound, "", -1);
    ResetHotkeys();
  }
  if (confirmHotkeysButton_.IsHovered()) {
    PlaySound(Button::kConfirmSound, "", -1);
    Close();
    // Close() has only left the hotkey page and saved nothing, so the new keys are saved here.
    SaveSettings();
  }
  const Point at = gMouse.GetPosition();
  // The page is tested again because the confirm button may just have left it; another Close()
  // would shut the whole window.
  if (hotkeyPageShown_ && !hotkeyBox_.GetRect().Contains(at.x, at.y, true)) Close();
}

void OptionsMenu::BindPendingHotkey(HotkeyInput input) {
  // Escape and the back key empty the slot instead of keeping the old binding. Callers make sure
  // that a slot is waiting, since -1 stands for no button.
  const bool cancel =
      input == HotkeyInput::Key(SDLK_ESCAPE) || input == HotkeyInput::Key(SDLK_AC_BACK);
  PlaySound(cancel ? Button::kCancelSound : Button::kConfirmSound, "", -1);
  SetHotkey(pendingHotkey_ % kHotkeyCount, cancel ? HotkeyInput::None() : input,
            pendingHotkey_ / kHotkeyCount);
  pendingHotkey_ = -1;
}

// ---- Input ----

// Every event goes down the window's stack: the language window, then the brightness window,
// each while open, then the page.

bool OptionsMenu::OnMouseMove(int x, int y) {
  if (!isOpen_) return false;
  windows_.PointerMove(x, y);
  return true;
}

bool OptionsMenu::OnMouseButton(int state, int button) {
  if (!isOpen_) return false;
  if (state == kRelease && IsTouchMode()) gMouse.ResetTouchPointer();
  if (!gMouse.IsShortTouch() && !muteBox_.IsHighlighted()) return true;
  windows_.MouseButton(state, button);
  return true;
}

bool OptionsMenu::OnTouch(int kind, int x, int y) {
  if (!isOpen_) return false;
  windows_.Touch(kind, x, y);
  return true;
}

// A touch's moves drive the page's sliders; a sub-window in front has no use for them.
bool OptionsMenu::OnTouchMove(int x, int y) {
  if (!isOpen_) return false;
  if (windows_.Front() != &pageLayer_) return true;
  for (SlideBar* slider : {&musicSlider_, &soundSlider_, &speedSlider_, &joystickSlider_})
    slider->OnMouseMove(x, y);
  return true;
}

bool OptionsMenu::OnGamepadButton(int state, int button) {
  if (!isOpen_) return false;
  windows_.GamepadButton(state, button);
  return true;
}

bool OptionsMenu::OnKey(int state, int key) {
  if (!isOpen_) return false;
  windows_.Key(state, key);
  return true;
}

bool OptionsMenu::PagePointerMove(int x, int y) {
  if (hotkeyPageShown_) {
    if (pendingHotkey_ >= 0) return true;
    for (auto& button : hotkeyButtons_) button->OnMouseMove(x, y);
    resetHotkeysButton_.OnMouseMove(x, y);
    confirmHotkeysButton_.OnMouseMove(x, y);
    return true;
  }
  if (IsMouseMode()) hotkeysButton_.OnMouseMove(x, y);
  for (OptionsItem* item : items_) item->OnMouseMove(x, y);
  doneButton_.OnMouseMove(x, y);
  return true;
}

bool OptionsMenu::PageMouseButton(int state, int button) {
  // A slot waiting for its key takes the middle or a side mouse button as well.
  if (hotkeyPageShown_ && pendingHotkey_ >= 0 && IsHotkeyButton(button)) {
    if (state == kPress) BindPendingHotkey(HotkeyInput::MouseButton(button));
    return true;
  }
  if (button != kLeftButton) return true;
  if (hotkeyPageShown_) {
    OnHotkeyPageMouseButton(state);
    return true;
  }
  const Point at = gMouse.GetPosition();
  SlideBar* sliders[] = {&musicSlider_, &soundSlider_, &speedSlider_, &joystickSlider_};
  if (state == kRelease) {
    // In touch mode PageTouch presses and releases the sliders; doing it here too would handle one
    // touch twice.
    if (!IsTouchMode())
      for (SlideBar* slider : sliders) slider->OnRelease();
    return true;
  }
  if (state != kPress) return true;
  if (!IsTouchMode())
    for (SlideBar* slider : sliders) slider->OnPress(at.x, at.y);
  if (hotkeysButton_.IsHovered() && IsMouseMode()) {
    hotkeyPageShown_ = true;
    PlaySound("ui/map/window_open", "", -1);
  }
  Activate();
  // A press outside the window closes it as the done button does; windowRect_ is the one set by
  // the last drawn options page.
  if (doneButton_.IsHovered() || !windowRect_.Contains(at.x, at.y, true)) Close();
  return true;
}

bool OptionsMenu::PageTouch(int kind, int x, int y) {
  SlideBar* sliders[] = {&musicSlider_, &soundSlider_, &speedSlider_, &joystickSlider_};
  for (SlideBar* slider : sliders) {
    if (kind == kPress) slider->OnPress(x, y);
    if (kind == kRelease) slider->OnRelease();
  }
  return true;
}

bool OptionsMenu::PageGamepadButton(int state, int button) {
  if (hotkeyPageShown_) {
    if (state == kPress && button == kButtonB) Close();
    return true;
  }
  // A held state, not a toggle: the press sets it, the release clears it, and DrawTooltips reads
  // it.
  if (button == kButtonLeftShoulder) infoHeld_ = state == kPress;
  if (state == kPress) {
    if (button == kButtonDirUp || button == kButtonDirDown || button == kButtonDirLeft ||
        button == kButtonDirRight)
      MoveSelection(button);
    if (button == kButtonA) Activate();
    if (button == kButtonB) Close();
  }
  for (int i = 0; i < GetItemCount(); ++i)
    items_[static_cast<size_t>(i)]->OnGamepadButton(state, button, i);
  return true;
}

void OptionsMenu::MoveSelection(int button) {
  const int listed = brightnessListed_ ? 1 : 0;
  const int count = GetItemCount();
  int n = selected_;
  // Each pass steps once; an inactive entry is stepped over in the same direction.
  for (int guard = 0; guard < count + 1; ++guard) {
    bool direct = false;
    if (button == kButtonDirUp) {
      n -= 1;
    } else if (button == kButtonDirDown) {
      n += 1;
    } else if (button == kButtonDirRight) {
      // A step right skips as many items as the column being left is long: 7, or 8 for the second
      // with the brightness button. Without that button the third row goes 2, 9, 16; with it 2, 9,
      // 17.
      n += listed == 1 && n >= 7 ? 8 : 7;
    } else if (n == 13 + listed) {
      // With the brightness button listed, the bottom of the second column has no equal row in the
      // first, so it goes to the last item there.
      n = 6;
      direct = true;
    } else if (n == 21 + listed) {
      // The eighth item of the third column, mute, goes to the end of the second: without the
      // brightness button a plain step back from 21 would land on 14, still in the third column.
      n = 13 + listed;
      direct = true;
    } else if (n > 13 + listed) {
      n -= 7 + listed;
    } else {
      n -= 7;
    }
    // An inactive default size button passes the selection to a neighbour in its column: to 11
    // when coming from 13, otherwise to 13. A step right from 5 thus lands on the scale button and
    // not in the third column.
    if (!direct && n == 12 && !items_[12]->IsActive()) n = selected_ == 13 ? 11 : 13;
    // There is no wrapping: a step off either end leaves the selection where it was.
    if (n < 0 || n >= count) return;
    if (items_[static_cast<size_t>(n)]->IsActive()) {
      selected_ = n;
      PlaySound(Button::kHoverSound, "", -1);
      return;
    }
  }
}

bool OptionsMenu::PageKey(int state, int key) {
  if (state != kPress) return true;
  // The waiting slot gets the key before the Escape test, so Escape then empties the slot and does
  // not close the page.
  if (hotkeyPageShown_ && pendingHotkey_ >= 0) {
    BindPendingHotkey(HotkeyInput::Key(key));
    return true;
  }
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) Close();
  return true;
}
