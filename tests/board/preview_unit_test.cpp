// What a weapon tip preview asks of its units: a death that advances no achievement, and health
// refilled without the change events of the old value.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "board/death_fixture.h"
#include "progress/achievements.h"
#include "progress/progress_state.h"

namespace {

using PreviewUnit = DeathTestBase;

TEST_F(PreviewUnit, AUnitThatTracksNoAchievementsDiesWithoutAdvancingAny) {
  for (bool tracks : {true, false}) {
    SCOPED_TRACE(tracks);
    ResetProgressState();
    Pawn* enemy = Put("Scorpion1", Point(3, 3));
    EXPECT_TRUE(enemy->TracksAchievements()) << "on from the start";
    enemy->SetTracksAchievements(tracks);
    SetKiller(0, TEAM_PLAYER, "Brute_Mirrorshot");
    enemy->ApplyDamageAmount(5, DAMAGE_MODE_DIRECT);
    Settle();
    ASSERT_TRUE(enemy->IsDead());
    int counted = 0;
    for (const auto& entry : GetTrackers()) counted += entry.second;
    EXPECT_EQ(counted > 0, tracks);
    EXPECT_EQ(GetTracker("Squad_Bomber_2"), tracks ? 1 : 0);
    board.RemovePawn(enemy);
  }
}

TEST_F(PreviewUnit, ResetHealthRefillsWithoutTheOldChanges) {
  Pawn* enemy = Put("Scorpion1", Point(3, 3), TEAM_ENEMY, 4);
  enemy->ModifyHealth(-3, true, 0);
  ASSERT_EQ(enemy->GetHealth(), 1);
  ASSERT_FALSE(enemy->state.health.GetChanges().empty());
  enemy->ResetHealth();
  EXPECT_EQ(enemy->GetHealth(), 4);
  EXPECT_TRUE(enemy->state.health.GetChanges().empty());
  EXPECT_EQ(enemy->state.health.GetPending(), 0);
}

}  // namespace
