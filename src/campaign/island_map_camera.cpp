// The island map's camera (world view, touch preview, island view), its screen geometry, hit
// tests and the input that reaches it from the campaign map.

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <vector>

#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "campaign/game_map.h"
#include "campaign/incident_region.h"
#include "campaign/island_map.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "sound/sound.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"

namespace {

// Moves a camera between a world view, a single-island view and a touch preview, and turns
// pointer, key and gamepad input into hovering, flights and open mission boxes. SetViewMode starts
// a flight from wherever the view stands, and UpdateCamera carries viewScale and viewOffset to the
// targets set by ComputeView. Hit tests use transforms at the resting scale, not the moving one,
// so OnMouseMove blanks the pointer during a flight. The gamepad cursor feeds that same method,
// and clicks act on the hoveredIsland and hoveredRegion it last stored.
const PointF kWorldOrigin{255.0f, 146.0f};

// The small picture of a slot: the four islands, then the volcano.
ImageData* SmallImage(int slot) {
  const int index = std::clamp(slot, 0, IslandMap::kVolcano);
  return gResourceControl.GetImage("strategy/island1x_" + std::to_string(index) + ".png");
}

int Round(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// Screen pixels per map unit in the world view. A positive scaleOverride wins; otherwise 1280x1024
// gives 2 because of its width, 1920x1080 gives 3 and 2560x1440 gives 4.
float IslandMap::GetMapScale() const {
  if (scaleOverride > 0.0f) return scaleOverride;
  const int w = ScreenSizeX();
  const int h = ScreenSizeY();
  if (h < 980 || w < 1320) return 2.0f;
  if (h < 1440) return 3.0f;
  return w < 2560 ? 3.0f : 4.0f;
}

// Shift in map units, before scaling, that moves some slots on cramped screens. A 1600x1000 window
// has scale 3 and a width under 1800, so slot 3 moves by (-80, 15). Slot -1, the world view, gets
// no shift.
Point IslandMap::GetLayoutNudge(int slot) const {
  const bool nudged = IsSmallScreen(1100) || (GetMapScale() == 3.0f && ScreenSizeX() <= 1799);
  if (!nudged) return Point(0, 0);
  if (slot == 0 || slot == kVolcano) return Point(50, 0);
  if (slot == 3) return Point(-80, 15);
  return Point(0, 0);
}

// The result is in map units with the nudge already included, so callers must not add it again.
Rect2D IslandMap::GetIslandRect(int slot) const {
  const ImageData* image = SmallImage(slot);
  const Point nudge = GetLayoutNudge(std::min(slot, static_cast<int>(kVolcano)));
  return Rect2D(image->x + nudge.x, image->y + nudge.y, image->texture->width,
                image->texture->height);
}

// The map point the camera centres on for a slot: the picture's nudged corner plus its pivot, or
// the fixed world origin for a negative slot.
PointF IslandMap::GetIslandOrigin(int slot) const {
  if (slot < 0) return kWorldOrigin;
  const Rect2D rect = GetIslandRect(slot);
  const Point pivot = SmallImage(slot)->GetPivot();
  return PointF(static_cast<float>(rect.x + pivot.x), static_cast<float>(rect.y + pivot.y));
}

// A per-slot correction in map units, read from the Lua list on each call. IslandToScreen
// subtracts it and ScreenToIsland adds it back, so the two must change together.
PointF IslandMap::GetMagicOffset(int slot) const {
  if (slot < 0) return PointF(0.0f, 0.0f);
  const std::vector<Point> magic = GetGlobalList<Point>(gActiveLua, "Island_Magic");
  if (slot >= static_cast<int>(magic.size())) {
    // A list shorter than the slots moves nothing; said once.
    static bool logged = false;
    if (!logged) std::printf("Island_Magic has no entry for island slot %d\n", slot);
    logged = true;
    return PointF(0.0f, 0.0f);
  }
  const Point m = magic[static_cast<std::size_t>(slot)];
  return PointF(static_cast<float>(m.x), static_cast<float>(m.y));
}

// Sets only the targets, never the current view. The island view reads island and the preview
// reads hoveredIsland, so these must be set before the mode is chosen.
void IslandMap::ComputeView(ViewMode mode) {
  const float s = GetMapScale();
  switch (mode) {
    case kWorldView:
    case kWorldFromIsland:
      targetScale = s;
      targetOffset = kWorldOrigin;
      break;
    case kIslandView:
      targetScale = 3.0f * s;
      targetOffset = GetIslandOrigin(island);
      break;
    case kPreviewView: {
      targetScale = 1.5f * s;
      const PointF origin = GetIslandOrigin(hoveredIsland);
      // Looking to the right of the island puts it left of the screen's centre. At scale 2 the
      // shift is 105 * 3 = 315 pixels, at scale 3 it is 75 * 4.5 = 337.5.
      targetOffset = PointF(origin.x + (s <= 2.0f ? 105.0f : 75.0f), origin.y);
      break;
    }
  }
}

void IslandMap::SetViewMode(ViewMode mode) {
  // Starting from the current view instead of the old target lets a new flight interrupt a running
  // one without a jump.
  startScale = viewScale;
  startOffset = viewOffset;
  ComputeView(mode);
  zoomTimer.SetDuration(IsTouch() && mode != kWorldFromIsland ? 0.35f : 0.5f);
  zoomTimer.SetEase(0.15f, 0.25f);
  zoomTimer.Start(0.0f);
  viewMode = mode;
}

void IslandMap::UpdateCamera() {
  if (zoomTimer.active) {
    zoomTimer.Update();
    const float u = zoomTimer.GetProgress(-1.0f);
    // Update may have just ended the flight; then the code falls through and lands exactly on the
    // target.
    if (zoomTimer.active) {
      viewScale = startScale + (targetScale - startScale) * u;
      viewOffset = PointF(startOffset.x + (targetOffset.x - startOffset.x) * u,
                          startOffset.y + (targetOffset.y - startOffset.y) * u);
      return;
    }
  }
  // Recomputed on every call at rest, so a changed screen size or scale override takes effect
  // without a new flight.
  ComputeView(viewMode);
  viewScale = targetScale;
  viewOffset = targetOffset;
}

namespace {

// The scale of the two transforms: the base scale in the world view; on an island the island
// view's own scale, at which its regions are drawn, so that a region is hovered where it shows.
float TransformScale(const IslandMap& map) {
  const float s = map.GetMapScale();
  return map.IsWorldView() ? s : 3.0f * s;
}

// DrawIslands translates by the same 35 and 25 pixels; if one changes without the other, hover
// areas no longer match the pictures.
Point ScreenCentre() { return Point(ScreenSizeX() / 2 + 35, ScreenSizeY() / 2 + 25); }

}  // namespace

// Expects a map point that already includes the layout nudge. At 1920x1080 in the world view the
// scale is 3 and the centre (995, 565), so (265, 146) lies 10 units right of the origin and maps
// to (1025, 565).
Point IslandMap::IslandToScreen(Point p) const {
  const int slot = worldView ? -1 : island;
  const Point c = ScreenCentre();
  const float s = TransformScale(*this);
  const PointF o = GetIslandOrigin(slot);
  const PointF m = GetMagicOffset(slot);
  const float x = static_cast<float>(c.x) + static_cast<float>(Round((p.x - o.x) * s)) - m.x * s;
  const float y = static_cast<float>(c.y) + static_cast<float>(Round((p.y - o.y) * s)) - m.y * s;
  return Point(static_cast<int>(x), static_cast<int>(y));
}

// Reverses IslandToScreen but also takes the nudge off, because regions are tested at their
// unshifted coordinates. In the world view nudge and correction are zero: (1025, 565) at 1920x1080
// gives (30 + 765) / 3 = 265 and 438 / 3 = 146.
Point IslandMap::ScreenToIsland(Point q) const {
  const int slot = worldView ? -1 : island;
  const Point c = ScreenCentre();
  const float s = TransformScale(*this);
  const PointF o = GetIslandOrigin(slot);
  const PointF m = GetMagicOffset(slot);
  const Point n = GetLayoutNudge(slot);
  const float x = (q.x - c.x + o.x * s - static_cast<float>(Round(n.x * s))) / s;
  const float y = (q.y - c.y + o.y * s - static_cast<float>(Round(n.y * s))) / s;
  return Point(Round(x) + Round(m.x), Round(y) + Round(m.y));
}

Rect2D IslandMap::GetIslandScreenRect(int slot) const {
  const Rect2D rect = GetIslandRect(slot);
  const Point corner = IslandToScreen(Point(rect.x, rect.y));
  const float s = TransformScale(*this);
  return Rect2D(corner.x, corner.y, Round(rect.w * s), Round(rect.h * s));
}

Rect2D IslandMap::GetRegionScreenRect(const IncidentRegion* region) const {
  if (region == nullptr) return Rect2D(0, 0, 0, 0);
  const Rect2D rect = region->GetImageRect();
  // A region's image rectangle lacks the nudge, so it is added here. The final region belongs to
  // the volcano's slot, whatever island holds.
  const Point nudge = GetLayoutNudge(region->IsFinal() ? static_cast<int>(kVolcano) : island);
  const Point corner = IslandToScreen(Point(rect.x + nudge.x, rect.y + nudge.y));
  const float s = TransformScale(*this);
  return Rect2D(corner.x, corner.y, Round(rect.w * s), Round(rect.h * s));
}

// Secured islands are skipped and so cannot be hovered, while locked ones are still returned.
// Where rectangles overlap, the lowest slot wins and the volcano comes last.
int IslandMap::IslandAt(int x, int y) const {
  if (x < 0 || y < 0) return -1;
  for (int slot = 0; slot < kIslandCount; ++slot) {
    if (islands[static_cast<std::size_t>(slot)].secured) continue;
    if (GetIslandScreenRect(slot).Contains(x, y, false)) return slot;
  }
  if (IsVolcanoOpen() && GetIslandScreenRect(kVolcano).Contains(x, y, false)) return kVolcano;
  return -1;
}

void IslandMap::OnMouseMove(int x, int y) {
  // Negative coordinates stand for no pointer: the calls below still run, so old hover states are
  // cleared instead of lingering.
  if (revealTimer.active || seismicTimer.active || !mapTip.empty() || zoomTimer.active) {
    x = -1;
    y = -1;
  }
  // The unlock notice in front takes the pointer; nothing under it stays hovered.
  if (unlockNotice.OnMouseMove(x, y)) {
    x = -1;
    y = -1;
  }
  // An open box takes the pointer in screen pixels, and hoveredRegion keeps its value until the
  // box closes.
  if (openRegion != nullptr) {
    openRegion->UpdateHover(x, y);
    return;
  }
  IncidentRegion* previous = hoveredRegion;
  hoveredRegion = nullptr;
  if (worldView) {
    selectButton.OnMouseMove(x, y);
    // During the preview hoveredIsland stays fixed, since the preview camera and FlyIn both depend
    // on it; only the select button follows the pointer.
    if (!preview) {
      const int e = IslandAt(x, y);
      if (e != -1 && e != hoveredIsland) PlaySound("/ui/map/highlight_region", "", 0);
      hoveredIsland = e;
      // Making the final region the hovered one lets a click on the volcano open its box by the
      // same path as an island's region.
      if (IsVolcanoOpen() && e == kVolcano) hoveredRegion = finalRegion.get();
    }
    return;
  }
  hoveredIsland = -1;
  // The no-pointer value is passed on unconverted, because converting (-1, -1) would give an
  // ordinary map point that could hit a region.
  islandPointer = (x < 0 || y < 0) ? Point(-1, -1) : ScreenToIsland(Point(x, y));
  // The loop runs to the end so that a region the pointer has left is updated too; if several
  // report a hover, the last one wins.
  for (auto& region : regions) {
    region->UpdateHover(islandPointer.x, islandPointer.y);
    if (region->IsRegionHovered()) hoveredRegion = region.get();
  }
  if (hoveredRegion != nullptr && hoveredRegion != previous)
    PlaySound("/ui/map/highlight_region", "", 0);
}

void IslandMap::OnPointerCovered() {
  if (!IsIslandModalOpen()) OnMouseMove(-1, -1);
}

// Goes from front to back: unlock notice, open box, world view, then hovered region. On touch an
// island needs two taps, one to start the preview and one on the select button to fly in.
void IslandMap::OnClick() {
  if (unlockNotice.OnMouseButton(1, 1)) return;
  if (openRegion != nullptr) {
    openRegion->OnBoxClick();
    return;
  }
  if (worldView) {
    if (preview && !selectButton.IsHovered()) {
      const Point at = gMouse.GetPosition();
      if (islandInfoRect.Contains(at.x, at.y, false)) return;
      // With no hovered island, the FlyIn call and the preview test below do nothing, so the tap
      // only closes the preview.
      hoveredIsland = -1;
      preview = false;
      gMouse.ResetTouchPointer();
      SetViewMode(kWorldView);
    }
    FlyIn();
    // Still in the world view here means FlyIn refused: the island is locked, or this is the first
    // tap on touch. A mouse click leaves preview false.
    if (worldView && hoveredIsland != -1 && hoveredIsland != kVolcano) {
      preview = IsTouch();
      if (IsTouch()) {
        gMouse.ResetTouchPointer();
        SetViewMode(kPreviewView);
        previewIsland = hoveredIsland;
      }
    }
  }
  if (hoveredRegion != nullptr && hoveredRegion->GetState() == IncidentRegion::REGION_MISSION) {
    if (GetSetting("debug", 0) == 1 && (SDL_GetModState() & KMOD_CTRL) != 0) {
      DebugSecureRegion(hoveredRegion);
      return;
    }
    OpenMissionBox();
  }
}

void IslandMap::FlyIn() {
  if (!worldView || hoveredIsland == -1 || hoveredIsland == kVolcano) return;
  if (!IsIslandUnlocked(hoveredIsland)) return;
  if (IsTouch() && !preview) return;
  islandEntered = true;
  // Must come before SetViewMode, which takes the island view's target from island.
  island = hoveredIsland;
  EnterIsland(island);
  worldView = false;
  SetViewMode(kIslandView);
  preview = false;
  if (tipCloser != nullptr) tipCloser->ClearTips();
  PlaySound("/ui/map/map_flyin", "", 0);
}

void IslandMap::OpenMissionBox() {
  if (hoveredRegion == nullptr || hoveredRegion->GetState() != IncidentRegion::REGION_MISSION ||
      hoveredRegion == openRegion)
    return;
  OpenRegion(IndexOf(hoveredRegion));
}

void IslandMap::CloseMissionBox() {
  if (openRegion != nullptr) openRegion->ResetMissionBox();
  openRegion = nullptr;
}

void IslandMap::OnKeyDown(int key) {
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) CloseMissionBox();
}

// Returns true only when the unlock notice took the button. A press given to an open box still
// returns false, so the caller cannot use the result to tell whether anything happened.
bool IslandMap::OnControllerButton(int state, int button) {
  if (unlockNotice.OnGamepadButton(state, button)) return true;
  if (state != 1) return false;
  if (openRegion != nullptr) {
    openRegion->OnGamepadButton(state, button);
    return false;
  }
  if (button == 0) {
    // At most one of the two acts: over an island in the world view OnMouseMove has cleared
    // hoveredRegion, and FlyIn refuses the volcano or a map already inside an island.
    FlyIn();
    OpenMissionBox();
  }
  return false;
}

void IslandMap::UpdateGamepadCursor() {
  stickMoved = false;
  if (openRegion != nullptr) return;
  if (!mapTip.empty() || (!worldView && turn == 5)) {
    // Parks the cursor off the map; the next call without a tip or turn 5 sees both negatives and
    // puts it back near the middle.
    gamepadCursor = PointF(-1.0f, -1.0f);
  } else {
    if (gamepadCursor.x < 0 && gamepadCursor.y < 0)
      gamepadCursor = PointF(static_cast<float>(Round(ScreenSizeX() / 2.0f) - 50),
                             static_cast<float>(Round(ScreenSizeY() / 2.0f)));
    stickMoved = gGamepad.IsStickDeflected();
    if (stickMoved) {
      const PointF stick = gGamepad.GetStick();
      const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
      if (length > 0.0f) {
        // The squared reach gives fine control near the centre: a stick at (0.3, 0.4) has length
        // 0.5 and moves at a quarter of full speed in direction (0.6, 0.8). Capping at 1 keeps
        // diagonals from running faster.
        const float reach = std::min(length, 1.0f);
        const float step =
            FrameTimer::GetScaledDelta() * 45.0f * GetJoystickSpeed() * reach * reach;
        const float x = gamepadCursor.x + stick.x / length * step;
        const float y = gamepadCursor.y + stick.y / length * step;
        gamepadCursor = PointF(std::clamp(x, 0.0f, static_cast<float>(ScreenSizeX())),
                               std::clamp(y, 0.0f, static_cast<float>(ScreenSizeY())));
      }
    }
  }
  // Sent even when the stick is still, so the hover stays right when the view changes under a
  // resting cursor.
  OnMouseMove(static_cast<int>(gamepadCursor.x), static_cast<int>(gamepadCursor.y));
}
