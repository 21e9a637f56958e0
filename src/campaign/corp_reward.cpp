/*
 * Shows a reward window that grows out of a holder box, turns from a page of speech to a page of
 * three offers, and hands the one taken to the campaign's applier. Draw does more than paint: it
 * advances the animation, finishes a close, and lays out the rectangles that the input methods
 * test against, so input works on what was last drawn. The selected index and the pending touch
 * link the two sides, and mouse, touch and gamepad all end in Claim.
 */
#include "campaign/corp_reward.h"

#include <algorithm>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/campaign_link.h"
#include "campaign/island_map.h"
#include "core/colors.h"
#include "core/engine_link.h"
#include "core/lua_table_writer.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_table.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "ui/tooltip_shadow.h"
#include "ui/ui_box.h"
#include "ui/window_header.h"
#include "units/effect_applier.h"

namespace {

// The gamepad selection is clamped to this count, so it must match the number of offers
// RollRewards pushes.
constexpr int kOfferCount = 3;
constexpr int kPictureTop = 75;
constexpr int kBandHeight = 159;
constexpr int kBandGap = 40;
const Point kFirstOffer(100, 30);
constexpr int kOfferStep = 180;
constexpr int kCeoWrapMargin = 100;
constexpr int kCeoTextHeight = 85;
constexpr GL_Color kBandLeft(24, 29, 41, 1);
constexpr GL_Color kBandRight(33, 40, 56, 1);

// Gives 0 while there is no image or no texture; Draw raises the width to 1 before dividing by it.
int PictureWidth(const ImageData* image) {
  return image && image->texture ? image->texture->width : 0;
}
int PictureHeight(const ImageData* image) {
  return image && image->texture ? image->texture->height : 0;
}

std::string Text(const std::string& key) { return GetText(key, "", "", ""); }

}  // namespace

CorpReward::CorpReward() { SetSilent(true); }

CorpReward::~CorpReward() = default;

// The order fixes the indices: 0 weapon, 1 pilot, 2 power. The old rectangles go too, since they
// belong to the previous offers.
void CorpReward::RollRewards() {
  rewards.clear();
  itemRects.clear();
  Effect weapon;
  weapon.weapon = "random";
  weapon.ResolveRandomDrops(false);
  rewards.push_back(weapon);
  Effect pilot;
  pilot.pilot = "random";
  pilot.ResolveRandomDrops(false);
  rewards.push_back(pilot);
  Effect power;
  power.power = 2;
  rewards.push_back(power);
  claimed = false;
  page = kCeoPage;
}

void CorpReward::Save(LuaTableWriter& writer) const {
  writer.OpenTable("CorpReward");
  for (const Effect& reward : rewards) writer.WriteValue("", reward.ToLuaText());
  writer.CloseTable();
  writer.WriteBool("RewardClaimed", claimed);
}

void CorpReward::Load(const LuaTable& table) {
  rewards = ReadEffectList(table, "CorpReward");
  // An offer saved with a drop still random gets a concrete one here, before it can be shown or
  // claimed.
  for (Effect& reward : rewards) reward.ResolveRandomDrops(false);
  // Emptied so that no pointer test hits stale places; the next drawing of the offers page fills
  // it again.
  itemRects.clear();
  claimed = table.GetBool("RewardClaimed", false);
}

// ---- Opening and closing --------------------------------------------------------------------

void CorpReward::Open() {
  FocusWindow::Open();
  // The corporation is copied into the window below, so drawing does not depend on the pointer
  // afterwards.
  const Corporation current =
      current_ ? *current_ : EngineLink<CampaignLink>::Get().GetCurrentCorporation();
  ceoText = CallLuaFunction<std::string>(gActiveLua, "GetPilotDialog", current.ceo_personality,
                                         std::string("Island_Perfect"));
  corporation = current;
  corpImage = gResourceControl.GetImage("ui/corps/" + corporation.office + "_small.png");
  // A gamepad needs a starting selection, while the mouse selects only by hovering.
  selected = IsGamepad() ? 0 : -1;
  openAnim.SetEase(0.25f, 0.15f);
  openAnim.Start(0.0f);
  PlaySound(kOpenSound, "", -1);
}

// Only starts the shrinking. isOpen_ stays true until Draw sees the animation end and calls
// FocusWindow::Close, so the window has to go on being drawn to shut.
void CorpReward::Close() {
  // Already shrinking: the window is on its way out, and one close sound is enough.
  if (!isOpen_ || (openAnim.active && openAnim.reverse)) return;
  PlaySound(kCloseSound, "", -1);
  openAnim.StartReverse(-1.0f);
}

float CorpReward::GetOpenProgress() { return openAnim.active ? openAnim.GetProgress(-1.0f) : 1.0f; }

// ---- Drawing --------------------------------------------------------------------------------

void CorpReward::Draw() {
  if (!isOpen_) return;
  if (!IsGamepad()) showInfo = false;
  // Leaving touch mode drops an unconfirmed touch, as the confirmation can only be answered by
  // touch.
  if (!IsTouchMode()) {
    pendingTouch = -1;
    gMouse.ResetTouchPointer();
  }
  // Noted before Update, which can end the animation; afterwards a finished close could not be
  // told from a finished opening.
  const bool wasClosing = openAnim.active && openAnim.reverse;
  openAnim.Update();
  if (wasClosing && !openAnim.active) {
    FocusWindow::Close();
    return;
  }

  const float e = GetOpenProgress();
  const bool fullyOpen = !openAnim.active;
  const Point screen = GetScreenSize();
  const int pw = std::max(PictureWidth(corpImage), 1);
  const int ph = PictureHeight(corpImage);
  // Its header, 38 above it, stands under the map's top bar (whose foot is at 60) on a short
  // screen too.
  const Point target(screen.x / 2 - pw / 2, std::max(screen.y / 2 - 285, 100));
  const Rect2D holder = holderBox.GetRect();
  const Point start(holder.x, holder.y + 50);
  // At progress 0 the corner is the start point by the holder box and at 1 it is the target;
  // closing runs the same path back.
  const Point corner(start.x + static_cast<int>(static_cast<float>(target.x - start.x) * e),
                     start.y + static_cast<int>(static_cast<float>(target.y - start.y) * e));
  // The window starts as wide as the holder: a holder of 200 and a picture of 500 give a first
  // scale of 0.4, and halfway the scale is 0.7.
  const float first = static_cast<float>(holder.w) / static_cast<float>(pw);
  const float scale = first + (1.0f - first) * e;
  // Holds the final place even while the window is still growing. The added height is the 75 above
  // the picture plus the speech strip: 85 makes 160, or 100 makes 175 with the large font.
  windowRect = Rect2D(target.x, target.y, pw, ph + (IsLargeFont() ? 175 : 160));

  // The window and everything on it up to the page's contents, scaled with the growth.
  GL_PushMatrix();
  GL_Translate(corner);
  GL_Scale(scale);
  const Rect2D local(0, 0, windowRect.w, windowRect.h);
  DrawTooltipShadow(local);
  DrawUiFrame(Point(0, 0), Point(local.w, local.h), false);
  if (corpImage) corpImage->Render(0, kPictureTop, false, COLOR_WHITE);
  DrawWindowHeader(local, Text("Reward_Title"), fullyOpen ? Text("Reward_Subheading") : "", 0);
  // The corner is zero because the matrix already carries the window's position and scale.
  if (page == kCeoPage) DrawCeoPage(Point(0, 0), pw, ph, fullyOpen);
  GL_PopMatrix();

  // Buttons, offers and tooltips are drawn in plain screen coordinates, so they wait until the
  // window stands at full size.
  if (!fullyOpen) return;
  if (page == kOffersPage) {
    // The band first: Wait sits on its corner, and the offers' tooltips go over both.
    bandRect = Rect2D(windowRect.x, windowRect.y + kPictureTop + ph + kBandGap, pw, kBandHeight);
  }
  if (page == kCeoPage || !IsGamepad()) {
    continueButton.SetText(page == kCeoPage ? "Button_Continue" : "Button_Wait");
    const Rect2D button = continueButton.GetRect();
    const Rect2D& anchor = page == kCeoPage ? windowRect : bandRect;
    continueButton.SetPosition(anchor.x + anchor.w - button.w, anchor.y + anchor.h - 1);
    continueButton.SetGamepadGlyph(IsGamepad());
    // On the offers page the button is only placed here and drawn after the band, which would
    // otherwise cover it.
    if (page == kCeoPage) continueButton.Draw();
  }
  if (page == kOffersPage) {
    DrawOffersPage(pw);
    if (!IsGamepad()) continueButton.Draw();
    // A gamepad shows the tooltip only while the info button is held; the mouse shows it on hover.
    // A pending touch draws its own tooltip further down.
    if (pendingTouch == -1 && selected >= 0 && selected < static_cast<int>(itemRects.size()) &&
        (!IsGamepad() || showInfo)) {
      const Rect2D item = itemRects[static_cast<std::size_t>(selected)];
      rewards[static_cast<std::size_t>(selected)].DrawTooltip(Point(item.x + 160, item.y));
    }
  }
  if (page == kOffersPage && pendingTouch != -1 &&
      pendingTouch < static_cast<int>(rewards.size())) {
    // The confirmation of a touch: everything dimmed, the offer again, its button and tooltip.
    DrawRect(0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y),
             GL_Color(0, 0, 0, 0.8f));
    const Effect& offer = rewards[static_cast<std::size_t>(pendingTouch)];
    // DrawOffersPage has just rebuilt one rectangle per reward, so an index below the reward count
    // is valid here too.
    const Rect2D item = itemRects[static_cast<std::size_t>(pendingTouch)];
    offer.DrawItemBox(COLOR_YELLOW, OfferCorner(pendingTouch));
    confirmButton.SetPosition(item.x, item.y + item.h + 10);
    confirmButton.SetSize(Point(item.w, 50));
    confirmButton.SetText("Gamepad_Select");
    confirmButton.SetFont(18);
    DrawTooltipShadow(confirmButton.GetRect());
    confirmButton.Draw();
    const Point at(item.x + 160, item.y);
    offer.DrawTooltip(at);
    const Rect2D size = offer.GetTooltipRect();
    // Kept for OnMouseButton, where a touch on the tooltip must not cancel the confirmation.
    tooltipRect = Rect2D(at.x, at.y, size.w, size.h);
  } else {
    // An empty rectangle off the screen, so that the last tooltip's place does not go on catching
    // touches.
    tooltipRect = Rect2D(-1, -1, 0, 0);
  }
}

void CorpReward::DrawCeoPage(Point corner, int pw, int ph, bool fullyOpen) {
  const bool large = IsLargeFont();
  const int stripHeight = large ? 100 : 85;
  const Point stripAt(corner.x, corner.y + kPictureTop + ph);
  DrawUiFrame(stripAt, Point(pw, stripHeight), false);
  // The CEO at double size, jutting out 60 pixels left of the window over the strip.
  ImageData* portrait = gResourceControl.GetImage("portraits/" + corporation.ceoImage + ".png");
  if (portrait && portrait->texture) {
    const Point size(portrait->texture->width * 2, portrait->texture->height * 2);
    // Measured up from the foot of the strip, so portraits of different heights share the same
    // bottom edge.
    const Point at(corner.x - 60, stripAt.y + stripHeight - size.y);
    DrawRectOutline(at - Point(2, 2), size + Point(4, 4), 2, kUiFrameColour, kUiDarkFill);
    portrait->RenderScaled(2.0f, at, false, COLOR_WHITE);
  }
  if (!fullyOpen) return;
  const std::string text = GetDialogText(ceoText);
  const int wrap = pw - kCeoWrapMargin;
  int font = g_FontControl.GetFontStyle("CeoBriefing", 0);
  // Shrinks the font by at most three steps until the wrapped text is no higher than 85; a text
  // still too high after that is drawn at the smallest size reached.
  for (int step = 0; step < 3 && GetTextSize(font, wrap, text).y > kCeoTextHeight; ++step)
    font = StepFontSize(font, -1);
  const Point centre(corner.x + pw / 2 + 22, corner.y + ph + 128 - (large ? 0 : 10));
  PrintStringWrappedCenteredXY(font, centre, wrap, text, COLOR_WHITE);
}

// Counted from the band, so bandRect must be set first. The offers start 100, 280 and 460 from its
// left edge.
Point CorpReward::OfferCorner(int index) const {
  return Point(bandRect.x + kFirstOffer.x + kOfferStep * index, bandRect.y + kFirstOffer.y);
}

void CorpReward::DrawOffersPage(int pw) {
  DrawRect(static_cast<float>(bandRect.x), static_cast<float>(bandRect.y),
           static_cast<float>(pw / 2), static_cast<float>(kBandHeight), kBandLeft);
  // The right half takes the odd pixel: a width of 501 splits into 250 and 251.
  DrawRect(static_cast<float>(bandRect.x + pw / 2), static_cast<float>(bandRect.y),
           static_cast<float>(pw - pw / 2), static_cast<float>(kBandHeight), kBandRight);
  DrawRectOutline(bandRect, 2, kUiFrameColour, COLOR_NONE);
  DrawRectOutline(Rect2D(bandRect.x + pw / 2 - 1, bandRect.y, 2, kBandHeight), 2, kUiFrameColour,
                  COLOR_NONE);

  // Covers a switch from mouse to gamepad while the page is open, when hovering has left nothing
  // selected.
  if (IsGamepad() && selected == -1) selected = 2;
  // Rebuilt on every draw, in the order of the rewards, so that one index serves both lists.
  itemRects.clear();
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    const Point at = OfferCorner(static_cast<int>(i));
    const bool lit = static_cast<int>(i) == selected;
    itemRects.push_back(rewards[i].DrawItemBox(lit ? COLOR_YELLOW : COLOR_WHITE, at));
  }
  if (IsGamepad()) {
    // Under the window and the band of offers that hangs below it.
    const int bottom = std::max(windowRect.y + windowRect.h, bandRect.y + bandRect.h);
    DrawTextLinesBelow(Rect2D(windowRect.x, windowRect.y, windowRect.w, bottom - windowRect.y),
                       {GlyphTextLine(kPadClaim, Text("Gamepad_Select_Reward")),
                        GlyphTextLine(kPadInfo, Text("Gamepad_Info")),
                        GlyphTextLine(kPadLater, Text("Gamepad_Pick_Later"))},
                       -1);
  }
}

// ---- Input ----------------------------------------------------------------------------------

bool CorpReward::OnMouseMove(int x, int y) {
  if (!isOpen_) return false;
  pointer = Point(x, y);
  // Updated before the early return below, because it is the button that matters while a touch is
  // waiting for confirmation.
  confirmButton.OnMouseMove(x, y);
  // Every move starts from no selection, so leaving an offer deselects it, and an offer with no
  // stock left is not selected again.
  selected = -1;
  if (pendingTouch != -1) return true;
  continueButton.OnMouseMove(x, y);
  if (page != kOffersPage) return true;
  for (std::size_t i = 0; i < itemRects.size() && i < rewards.size(); ++i)
    if (itemRects[i].Contains(x, y, true) && rewards[i].stock != 0) selected = static_cast<int>(i);
  return true;
}

void CorpReward::TurnPage() {
  page = kOffersPage;
  PlaySound(kTurnSound, "", -1);
}

bool CorpReward::OnMouseButton(int state, int button) {
  if (!isOpen_) return false;
  // Presses during the animation are swallowed, not passed on to what lies beneath.
  if (openAnim.active || state != kPress || button != kLeftButton) return true;
  if (continueButton.IsHovered()) {
    if (page == kOffersPage)
      Close();
    else
      TurnPage();
    return true;
  }
  if (page == kOffersPage && pendingTouch == -1) {
    // The band of offers hangs below the window's rectangle; a press on it is no press outside.
    const Point& p = pointer;
    if (!windowRect.Contains(p.x, p.y, true) && !bandRect.Contains(p.x, p.y, true)) {
      Close();
      return true;
    }
  }
  // The mouse claims at once what it hovers. With nothing selected Claim does nothing, so a press
  // on an empty part of the window is harmless.
  if (!IsTouchMode()) {
    Claim();
    return true;
  }
  if (pendingTouch == -1) {
    // The first touch only remembers the offer. A touch beside the offers stores -1, which leaves
    // no confirmation open.
    pendingTouch = selected;
    return true;
  }
  if (confirmButton.IsHovered()) {
    // Moving the pointer to the confirm button has cleared the selection, so the remembered offer
    // is put back before Claim reads it.
    selected = pendingTouch;
    Claim();
    return true;
  }
  const Point& p = pointer;
  if (tooltipRect.Contains(p.x, p.y, true)) return true;
  // A touch anywhere else drops the confirmation and returns to the three offers.
  pendingTouch = -1;
  gMouse.ResetTouchPointer();
  return true;
}

bool CorpReward::OnGamepadButton(int state, int button) {
  if (!isOpen_) return false;
  // A window on its way out takes nothing more (a second claim while it shrinks, say).
  if (openAnim.active && openAnim.reverse) return true;
  // Handled before releases are filtered out, since letting go of the button is what hides the
  // tooltip.
  if (button == kPadInfo) showInfo = state == kPress;
  if (state != kPress) return true;
  if (page == kCeoPage) {
    if (button == kPadClaim) TurnPage();
    return true;
  }
  if (button == kPadLeft) --selected;
  if (button == kPadRight) ++selected;
  // Stops at the ends without wrapping: right from 2 stays at 2, left from 0 stays at 0. From -1,
  // either direction lands on 0.
  selected = std::clamp(selected, 0, kOfferCount - 1);
  if (button == kPadLater) Close();
  if (button == kPadClaim) Claim();
  return true;
}

void CorpReward::Claim() {
  if (selected < 0 || selected >= static_cast<int>(rewards.size())) return;
  Effect& offer = rewards[static_cast<std::size_t>(selected)];
  // Stock 0 means already taken. A refused claim leaves the window open, so another offer can
  // still be chosen.
  if (offer.stock == 0 || offer.IsPowerWasted()) return;
  // A negative stock is not counted down and passes the test above. The applier below receives the
  // offer with its stock already lowered.
  if (offer.stock > 0) --offer.stock;
  if (EffectApplier* campaign = GetCampaignApplier()) campaign->ApplyEffect(offer);
  Close();
  claimed = true;
  PlaySound(kBuySound, "", -1);
}
