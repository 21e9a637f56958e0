/*
 * Holds the reputation and core counts and draws them as two icon counters in the top bar.
 * AddReputation and AddCores change a count and, on a gain, start that counter's pop; Draw
 * advances the pops and the alert, so they move on as frames are drawn. OnMouseMove stores the
 * hover flags, and Draw combines them with its focus argument to choose colours and the tooltip.
 */
#include "upgrade/reputation_meter.h"

#include <algorithm>

#include "app/settings.h"
#include "board/campaign_link.h"
#include "core/colors.h"
#include "core/engine_link.h"
#include "core/geometry.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_lookups.h"
#include "sound/sound.h"
#include "ui/mouse.h"
#include "units/effect.h"

namespace {

constexpr int kQuestReputation = 3;  // the quest tracker's QUEST_REPUTATION

const char* const kStarsIcon = "ui/strategy/icon_stars.png";
const char* const kCoresIcon = "ui/strategy/icon_cores.png";

// The hover rectangles, from their anchors.
Rect2D RepRect() {
  const Point at = GetImageLoc("bank_rep_meter");
  return Rect2D(at.x - 40, at.y - 28, 90, 61);
}
Rect2D CoresRect() {
  const Point at = GetImageLoc("cores");
  return Rect2D(at.x - 60, at.y - 30, 105, 61);
}

// The icon again, grown 2.5 times over the pop and fading out, centred on `centre`.
void DrawPop(AnimTracker& pop, const char* icon, Point centre) {
  if (!pop.active) return;
  pop.Update();
  const float p = pop.GetProgress(-1.0f);
  const ImageData* image = gResourceControl.GetImage(icon);
  if (image == nullptr || image->texture == nullptr) return;
  const float scale = 2.5f * p;
  // The drawn size is needed to keep the icon centred: a texture 40 wide at p = 0.5 has scale
  // 1.25, so w is 50 and drawing starts 25 left of the centre.
  const int w = static_cast<int>(static_cast<float>(image->texture->width) * scale);
  const int h = static_cast<int>(static_cast<float>(image->texture->height) * scale);
  image->RenderScaled(scale, Point(centre.x - w / 2, centre.y - h / 2), false,
                      COLOR_WHITE.WithAlpha(1.0f - p));
}

// Added to an icon's corner to reach its centre. Without an image or texture it gives (0, 0), and
// DrawPop draws nothing in that case either.
Point IconHalf(const char* icon) {
  const ImageData* image = gResourceControl.GetImage(icon);
  if (image == nullptr || image->texture == nullptr) return Point(0, 0);
  return Point(image->texture->width / 2, image->texture->height / 2);
}

}  // namespace

ReputationMeter::ReputationMeter() { alert.SetDuration(kFirstAlertSeconds); }

void ReputationMeter::AddReputation(int amount) {
  if (amount == 0) return;
  // With 2 held, a change of -5 gives max(0, -3) = 0, and that 0 is what the tracker is told.
  reputation = std::max(0, reputation + amount);
  if (amount > 0) {
    repGain.Start(0.0f);
    PlaySound("/ui/map/gain_reputation", "", 0);
  }
  EngineLink<CampaignLink>::Get().SetQuestProgress(kQuestReputation, reputation);
}

void ReputationMeter::AddCores(int amount) {
  cores += amount;
  if (amount > 0) {
    PlaySound("/ui/map/gain_core", "", 0);
    coreGain.Start(0.0f);
  }
  if (cores < 0) cores = 0;
}

void ReputationMeter::ShowCoresAlert() {
  if (cores <= 0) return;
  // The point leaves out the phone offset because Draw translates the whole alert by it.
  alert.SetAlert("Alert_Cores", GetImageLoc("cores") + Point(0, 75), false);
  alert.SetDuration(kAlertSeconds);
}

void ReputationMeter::OnMouseMove(int x, int y) {
  const bool wasRep = repHovered;
  const bool wasCores = coresHovered;
  // Both flags are updated before the sound test, so moving straight from one counter to the other
  // plays one sound, and moving about inside a counter plays none.
  repHovered = RepRect().Contains(x, y, false);
  coresHovered = CoresRect().Contains(x, y, false);
  if ((repHovered && !wasRep) || (coresHovered && !wasCores))
    PlaySound("/ui/general/highlight_button", "", 0);
}

void ReputationMeter::Draw(int focus) {
  const Point offset = IsPhoneUI() ? Point(0, 5) : Point(0, 0);
  const bool repLit = focus == 0 || repHovered;
  const bool coresLit = focus == 1 || coresHovered;
  const Point repAt = GetImageLoc("bank_rep_meter") + offset;
  const Point coresAt = GetImageLoc("cores") + offset;

  DrawIconCount(repLit ? COLOR_YELLOW : COLOR_WHITE, repAt, kStarsIcon, reputation);
  const Point coresCorner =
      DrawIconCount(coresLit ? COLOR_YELLOW : COLOR_WHITE, coresAt, kCoresIcon, cores);

  DrawPop(coreGain, kCoresIcon, coresCorner + IconHalf(kCoresIcon));
  DrawPop(repGain, kStarsIcon, repAt + IconHalf(kStarsIcon));

  for (const char* line : {"bankline1", "bankline2"}) {
    const Point from = GetImageLoc(line) + offset;
    GL_DrawRect(false, static_cast<float>(from.x), static_cast<float>(from.y), 2.0f, 25.0f,
                COLOR_BLUE_LIGHT, COLOR_BLUE_LIGHT);
  }

  alert.Update();
  GL_PushMatrix();
  GL_Translate(offset);
  alert.Draw();
  GL_PopMatrix();

  // Rebuilt on each draw. When both counters are lit, say focus 1 with the pointer over
  // reputation, the reputation tooltip wins.
  shownTooltip_.clear();
  if (repLit) {
    shownTooltip_ = "Reputation";
    gMouse.SetTooltipKey(repAt + Point(5, 45), shownTooltip_);
  } else if (coresLit) {
    shownTooltip_ = "Cores";
    gMouse.SetTooltipKey(coresAt + Point(5, 45), shownTooltip_);
  }
}
