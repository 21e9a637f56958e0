// The main menu's frame: the title with its backdrop, entries, opening scene and version lines;
// the run-end screen and the ending when they are up; the hangar, the ambience and the owned
// windows on top.
#include <cmath>
#include <string>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "menus/main_menu.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "render/geometry_draw.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"

namespace {

constexpr GL_Color kSky(112, 139, 185, 1);
constexpr int kJapanese = 10;
// How far each backdrop layer travels in during the intro, back to front, before scaling.
constexpr int kParallax[4] = {100, 175, 400, 2000};
// The title's subtitle, beside the bar under the game's name (in the title picture's units).
const Point kSubtitleAt(225, 63);
const GL_Color kSubtitleColour(217, 199, 136, 1.0f);

std::string Text(const std::string& key) { return GetText(key, "", "", ""); }

// Both limits must be met: 1920x1080 counts as large, while 1600x768 keeps the smaller title
// scale.
bool IsLargeScreen() { return ScreenSizeX() >= 1500 && ScreenSizeY() >= 800; }

}  // namespace

void MainMenu::Draw() {
  if (!isOpen_) return;
  // An active ending owns the frame. Because DrawTitle also advances the title's trackers, the
  // title stands still meanwhile.
  if (ending_.IsActive()) {
    ending_.Draw();
    return;
  }
  // hangarAfterDiscard_ keeps the title from showing between the end of the run-end screen and the
  // opening of the hangar.
  if (!gameOverShown_ && !hangarAfterDiscard_) DrawTitle();
  if (gameOverKind_ != RunEnd::kNone || travellerChoicePending_) DrawGameOver();
  hangar_.Draw();
  if (gameOverKind_ == RunEnd::kNone && !travellerChoicePending_)
    SetAmbience(hangar_.IsOpen() ? "/ambience/amb_hanger" : "");
  for (FocusWindow* window : ownedWindows_)
    if (window->IsOpen()) window->Draw();
}

// Drawing also drives the title: it sends the entries in or out, queues the opening scene and
// opens the hangar once the entries have left, so these steps wait while the title is not drawn.
void MainMenu::DrawTitle() {
  const int w = ScreenSizeX();
  const int h = ScreenSizeY();
  const bool large = IsLargeScreen();

  stepTracker_.Update();
  transitionTracker_.Update();
  const int entries = static_cast<int>(menuButtons_.size());
  // stepIndex_ counts the entries already sent, one per finished step. With the 0.1 s steps of the
  // slide-in the eighth goes about 0.8 s after the first step started; at 8 nothing more is sent.
  if (stepTracker_.GetProgress(-1.0f) >= 1.0f && stepIndex_ < entries &&
      slideInTracker_.GetProgress(-1.0f) > 0.0f) {
    MenuButton& entry = *menuButtons_[static_cast<std::size_t>(stepIndex_)];
    if (newGameChosen_) {
      entry.SlideOut();
      // Queued in the same frame in which stepIndex_ reaches the end, so the hangar check below
      // cannot pass before the lines are waiting.
      if (stepIndex_ == entries - 1 && HasCurrentProfile() && !GetProfile("").GetOpening())
        QueueOpening();
    } else {
      entry.ResetHover();
    }
    ++stepIndex_;
    stepTracker_.Start(0.0f);
  }

  continueEntry_.SetActive(HasSave());
  DrawBackground();

  float alpha = 1.0f;
  if (newGameChosen_) alpha = 1.0f - transitionTracker_.GetProgress(-1.0f);
  GL_PushMatrix();
  GL_Scale(large ? 3.0f : 2.0f);
  if (GetLanguage() == kJapanese) {
    // The extra half scale is why the position is doubled: (50, 30) here is the same spot as (25,
    // 15) for the other picture.
    GL_Scale(0.5f);
    DrawNamedImage("main_menus/title_large_jp.png", Point(50, 30), COLOR_WHITE.WithAlpha(alpha));
  } else {
    DrawNamedImage("main_menus/title_large.png", Point(25, 15), COLOR_WHITE.WithAlpha(alpha));
  }
  GL_PopMatrix();
  // The subtitle is text of the tables, so it reads in the player's language.
  GL_PushMatrix();
  GL_Scale(large ? 3.0f : 2.0f);
  PrintString(12, Text("Title_Subtitle"), kSubtitleAt.x, kSubtitleAt.y,
              kSubtitleColour.WithAlpha(alpha));
  GL_PopMatrix();

  if (IsGamepad()) {
    // A gamepad needs a selection to start from. Without a save, -1 first becomes 0 (Continue) and
    // then moves on to New.
    if (selectedIndex_ == -1) selectedIndex_ = 0;
    if (selectedIndex_ == kEntryContinue && !HasSave()) selectedIndex_ = kEntryNew;
  }

  profileEntry_.SetShownText(
      GetText("Profile_Button_Text",
              HasCurrentProfile() ? GetProfile("").GetName() : Text("Profile_None"), "", ""));

  int top = (large ? 135 : 60) + 150;
  bool moving = false;
  for (int i = 0; i < entries; ++i) {
    MenuButton& entry = *menuButtons_[static_cast<std::size_t>(i)];
    // The last three entries form a second group, measured from the bottom. Outside touch mode at
    // height 720 they start at 585, 637 and 674 and end at 704, 16 pixels above the edge; 165
    // leaves the same 16 for the taller touch entries.
    if (i == kEntryProfile) top = h - (IsTouchMode() ? 165 : 135);
    entry.SetSelected(i == selectedIndex_);
    entry.PlaceAt(top);
    entry.DrawSliding();
    top += entry.GetRect().h + 7;
    const float s = entry.GetSlideProgress();
    // An entry sliding out stops counting once it is past halfway, so the hangar need not wait for
    // the last of the movement.
    if (s > 0.5f && s < 1.0f) moving = true;
  }

  voiceBox_.Update();
  voiceBox_.Draw();
  if (!moving && !hangar_.IsOpen() && newGameChosen_ && !voiceBox_.IsActive() &&
      stepIndex_ >= entries)
    OpenHangar();

  SetTextLanguage(1);
  const int font = g_FontControl.GetFontStyle("Copyright", 0);
  PrintStringRight(font, Point(w - 15, h - 25), std::string("ZUD ") + " v. " + GetVersionString(),
                   COLOR_WHITE);
  SetTextLanguage(0);
  // The maker line reads in the player's language.
  PrintStringCentered(g_FontControl.GetFontStyle("Copyright", 0),
                      Point(w / 2, h - (IsTouchMode() ? 40 : 25)), Text("Title_Maker_Line"),
                      COLOR_WHITE);
}

void MainMenu::DrawBackground() {
  introTracker_.Update();
  const float intro = introTracker_.GetProgress(-1.0f);
  // The test on active covers the moment just after the start, when progress is still 0; without
  // it the sound and both trackers would start over. 0.35 of the 3 s intro is 1.05 s.
  if (intro > 0.35f && slideInTracker_.GetProgress(-1.0f) <= 0.0f && !slideInTracker_.active) {
    PlaySound("/ui/general/main_menu_in_left", "", -1);
    slideInTracker_.Start(0.0f);
    stepTracker_.Start(0.0f);
  }
  slideInTracker_.Update();

  const int w = ScreenSizeX();
  const int h = ScreenSizeY();
  DrawRect2D(Rect2D(0, 0, w, h), kSky);
  if (backgroundLayers_.size() < 4) return;
  const ImageData* front = backgroundLayers_[3];
  const int frontHeight = front && front->texture ? front->texture->height : 0;
  // A whole-number scale that leaves at least 50 picture pixels above the front layer: a front
  // picture 310 high gives 1080 / 360 = 3 at height 1080. Lower screens, or a missing front
  // picture, get 2.
  backgroundScale_ = h < 1080 || frontHeight <= 0 ? 2 : h / (frontHeight + 50);
  const float scale = static_cast<float>(backgroundScale_);

  for (int i = 0; i < 4; ++i) {
    const ImageData* layer = backgroundLayers_[static_cast<std::size_t>(i)];
    if (layer == nullptr || layer->texture == nullptr) continue;
    const int lw = static_cast<int>(std::lround(layer->texture->width * scale));
    const int lh = static_cast<int>(std::lround(layer->texture->height * scale));
    const int y = h - lh;
    // Layers come to rest against the right edge. Halfway through the intro at scale 2, the front
    // layer is still 2000 pixels away from its place and the rearmost 100.
    const int x =
        (w - lw) + static_cast<int>((1.0f - intro) * scale * static_cast<float>(kParallax[i]));
    layerPositions_[static_cast<std::size_t>(i)] = Point(x, y);
    auto drawAt = [&](int at) {
      GL_PushMatrix();
      GL_Translate(Point(at, y));
      GL_Scale(scale);
      layer->Render(0, 0, false, COLOR_WHITE);
      GL_PopMatrix();
    };
    if (i == 3) {
      drawAt(x);
      cinematicOrigin_ = Point(x, y);
      if (x < w && !frontLayerSoundPlayed_) {
        frontLayerSoundPlayed_ = true;
        PlaySound("/ui/general/main_menu_in_right", "", -1);
      }
      continue;
    }
    if (lw <= 0) continue;
    // Rounded up to span the screen, plus one while the first copy's left edge is inside it. On a
    // 1920 screen an 800 wide layer still shifted by 800 stands at 1920; three copies would reach
    // only to 320, the fourth reaches -480.
    const int copies = (w + lw - 1) / lw + (x > 0 ? 1 : 0);
    for (int k = 0; k < copies; ++k) drawAt(x - k * lw);
  }
}

void MainMenu::QueueOpening() {
  const std::string artificial = VoiceBox::FitPlateName(Text("Pilot_Artificial_Name"), 1);
  const std::string original = VoiceBox::FitPlateName(Text("Pilot_Original_Name"), 2);
  auto at = [&](int dx, int dy) {
    return Point(cinematicOrigin_.x + static_cast<int>(std::lround(dx * backgroundScale_)),
                 cinematicOrigin_.y + static_cast<int>(std::lround(dy * backgroundScale_)));
  };
  ImageData* first = gResourceControl.GetImage("portraits/pilots/Pilot_Artificial.png");
  ImageData* second = gResourceControl.GetImage("portraits/pilots/Pilot_Original.png");
  voiceBox_.SetFlag(true);
  for (int line = 1; line <= 3; ++line)
    voiceBox_.AddLine("Cinematic_Opening_" + std::to_string(line), first, at(0, 0), at(254, 0),
                      artificial);
  for (int line = 4; line <= 5; ++line)
    voiceBox_.AddLine("Cinematic_Opening_" + std::to_string(line), second, at(-25, 100),
                      at(155, 150), original);
  // Marked as soon as the lines are queued, so a scene that is cut short does not come back at the
  // next new game.
  GetProfile("").SetOpening(true);
}
