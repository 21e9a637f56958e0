// The island map on the screen: the islands and the volcano in the world view, one island with
// its regions in the island view, the reveal of offered regions, the texts on the islands, the
// incident warning, the end-of-island banner, the touch preview and the gamepad cursor.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "campaign/incident_region.h"
#include "campaign/island_map.h"
#include "render/gl_layer.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_lookups.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_label.h"
#include "text/text_tables.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"

namespace {

// The world view's word over a secured or a locked island: its font, and the middle of its top
// edge, a little above the island's middle on the two right-hand islands.
constexpr int kIslandLabelFont = 13;
Point IslandLabelAnchor(const Rect2D& island, int slot) {
  // The lift is in screen pixels and does not grow with the map scale, because callers pass a
  // rectangle already converted to the screen.
  const int lift = slot == 2 ? 10 : slot == 3 ? 20 : 0;
  return Point(island.x + island.w / 2, island.y + island.h / 2 - lift);
}

constexpr unsigned kStencilAlways = 0x0207;  // GL_ALWAYS
constexpr unsigned kStencilEqual = 0x0202;   // GL_EQUAL
// GL_NOTEQUAL
constexpr unsigned kStencilNotEqual = 0x0205;
// Written by the growing disc in DrawRegionHighlight and compared by the passes after it, so all
// of them must use the same value.
constexpr int kRevealStencilRef = 3;

// Colour channels run from 0 to 255, but alpha runs from 0 to 1.
const GL_Color kWhite(255, 255, 255, 1);
const GL_Color kBlack(0, 0, 0, 1);
const GL_Color kLockedGrey(125, 125, 125, 1);
const GL_Color kUnavailableGrey(190, 190, 190, 1);
const GL_Color kHighlightYellow(255, 255, 100, 1);
const GL_Color kSecuredGreen(100, 221, 78, 1);
const GL_Color kPanelBlue(73, 92, 121, 1);
const GL_Color kPanelDark(13, 15, 23, 1);
const GL_Color kWarningRed(242, 82, 78, 1);

// Takes the colour by value, so the shared constants above stay unchanged.
GL_Color WithAlpha(GL_Color c, float a) {
  c.a = a;
  return c;
}

ImageData* Image(const std::string& name) { return gResourceControl.GetImage(name); }

// Clamps as the camera's picture lookup does, so the picture drawn is the one whose rectangle was
// measured.
std::string SlotName(int slot) { return std::to_string(std::clamp(slot, 0, IslandMap::kVolcano)); }

bool InWorldView(const IslandMap& map) { return map.IsWorldView(); }

}  // namespace

void IslandMap::DrawDim(float factor) {
  DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
           GL_Color(0, 0, 0, 0.85f * factor));
}

// Besides drawing, this advances the pulse timer and the camera. An onlySlot of -1 draws the whole
// map; another value draws just that small island, as Draw does for the touch preview.
void IslandMap::DrawIslands(bool overlay, int onlySlot, bool highlightPreview) {
  // Kept in a member because DrawGamepadCursor reads it later.
  overlayShown = overlay;
  pulseTimer.Update();
  // Has to run before the matrices are built and zoomTimer is read, so that the scale, offset and
  // fades below belong to the same moment of the flight.
  UpdateCamera();
  // The shake waits for the region reveal to finish, and the IsShaking test keeps it from being
  // restarted on each call while it runs.
  if (seismicTimer.active && !revealTimer.active && !shake.IsShaking())
    shake.StartShake(seismicTimer.duration);

  const bool zooming = zoomTimer.active;
  const float u = zoomTimer.GetProgress(-1.0f);
  const bool worldShows = InWorldView(*this);

  GL_PushMatrix();
  const PointF shakeOffset = shake.GetOffset();
  GL_Translate(shakeOffset.x, shakeOffset.y, 0.0f);
  GL_Translate(static_cast<float>(ScreenSizeX() / 2 + 35),
               static_cast<float>(ScreenSizeY() / 2 + 25), 0.0f);
  GL_Scale(viewScale);
  // The transforms apply to a point in reverse order: subtract the camera offset, scale, move to
  // the centre, then shake. The shake therefore stays in screen pixels at any zoom, and the offset
  // is cut to whole map units.
  GL_Translate(-std::trunc(viewOffset.x), -std::trunc(viewOffset.y), 0.0f);

  // The small islands fade while the camera flies between the world and an island.
  float f = 1.0f;
  // Only flights to or from an island fade; the preview's zooms leave f at 1. Flying in, worldView
  // is already false, so at u = 0.25 the small islands have alpha 0.75 and the large picture 0.25.
  if (viewMode == kIslandView || viewMode == kWorldFromIsland) {
    if (zooming)
      f = worldShows ? u : 1.0f - u;
    else
      f = worldShows ? 1.0f : 0.0f;
  }
  for (int slot = 0; slot < kIslandCount; ++slot) {
    if (onlySlot != -1 && slot != onlySlot) continue;
    if (f <= 0.0f) break;
    const Rect2D rect = GetIslandRect(slot);
    const bool unlocked = IsIslandUnlocked(slot);
    const bool secured = islands[static_cast<std::size_t>(slot)].secured;
    Image("strategy/island1x_" + SlotName(slot) + ".png")
        ->Render(rect.x, rect.y, false, WithAlpha(unlocked ? kWhite : kLockedGrey, f));
    bool outline = false;
    GL_Color colour = kHighlightYellow;
    // In the preview the caller's flag alone decides the outline. Otherwise hovered and secured
    // islands get one, with green taking precedence over yellow, and grey for a locked island. The
    // island just left has none while zooming.
    if (preview) {
      outline = highlightPreview;
    } else if (worldShows && (slot == hoveredIsland || secured) &&
               !(zooming && slot == lastIsland)) {
      outline = true;
      colour = secured ? kSecuredGreen : unlocked ? kHighlightYellow : kUnavailableGrey;
    }
    if (outline)
      Image("strategy/island1x_" + SlotName(slot) + "_out.png")
          ->Render(rect.x, rect.y, false, WithAlpha(colour, f));
  }

  // The preview pass names one slot and so leaves the volcano out.
  if (onlySlot == -1 && worldShows && IsVolcanoOpen()) {
    const Rect2D rect = GetIslandRect(kVolcano);
    Image("strategy/island1x_4.png")->Render(rect.x, rect.y, false, kWhite);
    if (hoveredIsland == kVolcano)
      Image("strategy/island1x_4_out.png")->Render(rect.x, rect.y, false, kHighlightYellow);
  }

  // The island picture with its regions.
  int pictureSlot = -1;
  float pictureAlpha = 1.0f;
  // Inside an island the picture fades in with the flight; on the way back to the world view
  // lastIsland names the one to fade out. At rest in the world view the slot stays -1 and nothing
  // is drawn.
  if (!worldShows) {
    pictureSlot = island;
    pictureAlpha = zooming ? u : 1.0f;
  } else if (zooming && (viewMode == kIslandView || viewMode == kWorldFromIsland)) {
    pictureSlot = lastIsland;
    pictureAlpha = 1.0f - u;
  }
  if (onlySlot == -1 && pictureSlot >= 0 && pictureSlot < kIslandCount) {
    const std::string name = "strategy/island" + std::to_string(pictureSlot) + ".png";
    const ImageData* picture = Image(name);
    const Point nudge = GetLayoutNudge(pictureSlot);
    // The tint stays on the stack until the regions are drawn, so they fade together with the
    // picture beneath them.
    GL_PushTint(GL_Color(1, 1, 1, pictureAlpha));
    GL_PushMatrix();
    GL_Translate(static_cast<float>(picture->x + nudge.x), static_cast<float>(picture->y + nudge.y),
                 0.0f);
    // The island view's scale is three times the map scale, so a third brings the picture back to
    // the map scale: at scale 2, 6 / 3 = 2 screen pixels per picture pixel.
    GL_Scale(1.0f / 3.0f);
    picture->Render(0, 0, false, kWhite);
    GL_PopMatrix();
    if (!worldShows) {
      GL_PushMatrix();
      // Regions are placed in map units, so they need the nudge but not the picture's own corner
      // or the one-third scale.
      GL_Translate(nudge);
      for (auto& region : regions) {
        std::string base;
        std::string outline;
        region->DrawRegion(base, outline);
      }
      // Called inside this matrix because its circles and regions use the same map units.
      DrawRegionHighlight();
      GL_PopMatrix();
    }
    GL_PopTint();
  }
  GL_PopMatrix();

  // Drawn after the map matrix is popped, so the text keeps its size. It waits for the zoom to end
  // because GetIslandScreenRect gives resting positions, not those of a moving camera.
  if (worldShows && !zooming && !preview) {
    for (int slot = 0; slot < kIslandCount; ++slot) {
      const Point centre = IslandLabelAnchor(GetIslandScreenRect(slot), slot);
      if (islands[static_cast<std::size_t>(slot)].secured)
        PrintStringCenteredOutlined(kIslandLabelFont, centre,
                                    GetText("Island_Secured_Text", "", "", ""), kSecuredGreen,
                                    kBlack);
      else if (!IsIslandUnlocked(slot))
        PrintStringCenteredOutlined(kIslandLabelFont, centre,
                                    GetText("Island_Unavailable_Text", "", "", ""),
                                    kUnavailableGrey, kBlack);
    }
  }
  // Skipped when the caller has reported a screen over the map, and during a flight, when the
  // region rectangles would not match the picture.
  if (!worldShows && !zooming && !labelsCovered) {
    for (auto& region : regions) {
      const Rect2D r = GetRegionScreenRect(region.get());
      region->DrawLabel(Point(r.x + r.w / 2, r.y + r.h / 2));
    }
  }

  // Shown on turn 4; if the end-of-island quake is running, it waits until that timer has passed
  // 70 percent.
  if (turn == 4 && !overlayShown &&
      (!seismicTimer.active || seismicTimer.GetProgress(-1.0f) > 0.7f)) {
    // The incident warning beside the island.
    const Point anchor = GetImageLoc("island_warning_" + std::to_string(island));
    const int body = g_FontControl.GetFontStyle("TooltipText", GetLanguage());
    const BoxRef box("map_offensive");
    int w = box.GetRect().w;
    int h = 35;
    int grow = 0;
    int titleDown = 0;
    Point at = anchor;
    if (IsLargeFont()) {
      const PointF title = GetTextSize(18, 10000, GetText("Incident_Warning_Title", "", "", ""));
      // Widens the box when a large title would not fit, with 40 pixels to spare. A title 190 wide
      // in a box 200 wide gives 190 - 200 + 40 = 30; the left edge moves by the same 30, so the
      // right edge stays in place.
      grow = std::max(0, static_cast<int>(title.x) - w + 40);
      at.x -= grow;
      w += grow;
      titleDown = 15;
      h = 50;
      if (island == 1) at.y -= 5;
    }
    const std::string text = GetText("Incident_Warning", "", "", "");
    // Measured with the same font and wrap width as the print below, so the outline's height fits
    // the wrapped lines.
    const PointF size = GetTextSize(body, w - 12, text);
    DrawRectOutline(at.x, at.y, w, h + static_cast<int>(size.y), 2, kPanelBlue, kPanelDark);
    const Point titleAt = GetImageLoc("map_offensive_title");
    PrintString(IsLargeFont() ? 18 : 12, GetText("Incident_Warning_Title", "", "", ""),
                at.x + titleAt.x + grow / 2, at.y + titleAt.y + titleDown, kWarningRed);
    const Point textAt = GetImageLoc("map_offensive_text");
    // h - 20 puts the text 15 pixels below its normal spot, or 30 with the large font, which
    // matches the title's 15-pixel drop.
    PrintStringWrapped(body, w - 12, text, at.x + textAt.x + grow / 2, at.y + textAt.y + h - 20);
  }

  // The pings get a pass of their own so that they lie over the labels and the warning. The
  // transform must repeat the one above exactly, or they drift from their regions.
  if (!worldShows) {
    GL_PushMatrix();
    GL_Translate(shakeOffset.x, shakeOffset.y, 0.0f);
    GL_Translate(static_cast<float>(ScreenSizeX() / 2 + 35),
                 static_cast<float>(ScreenSizeY() / 2 + 25), 0.0f);
    GL_Scale(viewScale);
    GL_Translate(-std::trunc(viewOffset.x), -std::trunc(viewOffset.y), 0.0f);
    GL_Translate(GetLayoutNudge(island));
    for (auto& region : regions) region->DrawPing();
    GL_PopMatrix();
  }

  if (!overlayShown) DrawGamepadCursor();
  if (!mapTip.empty() && mapTip != "Tutorial_IslandNewGame")
    DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
             GL_Color(0, 0, 0, 0.5f));
}

void IslandMap::DrawRegionHighlight() {
  // Runs before the early return, so lost regions leave the list even when no reveal is playing.
  // An index without a region is kept, which is why the loops below test for null.
  offeredRegions.erase(std::remove_if(offeredRegions.begin(), offeredRegions.end(),
                                      [&](int r) {
                                        const IncidentRegion* region = GetRegion(r);
                                        return region != nullptr &&
                                               region->GetState() == IncidentRegion::REGION_LOST;
                                      }),
                       offeredRegions.end());
  if (!revealTimer.active || revealTimer.done) return;
  IncidentRegion* source = GetRegion(offerSource);
  // A source with index 0 gets no red base, though it still serves as the centre of the circle
  // below.
  if (source != nullptr && offerSource != 0) {
    std::string base = "region_red";
    std::string outline = "region_red_OL";
    source->DrawRegion(base, outline);
  }
  // Each offered region is first drawn dark; the stencil pass below draws it again in its normal
  // look where the circle has reached.
  for (const int r : offeredRegions) {
    if (IncidentRegion* region = GetRegion(r)) {
      std::string base = "region_dark";
      std::string outline;
      region->DrawRegion(base, outline);
    }
  }
  if (source == nullptr) return;
  const float progress = revealTimer.GetProgress(-1.0f);
  // Holds the circle at zero for the first 5 percent and then spreads it over the rest: progress
  // 0.525 gives 0.475 / 0.95 = 0.5, a radius of 100 map units.
  const float r = std::max(0.0f, progress - 0.05f) / 0.95f;
  const Point centre = source->GetCentre();
  GL_PushStencilMode();
  GL_ClearStencil();
  // Three passes follow: the disc marks its area in the stencil, a slightly larger circle shows
  // only outside it as a fading rim, and the regions are then drawn only inside it. Reordering
  // them breaks the reveal.
  GL_SetStencilMode(STENCIL_WRITE, kRevealStencilRef, 0xFF, kStencilAlways);
  DrawCircle(centre, 200.0f * r, kWhite);
  GL_SetStencilMode(STENCIL_TEST, kRevealStencilRef, 0xFF, kStencilNotEqual);
  // The rim is 10 * r units wide and thins out as it grows: halfway it is 5 units wide with alpha
  // 0.25.
  DrawCircle(centre, 210.0f * r, GL_Color(255, 255, 255, (1.0f - r) * 0.5f));
  GL_SetStencilMode(STENCIL_TEST, kRevealStencilRef, 0xFF, kStencilEqual);
  {
    std::string base;
    std::string outline;
    source->DrawRegion(base, outline);
  }
  for (const int index : offeredRegions) {
    IncidentRegion* region = GetRegion(index);
    if (region == nullptr) continue;
    std::string base;
    std::string outline;
    region->DrawRegion(base, outline);
    const Point c = region->GetCentre();
    const float dx = static_cast<float>(c.x - centre.x);
    const float dy = static_cast<float>(c.y - centre.y);
    // Pings a region once, when the disc reaches its centre. A centre offset by (60, 80) is 100
    // units away, so it pings at r = 0.5; without the IsPinged test it would start again on later
    // frames.
    if (std::sqrt(dx * dx + dy * dy) <= 200.0f * r && !region->IsPinged()) region->Ping();
  }
  // Must balance the push above, or later drawing would stay limited to the disc.
  GL_PopStencilMode();
}

// Draws what lies over the map: mission windows, island information, the touch preview and the
// unlock notice. It relies on DrawIslands having run first in the frame to move the camera.
void IslandMap::Draw() {
  const bool islandZoom = viewMode == kIslandView || viewMode == kWorldFromIsland;
  // Flights to or from an island show none of this, not even the unlock notice; the preview's own
  // zooms go on below.
  if (zoomTimer.active && islandZoom) return;
  // The world view is let in only for the volcano's final region. On a gamepad the window stays
  // hidden while the stick moves, unless the mouse object allows tooltips.
  if ((!worldView || IsVolcanoOpen()) && hoveredRegion != nullptr && !zoomTimer.active &&
      openRegion == nullptr && (IsMouseMode() || !stickMoved || gMouse.CanShowTooltip())) {
    hoveredRegion->DrawMissionWindow(GetRegionScreenRect(hoveredRegion));
    if (hoveredRegion == finalRegion.get()) {
      const Rect2D r = GetRegionScreenRect(hoveredRegion);
      const int x = r.x - (IsSmallScreen(1100) ? 100 : 300);
      gMouse.SetTooltipKey(Point(x, 2 * r.y + 75), "FinalMission");
    }
  }
  // An open region keeps its window whether or not it is still hovered.
  if (openRegion != nullptr) openRegion->DrawMissionWindow(GetRegionScreenRect(openRegion));
  if (worldView && !IsTouch() && !(IsGamepad() && stickMoved) && !zoomTimer.active &&
      hoveredIsland != -1)
    islandInfoRect = DrawIslandInfo(hoveredIsland);
  // By the time the preview zooms back, OnClick has cleared preview and hoveredIsland, so the
  // fade-out is recognised by the view mode and uses previewIsland, which still holds the slot.
  const bool previewZoomBack = viewMode == kWorldView && zoomTimer.active;
  if ((IsTouch() && preview && hoveredIsland != -1) || previewZoomBack) {
    float a = 1.0f;
    // Fades in with the zoom to the preview and out with the zoom back: a quarter of the way back
    // a is 0.75, and the dimming is 0.75 * 0.75, about 0.56.
    if (zoomTimer.active)
      a = viewMode == kPreviewView ? zoomTimer.GetProgress(-1.0f)
                                   : 1.0f - zoomTimer.GetProgress(-1.0f);
    DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
             GL_Color(0, 0, 0, 0.75f * a));
    const bool unlocked = IsIslandUnlocked(previewIsland);
    GL_PushTint(GL_Color(1, 1, 1, a));
    // Draws the chosen island a second time, over the dimming, so that it alone stands out.
    DrawIslands(false, previewIsland, selectButton.IsHovered() && unlocked);
    GL_PopTint();
    // The button's area, its text and the information panel wait for the zoom to end. OnClick then
    // reads the stored panel rectangle to ignore taps on it.
    if (!zoomTimer.active && previewIsland >= 0) {
      const Rect2D r = GetIslandScreenRect(previewIsland);
      selectButton.SetPosition(r.x, r.y);
      selectButton.SetSize(Point(r.w, r.h));
      PrintStringCenteredOutlined(
          18, Point(r.x + r.w / 2, r.y + r.h / 2),
          GetText(unlocked ? "Island_Confirm_Text" : "Island_Unavailable_Text", "", "", ""),
          unlocked ? kHighlightYellow : kUnavailableGrey, kBlack);
      islandInfoRect = DrawIslandInfo(previewIsland);
    }
  }
  // Drawn last because it also takes input first, ahead of everything above.
  if (unlockNotice.IsOpen()) unlockNotice.Draw();
}

void IslandMap::DrawEndWarning() {
  // Held back until the reveal is over, like the shake in DrawIslands.
  if (!seismicTimer.active || revealTimer.active) return;
  int font = 12;
  float fontScale = 1.0f;
  if (IsSimplifiedChinese())
    font = 110;
  else if (IsTraditionalChinese())
    font = 410;
  else if (IsJapanese())
    font = 210;
  else if (IsKorean())
    font = 310;
  else if (IsThai())
    font = 510;
  else if (IsArabic())
    font = 610;
  // The language fonts are drawn at half size, so both the measured width and the printed text use
  // fontScale.
  if (font != 12) fontScale = 0.5f;
  const std::string text = GetText("Island_End_Warning", "", "", "");
  const int width = static_cast<int>(GetTextSize(font, 100000, text).x * fontScale) + 25;
  // DrawIslands advances this timer, so the pulse moves only if that method is called as well.
  const float p = pulseTimer.GetTriangleWave();
  GL_PushMatrix();
  GL_Translate(static_cast<float>(ScreenSizeX() / 2), static_cast<float>(ScreenSizeY() - 150),
               0.0f);
  // Short texts are enlarged more: a language font measuring 400 gives 400 * 0.5 + 25 = 225, under
  // 276, and so 900 pixels on screen at scale 4.
  GL_Scale(width < 276 ? 4.0f : 3.0f);
  const ImageData* left = Image("ui/strategy/text_shadow_left.png");
  const ImageData* middle = Image("ui/strategy/text_shadow_middle.png");
  const ImageData* right = Image("ui/strategy/text_shadow_right.png");
  const GL_Color strip(255, 255, 255, p);
  int x = -width / 2;
  left->Render(x, -6, false, strip);
  x += std::max(1, left->texture->width);
  // At least 1, because a step of zero would never end the loop below.
  const int step = std::max(1, middle->texture->width);
  const int end = width / 2 - right->texture->width;
  // The last tile may pass end, and the right cap starts where the tiles stop. With width 225,
  // caps 10 wide and tiles 8 wide, x runs from -102 past 102 to 106, so the strip comes out
  // slightly wider.
  for (; x < end; x += step) middle->Render(x, -6, false, strip);
  right->Render(x, -6, false, strip);
  // Applied only after the strip, which is already laid out in the final text width and would
  // otherwise shrink too.
  GL_Scale(fontScale);
  PrintStringCenteredOutlined(font, Point(0, 0), text, GL_Color(255, 0, 0, p),
                              GL_Color(0, 0, 0, p));
  GL_PopMatrix();
}

void IslandMap::DrawGamepadCursor() {
  // An open mission box and the preview do without the cursor and its prompt.
  if (!IsGamepad() || openRegion != nullptr || preview) return;
  if (!worldView && (turn == 5 || overlayShown)) return;
  bool active = false;
  // Lit when there is something to enter: an unlocked island in the world view, or a region with a
  // mission inside an island. These mirror the conditions in FlyIn and OpenMissionBox.
  if (worldView)
    active = hoveredIsland != -1 && IsIslandUnlocked(hoveredIsland);
  else
    active =
        hoveredRegion != nullptr && hoveredRegion->GetState() == IncidentRegion::REGION_MISSION;
  const std::vector<GlyphTextLine> lines = {
      GlyphTextLine(0, GetText("Gamepad_Select", "", "", ""), -1, active)};
  DrawTextLines(Point(ScreenSizeX() / 2, ScreenSizeY() - 75), lines, true, 12);
  const Point at = GetGamepadCursor();
  if (active)
    Image("gamepad/cursor_on.png")->Render(at.x - 25, at.y - 25, false, kWhite);
  else
    Image("gamepad/cursor_off.png")->Render(at.x - 21, at.y - 21, false, kWhite);
}

// The screen area of the word DrawIslands puts over a secured or locked island. Other slots, and
// an open island still to be secured, give an empty rectangle. It does not check whether the word
// is currently shown, as during a zoom.
Rect2D IslandMap::GetIslandLabelRect(int slot) const {
  if (slot < 0 || slot >= kIslandCount) return Rect2D(0, 0, 0, 0);
  const bool secured = islands[static_cast<std::size_t>(slot)].secured;
  if (!secured && IsIslandUnlocked(slot)) return Rect2D(0, 0, 0, 0);
  const std::string text =
      GetText(secured ? "Island_Secured_Text" : "Island_Unavailable_Text", "", "", "");
  // Font, text and anchor must stay the same as in DrawIslands, or the rectangle no longer covers
  // the word.
  const PointF size = GetTextSize(kIslandLabelFont, 100000, text);
  const Point at = IslandLabelAnchor(GetIslandScreenRect(slot), slot);
  // The outline adds a pixel on every side.
  const int w = static_cast<int>(std::ceil(size.x)) + 2;
  // Rounding up before adding the outline keeps partial pixels inside: a width of 50.2 becomes 51
  // + 2 = 53, starting 26 pixels left of the anchor.
  const int h = static_cast<int>(std::ceil(size.y)) + 2;
  return Rect2D(at.x - w / 2, at.y - 1, w, h);
}
