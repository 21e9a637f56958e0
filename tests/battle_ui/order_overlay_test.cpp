// The attack-order panel: what it counts on a board, the rows and numbers it shows, and what
// its drawing submits; and the environment warning box's drawing rules. Our game scripts run,
// with a few unit types of the tests' own.
#include "battle_ui/order_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/language_text.h"
#include "app/languages.h"
#include "app/settings.h"
#include "battle_ui/env_warning.h"
#include "board/board.h"
#include "board/board_fixture.h"
#include "lua_api/lua_api.h"
#include "render/draw_recorder.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_lookups.h"
#include "skills/passive_skills.h"
#include "support/passive_squad.h"
#include "text/text_tables.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

// The tests take the panel one stage at a time. Refresh turns a board and an EnvWarning into the
// overlay's public counts and flags, GetRows turns those into numbered rows, and DrawList submits
// them to a recorder. Only the tests of Refresh and of drawing fill the board; the numbering test
// writes the fields directly, so a wrong count cannot hide a wrong number. The passive squad,
// input mode, language and Lua globals are shared by the whole program, so tests that change them
// set them back.
class OrderOverlayTest : public GameBoardTest {
 protected:
  // The text tables are loaded once for the suite, after the base has set itself up. Many expected
  // values are read through GetText and depend on them.
  static void SetUpTestSuite() {
    GameBoardTest::SetUpTestSuite();
    InitLanguageTexts();
  }
  static void TearDownTestSuite() {
    RemoveLuaBindings();
    GameBoardTest::TearDownTestSuite();
  }
  // The unit types have to exist in Lua before a test makes units of them. Filler_Pawn has exactly
  // the same definition as Test_Ally, so only its type name can set the two apart.
  void SetUp() override {
    GameBoardTest::SetUp();
    ResetSettings();
    ASSERT_EQ(gActiveLua.RunString(
                  "Test_Ally = PawnBase:new({ DefaultTeam = TEAM_PLAYER, Neutral = true })\n"
                  "Filler_Pawn = PawnBase:new({ DefaultTeam = TEAM_PLAYER, Neutral = true })\n"
                  "Test_Bot = PawnBase:new({ DefaultTeam = TEAM_PLAYER, Neutral = true, "
                  "DefaultFaction = 1 })\n"
                  "Test_Temp = PawnBase:new({ DefaultTeam = TEAM_PLAYER, TempUnit = true })\n"
                  "Test_Psion = PawnBase:new({ Leader = LEADER_REGEN })\n"
                  "Test_Tentacle = PawnBase:new({ Leader = LEADER_TENTACLE })\n"
                  "Smoke_Test_Weapon = SkillBase:new({ Passive = 'Electric_Smoke' })\n"
                  "Pilot_TestRegen = PilotBase:new({ Skill = 'Regen' })"),
              "");
    // The size is set first, since the neighbour terrain is worked out for the tiles the board
    // then has.
    board.SetSize(Point(8, 8));
    board.RefreshNeighbourTerrain();
  }
  void TearDown() override {
    // The squad is not part of the fixture, so a passive left in it would reach the next test.
    PutPassiveSquad({});
    board.ClearBoard();
    ResetSettings();
    GameBoardTest::TearDown();
  }

  // A unit of the type that acts: it holds a move and a weapon.
  Pawn* Acting(const std::string& type, int team, Point at) {
    Pawn* unit = Make(type, team, 3);
    unit->AddWeapon("Move");
    unit->AddWeapon("ScorpionAtk1");
    board.AddPawn(unit, at);
    return unit;
  }

  Board board;
  EnvWarning warning;
};

TEST_F(OrderOverlayTest, RefreshCountsWhatTheBoardHolds) {
  const struct {
    const char* name;
    std::function<void()> build;
    // The expected enemyActions and npcActions, followed by the flags in the order in which the
    // loop checks them.
    int enemies, allies;
    bool fire, temp, psion, tentacle, pilotRegen;
  } cases[] = {
      {"three enemies",
       [this] {
         for (int x = 0; x < 3; ++x) Acting("Scorpion1", TEAM_ENEMY, Point(x, 0));
       },
       3, 0, false, false, false, false, false},
      {"a filler, an unpowered ally and a bot add nothing",
       [this] {
         // Four units of the player's team, of which one counts. The filler is left out by its
         // type, the second unit for having no power and the bot for its faction, which leaves the
         // last Test_Ally.
         Acting("Filler_Pawn", TEAM_PLAYER, Point(0, 1));
         Acting("Test_Ally", TEAM_PLAYER, Point(1, 1))->SetPowered(false);
         Acting("Test_Bot", TEAM_PLAYER, Point(2, 1));
         Acting("Test_Ally", TEAM_PLAYER, Point(3, 1));
       },
       0, 1, false, false, false, false, false},
      {"a burning mech and a temporary unit",
       [this] {
         // Neither the mech nor the temporary unit raises the ally count; they show only in the
         // fire and temporary-unit flags.
         Pawn* mech = Mech();
         board.AddPawn(mech, Point(5, 4));
         mech->SetFire(true);
         board.AddPawn(Make("Test_Temp", TEAM_PLAYER, 1), Point(5, 5));
       },
       0, 0, true, true, false, false, false},
      {"leaders",
       [this] {
         // No weapon is added to the leaders here, yet both count as enemy actions, besides
         // setting a flag each.
         board.AddPawn(Make("Test_Psion", TEAM_ENEMY, 2), Point(4, 4));
         board.AddPawn(Make("Test_Tentacle", TEAM_ENEMY, 2), Point(4, 5));
       },
       2, 0, false, false, true, true, false},
      {"a pilot's regeneration",
       [this] {
         Pawn* mech = Mech();
         // Regeneration from a pilot has a flag of its own, apart from the leader's, because the
         // row's title depends on which of them is set.
         mech->SetPilot(std::make_shared<Pilot>("Pilot_TestRegen"));
         board.AddPawn(mech, Point(6, 6));
       },
       0, 0, false, false, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A cleared board and a new overlay for each case, so no unit or flag from the previous one
    // can satisfy a check.
    board.ClearBoard();
    c.build();
    OrderOverlay overlay("combat_order");
    overlay.Refresh(board, warning);
    EXPECT_EQ(overlay.enemyActions, c.enemies);
    EXPECT_EQ(overlay.npcActions, c.allies);
    EXPECT_EQ(overlay.anyOnFire, c.fire);
    EXPECT_EQ(overlay.tempUnitPresent, c.temp);
    EXPECT_EQ(overlay.psionRegen, c.psion);
    EXPECT_EQ(overlay.tentacle, c.tentacle);
    EXPECT_EQ(overlay.pilotRegen, c.pilotRegen);
    // The fixture's warning has no icon in this test, so nothing is queued and the row's text
    // falls back to the general one.
    EXPECT_FALSE(overlay.environmentQueued);
    EXPECT_EQ(overlay.environmentText, GetText("Order_Env", "", "", ""));
  }
}

TEST_F(OrderOverlayTest, TheEnvironmentRowNeedsAnIconAndItsTurn) {
  ImageData* icon = gResourceControl.GetImage("combat/icons/icon_fire_glow.png");
  const struct {
    ImageData* icon;
    bool inQueue;
    bool queued;
  } cases[] = {{nullptr, true, false}, {icon, false, false}, {icon, true, true}};
  // The icon and inQueue are both needed. The second case has the icon but not its turn: the
  // overlay still takes the icon over, yet queues no row.
  for (const auto& c : cases) {
    warning.icon = c.icon;
    warning.inQueue = c.inQueue;
    EXPECT_EQ(warning.IsShown(), c.queued);
    OrderOverlay overlay("combat_order");
    overlay.Refresh(board, warning);
    EXPECT_EQ(overlay.environmentQueued, c.queued);
    EXPECT_EQ(overlay.environmentIcon, c.icon);
  }
}

// The numbers of a row: {first, last} (last -1 without a range), 0 when inactive.
struct Shown {
  std::string text;
  int first;
  int last;
  bool active;
};

TEST_F(OrderOverlayTest, RowsAreNumberedInTheOrderTheyResolve) {
  // Looks texts up in the current language, so the expected titles follow the tables and are not
  // spelled out here.
  const auto T = [](const char* key) { return GetText(key, "", "", ""); };
  const struct {
    const char* name;
    void (*set)(OrderOverlay&);
    bool smokeSquad;
    // The number the first enemy would get, even with no enemy present: with only a pilot's
    // regeneration it is 2, while the enemy row itself stays inactive with 0.
    int firstEnemy;
    // Each listed row adds 40 to a base of 30, whether it is active or not: three rows make 150,
    // four make 190 and seven make 310.
    int height;
    // Active rows are numbered from 1 and take one number per action. A count of one shows a
    // single number, and so does a count of twenty, which gives 1 without a range.
    std::vector<Shown> rows;
  } cases[] = {
      {"three enemies only",
       [](OrderOverlay& o) { o.enemyActions = 3; },
       false,
       1,
       150,
       {{T("Order_Fire"), 0, -1, false},
        {T("Order_Actions"), 1, 3, true},
        {T("Order_Emerge"), 0, -1, false}}},
      {"fire and the environment",
       [](OrderOverlay& o) {
         // Fire takes 1 and the environment 2, so the three enemies run from 3 to 5 and the
         // emerging ones get 6.
         o.enemyActions = 3;
         o.anyOnFire = true;
         o.environmentQueued = true;
         o.environmentText = "Env";
         o.emergeQueued = true;
       },
       false,
       3,
       190,
       {{T("Order_Fire"), 1, -1, true},
        {"Env", 2, -1, true},
        {T("Order_Actions"), 3, 5, true},
        {T("Order_Emerge"), 6, -1, true}}},
      {"one enemy",
       [](OrderOverlay& o) { o.enemyActions = 1; },
       false,
       1,
       150,
       {{T("Order_Fire"), 0, -1, false},
        {T("Order_Actions"), 1, -1, true},
        {T("Order_Emerge"), 0, -1, false}}},
      {"twenty enemies",
       [](OrderOverlay& o) { o.enemyActions = 20; },
       false,
       1,
       150,
       {{T("Order_Fire"), 0, -1, false},
        {T("Order_Actions"), 1, -1, true},
        {T("Order_Emerge"), 0, -1, false}}},
      {"smoke without the passive counts nothing",
       [](OrderOverlay& o) {
         // Without the passive, smoke gets no row and uses up no number, so the enemies still
         // start at 1.
         o.enemyActions = 2;
         o.smokeCancels = true;
       },
       false,
       1,
       150,
       {{T("Order_Fire"), 0, -1, false},
        {T("Order_Actions"), 1, 2, true},
        {T("Order_Emerge"), 0, -1, false}}},
      {"smoke with the passive",
       [](OrderOverlay& o) {
         // With the passive, the smoke row resolves before the enemies and takes 1, which moves
         // them to 2 and 3.
         o.enemyActions = 2;
         o.smokeCancels = true;
       },
       true,
       2,
       190,
       {{T("Order_Fire"), 0, -1, false},
        {T("Order_Smoke"), 1, -1, true},
        {T("Order_Actions"), 2, 3, true},
        {T("Order_Emerge"), 0, -1, false}}},
      {"the passive without smoke in play",
       [](OrderOverlay& o) { o.enemyActions = 1; },
       true,
       1,
       190,
       {{T("Order_Fire"), 0, -1, false},
        {T("Order_Smoke"), 0, -1, false},
        {T("Order_Actions"), 1, -1, true},
        {T("Order_Emerge"), 0, -1, false}}},
      {"leaders, regeneration, allies and a temporary unit",
       [](OrderOverlay& o) {
         // Both kinds of regeneration share one row, under the status title. After the tentacle
         // (1) and regeneration (2), the enemies take 3 and 4 and the allies 5 and 6. The
         // temporary unit gets 8, not 7, although the emerge row between them is inactive.
         o.tentacle = true;
         o.psionRegen = true;
         o.pilotRegen = true;
         o.enemyActions = 2;
         o.npcActions = 2;
         o.tempUnitPresent = true;
       },
       false,
       3,
       310,
       {{T("Order_Fire"), 0, -1, false},
        {T("Order_Tentacle"), 1, -1, true},
        {T("Status_regen_Title"), 2, -1, true},
        {T("Order_Actions"), 3, 4, true},
        {T("Order_NPC"), 5, 6, true},
        {T("Order_Emerge"), 0, -1, false},
        {T("TurnOrder_TempUnit"), 8, -1, true}}},
      {"a pilot's regeneration only",
       [](OrderOverlay& o) { o.pilotRegen = true; },
       false,
       2,
       190,
       {{T("Order_Fire"), 0, -1, false},
        {T("Pilot_RegenName"), 1, -1, true},
        {T("Order_Actions"), 0, -1, false},
        {T("Order_Emerge"), 0, -1, false}}},
  };
  // One mech carries the passive weapon for the whole loop; a case turns the passive on or off by
  // putting this mech in the squad or leaving the squad empty.
  Pawn* smokeMech = Mech();
  smokeMech->AddWeapon("Smoke_Test_Weapon");
  smokeMech->PowerAllWeapons(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutPassiveSquad(c.smokeSquad ? std::vector<const SkillManager*>{smokeMech}
                                 : std::vector<const SkillManager*>{});
    // Checks the premise first: if the passive were not in the state the case asks for, the rows
    // below would fail for a misleading reason.
    ASSERT_EQ(IsPassiveSkill("Electric_Smoke"), c.smokeSquad);
    OrderOverlay overlay("combat_order");
    c.set(overlay);
    EXPECT_EQ(overlay.GetFirstEnemyNumber(), c.firstEnemy);
    EXPECT_EQ(overlay.GetPanelHeight(), c.height);
    const std::vector<OrderOverlay::Row> rows = overlay.GetRows();
    // Must be an ASSERT, because the loop indexes both lists by the same number.
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].text, c.rows[i].text) << i;
      EXPECT_EQ(rows[i].first, c.rows[i].first) << i;
      EXPECT_EQ(rows[i].last, c.rows[i].last) << i;
      EXPECT_EQ(rows[i].active, c.rows[i].active) << i;
    }
  }
  // In touch mode the panel is 20 pixels taller for its title.
  SetTouchMode();
  OrderOverlay touch("combat_order");
  // An untouched overlay lists three rows, so this is 150 plus the 20 for the title.
  EXPECT_EQ(touch.GetPanelHeight(), 170);
  SetMouseMode();
}

// The bounds of the recorded coloured draws that carry the colour (0..1 scale).
Rect2D BoundsOf(const ScopedDrawRecorder& recorder, GL_Color colour) {
  // The limits start inverted, so the first matching vertex replaces all four of them.
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  for (const RecordedDraw& d : recorder.draws) {
    for (const ColoredVertex& v : d.colored) {
      // A channel may differ by 0.01, about two and a half steps of 255. Alpha is not compared, so
      // a faded draw of the same colour matches too.
      if (std::abs(v.r - colour.r) > 0.01f || std::abs(v.g - colour.g) > 0.01f ||
          std::abs(v.b - colour.b) > 0.01f)
        continue;
      left = std::min(left, v.x);
      right = std::max(right, v.x);
      top = std::min(top, v.y);
      bottom = std::max(bottom, v.y);
    }
  }
  // The limits are still inverted when no vertex matched, and the answer is then an empty
  // rectangle.
  if (left > right) return Rect2D();
  return Rect2D(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                static_cast<int>(bottom - top));
}

TEST_F(OrderOverlayTest, TheListIsDrawnOnlyWhileTheButtonIsSelectedOrHovered) {
  // Three enemies make the enemy row a range, 1 to 3, which is what brings up the bar measured
  // below.
  for (int x = 0; x < 3; ++x) Acting("Scorpion1", TEAM_ENEMY, Point(x, 0));
  OrderOverlay overlay("combat_order");
  overlay.Refresh(board, warning);
  const GL_Color fill(13 / 255.0f, 15 / 255.0f, 23 / 255.0f, 1);
  {
    // Each block has a recorder of its own, so a draw from one step cannot count in another.
    ScopedDrawRecorder recorder;
    overlay.DrawList();
    EXPECT_TRUE(recorder.draws.empty());
  }
  // The held view selects the button, also in gamepad mode where the button is not drawn.
  overlay.SetSelected(true);
  SetGamepadMode();
  {
    ScopedDrawRecorder recorder;
    overlay.Draw();
    EXPECT_TRUE(recorder.draws.empty()) << "no button in gamepad mode";
    overlay.DrawList();
    const Rect2D panel = BoundsOf(recorder, fill);
    // The pointer is followed unchecked, so the layout must hold a box named "order_info".
    const Rect2D box = *gResourceControl.GetBox("order_info");
    EXPECT_EQ(panel.x, box.x);
    EXPECT_EQ(panel.y, box.y);
    EXPECT_EQ(panel.h, 150) << "three rows";
    // A range's bar: red inside a black outline, 30 right and 20 below the enemy row.
    const Rect2D bar = BoundsOf(recorder, GL_Color(1, 50 / 255.0f, 50 / 255.0f, 1));
    // The rows start 10 inside the box. The enemy row is the second, one row height of 40 further
    // down. Only the red part is measured, so its 10 by 7 leaves out the black outline.
    EXPECT_EQ(bar.x, box.x + 10 + 30);
    EXPECT_EQ(bar.y, box.y + 10 + 40 + 20);
    EXPECT_EQ(bar.w, 10);
    EXPECT_EQ(bar.h, 7);
  }
  SetMouseMode();
}

TEST_F(OrderOverlayTest, ThaiSwapsTheLabelLines) {
  OrderOverlay overlay("combat_order");
  const std::string top = ToUpper(GetText("Combat_Attack_Order_Top", "", "", ""));
  const std::string bottom = ToUpper(GetText("Combat_Attack_Order_Bottom", "", "", ""));
  SetLanguageIndex(1);
  EXPECT_EQ(overlay.GetLabelLines(), (std::pair<std::string, std::string>{top, bottom}));
  // In language 15 the bottom text comes first. The expected texts are looked up again after the
  // switch, because the earlier strings belong to the previous language.
  SetLanguageIndex(15);
  EXPECT_EQ(overlay.GetLabelLines().first,
            ToUpper(GetText("Combat_Attack_Order_Bottom", "", "", "")));
  EXPECT_EQ(overlay.GetLabelLines().second,
            ToUpper(GetText("Combat_Attack_Order_Top", "", "", "")));
  SetLanguageIndex(1);
  // A bottom line the tables do not hold is dropped.
  ASSERT_EQ(gActiveLua.RunString("SavedGetText = GetText function GetText(key, ...) "
                                 "if key == 'Combat_Attack_Order_Bottom' then return key end "
                                 "return SavedGetText(key, ...) end"),
            "");
  // The replaced GetText answers with the key itself, which marks a text as missing. The line then
  // has to be empty and must not show the key.
  EXPECT_EQ(overlay.GetLabelLines().second, "");
  // The Lua function is global, so leaving the replacement in place would affect later tests.
  ASSERT_EQ(gActiveLua.RunString("GetText = SavedGetText"), "");
}

TEST_F(OrderOverlayTest, NumbersOutsideTheImagesDrawImageZero) {
  OrderOverlay overlay("combat_order");
  overlay.SetSelected(true);
  overlay.DrawList();  // loads the number images
  // Images 0 to 18 are drawn as asked; 19 and -1, one step outside either end, fall back to image
  // 0.
  const struct {
    int number;
    const char* image;
    int lower;
  } cases[] = {{0, "combat/icons/damage_0.png", 0},   {3, "combat/icons/damage_3.png", 0},
               {11, "combat/icons/damage_11.png", 4}, {18, "combat/icons/damage_18.png", 4},
               {19, "combat/icons/damage_0.png", 4},  {-1, "combat/icons/damage_0.png", 0}};
  for (const auto& c : cases) {
    ScopedDrawRecorder recorder;
    overlay.DrawNumber(COLOR_RED, c.number, Point(100, 100));
    ImageData* image = gResourceControl.GetImage(c.image);
    if (image->missing) continue;  // the pictures are not packed in this build
    ASSERT_EQ(recorder.draws.size(), 1u) << c.number;
    // The texture's id shows which picture was really used, also where a number fell back to
    // another one.
    EXPECT_EQ(recorder.draws[0].texture, image->texture->id) << c.number;
  }
}

// ---- Environment warning -------------------------------------------------------------------

TEST_F(OrderOverlayTest, TheWarningBoxIsDrawnOnlyWithAnIconWithAMouse) {
  ImageData* icon = gResourceControl.GetImage("combat/icons/icon_fire_glow.png");
  const struct {
    ImageData* icon;
    // 0 is the mouse, 1 is touch and 2 is the gamepad, as set in the loop below.
    int mode;
    bool drawn;
  } cases[] = {{nullptr, 0, false}, {icon, 0, true}, {icon, 1, false}, {icon, 2, false}};
  for (const auto& c : cases) {
    EnvWarning box;
    // A new box counts as queued by default: IsShown needs inQueue as well as an icon, and only
    // the icon is set here.
    box.icon = c.icon;
    box.box = Rect2D(-1, -1, 40, 60);
    if (c.mode == 0) SetMouseMode();
    if (c.mode == 1) SetTouchMode();
    if (c.mode == 2) SetGamepadMode();
    ScopedDrawRecorder recorder;
    box.Draw();
    EXPECT_EQ(!recorder.draws.empty(), c.drawn) << c.mode;
    EXPECT_EQ(box.IsShown(), c.icon != nullptr) << "answers in every mode";
  }
  SetMouseMode();
}

TEST_F(OrderOverlayTest, TheWarningBoxSitsAtItsLayoutPoint) {
  EnvWarning box;
  box.icon = gResourceControl.GetImage("combat/icons/icon_fire_glow.png");
  // The odd width shows the rounding: half of 41 is 20 in whole numbers, which is the shift
  // expected on x. The -1 position is only a start value that Draw replaces.
  box.box = Rect2D(-1, -1, 41, 61);
  box.Draw();
  const Point anchor = GetImageLoc("environment_info");
  EXPECT_EQ(box.box.x, anchor.x - 20);
  EXPECT_EQ(box.box.y, anchor.y - 40);
}

TEST_F(OrderOverlayTest, ALatinLanguageOtherThanEnglishShowsTheGeneralHeader) {
  EnvWarning box;
  box.combatNameKey = "Order_Env";
  const struct {
    int language;
    const char* key;
  } cases[] = {{1, "Order_Env"},
               {3, "Warn_Header"},
               {8, "Warn_Header"},
               {2, "Order_Env"},
               {15, "Order_Env"}};
  // The box has a name key of its own, but languages 3 and 8 replace it with the general header.
  // The expected text is read in the same language, so the check is on the choice of key, not on a
  // translation.
  for (const auto& c : cases) {
    SetLanguageIndex(c.language);
    EXPECT_EQ(box.GetHeader(), GetText(c.key, "", "", "")) << c.language;
  }
  SetLanguageIndex(1);
}

}  // namespace
