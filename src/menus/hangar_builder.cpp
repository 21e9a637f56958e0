// The custom squad builder: a full-screen overlay in which three mechs are picked, by class tab,
// from the mechs of the other squads (the same mech may be picked more than once), shown in a
// picks panel and confirmed. Drawing places the grid, tab, slot and done buttons that input
// tests.
#include <algorithm>
#include <string>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "menus/hangar.h"
#include "render/geometry_draw.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "ui/tooltip.h"
#include "ui/ui_box.h"
#include "ui/window_header.h"
#include "units/pawn.h"
#include "upgrade/mech_card.h"

namespace {

constexpr GL_Color kPicked(100, 225, 100, 1);
constexpr GL_Color kLitLine(255, 255, 100, 1);
constexpr GL_Color kCardFill(24, 28, 41, 1);
constexpr GL_Color kCardLit(35, 42, 59, 1);
constexpr GL_Color kFocus(217, 199, 136, 1);
// Mechs of this class are withheld while IsLastCatalogueLocked() holds. The grid and tooltip loops
// below, BuilderMouseMove and the gamepad's grid moves all make this same test, so they must
// change together, or a card that is not drawn could still be hovered or focused.
constexpr const char* kCyborgClass = "TechnoXeno";
// The room kept between the grid's last row of cards and the class tabs.
constexpr int kGridFootRoom = 10;
// The same button codes as in the hangar's input; here they only choose the glyphs shown beside
// the hints.
constexpr int kA = 0, kB = 1, kX = 2, kStart = 6, kShoulder = 9, kRightTrigger = 22,
              kLeftTrigger = 23;

int TextWidth(int font, const std::string& text) {
  return static_cast<int>(GetTextSize(font, 10000, text).x);
}

}  // namespace

// Spreads the difference between `total` and the sum of the widths evenly and gives the remainder
// to the last tab. With {100, 120, 90} and 401 the spare is 91 and each share 30, giving 130, 150
// and 121. A negative spare shrinks them the same way: for 300 the share is -3 and the last takes
// one less, giving 97, 117 and 86.
std::vector<int> Hangar::SplitTabWidths(const std::vector<int>& widths, int total) {
  std::vector<int> out = widths;
  // Without tabs there is nothing to divide by and no last element to correct below.
  if (out.empty()) return out;
  int sum = 0;
  for (int w : widths) sum += w;
  const int count = static_cast<int>(out.size());
  const int spare = total - sum;
  const int share = spare / count;
  for (int& w : out) w += share;
  out.back() += spare - share * count;
  return out;
}

// Lays out and draws in one pass: the rectangles set here are the ones the next pointer move and
// press are tested against. The picks panel and hints are handled before the tooltip, because that
// last part returns early when no tab is selected.
void Hangar::DrawCustomBuilder() {
  const int W = ScreenSizeX();
  const int H = ScreenSizeY();
  const bool pad = IsGamepad();
  const bool tabValid =
      selectedClassTab >= 0 && selectedClassTab < static_cast<int>(classGroups.size());
  // Catalogue indices start at 0, so -1 matches no entry: with the mouse no card counts as
  // focused. When the gamepad takes over, the focus starts on the first mech of the selected tab,
  // and a tab without mechs leaves it at -1.
  if (!pad) {
    padCatalogueIndex = -1;
  } else if (padCatalogueIndex == -1 && tabValid) {
    const MechClassGroup& group = classGroups[static_cast<std::size_t>(selectedClassTab)];
    if (!group.catalogueIndices.empty()) padCatalogueIndex = group.catalogueIndices.front();
  }
  DrawRect2D(Rect2D(0, 0, W, H), COLOR_BLACK.WithAlpha(0.85f));
  const Rect2D B = selectBox.GetRect();
  // The box stops 200 short of selectBox's bottom, and that strip holds the tabs and the picks
  // panel. BuilderMousePress uses the same 200 to tell a press inside the box from one outside.
  DrawUiRect(Rect2D(B.x, B.y, B.w, B.h - 200));
  DrawWindowHeader(Rect2D(B.x, B.y - 10, B.w, B.h - 200), GetLocalizedText("Hangar_Custom"),
                   pad || IsTouch() ? "" : GetLocalizedText("Customize_Instructions"), 0);
  const bool lastLocked = IsLastCatalogueLocked();

  // The grid of the selected tab. The pitch is the first class group's first button; a first
  // group without mechs takes the size of a fresh "hangar_custommech" button.
  if (tabValid) {
    Point cell;
    if (!classGroups.empty() && !classGroups.front().buttons.empty()) {
      cell = classGroups.front().buttons.front().GetSize();
    } else {
      cell = KaijuButton("hangar_custommech").GetSize();
    }
    const Point grid(B.x + 60, B.y + 20);
    MechClassGroup& group = classGroups[static_cast<std::size_t>(selectedClassTab)];
    // Rows of six, 85 apart; where the grid's box is too short for that, the rows close up so
    // that the last one's cards, and the feet of the mechs standing on them, end clear of the
    // class tabs below (never so far that cards overlap).
    const int top = grid.y + (lastLocked ? 50 : 40);
    // Rounds up, so 13 buttons make (13 + 5) / 6 = 3 rows. It counts the whole group, including
    // mechs that the loop below may withhold.
    const int rows = static_cast<int>((group.buttons.size() + 5) / 6);
    int pitch = cell.y + 85;
    // With B.y 0, B.h 700, cells 70 high and top at 60, 360 is left for the steps between rows.
    // Three rows could take 180 each and are held to 155; four take 120, so the last row starts at
    // 420 and ends at 490, 10 above the tabs at 500. A single row has no step, and skipping it
    // avoids dividing by zero.
    if (rows > 1)
      pitch = std::clamp((B.y + B.h - 200 - kGridFootRoom - cell.y - top) / (rows - 1),
                         cell.y + kGridFootRoom, pitch);
    // Button b and catalogue index b describe the same card, so the two vectors must keep the same
    // length and order.
    for (std::size_t b = 0; b < group.buttons.size(); ++b) {
      const int entry = group.catalogueIndices[b];
      CatalogueMech& mech = mechCatalogue[static_cast<std::size_t>(entry)];
      if (mech.mechClass == kCyborgClass && lastLocked) break;
      KaijuButton& button = group.buttons[b];
      const int column = static_cast<int>(b % 6);
      const int row = static_cast<int>(b / 6);
      const Point at(grid.x + 25 + column * (cell.x + 25), top + row * pitch);
      button.SetPosition(at.x, at.y);
      button.SetSelected(entry == padCatalogueIndex);
      // Counted rather than just looked up, since one mech may fill several slots; the number is
      // printed on the card as "x2" and so on.
      const int picked =
          static_cast<int>(std::count(customPicks.begin(), customPicks.end(), entry));
      const bool lit = button.IsHighlighted();
      GL_Color line = picked > 0 ? kPicked : COLOR_BLUE_LIGHT;
      GL_Color fill = picked > 0 ? kCardLit : kCardFill;
      if (lit) {
        line = kLitLine;
        fill = kCardLit;
      }
      const Rect2D r = button.GetRect();
      DrawRectOutline(r, 1, line, fill);
      DrawRectOutline(Rect2D(r.x + 2, r.y + 2, r.w - 4, r.h - 4), 2, line, fill);
      // Darkens cards that are neither picked nor lit, and also a lit card whose mech is locked,
      // so that pointing at a locked mech does not make it look available.
      const bool dimmed = (picked == 0 && !lit) || (lit && !mech.unlocked);
      if (dimmed) DrawRect2D(r, COLOR_BLACK.WithAlpha(0.35f));
      const Point centre(r.x + r.w / 2, r.y + r.h / 2);
      if (mech.pawn != nullptr) {
        // A picked mech keeps the picked colour for its own outline even while its card's frame
        // takes the lit colour, so both states stay readable at once. The mech is drawn after the
        // card was darkened, so a dimmed one needs its own dark pass.
        mech.pawn->DrawAt(centre, 2, -2, picked > 0 ? kPicked : line);
        if (dimmed) mech.pawn->DrawAt(centre, 2, -2, COLOR_BLACK.WithAlpha(0.35f));
        // A locked mech is drawn once more under a black tint, which leaves its shape but hides
        // how it looks. The tint has to be popped before the next card is drawn.
        if (!mech.unlocked) {
          GL_PushTint(COLOR_BLACK);
          mech.pawn->DrawAt(centre, 2, -2, COLOR_NONE);
          GL_PopTint();
        }
      }
      if (picked > 0)
        PrintStringOutlined(18, at + Point(65, 15), "x" + std::to_string(picked), COLOR_WHITE,
                            COLOR_BLACK);
    }
  }

  // The class tabs fill the width exactly; the last takes what integer division leaves.
  const int tabCount = static_cast<int>(classTabButtons.size());
  if (tabCount > 0) {
    std::vector<int> widths;
    for (KaijuButton& tab : classTabButtons) {
      // The font is set before the label is measured at that same size; the 40 added is room
      // around the text. SplitTabWidths then makes the sum equal B.w, so the running x ends on the
      // box's right edge.
      tab.SetFont(18);
      widths.push_back(TextWidth(18, tab.GetDisplayText()) + 40);
    }
    widths = SplitTabWidths(widths, B.w);
    int x = B.x;
    for (int t = 0; t < tabCount; ++t) {
      const int w = widths[static_cast<std::size_t>(t)];
      KaijuButton& tab = classTabButtons[static_cast<std::size_t>(t)];
      tab.SetSize(Point(w, 60));
      tab.SetSelected(t == selectedClassTab);
      tab.SetPosition(x, B.y + B.h - 200);
      tab.Draw();
      x += w;
    }
  }

  // The picks panel and the done control.
  builderPanelRect = Rect2D(B.x + B.w - 290, B.y + B.h - 100, 300, 105);
  // The panel is kept in a member because BuilderMousePress counts a press on it as inside the
  // builder. Three slots of 95 starting 8 in take 293 of its 300 width.
  const Rect2D& panel = builderPanelRect;
  DrawRectOutline(panel, 2, COLOR_BLUE_LIGHT, kCardLit);
  builderDoneButton.SetText("Button_Deployment_Done");
  const int w =
      std::max(TextWidth(builderDoneButton.GetFont(), builderDoneButton.GetDisplayText()), 170);
  // Whatever the label's width, the right edge lands at panel.x + 1: a width of 170 gives x =
  // panel.x - 199 and a control 200 wide.
  const Rect2D done(panel.x - 29 - w, panel.y + 20, w + 30, 65);
  builderDoneButton.SetPosition(done.x, done.y);
  builderDoneButton.SetSize(Point(done.w, done.h));
  const bool full = customPicks.size() == 3;
  builderDoneButton.SetActive(full);
  // The real button is drawn only when it can be pressed with a pointer. Otherwise a plain frame
  // stands in its place, with the message about the number of mechs or, on a gamepad with three
  // picks, the start glyph.
  if (!pad && full) {
    builderDoneButton.Draw();
  } else {
    DrawRectOutline(Rect2D(done.x - 1, done.y - 1, done.w + 2, done.h + 2), 2, COLOR_BLUE_LIGHT,
                    COLOR_BLUE_DARK);
    if (!full) {
      PrintStringWrappedCenteredXY(10, Point(done.x + done.w / 2, done.y + done.h / 2 + 3), done.w,
                                   GetLocalizedText("Hangar_Num_Mech_Error"), COLOR_WHITE);
    } else {
      DrawTextWithGlyphs(Point(done.x + 15, done.y + 20), kStart,
                         GetLocalizedText("Gamepad_Confirm_Squad"), -1, true, 0);
    }
  }
  for (std::size_t k = 0; k < customPicks.size() && k < builderSlotButtons.size(); ++k) {
    Button& slot = builderSlotButtons[k];
    const int n = static_cast<int>(k);
    slot.SetActive(true);
    slot.SetPosition(panel.x + 8 + 95 * n, panel.y + 8);
    slot.SetSize(Point(95, 95));
    const int pick = customPicks[k];
    // Skips only the picture: the slot is already placed and active, so a pick without a catalogue
    // entry still occupies its slot.
    if (pick < 0 || pick >= static_cast<int>(mechCatalogue.size())) continue;
    if (Pawn* pawn = mechCatalogue[static_cast<std::size_t>(pick)].pawn)
      pawn->DrawAt(Point(panel.x + 53 + 95 * n, panel.y + 53), 2, -2,
                   slot.IsHovered() ? kFocus : COLOR_BLUE_LIGHT);
  }
  for (std::size_t k = customPicks.size(); k < builderSlotButtons.size(); ++k)
    builderSlotButtons[k].SetActive(false);
  if (IsTouch())
    PrintStringRight(12, Point(panel.x + panel.w, panel.y + panel.h + 5),
                     GetLocalizedText("Customize_Instructions_Touch"), COLOR_WHITE);

  // The focus can be -1, so it is checked before it indexes the catalogue for the hints.
  const bool focusValid =
      padCatalogueIndex >= 0 && padCatalogueIndex < static_cast<int>(mechCatalogue.size());
  if (pad) {
    const bool unlocked =
        focusValid && mechCatalogue[static_cast<std::size_t>(padCatalogueIndex)].unlocked;
    const bool isPicked =
        std::find(customPicks.begin(), customPicks.end(), padCatalogueIndex) != customPicks.end();
    const std::vector<GlyphTextLine> lines{
        GlyphTextLine(kA, GetLocalizedText("Gamepad_Add"), -1, unlocked && customPicks.size() < 3),
        GlyphTextLine(kX, GetLocalizedText("Gamepad_Remove"), -1, isPicked),
        GlyphTextLine(kShoulder, GetLocalizedText("Gamepad_Info")),
        GlyphTextLine(kB, GetLocalizedText("Gamepad_Cancel")),
        GlyphTextLine(kLeftTrigger, GetLocalizedText("Gamepad_Prev_Class")),
        GlyphTextLine(kRightTrigger, GetLocalizedText("Gamepad_Next_Class"))};
    DrawTextLines(Point(W / 2, H - 55), lines, true, -1);
  }

  // The tooltip of the hovered or focused mech: a locked one tells where it comes from at once.
  if (!tabValid) return;
  MechClassGroup& group = classGroups[static_cast<std::size_t>(selectedClassTab)];
  for (std::size_t b = 0; b < group.buttons.size(); ++b) {
    const int entry = group.catalogueIndices[b];
    CatalogueMech& mech = mechCatalogue[static_cast<std::size_t>(entry)];
    if (mech.mechClass == kCyborgClass && lastLocked) break;
    KaijuButton& button = group.buttons[b];
    const bool hovered = button.IsHovered() && (gMouse.CanShowTooltip() || !mech.unlocked);
    // On a gamepad the tooltip shows for the focused mech, and only while the shoulder button is
    // held; OnGamepadButton keeps that flag.
    if (!hovered && !(entry == padCatalogueIndex && padShoulderHeld)) continue;
    const Point at = button.GetPosition();
    // Tooltips stand 140 right of the card's corner and flip to its left when they would cross the
    // screen's edge. On a screen 1280 wide, a card at 1000 gives an anchor of 1140; a tooltip 200
    // wide would end at 1340, so it starts at 1000 - 225 = 775 instead.
    const Point anchor = at + Point(140, 0);
    if (!mech.unlocked) {
      const std::string title = GetLocalizedText("Hangar_Custom_Locked_Title");
      // A squad's name may be a text key or already plain text; only a known key is looked up.
      const std::string squad =
          IsLocalizedText(mech.squadName) ? GetLocalizedText(mech.squadName) : mech.squadName;
      const std::string text = GetText("Hangar_Custom_Locked", squad, "", "");
      const Rect2D size = MeasureTooltip(text, title);
      DrawTooltip(anchor.x + size.w > W ? at - Point(size.w + 25, 0) : anchor, text, title);
    } else if (mech.pawn != nullptr) {
      DrawMechCard(anchor.x + 257 > W ? at - Point(272, 0) : anchor, *mech.pawn, kCardFill);
    }
    break;
  }
}
