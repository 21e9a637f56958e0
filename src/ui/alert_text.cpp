/*
 * Draws framed alert captions and works out where they lie, so that owners can keep them apart.
 * SetAlert turns a key into colour, frame style, duration and fading through a rule table, Update
 * moves the fade along, and Draw passes the result to DrawAlertBox, which looks the text up on
 * each call. GetAlertBoxRect estimates the same layout without drawing, and the spreading
 * functions shift such rectangles. Frame pictures are fetched on first use and shared until
 * ResetAlertFrameImages drops them. PopEventBanner is separate: a delayed, rising box with its own
 * timer.
 */
#include "ui/alert_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/settings.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/alert_box_rect.h"
#include "ui/tooltip_shadow.h"

namespace {

// A pop event's text: font 12, wrapped at 150 pixels.
constexpr int kPopEventFont = 12;
constexpr int kPopEventWrap = 150;
constexpr int kLatinFont = 9;

// The frame pictures, in the order of the style table.
enum Piece {
  kLine1,
  kLine1Long,
  kLine1Long2,
  kLine2,
  kLine3,
  kPowerLine1,
  kPowerLine2,
  kPowerLine3,
  kPowerLine4,
  kPieces
};
// Indexed by Piece, so the names must stay in the order of the enum.
constexpr std::array<const char*, kPieces> kPieceNames = {
    "combat/icons/warn_line1.png",       "combat/icons/warn_line1_long.png",
    "combat/icons/warn_line1_long2.png", "combat/icons/warn_line2.png",
    "combat/icons/warn_line3.png",       "combat/icons/warn_power_line1.png",
    "combat/icons/warn_power_line2.png", "combat/icons/warn_power_line3.png",
    "combat/icons/warn_power_line4.png"};

std::array<ImageData*, kPieces> gPieces{};
bool gPiecesFetched = false;

// The first call fetches the whole set, and later calls reuse the stored pointers without asking
// the resource control. They hold only until the pictures are reloaded, so a reload has to be
// followed by ResetAlertFrameImages.
ImageData& PieceImage(Piece piece) {
  if (!gPiecesFetched) {
    for (int i = 0; i < kPieces; ++i)
      gPieces[static_cast<std::size_t>(i)] =
          gResourceControl.GetImage(kPieceNames[static_cast<std::size_t>(i)]);
    gPiecesFetched = true;
  }
  return *gPieces[static_cast<std::size_t>(piece)];
}

// Font, text scale and text offset in the current language: the six languages with faces of
// their own print their large face at half scale, 4 units lower.
struct AlertFont {
  int font = kLatinFont;
  float scale = 1.0f;
  Point offset{0, 0};
};

// A family's small face is its number plus 1 and its large face plus 7, so large Korean text uses
// font 307 at half scale. With no family, largeFont has no effect and the Latin font is used at
// full scale.
AlertFont ChooseFont(bool largeFont) {
  int family = 0;
  if (IsSimplifiedChinese())
    family = 100;
  else if (IsJapanese())
    family = 200;
  else if (IsKorean())
    family = 300;
  else if (IsTraditionalChinese())
    family = 400;
  else if (IsThai())
    family = 500;
  else if (IsArabic())
    family = 600;
  if (family == 0) return {};
  if (!largeFont) return {family + 1, 1.0f, Point(0, 0)};
  return {family + 7, 0.5f, Point(0, 4)};
}

// Rounds halves away from zero, where a plain cast would cut towards zero: -10.67 becomes -11, not
// -10.
int Nearest(float v) { return static_cast<int>(std::lround(v)); }

struct KeyRule {
  const char* key;
  float duration;  // < 0: the game speed + 0.5
  GL_Color colour;
  int style;
  bool tileMarker;
  int blocking;  // -1 keeps !IsText, else the value
  bool fades;
  bool largeFont;
};

constexpr GL_Color kWhite(255, 255, 255, 1);
constexpr GL_Color kYellow52(255, 255, 52, 1);
constexpr GL_Color kYellow50(255, 255, 50, 1);
constexpr GL_Color kRed(255, 64, 64, 1);
constexpr GL_Color kGreen(64, 255, 64, 1);
constexpr GL_Color kHealGreen(101, 237, 85, 1);

// Exact, case-sensitive keys; any other text keeps the defaults.
const KeyRule kRules[] = {
    {"Science_TC_Enrage_Error", 0.5f, kWhite, 0, false, 0, true, true},
    {"Alert_Water", 2.0f, kYellow52, 0, false, -1, true, true},
    {"Alert_Smoke", 2.0f, kYellow52, 0, false, -1, true, true},
    {"Alert_NoTarget", 0.1f, kWhite, 0, false, -1, false, true},
    {"Alert_Action", 0.1f, kYellow52, 0, false, -1, false, true},
    {"Pilot_CloserName", 3.0f, kYellow50, 0, false, -1, true, true},
    {"Pilot_OpenerName", 3.0f, kYellow50, 0, false, -1, true, true},
    {"Pilot_AdrenalineName", 2.0f, GL_Color(50, 255, 50, 1), 0, false, -1, true, true},
    {"Alert_Fire", 2.0f, GL_Color(255, 162, 52, 1), 0, false, -1, true, true},
    {"Alert_Tentacle", 2.0f, GL_Color(230, 190, 250, 1), 0, false, -1, true, true},
    {"Alert_Elec", 2.0f, GL_Color(253, 245, 107, 1), 0, false, -1, true, true},
    {"Alert_PodDestroyed", 2.0f, kRed, 0, false, -1, true, true},
    {"Alert_Threat", -1.0f, kRed, 0, false, 0, true, true},
    {"Alert_Healed", 2.0f, kHealGreen, 0, false, -1, true, true},
    {"Alert_Regen", 2.0f, kHealGreen, 0, false, -1, true, true},
    {"Pilot_RegenName", 2.0f, kHealGreen, 0, false, -1, true, true},
    {"Alert_Level", 2.0f, kWhite, 0, false, 0, true, true},
    {"Alert_Incoming", 2.0f, kRed, AlertStyle::Warning, true, 0, true, true},
    {"Alert_Warning", 2.0f, kRed, AlertStyle::Warning, true, 0, true, true},
    {"Alert_Resisted", 2.0f, kGreen, AlertStyle::Power, true, 0, true, true},
    {"Alert_Power", 2.0f, kRed, AlertStyle::Power, true, 0, true, true},
    {"Alert_Lost", 2.0f, kRed, 0, false, -1, true, true},
    {"Alert_Secured", 2.0f, kGreen, 0, false, -1, true, true},
    {"Alert_Cores", 2.0f, kWhite, AlertStyle::Resource, false, -1, true, true},
    {"Alert_Overflow", 3.0f, GL_Color(255, 255, 64, 1), AlertStyle::Resource, false, -1, true,
     false},
    {"Alert_FullOverflow", 3.0f, GL_Color(50, 255, 50, 1), AlertStyle::Resource, false, -1, true,
     false},
    {"Alert_Cleared", 2.0f, kYellow50, 0, false, -1, true, true},
};

}  // namespace

AlertText::AlertText() : AnimTracker(2.0f, false) {}

AlertText::AlertText(const std::string& text, Point position, bool flip) : AlertText() {
  SetAlert(text, position, flip);
}

// Sets every field back to its default before the rules are searched, so a reused object carries
// nothing over from its previous alert. The key itself is stored, not its translation.
void AlertText::SetAlert(const std::string& text, Point position, bool flip) {
  position_ = position;
  key_ = text;
  SetDuration(2.0f);
  Start(0.0f);
  colour_ = kWhite;
  alpha_ = 0.0f;
  tileMarker_ = false;
  style_ = AlertStyle::Standard;
  fades_ = true;
  largeFont_ = true;
  flip_ = flip;
  // Literal text, which is no key, blocks by default. IsText also answers false when the script
  // call fails, so a key blocks then too, unless its rule sets the value.
  blocking_ = !IsText(text);
  for (const KeyRule& rule : kRules) {
    if (text != rule.key) continue;
    // Only Alert_Threat has a negative duration: at a game speed of 1 it lasts 1.5.
    SetDuration(rule.duration < 0.0f ? GetGameSpeed() + 0.5f : rule.duration);
    colour_ = rule.colour;
    style_ = rule.style;
    tileMarker_ = rule.tileMarker;
    if (rule.blocking >= 0) blocking_ = rule.blocking != 0;
    fades_ = rule.fades;
    // Alpha starts at 0, so a fading alert stays invisible until its first Update; one that does
    // not fade has to show at once.
    if (!fades_) alpha_ = 1.0f;
    largeFont_ = rule.largeFont;
    break;
  }
}

void AlertText::Update() {
  AnimTracker::Update();
  // Clearing done makes the end be handled once, and clearing the key leaves no text behind. The
  // return skips the fade, which has no meaning for a stopped alert.
  if (done) {
    Stop(false);
    done = false;
    key_.clear();
    return;
  }
  if (!active) return;
  const float p = GetProgress(-1.0f);
  // The share of the progress that each fade takes, equal to 0.1 on the duration's scale. A
  // duration of 2 gives a = 0.05, so alpha is 0.5 at progress 0.025 and again at 0.975.
  const float a = 0.1f / duration;
  if (!fades_)
    alpha_ = 1.0f;
  else if (p < a)
    alpha_ = p / a;
  else if (p > 1.0f - a)
    alpha_ = (1.0f - p) / a;
  else
    alpha_ = 1.0f;
}

void AlertText::Draw() const {
  if (!active) return;
  GL_PushMatrix();
  if (position_ != Point(0, 0)) GL_Translate(position_);
  DrawAlertBox(key_, style_, 1, largeFont_, flip_, colour_.WithAlpha(alpha_));
  GL_PopMatrix();
}

// Does not apply position_, unlike Draw: the caller's matrix must already be at the tile. The
// marker shares the caption's colour and alpha, so both fade together.
void AlertText::DrawTileMarker() const {
  if (!active || !tileMarker_) return;
  DrawNamedImage("combat/icons/warn_spawn_tilewhite.png", colour_.WithAlpha(alpha_));
}

// Takes its font, offsets and anchors from the same values as DrawAlertBox, which are written out
// in both places; a change to one needs the same change in the other.
Rect2D GetAlertBoxRect(const std::string& text, int style, bool largeFont, bool flip) {
  const AlertFont font = ChooseFont(largeFont);
  const std::string shown = IsText(text) ? GetText(text, "", "", "") : text;
  const PointF size = GetTextSize(font.font, 1000, shown);
  const int w = static_cast<int>(size.x * font.scale);
  // The text starts a pixel below the frame's top, moved by the language's offset.
  const int textBottom =
      1 + static_cast<int>(std::ceil((static_cast<float>(font.offset.y) + size.y) * font.scale));
  // Looked up afresh: a press may ask before any box has been drawn since the pictures were
  // last reloaded, when the pictures the drawing keeps are gone.
  auto pieceSize = [](Piece piece) {
    const ImageData* image =
        gResourceControl.GetImage(kPieceNames[static_cast<std::size_t>(piece)]);
    // A picture that is not loaded counts as size zero, leaving the text and the fixed margins to
    // decide the rectangle.
    if (image == nullptr || image->texture == nullptr) return Point(0, 0);
    return Point(image->texture->width, image->texture->height);
  };
  auto width = [&](Piece piece) { return pieceSize(piece).x; };
  auto height = [&](Piece piece) { return pieceSize(piece).y; };
  Point offset(0, -32);
  int top = 0;
  int right = 0;
  int frameHeight = 0;
  if (style == AlertStyle::Power) {
    offset = Point(-7 - w / 2, -26);
    // The strip runs to 6 + w, the ornament adds its 18 columns once the strip reaches it.
    right = 6 + std::max(w, 0) + (w / 2 - 3 >= 6 ? 17 : 0) + width(kPowerLine4);
    frameHeight = height(kPowerLine1);
  } else {
    const Piece left = style == AlertStyle::Warning    ? kLine1Long
                       : style == AlertStyle::Resource ? kLine1Long2
                                                       : kLine1;
    if (style == AlertStyle::Warning) offset = Point(-5, -32);
    // The resource picture is drawn 19 pixels above the frame's origin, so the rectangle has to
    // start that much higher.
    if (style == AlertStyle::Resource) top = -19;
    // With a short text the left picture can reach further than the end cap. If w is 10, the cap 5
    // wide and the left picture 40 wide, the right edge is 40, not 28.
    right = std::max(13 + std::max(w, 0) + width(kLine3), width(left));
    frameHeight = std::max(height(left) + top, height(kLine3));
  }
  const int anchorX = style == AlertStyle::Power ? 6 : 13;
  right = std::max(right, anchorX + w);
  const int bottom = std::max(frameHeight, textBottom);
  // The height runs from top to bottom, so a top of -19 with a bottom of 30 gives 49.
  Rect2D r(offset.x, offset.y + top, right, bottom - top);
  // The offset itself is not mirrored: a warning box with right = 80 covers x from -5 to 75, and
  // from -85 to -5 when flipped.
  if (flip) r.x = offset.x - right;  // mirrored about the offset anchor
  return r;
}

namespace {

// The comparisons are strict, so boxes that merely share an edge do not meet. A rectangle of zero
// width inside another still does, which is why callers test for empty ones themselves.
bool BoxesMeet(const Rect2D& a, const Rect2D& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

void SpreadAlertBoxes(std::vector<Rect2D>& boxes) { SpreadAlertBoxes(boxes, {}, {}); }

void SpreadAlertBoxes(std::vector<Rect2D>& boxes, const std::vector<Rect2D>& clearOf,
                      const std::vector<int>& own) {
  // Sorting indices instead of the boxes keeps the vector in the caller's order, which `own`
  // relies on. Since y grows downwards, the largest bottom edge comes first; equal bottoms keep
  // their input order.
  std::vector<std::size_t> order(boxes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return boxes[a].y + boxes[a].h > boxes[b].y + boxes[b].h;
  });
  for (std::size_t i = 0; i < order.size(); ++i) {
    Rect2D& box = boxes[order[i]];
    // Clearing one obstacle can push the box into another that was already checked, so all are
    // checked again until a full pass moves nothing. Only boxes earlier in the order, which are
    // already settled, are compared.
    for (bool moved = true; moved;) {
      moved = false;
      for (std::size_t j = 0; j < i; ++j) {
        const Rect2D& below = boxes[order[j]];
        if (!BoxesMeet(box, below)) continue;
        // Leaves a one-pixel gap: a box 20 high over one at y 100 goes to y 79 and ends at 99.
        box.y = below.y - box.h - 1;
        moved = true;
      }
      // Every move is upwards, to above what it met: the loop ends.
      for (std::size_t k = 0; k < clearOf.size(); ++k) {
        // `own` may be shorter than the list of boxes; those past its end have no unit to ignore,
        // just as with -1.
        if (order[i] < own.size() && own[order[i]] == static_cast<int>(k)) continue;
        const Rect2D& unit = clearOf[k];
        if (unit.w <= 0 || unit.h <= 0 || !BoxesMeet(box, unit)) continue;
        box.y = unit.y - box.h - 1;
        moved = true;
      }
    }
  }
}

// Boxes are moved one by one and not compared with each other, so keeping them apart is left to
// SpreadAlertBoxes.
void KeepAlertBoxesOut(std::vector<Rect2D>& boxes, const std::vector<Rect2D>& keepOut) {
  for (Rect2D& box : boxes) {
    // Each move puts the box below a rectangle it never meets again: the loop ends.
    for (bool moved = true; moved;) {
      moved = false;
      for (const Rect2D& panel : keepOut) {
        if (panel.w <= 0 || panel.h <= 0 || !BoxesMeet(box, panel)) continue;
        box.y = panel.y + panel.h + 1;
        moved = true;
      }
    }
  }
}

// Expects the matrix to be scaled by `scale` already, as DrawAlertBoxAt does; the parameter itself
// only serves to take that scale out of the offsets.
void DrawAlertBox(const std::string& text, int style, int scale, bool largeFont, bool flip,
                  GL_Color colour) {
  const float s = static_cast<float>(scale);
  const AlertFont font = ChooseFont(largeFont);
  const std::string shown = IsText(text) ? GetText(text, "", "", "") : text;
  const int w = static_cast<int>(GetTextSize(font.font, 1000, shown).x * font.scale);

  GL_PushMatrix();
  Point offset(0, -32);
  if (style == AlertStyle::Warning) offset = Point(-5, -32);
  if (style == AlertStyle::Power) offset = Point(-7 - w / 2, -26);
  // Dividing by the scale keeps the offset at about its size in unscaled pixels, while rounding
  // keeps it on whole units: at scale 2, -32 becomes -16 and is doubled back.
  GL_Translate(static_cast<float>(Nearest(static_cast<float>(offset.x) / s)),
               static_cast<float>(Nearest(static_cast<float>(offset.y) / s)), 0.0f);

  if (flip) {
    GL_PushMatrix();
    // Only the frame is mirrored. This matrix is popped before the text is printed, or the letters
    // would come out reversed.
    GL_Scale(-1.0f, 1.0f, 1.0f);
  }
  if (style == AlertStyle::Power) {
    PieceImage(kPowerLine1).Render(0, 0, false, colour);
    int x = 6;
    // Steps one column at a time so that x meets the ornament's place exactly. For w = 40 the
    // columns run from 6 to 17, the ornament goes at 18, columns resume at 35 and the end piece
    // lands at 46. Below w = 18 the place lies left of the start and no ornament is drawn.
    while (x - 6 < w) {
      PieceImage(kPowerLine2).Render(x, 0, false, colour);
      if (x == w / 2 - 3) {
        PieceImage(kPowerLine3).Render(x + 1, 0, false, colour);
        x += 18;
      } else {
        x += 1;
      }
    }
    PieceImage(kPowerLine4).Render(x, 0, false, colour);
  } else {
    if (style == AlertStyle::Warning)
      PieceImage(kLine1Long).Render(0, 0, false, colour);
    else if (style == AlertStyle::Resource)
      PieceImage(kLine1Long2).Render(-1, -19, false, colour);
    else
      PieceImage(kLine1).Render(0, 0, false, colour);
    // Draws one column per pixel of text width, from 13 to 12 + w. An empty text draws none, and
    // the end cap then follows directly at 13.
    for (int x = 13; x <= 12 + w; ++x) PieceImage(kLine2).Render(x, 0, false, colour);
    PieceImage(kLine3).Render(13 + std::max(w, 0), 0, false, colour);
  }
  if (flip) GL_PopMatrix();

  const int anchorX = style == AlertStyle::Power ? 6 : 13;
  // The flipped text is right-aligned at the negative anchor, so it runs back over the mirrored
  // strip. Moving before the font scale keeps the anchor in frame units.
  GL_Translate(static_cast<float>(flip ? -anchorX : anchorX), 1.0f, 0.0f);
  GL_Scale(font.scale);
  const Point at(Nearest(static_cast<float>(font.offset.x) / s),
                 Nearest(static_cast<float>(font.offset.y) / s));
  // The outline takes the text's alpha, so it fades with the letters.
  const GL_Color outline(0, 0, 0, colour.a);
  if (flip)
    PrintStringRightOutlined(font.font, at, shown, colour, outline);
  else
    PrintStringOutlined(font.font, at, shown, colour, outline);
  GL_PopMatrix();
}

void DrawAlertBoxAt(const std::string& text, Point at, int style, int scale, bool largeFont,
                    bool flip, GL_Color colour) {
  GL_PushMatrix();
  // Moving before scaling leaves `at` in the caller's units, unaffected by `scale`.
  GL_Translate(at);
  GL_Scale(static_cast<float>(scale), static_cast<float>(scale), 1.0f);
  DrawAlertBox(text, style, scale, largeFont, flip, colour);
  GL_PopMatrix();
}

// Drops the pointers without freeing the pictures; the next PieceImage call fetches them again.
void ResetAlertFrameImages() {
  gPieces = {};
  gPiecesFetched = false;
}

// The timer is started here, but neither Update nor Draw advances it while a delay remains, so the
// banner keeps its full run.
void PopEventBanner::Set(const std::string& text, float delay) {
  text_ = text;
  delay_ = delay;
  timer_.Start(0.0f);
}

void PopEventBanner::Clear() {
  text_.clear();
  delay_ = 0.0f;
  timer_.Stop(false);
}

void PopEventBanner::Update() {
  if (delay_ > 0.0f)
    delay_ -= FrameTimer::GetDelta();
  else
    timer_.Update();
}

void PopEventBanner::Draw() {
  if (delay_ > 0.0f || !timer_.active || text_.empty()) return;
  // The timer moves on here as well as in the update, so a banner shows for about half its
  // duration.
  timer_.Update();
  const float opacity = timer_.GetFadeInOut(0.1f, 0.9f);
  GL_PushTint(GL_Color(1.0f, 1.0f, 1.0f, opacity));
  // Taken after the timer update, so the box height on screen matches the progress used for the
  // opacity.
  const Rect2D box = GetBox();
  GL_PushMatrix();
  // A board scale of 2 draws the banner at half size in board units; the lower limit of 1 prevents
  // a division by zero.
  const float scale = 1.0f / static_cast<float>(std::max(1, GetBoardScale()));
  GL_Scale(scale, scale, 1.0f);
  DrawRectOutline(box, 1, GL_Color(255, 255, 255, 1), GL_Color(0, 0, 0, 0.75f));
  DrawTooltipShadow(box);
  const Point centre(box.x + static_cast<int>(std::lround(box.w * 0.5f)) + 3,
                     box.y + static_cast<int>(std::lround(box.h * 0.5f)) + 3);
  PrintStringWrappedCenteredXY(kPopEventFont, centre, kPopEventWrap, text_,
                               GL_Color(255, 255, 255, 1));
  GL_PopMatrix();
  GL_PopTint();
}

// Pads the wrapped text by 15 and 10 pixels and centres it on x 0: a width of 101 starts at -50.
// The top rises from 0 towards -10 with the progress, in whole pixels because the cast cuts the
// fraction, so 0.55 gives -5.
Rect2D PopEventBanner::GetBox() const {
  const PointF size = GetTextSize(kPopEventFont, kPopEventWrap, text_);
  const int w = static_cast<int>(size.x) + 15;
  const int h = static_cast<int>(size.y) + 10;
  return Rect2D(-(w / 2), static_cast<int>(timer_.GetProgress(-1.0f) * -10.0f), w, h);
}
