/*
 * Shows queued news about pilots in a modal window, one entry at a time. Update takes an entry
 * from the queues and sets the kind, then ShowEntry either drops it or opens the window on it.
 * From the kind and the pilot's current state come the title key, and from that the body key and
 * title colour. Draw works out the whole layout again on each call and places the buttons, so the
 * mouse handlers work with positions left by the last Draw. Closing the window lets a later Update
 * move on to the next entry.
 */
#include "campaign/pilot_news.h"

#include <algorithm>
#include <climits>

#include "app/settings.h"
#include "core/colors.h"
#include "render/gl_primitives.h"
#include "script/lua_lookups.h"
#include "skills/passive_skills.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad_glyphs.h"
#include "ui/tooltip_shadow.h"
#include "units/pilot.h"

namespace {

constexpr GL_Color kWhite(255, 255, 255, 1);
constexpr GL_Color kGoodNews(100, 221, 78, 1);
constexpr GL_Color kBadNews(242, 82, 78, 1);
constexpr GL_Color kPlateFill(35, 42, 59, 1);
constexpr int kTitleFont = 18;
constexpr int kCloseFont = 18;
constexpr int kPlateFont = 15;
constexpr int kSmallPlateFont = 13;
// A skill name at least this wide takes the smaller plate font.
constexpr int kLongPlateText = 201;
constexpr int kPlateMinWidth = 145;
constexpr int kBodyWrap = 255;
constexpr int kPortraitScale = 2;
constexpr int kPortraitFrame = 122;

int TextFont() { return g_FontControl.GetFontStyle("TooltipText", 0); }
// Draw multiplies this into its vertical offsets: a step of 2 makes the window 10 * 2 + 40 = 60
// taller than its box and lowers the portrait by 10.
int SizeStep() { return g_FontControl.FindFontStyle("TooltipText", 0); }

}  // namespace

PilotNews::PilotNews() {
  skillPlate.SetActive(false);
  skillPlate.SetColours(COLOR_BLUE_LIGHT, kPlateFill);
}

PilotNews::~PilotNews() = default;

void PilotNews::Update() {
  if (IsOpen() || (casualties.empty() && promotions.empty())) return;
  // One entry per call: a skipped one leaves the window closed until the next call.
  std::vector<std::shared_ptr<Pilot>>& queue = !casualties.empty() ? casualties : promotions;
  // Set before the pop, since taking the last casualty would make this test choose kPromotion, and
  // before ShowEntry, which filters by kind.
  kind = !casualties.empty() ? kCasualty : kPromotion;
  // A copy, not a reference: pop_back destroys the queue's own element.
  const std::shared_ptr<Pilot> entry = queue.back();
  queue.pop_back();
  ShowEntry(entry);
}

// The entry has already left its queue, so a refusal here discards it for good. The pilot's state
// is read now, not when the entry was queued: a pilot promoted and then killed gets no promotion
// window.
bool PilotNews::ShowEntry(const std::shared_ptr<Pilot>& entry) {
  if (!entry) return false;
  if (kind == kCasualty && entry->HasAbility("Invulnerable")) return false;
  if (kind == kPromotion && entry->IsKilled()) return false;
  Open();
  pilot = entry;
  PlaySound(kEntrySound, "", 0);
  return true;
}

int PilotNews::PromotionSlot() const { return pilot && pilot->IsMaxLevel() ? 2 : 1; }

std::string PilotNews::GetTitleKey() const {
  if (kind == kPromotion) return "PilotNews_Promoted";
  if (!pilot || pilot->IsKilled()) return "PilotNews_Dead";
  if (IsPassiveSkill("Passive_Medical")) return "PilotNews_Revived";
  return "PilotNews_Xeno";
}

// Matches on the title key's text, so a title key renamed in GetTitleKey must be renamed here too,
// or it falls through to the last body.
std::string PilotNews::GetBodyKey() const {
  const std::string title = GetTitleKey();
  if (title == "PilotNews_Promoted") return "PilotNews_Skill";
  if (title == "PilotNews_Dead") return "PilotNews_DeadText";
  if (title == "PilotNews_Revived") return "PilotNews_ReviveText";
  return "PilotNews_XenoText";
}

GL_Color PilotNews::GetTitleColour() const {
  return GetTitleKey() == "PilotNews_Dead" ? kBadNews : kGoodNews;
}

void PilotNews::Draw() {
  if (!IsOpen() || !pilot) return;
  const Rect2D base = box.GetRect();
  const int s = SizeStep();
  const int textFont = TextFont();
  const std::string name = pilot->GetDisplayName();
  const std::string title = GetText(GetTitleKey(), name, "", "");
  const std::string body = GetText(GetBodyKey(), name, "", "");

  const int x = base.x - 15;
  const int y = base.y;
  const int w = base.w + 50;
  int h = base.h + 10 * s + 40;
  std::string skillDesc;
  if (kind == kPromotion) {
    const std::string skillKey = pilot->GetSkillName(PromotionSlot());
    skillDesc = GetText(pilot->GetSkillDesc(PromotionSlot()), "", "", "");
    const int n = static_cast<int>(
        GetTextSize(skillPlate.GetFont(), INT_MAX, GetText(skillKey, "", "", "")).x);
    // Width used to place the plate: a name measuring 90 gives 125 + 20 = 145, one measuring 160
    // gives 180. Half of it is taken off x + 325 to get the left edge.
    const int p = std::max(125, n) + 20;
    const Point plateAt(x + 325 - p / 2, y + 110 + 5 * s);
    skillPlate.SetPosition(plateAt.x, plateAt.y);
    skillPlate.SetSize(Point(p, 35));
    skillPlate.SetText(skillKey);
    skillPlate.SetFont(kPlateFont);
    if (skillPlate.GetTextWidth() >= kLongPlateText) skillPlate.SetFont(kSmallPlateFont);
    // Measured again because the font may just have changed to the smaller one.
    skillPlate.SetSize(
        Point(std::max(kPlateMinWidth, skillPlate.GetTextWidth()), skillPlate.GetTextHeight()));
    skillPlate.SetPosition(plateAt.x, plateAt.y);
    // The wrap width must match the one used to print the description below, or the reserved
    // height will not fit the text.
    h += static_cast<int>(GetTextSize(textFont, base.w + 10, skillDesc).y) + 20;
    h += 25;
  } else {
    // Grows the window by half of what the body exceeds 84: a height of 124 adds 20, while 60
    // takes 12 away.
    h += static_cast<int>((GetTextSize(textFont, kBodyWrap, body).y - 84.0f) / 2.0f);
  }
  windowRect = Rect2D(x, y, w, h);

  const Point port = GetImageLoc("pilot_news_port") + Point(-15, 5 * s);
  const Point portrait =
      kind == kPromotion ? Point(port.x + 40, port.y + 20) : Point(port.x, port.y + 5);

  DrawRectOutline(windowRect, 2, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
  DrawTooltipShadow(windowRect);

  const float bodyHeight = GetTextSize(textFont, kBodyWrap, body).y;
  const int titleHeight = static_cast<int>(GetTextSize(kTitleFont, 1000, title).y);
  // Vertical centre of the body, whose top lands 30 below the title's height: with a title of 20
  // and a body of 100, the centre is y + 100 and the top y + 50.
  int bodyY = y + titleHeight + static_cast<int>(bodyHeight / 2.0f) + 30;
  if (bodyHeight < 30.0f) bodyY += 20;
  const int bodyX = (portrait.x + 132 + x + w) / 2;
  PrintStringWrappedCenteredXY(textFont, Point(bodyX, bodyY), kBodyWrap, body, kWhite);

  PrintStringCentered(kTitleFont, Point(x + w / 2, y + 20), title, GetTitleColour());

  if (kind == kPromotion) {
    skillPlate.Draw();
    const Rect2D plate = skillPlate.GetRect();
    PrintStringWrappedCentered(textFont, Point(x + w / 2, plate.y + plate.h + 35), base.w + 10,
                               skillDesc, kWhite);
  }

  pilot->DrawPortrait(portrait, kPortraitScale);
  DrawRectOutline(Rect2D(portrait.x, portrait.y, kPortraitFrame, kPortraitFrame), 1,
                  COLOR_BLUE_LIGHT, COLOR_NONE);

  closeButton.SetFont(kCloseFont);
  const int closeWidth = closeButton.GetTextWidth();
  closeButton.SetSize(Point(closeWidth, 60));
  // The button is 60 high, so this leaves 20 beneath it. It is placed even when a gamepad is in
  // use, because the hint takes its height from the button's rectangle.
  closeButton.SetPosition(x + w / 2 - closeWidth / 2, y + h - 80);
  if (IsGamepad()) {
    const std::string hint = GetText("Gamepad_Close", "", "", "");
    const int hintWidth = MeasureGlyphLine(GlyphTextLine(0, hint), -1);
    DrawTextWithGlyphs(Point(x + w / 2 - hintWidth / 2 - 20, closeButton.GetRect().y + 10), 0, hint,
                       -1, true, 1000);
  } else {
    closeButton.Draw();
  }
}

bool PilotNews::OnMouseMove(int x, int y) {
  if (!isOpen_) return false;
  closeButton.OnMouseMove(x, y);
  skillPlate.OnMouseMove(x, y);
  return true;
}

// The press comes without a position, so the hit test relies on the hover state of the button,
// which OnMouseMove keeps informed. While open, the result is true even for presses that close
// nothing.
bool PilotNews::OnMouseButton(int state, int button) {
  if (!isOpen_) return false;
  if (state == kPress && button == kLeftButton && closeButton.IsHovered()) Close();
  return true;
}

bool PilotNews::OnGamepadButton(int state, int button) {
  if (!isOpen_) return false;
  if (state == kPress && button == 0) Close();
  return true;
}
