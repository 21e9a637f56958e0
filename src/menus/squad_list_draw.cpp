// The squad list's drawing. Each frame also lays the window out: its rectangle, the
// achievements box, and the place, size and active flag of every button that input tests
// against.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "menus/squad_list.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "progress/achievement_catalogue.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "render/texture.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad.h"
#include "ui/gamepad_glyphs.h"
#include "ui/tooltip.h"
#include "ui/ui_box.h"
#include "units/pawn.h"

namespace {

constexpr GL_Color kPanelBlue(73, 92, 121, 1);
constexpr GL_Color kDarkBlue(13, 15, 23, 1);
constexpr GL_Color kHighlight(217, 235, 200, 1);
constexpr GL_Color kGamepadHighlight(217, 199, 136, 1);
constexpr GL_Color kWarningRed(255, 100, 100, 1);
constexpr GL_Color kOfferGreen(100, 255, 100, 1);
// Wide enough that a measured text never wraps.
constexpr int kNoWrap = 100000;

std::string Text(const std::string& key) { return GetText(key, "", "", ""); }

int TextWidth(int font, const std::string& text) {
  return static_cast<int>(std::lround(GetTextSize(font, kNoWrap, text).x));
}

int NamesFont() { return g_FontControl.GetFontStyle("HangarNames", 0); }

ImageData* Coin() { return gResourceControl.GetImage(SquadList::kCoinImage); }

// A squad's name or label at the text point: the names font, font 12 when that is too wide,
// and when even that is too wide, wrapped at the limit a little higher.
void DrawName(const std::string& text, Point at, int limit) {
  int font = NamesFont();
  if (TextWidth(font, text) > limit) font = 12;
  // Measured again in the font chosen above, so a name that fits in font 12 stays on one line.
  if (TextWidth(font, text) > limit)
    PrintStringWrapped(font, limit, text, at.x, at.y - 8, 0.8f, COLOR_WHITE);
  else
    PrintStringAt(font, at, text, COLOR_WHITE);
}

// The point at share t of the way: t = 0 gives from and t = 1 gives exactly to. Halves round away
// from zero, so Lerp(100, 50, 0.25f) is 100 - 13 = 87.
int Lerp(int from, int to, float t) {
  return from + static_cast<int>(std::lround(static_cast<float>(to - from) * t));
}

}  // namespace

// Entry 0 of a squad's list is its name and entries 1 to 3 are its mech types. A squad number or
// an entry outside the lists gives an empty string, which callers use to skip a missing mech.
std::string SquadList::SquadElement(int squad, std::size_t k) const {
  if (squad < 0 || squad >= static_cast<int>(startingSquads_.size())) return "";
  const std::vector<std::string>& list = startingSquads_[static_cast<std::size_t>(squad)];
  return k < list.size() ? list[k] : "";
}

void SquadList::Draw() {
  if (!IsOpen()) return;
  const bool gamepad = IsGamepad();
  const bool touch = IsTouchMode();
  // pendingPurchase_ is a list position, not a squad, and exists for touch input only: changing to
  // mouse or gamepad drops the popup in the next frame.
  if (!touch) pendingPurchase_ = -1;
  popupTracker_.Update();
  refusal_.Update();

  DrawRect(0, 0, static_cast<float>(ScreenSizeX()), static_cast<float>(ScreenSizeY()),
           GL_Color(0, 0, 0, 1.0f));
  windowBox_ = BoxRef("hangar_select_big");
  const Rect2D box = windowBox_.GetRect();
  // The window ends 145 px above the bottom of its box. The page arrows and the achievements box
  // go into that strip; the latter starts 15 px down and is 90 high.
  windowRect_ = Rect2D(box.x, box.y + 25, box.w, box.h - 170);
  const Rect2D& r = windowRect_;
  DrawTitledPanel(r, Text("Hangar_Select"));

  // Selection and the held shoulder button belong to gamepad input. Clearing them every frame
  // keeps a leftover selection from showing once the player changes to another input.
  if (!gamepad) {
    shoulderHeld_ = false;
    Select(-1);
  }

  DrawCoinTab();

  const int buttonWidth = BoxRef("hangar_select_button_box").GetRect().w;
  Point popupFrom(-1, -1);
  for (int i = 0; i < kPositions; ++i) {
    KaijuButton& button = squadButtons_[static_cast<std::size_t>(i)];
    const int squad = GetSquadAt(i);
    // The loop runs over all positions, also those never shown, because a button left active from
    // an earlier frame or page would still answer input.
    if (i >= kShownPositions || squad == -1) {
      button.SetActive(false);
      continue;
    }
    button.SetActive(true);
    if (!gamepad) button.SetSelected(false);
    // The rows stand low enough that the tallest mechs of the first keep below the header.
    const Point p(r.x + 25 + 475 * (i % 2), r.y + 37 + 100 * (i / 2));
    // Positions fill two columns row by row: i = 3 is the right column of the second row, at r.x +
    // 500, r.y + 137.
    button.SetPosition(p.x, p.y);
    button.SetSize(Point(buttonWidth, 40));
    // The pending squad is left out here and only its place is kept. DrawPopup draws it later,
    // above the darkened list, growing from this place.
    if (i == pendingPurchase_) {
      popupFrom = p;
      continue;
    }
    button.Draw();
    DrawSquad(i, squad, p);
  }

  // The page arrows under the window's right end, the page between them.
  prevPageButton_.SetActive(true);
  nextPageButton_.SetActive(true);
  // The room for the page text is measured with two-digit numbers, not with the real ones, so the
  // arrows keep their places when the page changes.
  const int pageWidth = TextWidth(18, GetText("Upgrade_Page", "10", "10", ""));
  const Point nextSize = nextPageButton_.GetSize();
  const Point prevSize = prevPageButton_.GetSize();
  // Laid out from the right: the next arrow ends at the window's right edge, and the previous one
  // leaves the text's width plus 12 px on each side of it.
  const Point next(r.x + r.w - nextSize.x, r.y + r.h + 20);
  const Point prev(next.x - (prevSize.x + pageWidth + 24), next.y);
  nextPageButton_.SetPosition(next.x, next.y);
  prevPageButton_.SetPosition(prev.x, prev.y);
  PrintStringCenteredXY(18, Point(prev.x + prevSize.x + 12 + pageWidth / 2, prev.y + 25),
                        GetText("Upgrade_Page", std::to_string(page_ + 1), "2", ""), COLOR_WHITE);
  prevPageButton_.Draw();
  nextPageButton_.Draw();
  // Generous click areas, reaching outwards.
  prevPageButton_.SetHitRect(
      Rect2D(prev.x + prevSize.x / 2 - 75 - 10, prev.y + prevSize.y / 2 - 75, 150, 150));
  nextPageButton_.SetHitRect(
      Rect2D(next.x + nextSize.x / 2 - 75 + 10, next.y + nextSize.y / 2 - 75, 150, 150));
  if (gamepad) {
    if (ImageData* lt = GetGamepadButtonImage(kButtonLeftTrigger))
      lt->Render(Point(prev.x - lt->texture->width, prev.y + prevSize.y - lt->texture->height),
                 false, COLOR_WHITE);
    if (ImageData* rt = GetGamepadButtonImage(kButtonRightTrigger))
      rt->Render(Point(next.x + nextSize.x, next.y + nextSize.y - rt->texture->height), false,
                 COLOR_WHITE);
  }

  // popupFrom keeps its -1 when the pending position showed no squad in this frame. The purchase
  // button must then go inactive, or it would answer input without being drawn.
  if (pendingPurchase_ != -1 && popupFrom.x != -1)
    DrawPopup(popupFrom);
  else
    purchaseButton_.SetActive(false);

  DrawAchievementsBox();
  if (gamepad) DrawGamepadHints();
  DrawTooltips();

  // Child windows are drawn last so that they cover the list, its popup and its tooltips.
  for (FocusWindow* child : childWindows_)
    if (child->IsOpen()) child->Draw();
}

void SquadList::DrawCoinTab() {
  const Rect2D& r = windowRect_;
  const int b = coins_;
  // The extra width makes room for more digits and the minus sign: 7 adds nothing, 12 adds 25, -3
  // adds 10 and -12 adds 50. The tab grows to the left, as its right end stays at the window's
  // edge.
  int e = 0;
  if (b >= 10)
    e = 25;
  else if (b <= -10)
    e = 50;
  else if (b <= -1)
    e = 10;
  coinTabRect_ = Rect2D(r.x + r.w - 100 - e, r.y - 63, 100 + e, 65);
  GL_PushMatrix();
  GL_Translate(Point(coinTabRect_.x, coinTabRect_.y));
  DrawRect(0, 0, static_cast<float>(100 + e), 65, kPanelBlue);
  // Triangles take their colour on the 0-1 scale.
  DrawTriangle(0, 0, 0, 32, -32, 32, kPanelBlue.Normalize());
  // This block and the triangle above it form the slanted left end. They lie outside coinTabRect_,
  // which covers only the straight part.
  DrawRect(-32, 32, 32, 33, kPanelBlue);
  if (ImageData* coin = Coin()) coin->RenderScaled(2.0f, Point(33 + e, 0), false, COLOR_WHITE);
  // The label sits under the coin, at the tab's own scale.
  PrintStringCentered(10, Point(33 + e + 24, 50), Text("Hangar_Coins"), COLOR_WHITE);
  // The balance, twice its size, ends 3 px short of the coin; a number too wide for that room
  // is drawn smaller, on the same middle line.
  const std::string balance = std::to_string(b);
  const PointF size = GetTextSize(700, 1000, balance);
  float scale = 2.0f;
  // The text starts at -3, so its right end lies at scale * (width - 3), and the scale is chosen
  // to put that end at 30 + e. With e = 25 and a width of 40 it is 55 / 37, about 1.49. The test
  // also keeps the divisor above zero.
  if (size.x > 3.0f) scale = std::min(2.0f, static_cast<float>(30 + e) / (size.x - 3.0f));
  // At a given scale the text's middle lies at scale * (4 + height / 2), so this shift makes up
  // the difference from scale 2 and is zero there. It has to come before GL_Scale, or it would be
  // scaled too.
  GL_Translate(0.0f, (2.0f - scale) * (4.0f + size.y / 2.0f), 0.0f);
  GL_Scale(scale);
  PrintString(700, balance, -3, 4, COLOR_WHITE);
  GL_PopMatrix();
}

void SquadList::DrawSquad(int position, int squad, Point p) {
  KaijuButton& button = squadButtons_[static_cast<std::size_t>(position)];
  const bool gamepad = IsGamepad();
  const bool touch = IsTouchMode();
  const bool highlighted = button.IsHighlighted();
  const bool unlocked = IsSquadUnlocked(squad);
  // The random and custom squads take a path of their own: their pictures and labels are fixed
  // here instead of coming from startingSquads_, and they are never offered for coins.
  const bool special = squad == kRandomSquad || squad == kCustomSquad;
  const int price = GetSquadCoinPrice(squad);
  GL_Color colour = highlighted ? (gamepad ? kGamepadHighlight : kHighlight) : kPanelBlue;
  const Point text(p.x + 250 - (squad == 7 ? 7 : 0), p.y + 13);

  if (special) {
    const std::string base = squad == kRandomSquad ? "MechRandom" : "MechCustom";
    for (int k = 0; k < 3; ++k) {
      const Point q(p.x + 50 + 75 * k, p.y + 20);
      Pawn::DrawPawnTypeImage(q, 2, base + std::to_string(k + 1), 0, colour);
      if (!unlocked) {
        // A locked mech is drawn a second time over itself under a black tint, which leaves it
        // dark. The tint is popped at once, since it would otherwise darken everything drawn
        // afterwards.
        GL_PushTint(GL_Color(0, 0, 0, 1));
        Pawn::DrawPawnTypeImage(q, 2, base + std::to_string(k + 1), 0, COLOR_NONE);
        GL_PopTint();
      }
    }
    // Locked, it says so; hovered or just refused, it says why.
    const bool why = !unlocked && ((highlighted && !touch) || GetRefusedSquad() == squad);
    // In touch mode a highlight does not count as hovering, so there the reason shows only while
    // GetRefusedSquad() names this squad.
    if (unlocked) {
      DrawName(Text(squad == kRandomSquad ? "Hangar_Randomized" : "Hangar_Customized"), text, 195);
    } else if (!why) {
      DrawName(Text("ArchScreen_Squad_Locked"), text, 195);
    } else {
      const Rect2D rect = button.GetRect();
      // The half-transparent cover has to come after the mechs and before the text, so that it
      // dims the pictures but not the words.
      DrawRect(static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
               static_cast<float>(rect.h), GL_Color(0, 0, 0, 0.5f));
      PrintStringCentered(NamesFont(), Point(p.x + 225, p.y + 13),
                          Text("Squad_List_Purchase_Custom"), COLOR_WHITE);
    }
  } else {
    // While locked, the secret squad shows no mechs at all, not even dark ones, since their shapes
    // would give it away.
    if (squad != kSecretSquad || unlocked) {
      if (!unlocked && highlighted && !touch) colour = COLOR_BLACK;
      // A list from the scripts may be short: only the types it holds are drawn.
      for (std::size_t k = 1; k <= 3; ++k) {
        const std::string type = SquadElement(squad, k);
        if (type.empty()) continue;
        const Point q(p.x + 50 + 75 * static_cast<int>(k - 1), p.y + 20);
        Pawn::DrawPawnTypeImage(q, 2, type, -1, colour);
        if (!unlocked) {
          GL_PushTint(GL_Color(0, 0, 0, 1));
          Pawn::DrawPawnTypeImage(q, 2, type, -1, COLOR_NONE);
          GL_PopTint();
        }
      }
    }
    // The price is drawn before the hover cover below, so it is dimmed together with the mechs.
    // From 11 coins up its centre moves 10 px to the left.
    if (!unlocked && price > 0)
      DrawIconWithNumber(Point(p.x + 275 + (price >= 11 ? 126 : 136), p.y + 20), kCoinImage, price,
                         COLOR_WHITE);
    if (!highlighted || unlocked || touch) {
      if (unlocked) {
        const std::string name = SquadElement(squad, 0);
        // The name from the list may be a text key or the name itself; a name that is no known key
        // is shown as it stands.
        DrawName(IsText(name) ? Text(name) : name, text, 195);
      } else if (squad == kSecretSquad) {
        // With no mechs drawn, this label may start 135 px further left and run wider, across the
        // room they would have taken.
        DrawName(Text("TipTitle_Secret"), Point(text.x - 135, text.y), 250);
      } else {
        // The limit is 135 here instead of 195 because the price stands on the right: the label
        // ends near p.x + 385, before the price's centre at 401 or 411.
        DrawName(Text("Hangar_Locked"), text, 135);
      }
    } else {
      const Rect2D rect = button.GetRect();
      DrawRect(static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
               static_cast<float>(rect.h), GL_Color(0, 0, 0, 0.5f));
      // A balance equal to the price is enough. Below it the hint points to the achievements in
      // red; otherwise it offers the purchase in green.
      const bool short_ = coins_ < price;
      const std::string hint = short_ ? Text("Hangar_Achievements")
                                      : Text(gamepad ? "Hangar_Buy_Gamepad" : "Hangar_Buy");
      PrintStringCentered(NamesFont(), Point(p.x + 225, p.y + 13), hint,
                          short_ ? kWarningRed : kOfferGreen);
    }
  }
  // Drawn after the hover cover, so these coins are not dimmed. The random and custom squads show
  // them even while locked; other locked squads show their price instead.
  if (unlocked || special) coinPanel_.DrawCoins(squad, Point(p.x + 260, p.y + 50));
}

// The popup grows from the squad's list button into a box in the middle of the screen. While it
// grows, only the box and the mechs move; the title, description and offer appear once
// popupTracker_ is no longer active.
void SquadList::DrawPopup(Point from) {
  const int squad = GetSquadAt(pendingPurchase_);
  const int price = GetSquadCoinPrice(squad);
  const int b = coins_;
  const bool special = squad == kRandomSquad || squad == kCustomSquad;
  const int sx = ScreenSizeX();
  const int sy = ScreenSizeY();
  const Rect2D& r = windowRect_;
  DrawRect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
           static_cast<float>(r.h), GL_Color(0, 0, 0, 0.75f));

  const std::string offer = Text(special     ? "Squad_List_Purchase_Custom"
                                 : b < price ? "Squad_List_Purchase_Locked"
                                             : "Squad_List_Purchase_Touch");
  // The extra 120 px hold the price. A 200 wide offer makes a 320 wide button, with the text from
  // 20 to 220 and the price centred at 270. The special squads have no price and need only
  // margins.
  const int bw = TextWidth(15, offer) + (special ? 40 : 120);
  const int wrap = std::max(385, bw);
  const int confirmFont = g_FontControl.GetFontStyle("HangarConfirm", 0);
  const std::string description = Text("TipText_" + GetSquadKey(squad));
  const PointF d = GetTextSize(confirmFont, wrap, description);
  const int dw = static_cast<int>(std::lround(d.x));
  const int dh = static_cast<int>(std::lround(d.y));
  // The box follows the measured width of the description, not the wrap limit, so a short text
  // gives a narrow box that still holds the offer.
  const int pw = std::max(dw, bw) + 40;
  // 260 is 170 above the description, a 20 gap, the 50 high button and 20 below it. Without mechs
  // the top part is only 90, which gives 180. These sums must change together with top and the
  // button's place further down.
  const int ph = dh + (special ? 180 : 260);
  const Rect2D end((sx - pw) / 2, (sy - ph) / 2, pw, ph);
  const Rect2D start(from, BoxRef("hangar_select_button_box").GetRect().w, 40);
  const bool growing = popupTracker_.active;
  const float t = growing ? popupTracker_.GetProgress(-1.0f) : 1.0f;
  const Rect2D shown(Lerp(start.x, end.x, t), Lerp(start.y, end.y, t), Lerp(start.w, end.w, t),
                     Lerp(start.h, end.h, t));

  KaijuButton& own = squadButtons_[static_cast<std::size_t>(pendingPurchase_)];
  // The squad's own list button serves as the popup's panel. It is inactive meanwhile, and the
  // loop in Draw gives it back its normal place and size in every frame, so nothing has to be
  // restored here.
  own.SetActive(false);
  own.SetPosition(shown.x, shown.y);
  own.SetSize(Point(shown.w, shown.h));
  own.Draw();
  DrawRectOutline(shown, 2, kPanelBlue, COLOR_NONE);

  if (!special) {
    for (std::size_t k = 1; k <= 3; ++k) {
      const std::string type = SquadElement(squad, k);
      if (type.empty()) continue;
      const int i = static_cast<int>(k - 1);
      // The mechs slide from their places in the list to a row centred on the screen, 75 px apart,
      // using the same t as the box so that both arrive together.
      const Point target(sx / 2 - 75 + 75 * i, end.y + 115);
      const Point q(from.x + 50 + 75 * i, from.y + 20);
      const Point at(Lerp(q.x, target.x, t), Lerp(q.y, target.y, t));
      Pawn::DrawPawnTypeImage(at, 2, type, -1, kPanelBlue);
      GL_PushTint(GL_Color(0, 0, 0, 1));
      Pawn::DrawPawnTypeImage(at, 2, type, -1, COLOR_NONE);
      GL_PopTint();
    }
  }
  // No purchase can be made before the offer is readable: the button stays inactive until the box
  // has its full size.
  if (growing) {
    purchaseButton_.SetActive(false);
    return;
  }

  PrintStringCentered(18, Point(sx / 2, end.y + 20), Text("TipTitle_" + GetSquadKey(squad)),
                      COLOR_WHITE);
  GL_DrawLine(static_cast<float>(sx / 2 - 100), static_cast<float>(end.y + 65),
              static_cast<float>(sx / 2 + 100), static_cast<float>(end.y + 65), 2.0f, kPanelBlue,
              kPanelBlue);
  const int top = end.y + (special ? 90 : 170);
  PrintStringWrappedCentered(confirmFont, wrap, description, end.x + end.w / 2, top, COLOR_WHITE);

  // For the special squads the popup only explains, so the button never becomes active. With too
  // few coins it is still drawn, but inactive and with its offer in red.
  purchaseButton_.SetActive(!special && b >= price);
  const Point button(sx / 2 - bw / 2, top + dh + 20);
  purchaseButton_.SetPosition(button.x, button.y);
  purchaseButton_.SetSize(Point(bw, 50));
  purchaseButton_.Draw();
  if (special) {
    PrintStringCentered(15, Point(button.x + bw / 2, button.y + 18), offer, COLOR_WHITE);
  } else {
    DrawIconWithNumber(Point(button.x + bw - 50, button.y + 25), kCoinImage, price, COLOR_WHITE);
    PrintStringAt(15, Point(button.x + 20, button.y + 18), offer,
                  b >= price ? COLOR_WHITE : kWarningRed);
  }
}

void SquadList::DrawAchievementsBox() {
  const bool gamepad = IsGamepad();
  const Rect2D& r = windowRect_;
  const std::string label = Text("Hangar_Total_Ach");
  const int labelFont = TextWidth(15, label) > 225 ? 12 : 15;
  const int lw = TextWidth(labelFont, label);
  const int a = std::max(300, achievementsButton_.GetTextWidth());
  // The button's width is added only when there is a button: a 200 wide label and a = 300 give
  // 540, or 240 in gamepad input, where the Y hint takes its place.
  achievementsBoxRect_ = Rect2D(r.x, r.y + r.h + 15, lw + 40 + (gamepad ? 0 : a), 90);
  const Rect2D& box = achievementsBoxRect_;
  DrawRectOutline(box, 2, kPanelBlue, kDarkBlue);

  const std::string n = std::to_string(GetProfile("").CountUnlockedAchievements());
  // The two halves are swapped by hand for right-to-left text: 12 achievements give "12/70" or
  // "70/12".
  const std::string count = IsRightToLeftText() ? "70/" + n : n + "/70";
  const int cw = TextWidth(NamesFont(), count);
  ImageData* coin = Coin();
  const int coinWidth = coin ? coin->texture->width : 0;
  // The coin is drawn at twice its size, so half of the coin and count together is coinWidth + cw
  // / 2, taken from the middle of lw. A missing picture counts as width 0.
  const Point at(box.x + lw / 2 - coinWidth - cw / 2, box.y - 2);
  if (coin) coin->RenderScaled(2.0f, at, false, COLOR_WHITE);
  PrintString(700, count, at.x + 72, at.y + 20, COLOR_WHITE);
  PrintString(labelFont, label, box.x + 22, box.y + 62, COLOR_WHITE);

  achievementsButton_.SetActive(!gamepad);
  if (!gamepad) {
    achievementsButton_.SetSize(Point(a, 80));
    achievementsButton_.SetPosition(box.x + box.w - a - 5, box.y + 5);
    achievementsButton_.SetFont(NamesFont());
    achievementsButton_.Draw();
  }
}

void SquadList::DrawGamepadHints() {
  const Rect2D& r = windowRect_;
  std::vector<GlyphTextLine> lines;
  lines.emplace_back(kButtonY, Text("Gamepad_View_Achievements"));
  // The A line follows the selected squad: select when unlocked, buy when the coins suffice.
  // Otherwise there is no line, so the hints never offer a purchase the balance does not allow.
  const int squad = GetSquadAt(selected_);
  if (squad != -1 && IsSquadUnlocked(squad))
    lines.emplace_back(kButtonA, Text("Gamepad_Select_Squad"));
  else if (squad != -1 && coins_ >= GetSquadCoinPrice(squad))
    lines.emplace_back(kButtonA, Text("Gamepad_Buy_Squad"));
  lines.emplace_back(kButtonLeftShoulder, Text("Gamepad_Info"));
  lines.emplace_back(kButtonB, Text("Gamepad_Cancel"));
  DrawTextLines(Point(r.x + r.w / 2, r.y + r.h + 130), lines, true, -1);
}

void SquadList::DrawTooltips() {
  // Touch input has no hovering, and with a gamepad tooltips show only while the shoulder button
  // is held.
  if (IsTouchMode() || (IsGamepad() && !shoulderHeld_)) return;
  for (int i = 0; i < kPositions; ++i) {
    KaijuButton& button = squadButtons_[static_cast<std::size_t>(i)];
    if (!button.IsHighlighted() || !button.IsActive()) continue;
    const int squad = GetSquadAt(i);
    // The locked secret squad gets no tooltip, which would name what the list hides.
    if (squad == -1 || (squad == kSecretSquad && !IsSquadUnlocked(squad))) continue;
    DrawTooltipForKey(button.GetRect(), GetSquadKey(squad));
  }
}
