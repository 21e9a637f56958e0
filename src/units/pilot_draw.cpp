// A pilot on screen: the portrait pictures of a pilot type, the animated portrait (blinks,
// looks and glares, and a glitch while the pilot's unit is near death), the pilot information
// box with its sections, the tooltip of a skill slot and the experience line.

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "core/random.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/mouse.h"
#include "ui/tooltip.h"
#include "ui/tooltip_shadow.h"
#include "ui/window_header.h"
#include "units/pilot.h"

namespace {

// The values index both the path table below and Pilot::sharedPortraits, so the enum and the table
// must keep the same order.
enum { kPilotPlaceholder = 0, kEnemyPlaceholder = 1, kPortraitBack = 2, kSwirlBack = 3 };
const char* const kSharedPortraits[4] = {
    "portraits/pilots/pilot_todo.png", "portraits/enemy/enemy_todo.png",
    "portraits/pilots/back_1.png", "ui/hangar/small_swirl.png"};

// These two are OpenGL's own numbers for GL_GREATER and GL_EQUAL. Reference and mask are the same
// single bit, 32, so the portrait clipping leaves the other stencil bits out of its comparison.
constexpr unsigned kStencilGreater = 0x0204;
constexpr unsigned kStencilEqual = 0x0202;
constexpr int kStencilRef = 32;
constexpr unsigned kStencilMask = 32;

constexpr int kIdFont = 9;
constexpr int kSectionFont = 12;
constexpr int kArabic = 17;

constexpr GL_Color kBoxFill(13, 15, 23, 1);
constexpr GL_Color kBoxOutline(217, 199, 136, 1);
constexpr GL_Color kSectionColour(73, 92, 121, 1);

std::string Text(const std::string& key, const std::string& a = "", const std::string& b = "") {
  return GetText(key, a, b, "");
}

// INT_MAX as the wrap width keeps the text on one line, so this is its full unwrapped width, with
// the fraction cut off.
int Width(int font, const std::string& text) {
  return static_cast<int>(GetTextSize(font, INT_MAX, text).x);
}

// Compares pointers, not contents. The null check comes first because the shared entries are null
// too until they are loaded.
bool IsPlaceholder(const ImageData* image) {
  return image && (image == Pilot::sharedPortraits[kPilotPlaceholder] ||
                   image == Pilot::sharedPortraits[kEnemyPlaceholder]);
}

bool Has(const ImageData* image) { return image && !image->missing; }

}  // namespace

std::array<ImageData*, 4> Pilot::sharedPortraits = {};

void Pilot::LoadSharedPortraits() {
  // The first entry stands for the whole set, since all four are filled together; repeated calls
  // cost only this test.
  if (sharedPortraits[kPilotPlaceholder]) return;
  for (int i = 0; i < 4; ++i) sharedPortraits[i] = gResourceControl.GetImage(kSharedPortraits[i]);
}

// Looks for the main picture in the normal folder, then the advanced one, then takes a shared
// placeholder. The shared set is loaded first so that a placeholder exists to fall back on. The
// other three pictures have no fallback, and the drawing code tests them with Has.
void Pilot::SetPortrait(const std::string& path, int flag) {
  portrait_ = path;
  portraitFlag_ = flag;
  LoadSharedPortraits();
  portrait = gResourceControl.GetImage("portraits/" + path + ".png");
  portrait2 = gResourceControl.GetImage("portraits/" + path + "_2.png");
  if (portrait->missing)
    portrait = gResourceControl.GetImage("advanced/portraits/" + path + ".png");
  portraitBlink = gResourceControl.GetImage("portraits/" + path + "_blink.png");
  portraitGlare = gResourceControl.GetImage("portraits/" + path + "_glare.png");
  // Tests again because the advanced picture may have replaced the first one. Any non-zero flag
  // picks the enemy placeholder.
  if (portrait->missing)
    portrait = sharedPortraits[flag != 0 ? kEnemyPlaceholder : kPilotPlaceholder];
}

// Kind 2 takes the swirl, kind 1 the normal back in grey, and any other value the normal back in
// colour.
void DrawPortraitBack(Point at, int scale, int kind) {
  Pilot::LoadSharedPortraits();
  const ImageData* back = Pilot::sharedPortraits[kind == 2 ? kSwirlBack : kPortraitBack];
  if (kind == 1)
    back->RenderGrayScaled(at, scale);
  else
    back->RenderScaled(static_cast<float>(scale), at, false, COLOR_WHITE);
}

void Pilot::DrawPortrait(Point at, int scale) {
  if (!portrait) return;
  portrait->RenderScaled(static_cast<float>(scale), at, false, COLOR_WHITE);
  // A placeholder looks the same for every pilot, so the id is printed on it. A 60 by 60 picture
  // at scale 2 puts the id 60 right of and 100 below the corner.
  if (!IsPlaceholder(portrait)) return;
  const int w = static_cast<int>(std::lround(portrait->texture->width * scale));
  const int h = static_cast<int>(std::lround(portrait->texture->height * scale));
  PrintStringCentered(kIdFont, Point(at.x + w / 2, at.y + h - 20), id_, COLOR_WHITE);
}

// Rolls one slice for each 20-row band, which spreads the four slices over the picture. A slice
// may run past its band: in band 20, a top of 35 and a height of 8 end at row 43.
void Pilot::RollGlitchSlices() {
  glitchSlices.clear();
  for (int band = 0; band < 80; band += 20) {
    GlitchSlice slice;
    slice.top = random_int(band, band + 20);
    slice.bottom = slice.top + random_int(1, 10);
    slice.xShift = 3 - random_int(1, 6);
    slice.color = COLOR_WHITE;
    glitchSlices.push_back(slice);
  }
}

// Advances the glitch, which runs only in state 1, and then the blink or glare.
// DrawPortraitAnimated calls it once per draw, so a second draw in a frame would advance it twice.
void Pilot::UpdatePortraitAnimation() {
  if (portraitState_ == 1) {
    glitchTimer.Update();
    if (glitchTimer.ConsumeDone()) {
      // Zero means no burst is running, so a new length is drawn. With a length of 3, the first
      // two expiries roll new slices and the third clears them and sets the longer pause.
      if (glitchBurst == 0) glitchBurst = random_int(2, 5);
      ++glitchCount;
      if (glitchCount < glitchBurst) {
        RollGlitchSlices();
        // Once non-zero, the shift of the whole picture stays until the burst ends. A draw of 0
        // gives 6, a draw of 11 gives -5.
        if (glitchShift == 0 && Random() % 3 == 0) glitchShift = 6 - random_int(12);
        glitchTimer.duration = random_int(1, 5) / 10.0f;
      } else {
        glitchSlices.clear();
        glitchShift = glitchCount = glitchBurst = 0;
        glitchTimer.duration = random_int(1, 3) * 0.5f;
      }
    }
    // Comes after the step above so that a newly drawn duration is set before an idle timer starts
    // again.
    if (!glitchTimer.active) glitchTimer.Start(0.0f);
  }

  // While an animation plays, neither timer below is updated, so the next blink or glare cannot
  // cut into it.
  if (blinkAnim.tracker.active) {
    blinkAnim.Update();
    if (blinkAnim.IsDone()) blinkAnim.tracker.Stop(false);
    return;
  }
  glareTimer.Update();
  blinkTimer.Update();
  // A blink goes first. A glare due in the same call is not consumed and stays for a later one.
  if (blinkTimer.ConsumeDone()) {
    if (Has(portraitBlink)) {
      blinkAnim = Animation("Pilot_Blink");
      blinkAnim.SetImage(portraitBlink);
      blinkAnim.Start(true);
    }
    // Set even when the picture is missing, so such a pilot simply waits for the next turn.
    blinkTimer.duration = static_cast<float>(random_int(4, 7));
  } else if (glareTimer.ConsumeDone()) {
    if (Has(portraitGlare)) {
      // Both animations use the glare picture; only the animation name differs.
      blinkAnim = Animation(Random() % 2 == 0 ? "Pilot_Look" : "Pilot_Glare");
      blinkAnim.SetImage(portraitGlare);
      blinkAnim.Start(true);
    }
    glareTimer.duration = static_cast<float>(random_int(5, 10));
  }
}

void Pilot::DrawPortraitAnimated(Point at, int scale, bool swirl) {
  UpdatePortraitAnimation();
  if (!portrait) return;
  const float s = static_cast<float>(scale);
  // Without a damaged picture, a damaged pilot keeps the normal one. State 2 then still leaves out
  // the blink.
  if (portraitState_ == 0 || !Has(portrait2)) {
    DrawPortraitBack(at, scale, swirl ? 2 : 0);
    portrait->RenderScaled(s, at, false, COLOR_WHITE);
    if (blinkAnim.tracker.active && portraitState_ != 2) {
      // Moving before scaling lets the animation draw in the picture's own pixels from its corner.
      GL_PushMatrix();
      GL_Translate(at);
      GL_Scale(s);
      blinkAnim.Draw(COLOR_WHITE);
      GL_PopMatrix();
    }
    return;
  }

  // The damaged picture, only inside the shape of the portrait back.
  const ImageData* back = sharedPortraits[kPortraitBack];
  // Marks the shape of the back in the stencil, then limits drawing to it. GREATER passes where
  // the bit is still clear (32 > 0), EQUAL where it is set (32 = 32), so shifted pictures cannot
  // spill over the edge.
  GL_PushStencilMode();
  GL_SetStencilMode(STENCIL_WRITE, kStencilRef, kStencilMask, kStencilGreater);
  back->RenderScaled(s, at, false, COLOR_WHITE);
  GL_SetStencilMode(STENCIL_TEST, kStencilRef, kStencilMask, kStencilEqual);
  // An unshifted copy goes down first, so the strip that a shifted copy uncovers is not left
  // empty.
  back->RenderScaled(s, at, false, COLOR_WHITE);
  portrait2->RenderScaled(s, at, false, COLOR_WHITE);
  GL_PushMatrix();
  GL_Translate(at);
  GL_Scale(s);
  // Applied after the scale, so it counts picture pixels: a shift of 4 at scale 2 moves the
  // picture 8 on screen.
  GL_Translate(static_cast<float>(glitchShift), 0.0f, 0.0f);
  back->Render(0, 0, false, COLOR_WHITE);
  portrait2->Render(0, 0, false, COLOR_WHITE);
  for (const GlitchSlice& slice : glitchSlices) {
    // The matrix is not restored between slices, so shifts add up: 2 and then -3 leave the second
    // slice at -1 from the shifted picture.
    GL_Translate(static_cast<float>(slice.xShift), 0.0f, 0.0f);
    const GL_Color& c = slice.color;
    // Slice colours run from 0 to 255 while the tint takes 0 to 1; alpha is passed on undivided.
    GL_PushTint(GL_Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a));
    back->RenderSlice(Point(0, slice.top), slice.top, slice.bottom);
    portrait2->RenderSlice(Point(0, slice.top), slice.top, slice.bottom);
    GL_PopTint();
  }
  GL_PopStencilMode();
  GL_PopMatrix();
}

// ---- Information box ----------------------------------------------------------------------------

namespace {

// Shared by the measuring and the drawing of the box, so the measured width belongs to the very
// text that is printed.
std::string PowerLine(bool powered, int cost) {
  return Text(powered ? "Pilot_Powered" : "Pilot_PowerReq", std::to_string(cost));
}

}  // namespace

// Computes the box size without drawing. DrawInfoBox relies on it, so a change to a section's
// spacing there needs the matching change here.
Rect2D Pilot::GetTooltip(bool compact, bool withPortrait) {
  const int textFont = g_FontControl.GetFontStyle("TooltipText", 0);
  int w = 210 + 10 * g_FontControl.FindFontStyle("TooltipText", 0);
  if (travel_ > 0) {
    // Each single-line text can only widen the box. All widening must come before the description
    // is measured, because its height depends on the final width.
    w = std::max(w, Width(textFont, Text("Pilot_History_Timelines", std::to_string(travel_))) + 30);
    if (final_ > 0)
      w = std::max(w, Width(textFont, Text("Pilot_History_Final", std::to_string(final_))) + 30);
  }
  int h = 110;
  if (!artificial_) {
    // Level 0 counts as one row, for the line that says there are no skills. Level 2 gives 140 +
    // 50 = 190.
    h = compact ? 50 : 140 + 25 * std::max(level_, 1);
    if (!ability_.empty()) {
      if (powerCost_ > 0)
        w = std::max(w, Width(textFont - 2, PowerLine(power_.IsFirstOn(), powerCost_)) + 25);
      // Wraps at w - 20, the same width DrawInfoBox prints with; the 45 makes room for the section
      // header and spacing.
      const std::string desc = Text(GetSkillInfo().desc);
      h += static_cast<int>(GetTextSize(textFont, w - 20, desc).y) + 45;
    }
    if (powerCost_ > 0) h += 20;
    if (travel_ > 0) h += final_ > 0 ? 80 : 50;
  }
  if (withPortrait) h += 140;
  return Rect2D(0, 0, w, h);
}

// Draws a line on each side of the centred text. With width 210 and a text 60 wide, g is 40: the
// lines span -80 to -40 and 40 to 80 around the centre, leaving 10 beside the text. The text must
// not be wider than width - 70, or g turns negative.
void DrawSectionHeader(Point at, const std::string& text, int width) {
  const int t = Width(kSectionFont, text);
  const int g = (width - t - 70) / 2;
  const float y = static_cast<float>(at.y);
  const float left = static_cast<float>(at.x - width / 2 + 25);
  const float right = static_cast<float>(at.x + width / 2 - 25);
  GL_DrawLine(2, PointF(left, y), PointF(left + g, y), kSectionColour, kSectionColour);
  GL_DrawLine(2, PointF(right - g, y), PointF(right, y), kSectionColour, kSectionColour);
  PrintStringCentered(kSectionFont, Point(at.x, at.y - 7), text, kSectionColour);
}

// Draws the box near `at` and hands back in `out` the rectangle it really took, which differs from
// `at` when the box had to move.
void Pilot::DrawInfoBox(Rect2D& out, Point at, bool compact, bool withPortrait) {
  const Rect2D size = GetTooltip(compact, withPortrait);
  const int w = size.w;
  const int h = size.h;
  const int titleFont = g_FontControl.GetFontStyle("TooltipTitle", 0);
  const int textFont = g_FontControl.GetFontStyle("TooltipText", 0);
  const PilotSkill special = GetSkillInfo();
  const std::string name = GetFittedName(1, titleFont, 195);

  int x = at.x;
  int y = at.y;
  const Rect2D* ui = gResourceControl.GetBox("ui_box");
  // A box that would pass the bottom is lifted to end 20 above it; without a "ui_box" this step is
  // skipped.
  if (ui && y + h > ui->h) y = ui->h - h - 20;
  // Flips the box to the left of the anchor, with its right edge 135 away from it: x 1100 and
  // width 210 give 755 to 965.
  if (x + w > ScreenSizeX()) x = at.x - (w + 135);
  GL_PushMatrix();
  GL_Translate(Point(x, y));

  DrawRectOutline(0, 0, w, h, 3, kBoxOutline, kBoxFill);
  DrawTooltipShadow(Rect2D(0, 0, w, h));
  // From here on coordinates are relative to the box. This point is the running cursor: each
  // section prints at it and moves it down by what it used.
  Point pos(w / 2, 15);

  if (withPortrait) {
    DrawWindowHeader(Rect2D(0, 0, w, h), Text("Mech_Pilot_Title"), "", 1);
    const Point p(w / 2 - 60, 15);
    DrawPortraitBack(p, 2, 0);
    DrawPortrait(p, 2);
    DrawRectOutline(p.x, p.y, 122, 122, 2, kSectionColour, COLOR_NONE);
    // The frame ends at 15 + 122 = 137 and the name starts at 145.
    pos.y += 130;
  }

  PrintStringCentered(titleFont, pos, name, COLOR_WHITE);
  pos.y += 36;

  if (!ability_.empty()) {
    DrawSectionHeader(pos, Text("Pilot_Special"), 210);
    pos.y += 25;
    if (powerCost_ > 0) {
      const bool powered = power_.IsFirstOn();
      PrintStringWrappedCentered(textFont - 2, pos, w - 20, PowerLine(powered, powerCost_),
                                 powered ? COLOR_GREEN : COLOR_RED);
      pos.y += 25;
    }
    const PointF desc =
        PrintStringWrappedCentered(textFont, pos, w - 20, Text(special.desc), COLOR_WHITE);
    // The description's height varies with its wrapping, so the cursor moves by the printed
    // height.
    pos.y += static_cast<int>(desc.y) + 20;
  }

  if (!compact) {
    DrawSectionHeader(pos, Text("Pilot_Skills"), 210);
    pos.y += 25;
    if (!artificial_ && level_ > 0) {
      for (int slot = 1; slot <= level_; ++slot) {
        PrintStringCentered(textFont, pos, Text(GetSkillName(slot)), COLOR_WHITE);
        pos.y += 25;
      }
    } else {
      PrintStringWrappedCentered(textFont, pos, w, Text("Pilot_None"), COLOR_WHITE);
      pos.y += 25;
    }
    if (!artificial_) {
      pos.y += 10;
      DrawSectionHeader(pos, Text("Pilot_Experience"), 210);
      pos.y += 20;
      const std::string xp =
          IsMaxLevel() ? Text("Pilot_Max")
                       : Text("Pilot_XP", std::to_string(GetXp()), std::to_string(GetXpMax()));
      PrintStringCentered(textFont, pos, xp, COLOR_WHITE);
      if (travel_ > 0) {
        pos.y += 35;
        DrawSectionHeader(pos, Text("Pilot_History"), 210);
        pos.y += 20;
        PrintStringCentered(textFont, pos, Text("Pilot_History_Timelines", std::to_string(travel_)),
                            COLOR_WHITE);
        if (final_ > 0) {
          pos.y += 25;
          PrintStringCentered(textFont, pos, Text("Pilot_History_Final", std::to_string(final_)),
                              COLOR_WHITE);
        }
      }
    }
  }

  GL_PopMatrix();
  out = Rect2D(x, y, w, h);
}

// ---- Skill slots and experience -----------------------------------------------------------------

std::string Pilot::GetSkillName(int slot) const {
  // The third slot of a pilot with an ability shows its name at any level; the size test guards
  // the index.
  if (slot == 3 && !ability_.empty() && skills_.size() > 2) return skills_[2].shortName;
  if (level_ < slot || slot < 1 || slot > static_cast<int>(skills_.size())) return "??";
  return skills_[slot - 1].shortName;
}

std::string Pilot::GetSkillDesc(int slot) const {
  if (slot == 3 && !ability_.empty() && skills_.size() > 2) return skills_[2].desc;
  if (level_ < slot || slot < 1 || slot > static_cast<int>(skills_.size())) return "??";
  return skills_[slot - 1].desc;
}

std::pair<std::string, std::string> Pilot::GetSkillTooltipTexts(int slot) const {
  // An empty pair means no tooltip at all, unlike the "unknown" texts for a skill not yet earned.
  if (artificial_ || (slot == 3 && ability_.empty())) return {};
  std::string title;
  std::string body;
  if ((slot == 3 || level_ >= slot) && slot >= 1 && slot <= static_cast<int>(skills_.size())) {
    title = Text(skills_[slot - 1].name);
    body = Text(skills_[slot - 1].desc);
  } else {
    title = Text("Pilot_Unknown");
    body = Text("Pilot_UnknownText");
  }
  std::replace(body.begin(), body.end(), '\n', ' ');
  // Added after the line breaks are flattened, so the warning always leads the description.
  if (slot == 3 && powerCost_ > 0 && !power_.IsFirstOn())
    body = Text("Pilot_Unpowered") + " " + body;
  return {title, body};
}

Rect2D Pilot::GetSkillTooltip(Point at, int slot) const {
  const auto [title, body] = GetSkillTooltipTexts(slot);
  if (title.empty() && body.empty()) return Rect2D(0, 0, 0, 0);
  // DrawTooltip takes the body before the title, the reverse of the pair's order.
  return DrawTooltip(at, body, title);
}

std::string Pilot::GetXpText() const {
  if (artificial_) return Text("Pilot_XpAI");
  if (IsMaxLevel()) return Text("Pilot_XpMax");
  std::string value = std::to_string(GetXp());
  std::string max = std::to_string(GetXpMax());
  // Swaps the arguments for Arabic, which is written right to left: 3 of 25 is passed as 25, then
  // 3.
  if (::GetLanguage() == kArabic) std::swap(value, max);
  return Text("Pilot_XpString", value, max);
}

// Tests the cases in the same order as GetXpText, so the tooltip matches the line shown.
std::string Pilot::GetXpTooltipKey() const {
  if (artificial_) return "PilotAI";
  return IsMaxLevel() ? "PilotMax" : "PilotExperience";
}

void Pilot::GetXpLabel(Point at) const { gMouse.SetTooltipKey(at, GetXpTooltipKey()); }
