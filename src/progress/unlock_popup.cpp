// The unlock pop-up of the achievement record: the notices of new achievements and pilots,
// one at a time at the top right of the screen.
#include <algorithm>
#include <string>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "progress/ach_button.h"
#include "progress/achievement_record.h"
#include "progress/overlay_helper.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/tooltip.h"
#include "ui/tooltip_shadow.h"
#include "ui/ui_box.h"
#include "ui/window_header.h"

namespace {

constexpr float kNoticeSeconds = 4.0f;
constexpr int kTop = 60;
constexpr int kHeight = 95;

}  // namespace

void AchievementRecord::UpdatePopupHover(int x, int y) {
  // Tests against the box laid out by the latest DrawUnlockPopup, so a hover follows the notice as
  // last drawn.
  popupHovered_ = popupRect_.Contains(x, y, false);
}

// One call draws one frame of the front notice and then advances its timer. An entry leaves its
// queue only when the timer runs out, and the following call starts the next one.
void AchievementRecord::DrawUnlockPopup() {
  // A new batch of unlocks reaches ZUD Galaxy's store once.
  if (!unlockQueue_.empty() && !popupShowing_) OverlayHelper::StoreStatsAndAchievements();
  if (unlockQueue_.empty() && pilotQueue_.empty()) {
    popupShowing_ = false;
    return;
  }

  // An inactive timer means that no notice is up. Pilots go before achievements, and the choice is
  // kept for the whole notice, so a pilot queued during an achievement notice waits its turn.
  if (!popupTimer_.active) {
    popupIsPilot_ = !pilotQueue_.empty();
    popupTimer_.SetDuration(kNoticeSeconds);
    popupTimer_.Start(0.0f);
    PlaySound("/ui/general/achievement", "", -1);
  }
  std::vector<std::string>& queue = popupIsPilot_ ? pilotQueue_ : unlockQueue_;
  if (queue.empty()) {
    // The notice's own entry went while it showed: the next one starts afresh.
    popupTimer_.Stop(false);
    popupShowing_ = !unlockQueue_.empty();
    return;
  }

  // Of the 4 seconds, the first 0.3 (0.075 x 4) fade in and the last 0.3 fade out. The tint pushed
  // next must be popped below, so the early returns stay above it.
  const float alpha = popupTimer_.GetFadeInOut(0.075f, 0.925f);
  GL_PushTint(GL_Color(1, 1, 1, alpha));

  const std::string id = queue.front();
  std::string title;
  std::string description;
  if (popupIsPilot_) {
    title = ::GetText("Achievement_Text_Pilot", "", "", "");
  } else {
    title = ::GetText("Ach_" + id + "_Title", "", "", "");
    description = ::GetText("Ach_" + id + "_Text", "", "", "");
  }

  int font = g_FontControl.GetFontStyle("TooltipTitle", 0) + 2;
  if (!IsLargeFont()) font += 3;
  const int w = static_cast<int>(GetTextSize(font, 1000, title).x);
  const int u = std::max(w, 180);
  // The right edge stays 15 pixels from the screen's edge for any title. A title 100 wide gives u
  // = 180 and a box 310 wide that starts 325 from that edge.
  popupRect_ = Rect2D(ScreenSizeX() - u - 145, kTop, u + 130, kHeight);

  DrawUiRect(popupRect_);
  DrawTooltipShadow(popupRect_);
  DrawWindowHeader(
      popupRect_,
      ::GetText(popupIsPilot_ ? "Achievement_Header_Pilot" : "Achievement_Header", "", "", ""), "",
      0);

  // The picture and the title form one group, w + 80 wide, centred in the box.
  const int left = popupRect_.w / 2 - (w + 80) / 2;
  // With a title 100 wide the group is 180 wide in the 310 box, so left is 155 - 90 = 65.
  const Point picture(popupRect_.x + left, kTop + 15);
  if (popupIsPilot_) {
    if (ImageData* portrait = gResourceControl.GetImage("portraits/pilots/" + id + ".png"))
      portrait->Render(picture, false, COLOR_WHITE);
    DrawRectOutline(picture, Point(63, 63), 2, COLOR_BLUE_LIGHT, COLOR_NONE);
  } else {
    AchButton button(id);
    button.SetPosition(picture.x, picture.y);
    button.DrawAchievement(AchLook::kProgress, 1);
  }
  PrintStringAt(font, Point(popupRect_.x + left + 80, kTop + 35), title, COLOR_WHITE);

  // Advancing after the drawing keeps the front entry in place until its last frame is drawn.
  popupTimer_.Update();
  if (!popupTimer_.active) {
    popupTimer_.Stop(false);
    queue.erase(queue.begin());
  }
  GL_PopTint();

  // Drawn after the tint is popped, so the tooltip does not fade with the box. Pilot notices leave
  // the description empty and get none.
  if (popupHovered_ && !description.empty())
    ::DrawTooltip(Point(popupRect_.x, kTop + kHeight + 10), description, "", 0, COLOR_WHITE);
  // Stays true between the notices of one batch, which keeps the store call above from repeating
  // until the achievement queue has emptied.
  popupShowing_ = !unlockQueue_.empty();
}
