// The check script of the unit, squad and campaign classes, run in the game's environment
// with the real scripts, on a real board with the squad's mechs and an enemy.
#include <gtest/gtest.h>

#include <string>

#include "battle_ui/voice_box.h"
#include "board/board.h"
#include "board/board_fixture.h"
#include "board/board_rows.h"
#include "board/pawn_holder.h"
#include "campaign/game_map.h"
#include "campaign/island_map.h"
#include "lua_api/lua_api.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "support/tests_dir.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"

namespace {

class ClassMethodsLua : public GameBoardTest {
 protected:
  static void TearDownTestSuite() { RemoveLuaBindings(); }
  void TearDown() override {
    links.SetPawn(gActiveLua, nullptr);
    links.SetBoard(gActiveLua, nullptr);
    links.SetGame(gActiveLua, nullptr);
    board.ClearBoard();  // before the factory deletes the units on it
    ResetBattleModelState();
    gActiveLua.ClearError();
    CurrentCorporation() = savedCorporation;
    GameBoardTest::TearDown();
  }

  Board board;
  Corporation savedCorporation;
  GameMap map;
  GameLuaLinks links;
};

// Every line the script prints is a failure.
TEST_F(ClassMethodsLua, EveryMethodAnswersAsExpected) {
  const char* const kMap[8] = {"........", "........", "........", "........",
                               "........", "........", "........", "........"};
  BuildBoardFromRows(board, kMap);
  const char* const kMechs[3] = {"PunchMech", "BulwarkMech", "LobberMech"};
  Squad squad;
  squad.name = "Squad_Test";
  for (int i = 0; i < 3; ++i) {
    Pawn* mech = gPawnFactory.CreatePawn(kMechs[i]);
    mech->SetMech();
    mech->SetId(i);
    squad.AddPawn(mech);
    board.AddPawn(mech, Point(i + 1, 1));
  }
  map.squad.SetupSquad(squad);
  Pawn* enemy = gPawnFactory.CreatePawn("Scorpion1");
  board.AddPawn(enemy, Point(5, 5));
  map.powerBar = PowerBar(4, 7);
  savedCorporation = CurrentCorporation();
  CurrentCorporation().name = "Corp_Test";
  CurrentCorporation().ceo_name = "Ceo_Name_Test";
  CurrentCorporation().ceo_personality = "CEO_Test";
  CurrentCorporation().bark_name = "Bark_Test";
  links.SetBoard(gActiveLua, &board);
  links.SetGame(gActiveLua, &map);
  links.SetPawn(gActiveLua, enemy);
  // The squad's name as the scripts see it: the current profile's name of its squad.
  ASSERT_TRUE(
      gActiveLua.LoadString("SquadNameExpected = [[" + GetCurrentSquadName(GetProfile("")) + "]]"));

  testing::internal::CaptureStdout();
  const bool ran = gActiveLua.LoadFile(TestsPath("/lua_api/check_helpers.lua"), true) &&
                   gActiveLua.LoadFile(TestsPath("/lua_api/class_methods.lua"), true);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(ran) << gActiveLua.GetError();
  EXPECT_EQ(out, "");
  EXPECT_EQ(gActiveLua.GetError(), "");
  // What the script left on the map: an empty armory and the mechs' weapons but the removed
  // one, no tips, one queued voice popup.
  EXPECT_EQ(map.GetItems(), "Brute_Shieldbash,Ranged_Lobber,");
  EXPECT_TRUE(map.tips.empty());
  PawnHolder holder;
  VoiceBox box;
  box.SetPawnHolder(&holder);
  box.Update();
  EXPECT_FALSE(IsVoiceQueued());
  EXPECT_EQ(box.current.text, "Line");
  ClearVoiceQueue();
}

// Every bound class's __init called with a non-object, and every operator with a non-object on
// the left, raise Lua errors: once a null object inside the binding library (a crash).
TEST_F(ClassMethodsLua, BoundClassesRaiseErrorsForNonObjects) {
  testing::internal::CaptureStdout();
  const bool ran = gActiveLua.LoadFile(TestsPath("/lua_api/check_helpers.lua"), true) &&
                   gActiveLua.LoadFile(TestsPath("/lua_api/bound_classes_check.lua"), true);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(ran) << gActiveLua.GetError();
  EXPECT_EQ(out, "");
  EXPECT_GE(gActiveLua.GetInt("BOUND_CLASSES_SEEN", 0), 30);
}

}  // namespace
