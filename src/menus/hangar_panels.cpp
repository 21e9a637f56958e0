// The hangar's two panels: the pilot panel on the left (the traveller's portrait, name, ability
// and skills, the mech it flies, and the controls that change, randomise, move and rename it)
// and the squad customiser on the right (the squad's name, a card per mech with its weapons and
// statistics, the achievements, and the controls that change the squad, roll or rebuild it, and
// rename or recolour each mech). Both place and (de)activate the buttons that input tests.
#include <set>
#include <string>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/colors.h"
#include "menus/hangar.h"
#include "render/geometry_draw.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "skills/skill.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "ui/tooltip.h"
#include "ui/tooltip_shadow.h"
#include "ui/ui_box.h"
#include "ui/window_header.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

// Marks what currently has attention in both panels: the frame of the panel or card under gamepad
// focus, the card being renamed, a hovered weapon box and the pulse over the travel button.
constexpr GL_Color kFocus(217, 199, 136, 1);
constexpr GL_Color kCardFill(24, 28, 41, 1);
// The run-end screen's frame of the chosen traveller.
constexpr GL_Color kTravellerFrame(217, 235, 200, 1);
// Fill of a lit card, used together with the kFocus border; the other cards use kCardFill.
constexpr GL_Color kCardLit(35, 42, 59, 1);
// Gamepad glyph numbers, handed to the prompt lines under the panels and to the glyph drawn on a
// lit card.
constexpr int kA = 0, kX = 2, kY = 3, kBack = 4, kRightTrigger = 22, kLeftTrigger = 23, kDpad = 24;

// Names are measured and printed with this same style; a different font in either place would
// break the width limit and the placing of the rename button.
int NamesFont() { return g_FontControl.GetFontStyle("HangarNames", 0); }
// The widest pilot name the pilot panel shows: centred 267 px into the 420 px panel, it leaves
// room for the portrait on its left and for the 41 px rename button on its right.
constexpr int kPilotNameWidth = 200;
int TextWidth(int font, int wrap, const std::string& text) {
  return static_cast<int>(GetTextSize(font, wrap, text).x);
}

}  // namespace

// Maps a card's weapon box, k = 0 or 1, to the mech's skill list. Entry 0 is skipped, so box 0
// shows entry 1 and box 1 shows entry 2. A null pawn or a list that is too short gives null, which
// callers treat as an empty box.
std::shared_ptr<Skill> Hangar::GetShownWeapon(Pawn* pawn, int k) {
  if (pawn == nullptr) return nullptr;
  const std::vector<std::shared_ptr<Skill>> skills = pawn->GetSkills(true);
  const std::size_t at = static_cast<std::size_t>(k) + 1;
  return at < skills.size() ? skills[at] : nullptr;
}

// Flags passive weapons that already appeared earlier in the squad, using the same 2 * mech + box
// index as weaponButtons. The first copy stays unmarked: with one passive in mech 0's box 1 and
// again in mech 2's box 0, marks[1] is false and marks[4] is true. Weapons that aren't passive
// never count as repeats.
std::array<bool, 6> Hangar::GetRepeatMarks() const {
  std::array<bool, 6> marks{};
  std::set<std::string> seen;
  for (std::size_t i = 0; i < 3 && i < currentSquad.pawns.size(); ++i) {
    for (int k = 0; k < 2; ++k) {
      const std::shared_ptr<Skill> skill = GetShownWeapon(currentSquad.pawns[i], k);
      if (!skill || !skill->IsPassive()) continue;
      // insert() reports false in .second when the id is already in the set, which is what makes
      // this box a repeat.
      if (!seen.insert(skill->GetId()).second) marks[2 * i + static_cast<std::size_t>(k)] = true;
    }
  }
  return marks;
}

// ---- The pilot panel ----------------------------------------------------------------------------

std::string Hangar::PilotAbilityText(const Pilot& pilot) {
  const PilotSkill ability = pilot.GetSkillInfo();
  // The fallback below covers both cases: an ability with no description key, and a key whose text
  // comes back empty.
  std::string text = ability.desc.empty() ? "" : GetText(ability.desc, "", "", "");
  if (text.empty()) text = GetLocalizedText("Hangar_NoAbility");
  return text;
}

std::string Hangar::PilotSkillsLine(const Pilot& pilot) {
  const int level = pilot.GetLevel();
  // Level 0 gives an empty line, level 1 the first skill alone, and level 2 or more both skills
  // joined by a comma.
  if (level < 1) return "";
  std::string line = GetLocalizedText(pilot.GetSkillName(1));
  if (level >= 2) line += ", " + GetLocalizedText(pilot.GetSkillName(2));
  return line;
}

void Hangar::DrawPilotPanel() {
  // Reset before the early returns, so that a frame in which the panel isn't drawn leaves no
  // rectangle or name anchor from an earlier one.
  pilotPanelRect_ = Rect2D(-1, -1, 0, 0);
  pilotNameAnchor_ = Point(-1, -1);
  if (!TravellerCanFly() && !launchDone) return;
  const std::shared_ptr<Pilot> pilot = TravellerPilot();
  if (!pilot) return;
  const int s = GetHangarScale();
  const bool pad = IsGamepad();
  const int x = GetLeftPanelX();
  int y = ScreenSizeY() / 2 + 121;
  // Nothing is added at scale 2 and 50 px at scale 3, the same vertical shift as
  // GetCustomiserOrigin applies, so the two panels move down together.
  if (s > 2) y += 50 * s - 100;
  int height = 169;
  // Set before the layout, because the panel's height, the portrait frame and the gamepad prompts
  // all depend on it. Randomising needs at least two available pilots.
  randomPilotButton.SetActive(pilotScreen.CountAvailable() >= 2);
  // The gamepad layout has no button rows. With the mouse there are one or two rows of 44 px, and
  // the bottom edge stays put: one row gives 44 + 165 = 209 below the starting y, the same as two
  // rows with 0 + 209.
  if (pad) {
    y += 40;
    height = 125;
  } else if (randomPilotButton.IsActive()) {
    height = 209;
  } else {
    y += 44;
    height = 165;
  }
  const bool focused = pad && padArea == 1;
  const GL_Color frame = focused ? kFocus : COLOR_BLUE_LIGHT;
  const Rect2D panel(x, y, 420, height);
  pilotPanelRect_ = panel;
  DrawRectOutline(panel, 2, frame, COLOR_BLUE_DARK);
  randomPilotButton.SetPosition(x + 4, y + height - 88);

  // The portrait; the profile's own traveller is framed in the pale frame of the pilot chosen at
  // a run's end (a magenta frame read as a leftover debug mark). The frame stands between the
  // header, whose bar covers the panel's top two rows, and the buttons' row under the portrait
  // (with the gamepad, the panel's foot), so that it shows on all four sides.
  const std::shared_ptr<Pilot> carried = pilotScreen.GetCarriedPilot();
  const bool traveller = carried != nullptr && carried == pilot;
  const Point portrait(x + 37, y + 2);
  pilot->DrawPortraitAnimated(portrait, 2, traveller);
  // The frame stops where the button rows begin. With the mouse this is y + 121 either way, since
  // 209 - 88 and 165 - 44 are equal; with the gamepad it runs to the panel's foot at y + 125.
  const int frameBottom = pad ? y + height : y + height - (randomPilotButton.IsActive() ? 88 : 44);
  DrawRectOutline(Rect2D(x + 35, y + 2, 125, frameBottom - (y + 2)), 2,
                  traveller ? kTravellerFrame : frame, COLOR_NONE);

  if (!currentSquad.pawns.empty()) {
    travelMechButton.SetColours(frame, kCardFill);
    // With the gamepad the button is still drawn as the mech's frame, but it is inactive.
    travelMechButton.SetActive(!pad);
    travelMechButton.SetPosition(portrait.x - 30, portrait.y + 27);
    travelMechButton.Draw();
    const Rect2D r = travelMechButton.GetRect();
    if (travelHintTracker.active) {
      travelHintTracker.Update();
      // Inset by 3 px so that the pulse leaves the button's border visible.
      DrawRect2D(Rect2D(r.x + 3, r.y + 3, r.w - 6, r.h - 6),
                 kFocus.WithAlpha(travelHintTracker.GetPingPong(false)));
    }
    // A negative slot would become a huge value in this cast, so the one bounds check rejects it
    // as well.
    const std::size_t slot = static_cast<std::size_t>(travellerSlot);
    if (slot < currentSquad.pawns.size())
      currentSquad.pawns[slot]->DrawAt(Point(r.x + r.w / 2, r.y + r.h / 2), 1, -2,
                                       COLOR_BLUE_LIGHT);
  }

  // The name, or the rename field while the name is edited.
  const int level = pilot->GetLevel();
  // From level 1 on there is a skills line to fit, so the name moves up 12 px. The rule then lies
  // at y + 45, the ability at y + 73 and the skills at y + 96; at level 0 the rule is at y + 60
  // and the ability at y + 91.
  const Point anchor(x + 267, y + 30 - (level >= 1 ? 12 : 0));
  pilotNameAnchor_ = anchor;
  const int font = NamesFont();
  std::string name;
  int nameWidth = 0;
  if (renameTarget == kRenamePilot) {
    // A typed name wider than the room between the portrait and the rename button is drawn
    // smaller: it keeps clear of the portrait and the button stays inside the panel.
    name = renameField.GetText();
    const PointF size = GetTextSize(font, 300, name);
    // A name 250 px wide gets scale 0.8 and a nameWidth of 200; one of 200 px or less keeps scale
    // 1.
    const float scale = size.x > kPilotNameWidth ? kPilotNameWidth / size.x : 1.0f;
    nameWidth = static_cast<int>(size.x * scale);
    GL_PushMatrix();
    // The move comes before the scaling and the field is drawn at 0, 0, so that scaling shrinks
    // the text without shifting its anchor. Half the lost height is added to keep it vertically
    // centred: 20 px text at 0.8 moves down 2 px.
    GL_Translate(static_cast<float>(anchor.x),
                 static_cast<float>(anchor.y) + (1.0f - scale) * size.y / 2.0f, 0.0f);
    GL_Scale(scale);
    renameField.Draw(font, 0, 0, 300);
    GL_PopMatrix();
  } else {
    // The name fits between the portrait and the rename button, which stays inside the panel.
    name = pilot->GetFittedName(1, font, kPilotNameWidth);
    nameWidth = TextWidth(font, 300, name);
    // Without a rename button to its right, the name can sit 20 px further right in the gamepad
    // layout.
    PrintStringCentered(font, anchor + Point(pad ? 20 : 0, 0), name, COLOR_WHITE);
  }
  pilotNameButton.SetText("");
  pilotNameButton.SetActive(renameTarget != kRenamePilot);
  // The name is centred on the anchor, so half its width plus 5 px clears its right end. At the
  // full 200 px the button starts at x + 372 and its 41 px end at x + 413, inside the panel.
  pilotNameButton.SetPosition(anchor.x + nameWidth / 2 + 5, anchor.y - 22);
  // Read after SetPosition, so that it matches where the plate stands in this frame.
  pilotNameRect = pilotNameButton.GetRect();

  const int lineY = anchor.y + (level >= 1 ? 27 : 30);
  GL_DrawLine(static_cast<float>(anchor.x - 76), static_cast<float>(lineY),
              static_cast<float>(anchor.x + 110), static_cast<float>(lineY), 2.0f, COLOR_BLUE_LIGHT,
              COLOR_BLUE_LIGHT);
  PrintStringWrappedCentered(10, 250, PilotAbilityText(*pilot), anchor.x + 22,
                             lineY + (level >= 1 ? 28 : 31), COLOR_WHITE);
  if (level >= 1)
    PrintStringCentered(10, PilotSkillsLine(*pilot), anchor.x + 22, lineY + 51, COLOR_YELLOW);
  DrawWindowHeader(panel, GetLocalizedText("Hangar_Traveler_Heading"), "", focused ? 2 : 0);
  DrawTooltipShadow(panel);

  if (!pad) {
    // The name plate stays clickable while the name is edited.
    pilotNameButton.SetActive(IsRenameEnabled());
    if (pilotNameButton.IsActive()) {
      pilotNameButton.Draw();
      DrawNamedImage("ui/rename.png", pilotNameButton.GetPosition() + Point(7, 8));
    }
    pilotsButton.SetText("Button_Hangar_Pilot");
    pilotsButton.SetSize(Point(412, 40));
    // 40 px of button plus a 4 px margin make up the 44 px row that the heights above count on;
    // the width of 412 leaves the same margin on both sides.
    pilotsButton.SetPosition(x + 4, y + height - 44);
    pilotsButton.Draw();
    if (randomPilotButton.IsActive()) {
      randomPilotButton.Draw();
      // Two dice faces.
      const Rect2D r = randomPilotButton.GetRect();
      const Point c(r.x + r.w / 2, r.y + r.h / 2);
      DrawRectOutline(Rect2D(c.x - 13, c.y - 11, 14, 14), 2, COLOR_WHITE, COLOR_NONE);
      // This face is filled and drawn second, so it hides the corner of the first where they
      // overlap. The pips follow, as the fill would cover the one on this face.
      DrawRectOutline(Rect2D(c.x - 1, c.y - 3, 14, 14), 2, COLOR_WHITE, COLOR_BLUE_DARK);
      DrawRect2D(Rect2D(c.x + 5, c.y + 3, 2, 2), COLOR_WHITE);
      DrawRect2D(Rect2D(c.x - 7, c.y - 5, 2, 2), COLOR_WHITE);
    }
    // The mouse layout ends here; what follows is the row of gamepad prompts, which is left out
    // while the builder is open.
    return;
  }
  if (builderOpen) return;
  std::vector<GlyphTextLine> lines;
  if (padArea == 1) {
    lines.emplace_back(kA, GetLocalizedText("Gamepad_Change"));
    // The button itself isn't drawn with the gamepad, but its active state still decides whether
    // this prompt is offered.
    if (randomPilotButton.IsActive()) lines.emplace_back(kX, GetLocalizedText("Gamepad_Random"));
    lines.emplace_back(kY, GetLocalizedText("Gamepad_Mech"));
    if (IsRenameEnabled()) lines.emplace_back(kBack, GetLocalizedText("Gamepad_Rename"));
  } else {
    lines.emplace_back(kLeftTrigger, GetLocalizedText("Gamepad_Edit_Pilot"));
  }
  DrawTextLines(Point(x + 210, y + height + 10), lines, true, -1);
}

// ---- The squad customiser ---------------------------------------------------------------------

Point Hangar::GetCustomiserOrigin() const {
  const int s = GetHangarScale();
  // Places the panel relative to a 720 px high layout centred on the screen: at 1280 x 720 and
  // scale 2 the origin is (690, 209). Scale 3 adds (75, 50).
  Point origin(ScreenSizeX() / 2 + 50, (ScreenSizeY() - 720) / 2 + 209);
  if (s > 2) origin = origin + Point(75 * s - 150, 50 * s - 100);
  return origin;
}

// Gives the top left corner of card 0; later cards follow every 105 px. With the mouse, cards
// start 65 px in, leaving a column for the rename and colour buttons at 50 px to their left. The
// gamepad layout has no such column, so its cards start at 5 px and are wider.
Point Hangar::GetFirstCardCorner() const {
  const Point o = GetCustomiserOrigin();
  if (IsGamepad()) return o + Point(5, 121);
  const bool rollRow = currentSquadIndex == kRandomSquad || currentSquadIndex == kCustomSquad;
  // The random and custom squads have an extra button row 392 px below the origin. Raised by 36
  // px, the third card ends at 79 + 210 + 95 = 384 and clears it; unraised it would end at 420.
  return o + Point(65, rollRow ? 115 - 36 : 115);
}

// Draws the panel, then the cards, and the tooltips last so that no card covers them. The card
// loop records the hovered weapon box in hoveredWeapon_ and hoveredRepeat_, which
// DrawCardWeaponTooltip reads afterwards, so both are cleared first.
void Hangar::DrawSquadCustomiser() {
  SeatPilots();
  hoveredWeapon_ = -1;
  hoveredRepeat_ = false;
  const Point origin = GetCustomiserOrigin();
  const int X = origin.x;
  const bool pad = IsGamepad();
  const bool random = currentSquadIndex == kRandomSquad;
  const bool custom = currentSquadIndex == kCustomSquad;
  const bool hasUnits = !currentSquad.pawns.empty();
  int top = origin.y;
  int height = 480;
  // The panel grows upwards only: top and height change by the same 13 px, so the bottom edge and
  // the buttons measured from it stay in place.
  if (!pad && (random || custom)) {
    top -= 13;
    height += 13;
  }
  // The bottom edge rises by 60 - 16 = 44 px, the height of the button row that the gamepad layout
  // doesn't draw.
  if (pad) {
    top += 16;
    height -= 60;
  }
  const Rect2D panel(X, top, 420, height);
  customiserRect_ = panel;
  const int bottom = top + height;
  const Point centre(X + 210, top + height / 2);
  const bool focused = pad && padArea == 2;
  const GL_Color frame = focused ? kFocus : COLOR_BLUE_LIGHT;
  DrawRectOutline(panel, 2, frame, COLOR_BLUE_DARK);
  DrawWindowHeader(panel, currentSquad.name, "", focused ? 2 : 0);

  squadButton.SetText("Hangar_Select");
  squadButton.SetHeight(40);
  squadButton.SetFont(12);
  squadButton.SetPosition(X + 4, bottom - 44);
  // Set in both layouts, so that changing squad or switching to the gamepad also turns off buttons
  // that are no longer shown.
  recustomButton.SetActive(!pad && custom);
  rerollBalancedButton.SetActive(!pad && random);
  rerollChaosButton.SetActive(!pad && random);
  if (!pad) {
    squadButton.Draw();
    if (custom) {
      // With mechs in the squad the button takes the row above the select button; an empty custom
      // squad has no cards, so a larger one stands in the middle of the panel.
      if (hasUnits) {
        recustomButton.SetSize(Point(412, 40));
        recustomButton.SetPosition(X + 4, bottom - 88);
      } else {
        recustomButton.SetSize(Point(200, 75));
        recustomButton.SetPosition(centre.x - 100, centre.y - 35);
      }
      recustomButton.Draw();
    }
    if (random) {
      rerollChaosButton.SetPosition(X + 4, bottom - 88);
      rerollBalancedButton.SetPosition(X + 211, bottom - 88);
      rerollChaosButton.Draw();
      rerollBalancedButton.Draw();
    }
  } else if (custom && !hasUnits && focused) {
    DrawTextWithGlyphs(centre + Point(-80, 20), kY, GetLocalizedText("Customize_Title"), -1, true,
                       0);
  }
  DrawTooltipShadow(panel);

  // The mech cards.
  const std::array<bool, 6> repeats = GetRepeatMarks();
  const int font = NamesFont();
  const Point first = GetFirstCardCorner();
  // Runs over all three slots even for a smaller squad, so that the buttons of a slot without a
  // mech are switched off before it is skipped.
  for (std::size_t i = 0; i < 3; ++i) {
    const bool shown = i < currentSquad.pawns.size();
    for (int k = 0; k < 2; ++k) weaponButtons[2 * i + static_cast<std::size_t>(k)].SetActive(false);
    mechNameButtons[i].SetActive(false);
    mechColourButtons[i].SetActive(false);
    for (Button* spot :
         {&healthInfoButtons[i], &moveInfoButtons[i], &traitInfoButtons[i], &classInfoButtons[i]})
      spot->SetActive(shown);
    if (!shown) continue;
    Pawn* mech = currentSquad.pawns[i];
    const int n = static_cast<int>(i);
    const Point C = first + Point(0, 105 * n);
    // Gamepad items 4 to 6 stand for cards 0 to 2. With the mouse, the lit card is the one being
    // renamed.
    const bool lit = pad ? (padArea == 2 && padItem == 4 + n) : renameTarget == n;
    const GL_Color border = lit ? kFocus : COLOR_BLUE_LIGHT;
    KaijuButton& card = mechButtons[i];
    // The card serves as a drawn background and frame, so it is kept inactive.
    card.SetActive(false);
    card.SetBorderWidth(lit ? 4 : 2);
    card.SetColours(border, lit ? kCardLit : kCardFill);
    card.SetPosition(C.x, C.y);
    card.SetSize(Point(pad ? 400 : 338, 95));
    card.Draw();
    mech->DrawAt(C + Point(47, 47), 2, -2, border);

    const Point namePos = C + Point(98, IsRightToLeftText() ? 7 : 12);
    if (renameTarget == n) {
      renameField.DrawStyled(font, namePos.x, namePos.y, COLOR_WHITE, COLOR_NONE);
    } else {
      PrintString(font, mech->GetMechName(), namePos.x, namePos.y, COLOR_WHITE);
    }
    GL_DrawLine(static_cast<float>(C.x + 98), static_cast<float>(C.y + 34),
                static_cast<float>(C.x + 263), static_cast<float>(C.y + 34), 2.0f, COLOR_BLUE_LIGHT,
                COLOR_BLUE_LIGHT);

    int weapons = 0;
    for (int k = 0; k < 2; ++k) {
      const std::size_t b = 2 * i + static_cast<std::size_t>(k);
      Button& box = weaponButtons[b];
      // Boxes are 64 px wide and 67 px apart, which leaves a 3 px gap. They are placed before the
      // hover tests below, which would otherwise use the previous position.
      box.SetPosition(C.x + 98 + 67 * k, C.y + 40);
      box.SetSize(Point(64, 44));
      const std::shared_ptr<Skill> skill = GetShownWeapon(mech, k);
      // The box was switched off at the top of the loop and stays so when there is no weapon to
      // show.
      if (!skill) continue;
      ++weapons;
      box.SetActive(true);
      const Point icon(C.x + 100 + 67 * k, C.y + 42);
      skill->DrawIcon(icon, 1.0f, 0, COLOR_WHITE);
      DrawRectOutline(box.GetRect(), 2, box.IsHovered() ? kFocus : COLOR_BLUE_LIGHT, COLOR_NONE);
      if (box.IsHovered()) {
        hoveredWeapon_ = static_cast<int>(b);
        hoveredRepeat_ = repeats[b];
      }
      if (repeats[b]) {
        // Darkens the icon before the duplicate mark goes on top, so that the mark itself keeps
        // its full brightness.
        DrawRect2D(Rect2D(icon.x, icon.y, 60, 40), COLOR_BLACK.WithAlpha(0.35f));
        DrawNamedImage("ui/weapon_box_duplicate.png", icon);
      }
    }

    // The statistics start 5 px after the last weapon box: two boxes end at 98 + 67 + 64 = 229,
    // giving 234, and one ends at 162, giving 167.
    const int x0 = C.x + (weapons >= 2 ? 234 : 167);
    const int y1 = C.y + 42;
    healthInfoButtons[i].SetPosition(x0 + 2, y1 + 2);
    moveInfoButtons[i].SetPosition(x0 + 30, y1 + 2);
    traitInfoButtons[i].SetPosition(x0 + 55, y1 + 2);
    mech->DrawStatBox(Point(x0 - 5, y1 + 2), 0, healthInfoButtons[i].IsHovered());
    mech->DrawStatBox(Point(x0 + 25, y1 + 2), 1, moveInfoButtons[i].IsHovered());
    const std::string className = mech->GetClassName();
    classInfoButtons[i].SetPosition(x0 + 2, y1 + 25);
    const PointF classSize = GetTextSize(10, 1000, className);
    // The hover area follows the measured class name, so it fits whatever the language; its height
    // is kept to at least 1 px.
    classInfoButtons[i].SetSize(
        Point(static_cast<int>(classSize.x), std::max(1, static_cast<int>(classSize.y))));
    PrintString(10, className, x0 + 2, y1 + 25,
                classInfoButtons[i].IsHovered() ? COLOR_GREEN : COLOR_YELLOW);
    // There is room for one trait icon, and flying wins over armour when a mech has both.
    const char* trait = mech->IsFlying()    ? "combat/icons/icon_flying.png"
                        : mech->IsArmored() ? "combat/icons/icon_armor.png"
                                            : nullptr;
    if (trait != nullptr) {
      ImageData* image = gResourceControl.GetImage(trait);
      const Point at(x0 + 53, y1);
      image->RenderOutline(at, traitInfoButtons[i].IsHovered() ? COLOR_YELLOW : COLOR_BLUE_LIGHT);
      image->Render(at, false, COLOR_WHITE);
    }

    if (pad && lit) {
      const Point glyph(C.x + card.GetRect().w - 50, C.y + 20);
      if (ImageData* image = GetGamepadButtonImage(kBack))
        image->Render(glyph.x, glyph.y, false, COLOR_WHITE);
      PrintStringCentered(g_FontControl.GetFontStyle("TooltipTitle", 0),
                          GetLocalizedText("Gamepad_Edit"), glyph.x + 10, glyph.y + 35,
                          COLOR_WHITE);
    }
    if (!pad) {
      KaijuButton& plate = mechNameButtons[i];
      plate.SetText("");
      plate.SetSize(Point(45, 45));
      plate.SetPosition(C.x - 50, C.y);
      // Switched off while this mech's own name is being edited, though the plate is still drawn.
      plate.SetActive(IsRenameEnabled() && renameTarget != n);
      plate.Draw();
      DrawNamedImage("ui/rename.png", plate.GetPosition() + Point(7, 8));
      KaijuButton& colour = mechColourButtons[i];
      colour.SetText("");
      colour.SetActive(true);
      colour.SetPosition(C.x - 50, C.y + 50);
      colour.Draw();
      Animation& patch = colourPatchAnims[i];
      // The animation is created the first time the swatch is drawn and reused afterwards; its row
      // then follows the mech's image offset in each frame.
      if (patch.def.imageName.empty()) patch = Animation("ColorPatch");
      patch.SetRow(mech->GetImageOffset());
      patch.DrawFrame(0, colour.GetPosition() + Point(7, 7));
    }
  }

  // The achievements, 10 px higher for the random and custom squads.
  const int lift = random || custom ? 10 : 0;
  achievementPanel.SetHighlight(pad && padArea == 2 ? padItem : -1);
  const Point achievements(X + 186, top + 25 - lift);
  achievementPanel.Draw(achievements, 0);
  achievementPanel.DrawFrame(Point(X + 6, top + 45 - lift));

  DrawCardWeaponTooltip();
  // The size check is needed because the gamepad item can point at a card slot that has no mech in
  // a smaller squad.
  if (pad && padArea == 2 && padItem >= 4 && padItem <= 6 &&
      padItem - 4 < static_cast<int>(currentSquad.pawns.size())) {
    const std::vector<std::shared_ptr<Skill>> skills =
        currentSquad.pawns[static_cast<std::size_t>(padItem - 4)]->GetSkills(true);
    const int n = static_cast<int>(skills.size());
    const int d = IsLargeFont() ? 260 : 230;
    // Entry 0 is left out, as on the cards. The tooltips form a row ending at the panel's left
    // edge: with three entries and a step of 230 they start at X - 460 and X - 230.
    for (int j = 1; j < n; ++j)
      skills[static_cast<std::size_t>(j)]->BuildTooltip(
          Point(X + (1 - n) * d + (j - 1) * d, top + 55), 0, gMouse.GetPosition());
  }
  achievementPanel.DrawTooltip(Point(X - 24, achievements.y), true);

  if (!pad || builderOpen) return;
  std::vector<GlyphTextLine> lines;
  if (padArea != 2) {
    lines.emplace_back(kRightTrigger, GetLocalizedText("Gamepad_Edit_Squad"));
  } else {
    lines.emplace_back(kA, GetLocalizedText("Gamepad_Change_Squad"));
    if (random) {
      lines.emplace_back(kY, GetLocalizedText("Gamepad_Reroll"));
    } else if (custom) {
      lines.emplace_back(kY, GetLocalizedText("Customize_Title"));
    } else {
      lines.emplace_back(kDpad, GetLocalizedText("Gamepad_Examine"));
    }
  }
  DrawTextLines(Point(X + 210, bottom + 10), lines, true, -1);
}

// Relies on the card loop having run in this frame, since it uses the hovered index and the button
// positions set there. A repeated passive gets the repeat message instead of its weapon tooltip.
void Hangar::DrawCardWeaponTooltip() {
  repeatTipRect_ = Rect2D(0, 0, 0, 0);
  if (hoveredWeapon_ < 0) return;
  const std::size_t b = static_cast<std::size_t>(hoveredWeapon_);
  const Rect2D box = weaponButtons[b].GetRect();
  Point at(box.x + 100, box.y);
  // On touch or small screens the tooltip goes up and to the left, ending up 350 px left of the
  // box and 165 px above it.
  if (IsTouch() || IsSmallScreen(ScreenSizeX())) at = at + Point(-450, -165);
  if (hoveredRepeat_) {
    // Drawn here rather than by the pointer, which shows tooltips only as a drawn pointer.
    repeatTipRect_ = DrawTooltipForKeyAt(at - Point(50, 0), "Repeat");
    return;
  }
  // Undoes the 2 * mech + box index: 5 becomes mech 2, box 1.
  const std::shared_ptr<Skill> skill =
      GetShownWeapon(currentSquad.pawns[b / 2], static_cast<int>(b % 2));
  if (!skill) return;
  // The width is measured first, to decide the side. With the box at 1000, a width of 300 and a
  // 1280 px screen, 1100 + 300 + 15 passes the edge, so the tooltip moves to 685 and ends 15 px
  // left of the box.
  const int w = skill->BuildShopTooltip(1).x;
  if (at.x + w + 15 > ScreenSizeX()) at.x = box.x - w - 15;
  weaponTipRect = skill->BuildTooltip(at, 1, gMouse.GetPosition());
}
