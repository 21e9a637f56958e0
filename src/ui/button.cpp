/*
 * Loads, places and draws a clickable control, shown as a three-state picture or as a plain plate
 * with a label. Two rectangles run through it: rect_ takes the hits and centres the label,
 * imageRect_ places the picture. The draw batches in imageQuads_ have imageRect_ built in, so a
 * change to it or to images_ must be followed by RebuildQuads. Mouse moves set hovered_, and Draw
 * turns that, active_ and selected_ into a look. Draw also notices a changed language, UI size or
 * script layout and loads what is needed first.
 */
#include "ui/button.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "app/game_event_log.h"
#include "app/language_text.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "render/gl_primitives.h"
#include "render/multi_image.h"
#include "render/resource_control.h"
#include "render/texture.h"
#include "script/lua_call.h"
#include "sound/sound.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/button_desc.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"
#include "ui/ui_box.h"

namespace {

// In the order of ImageState, whose values index images_ and imageQuads_.
constexpr const char* kSuffixes[3] = {"_off", "_on", "_select"};
constexpr int kImageLabelFont = 9;
constexpr int kTextPadding = 25;

// The scripts' layout of `name`; false, with the scripts' last error set and printed, when the
// call fails or answers something other than a button layout.
bool ReadButtonLayout(const std::string& name, ButtonDesc& out) {
  std::optional<ButtonDesc> layout = TryCallLuaFunction<ButtonDesc>(gActiveLua, "GetButton", name);
  if (!layout) return false;
  out = std::move(*layout);
  return true;
}

// A wrap width of 0 or less means no wrapping, so the largest int serves as the limit.
int MeasureWrap(int wrapWidth) { return wrapWidth > 0 ? wrapWidth : INT_MAX; }

}  // namespace

Button::Button(const std::string& label, const Rect2D& rect) : label_(label) {
  rect_.w = rect.w;
  rect_.h = rect.h;
  if (rect.x != -1 && rect.y != -1) {
    rect_.x = rect.x;
    rect_.y = rect.y;
  }
}

Button::Button(const std::string& imageBase, Point position, bool localized) {
  SetImages(imageBase, position, localized);
}

Button::Button(const std::string& layoutName) : luaName_(layoutName) { LoadLayoutFromLua(); }

Button::Button(const Button& other) : OptionsItem(other) { *this = other; }

Button& Button::operator=(const Button& other) {
  if (this == &other) return *this;
  OptionsItem::operator=(other);
  // imageQuads_ is the one member not copied below, since both buttons would then free the same
  // batches. The copy constructor goes through this list too, so a new field has to be added here.
  FreeQuads();
  images_ = other.images_;
  imageRect_ = other.imageRect_;
  rect_ = other.rect_;
  label_ = other.label_;
  active_ = other.active_;
  hovered_ = other.hovered_;
  noHighlight_ = other.noHighlight_;
  tooltip_ = other.tooltip_;
  luaName_ = other.luaName_;
  font_ = other.font_;
  textOffset_ = other.textOffset_;
  layoutSize_ = other.layoutSize_;
  hoverSoundAlways_ = other.hoverSoundAlways_;
  imageBase_ = other.imageBase_;
  localizedImages_ = other.localizedImages_;
  imageLanguage_ = other.imageLanguage_;
  uppercase_ = other.uppercase_;
  RebuildQuads();
  return *this;
}

Button::~Button() { FreeQuads(); }

void Button::FreeQuads() {
  // By reference, so that the null lands in the array and a second call does not free a batch
  // twice.
  for (MultiImage*& quad : imageQuads_) {
    GL_FreeMultiImage(quad);
    quad = nullptr;
  }
}

void Button::RebuildQuads() {
  FreeQuads();
  if (!HasImages()) return;
  const Rect2D& r = imageRect_;
  for (int i = 0; i < 3; ++i)
    imageQuads_[i] = GL_CreateMultiImageImage(images_[i], false, static_cast<float>(r.x),
                                              static_cast<float>(r.y), static_cast<float>(r.w),
                                              static_cast<float>(r.h), 0.0f, 1, 1, 1, 1);
}

// Swaps the textures and notes their language for Draw to compare. The caller must rebuild the
// quads; imageRect_ stays, so another language's pictures are drawn at the size already set.
void Button::LoadImages() {
  imageLanguage_ = GetLanguage();
  for (int i = 0; i < 3; ++i)
    images_[i] = gResourceControl.GetLocalizedTexture("", imageBase_ + kSuffixes[i], "png",
                                                      localizedImages_);
}

void Button::SetImages(const std::string& base, Point position, bool localized) {
  imageBase_ = base;
  localizedImages_ = localized;
  LoadImages();
  const Texture* on = images_[kOn];
  imageRect_ = Rect2D(0, 0, on->width, on->height);
  rect_ = imageRect_;
  // A -1 in either coordinate drops both: (-1, 40) leaves the button at (0, 0), not (0, 40).
  // LoadLayoutFromLua takes (0, 0) as no position and restores the old one.
  if (position.x != -1 && position.y != -1) {
    imageRect_.x = rect_.x = position.x;
    imageRect_.y = rect_.y = position.y;
  }
  RebuildQuads();
}

Point Button::GetPosition() const {
  return HasImages() ? Point(imageRect_.x, imageRect_.y) : Point(rect_.x, rect_.y);
}

Point Button::GetSize() const {
  return HasImages() ? Point(imageRect_.w, imageRect_.h) : Point(rect_.w, rect_.h);
}

void Button::SetSize(Point size) {
  rect_.w = size.x;
  rect_.h = size.y;
}

void Button::SetPosition(int x, int y) {
  if (!HasImages()) {
    rect_.x = x;
    rect_.y = y;
    return;
  }
  if (x != imageRect_.x) {
    // Moves the hit rectangle by the picture's shift, so it has to run before imageRect_.x is
    // overwritten. With the picture at 100, the rectangle at 110 and x = 150, the rectangle goes
    // to 160.
    rect_.x += x - imageRect_.x;
    imageRect_.x = x;
    RebuildQuads();
  }
  if (y != imageRect_.y) {
    rect_.y += y - imageRect_.y;
    imageRect_.y = y;
    RebuildQuads();
  }
}

std::string Button::GetDisplayText() const {
  const std::string text = ::GetText(label_, "", "", "");
  return uppercase_ ? ToUpper(text) : text;
}

int Button::GetTextWidth() const {
  if (label_.empty()) return 0;
  return static_cast<int>(GetTextSize(font_, MeasureWrap(wrapWidth_), GetDisplayText()).x +
                          kTextPadding);
}

int Button::GetTextHeight() const {
  if (label_.empty()) return 0;
  return static_cast<int>(GetTextSize(font_, MeasureWrap(wrapWidth_), GetDisplayText()).y +
                          kTextPadding);
}

int Button::GetHeight() const {
  const float h = GetTextSize(font_, MeasureWrap(wrapWidth_), GetDisplayText()).y;
  return std::max(25, static_cast<int>(std::ceil(h)));
}

bool Button::ShouldDrawHighlight() const {
  // noHighlight_ overrides hover and selection alike; a selected button counts even while
  // inactive.
  return ((hovered_ && active_) || selected_) && !noHighlight_;
}

bool Button::ContainsPoint(int x, int y) const { return rect_.Contains(x, y, false); }

bool Button::IsHighlightedAndShoulderDown() const {
  return IsHighlighted() && IsGamepad() && gGamepad.IsLeftShoulderDown();
}

void Button::OnMouseMove(int x, int y) {
  const bool was = hovered_;
  // The flag is kept for an inactive button too; IsHovered adds the active test. The sound plays
  // on the move that enters, or on the first one inside after ResetHover.
  hovered_ = ContainsPoint(x, y);
  if (hovered_ && active_ && !tooltip_.empty()) gMouse.SetTooltipText(tooltip_);
  if (hovered_ && !was && (active_ || hoverSoundAlways_)) PlaySound(kHoverSound, "", -1);
}

void Button::LoadLayoutFromLua() {
  if (luaName_.empty()) return;
  const std::string oldLabel = label_;
  const Point oldPosition = GetPosition();
  ButtonDesc desc;
  // When Draw calls this, RefreshLayoutIfResized has already noted the new size, so a failing
  // script is not called again at each draw.
  if (!ReadButtonLayout(luaName_, desc)) return;  // keep the layout we have
  if (!desc.image.empty()) {
    SetImages(desc.image, desc.pos, desc.imageFlag);
  } else {
    label_ = desc.label;
    if (desc.hitstats.x != -1 && desc.hitstats.y != -1) {
      rect_.x = desc.hitstats.x;
      rect_.y = desc.hitstats.y;
    }
    rect_.w = desc.hitstats.w;
    rect_.h = desc.hitstats.h;
  }
  font_ = desc.textSetting;
  // The script's label fills an empty one but does not replace one already there, whether that
  // came from code or from an earlier load.
  if (!oldLabel.empty() && oldLabel != label_) label_ = oldLabel;
  if (GetPosition() == Point(0, 0)) SetPosition(oldPosition.x, oldPosition.y);
  layoutSize_ = GetScreenSize();
}

bool Button::RefreshLayoutIfResized() {
  const Point size = GetScreenSize();
  const bool refresh = size != layoutSize_ || GameEventLog::IsEvent(GameEvent::ScriptsReloaded) ||
                       GameEventLog::IsEvent(GameEvent::LayoutReloaded);
  // A size change is reported to the first caller only, so an owner that asks before Draw has to
  // call LoadLayoutFromLua itself.
  if (refresh) layoutSize_ = size;
  return refresh;
}

void Button::DrawLabel() const {
  if (label_.empty()) return;
  const std::string text = GetDisplayText();
  const int x = rect_.x + rect_.w / 2 + 1;
  if (wrapWidth_ > 0) {
    const PointF size = GetTextSize(font_, wrapWidth_, text);
    // Centres the block by its measured height: a rectangle at y 100, 40 high, with text 24 high
    // gives 100 + 20 - 12 + 2 = 110.
    const int y = rect_.y + rect_.h / 2 - static_cast<int>(size.y / 2) + 2;
    PrintStringWrappedCentered(kImageLabelFont, wrapWidth_, text, x, y, COLOR_WHITE);
  } else {
    const int font = HasImages() ? kImageLabelFont : font_;
    PrintStringCentered(font, Point(x, rect_.y + rect_.h / 2 - 8), text, COLOR_WHITE);
  }
}

void Button::Draw() {
  if (!imageBase_.empty() && GetLanguage() != imageLanguage_) {
    LoadImages();
    RebuildQuads();
  }
  if (RefreshLayoutIfResized()) LoadLayoutFromLua();
  if (HasImages()) {
    int state = kOn;
    // Selection is tested first, so a selected button shows its "_select" picture even while
    // inactive.
    if (selected_)
      state = kSelect;
    else if (!active_)
      state = kOff;
    else if (hovered_)
      state = kSelect;
    GL_DrawMultiImage(imageQuads_[state]);
  } else {
    DrawButtonPlate(rect_, hovered_ && active_);
  }
  DrawLabel();
  // Darkens plate and label together, hence after DrawLabel. It starts one pixel higher and is one
  // taller, so the bottom edge stays the rectangle's own: y 50 and height 30 cover 49 to 80.
  if (!HasImages() && !active_)
    DrawRect(static_cast<float>(rect_.x), static_cast<float>(rect_.y - 1),
             static_cast<float>(rect_.w), static_cast<float>(rect_.h + 1),
             COLOR_BLACK.WithAlpha(0.5f));
}
