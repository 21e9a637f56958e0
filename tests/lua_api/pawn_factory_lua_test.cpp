// Scripts make units through the one factory.
#include <gtest/gtest.h>

#include "lua_api/lua_api.h"
#include "script/lua_env.h"
#include "support/script_error_log.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"

namespace {

TEST(PawnFactoryLua, ScriptsCreateUnitsOfATypeAndATeam) {
  InstallLuaBindings();
  testing::internal::CaptureStdout();
  const bool failed = gActiveLua.L() ? !gActiveLua.Restart() : gActiveLua.Init();
  DiscardCapturedStdout();
  ASSERT_FALSE(failed) << gActiveLua.GetError();
  // The first call names no team and the second passes 1; the C++ checks below expect an enemy and
  // a player unit.
  EXPECT_EQ(gActiveLua.RunString(R"(
    local enemy = PAWN_FACTORY:CreatePawn("Scorpion1")
    assert(enemy ~= nil, "no unit")
    local player = PAWN_FACTORY:CreatePawn("Scorpion1", 1)
    assert(player ~= nil and player ~= enemy, "no second unit")
  )"),
            "");
  // The list keeps the order of creation, and the count of two requires that the factory held no
  // units beforehand.
  const std::vector<Pawn*>& made = gPawnFactory.GetPawns();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->GetTeam(), TEAM_ENEMY);
  EXPECT_EQ(made[1]->GetTeam(), TEAM_PLAYER);
  EXPECT_EQ(made[1]->GetType(), "Scorpion1");
  // The empty list spares no unit, so the shared factory keeps nothing for later tests.
  gPawnFactory.DeletePawnsExcept({});
  RemoveLuaBindings();
}

}  // namespace
