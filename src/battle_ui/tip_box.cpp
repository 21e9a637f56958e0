/*
 * Draws a tutorial bubble that follows its target, takes the input that dismisses it, and decides
 * whether a topic's tip opens at all. Draw rebuilds the texts for the current input device, finds
 * the anchor again, measures the tooltip and places box and arrow around that anchor; the mouse
 * methods test against the box it stored. One effect object serves both ways, forwards before the
 * tip shows and reversed after Close, and IsVisible stays true until the reverse run ends.
 */
#include "battle_ui/tip_box.h"

#include <vector>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "battle_ui/tutorial_switches.h"
#include "board/board.h"
#include "progress/profiles.h"
#include "render/gl_primitives.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "sound/sound.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/choice_box.h"
#include "ui/gamepad_glyphs.h"
#include "ui/tooltip.h"

namespace {

constexpr GL_Color kFrame(255, 255, 50, 1);
constexpr GL_Color kFrameHovered(217, 235, 200, 1);
constexpr GL_Color kBlack(0, 0, 0, 1);
constexpr GL_Color kWhite(255, 255, 255, 1);
constexpr GL_Color kHoldInside(13, 15, 23, 1);
constexpr int kOpenStyle = 2;

// A negative amount shrinks: a 100 by 50 box at (10, 10) becomes 114 by 64 at (3, 3) for 7, and 96
// by 46 at (12, 12) for -2.
Rect2D Grown(const Rect2D& r, int by) {
  return Rect2D(r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by);
}

bool InRect(const Rect2D& r, Point p) {
  return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

// The keys that read differently with a gamepad, and the button their text names.
struct GamepadVariant {
  const char* key;
  int button;
};
const GamepadVariant kGamepadVariants[] = {
    {"Tutorial_Cores2", 3},        {"Tutorial_Cores3", 0},      {"Tutorial_CombatEnd", 3},
    {"Tutorial_CombatWeapon", 22}, {"Tutorial_CombatMech", 0},  {"Tutorial_CombatMove", 0},
    {"Tutorial_CombatAiming", 9},  {"Tutorial_CoresHealth", 0},
};
const char* const kTouchVariants[] = {
    "Tutorial_InfoButton", "Tutorial_CombatMonster", "Tutorial_Jelly",      "Tutorial_CombatWeapon",
    "Tutorial_CombatMech", "Tutorial_CombatMove",    "Tutorial_CombatPunch"};

}  // namespace

TipBox::TipBox(Point anchor, const std::string& key, bool permanent, Point tile)
    : tile_(tile),
      layout_("tip_box"),
      confirm_("tip_confirm"),
      textKey_(key),
      permanent_(permanent) {
  SetAnchor(anchor);
  opening_.Start(0.0f);
  PlaySound("/ui/map/window_open", "", 0);
  // The hold is started here but advances only in Draw after the opening effect, so its second
  // counts from the first frame that shows the box.
  if (!permanent_ && IsGamepad()) hold_.Start(0.0f);
}

void TipBox::SetAnchor(Point p) {
  // UpdateLocation may call this every frame; returning for an unchanged point keeps the measured
  // box that Draw stored, where the code below would put the layout's size back.
  if (p == anchor_) return;
  anchor_ = p;
  const Rect2D layout = layout_.GetRect();
  box_ = Rect2D(p.x + 45, p.y - layout.h / 2, layout.w, layout.h);
}

void TipBox::GetStepText() {
  std::string key = shownKey_.empty() ? textKey_ : shownKey_;
  std::string argument;
  if (IsGamepad()) {
    for (const GamepadVariant& v : kGamepadVariants)
      if (key == v.key) {
        key += "_Gamepad";
        argument = GetGamepadButtonName(v.button);
        break;
      }
  }
  if (IsTouch()) {
    for (const char* k : kTouchVariants)
      if (key == k) {
        key += "_Touch";
        break;
      }
  } else if (key == "Tutorial_InfoButton" || key == "Tutorial_Webbed" || key == "Tutorial_Jelly") {
    argument =
        IsGamepad() ? GetGamepadButtonName(9) : "[ " + GetHotkeyText(HotkeyIndex::Info, -1) + " ]";
  }
  if (key == "Tutorial_CombatPunch_Touch") MarkTutorialSeen("Tutorial_TouchAgain");
  text_ = ::GetText(key + "_Text", argument, "", "");
  title_ = ::GetText(key + "_Title", argument, "", "");
  // A title equal to its own key is taken as missing, and the tip is then drawn without one.
  if (title_ == key + "_Title") title_.clear();
}

void TipBox::UpdateLocation() {
  // Redone every frame, so these two keys follow a change of input device, and a mode set through
  // SetArrowMode does not last for them.
  if (textKey_ == "Tutorial_CombatEnd") {
    arrowMode_ = IsGamepad() ? TipArrow::Vertical : TipArrow::Automatic;
    offset_.x = IsGamepad() ? -120 : 0;
  } else if (textKey_ == "Tutorial_CombatUndo") {
    arrowMode_ = IsGamepad() ? TipArrow::Vertical : TipArrow::Automatic;
  }
  Point location;
  if (tile_ != Point(-1, -1) && board_)
    location = board_->TileToScreen(tile_) + Point(permanent_ ? 24 : 15, 0);
  else
    location = CallLuaFunction<Point>(gActiveLua, "GetTipLocation", textKey_);
  if (location != Point(-1, -1)) SetAnchor(location);
}

void TipBox::Draw() {
  if (!IsVisible()) return;
  GetStepText();
  UpdateLocation();
  const GL_Color frame = IsHovered() ? kFrameHovered : kFrame;
  std::string body = text_;
  // The extra lines are measured with the body and leave room for the dismiss hint or the hold
  // ring drawn below.
  if (!permanent_) body += IsGamepad() ? "\n\n" : "\n";

  const Rect2D size = MeasureTooltip(body, title_);
  const bool vertical =
      arrowMode_ == TipArrow::Vertical || (arrowMode_ == TipArrow::Automatic && anchor_.y < 81);
  // In automatic mode, on a screen 1280 wide, a tip 300 wide flips to the left of an anchor beyond
  // x = 940.
  const bool left =
      !vertical && (anchor_.x > ScreenSizeX() - size.w - 40 || arrowMode_ == TipArrow::Left);
  Point arrow;
  Point place;
  if (vertical) {
    arrow = anchor_ + Point(-20, 0);
    place = Point(-size.w / 2, 45);
  } else if (left) {
    arrow = anchor_ + Point(-76, -20);
    place = Point(-(size.w + 76), -size.h / 2);
  } else {
    arrow = anchor_ + Point(0, -20);
    place = Point(45, -size.h / 2);
  }
  if (!vertical) {
    // Only the box moves up; the arrow still points at the anchor. With a screen height of 800, an
    // anchor at y = 700 and a box 200 high, the bottom would be at 800, 20 past the limit of 780,
    // so place.y goes from -100 to -120.
    const int over = anchor_.y + place.y + size.h - (ScreenSizeY() - 20);
    if (over > 0) place.y -= over;
  }

  if (opening_.active) {
    // The effect's step comes first: from the frame it ends the tip itself is drawn, never the
    // effect's last step (the box at full size with nothing in it).
    opening_.Update();
    if (opening_.active) {
      opening_.DrawCurrent(Rect2D(anchor_.x + place.x, anchor_.y + place.y, size.w, size.h),
                           kOpenStyle);
      return;
    }
    // The closing effect has just ended: drawing on would flash the full box for one frame after
    // it.
    if (opening_.reverse) return;
  }
  shown_ = true;
  hold_.Update();
  arrow = arrow + offset_;
  box_ = DrawTooltip(anchor_ + place, body, title_, 0, frame);
  DrawRectOutline(Grown(box_, 7), 2, kBlack, COLOR_NONE);
  DrawRectOutline(Grown(box_, -2), 2, kBlack, COLOR_NONE);
  if (title_ == "Weapon Use") arrow.y += 40;

  if (vertical)
    DrawRect(static_cast<float>(arrow.x + 14), static_cast<float>(box_.y - 8), 12.0f, 5.0f, frame);
  else if (left)
    DrawRect(static_cast<float>(box_.x + box_.w + 8), static_cast<float>(arrow.y + 14), 5.0f, 12.0f,
             frame);
  else
    DrawRect(static_cast<float>(box_.x - 8), static_cast<float>(arrow.y + 14), 5.0f, 12.0f, frame);
  gResourceControl.GetImage(vertical ? "ui/tip_arrow_vertical.png" : "ui/tip_arrow.png")
      ->Render(arrow.x, arrow.y, left, frame);
  DrawRectOutline(Grown(box_, 7), 8, frame, COLOR_NONE);

  if (permanent_) return;
  const int centreX = box_.x + box_.w / 2;
  const int bottom = box_.y + box_.h;
  if (hold_.active) {
    // Half the hold gives 180 degrees; the dark circle, one pixel smaller in radius, leaves a thin
    // white arc.
    const float sweep = hold_.GetProgress(-1.0f) * 360.0f;
    GL_DrawCircle(centreX, bottom - 40, 10.0f, sweep, kWhite);
    GL_DrawCircle(centreX, bottom - 40, 9.0f, sweep, kHoldInside);
  } else if (IsGamepad()) {
    DrawTextLines(Point(centreX, bottom - 25),
                  {GlyphTextLine(0, ::GetText("Gamepad_Dismiss", "", "", ""))}, true,
                  GetTooltipTextFont());
  } else {
    const std::string hint = IsTouch() ? "Touch_Tutorial_Dismiss" : "Tutorial_Dismiss";
    PrintStringCentered(GetTooltipTextFont(), Point(centreX, bottom - 25),
                        ::GetText(hint, "", "", ""), kWhite);
  }
}

bool TipBox::IsHovered() const {
  if (IsGamepad() || permanent_ || hold_.active) return false;
  return InRect(box_, mousePoint_) || confirm_.IsHovered();
}

// Tests the pointer position kept by the last MouseMove. A permanent tip stays open but still
// reports the click as taken.
bool TipBox::MouseClick() {
  if (!confirm_.IsHovered() && !InRect(box_, mousePoint_)) return false;
  if (!permanent_) Close();
  return true;
}

bool TipBox::MouseMove(int x, int y) {
  mousePoint_ = Point(x, y);
  return InRect(box_, mousePoint_);
}

bool TipBox::KeyDown(int state, int button) {
  if (hold_.active || state == 2 || permanent_ || button != 0) return false;
  Close();
  return true;
}

void TipBox::Close() {
  // Set before the early return: a tip closed during its opening effect or before it was shown
  // turns invisible at once, and a second call during the closing effect neither restarts it nor
  // repeats the sound.
  closing_ = true;
  if (opening_.active || !shown_) return;
  PlaySound("/ui/map/window_close", "", 0);
  opening_.StartReverse(-1.0f);
}

bool TipBox::IsVisible() const { return !closing_ || (opening_.active && opening_.reverse); }

// ---- The tutorial gate ----------------------------------------------------------------------

void ShowTutorialTip(const std::string& key, Point point, bool force) {
  if (AreTutorialsSuppressed()) return;
  if (!force && IsTutorialSeen(key)) return;
  TutorialMap& map = EngineLink<TutorialMap>::Get();
  // Asked for before any run exists: nothing to show it on, so it stays unseen.
  if (!map.HasMap()) return;
  if (map.IsTip()) return;
  // Marked only after the refusals above, so a topic that could not open may still come later.
  // force skips the seen test alone, not suppression or an open tip.
  MarkTutorialSeen(key);
  // These two topics count as one: showing either retires both.
  if (key == "Tutorial_PushDeath") MarkTutorialSeen("Tutorial_PushDamage");
  if (key == "Tutorial_PushDamage") MarkTutorialSeen("Tutorial_PushDeath");
  map.AddTip(key, point);
}

void CloseTipsAt(Point point) {
  TutorialMap& map = EngineLink<TutorialMap>::Get();
  if (map.HasMap()) map.CloseTipsAt(point);
}

void ClearTutorialTips() {
  TutorialMap& map = EngineLink<TutorialMap>::Get();
  if (map.HasMap()) map.ClearTips();
}

void ShowCombatTutorialChoice(const std::string& key, ChoiceBox& dialog) {
  if (AreTutorialsSuppressed() || IsTutorialSeen(key)) {
    dialog.SetChoices("", {});
    dialog.SetHeading("");
    return;
  }
  // For other keys the list stays empty, and the dialog gets only its text and title.
  std::vector<ChoiceEntry> choices;
  if (key == "Tutorial_Combat")
    for (const char* text :
         {"Tutorial_StartCombat", "Tutorial_DeclineCombat", "Tutorial_DeclineAll"})
      choices.push_back({0, text, ""});
  dialog.SetChoices(key + "_Text", std::move(choices));
  dialog.SetHeading(key + "_Title");
}
