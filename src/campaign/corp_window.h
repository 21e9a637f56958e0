#pragma once
// The corporation's greeting when the squad lands on a new island: the headquarters picture
// grows out of a point (the screen centre) over 0.5 s, a title bar naming the corporation's
// office slides in over 0.25 s, and the CEO's welcome line plays in the radio popup, whose
// portrait sits at the picture's lower left. Continue, gamepad button 0 or a press outside the
// picture (once it has grown) closes it. A corporation without an office never opens it.
//
// The squad shows it on entering an island and forwards its input and drawing while it is open.

#include <string>

#include "battle_ui/voice_box.h"
#include "board/corporation.h"
#include "board/pawn_holder.h"
#include "core/geometry.h"
#include "core/point.h"
#include "render/anim_tracker.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"

class ImageData;

class CorpWindow : public FocusWindow, public PawnHolder {
 public:
  static constexpr float kOpenSeconds = 0.5f;
  static constexpr float kTitleSeconds = 0.25f;
  static constexpr const char* kShowSound = "/ui/map/hq_dialog_open";

  CorpWindow();
  ~CorpWindow() override;

  // Opens the window for the current corporation, growing out of `origin`.
  void Show(Point origin);
  // The run's corporation, the squad's; without one (a window outside a run's squad) the window
  // reads the corporation the campaign's link answers.
  void SetCorporation(const Corporation* current) { current_ = current; }
  void Close() override;
  void Draw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseButton(int state, int button) override;
  bool OnGamepadButton(int state, int button) override;
  float GetOpenProgress() override;

  // Where the popup's CEO portrait goes: the picture's lower left.
  virtual Point GetVoicePortraitLocation() const;
  Point GetVoiceAnchor(int id, int width) const override;

  // ---- For the tests ----
  const Rect2D& GetWindowRect() const { return windowRect; }
  const Corporation& GetCorporation() const { return corporation; }
  const std::string& GetWelcome() const { return welcome; }
  const AnimTracker& GetOpenAnim() const { return openAnim; }
  const AnimTracker& GetTitleAnim() const { return titleAnim; }
  KaijuContinue& GetContinueButton() { return continueButton; }
  // Whether Continue was drawn in the last frame.
  bool IsContinueShown() const { return continueShown; }
  VoiceBox& GetVoice() { return voice; }

 private:
  Point PictureSize() const;

  AnimTracker openAnim{kOpenSeconds, false};
  AnimTracker titleAnim{kTitleSeconds, false};
  PointF origin;
  PointF position;
  Corporation corporation;
  const Corporation* current_ = nullptr;
  ImageData* picture = nullptr;
  std::string welcome;
  VoiceBox voice;
  KaijuContinue continueButton{"victory_done"};
  Rect2D windowRect{-1, -1, 0, 0};
  Point pointer{-1, -1};
  bool continueShown = false;
};
