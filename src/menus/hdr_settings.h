#pragma once
// The brightness calibration window of displays with an extended brightness range: a
// calibration picture and one slider, stored as the setting "paper_white" (0 to 1000) and
// handed to the display every drawn frame. The slider starts at the display's default white
// level and keeps its place for the life of the window; it never reads the stored value back.
// The options window owns the only one and hands it all drawing and input while it is open.

#include <vector>

#include "core/geometry.h"
#include "text/text_label.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"
#include "ui/options_item.h"
#include "ui/slide_bar.h"

class HDRSettings : public FocusWindow {
 public:
  static constexpr const char* kPicture = "main_menus/calibration.png";

  HDRSettings();

  void Open() override;
  // Saves the settings.
  void Close() override;
  // Closes first (the frame is still drawn) when the extended output is off.
  void Draw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseButton(int state, int button) override;
  bool OnGamepadButton(int state, int button) override;
  bool OnKey(int state, int key) override;
  // The gamepad's confirm: closes while a control is highlighted.
  void Activate();

  // What the display answers; the only place the window asks it (the slider's start is the
  // display's default white level, read at construction).
  virtual bool HasExtendedDisplay();
  virtual bool IsExtendedOutputOn();
  virtual void ApplyWhiteLevel(float fraction);

  int GetSelected() const { return selected_; }
  const Rect2D& GetWindowRect() const { return windowRect_; }
  SlideBar& GetSlider() { return brightnessSlider_; }
  KaijuContinue& GetDoneButton() { return doneButton_; }

 private:
  std::vector<OptionsItem*> items_;
  Rect2D windowRect_{-1, -1, 0, 0};
  BoxRef hdrBox_{"escape_hdr_box"};
  int selected_ = 0;
  SlideBar brightnessSlider_{Point(0, 0)};
  KaijuContinue doneButton_{"victory_done"};
};
