// The mission box of a region: the panel beside it that names the region, its mission's threat,
// bonus objectives and environment warning. Hovering a region shows it as a preview; clicking
// an offered region opens it: the map dims, the box slides to its place, the CEO reads the
// briefing and the minimap of the mission's board unfolds on its right with the start button.
// Starting zooms the minimap over the whole screen, onto the battle board's own place.

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "battle_ui/env_warning.h"
#include "battle_ui/objective_list.h"
#include "board/board.h"
#include "campaign/incident_region.h"
#include "mission/board_player.h"
#include "render/gl_layer.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/texture.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_lookups.h"
#include "sound/sound.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "ui/tooltip_shadow.h"

namespace {

constexpr unsigned kStencilAlways = 0x0207;  // GL_ALWAYS
constexpr unsigned kStencilEqual = 0x0202;   // GL_EQUAL
constexpr int kFoldStencilRef = 1;

constexpr int kTitleFont = 18;
constexpr int kHeaderFont = 12;
constexpr int kWarningFont = 15;
constexpr int kLineWrap = 1000;
// Wide enough to measure a text as a single line, so the region's name and the warning widen the
// box instead of wrapping.
constexpr int kNoWrap = 100000;
// The box's vertical middle, in its own frame; the minimap panel shares it.
constexpr int kBoxMiddle = 180;
// The darkest the map gets behind the open box; the open and close timers scale it, so half an
// opening gives 0.375.
constexpr float kDimAlpha = 0.75f;

// These colours have channels from 0 to 255 and an alpha from 0 to 1, unlike the tint below.
constexpr GL_Color kOfferedTitle(242, 82, 78, 1);
constexpr GL_Color kSecuredTitle(100, 221, 78, 1);
constexpr GL_Color kLostTitle(126.25f, 115, 203.75f, 1);
constexpr GL_Color kWarningText(245, 245, 75, 1);
constexpr GL_Color kWarningLit(255, 255, 0, 1);
// The tint of a highlighted objective line: yellow, on the tint's 0-1 scale.
constexpr GL_Color kYellowTint(1.0f, 1.0f, 50.0f / 255.0f, 1.0f);

// The d-pad as the box reads it: down and right move on, up and left move back.
constexpr int kDpadUp = 11;
constexpr int kDpadDown = 12;
constexpr int kDpadLeft = 13;
constexpr int kDpadRight = 14;
// Codes from 25 to 28 neither move nor clear the gamepad focus in OnGamepadButton.
constexpr int kStickFirst = 25;
constexpr int kStickLast = 28;

// Rounds to the nearest whole pixel, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3. A
// plain cast would pull both towards zero.
int Nearest(float v) { return static_cast<int>(std::lround(v)); }

int TextWidth(int font, int wrap, const std::string& text) {
  return static_cast<int>(GetTextSize(font, wrap, text).x);
}

GL_Color WithAlpha(GL_Color c, float a) { return GL_Color(c.r, c.g, c.b, a); }

}  // namespace

// ---- Open and close -----------------------------------------------------------------------------

void IncidentRegion::OpenMissionBox() {
  // A secured or lost region has a preview but nothing to start, so it never opens.
  if (state != REGION_MISSION) return;
  gamepadFocus = -1;
  boxOpen = true;
  // IsStartReady needs this flag, so a request from an earlier opening must not survive into this
  // one.
  startRequested = false;
  openTimer.SetDuration(0.3f);
  openTimer.SetDefaultEase();
  openTimer.Start(0.0f);
  // Clicks and buttons are refused while IsStarting holds, so no earlier zoom may carry over into
  // a fresh box.
  startTimer.Stop(false);
  voice.SetDropLines(true);
  voice.SetPawnHolder(this);
  PlaySound("/ui/map/window_open", "", 0);
}

// Clears boxOpen at once, so input stops here, while the running close timer keeps IsBoxActive
// true until DrawMissionWindow has played the fold to its end.
void IncidentRegion::CloseMissionBox() {
  boxOpen = false;
  closeTimer.Start(0.0f);
  voice.ResetAnimations();
  PlaySound("/ui/map/window_close", "", 0);
}

// Leaves startRequested as it is: IsStartReady also needs boxOpen, and the next OpenMissionBox
// clears the flag.
void IncidentRegion::ResetMissionBox() {
  boxOpen = false;
  startTimer.Stop(false);
  openTimer.Stop(false);
  // At once means no fold either: a fold left running would keep the box alive behind the map's
  // back and draw it as the hover preview.
  closeTimer.Stop(false);
  voice.ResetAnimations();
}

// Does not enter the battle itself. DrawMinimap advances the zoom, and IsStartReady turns true
// when the timer is done. There is no guard against a second call here; the input handlers check
// IsStarting first.
void IncidentRegion::RequestStart() {
  startRequested = true;
  startTimer.Start(0.0f);
  PlayMissionStartSound();
}

// ---- Layout -------------------------------------------------------------------------------------

std::string IncidentRegion::GetWarningKey() const {
  // The state has to be tested as well as the pointer, because a finished mission is kept after
  // the region is secured or lost.
  if (state != REGION_MISSION || !mission) return "";
  return mission->GetEnvWarning().stratTextKey;
}

// Sizes the box from its contents, starting from the script's "map_info" rectangle. The left edge
// stays put, so extra width goes to the right. The heights added here must match the steps in
// DrawMissionBox and DrawWarning, or the contents and the frame drift apart.
void IncidentRegion::ComputeBoxLayout() {
  const Rect2D info = infoBox.GetRect();
  boxRect = info;
  // With objectives the base height includes their header; without them it is 45 less.
  int h = GetImageLoc("map_mission_secondary").y + (objectives.empty() ? -20 : 25);
  int w = TextWidth(kTitleFont, kNoWrap, name) + 40;
  for (const RepObj& objective : objectives) {
    const Point line = objective.GetSize(kLineWrap);
    w = std::max(w, line.x + 80);
    // The same 16 separates the lines when DrawMissionBox draws them.
    h += line.y + 16;
  }
  if (IsGamepad()) w = std::max(w, 360);
  const std::string warning = GetWarningKey();
  // The same condition as warningShown in DrawMissionBox: the final region shows no warning and
  // reserves no room for one.
  if (!warning.empty() && !isFinal) {
    // The extra 90 has to cover the icon and the gap that DrawWarning puts beside the text, as
    // well as the margins.
    w = std::max(w, TextWidth(kWarningFont, kNoWrap, ::GetText(warning, "", "", "")) + 90);
    h += 75;
  }
  boxRect.w = std::max(info.w, w);
  boxRect.h = h;
  // Centres the box on the shared middle until its top would pass 0: a height of 200 gives y = 80,
  // 360 gives 0, and a taller box stays at 0 and grows downwards.
  boxRect.y = h / 2 <= kBoxMiddle ? kBoxMiddle - h / 2 : 0;
}

// The x follows the box's current width, so ComputeBoxLayout must have run. A box at x 0 and 400
// wide puts the panel at 398.
Rect2D IncidentRegion::GetMinimapRect() const {
  const Rect2D holo = hologramBox.GetRect();
  return Rect2D(boxRect.x + boxRect.w - 2, holo.y, holo.w, holo.h);
}

// The polygon is filled by DrawMinimap, so the result is empty until the box has been drawn open
// once.
std::vector<Point> IncidentRegion::GetStartPolygonOnScreen() const {
  // The script's polygon fits the unwidened box. If the contents widen it from 300 to 360, the
  // minimap moves 60 to the right and the polygon must follow.
  const int shift = boxRect.w - infoBox.GetRect().w;
  std::vector<Point> out;
  out.reserve(startPolygon.size());
  for (const Point& p : startPolygon)
    out.push_back(Point(p.x + boxPosition.x + shift, p.y + boxPosition.y));
  return out;
}

// ---- Drawing ------------------------------------------------------------------------------------

void IncidentRegion::DrawMissionWindow(const Rect2D& anchor) {
  // The placement below needs the size for the current contents.
  ComputeBoxLayout();
  boxPosition = Point(anchor.x + anchor.w + 20, anchor.y + anchor.h / 2 - infoBox.GetRect().h / 2);
  // No room on the right: the box goes to the left of the region, and if it does not fit there
  // either, to 15 from the screen's left edge.
  if (boxPosition.x + boxRect.w > ScreenSizeX()) {
    boxPosition.x = anchor.x - boxRect.w - 20;
    if (boxPosition.x < 0) boxPosition.x = 15;
  }
  // The upper limit is applied last, so a box too tall for the screen keeps its top at 100 and
  // overruns the bottom. On a screen 720 high, a box reaching 280 down is held at 415 or above.
  boxPosition.y =
      std::max(100, std::min(boxPosition.y, ScreenSizeY() - (boxRect.y + boxRect.h) - 25));

  const bool closing = !boxOpen && closeTimer.active;
  if (closing) {
    closeTimer.Update();
    // The fold ended in this very frame. Drawing on would show the box once more as a preview,
    // since neither boxOpen nor the close timer holds now.
    if (!closeTimer.active) return;
  }
  if (boxOpen || closing) {
    openTimer.Update();
    // Asked for while the line is empty and then kept, so a line given through SetCeoLine is used
    // instead of the mission's own.
    if (ceoLine.empty() && mission) ceoLine = mission->GetBriefingMessage();
    // The briefing starts with the box; a closing box leaves the radio silent, and a mission
    // without a briefing raises no empty popup.
    if (boxOpen && !voice.IsActive() && !ceoLine.empty()) {
      voice.SetMode(true);
      voice.StartCeoLine(ceoLine);
    }
    const Point location = GetImageLoc("mission_info_location");
    // Half of the extra width is taken off, so a widened box stays centred on the scripted place:
    // 60 wider means 30 further left.
    const Point target(location.x - (boxRect.w / 2 - infoBox.GetRect().w / 2), location.y);
    // The square root makes the slide fast at first: a quarter of the progress already covers half
    // the way. boxPosition was set to the preview's place above, so each frame interpolates from
    // there and not from the last frame's result.
    const float k = std::sqrt(openTimer.GetProgress(-1.0f));
    boxPosition = Point(Nearest(static_cast<float>(boxPosition.x) +
                                static_cast<float>(target.x - boxPosition.x) * k),
                        Nearest(static_cast<float>(boxPosition.y) +
                                static_cast<float>(target.y - boxPosition.y) * k));
    const float dim = closing ? kDimAlpha * (1.0f - closeTimer.GetProgress(-1.0f))
                              : kDimAlpha * openTimer.GetProgress(-1.0f);
    // Drawn before the translation below, in screen coordinates, so it covers the whole map and
    // lies under the box.
    DrawRect(0.0f, 0.0f, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
             GL_Color(0, 0, 0, dim));
  }

  GL_PushMatrix();
  // From here on everything is relative to boxPosition. An empty region draws nothing.
  GL_Translate(boxPosition);
  if (state == REGION_MISSION)
    DrawOfferedMissionBox();
  else if (state == REGION_SECURED || state == REGION_LOST)
    DrawMissionBox();
  GL_PopMatrix();
}

// Draws the box for the preview, the open box and the fold, then adds the briefing, minimap and
// tooltips unless it is a preview. Closing runs in two halves: the minimap folds in first, while
// the box stays whole, then the box itself shrinks.
void IncidentRegion::DrawOfferedMissionBox() {
  const bool closing = !boxOpen && closeTimer.active;
  const float p = closeTimer.GetProgress(-1.0f);
  if (!closing || p <= 0.5f) {
    DrawMissionBox();
  } else {
    // The second half of the fold: the box shrinks towards its left edge and fades.
    const float f = 1.0f - (p - 0.5f) * 2.0f;
    // The strip never shrinks to nothing: a box 400 wide shows 400 at f = 1, 218 at f = 0.5 and 36
    // at f = 0, when it has faded out completely.
    const int visible = static_cast<int>((f + 0.1f) / 1.1f * static_cast<float>(boxRect.w));
    const Rect2D shown(boxRect.x, boxRect.y, visible, boxRect.h);
    GL_PushTint(GL_Color(1.0f, 1.0f, 1.0f, f));
    GL_PushStencilMode();
    GL_ClearStencil();
    // The strip marks its pixels in the cleared stencil, and the box is then drawn only where the
    // mark stands. This cuts the box off without squeezing its text.
    GL_SetStencilMode(STENCIL_WRITE, kFoldStencilRef, 0xFF, kStencilAlways);
    DrawRect(static_cast<float>(shown.x), static_cast<float>(shown.y), static_cast<float>(shown.w),
             static_cast<float>(shown.h), COLOR_WHITE);
    GL_SetStencilMode(STENCIL_TEST, kFoldStencilRef, 0xFF, kStencilEqual);
    DrawMissionBox();
    GL_PopStencilMode();
    // The stencil cuts away the box's own right border, so the visible part gets an outline of its
    // own. It comes after the stencil is popped and before the tint is, so it is not clipped but
    // still fades.
    DrawRectOutline(shown, 2, COLOR_BLUE_LIGHT, COLOR_NONE);
    GL_PopTint();
  }
  // The hover preview ends here.
  if (!boxOpen && !closing) return;
  if (boxOpen) {
    voice.Update();
    voice.Draw();
  }
  // Drawn after the box, because the panel overlaps its right border.
  DrawMinimap();
  DrawBoxTooltips();
}

// Draws the frame and contents shared by the preview, the open box and the results of a secured or
// lost region. It also places the hover areas of the difficulty line and the warning to fit the
// text just printed, which UpdateBoxHover then tests.
void IncidentRegion::DrawMissionBox() {
  ComputeBoxLayout();
  DrawTooltipShadow(boxRect);
  DrawRectOutline(boxRect, 2, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
  GL_PushMatrix();
  // The heights below count from 10 under the box's top; x is not shifted, so cx includes
  // boxRect.x. DrawBoxTooltips and UpdateBoxHover must use the same offset.
  GL_Translate(0.0f, static_cast<float>(boxRect.y + 10), 0.0f);

  // An offered mission shows what each objective can give.
  if (state == REGION_MISSION)
    for (RepObj& objective : objectives) {
      objective.rep = 0;
      objective.active = true;
    }
  const int cx = boxRect.x + boxRect.w / 2;

  // Colour-blind mode replaces just the offered title's colour; the lost and secured colours
  // override it below.
  GL_Color title = IsColorblind() ? GetColor("region_red_OL_cb") : kOfferedTitle;
  if (state == REGION_LOST)
    title = kLostTitle;
  else if (state != REGION_MISSION)
    title = kSecuredTitle;
  PrintStringCentered(kTitleFont, Point(cx, 20), name, title);

  // Stands before the objectives are read, since asking a lost region for its label can empty that
  // list.
  const std::string label = GetDifficultyLabel();
  const int font = GetPanelFont("Objectives");
  const bool difficultyLit = difficultyButton.IsHighlighted() && !GetDifficultyKey().empty();
  const PointF printed =
      PrintStringCentered(font, Point(cx, 70), label, difficultyLit ? kWarningLit : COLOR_WHITE);
  const int lw = static_cast<int>(printed.x);
  difficultyButton.SetPosition(cx - lw / 2, 70);
  difficultyButton.SetSize(Point(lw, static_cast<int>(printed.y)));
  const GL_Color threat = GetDifficultyColour();
  // The signs need 30 free on each side of the label. In a box 300 wide, a label of 239 still gets
  // them and one of 240 does not.
  if (!IsNoneColor(threat) && lw < boxRect.w - 60) {
    DrawNamedImage("ui/warning_symbol.png", cx - lw / 2 - 29, 67, threat);
    DrawNamedImage("ui/warning_symbol.png", cx + lw / 2 + 10, 67, threat);
  }

  // The warning's hover area exists only while the warning is drawn.
  warningButton.SetPosition(0, 0);
  warningButton.SetSize(Point(0, 0));
  const bool warningShown = !GetWarningKey().empty() && !isFinal;
  if (!objectives.empty()) {
    DrawSectionHeader(::GetText("Bonus_Objetives_Title", "", "", ""), 115);
    Point at(cx, 140);
    // Focus 0 is the difficulty line, so objective i has focus i + 1. Focus 0 and the warning's
    // focus give an index that matches no objective.
    const int lit = IsGamepad() && gamepadFocus != -1 ? gamepadFocus - 1 : hoveredObjective;
    for (std::size_t i = 0; i < objectives.size(); ++i) {
      const bool highlighted = static_cast<int>(i) == lit;
      if (highlighted) GL_PushTint(kYellowTint);
      const Point drawn = objectives[i].Draw(at, kLineWrap, -1, 1.0f);
      if (highlighted) GL_PopTint();
      at.y += drawn.y + 16;
    }
    if (warningShown) DrawWarning(at.y);
  } else if (warningShown) {
    // Without bonus objectives the warning takes their header's place.
    DrawWarning(95);
  }

  // The button hints wait until the box has settled and vanish once the zoom starts.
  if (IsGamepad() && boxOpen && !openTimer.active && !IsStarting()) {
    // Glyphs 0 and 1 belong to the buttons that OnGamepadButton starts and closes with. The final
    // region has no information line because the d-pad does not walk its box.
    std::vector<GlyphTextLine> lines;
    lines.emplace_back(0, ::GetText("Gamepad_Start_Mission", "", "", ""), -1, true, -1);
    if (!isFinal)
      lines.emplace_back(24, ::GetText("Gamepad_Mission_Info", "", "", ""), -1, true, -1);
    lines.emplace_back(1, ::GetText("Gamepad_Cancel", "", "", ""), -1, true, -1);
    DrawTextLines(Point(boxRect.w * 3 / 5, std::max(160, boxRect.h) + 15), lines, true, -1);
  }
  GL_PopMatrix();
}

void IncidentRegion::DrawWarning(int y) {
  // The 95 passed without objectives thus puts the header at 115, where the objectives' header
  // would stand.
  y += 20;
  DrawSectionHeader(::GetText("Warning_Title", "", "", ""), y);
  const int cx = boxRect.x + boxRect.w / 2;
  const ImageData* icon = mission ? mission->GetEnvWarning().icon : nullptr;
  const int iw = icon != nullptr && icon->texture != nullptr ? icon->texture->width : 0;
  const int ih = icon != nullptr && icon->texture != nullptr ? icon->texture->height : 0;
  const std::string text = ::GetText(GetWarningKey(), "", "", "");
  const int tw = TextWidth(kWarningFont, kLineWrap, text);
  // Centres the icon, a gap of 10 and the text as one group. An icon of 30 and a text of 160 give
  // -100: the icon starts at cx - 100 and the text at cx - 60.
  const int left = -((iw + tw + 10) / 2);
  const GL_Color colour = warningButton.IsHighlighted() ? kWarningLit : kWarningText;
  // A width of 0 also stands for a missing icon or texture, so this test keeps a null icon from
  // being used.
  if (iw > 0) icon->Render(cx + left, y + 17, false, colour);
  const PointF printed =
      PrintStringWrapped(kWarningFont, kLineWrap, text, cx + left + iw + 10, y + 30, colour);
  warningButton.SetPosition(cx + left, y + 17);
  warningButton.SetSize(Point(iw + static_cast<int>(printed.x) + 10, ih));
}

// Prints the text centred between two lines. The 70 is a margin of 25 and a gap of 10 on each
// side: in a box 300 wide at x 0, a text of 90 leaves lines of 70, from 25 to 95 and from 205 to
// 275, with the text from 105 to 195.
void IncidentRegion::DrawSectionHeader(const std::string& text, int y) {
  const float left = static_cast<float>(boxRect.x + 25);
  const float right = static_cast<float>(boxRect.x + boxRect.w - 25);
  const int tw = TextWidth(kHeaderFont, kLineWrap, text);
  const float s = static_cast<float>((boxRect.w - tw - 70) / 2);
  const float fy = static_cast<float>(y);
  GL_DrawLine(left, fy, left + s, fy, 1.0f, COLOR_BLUE_LIGHT, COLOR_BLUE_LIGHT);
  GL_DrawLine(right - s, fy, right, fy, 1.0f, COLOR_BLUE_LIGHT, COLOR_BLUE_LIGHT);
  PrintStringCentered(kHeaderFont, Point(boxRect.x + boxRect.w / 2, y - 7), text, COLOR_BLUE_LIGHT);
}

// Draws the panel and then the board's picture on it, in the box's frame. The open timer widens
// the panel, the close timer folds it, and the start timer grows panel and board together towards
// the battle's view. It also refreshes the start polygon that the pointer is tested against.
void IncidentRegion::DrawMinimap() {
  startTimer.Update();
  const Rect2D rest = GetMinimapRect();
  const Point picture = Board::GetBoardPixelSize();
  // The picture's top left corner when it is centred in the panel at rest.
  const Point resting(rest.x + rest.w / 2 - Nearest(static_cast<float>(picture.x) / 2.0f),
                      rest.y + rest.h / 2 - Nearest(static_cast<float>(picture.y) / 2.0f));
  const bool opening = boxOpen && openTimer.active;
  const bool closing = !boxOpen && closeTimer.active;
  const bool starting = IsStarting();
  const float t = startTimer.GetProgress(-1.0f);

  float x = static_cast<float>(rest.x);
  float y = static_cast<float>(rest.y);
  float w = static_cast<float>(rest.w);
  float h = static_cast<float>(rest.h);
  if (opening) {
    w *= openTimer.GetProgress(-1.0f);
  } else if (closing) {
    // Gone by half of the close timer, exactly when DrawOfferedMissionBox begins to shrink the
    // box; at a quarter the panel has half its width.
    w *= std::max(0.0f, 1.0f - 2.0f * closeTimer.GetProgress(-1.0f));
  } else {
    // The start grows the panel over the whole screen.
    x -= t * (x + static_cast<float>(boxPosition.x));
    // The goal is minus boxPosition, the screen's corner in the box's frame. With y = 80 and
    // boxPosition.y = 100, half the zoom gives -10, which is 90 on the screen, half of the 180 it
    // started from.
    y -= t * (y + static_cast<float>(boxPosition.y));
    w += t * (static_cast<float>(ScreenSizeX()) - w);
    h += t * (static_cast<float>(ScreenSizeY()) - h);
  }
  if (w >= 6.0f) {
    DrawTooltipShadow(Rect2D(Nearest(x), Nearest(y), Nearest(w), Nearest(h)));
    DrawRect(x, y, w, h, COLOR_BLUE_DARK);
  }
  // During the zoom the panel becomes the whole screen, so it loses its border.
  if (!starting && w > 0.0f) {
    GL_DrawLine(x, y, x + w + 1.0f, y, 2.0f, COLOR_BLUE_LIGHT, COLOR_BLUE_LIGHT);
    GL_DrawLine(x, y + h, x + w + 1.0f, y + h, 2.0f, COLOR_BLUE_LIGHT, COLOR_BLUE_LIGHT);
    GL_DrawLine(x + w, y, x + w, y + h, 2.0f, COLOR_BLUE_LIGHT, COLOR_BLUE_LIGHT);
    const float boxH = static_cast<float>(boxRect.h);
    if (h > boxH) {
      // The left edge where the box does not cover it.
      GL_DrawLine(x + 1.0f, y, x + 1.0f, static_cast<float>(boxRect.y) + 1.5f, 2.0f,
                  COLOR_BLUE_LIGHT, COLOR_BLUE_LIGHT);
      // Relies on box and panel sharing their middle, so that the panel sticks out equally above
      // and below: a panel of 360 beside a box of 200 needs 80 here, plus half a pixel to meet the
      // border.
      GL_DrawLine(x + 1.0f, y + h, x + 1.0f, y + h - (h - boxH) / 2.0f - 0.5f, 2.0f,
                  COLOR_BLUE_LIGHT, COLOR_BLUE_LIGHT);
    }
  }

  // Without a board the panel, outline and caption are still drawn, with a neutral scale and
  // origin.
  Board* board = mission ? mission->GetBoard() : nullptr;
  const float s = board != nullptr ? board->GetBoardScale() : 1.0f;
  const Point o = board != nullptr ? board->GetOrigin(s) : Point(0, 0);
  GL_PushMatrix();
  // Moves from the resting place at t = 0 to the battle board's origin at t = 1. Subtracting
  // boxPosition cancels the translation made in DrawMissionWindow, so the end point is a true
  // screen position.
  GL_Translate(
      static_cast<float>(resting.x) + static_cast<float>(o.x - boxPosition.x - resting.x) * t,
      static_cast<float>(resting.y) + static_cast<float>(o.y - boxPosition.y - resting.y) * t,
      0.0f);
  // Reaches the battle's scale together with the move: for a scale of 2, half the zoom draws at
  // 1.5.
  GL_Scale(1.0f + (s - 1.0f) * t);

  startPolygon = GetGlobalList<Point>(gActiveLua, "MAP_BUTTON");
  // overStartButton keeps its last value while the box moves, because UpdateBoxHover returns early
  // then, so the timers have to be tested here too.
  const bool highlight =
      !starting && overStartButton && boxOpen && !openTimer.active && openTimer.done;
  // Squaring makes the picture lag behind the opening panel: half the progress gives an alpha of
  // 0.25. On closing it fades evenly and is gone with the panel at half the fold.
  const float a = closing ? std::max(0.0f, 1.0f - 2.0f * closeTimer.GetProgress(-1.0f))
                          : openTimer.GetProgress(-1.0f) * openTimer.GetProgress(-1.0f);
  if (!starting)
    DrawNamedImage("strategy/minimap_outline.png",
                   WithAlpha(highlight ? COLOR_YELLOW : COLOR_BLUE_LIGHT, a));
  if (board != nullptr) {
    GL_PushTint(highlight ? GL_Color(125.0f / 255.0f, 125.0f / 255.0f, 125.0f / 255.0f, a)
                          : GL_Color(1.0f, 1.0f, 1.0f, a));
    // The board scales itself when it follows the battle's scale: the miniature keeps the
    // scale set here.
    GL_PushMatrix();
    GL_Scale(1.0f / board->GetEffectiveScale());
    board->Draw(1);
    GL_PopMatrix();
    GL_PopTint();
  }
  // The caption names the start button before the pointer finds it: white, yellow on hover.
  const bool captioned = !starting && boxOpen && !closing && !opening && openTimer.done;
  if (captioned && t < 1.0f) {
    const std::string caption = deployLabel.GetText();
    // The black outline goes first, so that the coloured caption lies on top of it.
    SetTextOutlinePass(true);
    PrintStringCentered(kTitleFont, deployLabel.GetPos(), caption, GL_Color(0, 0, 0, a));
    SetTextOutlinePass(false);
    deployLabel.Draw(WithAlpha(highlight ? COLOR_YELLOW : COLOR_WHITE, a));
  }
  GL_PopMatrix();
}

void IncidentRegion::DrawBoxTooltips() {
  GL_PushMatrix();
  // The same frame as in DrawMissionBox, where the buttons' rectangles were set; without it the
  // tooltips would sit too high.
  GL_Translate(0.0f, static_cast<float>(boxRect.y + 10), 0.0f);
  // With two objectives, focus 0 gives -1 and the warning's focus 3 gives 2; the range check below
  // rejects both.
  const int index = IsGamepad() && gamepadFocus != -1 ? gamepadFocus - 1 : hoveredObjective;
  if (index >= 0 && index < static_cast<int>(objectives.size()))
    objectives[static_cast<std::size_t>(index)].GetKindName();
  // The warning comes right after the last objective in the focus order.
  warningButton.SetSelected(IsGamepad() && gamepadFocus == static_cast<int>(objectives.size()) + 1);
  if (warningButton.IsHighlighted() && mission) {
    const Rect2D r = warningButton.GetRect();
    gMouse.SetTooltipKey(Point(r.x + r.w + 25, r.y - 10), mission->GetEnvWarning().environmentId);
  }
  difficultyButton.SetSelected(IsGamepad() && gamepadFocus == 0);
  const std::string key = GetDifficultyKey();
  if (difficultyButton.IsHighlighted() && !key.empty()) {
    const Rect2D r = difficultyButton.GetRect();
    gMouse.SetTooltipKey(Point(r.x + r.w + 55, r.y - 15), key);
  }
  GL_PopMatrix();
}

// ---- Input --------------------------------------------------------------------------------------

void IncidentRegion::UpdateBoxHover(int x, int y) {
  // Cleared first, so that a pointer that has left the objectives, or a moving box, lights none of
  // them.
  hoveredObjective = -1;
  const bool opening = boxOpen && openTimer.active;
  const bool closing = !boxOpen && closeTimer.active;
  // The drawn box is still moving or folding, so nothing is tested against it.
  if (opening || closing) return;
  const int shift = boxRect.w - infoBox.GetRect().w;
  // Moves the pointer back by the widening instead of moving the polygon, the inverse of
  // GetStartPolygonOnScreen.
  overStartButton =
      PointInPolygon(Point(x - boxPosition.x - shift, y - boxPosition.y), startPolygon);
  // Into the frame of the box's contents, including their offset of 10: with boxPosition.y = 100
  // and boxRect.y = 80, a pointer at 300 lands at 110.
  const Point q(x - boxPosition.x, y - boxPosition.y - boxRect.y - 10);
  difficultyButton.OnMouseMove(q.x, q.y);
  warningButton.OnMouseMove(q.x, q.y);
  for (std::size_t i = 0; i < objectives.size(); ++i)
    if (objectives[i].Contains(q)) hoveredObjective = static_cast<int>(i);
}

void IncidentRegion::OnBoxClick() {
  // Once the zoom runs, a click can neither close the box nor start the mission again.
  if (!boxOpen || IsStarting()) return;
  const Point p = gMouse.GetPosition();
  const Rect2D box(boxPosition.x + boxRect.x, boxPosition.y + boxRect.y, boxRect.w, boxRect.h);
  // The minimap panel where it is drawn, against the box's right edge: a box widened by a long
  // name or objective moves it right of its layout rectangle.
  const Rect2D panel = GetMinimapRect();
  const Rect2D drawnPanel(boxPosition.x + panel.x, boxPosition.y + panel.y, panel.w, panel.h);
  const bool inside = box.Contains(p.x, p.y, false) || drawnPanel.Contains(p.x, p.y, false);
  // The start polygon counts as inside even where it reaches beyond both rectangles.
  if (!inside && !overStartButton) {
    CloseMissionBox();
    return;
  }
  // A click elsewhere inside the box or the panel does nothing.
  if (overStartButton) RequestStart();
}

void IncidentRegion::OnGamepadButton(int pressState, int button, int) {
  if (pressState != 1 || IsStarting() || !boxOpen) return;
  if (button == 0) {
    RequestStart();
    return;
  }
  if (button == 1) {
    CloseMissionBox();
    return;
  }
  // In the final region the d-pad falls through to the end, which leaves no focus.
  if (IsDpadButton(button) && !isFinal) {
    // 0 the difficulty line, 1 to n the objectives, then the warning.
    const int n = static_cast<int>(objectives.size()) + (GetWarningKey().empty() ? 0 : 1);
    // The list may have become shorter since the last press.
    gamepadFocus = std::min(gamepadFocus, n);
    if (button == kDpadDown || button == kDpadRight) {
      if (gamepadFocus == -1)
        gamepadFocus = 0;
      else if (gamepadFocus < n)
        ++gamepadFocus;
      else
        gamepadFocus = -1;
    } else if (button == kDpadUp || button == kDpadLeft) {
      gamepadFocus = gamepadFocus == -1 ? n : gamepadFocus - 1;
    }
    PlaySound("/ui/general/highlight_button", "", 0);
    return;
  }
  if (button >= kStickFirst && button <= kStickLast) return;
  // Other buttons drop the focus, and the highlight follows the pointer's hoveredObjective again.
  gamepadFocus = -1;
}
