// The hangar's drawing: the picture with its sky, lights, platforms and mechs, the launch, the
// bar with the back and start controls, the tooltips of the panels' controls and the one open
// window over them.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "menus/hangar.h"
#include "render/geometry_draw.h"
#include "render/gl_layer.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "render/shape_batch.h"
#include "script/lua_table.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "ui/tooltip.h"
#include "ui/tooltip_shadow.h"
#include "ui/ui_box.h"
#include "units/pawn.h"

namespace {

constexpr unsigned kStencilAlways = 0x0207;  // GL_ALWAYS
constexpr unsigned kStencilEqual = 0x0202;   // GL_EQUAL
// The sky and the platforms use different stencil values, and each clears the stencil before
// writing its mask, so neither shows through the other's.
constexpr int kSkyStencil = 2;
constexpr int kPlatformStencil = 4;
// Index i is the squad's mech i in this table and the two after it. In all three, each place lies
// 45 left of and 34 below the one before, in the picture's own units, so later mechs are drawn
// over earlier ones.
const Point kPlatforms[3] = {{172, 131}, {127, 165}, {82, 199}};
const Point kLights[3] = {{184, 122}, {139, 156}, {94, 190}};
const Point kShadows[3] = {{213, 163}, {168, 197}, {123, 231}};
const Point kCrane{243, 163};
constexpr GL_Color kIdleLight(255, 184, 31, 1);
constexpr GL_Color kLaunchLight(255, 31, 31, 1);
// The picture's own colours, for the hangar around it.
constexpr GL_Color kSideWall(16, 19, 28, 1);
constexpr GL_Color kCeilingBand(13, 15, 23, 1);
constexpr GL_Color kTrim(43, 50, 68, 1);
constexpr GL_Color kDeckFloor(26, 31, 44, 1);
constexpr GL_Color kHatchDown(51, 59, 78, 0.7f);
constexpr GL_Color kHatchUp(42, 49, 66, 0.7f);
constexpr GL_Color kHazard(244, 178, 58, 0.85f);
constexpr GL_Color kGroundLine(73, 92, 121, 1);
// The picture's ceiling band ends 14 down; its brackets under the band, its wall bays and the
// deck's cross-hatching repeat every 100 and 22 across; the deck lies between the pillars at
// 26 and size.x - 50 (4 wide) and its hatching starts at -352 on the deck's top edge at 150,
// falling 150 over 273 across. The ground line lies on that edge, 4 high, from edge to edge.
constexpr float kBand = 14.0f;
constexpr int kBay = 100;
constexpr float kHatchStep = 22.0f;
constexpr float kHatchStart = -352.0f;
constexpr float kDeckTop = 150.0f;
constexpr float kHatchRun = 273.0f;
constexpr float kGroundHeight = 4.0f;
constexpr int kGamepadB = 1;
constexpr int kGamepadStart = 6;

// A missing image or texture counts as 0 by 0. GetFitScale turns that into scale 0, which DrawArt
// answers with a plain wall.
Point ImageSize(const ImageData* image) {
  if (image == nullptr || image->texture == nullptr) return Point(0, 0);
  return Point(image->texture->width, image->texture->height);
}

int LabelWidth(int font, const std::string& text) {
  return static_cast<int>(GetTextSize(font, 1000, text).x);
}

// A glyph 34 px left of and 2 px below a label.
void DrawGlyphLabel(int button, Point at, const std::string& text, GL_Color colour, int nudge) {
  if (ImageData* glyph = GetGamepadButtonImage(button))
    glyph->Render(at.x - 34 - nudge, at.y + 2, false, COLOR_WHITE);
  PrintString(18, text, at.x, at.y, colour);
}

// The hangar around its picture, in the picture's units, over the rectangle (left, top) to
// (right, bottom) that the screen shows of them: the side walls with the ceiling band, the
// ground line running on to the screen's edges, a seam standing in front of it, a bracket and
// hazard marks in every bay beside the picture, and under the picture the deck
// going on between its pillars with its cross-hatching, the walls on either side. `deckClip` is
// the deck below the picture in screen units.
void DrawSurroundings(Point size, float left, float top, float right, float bottom,
                      const Rect2D& deckClip) {
  // Every frame draws a few hundred small shapes here: the walls' rectangles and the deck's
  // lines each go in one draw.
  ShapeBatch walls;
  // The wall goes in first and covers the whole shown rectangle; the band, the ground line, the
  // seams and the marks lie on top of it.
  walls.AddRect(left, top, right - left, bottom - top, kSideWall);
  // With the screen's top edge below the band, the height would come out negative, so no band is
  // added.
  if (top < kBand) walls.AddRect(left, top, right - left, kBand - top, kCeilingBand);
  walls.AddRect(left, kDeckTop, right - left, kGroundHeight, kGroundLine);
  const float width = static_cast<float>(size.x);
  // True for a span that lies wholly beside the picture, touching its edge included. A shape that
  // would overlap the picture even partly is left out.
  const auto outside = [&](float x0, float x1) { return x1 <= 0.0f || x0 >= width; };
  // Rounds down, not towards zero, so the bay cut by the left edge is included: left = -130 gives
  // -200, where a plain cast would start at -100 and leave a gap.
  const int firstBay = static_cast<int>(std::floor(left / kBay)) * kBay;
  for (int bay = firstBay; bay < right; bay += kBay) {
    const float x = static_cast<float>(bay);
    if (outside(x, x + 4.0f)) walls.AddRect(x, kBand, 4.0f, bottom - kBand, kTrim);
    if (outside(x + 6.0f, x + 20.0f)) {
      walls.AddRect(x + 6.0f, 170.0f, 14.0f, 6.0f, kHazard);
      walls.AddRect(x + 6.0f, 200.0f, 14.0f, 6.0f, kHazard);
    }
  }
  // The batch is drawn before the brackets, which are drawn directly, so that the wall cannot
  // cover them.
  walls.Draw();
  // The brackets under the ceiling band touch none of the shapes above.
  for (int bay = firstBay; bay < right; bay += kBay) {
    const float x = static_cast<float>(bay);
    if (!outside(x + 40.0f, x + 60.0f)) continue;
    // Two triangles form one slanted bracket with corners at 40 and 52 on the band's lower edge
    // and 48 and 60 at height 26, measured from the bay's left edge.
    DrawTriangle(x + 40.0f, kBand, x + 52.0f, kBand, x + 60.0f, 26.0f, kTrim.Normalize());
    DrawTriangle(x + 40.0f, kBand, x + 60.0f, 26.0f, x + 48.0f, 26.0f, kTrim.Normalize());
  }

  const float height = static_cast<float>(size.y);
  if (bottom <= height) return;
  ShapeBatch deck;
  // The pillars take 26 to 30 and width - 50 to width - 46, and the floor fills the width - 80
  // between them. DrawArt's clip rectangle covers that same floor in screen units, so these
  // numbers have to agree with it.
  deck.AddRect(26.0f, height, 4.0f, bottom - height, kTrim);
  deck.AddRect(30.0f, height, width - 80.0f, bottom - height, kDeckFloor);
  deck.AddRect(width - 50.0f, height, 4.0f, bottom - height, kTrim);
  deck.Draw();
  // The hatching starts and ends well beyond the pillars, so it is cut to the deck. The clip takes
  // screen units, although the drawing around it uses the picture's.
  GL_PushClipRect(deckClip.x, deckClip.y, deckClip.w, deckClip.h, true);
  // A line from (a, 150) falls to the right, one from (a + 273, 150) to the left; at the
  // picture's bottom and the screen's they lie `along` and `drop` across.
  const float drop = kHatchRun * (bottom - kDeckTop) / kDeckTop;
  // With the picture 250 high and the screen's bottom at 300, `along` is 182 and `drop` 273: the
  // line with a = 0 continues from (182, 250) to (273, 300), in line with the one in the picture.
  const float along = kHatchRun * (height - kDeckTop) / kDeckTop;
  // Starts far enough left that lines which have drifted right by `drop` still fill the left side.
  // Moving by whole steps keeps them in line with the picture's hatching: a drop of 273 gives 13 +
  // 1 = 14 steps, so the first line starts at -352 - 308 = -660.
  const int before = static_cast<int>(std::ceil(drop / kHatchStep)) + 1;
  ShapeBatch hatching;
  for (float a = kHatchStart - static_cast<float>(before) * kHatchStep; a < width + drop;
       a += kHatchStep) {
    hatching.AddLine(1, PointF(a + along, height), PointF(a + drop, bottom), kHatchDown);
    hatching.AddLine(1, PointF(a + kHatchRun - along, height), PointF(a + kHatchRun - drop, bottom),
                     kHatchUp);
  }
  hatching.Draw();
  GL_PopClipRect();
}

}  // namespace

// The largest whole scale at which the image fits both ways, at most 3. An image of 500 by 300
// gets 2 on 1280 by 720 and 3 on 1920 by 1080. An image larger than the screen gets 0, as does an
// empty size, so callers must expect 0.
int GetFitScale(int imageWidth, int imageHeight) {
  if (imageWidth <= 0 || imageHeight <= 0) return 0;
  return std::min({ScreenSizeX() / imageWidth, ScreenSizeY() / imageHeight, 3});
}

int GetFitScale(const ImageData* image) {
  const Point size = ImageSize(image);
  return GetFitScale(size.x, size.y);
}

int Hangar::GetHangarScale() const { return GetFitScale(hangarImage); }

// The scale is capped at 3, so there are two cases: 460 left of the screen's centre below that
// scale and 385 left of it at full scale.
int Hangar::GetLeftPanelX() const {
  const int s = GetHangarScale();
  if (s < 3) return ScreenSizeX() / 2 - 460;
  return ScreenSizeX() / 2 + 75 * s - 610;
}

// Puts the point 100 in from the picture's right edge on the screen's vertical centre line, so
// most of the picture lies in the left half. Vertically the picture is centred and then raised by
// 100 screen pixels.
Point Hangar::GetArtOrigin() const {
  const int s = GetHangarScale();
  const Point size = ImageSize(hangarImage);
  return Point(ScreenSizeX() / 2 - s * (size.x - 100), ScreenSizeY() / 2 - s * size.y / 2 - 100);
}

// Update runs first, even when nothing is visible, because the fade that decides about drawing is
// read after it. The pushes below must be matched by the pops at the end, and the early return
// comes before any of them.
void Hangar::Draw() {
  Update();
  const float fade = fadeTracker.GetProgress(-1.0f);
  if (!(fade > 0.0f)) return;
  GL_PushMatrix();
  // The hangar is fully opaque at two thirds of the fade: a progress of 0.5 already gives 0.75.
  GL_PushTint(GL_Color(1.0f, 1.0f, 1.0f, std::min(1.0f, 1.5f * fade)));
  if (launchState != kLaunchIdle)
    launchFlashAlpha = std::max(0.0f, launchFlashAlpha - 1.5f * FrameTimer::GetDelta());
  DrawArt();
  // During a launch this tint sinks towards 0 and takes the panels, tooltips and windows with it,
  // while the art drawn before it stays visible.
  GL_PushTint(GL_Color(1.0f, 1.0f, 1.0f, launchFlashAlpha));
  if (!IsFadingOut()) {
    DrawBottomBar();
    DrawPilotPanel();
    DrawSquadCustomiser();
  }
  DrawTooltips();
  DrawOpenWindow();
  hintTracker.Update();
  if (hintTracker.ConsumeDone()) hintTracker.Stop(false);
  GL_PopTint();
  GL_PopTint();
  GL_PopMatrix();
  // Drawn after the tints and the matrix are popped, so neither the hangar's fade nor the launch's
  // dimming applies to this window.
  if (advancedOptions.IsOpen()) advancedOptions.Draw();
}

// Everything between the push and the pop is placed in the picture's own units and drawn from back
// to front: surroundings, sky, hangar, then each platform with its mech, and the crane over them.
void Hangar::DrawArt() {
  const int s = GetHangarScale();
  const Point size = ImageSize(hangarImage);
  const Point origin = GetArtOrigin();
  const int W = ScreenSizeX();
  const int H = ScreenSizeY();
  if (s <= 0) DrawRect(0.0f, 0.0f, static_cast<float>(W), static_cast<float>(H), kSideWall);
  GL_PushMatrix();
  GL_Translate(origin);
  GL_Scale(static_cast<float>(s));

  // The screen beyond the picture shows more of the hangar, never the clear colour.
  if (s > 0) {
    const float unit = static_cast<float>(s);
    const int deckTop = origin.y + s * size.y;
    // The screen's edges are turned into picture units, with one unit to spare on each side so
    // rounding leaves no uncovered strip. At scale 3 with origin.x at 300, the left edge becomes
    // -100 - 1 = -101.
    DrawSurroundings(size, -origin.x / unit - 1.0f, -origin.y / unit - 1.0f,
                     (W - origin.x) / unit + 1.0f, (H - origin.y) / unit + 1.0f,
                     Rect2D(origin.x + 30 * s, deckTop, s * (size.x - 80), H - deckTop));
  }

  // The sky behind the hangar's opening, scrolling slowly.
  ImageData* skyBottom = gResourceControl.GetImage("strategy/hangar_sky_bottom.png");
  const int skyWidth = ImageSize(skyBottom).x;
  skyScroll += 0.75f * FrameTimer::GetScaledDelta();
  // After one image width the second copy stands where the first one began, so going back to 0
  // does not show as a jump.
  if (skyWidth > 0 && skyScroll > static_cast<float>(skyWidth)) skyScroll = 0.0f;
  GL_PushStencilMode();
  GL_ClearStencil();
  // The mask image marks the opening in the stencil; after the switch to testing, the sky is drawn
  // only where the mark was written.
  GL_SetStencilMode(STENCIL_WRITE, kSkyStencil, 0xFF, kStencilAlways);
  DrawNamedImage("strategy/hangar_stencil.png", 0, 0, COLOR_WHITE);
  GL_SetStencilMode(STENCIL_TEST, kSkyStencil, 0xFF, kStencilEqual);
  DrawNamedImage("strategy/hangar_sky_top.png", 33, 34, COLOR_WHITE);
  // Two copies lie side by side. With an image 400 wide and k = 100 they start at 133 and -267, so
  // the second ends exactly where the first begins.
  const int k = static_cast<int>(skyScroll);
  skyBottom->Render(33 + k, 113, false, COLOR_WHITE);
  skyBottom->Render(33 + k - skyWidth, 113, false, COLOR_WHITE);
  GL_PopStencilMode();

  if (hangarImage != nullptr) hangarImage->Render(0, 0, false, COLOR_WHITE);
  std::array<Animation, 3> shadows{Animation("hangar_shadow"), Animation("hangar_shadow"),
                                   Animation("hangar_shadow")};
  for (std::size_t i = 0; i < 3; ++i) shadows[i].DrawFrame(0, kShadows[i]);

  // Runs before the loop that reads launchState and the drop trackers, so a change it makes shows
  // in the same frame.
  UpdateLaunch();

  for (std::size_t i = 0; i < 3 && i < currentSquad.pawns.size(); ++i) {
    Pawn* pawn = currentSquad.pawns[i];
    // The lights of mechs whose turn has come stay fully lit while the others pulse: at
    // launchState 1 the first two are steady and the third pulses, never dimmer than 0.25.
    const bool turnCame = static_cast<int>(i) <= launchState;
    const float pulse = std::max(0.25f, introTracker.GetPingPong(false));
    const GL_Color light = launchState == kLaunchIdle ? kIdleLight : kLaunchLight;
    DrawNamedImage("strategy/hangar_lights.png", kLights[i],
                   light.WithAlpha(turnCame ? 1.0f : pulse));

    // Cleared again for each mech, so that the previous platform's mask does not let this one show
    // outside its own shaft.
    GL_PushStencilMode();
    GL_ClearStencil();
    GL_SetStencilMode(STENCIL_WRITE, kPlatformStencil, 0xFF, kStencilAlways);
    DrawNamedImage("strategy/hangar_platform_mask.png", kPlatforms[i] - Point(0, 2));
    GL_SetStencilMode(STENCIL_TEST, kPlatformStencil, 0xFF, kStencilEqual);

    // The first quarter of the progress parts the platform's halves and the rest sinks it. At
    // 0.125 they are 15 apart from their rest position; at 0.5 they stay at 30 and the platform
    // has sunk 0.25 * 75, cut to 18.
    const float p = dropTrackers[i].GetProgress(-1.0f);
    const int open = p > 0.0f ? static_cast<int>(std::min(p, 0.25f) * 4.0f * 30.0f) : 0;
    const int sink = p >= 0.25f ? static_cast<int>((p - 0.25f) * 75.0f) : 0;
    // The drop animation's frame number serves directly as an offset downwards. The mech hangs on
    // this same base, so it moves with its platform.
    const Point base = kPlatforms[i] + Point(0, dropAnimations[i].GetFrame()) + Point(0, sink);
    DrawNamedImage("strategy/hangar_platform_L.png", base + Point(-open, open));
    DrawNamedImage("strategy/hangar_platform_R.png", base + Point(open, open));

    const std::string image = LuaTable(pawn->GetType()).GetString("Image", std::string());
    // This animation is not drawn; only its position offset is used to place the body.
    const Animation powered(image + "a");
    Point at = base + Point(29, 14) + powered.def.pos;
    if (image == "MechHornet") at.y += 4;
    // A reference to the pawn's animation, so the scale, centring and position set here remain on
    // it after this frame.
    Animation& body = pawn->GetMainAnimation();
    body.scale = 1.0f;
    body.centred = false;
    body.position = at;
    body.Draw(COLOR_WHITE);
    const std::string file = body.def.imageName;
    const std::size_t ns = file.find("_ns.png");
    if (ns == std::string::npos) {
      PrintStringCenteredOutlined(12, at + Point(24, 24), "Missing _h.png file?", COLOR_WHITE,
                                  COLOR_BLACK);
    } else {
      // A copy, so exchanging the image leaves the pawn's own animation alone. The file name's
      // "_ns.png" ending is replaced: "mech_ns.png" becomes "mech_h.png", drawn over the body at
      // the same place.
      Animation lit = body;
      lit.SetImage(gResourceControl.GetImage(file.substr(0, ns) + "_h.png"));
      lit.Draw(COLOR_WHITE);
    }
    shadows[i].DrawFrame(dropAnimations[i].GetFrame(), kShadows[i]);
    GL_PopStencilMode();
  }

  DrawNamedImage("strategy/hangar_crane.png", kCrane);
  GL_PopMatrix();
}

// Sizes and places the two buttons as well as drawing them, so OwnMouseMove tests what this left
// behind. A gamepad gets labels with glyphs instead, and there only the start button's active
// state is updated.
void Hangar::DrawBottomBar() {
  const int s = GetHangarScale();
  // Placed as if in a 720 high layout centred on the screen: a height of 1080 gives y = 180 + 25 =
  // 205, and at scale 3 without a gamepad 50 more.
  Point anchor(ScreenSizeX() / 2 + 50, (ScreenSizeY() - 720) / 2 + 25);
  if (s == 3) {
    anchor.x += 75 * 3 - 150;
    if (!IsGamepad()) anchor.y += 50 * 3 - 100;
  }
  const bool hasUnits = !currentSquad.pawns.empty();
  if (IsGamepad()) {
    const std::string back = GetLocalizedText("Button_Hangar_Back");
    const std::string start = GetLocalizedText("Button_Hangar_Start");
    const int b = LabelWidth(18, back);
    const int t = LabelWidth(18, start);
    // The 150 beyond the two texts is margins, glyphs and divider: the back text starts 54 in, the
    // divider stands at b + 70, and the start text begins at b + 130 and ends 20 before the right
    // edge.
    const Rect2D box((ScreenSizeX() - (b + t + 150)) / 2, anchor.y + 30, b + t + 150, 70);
    DrawRect2D(box, COLOR_BLUE_DARK);
    DrawUiRect(box);
    DrawTooltipShadow(box);
    DrawGlyphLabel(kGamepadB, Point(box.x + 54, anchor.y + 50), back, COLOR_WHITE, 0);
    DrawGlyphLabel(kGamepadStart, Point(box.x + b + 130, anchor.y + 50), start,
                   hasUnits ? COLOR_WHITE : COLOR_GRAY, IsPS4Glyphs() ? 5 : 0);
    GL_DrawRect(Rect2D(box.x + b + 70, anchor.y + 30, 2, 70), true, COLOR_BLUE_LIGHT,
                COLOR_BLUE_LIGHT.WithAlpha(0.0f));
    startButton.SetActive(hasUnits);
    return;
  }
  startButton.SetText("Button_Hangar_Start");
  backButton.SetText("Button_Hangar_Back");
  const int font = s < 3 ? 20 : 18;
  backButton.SetFont(font);
  // The start label steps down until it fits.
  int startFont = font;
  const std::string startText = startButton.GetDisplayText();
  while (startFont > 9 && LabelWidth(startFont, startText) + 25 > 340) --startFont;
  startButton.SetFont(startFont);
  const int b = backButton.GetTextWidth();
  const int t = startButton.GetTextWidth();
  const int W = std::max(420, b + t);
  // Long labels widen the bar to the left and its right edge stays at anchor.x + 420: a width of
  // 500 starts 80 further left.
  const int x = anchor.x - W + 420;
  if (s < 3) {
    const int startWidth = std::max(210, t);
    const int backWidth = std::max(210, b);
    startButton.SetSize(Point(startWidth, 77));
    backButton.SetSize(Point(backWidth, 77));
    startButton.SetPosition(x + W - startWidth, anchor.y + 4);
    backButton.SetPosition(GetLeftPanelX(), anchor.y + 4);
  } else {
    const Rect2D box(x, anchor.y, W, 85);
    DrawRect2D(box, COLOR_BLUE_DARK);
    DrawUiRect(box);
    DrawTooltipShadow(box);
    // The start button gets half the bar or its own text's width, whichever is more, and the back
    // button what remains. The 12 is a gap of 4 at each end and between them: with W = 420 and a
    // start text of 260, the widths are 260 and 148.
    const int startWidth = std::max((W - 12) / 2, t);
    const int backWidth = W - startWidth - 12;
    startButton.SetSize(Point(startWidth, 77));
    backButton.SetSize(Point(backWidth, 77));
    startButton.SetPosition(x + W - startWidth - 4, anchor.y + 4);
    backButton.SetPosition(x + 4, anchor.y + 4);
  }
  startButton.SetActive(hasUnits);
  startButton.Draw();
  backButton.Draw();
}

// At most one window is drawn, the first open one in this order. The colour window's result is
// collected right after it is drawn, on every frame it is shown.
void Hangar::DrawOpenWindow() {
  if (squadList.IsOpen()) {
    squadList.Draw();
  } else if (builderOpen) {
    DrawCustomBuilder();
  } else if (pilotScreen.IsOpen()) {
    pilotScreen.Draw();
  } else if (padRename.IsOpen()) {
    padRename.Draw();
  } else if (phoneRename.IsOpen()) {
    phoneRename.Draw();
    CommitColourWindow();
  }
}

// Goes through the controls, remembers the last hovered one that qualifies and draws a single
// tooltip at the end. A later match therefore replaces an earlier one, so the order of the tests
// sets which control wins.
void Hangar::DrawTooltips() {
  if (IsFadingOut() || IsGamepad() || squadList.IsOpen() || builderOpen || pilotScreen.IsOpen() ||
      phoneRename.IsOpen() || advancedOptions.IsOpen())
    return;
  std::string key;
  Rect2D beside(-1, -1, 0, 0);
  Point leftOf(-1, -1);
  // Clears `leftOf` as well, because a position left over from an earlier match would take
  // precedence over the new rectangle at the end.
  auto take = [&](const std::string& k, const Rect2D& rect) {
    key = k;
    beside = rect;
    leftOf = Point(-1, -1);
  };
  const bool touch = IsTouch();
  const bool hasUnits = !currentSquad.pawns.empty();
  if (!touch && pilotNameButton.IsHovered()) take("PilotName", pilotNameButton.GetRect());
  if (hasUnits && travelMechButton.IsHovered()) take("PilotMech", travelMechButton.GetRect());
  for (std::size_t i = 0; i < 3 && i < currentSquad.pawns.size(); ++i) {
    Pawn* mech = currentSquad.pawns[i];
    if (!touch && mechColourButtons[i].IsHovered())
      take("MechColor", mechColourButtons[i].GetRect());
    if (!touch && mechNameButtons[i].IsHovered()) take("MechName", mechNameButtons[i].GetRect());
    // One statistic spot per mech: the first that is hovered.
    std::string spotKey;
    Rect2D spot;
    // A mech that both flies and is armoured gets the flying text. With neither trait, this spot
    // is passed over and the ones after it are tried.
    if (traitInfoButtons[i].IsHovered() && (mech->IsFlying() || mech->IsArmored())) {
      spotKey = mech->IsFlying() ? "HangarFlying" : "HangarArmor";
      spot = traitInfoButtons[i].GetRect();
    } else if (moveInfoButtons[i].IsHovered()) {
      spotKey = "HangarMovement";
      spot = moveInfoButtons[i].GetRect();
    } else if (healthInfoButtons[i].IsHovered()) {
      spotKey = "HangarHealth";
      spot = healthInfoButtons[i].GetRect();
    } else if (classInfoButtons[i].IsHovered()) {
      spotKey = mech->GetClass() == "TechnoXeno" ? "Cyborg" : "HangarClass";
      spot = classInfoButtons[i].GetRect();
    }
    if (spotKey.empty()) continue;
    take(spotKey, spot);
    // On a small screen the tooltip goes to the left of the mech's name instead of beside the
    // small spot; an x of 0 or more in `leftOf` selects that placement.
    if (IsSmallScreen(ScreenSizeX())) {
      beside = Rect2D(-1, -1, 0, 0);
      leftOf = mechNameButtons[i].GetPosition() + Point(50, 0);
    }
  }
  if (currentSquadIndex == kRandomSquad) {
    const Rect2D chaos = rerollChaosButton.GetRect();
    // Both reroll tooltips are anchored to the chaos button, so the tooltip keeps its place when
    // the pointer moves from one button to the other.
    if (rerollBalancedButton.IsHovered()) {
      take("BalancedRoll", Rect2D(-1, -1, 0, 0));
      leftOf = Point(chaos.x, chaos.y);
    } else if (rerollChaosButton.IsHovered()) {
      take("ChaosRoll", Rect2D(-1, -1, 0, 0));
      leftOf = Point(chaos.x, chaos.y);
    }
  }
  if (key.empty() || !gMouse.CanShowTooltip() || !gMouse.IsHoverDelayPassed()) return;
  if (leftOf.x >= 0) {
    DrawTooltipForKeyLeftOf(leftOf, key);
  } else {
    DrawTooltipForKey(beside, key);
  }
}
