// The store window's drawing: the two panels with their headers and tabs, the stock, the rows
// for sale with their page arrows, the leave and undo buttons, the gamepad prompts, the fade of
// the opening, the dialog on top; one entry in its frame; the tooltips.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "render/gl_layer.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "skills/skill.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad_glyphs.h"
#include "ui/window_header.h"
#include "units/effect_applier.h"
#include "units/pilot.h"
#include "upgrade/corp_store.h"

namespace {

// Highlight of an entry under gamepad control. DrawEntryFrame also compares against this colour to
// decide how its bands are filled, so a change here affects both.
constexpr GL_Color kGold(217, 199, 136, 1);
constexpr GL_Color kPaleGreen(217, 235, 200, 1);
// Tints the price and its star when the reputation does not cover the price.
constexpr GL_Color kRed(242, 82, 78, 1);
constexpr GL_Color kBandFill(24, 28, 41, 1);
constexpr GL_Color kLabelOutline(35, 42, 59, 1);
constexpr int kDifficultyUnfair = 3;
constexpr int kFrench = 3;
constexpr int kSwedish = 14;
constexpr unsigned kStencilAlways = 0x0207;  // GL_ALWAYS
constexpr unsigned kStencilEqual = 0x0202;   // GL_EQUAL
constexpr int kStencilRef = 2;
constexpr int kButtonA = 0, kButtonB = 1, kLeftShoulder = 9, kRightShoulder = 10;
constexpr double kPi = 3.14159265358979323846;

// One phase for every "Store_Equipped" label of every store.
float gEquippedScroll = 0.0f;

float F(int v) { return static_cast<float>(v); }
std::string Text(const std::string& key) { return GetText(key, "", "", ""); }
int TextWidth(int font, const std::string& text) {
  return static_cast<int>(GetTextSize(font, INT_MAX, text).x);
}

// Alpha is left out of the comparison, so a faded gold still counts as gold.
bool SameColour(GL_Color a, GL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The overflow points that buying the entry's power would give (twice the power at
// difficulty 3).
int PowerNote(const Effect& effect) {
  // Zero means "no note". GetEntryKind and DrawEntry both ask here, so the frame with a lower band
  // and the note printed in that band go together.
  if (effect.power == 0) return 0;
  EffectApplier* applier = GetCampaignApplier();
  if (!applier) return 0;
  const int power = GetDifficulty() == kDifficultyUnfair ? effect.power * 2 : effect.power;
  return applier->GetOverflowGain(power);
}

// Without a campaign applier this is 0, so every price above 0 is drawn in red.
int Reputation() {
  EffectApplier* applier = GetCampaignApplier();
  return applier ? applier->GetReputation() : 0;
}

}  // namespace

// ---- The scroll of the equipped labels ---------------------------------------------------------

void CorpStore::UpdateEquippedScroll() {
  const int w = TextWidth(12, Text("Store_Equipped"));
  // The phase moves by 10 / width per unit of frame time, so a wider label takes longer for a full
  // cycle: width 50 advances 0.2, width 100 only 0.1. The max keeps an empty text from dividing by
  // zero.
  const float next = gEquippedScroll + FrameTimer::GetDelta() * 10.0f / F(std::max(w, 1));
  // Keeps the phase in 0 to 1. DrawEntry feeds it to a sine with period 1, so the wrap causes no
  // jump in the label.
  gEquippedScroll = next - std::floor(next);
}

float CorpStore::GetEquippedScroll() { return gEquippedScroll; }
void CorpStore::SetEquippedScroll(float phase) { gEquippedScroll = phase; }

// ---- One entry ---------------------------------------------------------------------------------

int CorpStore::GetEntryKind(const StoreEntry& entry, bool enlarged) {
  if (entry.ownedPilot) return entry.ownedPilot->IsAssigned() ? 2 : 1;
  if (entry.ownedWeapon) return entry.ownedWeapon->IsEquipped() ? 4 : 3;
  // Goods get the taller frame when there is something to say about their power: overflow points
  // or wasted power. Enlarged goods stay at kind 3 because DrawEntry prints no note on them and
  // the extra band would stand empty.
  const bool noted = PowerNote(entry.effect) != 0 || entry.effect.IsPowerWasted();
  return noted && !enlarged ? 4 : 3;
}

// Repeats the width and height arithmetic of DrawEntryFrame without drawing, so the two must be
// changed together. The 4 added at the end is the outer rectangle's 2 on each side. Enlarged kind
// 3 gives 64 * 2 - 4 = 124 by 68 * 2 = 136, answered as 128 by 140.
Point CorpStore::GetFrameSize(int kind, bool enlarged) {
  const int s = enlarged ? 2 : 1;
  const int w = (kind <= 2 ? 65 : 64) * s - (enlarged ? 4 : 0);
  const int h = (kind == 2 ? 110 : kind == 3 ? 68 : 89) * s;
  return Point(w + 4, h + 4);
}

Rect2D CorpStore::DrawEntryFrame(GL_Color c, Point p, int kind, bool active, bool enlarged) {
  const int s = enlarged ? 2 : 1;
  const int narrow = enlarged ? 4 : 0;
  const int w = (kind <= 2 ? 65 : 64) * s - narrow;
  int h = 68 * s;
  // The lower band is 23 high and ends on the frame's bottom edge: 87 + 23 = 110 for kind 2 and 66
  // + 23 = 89 for kind 4. Changing a height means moving its band too.
  int lower = -1;  // the lower band's offset from the frame's top; -1 for none
  if (kind == 1) h = 89 * s;
  if (kind == 2) {
    h = 110 * s;
    lower = 87 * s;
  }
  if (kind == 4) {
    h = 89 * s;
    lower = 66 * s;
  }
  const Rect2D frame(p.x, p.y, w, h);
  DrawRectOutline(frame, 2, c, COLOR_BLUE_DARK);
  // Only the gold highlight at normal size tints the bands; the other colours and the enlarged
  // frame keep the dark fill.
  const GL_Color band = SameColour(c, kGold) && !enlarged ? c.WithAlpha(0.5f) : kBandFill;
  DrawRectOutline(Rect2D(p.x, p.y, w, 26 * s), 2, c, band);
  if (lower >= 0) DrawRectOutline(Rect2D(p.x, p.y + lower, w, 23 * s), 2, c, band);
  const Rect2D r = frame.Inset(-2);
  if (!enlarged) DrawRectOutline(r, 1, c, COLOR_NONE);
  // The shade covers just what is drawn so far. What DrawEntry adds afterwards, such as the note
  // about wasted power, keeps its full brightness.
  if (!active) DrawRect(F(r.x), F(r.y), F(r.w), F(r.h), COLOR_BLACK.WithAlpha(0.5f));
  // The answer is the outer rectangle, whose corner lies 2 left of and above the position passed
  // in. Callers mix both origins, so check which one an offset counts from.
  return r;
}

// Each branch draws the frame and picture of its kind and sets the value and the equipped flag;
// the shared tail then prints price and label. An owned pilot is tested before an owned weapon,
// the same order as in GetEntryKind.
Rect2D CorpStore::DrawEntry(StoreEntry& entry, bool enlarged) {
  const int s = enlarged ? 2 : 1;
  const Point p = entry.position;
  GL_PushMatrix();
  GL_Color c = COLOR_BLUE_LIGHT;
  if (entry.IsHighlighted()) c = IsGamepad() ? kGold : kPaleGreen;
  GL_Color v = COLOR_WHITE;
  const Point picture(p.x + 2, p.y + 26 * s);
  Rect2D r;
  int value = 0;
  bool showValue = true;
  bool equipped = false;
  if (entry.ownedPilot) {
    Pilot& pilot = *entry.ownedPilot;
    r = DrawEntryFrame(c, p, GetEntryKind(entry, enlarged), true, enlarged);
    gResourceControl.GetImage("portraits/pilots/back_1.png")
        ->RenderScaled(F(s), picture, false, COLOR_WHITE);
    pilot.DrawPortrait(picture, s);
    if (pilot.HasAbility("Popular"))
      gResourceControl.GetImage("advanced/combat/icons/icon_Pilot_Popular_glow.png")
          ->Render(Point(r.x + 6, r.y + 58 * s), false, COLOR_WHITE);
    value = pilot.GetPopularFactor();
    equipped = pilot.IsAssigned();
  } else if (entry.ownedWeapon) {
    Skill& weapon = *entry.ownedWeapon;
    // This changes the weapon itself, which copies of the entry share, and must come before its
    // icon is drawn.
    if (!weapon.IsEquipped()) weapon.SetMechClass("");
    r = DrawEntryFrame(c, p, GetEntryKind(entry, enlarged), true, enlarged);
    weapon.DrawIcon(picture, F(s), 0, COLOR_WHITE);
    value = 1;
    equipped = weapon.IsEquipped();
  } else {
    const Effect& effect = entry.effect;
    const int gain = PowerNote(effect);
    const bool wasted = effect.IsPowerWasted();
    // Sold-out goods and goods whose power would be wasted are shaded. They differ further down:
    // sold-out goods lose price, note and picture, wasted ones keep all three. A stock below zero
    // does not count as sold out.
    const bool active = !wasted && effect.stock != 0;
    r = DrawEntryFrame(c, p, GetEntryKind(entry, enlarged), active, enlarged);
    // The price is shown without the sign that the effect's money may carry.
    value = std::abs(effect.money);
    if (Reputation() < value) v = kRed;
    showValue = effect.stock != 0;
    if (effect.stock != 0) {
      std::string note;
      if (gain != 0)
        note = GetText("Store_GridBonus", std::to_string(gain), "", "");
      else if (wasted)
        note = Text("Store_MaxPower");
      if (!note.empty() && !enlarged)
        PrintStringCentered(11, Point(p.x + r.w / 2 - 1, p.y + r.h - 22), note, COLOR_YELLOW);
      // The picture, clipped to the frame's inside.
      GL_PushStencilMode();
      // First the rectangle marks its pixels with the reference value, then DrawItem draws only
      // where that value is found, so large artwork cannot spill over the frame. At normal size
      // the marked area starts at r.y + 28 = p.y + 26, just under the top band. The push and pop
      // must stay paired, or the test would go on clipping later drawing.
      GL_SetStencilMode(STENCIL_WRITE, kStencilRef, kStencilRef, kStencilAlways);
      DrawRect(F(r.x + 5), F(r.y + 28), F(r.w - 10), F(r.h - 32), COLOR_BLACK);
      GL_SetStencilMode(STENCIL_TEST, kStencilRef, kStencilRef, kStencilEqual);
      effect.DrawItem(Point(p.x - 2, p.y + 32 * s - (enlarged ? 15 : 10)), s);
      GL_PopStencilMode();
    }
  }
  if (showValue) {
    const Point q(r.x + 40 * s, r.y + 8 * s);
    PrintStringAt(enlarged ? 700 : 701, q, std::to_string(value), v);
    gResourceControl.GetImage("ui/star_white.png")
        ->RenderScaled(F(s), Point(q.x - 23 * s, q.y - 5 * s), false, v);
  }
  if (equipped) {
    const int font = enlarged ? 12 : 11;
    const int room = r.w - 8;
    const std::string label = Text("Store_Equipped");
    const int tw = TextWidth(font, label);
    int offset = -1;
    const bool clipped = tw > room;
    if (clipped) {
      GL_PushClipRect(r.x + 4, r.y, room, r.h, true);
      // The centred label swings to both sides so that each end comes into view. With a width of
      // 100 and room for 60, half the overhang is 20; the factor 1.15 stretches it to 23, so the
      // offset runs between about 22 and -24.
      offset =
          static_cast<int>(F(tw - room) * std::sin(2.0 * kPi * gEquippedScroll) * 1.15 * 0.5 - 1.0);
    }
    // Replaces the swing as well, so in this language the label stands still, while a label that
    // is too wide is still clipped.
    if (GetLanguage() == kSwedish) offset = -3;
    const Point at(p.x + r.w / 2 + offset, p.y + r.h - (enlarged ? 32 : 23));
    if (enlarged)
      PrintStringCenteredOutlined(font, at, label, COLOR_YELLOW, COLOR_BLACK);
    else
      PrintStringCentered(font, at, label, COLOR_YELLOW);
    if (clipped) GL_PopClipRect();
  }
  GL_PopMatrix();
  // The tooltip is placed from this rectangle, so an entry has to be drawn before DrawEntryTooltip
  // is called for it.
  entry.rect = r;
  return r;
}

// Measures the tooltip first, picks a place that depends on the kind of entry, corrects it at the
// right and bottom screen edges, and then draws. The answer is built from the measured size.
Rect2D CorpStore::DrawEntryTooltip(const StoreEntry& entry, Point point) {
  const Rect2D r = entry.rect;
  const Point a(r.x + r.w + 15, r.y + 25);
  const int screenW = ScreenSizeX();
  const int screenH = ScreenSizeY();
  int w = 0;
  int h = 0;
  int y = 0;
  const bool owned = !entry.IsStock();
  if (entry.ownedWeapon) {
    const Point size = entry.ownedWeapon->BuildShopTooltip(1);
    w = size.x;
    h = size.y;
    y = a.y - 175;
  } else if (entry.ownedPilot) {
    const Rect2D size = entry.ownedPilot->GetTooltip(false, false);
    w = size.w;
    h = size.h;
    // Centres the pilot's box on the frame's height: a box of 200 beside a frame of 93 starts 53
    // above it.
    y = r.y - (h - r.h) / 2;
  } else {
    const Rect2D size = entry.effect.GetTooltipRect();
    w = size.w;
    h = size.h;
    if (entry.effect.weaponObject)
      y = a.y + 100;
    else if (!entry.effect.pilotObject)
      y = r.y;
    else
      y = a.y;
  }
  int x = a.x;
  // Near the right edge the tooltip opens on the entry's left.
  if (a.x + w > screenW) x = r.x - w - 15;
  // Owned items end 40 above the screen's bottom, goods 15. With a screen height of 720 and a
  // tooltip of 200 starting at 600, y becomes 480 for an owned item and 505 for goods.
  if (y + h > screenH - 40) y = owned ? screenH - h - 40 : screenH - h - 15;
  if (entry.ownedWeapon) {
    entry.ownedWeapon->BuildTooltip(Point(x, y), 1, point);
  } else if (entry.ownedPilot) {
    Rect2D placed;
    entry.ownedPilot->DrawInfoBox(placed, Point(x, y), false, false);
  } else {
    entry.effect.DrawTooltip(Point(x, y));
  }
  return Rect2D(x, y, w, h);
}

void CorpStore::DrawSectionLabel(Point centre, const std::string& text) {
  const PointF size = GetTextSize(13, 1000, text);
  const int w = static_cast<int>(size.x);
  const int h = static_cast<int>(size.y);
  // Only x is a centre: the tab's top lies 3 above centre.y. Callers pass the edge plus 3, which
  // hangs the tab from a panel's edge or a dividing line.
  const Point t(centre.x - (w / 2 + 1), centre.y - 3);
  const GL_Color tab = COLOR_BLUE_LIGHT.Normalize();
  DrawRect(F(t.x), F(t.y), F(w), F(h), COLOR_BLUE_LIGHT);
  // The two triangles slope the sides, so the tab is w + 2h wide at the top and narrows to w at
  // the bottom.
  GL_DrawTriangle(PointF(F(t.x), F(t.y)), PointF(F(t.x - h), F(t.y)), PointF(F(t.x), F(t.y + h)),
                  tab);
  GL_DrawTriangle(PointF(F(t.x + w), F(t.y)), PointF(F(t.x + w + h), F(t.y)),
                  PointF(F(t.x + w), F(t.y + h)), tab);
  PrintStringOutlined(13, Point(t.x, t.y + 4), text, COLOR_WHITE, kLabelOutline);
}

// ---- The window --------------------------------------------------------------------------------

void CorpStore::Draw() {
  openAnim.Update();
  // The tracker is advanced first, so the end of the closing is noticed in the same frame.
  // Clearing the reverse flag keeps this branch from running again on a later draw.
  if (openAnim.reverse && !openAnim.active) {
    // The closing has ended: the window closes, silently.
    openAnim.reverse = false;
    // The qualified call runs the base class's Close directly and not this class's override.
    FocusWindow::Close();
    return;
  }
  const int screenW = ScreenSizeX();
  const int screenH = ScreenSizeY();
  const int x = screenW / 2 - 350;
  const int y = screenH / 2 - 245;
  GL_PushMatrix();
  buyPanel = Rect2D(x, y, 700, 140);
  sellPanel = Rect2D(x, y + 220, 700, 300);
  const float p = openAnim.active ? openAnim.GetProgress(-1.0f) : 1.0f;
  if (openAnim.active) {
    // The rectangles reach their places at 0.65 of the progress: at p = 0.325, t is 0.5 and each
    // value is halfway between the holder's and the final one.
    const float t = std::min(p / kGrowShare, 1.0f);
    const Rect2D from = holder.GetRect();
    const auto grow = [t](int start, int end) {
      return static_cast<int>(F(start) + t * F(end - start));
    };
    buyPanel = Rect2D(grow(from.x, buyPanel.x), grow(from.y, buyPanel.y), grow(from.w, buyPanel.w),
                      grow(from.h, buyPanel.h));
    // The sale panel hangs 80 below the growing purchase panel. At t = 1 that is y + 140 + 80 = y
    // + 220, the same as its resting place, so nothing jumps at the end.
    sellPanel = Rect2D(buyPanel.x, buyPanel.y + buyPanel.h + 80, buyPanel.w, 300);
  }
  if (IsGamepad()) {
    const std::vector<GlyphTextLine> prompts = {
        GlyphTextLine(kButtonA, Text(gamepadList == kStockList ? "Gamepad_Buy" : "Gamepad_Donate")),
        GlyphTextLine(kRightShoulder, Text("Gamepad_Undo_Store"), -1, CanUndo()),
        GlyphTextLine(kLeftShoulder, Text("Gamepad_Info")),
        GlyphTextLine(kButtonB, Text("Gamepad_Back")),
    };
    DrawTextLinesBelow(sellPanel, prompts, -1);
  }
  if (p >= kGrowShare) {
    // The remaining 0.35 of the progress becomes the opacity: p = 0.825 gives 0.5. By now t is 1,
    // so the panel rectangles agree with the x and y that DrawContents lays everything out from.
    GL_PushTint(GL_Color(1, 1, 1, (p - kGrowShare) / (1.0f - kGrowShare)));
    DrawContents(x, y);
    GL_PopTint();
  }
  GL_PopMatrix();
  if (confirm.IsOpen()) {
    DrawRect(0, 0, F(screenW), F(screenH), COLOR_BLACK.WithAlpha(0.45f));
    confirm.Draw();
  }
}

void CorpStore::DrawPanel(const Rect2D& panel, const std::string& title, const std::string& caption,
                          int captionFont, Point captionAt) {
  DrawRectOutline(panel, 2, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
  const int hw = DrawWindowHeader(panel, Text(title), "", 0).x;
  const std::string text = Text(caption);
  // Only the y of captionAt is used; the caption starts 40 after the header's measured width, so a
  // longer translated title pushes it along.
  const Point at(panel.x + hw + 40, captionAt.y);
  PrintStringAt(captionFont, at, text, COLOR_WHITE);
  const int tw = TextWidth(captionFont, text);
  DrawNamedImage("ui/star.png", at.x + tw + 10, captionAt.y - 5, COLOR_WHITE);
}

void CorpStore::DrawContents(int x, int y) {
  // The selection is compared by address with the entries of all three lists and the flag is
  // rewritten on each entry drawn, which clears an old selection. A null matches none.
  StoreEntry* selected = GetGamepadEntry();
  // The purchase panel.
  DrawPanel(buyPanel, "Store_BuyTitle", "Store_Purchase", 16, Point(0, y - 25));
  GL_DrawLine(2, PointF(F(x + 450), F(y)), PointF(F(x + 450), F(y + buyPanel.h)), COLOR_BLUE_LIGHT,
              COLOR_NONE);
  DrawSectionLabel(Point(x + 232, y + 3), Text("Store_Weapons"));
  DrawSectionLabel(Point(x + 575, y + 3), Text("Store_Supplies"));
  int at = x + 55;
  for (size_t i = 0; i < stockList.size(); ++i) {
    StoreEntry& entry = stockList[i];
    // The taller frame of kind 4 is raised by 7, which spreads part of its extra 21 of height
    // upwards and keeps it inside the 140 high panel.
    const int top = GetEntryKind(entry, false) == 4 ? y + 38 : y + 45;
    entry.SetPosition(Point(at, top));
    entry.SetSelected(&entry == selected);
    DrawEntry(entry, false);
    // The place follows from the index alone: 55, 150, 245 and 340 for the first four, then a
    // wider step over the divider at 450 to 495 and 590. The stock's order therefore decides which
    // entries stand under the weapons label and which under the supplies.
    at += i == 3 ? 155 : 95;
  }

  // The sale panel: weapons above, pilots below.
  DrawPanel(sellPanel, "Store_SellTitle", "Store_Sell", GetLanguage() == kFrench ? 10 : 16,
            Point(0, y + 195));
  DrawSectionLabel(Point(x + 350, y + 223), Text("Store_Weapons"));
  weaponsLeft.SetPosition(x + 27, y + 280);
  weaponsRight.SetPosition(x + 650, y + 280);
  const auto drawRow = [&](std::vector<StoreEntry>& list, int page, int top, int emptyKind) {
    for (int k = 0; k < kPageSize; ++k) {
      const Point place(x + 80 + 95 * k, top);
      // The page is the index of its first item, not a page number. With page 6 and 8 items, slots
      // 0 and 1 show items 6 and 7, and the other four are shaded empty frames.
      const int i = page + k;
      if (i >= 0 && i < static_cast<int>(list.size())) {
        StoreEntry& entry = list[static_cast<size_t>(i)];
        entry.SetPosition(place);
        entry.SetSelected(&entry == selected);
        DrawEntry(entry, false);
      } else {
        DrawEntryFrame(COLOR_BLUE_LIGHT, place, emptyKind, false, false);
      }
    }
  };
  drawRow(sellWeapons, weaponPage, y + 255, 3);
  if (!IsGamepad()) {
    leaveButton.SetPosition(x + 700 - leaveButton.GetRect().w, y + 519);
    leaveButton.Draw();
    undoButton.SetPosition(x + 1, y + 520);
    undoButton.SetText("Gamepad_Undo_Store");
    undoButton.SetSecondOutline(true);
    // The width is taken from the text, so the text has to be set first; doing it on each draw
    // lets the button follow a change of language.
    undoButton.SetActive(CanUndo());
    undoButton.SetWidth(undoButton.GetTextWidth());
    undoButton.Draw();
  }
  GL_DrawLine(2, PointF(F(sellPanel.x), F(y + 355)),
              PointF(F(sellPanel.x + sellPanel.w), F(y + 355)), COLOR_BLUE_LIGHT, COLOR_NONE);
  DrawSectionLabel(Point(x + 350, y + 358), Text("Store_Pilots"));
  pilotsLeft.SetPosition(x + 27, y + 425);
  pilotsRight.SetPosition(x + 650, y + 425);
  drawRow(sellPilots, pilotPage, y + 390, 1);
  // The arrows' positions are set above on each draw, and they have to be set before this loop.
  for (Button* arrow : arrowButtons) arrow->Draw();
}

void CorpStore::DrawOverlay() {
  if (!isOpen_) return;
  // The hovered entry is dereferenced here, so the pointer must be reset whenever the list it
  // points into is rebuilt. The mouse tooltip is held back while the dialog is open.
  if (hoveredEntry != nullptr && !confirm.IsOpen()) DrawEntryTooltip(*hoveredEntry, Point(-1, -1));
  if (IsGamepad() && showInfo && HasList(gamepadList))
    if (StoreEntry* entry = GetGamepadEntry()) DrawEntryTooltip(*entry, Point(-1, -1));
}

// ---- The confirmation dialog's view ------------------------------------------------------------

Rect2D StoreConfirmItemView::DrawEntry(StoreEntry& item, Point position) {
  // Moves the item it is given, and the drawing also stores the enlarged frame in its rect, which
  // DrawEntryTooltip below reads; the entry has to be drawn before its tooltip.
  item.SetPosition(position);
  return CorpStore::DrawEntry(item, true);
}

Point StoreConfirmItemView::GetEntrySize(const StoreEntry& item) {
  // Both calls pass the enlarged flag, as the drawing does, so the size matches the frame: goods
  // with a power note count as kind 3 here and measure 128 by 140.
  return CorpStore::GetFrameSize(CorpStore::GetEntryKind(item, true), true);
}

void StoreConfirmItemView::DrawEntryTooltip(StoreEntry& item, Point point) {
  CorpStore::DrawEntryTooltip(item, point);
}
