/*
 * Greets the player with a corporation's headquarters picture, title bar, Continue button and
 * spoken welcome. Show copies the corporation and starts both animations, but Draw advances them:
 * it grows the picture first, then widens the title, then starts the voice line. Draw also stores
 * the window rectangle and the Continue flag that the press handler tests, so input is judged by
 * the last drawn frame. While open, the window consumes the mouse and gamepad events it is handed;
 * while closed, it declines them.
 */
#include "campaign/corp_window.h"

#include <utility>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/campaign_link.h"
#include "campaign/island_map.h"
#include "core/colors.h"
#include "core/engine_link.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "sound/sound.h"
#include "text/print.h"
#include "text/text_tables.h"

namespace {

constexpr const char* kTitleBar = "ui/combat/turn_box.png";
constexpr int kTitleHeight = 55;
const Point kTitleBarAt(2, 35);
constexpr int kTitleY = 45;
constexpr int kTitleFont = 18;

}  // namespace

CorpWindow::CorpWindow() = default;

CorpWindow::~CorpWindow() = default;

// The corporation is copied before the office check, so a call that opens nothing still replaces
// the stored one.
void CorpWindow::Show(Point at) {
  corporation = current_ ? *current_ : EngineLink<CampaignLink>::Get().GetCurrentCorporation();
  if (corporation.office.empty()) return;
  picture = gResourceControl.GetImage("ui/corps/" + corporation.office + ".png");
  openAnim.SetEase(0.25f, 0.15f);
  openAnim.Start(0.0f);
  titleAnim.Start(0.0f);
  origin = PointF(static_cast<float>(at.x), static_cast<float>(at.y));
  voice.ResetAnimations();
  voice.SetPawnHolder(this);
  // The record holds the line in the language the run started in; the player may have changed
  // language since, so the line is read again from the CEO's personality.
  welcome = corporation.welcome;
  if (!welcome.empty() && !corporation.ceo_personality.empty())
    welcome = CallLuaFunction<std::string>(
        gActiveLua, "GetPilotDialog", corporation.ceo_personality, std::string("Welcome_Message"));
  // Cleared so that a flag left from an earlier showing cannot make Continue pressable before this
  // one has grown.
  continueShown = false;
  PlaySound(kShowSound, "", -1);
  SetSilent(true);
  FocusWindow::Open();
}

void CorpWindow::Close() {
  if (!isOpen_) return;
  PlaySound(kCloseSound, "", -1);
  FocusWindow::Close();
}

float CorpWindow::GetOpenProgress() { return openAnim.GetProgress(-1.0f); }

// Without a picture or texture the size is zero, which the layout in Draw accepts.
Point CorpWindow::PictureSize() const {
  if (!picture || !picture->texture) return Point(0, 0);
  return Point(picture->texture->width, picture->texture->height);
}

// Measured from the final position, not the growing one, so the portrait stays put during the
// opening. With a picture 600 high it sits 450 below the top edge.
Point CorpWindow::GetVoicePortraitLocation() const {
  return Point(position) + Point(25, PictureSize().y - 150);
}

Point CorpWindow::GetVoiceAnchor(int /*id*/, int /*width*/) const {
  return GetVoicePortraitLocation();
}

void CorpWindow::Draw() {
  if (!isOpen_) return;
  openAnim.Update();
  const float p = openAnim.GetProgress(-1.0f);
  const Point size = PictureSize();
  const Point screen = GetScreenSize();
  // Centred anew each frame, so the window follows a change of screen size.
  position = PointF(static_cast<float>(screen.x / 2 - size.x / 2),
                    static_cast<float>(screen.y / 2 - size.y / 2));
  // Slides the corner from the origin to its final place: from x 640 to 340, a progress of 0.5
  // gives 490.
  const PointF drawn(origin.x + (position.x - origin.x) * p,
                     origin.y + (position.y - origin.y) * p);
  const Point corner(drawn);
  if (picture && p > 0.0f) picture->RenderScaled(p, corner, false, COLOR_WHITE);
  const Point at(position);
  windowRect = Rect2D(at.x, at.y, size.x, size.y);

  const bool grown = !openAnim.active;
  continueShown = grown;
  if (grown) {
    // Show has already started this animation, but it is first updated here, so the title waits
    // for the picture.
    titleAnim.Update();
    const Rect2D button = continueButton.GetRect();
    continueButton.SetPosition(windowRect.x + windowRect.w - button.w,
                               windowRect.y + windowRect.h - 1);
    continueButton.SetGamepadGlyph(IsGamepad());
    continueButton.Draw();

    const float t = titleAnim.GetProgress(-1.0f);
    ImageData* bar = gResourceControl.GetImage(kTitleBar);
    // At half progress a picture 600 wide gives 299. A missing picture gives zero or less, and the
    // bar is skipped.
    const int barWidth = static_cast<int>(t * static_cast<float>(size.x - 2));
    if (bar && barWidth > 0)
      bar->RenderStretched(at + kTitleBarAt, Point(barWidth, kTitleHeight), COLOR_WHITE);
    const std::string name = GetText(corporation.name, "", "", "");
    PrintStringCentered(kTitleFont, at + Point(size.x / 2, kTitleY),
                        GetText("Island_Office", name, "", ""), GL_Color(255, 255, 255, t));
  }

  voice.SetWidthOverride(size.x - 200);
  if (grown && !titleAnim.active && !voice.IsActive() && !welcome.empty())
    voice.ShowCeoText(welcome);
  voice.Update();
  voice.Draw();
}

bool CorpWindow::OnMouseMove(int x, int y) {
  if (!isOpen_) return false;
  // Kept because a button event carries no coordinates.
  pointer = Point(x, y);
  continueButton.OnMouseMove(x, y);
  return true;
}

bool CorpWindow::OnMouseButton(int state, int button) {
  if (!isOpen_) return false;
  if (state != kPress || button != kLeftButton) return true;
  // Continue counts once it is drawn. A press on it that also lies outside the picture closes
  // the window once.
  if (continueShown && continueButton.IsHovered()) {
    Close();
    return true;
  }
  // The rectangle has its full size even during growth, so presses outside it are ignored until
  // the animation ends.
  if (!openAnim.active && !windowRect.Contains(pointer.x, pointer.y, true)) Close();
  return true;
}

bool CorpWindow::OnGamepadButton(int state, int button) {
  if (!isOpen_) return false;
  // Unlike the mouse, this also closes a window that is still growing.
  if (state == kPress && button == 0) Close();
  return true;
}
