#pragma once
// The options window: one page of controls in four sections (gameplay, video, gamepad, sound),
// each bound to a setting or to the current profile, and the buttons that open the language
// window, the brightness window and the hotkey page. The root object builds it with itself,
// opens it from the main menu, the in-game menu and an Escape the title did not take, offers it
// every input while it is open and draws it over the screen.
//
// Sliders and value buttons write their settings as they change; the file is written when the
// window closes (and by the two sub-windows when they close). The language window and the
// brightness window stand on this window's own stack over its page: while one is open it takes
// all of this window's drawing and every event before the page.

#include <memory>
#include <string>
#include <vector>

#include "app/languages.h"
#include "core/geometry.h"
#include "menus/hdr_settings.h"
#include "menus/language_menu.h"
#include "text/text_label.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"
#include "ui/options_item.h"
#include "ui/screen_stack.h"
#include "ui/slide_bar.h"
#include "ui/toggle_box.h"

class OptionsMenu : public FocusWindow {
 public:
  OptionsMenu();

  void Open() override;
  // On the hotkey page only returns to the main page.
  void Close() override;
  void Draw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseButton(int state, int button) override;
  bool OnTouch(int kind, int x, int y) override;
  bool OnTouchMove(int x, int y) override;
  bool OnGamepadButton(int state, int button) override;
  bool OnKey(int state, int key) override;

  // Performs the clicked or highlighted control: a left press and the gamepad's A.
  void Activate();
  void OpenLanguageMenu();
  void OpenBrightnessWindow();

  // What the tests and the whole-program checks read.
  int GetItemCount() const { return static_cast<int>(items_.size()); }
  OptionsItem& GetItem(int index) { return *items_[static_cast<size_t>(index)]; }
  int GetSelected() const { return selected_; }
  const Rect2D& GetWindowRect() const { return windowRect_; }
  bool IsHotkeyPageShown() const { return hotkeyPageShown_; }
  // The hotkey page: button b stands for entry b mod 23 and slot b / 23 (0 primary, 1
  // secondary); the pending button waits for a key (-1 none).
  KaijuButton& GetHotkeyButton(int b) { return *hotkeyButtons_[static_cast<size_t>(b)]; }
  KaijuButton& GetResetHotkeysButton() { return resetHotkeysButton_; }
  KaijuButton& GetConfirmHotkeysButton() { return confirmHotkeysButton_; }
  Rect2D GetHotkeyBoxRect() const { return hotkeyBox_.GetRect(); }
  int GetPendingHotkey() const { return pendingHotkey_; }
  // The text a key button shows: the key's, or the English waiting prompt.
  std::string GetHotkeyButtonText(int b) const;
  int GetScaleValue() const { return scaleValue_; }
  bool IsBrightnessButtonListed() const { return brightnessListed_; }
  LanguageMenu& GetLanguageMenu() { return languageMenu_; }
  HDRSettings& GetBrightnessWindow() { return brightnessWindow_; }
  KaijuButton& GetHotkeysButton() { return hotkeysButton_; }
  KaijuButton& GetGamepadModeButton() { return gamepadModeButton_; }
  KaijuContinue& GetDoneButton() { return doneButton_; }
  SlideBar& GetSoundSlider() { return soundSlider_; }
  SlideBar& GetMusicSlider() { return musicSlider_; }
  ToggleBox& GetMuteBox() { return muteBox_; }

 private:
  void SyncControls();
  void LayOut(int x, int y, int cw);
  void WriteSliders();
  void DrawSectionTabs(int x, int y, int w, int h, int cw);
  void DrawControls(int x, int cw);
  void DrawTooltips();
  void DrawHotkeyPage();
  void OnHotkeyPageMouseButton(int state);
  // The waiting slot takes the key or mouse button; Escape or back empties it.
  void BindPendingHotkey(HotkeyInput input);
  // The page's own drawing and input, below the sub-windows; the page takes every event.
  void DrawPage();
  bool PageMouseButton(int state, int button);
  bool PageKey(int state, int key);
  bool PagePointerMove(int x, int y);
  bool PageGamepadButton(int state, int button);
  bool PageTouch(int kind, int x, int y);
  void MoveSelection(int button);
  // The column of entry i: 0 gameplay, 1 video, 2 gamepad and sound.
  int ColumnOf(int index) const;
  bool AnySliderDragged() const;

  std::vector<OptionsItem*> items_;
  Rect2D windowRect_{-1, -1, 0, 0};
  BoxRef optionsBox_{"escape_options_box"};
  BoxRef hotkeyBox_{"escape_hotkeys_box"};
  SlideBar musicSlider_{Point(0, 0)};
  SlideBar soundSlider_{Point(0, 0)};
  SlideBar speedSlider_{Point(0, 0)};
  SlideBar joystickSlider_{Point(0, 0)};
  ToggleBox fullscreenBox_{"Toggle_Fullscreen", Point(0, 0)};
  ToggleBox frameLimitBox_{"Toggle_Framelimit", Point(0, 0)};
  ToggleBox gridBox_{"Toggle_Grid", Point(0, 0)};
  ToggleBox shakeBox_{"Toggle_Screenshake", Point(0, 0)};
  ToggleBox stretchBox_{"Toggle_Stretch", Point(0, 0)};
  ToggleBox timerBox_{"Toggle_Timer", Point(0, 0)};
  ToggleBox colorblindBox_{"Toggle_Colorblind", Point(0, 0)};
  ToggleBox largeFontBox_{"Toggle_Large", Point(0, 0)};
  ToggleBox tipsBox_{"Toggle_Tips", Point(0, 0)};
  ToggleBox muteBox_{"Toggle_Mute", Point(0, 0)};
  ToggleBox confirmToggle_{"Toggle_Confirm", Point(0, 0)};
  ToggleBox snapBox_{"Toggle_Snap", Point(0, 0)};
  ToggleBox rumbleBox_{"Toggle_Rumble", Point(0, 0)};
  KaijuButton languageButton_{std::string("escape_language")};
  KaijuButton hotkeysButton_{std::string("escape_hotkeys")};
  KaijuButton defaultSizeButton_{std::string("escape_default")};
  KaijuButton scaleButton_{std::string("escape_scale")};
  KaijuButton gamepadTypeButton_{std::string("escape_scale")};
  KaijuButton gamepadModeButton_{std::string("escape_scale")};
  KaijuButton brightnessButton_{std::string("escape_hdr")};
  std::vector<std::unique_ptr<KaijuButton>> hotkeyButtons_;
  KaijuButton resetHotkeysButton_{Rect2D()};
  KaijuButton confirmHotkeysButton_{Rect2D()};
  KaijuContinue doneButton_{"victory_done"};
  float fade_ = 0.0f;
  bool hotkeyPageShown_ = false;
  int scaleAtOpen_ = 5;
  int scaleValue_ = 5;
  int pendingHotkey_ = -1;
  int selected_ = 0;
  bool infoHeld_ = false;
  bool brightnessListed_ = false;
  LanguageMenu languageMenu_{true};
  HDRSettings brightnessWindow_;

  // The page at the bottom of the stack.
  class PageLayer : public Screen {
   public:
    explicit PageLayer(OptionsMenu& menu) : menu_(menu) {}
    void Draw() override { menu_.DrawPage(); }
    bool OnMouseButton(int state, int button) override {
      return menu_.PageMouseButton(state, button);
    }
    bool OnKey(int state, int key) override { return menu_.PageKey(state, key); }
    bool OnPointerMove(int x, int y) override { return menu_.PagePointerMove(x, y); }
    bool OnGamepadButton(int state, int button) override {
      return menu_.PageGamepadButton(state, button);
    }
    bool OnTouch(int kind, int x, int y) override { return menu_.PageTouch(kind, x, y); }

   private:
    OptionsMenu& menu_;
  };
  // A sub-window over the page: it stands there while open, draws in the page's place and takes
  // every event, the release of the press that opened it too.
  class SubWindowLayer : public WindowScreen {
   public:
    explicit SubWindowLayer(FocusWindow& window) : WindowScreen(window, false) {}
    void Draw() override { window_.Draw(); }
  };
  PageLayer pageLayer_{*this};
  SubWindowLayer brightnessLayer_{brightnessWindow_};
  SubWindowLayer languageLayer_{languageMenu_};
  ScreenStack windows_;
};
