// The hangar's pilot panel, squad customiser and custom squad builder on the recording draw
// layer, and the hangar's input: where the panels and their controls land, the repeat marks,
// the builder's picks and tabs, renaming, the gamepad's focus moves and what each input does.
#include <GL/glew.h>
#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "menus/hangar.h"
#include "menus/menu_script_fixture.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "render/resource_control.h"
#include "script/lua_env.h"
#include "skills/skill.h"
#include "sound/sound_state.h"
#include "text/text_tables.h"
#include "ui/mouse.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"
#include "units/pilot.h"

namespace {

constexpr int kA = 0, kB = 1, kY = 3, kRightTrigger = 22;
constexpr int kUp = 25, kDown = 26, kLeft = 27, kRight = 28;
constexpr const char* kDeselect = "/ui/battle/unhighlight_character_unit";

class HangarPanelsTest : public MenuScriptTest {
 protected:
  void SetUp() override {
    MenuScriptTest::SetUp();
    ResetProfileStore();
    CreateProfile("Alpha", true);
    StartClock();
    srand(5);
    // A picture that fits twice on 1280 x 720.
    gResourceControl.AddImage("img/strategy/hangar_main.png", 77, 400, 260);
  }
  void TearDown() override {
    hangar.reset();
    for (Pawn* pawn : std::vector<Pawn*>(gPawnFactory.GetPawns())) gPawnFactory.RemovePawn(pawn);
    SDL_SetModState(KMOD_NONE);
    MenuScriptTest::TearDown();
  }

  static void Lua(const std::string& code) { ASSERT_EQ(gActiveLua.RunString(code), "") << code; }
  static Profile& P() { return GetProfile(""); }
  // Squad 0 becomes these three types.
  static void SquadZero(const std::string& a, const std::string& b, const std::string& c) {
    Lua("local old = getStartingSquad function getStartingSquad(i) if i == 0 then return { 'X', '" +
        a + "', '" + b + "', '" + c + "' } end return old(i) end");
  }

  Hangar& Enter() {
    hangar = std::make_unique<Hangar>();
    hangar->EnterSkippingFade();
    Frame();
    return *hangar;
  }
  void Frame() {
    Step(10.0);
    rec.draws.clear();
    gMouse.BeginFrame();
    hangar->Draw();
  }
  void Hover(Point p) {
    gMouse.SetPosition(p.x, p.y);
    hangar->OnMouseMove(p.x, p.y);
  }
  void Click(Point p, int button = 1) {
    Hover(p);
    hangar->OnMouseButton(1, button);
    hangar->OnMouseButton(2, button);
  }
  void Pad(int button) {
    hangar->OnGamepadButton(1, button);
    hangar->OnGamepadButton(0, button);
  }
  static Point Centre(const Rect2D& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }
  static int Played(const std::string& path) {
    int count = 0;
    for (const auto& [event, requests] : Sound().requests)
      if (event.ends_with(path)) count += static_cast<int>(requests.size());
    return count;
  }
  static void ForgetSounds() {
    ResetSoundState();
    Sound().initialised = true;
  }
  // A coloured draw of the colour (red, green, blue on 0..255) inside the rectangle.
  bool DrewColourIn(GL_Color colour, const Rect2D& r) const {
    for (const RecordedDraw& d : rec.draws) {
      if (d.colored.empty()) continue;
      const ColoredVertex& v = d.colored.front();
      const GL_Color c = v.r > 1.0f || v.g > 1.0f || v.b > 1.0f ? colour : colour.Normalize();
      if (std::fabs(v.r - c.r) > 0.01f || std::fabs(v.g - c.g) > 0.01f ||
          std::fabs(v.b - c.b) > 0.01f)
        continue;
      bool inside = true;
      for (const ColoredVertex& p : d.colored)
        if (p.x < r.x - 1 || p.x > r.x + r.w + 1 || p.y < r.y - 1 || p.y > r.y + r.h + 1)
          inside = false;
      if (inside) return true;
    }
    return false;
  }
  // A catalogue entry of the builder's tab that is (un)locked; -1 for none.
  int EntryOfTab(int tab, bool unlocked, int skip = -1) const {
    const MechClassGroup& g = hangar->GetClassGroups()[static_cast<std::size_t>(tab)];
    for (int e : g.catalogueIndices)
      if (hangar->GetCatalogue()[static_cast<std::size_t>(e)].unlocked == unlocked && e != skip)
        return e;
    return -1;
  }
  Rect2D ButtonOf(int tab, int entry) {
    MechClassGroup& g = hangar->GetClassGroupsForInput()[static_cast<std::size_t>(tab)];
    for (std::size_t b = 0; b < g.catalogueIndices.size(); ++b)
      if (g.catalogueIndices[b] == entry) return g.buttons[b].GetRect();
    return Rect2D(-1, -1, 0, 0);
  }
  Pilot& Traveller() const {
    return *hangar->GetPilots()[static_cast<std::size_t>(hangar->GetTravellerSlot())];
  }

  std::unique_ptr<Hangar> hangar;
};

// ---- The pilot panel ----

TEST_F(HangarPanelsTest, ThePilotPanelsHeightAndPlaceFollowTheChoosablePilotsAndTheInput) {
  // 1280 x 720 at scale 2: x = 640 - 460, y = 360 + 121.
  struct Case {
    const char* name;
    bool morePilots;
    bool gamepad;
    Rect2D panel;
    bool randomShown;
  };
  const std::vector<Case> cases = {
      {"mouse, two choosable", true, false, {180, 481, 420, 209}, true},
      {"mouse, one choosable", false, false, {180, 525, 420, 165}, false},
      {"gamepad", true, true, {180, 521, 420, 125}, true},
  };
  const std::string other = gActiveLua.GetGlobalStringList("PilotList").at(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.morePilots) P().UnlockPilot(other);
    if (c.gamepad) SetGamepadMode();
    Hangar& h = Enter();
    const Rect2D r = h.GetPilotPanelRect();
    EXPECT_EQ(r.x, c.panel.x);
    EXPECT_EQ(r.y, c.panel.y);
    EXPECT_EQ(r.w, c.panel.w);
    EXPECT_EQ(r.h, c.panel.h);
    EXPECT_EQ(h.GetRandomPilotButton().IsActive(), c.randomShown);
    if (!c.gamepad) {
      // The pilots button fills the bottom row; the random button sits on the row above it.
      EXPECT_EQ(h.GetPilotsButton().GetRect().y, r.y + r.h - 44);
      EXPECT_EQ(h.GetPilotsButton().GetRect().w, 412);
      EXPECT_EQ(h.GetRandomPilotButton().GetRect().y, r.y + r.h - 88);
    }
    SetMouseMode();
    ResetProfileStore();
    CreateProfile("Alpha", true);
  }
}

TEST_F(HangarPanelsTest, ThePilotPanelHidesWhileTheTravellerSitsInACyborgOnly) {
  SquadZero("HiveMech", "HiveMech", "HiveMech");
  Hangar& h = Enter();
  EXPECT_FALSE(h.TravellerCanFly());
  EXPECT_EQ(h.GetPilotPanelRect().w, 0);
  hangar.reset();
  SquadZero("HiveMech", "PunchMech", "HiveMech");
  Hangar& again = Enter();
  EXPECT_TRUE(again.TravellerCanFly());
  EXPECT_EQ(again.GetPilotPanelRect().w, 420);
}

// The profile's own traveller wears the pale frame of a pilot chosen at a run's end.
TEST_F(HangarPanelsTest, OnlyTheProfilesOwnTravellerIsFramedAsTheTraveller) {
  const GL_Color traveller(217, 235, 200, 1);
  P().SetPilot(std::make_shared<Pilot>("Pilot_Original"));
  P().UnlockAllPilots();
  Hangar& h = Enter();
  const Rect2D panel = h.GetPilotPanelRect();
  const Rect2D frame(panel.x + 35, panel.y, 125, 125);
  ASSERT_EQ(h.GetPilots()[0], h.GetPilotScreen().GetCarriedPilot());
  EXPECT_TRUE(DrewColourIn(traveller, frame));
  // Another pilot in the traveller's seat gets the frame colour.
  h.GiveRandomPilot();
  Frame();
  EXPECT_NE(h.GetPilots()[0], h.GetPilotScreen().GetCarriedPilot());
  EXPECT_FALSE(DrewColourIn(traveller, frame));
  EXPECT_TRUE(DrewColourIn(COLOR_BLUE_LIGHT, frame));
}

TEST_F(HangarPanelsTest, TheNameRisesAndTheSkillsLineGrowsWithTheLevel) {
  Hangar& h = Enter();
  const Rect2D panel = h.GetPilotPanelRect();
  Pilot& pilot = Traveller();
  ASSERT_EQ(pilot.GetLevel(), 0);
  EXPECT_EQ(h.GetPilotNameAnchor(), Point(panel.x + 267, panel.y + 30));
  EXPECT_EQ(Hangar::PilotSkillsLine(pilot), "");
  pilot.AddXp(100000);
  ASSERT_EQ(pilot.GetLevel(), 1);
  Frame();
  EXPECT_EQ(h.GetPilotNameAnchor(), Point(panel.x + 267, panel.y + 18));
  const std::string first = GetLocalizedText(pilot.GetSkillName(1));
  EXPECT_EQ(Hangar::PilotSkillsLine(pilot), first);
  pilot.AddXp(100000);
  ASSERT_EQ(pilot.GetLevel(), 2);
  EXPECT_EQ(Hangar::PilotSkillsLine(pilot), first + ", " + GetLocalizedText(pilot.GetSkillName(2)));
  // An ability without a description text shows that there is none.
  EXPECT_NE(Hangar::PilotAbilityText(pilot), "");
  Lua("function GetSkillInfo(id) return PilotSkill('Some_Name', '') end");
  EXPECT_EQ(Hangar::PilotAbilityText(pilot), GetLocalizedText("Hangar_NoAbility"));
}

// A long name is shortened to fit between the portrait and the rename button, which stays inside
// the panel.
TEST_F(HangarPanelsTest, ALongPilotNameKeepsTheRenameButtonInsideThePanel) {
  Hangar& h = Enter();
  Traveller().SetName("Bartholomew Featherstonehaugh-Worthington");
  Frame();
  const Rect2D panel = h.GetPilotPanelRect();
  const Rect2D button = h.GetPilotNameButton().GetRect();
  EXPECT_LE(button.x + button.w, panel.x + panel.w);
  // The name's letters start right of the portrait's frame.
  const Point anchor = h.GetPilotNameAnchor();
  float left = 1e9f;
  for (const RecordedDraw& d : rec.draws)
    for (const TexturedVertex& v : d.textured)
      if (v.y > anchor.y - 5 && v.y < anchor.y + 10 && v.x > panel.x + 100 && v.x < button.x)
        left = std::min(left, v.x);
  EXPECT_GE(left, panel.x + 160);
}

// While the name is typed, a name as long as the field takes, of wide letters, is drawn
// smaller, between the portrait's frame and the rename button, which stays inside the panel.
TEST_F(HangarPanelsTest, ALongNameBeingTypedLeavesTheRenameButtonInsideThePanel) {
  Hangar& h = Enter();
  Click(Centre(h.GetPilotNameButton().GetRect()));
  ASSERT_EQ(h.GetRenameTarget(), Hangar::kRenamePilot);
  for (const char* typed : {"Zed", "WWWWMMMMWWWWMM", "Bartholomew Featherstonehaugh-Worthington"}) {
    SCOPED_TRACE(typed);
    h.GetRenameField().SetText(typed);
    Frame();
    const Rect2D panel = h.GetPilotPanelRect();
    const Rect2D button = h.GetPilotNameButton().GetRect();
    EXPECT_LE(button.x + button.w, panel.x + panel.w);
    // The name is centred on its anchor, so it spans as far left of it as the button's gap is
    // right of it: it ends right of the portrait's frame.
    const Point anchor = h.GetPilotNameAnchor();
    EXPECT_GE(anchor.x - (button.x - 5 - anchor.x), panel.x + 160);
    EXPECT_GT(button.x, anchor.x + 5) << "right of the name";
  }
}

// ---- The squad customiser ----

TEST_F(HangarPanelsTest, APassiveSeenOnAnEarlierBoxIsARepeatAndOtherWeaponsNever) {
  // Mechs of one class keep their order; entry 0 of the usable skills is never shown.
  Lua("local function mech(skills) return PawnBase:new({ Name = 'ScienceMech_Name', "
      "Class = 'Science', Image = 'MechPunch', Health = 2, MoveSpeed = 3, "
      "DefaultTeam = TEAM_PLAYER, SkillList = skills }) end "
      "TestP = mech({ 'Passive_FriendlyFire' }) "
      "TestW = mech({ 'Prime_Punchmech' }) "
      "TestPP = mech({ 'Passive_FriendlyFire', 'Passive_FriendlyFire' })");
  struct Case {
    const char* name;
    std::string a, b, c;
    std::array<bool, 6> marks;
  };
  const std::vector<Case> cases = {
      {"passive on mech 0 and mech 2", "TestP", "TestW", "TestP", {0, 0, 0, 0, 1, 0}},
      {"one weapon on all three", "TestW", "TestW", "TestW", {0, 0, 0, 0, 0, 0}},
      {"one passive twice on mech 0", "TestPP", "TestW", "TestW", {0, 1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SquadZero(c.a, c.b, c.c);
    Hangar& h = Enter();
    ASSERT_EQ(h.GetCurrentSquad().pawns.size(), 3u);
    ASSERT_NE(Hangar::GetShownWeapon(h.GetCurrentSquad().pawns[0], 0), nullptr);
    EXPECT_EQ(h.GetRepeatMarks(), c.marks);
    hangar.reset();
    for (Pawn* pawn : std::vector<Pawn*>(gPawnFactory.GetPawns())) gPawnFactory.RemovePawn(pawn);
  }
}

TEST_F(HangarPanelsTest, CardsStatisticsAndTheRebuildButtonTakeTheirPlaces) {
  SquadZero("TwinMech", "BulwarkMech", "LobberMech");
  Hangar& h = Enter();
  // X = 640 + 50, Y = 0 + 209; the first card at (X + 65, Y + 115), 105 apart.
  EXPECT_EQ(h.GetCustomiserRect().x, 690);
  EXPECT_EQ(h.GetCustomiserRect().y, 209);
  for (int i = 0; i < 3; ++i) {
    const Rect2D card = h.GetMechButton(i).GetRect();
    EXPECT_EQ(card.x, 755);
    EXPECT_EQ(card.y, 324 + 105 * i);
    EXPECT_EQ(card.w, 338);
    EXPECT_EQ(card.h, 95);
    EXPECT_EQ(h.GetWeaponButton(2 * i).GetRect().x, 755 + 98);
    EXPECT_EQ(h.GetWeaponButton(2 * i + 1).GetRect().x, 755 + 98 + 67);
    // Two weapons: the statistics at C.x + 234; one: at C.x + 167.
    const bool two = Hangar::GetShownWeapon(h.GetCurrentSquad().pawns[i], 1) != nullptr;
    EXPECT_EQ(h.GetHealthInfoButton(i).GetRect().x, 755 + (two ? 234 : 167) + 2) << i;
  }
  EXPECT_NE(Hangar::GetShownWeapon(h.GetCurrentSquad().pawns[0], 1), nullptr);
  EXPECT_EQ(Hangar::GetShownWeapon(h.GetCurrentSquad().pawns[1], 1), nullptr);

  // The custom squad without mechs: a 200 x 75 rebuild button at the panel's centre.
  h.BuildCustomSquad();
  Frame();
  ASSERT_TRUE(h.GetCurrentSquad().pawns.empty());
  const Rect2D panel = h.GetCustomiserRect();
  EXPECT_EQ(panel.y, 209 - 13);
  EXPECT_EQ(panel.h, 493);
  const Rect2D rebuild = h.GetRecustomButton().GetRect();
  EXPECT_EQ(rebuild.w, 200);
  EXPECT_EQ(rebuild.h, 75);
  EXPECT_EQ(rebuild.x, panel.x + 210 - 100);
  EXPECT_EQ(rebuild.y, panel.y + panel.h / 2 - 35);

  // Gamepad cards are 400 wide and start at (X + 5, Y + 121).
  h.SelectSquad(0);
  SetGamepadMode();
  Frame();
  EXPECT_EQ(h.GetMechButton(0).GetRect().w, 400);
  EXPECT_EQ(h.GetMechButton(0).GetRect().x, 695);
  EXPECT_EQ(h.GetMechButton(0).GetRect().y, 330);
  SetMouseMode();
}

TEST_F(HangarPanelsTest, AWeaponTooltipNearTheRightEdgeGoesLeftOfItsBoxAndARepeatShowsItsKey) {
  SquadZero("ScienceMech", "TwinMech", "ScienceMech");
  Hangar& h = Enter();
  // The second mech's second box: its tooltip would cross the right edge.
  ASSERT_EQ(h.GetCurrentSquad().pawns[0]->GetType(), "TwinMech");
  const Rect2D box = h.GetWeaponButton(1).GetRect();
  Hover(Centre(box));
  Frame();
  const Rect2D tip = h.GetWeaponTipRect();
  ASSERT_GT(tip.w, 0);
  EXPECT_LE(tip.x + tip.w, box.x);
  // A move inside the tooltip is ignored: the box stays hovered.
  hangar->OnMouseMove(tip.x + 5, tip.y + 5);
  EXPECT_TRUE(h.GetWeaponButton(1).IsHovered());
  // The repeat on the third mech asks for the "Repeat" tooltip.
  ASSERT_TRUE(h.GetRepeatMarks()[4]);
  Hover(Point(5, 5));
  Frame();
  Hover(Centre(h.GetWeaponButton(4).GetRect()));
  Frame();
  const Rect2D repeat = h.GetRepeatTipRect();
  EXPECT_GT(repeat.w, 0);
  EXPECT_EQ(h.GetWeaponTipRect().w, 0);
}

// ---- The builder ----

TEST_F(HangarPanelsTest, TabsFillTheWidthAndTheLastTakesTheRest) {
  EXPECT_EQ(Hangar::SplitTabWidths({100, 200, 300}, 602), (std::vector<int>{100, 200, 302}));
  EXPECT_EQ(Hangar::SplitTabWidths({100, 100, 100, 100}, 1003),
            (std::vector<int>{250, 250, 250, 253}));
  Hangar& h = Enter();
  h.OpenBuilder();
  Frame();
  const std::vector<KaijuButton>& tabs = h.GetClassTabButtons();
  ASSERT_FALSE(tabs.empty());
  const Rect2D box = BoxRef("hangar_select").GetRect();
  int x = box.x;
  for (const KaijuButton& tab : tabs) {
    Rect2D r = const_cast<KaijuButton&>(tab).GetRect();
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, box.y + box.h - 200);
    EXPECT_EQ(r.h, 60);
    x += r.w;
  }
  EXPECT_EQ(x, box.x + box.w);
}

TEST_F(HangarPanelsTest, DoneNeedsExactlyThreePicksAndButtonsSitLowerWhileTheLastEntryIsLocked) {
  Hangar& h = Enter();
  // A fresh profile has squad 13 locked: the last entry (its Science mech) is locked.
  ASSERT_TRUE(h.IsLastCatalogueLocked());
  h.OpenBuilder();
  const int e = EntryOfTab(0, true);
  ASSERT_GE(e, 0);
  h.SetCustomPicks({e, e});
  Frame();
  EXPECT_FALSE(h.GetBuilderDoneButton().IsActive());
  const Rect2D box = BoxRef("hangar_select").GetRect();
  const Rect2D first = h.GetClassGroupsForInput()[0].buttons[0].GetRect();
  EXPECT_EQ(first.x, box.x + 60 + 25);
  EXPECT_EQ(first.y, box.y + 20 + 50);
  const Rect2D panel = h.GetBuilderPanelRect();
  EXPECT_EQ(panel.x, box.x + box.w - 290);
  EXPECT_EQ(panel.y, box.y + box.h - 100);
  h.SetCustomPicks({e, e, e});
  Frame();
  EXPECT_TRUE(h.GetBuilderDoneButton().IsActive());
  const Rect2D done = h.GetBuilderDoneButton().GetRect();
  EXPECT_EQ(done.x + done.w, panel.x + 1);
  EXPECT_EQ(done.y, panel.y + 20);
  EXPECT_GE(done.w, 200);

  // Every squad unlocked: the buttons sit 10 px higher.
  hangar.reset();
  for (int i = 0; i < 16; ++i) P().UnlockSquad(i);
  Hangar& all = Enter();
  ASSERT_FALSE(all.IsLastCatalogueLocked());
  all.OpenBuilder();
  Frame();
  EXPECT_EQ(all.GetClassGroupsForInput()[0].buttons[0].GetRect().y, box.y + 20 + 40);
}

// The grid's box is as tall at every screen size; the rows of every tab fit inside it: the
// last row's cards end clear of the class tabs, leaving room for the feet of the mechs drawn on
// them, and no row runs into the one above. Both the lowered grid of a fresh profile and the
// grid of a profile with every squad.
TEST_F(HangarPanelsTest, EveryRowOfTheBuildersGridEndsClearOfTheClassTabs) {
  for (const bool everySquad : {false, true}) {
    SCOPED_TRACE(everySquad ? "every squad unlocked" : "a fresh profile");
    hangar.reset();
    if (everySquad)
      for (int i = 0; i < 16; ++i) P().UnlockSquad(i);
    Hangar& h = Enter();
    ASSERT_EQ(h.IsLastCatalogueLocked(), !everySquad);
    h.OpenBuilder();
    bool twoRows = false;
    for (std::size_t t = 0; t < h.GetClassGroups().size(); ++t) {
      h.SetSelectedClassTab(static_cast<int>(t));
      Frame();
      const int tabsTop = h.GetClassTabButtons().front().GetRect().y;
      std::vector<KaijuButton>& buttons = h.GetClassGroupsForInput()[t].buttons;
      twoRows = twoRows || buttons.size() > 6;
      for (std::size_t b = 0; b < buttons.size(); ++b) {
        const Rect2D r = buttons[b].GetRect();
        EXPECT_LE(r.y + r.h + 8, tabsTop) << "tab " << t << ", card " << b;
        if (b >= 6) EXPECT_GT(r.y, buttons[b - 6].GetRect().y + r.h) << "tab " << t << ", " << b;
      }
    }
    EXPECT_TRUE(twoRows) << "a tab with a second row";
  }
}

TEST_F(HangarPanelsTest, WithTheLastEntryLockedTheCyborgTabOffersNothing) {
  P().UnlockSquad(Hangar::kSecretSquad);
  Lua("local old = getStartingSquad function getStartingSquad(i) if i == 15 then "
      "return { 'X', 'TwinMech', 'TitanMech', 'GraftMech' } end return old(i) end");
  Hangar& h = Enter();
  ASSERT_TRUE(h.IsLastCatalogueLocked());
  ASSERT_EQ(h.GetClassGroups().size(), 5u);
  h.OpenBuilder();
  h.SetSelectedClassTab(4);
  Frame();
  const Rect2D box = BoxRef("hangar_select").GetRect();
  const Point firstCell(box.x + 60 + 25 + 45, box.y + 20 + 50 + 45);
  Hover(firstCell);
  for (const KaijuButton& b : h.GetClassGroups()[4].buttons) EXPECT_FALSE(b.IsHovered());
  const std::vector<int> before = h.GetCustomPicks();
  Click(firstCell);
  EXPECT_EQ(h.GetCustomPicks(), before);
  EXPECT_TRUE(h.IsBuilderOpen());
}

TEST_F(HangarPanelsTest, AnEmptyFirstClassTakesTheGridPitchOfAFreshMechButton) {
  // No squad has a Prime mech: the first group is empty.
  Lua("function getStartingSquad(i) return { 'X', 'BulwarkMech', 'LobberMech', 'ScienceMech' } "
      "end");
  for (int i = 0; i < 16; ++i) P().UnlockSquad(i);
  Hangar& h = Enter();
  ASSERT_TRUE(h.GetClassGroups()[0].buttons.empty());
  h.OpenBuilder();
  h.SetSelectedClassTab(1);
  Frame();
  const Point cell = KaijuButton("hangar_custommech").GetSize();
  const Rect2D box = BoxRef("hangar_select").GetRect();
  ASSERT_GE(h.GetClassGroups()[1].buttons.size(), 2u);
  EXPECT_EQ(h.GetClassGroupsForInput()[1].buttons[1].GetRect().x, box.x + 60 + cell.x + 25 + 25);
}

// ---- Input ----

TEST_F(HangarPanelsTest, ARenameIsWrittenByAnyClickByEscapeAndByReturnUnlessAnInputMethodOwnsIt) {
  Hangar& h = Enter();
  // A click anywhere writes the typed name first.
  Click(Centre(h.GetPilotNameButton().GetRect()));
  ASSERT_EQ(h.GetRenameTarget(), Hangar::kRenamePilot);
  h.GetRenameField().SetText("Zed");
  Click(Point(5, 5));
  EXPECT_EQ(h.GetRenameTarget(), Hangar::kRenameNone);
  EXPECT_EQ(Traveller().GetDisplayName(), "Zed");
  Frame();

  // Escape writes it too, and the hangar stays.
  Click(Centre(h.GetMechNameButton(0).GetRect()));
  ASSERT_EQ(h.GetRenameTarget(), 0);
  h.GetRenameField().SetText("Bolt");
  h.OnKey(1, 27);
  EXPECT_EQ(h.GetCurrentSquad().pawns[0]->GetMechName(), "Bolt");
  EXPECT_TRUE(h.IsOpen());
  EXPECT_FALSE(h.IsFadingOut());
  Frame();

  // In Japanese a plain Return belongs to the input method; with Control it writes.
  Click(Centre(h.GetMechNameButton(1).GetRect()));
  ASSERT_EQ(h.GetRenameTarget(), 1);
  h.GetRenameField().SetText("Kai");
  SetLanguageIndex(10);
  ASSERT_TRUE(IsCJKLanguage());
  SDL_SetModState(KMOD_NONE);
  h.OnKey(1, 13);
  EXPECT_EQ(h.GetRenameTarget(), 1);
  EXPECT_NE(h.GetCurrentSquad().pawns[1]->GetMechName(), "Kai");
  SDL_SetModState(KMOD_LCTRL);
  h.OnKey(1, 13);
  EXPECT_EQ(h.GetRenameTarget(), Hangar::kRenameNone);
  EXPECT_EQ(h.GetCurrentSquad().pawns[1]->GetMechName(), "Kai");
  SDL_SetModState(KMOD_NONE);
  SetLanguageIndex(1);
  // Escape with nothing being renamed leaves.
  h.OnKey(1, 27);
  EXPECT_TRUE(h.IsFadingOut());
}

// A name typed for a mech and left by a click on that mech's colour button is the mech's name
// once the colour window's Continue is pressed, and the squad the hangar hands to the run
// carries it. The colour window once took the old name as it opened, before the typed one was
// written, and wrote it back on Continue: the mech went into the run as "Punch Mech".
TEST_F(HangarPanelsTest, ANameTypedBeforeTheColourWindowOpensGoesIntoTheRun) {
  Hangar& h = Enter();
  Click(Centre(h.GetMechNameButton(0).GetRect()));
  ASSERT_EQ(h.GetRenameTarget(), 0);
  h.GetRenameField().SetText("Bolt");
  Click(Centre(h.GetMechColourButton(0).GetRect()));
  ASSERT_TRUE(h.GetColourWindow().IsOpen());
  EXPECT_EQ(h.GetCurrentSquad().pawns[0]->GetMechName(), "Bolt");
  Frame();
  Click(Centre(h.GetColourWindow().GetContinueButton().GetRect()));
  Frame();
  EXPECT_FALSE(h.GetColourWindow().IsOpen());
  EXPECT_EQ(h.GetCurrentSquad().pawns[0]->GetMechName(), "Bolt");
  EXPECT_EQ(h.GetChosenSquad().pawns[0]->GetMechName(), "Bolt");
}

TEST_F(HangarPanelsTest, BuilderClicksAddRemoveRefuseAndClose) {
  P().UnlockSquad(2);  // a second Prime mech, TwinMech
  Hangar& h = Enter();
  h.OpenBuilder();
  const int e = EntryOfTab(0, true);
  const int f = EntryOfTab(0, true, e);
  ASSERT_GE(f, 0);
  struct Case {
    const char* name;
    std::vector<int> before;
    int clicked;  // catalogue entry, or -2 for a point outside every area
    int button;
    std::vector<int> after;
    bool deselect;
    bool open;
  };
  const int locked = EntryOfTab(0, false);
  ASSERT_GE(locked, 0);
  const std::vector<Case> cases = {
      {"left on a picked mech of three", {e, e, f}, e, 1, {f}, true, true},
      {"right on a picked mech", {e, e, f}, e, 3, {e, f}, true, true},
      {"left on an unpicked mech of three", {e, e, e}, f, 1, {e, e, e}, true, true},
      {"left with room adds", {e}, f, 1, {e, f}, false, true},
      {"a locked mech", {e}, locked, 1, {e}, false, true},
      {"outside both areas", {e}, -2, 1, {e}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.OpenBuilder();
    h.SetSelectedClassTab(0);
    h.SetCustomPicks(c.before);
    Frame();
    ForgetSounds();
    Click(c.clicked == -2 ? Point(5, 5) : Centre(ButtonOf(0, c.clicked)), c.button);
    EXPECT_EQ(h.GetCustomPicks(), c.after);
    EXPECT_EQ(Played(kDeselect) > 0, c.deselect);
    EXPECT_EQ(h.IsBuilderOpen(), c.open);
  }
  // A slot of the picks panel removes its pick; done builds the squad.
  h.OpenBuilder();
  h.SetCustomPicks({e, f, e});
  Frame();
  Click(Centre(h.GetBuilderSlotButton(1).GetRect()));
  EXPECT_EQ(h.GetCustomPicks(), (std::vector<int>{e, e}));
  h.SetCustomPicks({e, f, e});
  Frame();
  Click(Centre(h.GetBuilderDoneButton().GetRect()));
  EXPECT_FALSE(h.IsBuilderOpen());
  EXPECT_EQ(h.GetCurrentSquadIndex(), Hangar::kCustomSquad);
  EXPECT_EQ(h.GetCurrentSquad().pawns.size(), 3u);
}

TEST_F(HangarPanelsTest, TheGamepadRollsChaosLeavesOnTheSecondBAndIsDeafDuringTheLaunch) {
  Hangar& h = Enter();
  h.SelectSquad(Hangar::kRandomSquad);
  SetGamepadMode();
  Frame();
  Pad(kRightTrigger);
  ASSERT_EQ(h.GetPadArea(), 2);
  // Only squad 0 is unlocked: a balanced roll always has three classes, a chaos roll soon not.
  bool repeatedClass = false;
  for (int i = 0; i < 30 && !repeatedClass; ++i) {
    Pad(kY);
    std::vector<std::string> classes;
    for (Pawn* pawn : h.GetCurrentSquad().pawns) classes.push_back(pawn->GetClass());
    std::sort(classes.begin(), classes.end());
    repeatedClass = std::adjacent_find(classes.begin(), classes.end()) != classes.end();
  }
  EXPECT_TRUE(repeatedClass);

  // B in the squad panel first clears the item, then leaves.
  Pad(kDown);
  ASSERT_EQ(h.GetPadItem(), 3);
  Pad(kB);
  EXPECT_EQ(h.GetPadItem(), Hangar::kPadNothing);
  EXPECT_FALSE(h.IsFadingOut());
  Pad(kB);
  EXPECT_TRUE(h.IsFadingOut());

  // During the launch no gamepad button acts; Escape still leaves.
  hangar.reset();
  Hangar& again = Enter();
  again.StartGame();
  for (int b : {kA, kB, kY, kRightTrigger, 6}) Pad(b);
  EXPECT_EQ(again.GetPadArea(), 0);
  EXPECT_FALSE(again.IsFadingOut());
  EXPECT_FALSE(again.GetSquadList().IsOpen());
  again.OnKey(1, 27);
  EXPECT_TRUE(again.IsFadingOut());
  SetMouseMode();
}

TEST_F(HangarPanelsTest, TheSquadPanelsItemMovesOverEveryValueAndDirection) {
  struct Case {
    int from, direction;
    bool units;
    int to;
  };
  const std::vector<Case> cases = {
      // up: one up from the mechs, else nothing
      {0, kUp, true, 7},
      {1, kUp, true, 7},
      {2, kUp, true, 7},
      {3, kUp, true, 7},
      {4, kUp, true, 3},
      {5, kUp, true, 4},
      {6, kUp, true, 5},
      {7, kUp, true, 6},
      // down: one down; past 7 back to the control
      {0, kDown, true, 1},
      {1, kDown, true, 2},
      {2, kDown, true, 3},
      {3, kDown, true, 4},
      {4, kDown, true, 5},
      {5, kDown, true, 6},
      {6, kDown, true, 7},
      {7, kDown, true, 3},
      // left: along the achievements; from 3 on it belongs to the pilot panel
      {0, kLeft, true, 1},
      {1, kLeft, true, 2},
      {2, kLeft, true, 3},
      {3, kLeft, true, 3},
      {4, kLeft, true, 4},
      {5, kLeft, true, 5},
      {6, kLeft, true, 6},
      {7, kLeft, true, 7},
      // right: back along them
      {0, kRight, true, 0},
      {1, kRight, true, 0},
      {2, kRight, true, 1},
      {3, kRight, true, 2},
      {4, kRight, true, 4},
      {5, kRight, true, 5},
      {6, kRight, true, 6},
      {7, kRight, true, 7},
      // 8 or more becomes 3
      {8, kLeft, true, 3},
      {9, kRight, true, 3},
      {12, kUp, true, 3},
      // no mechs: a mech slot falls back to the control after up, else to nothing
      {7, kUp, false, 3},
      {5, kUp, false, 3},
      {3, kDown, false, 7},
      {4, kDown, false, 7},
      {6, kDown, false, 7},
      {0, kDown, false, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Hangar::MovePadItem(c.from, c.direction, c.units), c.to)
        << c.from << " " << c.direction << " " << c.units;
}

TEST_F(HangarPanelsTest, TheBuildersGridMovesSixARowAndTheLastRowHasNoDown) {
  struct Case {
    int from, count, direction, to;
  };
  const std::vector<Case> cases = {
      {0, 14, kRight, 1},  {13, 14, kRight, 14}, {0, 14, kLeft, 0},  {5, 14, kLeft, 4},
      {0, 14, kDown, 6},   {5, 14, kDown, 11},   {6, 14, kDown, 12}, {11, 14, kDown, 13},
      {12, 14, kDown, 12}, {13, 14, kDown, 13},  {12, 14, kUp, 6},   {3, 14, kUp, 3},
      {0, 6, kDown, 0},    {2, 7, kDown, 6},     {6, 7, kDown, 6},   {6, 12, kDown, 6},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Hangar::MoveBuilderGrid(c.from, c.count, c.direction), c.to)
        << c.from << " of " << c.count << " dir " << c.direction;
}

TEST_F(HangarPanelsTest, TheGamepadBuilderPicksSwitchesTabsAndBuilds) {
  P().UnlockSquad(2);
  Hangar& h = Enter();
  h.BuildCustomSquad();
  SetGamepadMode();
  Frame();
  Pad(kRightTrigger);
  Pad(kY);
  ASSERT_TRUE(h.IsBuilderOpen());
  Frame();
  const int first = h.GetPadCatalogueIndex();
  ASSERT_GE(first, 0);
  for (int i = 0; i < 3; ++i) Pad(kA);
  EXPECT_EQ(h.GetCustomPicks(), (std::vector<int>{first, first, first}));
  Pad(2);  // X removes one
  EXPECT_EQ(h.GetCustomPicks(), (std::vector<int>{first, first}));
  Pad(kA);
  Pad(kRightTrigger);
  EXPECT_EQ(h.GetSelectedClassTab(), 1);
  Pad(23);
  Pad(23);
  EXPECT_EQ(h.GetSelectedClassTab(), static_cast<int>(h.GetClassGroups().size()) - 1);
  Pad(6);
  EXPECT_FALSE(h.IsBuilderOpen());
  EXPECT_EQ(h.GetCurrentSquad().pawns.size(), 3u);
  SetMouseMode();
}

// Each window of the hangar takes the events while it is open: a press, Escape, B and a touch
// reach it and none reaches the hangar below (which would leave on each of the first three, with
// the pointer left on its back button). The window's own answer shows in whether it stays open.
TEST_F(HangarPanelsTest, AnOpenWindowTakesEveryKindOfEventBeforeTheHangar) {
  enum Event { kPress, kEscape, kPadB, kTouch };
  struct Case {
    const char* name;
    std::function<void(Hangar&)> open;  // null: no window
    std::function<bool(Hangar&)> isOpen;
    std::array<bool, 4> openAfter;  // per Event
  };
  auto firstMech = [](Hangar& h) { return h.GetCurrentSquad().pawns.front(); };
  const std::vector<Case> cases = {
      {"no window", nullptr, [](Hangar&) { return false; }, {false, false, false, false}},
      {"advanced options",
       [](Hangar& h) { h.GetAdvancedOptions().Open(); },
       [](Hangar& h) { return h.GetAdvancedOptions().IsOpen(); },
       {true, false, false, true}},
      {"colour window",
       [&](Hangar& h) { h.GetColourWindow().OpenForPawn(firstMech(h)); },
       // The window finishes on an event; the next frame closes it.
       [](Hangar& h) {
         h.CommitColourWindow();
         return h.GetColourWindow().IsOpen();
       },
       {false, false, true, true}},
      {"rename keyboard",
       [&](Hangar& h) { h.GetPadRename().StartForPawn(firstMech(h)); },
       [](Hangar& h) { return h.GetPadRename().IsOpen(); },
       {true, true, false, true}},
      {"squad list",
       [](Hangar& h) { h.GetSquadList().Open(); },
       [](Hangar& h) { return h.GetSquadList().IsOpen(); },
       {false, false, false, true}},
      {"pilot window",
       [](Hangar& h) { h.GetPilotScreen().OpenFor(PilotScreen::kHangar); },
       [](Hangar& h) { return h.GetPilotScreen().IsOpen(); },
       {false, false, false, true}},
      {"squad builder",
       [](Hangar& h) { h.OpenBuilder(); },
       [](Hangar& h) { return h.IsBuilderOpen(); },
       {false, false, false, true}},
  };
  for (const Case& c : cases) {
    for (const Event event : {kPress, kEscape, kPadB, kTouch}) {
      SCOPED_TRACE(std::string(c.name) + ", event " + std::to_string(event));
      Hangar& h = Enter();
      Hover(Centre(h.GetBackButton().GetRect()));
      ASSERT_TRUE(h.GetBackButton().IsHovered());
      if (c.open) c.open(h);
      ASSERT_EQ(c.isOpen(h), c.open != nullptr);
      bool touchTaken = false;
      switch (event) {
        case kPress:
          h.OnMouseButton(1, 1);
          h.OnMouseButton(2, 1);
          break;
        case kEscape:
          h.OnKey(1, 27);
          h.OnKey(2, 27);
          break;
        case kPadB:
          Pad(kB);
          break;
        case kTouch:
          touchTaken = h.OnTouch(1, 5, 5);
          h.OnTouch(2, 5, 5);
          break;
      }
      EXPECT_EQ(h.IsFadingOut(), c.open == nullptr && event != kTouch);
      EXPECT_EQ(c.isOpen(h), c.openAfter[static_cast<std::size_t>(event)]);
      EXPECT_EQ(touchTaken, c.open != nullptr && event == kTouch);
      hangar.reset();
    }
  }
}

TEST_F(HangarPanelsTest, TheInputModesUpkeepCommitsARenameAndRestsTheFocus) {
  Hangar& h = Enter();
  Click(Centre(h.GetMechNameButton(2).GetRect()));
  ASSERT_EQ(h.GetRenameTarget(), 2);
  h.GetRenameField().SetText("Echo");
  SetGamepadMode();
  Frame();
  EXPECT_EQ(h.GetRenameTarget(), Hangar::kRenameNone);
  EXPECT_EQ(h.GetCurrentSquad().pawns[2]->GetMechName(), "Echo");
  Pad(kRightTrigger);
  Pad(kDown);
  EXPECT_EQ(h.GetPadItem(), 3);
  SetMouseMode();
  Frame();
  EXPECT_EQ(h.GetPadArea(), 0);
  EXPECT_EQ(h.GetPadItem(), Hangar::kPadNothing);
}

}  // namespace
