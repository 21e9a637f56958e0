// Units changing their tiles: walks and their step timer, pushes and the bumps of a blocked
// push, leaps, lunges, falls, guards, and what an injured unit loses on the way. The sound
// system runs on the recording back end; the tips and voice lines go to
// recording fakes, the achievements to the progress record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "app/frame_timer.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_fixture.h"
#include "board/board_rows.h"
#include "board/tip_link.h"
#include "board/voice_link.h"
#include "platform/sound_studio.h"
#include "progress/achievements.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "support/script_error_log.h"
#include "ui/gamepad.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// Tips as "key point [forced]", voice lines as "event unit unit2 extra".
class RecordingLinks : public TipLink, public VoiceLink {
 public:
  // A forced tip gets a suffix, so a test that compares the whole line also checks that the tip
  // was not forced.
  void ShowTutorialTip(const std::string& key, Point at, bool force) override {
    tips.push_back(key + " " + at.GetString() + (force ? " forced" : ""));
  }
  // The numbers are written as they arrive: a line for unit 5 with -1 for the other two arguments
  // reads "Mech_Warp 5 -1 -1".
  void TriggerVoiceEvent(const std::string& event, int unit, int unit2, int extra) override {
    voices.push_back(event + " " + std::to_string(unit) + " " + std::to_string(unit2) + " " +
                     std::to_string(extra));
  }
  std::vector<std::string> tips;
  std::vector<std::string> voices;
};

using Trackers = std::map<std::string, int>;

// The game's classes are bound: units hold weapons whose scripts build effects.
class Movement : public GameBoardTest {
 protected:
  // The script bindings are removed first, while what the base class set up for the suite is still
  // in place.
  static void TearDownTestSuite() {
    RemoveLuaBindings();
    GameBoardTest::TearDownTestSuite();
  }
  // The order matters for sound: the old state is dropped, the recording back end is put in place,
  // and then InitSound starts on it. The log is emptied afterwards so that a test sees none of the
  // lines from starting up. A speed of 500 gives the 80 ms walk step on which the frame counts
  // below rest.
  void SetUp() override {
    GameBoardTest::SetUp();
    ResetSoundState();
    ASSERT_TRUE(studio::UseBackEnd(std::make_unique<studio::RecordingBackEnd>()));
    testing::internal::CaptureStdout();
    InitSound();
    DiscardCapturedStdout();
    Sound().debugLog.clear();
    // One object serves both links. It is a member of the fixture, which is why TearDown has to
    // reset the links before the fixture is destroyed.
    EngineLink<TipLink>::Install(&links);
    EngineLink<VoiceLink>::Install(&links);
    SetSetting("speed", 500);
    FrameTimer::Reset();
    const char* const kOpen[8] = {"........", "........", "........", "........",
                                  "........", "........", "........", "........"};
    BuildBoardFromRows(board, kOpen);
  }
  void TearDown() override {
    ResetEngineLinks();
    ResetSoundState();
    GameBoardTest::TearDown();
  }

  // The sounds asked for since the last call, in order.
  std::vector<std::string> Sounds() {
    // Reading empties the log. Tests also call this and ignore the result, to drop the sounds of
    // their preparation before the step they want to check.
    std::vector<std::string> lines = Sound().debugLog;
    Sound().debugLog.clear();
    return lines;
  }
  // Frames of 1/32 s, each updating the unit.
  void Run(Pawn* pawn, int frames) {
    // The clock moves 31.25 ms per frame and carries on from the previous call. Nothing but the
    // given unit is updated, so effects that need the board's own update do not happen here.
    for (int i = 0; i < frames; ++i) {
      clock_ += 1000.0 / 32.0;
      FrameTimer::UpdateAt(clock_, clock_);
      pawn->Update();
    }
  }
  // Updates until the unit is no longer busy; the frames that took.
  int RunUntilIdle(Pawn* pawn) {
    // Returns 0 for a unit that is idle at the start. The limit of 1000 frames ends the wait for a
    // unit that stays busy, so the checks after it fail instead of the test hanging.
    int frames = 0;
    while (pawn->IsBusy() && frames < 1000) {
      Run(pawn, 1);
      ++frames;
    }
    return frames;
  }
  // The unit is made but not placed; the caller adds it to the board it wants.
  Pawn* Enemy(const std::string& type = "Scorpion1", int health = 2) {
    Pawn* p = Make(type, TEAM_ENEMY, health);
    return p;
  }

  Board board;
  RecordingLinks links;
  double clock_ = 0.0;
};

// Whatever stands in the way, the pushed unit ends on its own tile with 2 of its 3 health. A
// blocking unit loses a point too, and a wall breaks.
TEST_F(Movement, BlockedPushesBumpBothSidesAndTheUnitStays) {
  struct Case {
    const char* what;
    int blockerTerrain;
    bool unit;
    bool wall;
  };
  const Case cases[] = {{"mountain", TERRAIN_MOUNTAIN, false, false},
                        {"building", TERRAIN_BUILDING, false, false},
                        {"standing unit", TERRAIN_ROAD, true, false},
                        {"wall facing it", TERRAIN_ROAD, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets a board of its own, so no unit, wall or mountain is carried over to the next.
    Board local;
    const char* const kOpen[8] = {"........", "........", "........", "........",
                                  "........", "........", "........", "........"};
    BuildBoardFromRows(local, kOpen);
    local.GetSpace(4, 3).state.terrain = c.blockerTerrain;
    Pawn* blocker = nullptr;
    if (c.unit) {
      blocker = Enemy("Beetle1", 3);
      local.AddPawn(blocker, Point(4, 3));
    }
    // The wall is set on the right side of (3, 3). Both that side and the left side of (4, 3) are
    // checked after the bump, since the two tiles share it.
    if (c.wall) local.SetWall(true, Point(3, 3), DIR_RIGHT);
    Pawn* pushed = Enemy("Scorpion1", 3);
    local.AddPawn(pushed, Point(3, 3));
    Sounds();
    links.tips.clear();

    pushed->Push(DIR_RIGHT);
    EXPECT_TRUE(pushed->IsPushBlocked(DIR_RIGHT));
    // The sound of being moved comes with the push itself; the two impacts follow when the slide
    // reaches the obstacle.
    EXPECT_THAT(Sounds(), ElementsAre("/enemy/shared/moved"));
    RunUntilIdle(pushed);
    EXPECT_EQ(pushed->GetSpace(), Point(3, 3));
    EXPECT_EQ(local.GetPawn(Point(3, 3)), pushed);
    EXPECT_EQ(pushed->state.health.GetValue(), 2);
    if (blocker) {
      EXPECT_EQ(blocker->state.health.GetValue(), 2);
    }
    EXPECT_FALSE(local.GetSpace(3, 3).HasWall(DIR_RIGHT));
    EXPECT_FALSE(local.GetSpace(4, 3).HasWall(DIR_LEFT));
    const std::vector<std::string> sounds = Sounds();
    // Fatal on purpose, because the first two entries are read below.
    ASSERT_GE(sounds.size(), 2u) << testing::PrintToString(sounds);
    // rfind with position 0 tests for a prefix. The logged line may go on after the event name
    // with the impact index, which depends on the material.
    EXPECT_EQ(sounds[0].rfind("/impact/general", 0), 0u);
    EXPECT_EQ(sounds[1].rfind("/impact/general", 0), 0u);
    EXPECT_THAT(links.tips, Contains("Tutorial_PushDamage " + Point(3, 3).GetString()));
  }
}

TEST_F(Movement, AOneHealthUnitDiesOfTheBumpWithItsTip) {
  // DIR_UP lowers y, so from (3, 3) the unit runs into (3, 2).
  board.GetSpace(3, 2).state.terrain = TERRAIN_MOUNTAIN;
  Pawn* pushed = Enemy("Scorpion1", 1);
  board.AddPawn(pushed, Point(3, 3));
  // The push came from the mountain's tile.
  LastAction action;
  action.pawn = 0;
  action.origin = Point(3, 2);
  GameEventLog::SetLastAction(action);
  pushed->Push(DIR_UP);
  RunUntilIdle(pushed);
  EXPECT_TRUE(pushed->IsDead());
  // The list must hold this tip and no other, so a deadly bump shows the death tip in place of the
  // damage tip.
  EXPECT_THAT(links.tips, ElementsAre("Tutorial_PushDeath " + Point(3, 3).GetString()));
  EXPECT_EQ(
      GetTrackers(),
      (Trackers{
          {"Archive_B_3", 1}, {"Pinnacle_A_1", 1}, {"Pinnacle_B_3", 1}, {"Squad_Bomber_2", 1}}))
      << "the bump's achievements, the death's and its tracker";
}

// The request list keeps the order of the calls. The insect impact of the pushed unit comes first
// and the metal one of the mech second, which shows whose bump is handled first.
TEST_F(Movement, ThePushedUnitsBumpComesBeforeTheBlockersAndSoundsUseEachTilesMaterial) {
  Pawn* pushed = Enemy("Scorpion1", 3);
  Pawn* blocker = Mech();
  board.AddPawn(pushed, Point(3, 3));
  board.AddPawn(blocker, Point(3, 4));
  Sounds();
  pushed->Push(DIR_DOWN);
  RunUntilIdle(pushed);
  std::vector<int> materials;
  // Sounds() does not empty this list, so finding exactly two entries also means that nothing
  // earlier in the test asked for the event.
  for (const SoundRequest& r : Sound().requests["event:/impact/general"]) {
    EXPECT_EQ(r.param, "impact_index");
    materials.push_back(r.value);
  }
  EXPECT_THAT(materials, ElementsAre(IMPACT_INSECT, IMPACT_METAL));
  EXPECT_EQ(blocker->state.health.GetValue(), 2);
  EXPECT_EQ(pushed->state.health.GetValue(), 2);
}

TEST_F(Movement, AFreePushMovesTheUnitAndItsQueuedShotOneTile) {
  Pawn* pushed = Enemy();
  board.AddPawn(pushed, Point(3, 3));
  pushed->Push(DIR_LEFT);
  EXPECT_TRUE(pushed->IsBusy());
  // The unit keeps its old tile while it slides and changes it at the end. Both the unit's own
  // position and the board's lookup are checked afterwards, as the two have to agree.
  EXPECT_EQ(pushed->GetSpace(), Point(3, 3));
  RunUntilIdle(pushed);
  EXPECT_EQ(pushed->GetSpace(), Point(2, 3));
  EXPECT_EQ(board.GetPawn(Point(2, 3)), pushed);
  EXPECT_FALSE(board.IsPawnSpace(Point(3, 3)));
  EXPECT_EQ(pushed->state.health.GetValue(), 2);
}

// At x = 0 a push to the left has no tile to go to: no slide, no sound and no damage. The enemy's
// push is still counted once in the tracker, whereas the mech's push off the lower edge leaves
// that count at 1.
TEST_F(Movement, PushesOffTheBoardDoNothingButEnemiesStillCount) {
  Pawn* enemy = Enemy();
  board.AddPawn(enemy, Point(0, 3));
  Sounds();
  enemy->Push(DIR_LEFT);
  EXPECT_FALSE(enemy->IsBusy());
  EXPECT_THAT(Sounds(), IsEmpty());
  EXPECT_EQ(enemy->GetSpace(), Point(0, 3));
  EXPECT_EQ(enemy->state.health.GetValue(), 2);
  EXPECT_EQ(GetTrackers(), (Trackers{{"Archive_B_3", 1}}));
  Pawn* mech = Mech();
  board.AddPawn(mech, Point(7, 7));
  mech->Push(DIR_DOWN);
  EXPECT_EQ(GetTrackers(), (Trackers{{"Archive_B_3", 1}}));
  // No direction, no push.
  mech->Push(DIR_NONE);
  EXPECT_FALSE(mech->IsBusy());
}

// Walking from (0, 0) to (4, 0) enters four tiles, so 6 health becomes 2. The push to (4, 1)
// enters one more and leaves 1. The starting tile costs nothing.
TEST_F(Movement, InjuredUnitsLoseAPointPerTileEntered) {
  Pawn* walker = Mech();
  walker->state.health = ValueBar(6);
  walker->SetMoveSpeed(4);
  board.AddPawn(walker, Point(0, 0));
  walker->state.bInjured = true;
  ASSERT_EQ(walker->state.health.GetValue(), 6);
  ASSERT_TRUE(walker->Move(Point(4, 0)));
  RunUntilIdle(walker);
  EXPECT_EQ(walker->GetSpace(), Point(4, 0));
  EXPECT_EQ(walker->state.health.GetValue(), 2);

  walker->Push(DIR_DOWN);
  RunUntilIdle(walker);
  EXPECT_EQ(walker->GetSpace(), Point(4, 1));
  EXPECT_EQ(walker->state.health.GetValue(), 1);
  // Trial moves never hurt.
  walker->MoveToSpace(Point(5, 1), true);
  EXPECT_EQ(walker->state.health.GetValue(), 1);
}

TEST_F(Movement, EnemiesStayBusyOneIntervalAfterTheirWalkPlayersDoNot) {
  struct Case {
    int team;
    bool busyAfter;
  };
  for (const Case c : {Case{TEAM_ENEMY, true}, Case{TEAM_PLAYER, false}}) {
    SCOPED_TRACE(c.team);
    Pawn* walker = Make("Scorpion1", c.team);
    walker->SetMoveSpeed(3);
    // The team number serves as the column, so the second walker does not meet the first, which is
    // still on the board.
    const Point start(c.team, 5);
    board.AddPawn(walker, start);
    ASSERT_TRUE(walker->Move(Point(start.x, 7)));
    // Move takes one step before any frame has run; just the second step to y = 7 waits for the
    // timer.
    EXPECT_EQ(walker->GetSpace(), Point(start.x, 6)) << "the first step is taken at once";
    int frames = 0;
    while (walker->GetSpace() != Point(start.x, 7) && frames < 100) {
      Run(walker, 1);
      ++frames;
    }
    // 80 ms at the default speed: three frames of 1/32 s.
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(walker->IsBusy(), c.busyAfter);
    // After arriving, the enemy waits out one more 80 ms interval, again three frames of 31.25 ms,
    // while the player's unit is idle at once.
    EXPECT_EQ(RunUntilIdle(walker), c.busyAfter ? 3 : 0);
  }
}

// The step takes 130 ms at speed 0 and 80 ms at 500, and a setting of 900 makes it no shorter.
TEST_F(Movement, TheWalkStepFollowsTheSpeedSetting) {
  for (auto [speed, ms] : {std::pair{500, 80}, std::pair{0, 130}, std::pair{900, 80}}) {
    SetSetting("speed", speed);
    EXPECT_EQ(Pawn::GetWalkInterval(), ms) << speed;
  }
}

// The first Fall leaves a flyer's deathState at 5. Once it is frozen the same call sets 2, starts
// the tracker and plays the sound. A later Fall(4) must change nothing, or a unit already falling
// would start over.
TEST_F(Movement, FlyersDoNotFallUnlessFrozenAndAFallingUnitFallsOnce) {
  Pawn* flyer = Enemy("Hornet1");
  board.AddPawn(flyer, Point(2, 2));
  Sounds();
  flyer->Fall(2);
  EXPECT_EQ(flyer->deathState, 5);
  EXPECT_THAT(Sounds(), IsEmpty());
  flyer->state.bFrozen = true;
  flyer->Fall(2);
  EXPECT_EQ(flyer->deathState, 2);
  EXPECT_TRUE(flyer->deathTracker.active);
  EXPECT_THAT(Sounds(), ElementsAre("/enemy/shared/fall"));
  EXPECT_EQ(GetTrackers(), (Trackers{{"Squad_Cataclysm_2", 1}}));
  flyer->Fall(4);
  EXPECT_THAT(Sounds(), IsEmpty());
  EXPECT_EQ(flyer->deathState, 2);
}

// SetProgress puts a slide at a chosen point without running frames, so the drawn offset can be
// compared exactly. A blocked push covers 0.75 of the way to the next tile, a free one all of it
// and a melee lunge 0.65.
TEST_F(Movement, PushSlidesReachTheirShareOfTheTileOffset) {
  board.GetSpace(4, 3).state.terrain = TERRAIN_MOUNTAIN;
  Pawn* pushed = Enemy();
  board.AddPawn(pushed, Point(3, 3));
  pushed->Push(DIR_RIGHT);
  pushed->pushTracker.SetProgress(1.0f);
  // The exact value is (21, 15.75); the fraction is cut off, not rounded.
  EXPECT_EQ(pushed->GetPushOffset(), Point(21, 15));  // 0.75 of (28, 21)
  pushed->pushTracker.Stop(false);

  Pawn* free = Enemy();
  board.AddPawn(free, Point(5, 5));
  free->Push(DIR_UP);
  free->pushTracker.SetProgress(1.0f);
  EXPECT_EQ(free->GetPushOffset(), Point(28, -21));
  free->pushTracker.SetProgress(0.5f);
  // Half of -21 is -10.5, which is cut toward zero to -10 and not lowered to -11.
  EXPECT_EQ(free->GetPushOffset(), Point(14, -10));

  Pawn* striker = Enemy();
  board.AddPawn(striker, Point(1, 1));
  SpaceDamage hit(Point(1, 2), 1);
  hit.iMoveKind = MOVE_MELEE;
  // The direction follows from the two tiles: a target at (1, 2) seen from (1, 1) lies below.
  striker->StartMelee(hit);
  EXPECT_EQ(striker->pushDir, DIR_DOWN);
  striker->pushTracker.SetProgress(1.0f);
  EXPECT_EQ(striker->GetPushOffset(), Point(-18, 13));  // 0.65 of (28, 21)
  EXPECT_FLOAT_EQ(striker->pushTracker.duration, 0.15f);
  RunUntilIdle(striker);
  // A lunge uses the push slide but ends where it began, and its move effect goes back to plain.
  EXPECT_EQ(striker->GetSpace(), Point(1, 1));
  EXPECT_EQ(striker->moveEffect.iMoveKind, MOVE_PLAIN);
}

TEST_F(Movement, JumpersLeapAndDefaultFactionEnemiesGetTheLeaperLanding) {
  Pawn* leaper = Enemy("Leaper1");
  leaper->SetMoveSpeed(4);
  board.AddPawn(leaper, Point(1, 1));
  board.GetSpace(4, 1).state.terrain = TERRAIN_WATER;
  Sounds();
  leaper->Leap({Point(1, 1), Point(4, 1)}, true, "");
  // The tile changes as soon as the leap starts, while the projectile still carries the drawn unit
  // through the air. Code that needs the landing has to wait until the unit is idle.
  EXPECT_EQ(leaper->GetSpace(), Point(4, 1));
  EXPECT_TRUE(leaper->projectile.IsInFlight());
  EXPECT_TRUE(leaper->projectile.IsArc());
  EXPECT_EQ(leaper->projectile.GetImpactSound().event, "/enemy/leaper_1/land");
  // The impact value comes from the tile it lands on, here the water at (4, 1), and shows up at
  // the end of the logged line below.
  EXPECT_EQ(leaper->projectile.GetImpactSound().value, IMPACT_WATER);
  EXPECT_TRUE(leaper->IsBusy());
  RunUntilIdle(leaper);
  EXPECT_THAT(Sounds(), ElementsAre("/enemy/leaper_1/land, Impact Index: water (7)"));

  // Its own move plays its move sound and lands with its own landing sound.
  leaper->SetActive(true);
  ASSERT_TRUE(leaper->Move(Point(4, 4)));
  EXPECT_EQ(leaper->projectile.GetImpactSound().event, "/enemy/leaper_1/land");
  // No frame has run since Move, so the landing sound is not in the log yet.
  EXPECT_THAT(Sounds(), ElementsAre("/enemy/leaper_1/move"));
  EXPECT_EQ(leaper->GetSpace(), Point(4, 4));
}

// A guarding unit refuses one forced move of whatever kind, stays on its tile and loses the guard
// by doing so. The last argument of ForceMove tells a forced move from the unit's own.
TEST_F(Movement, GuardingUnitsResistForcedMovesAndLoseTheirGuard) {
  Pawn* wall = Enemy("Wall");
  board.AddPawn(wall, Point(2, 2));
  ASSERT_TRUE(wall->IsGuarding());
  wall->GuardPawn(true);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(wall->ForceMove({Point(2, 2), Point(2, 3)}, false));
  // Compared letter for letter with what ForceMove prints, so the two texts have to change
  // together.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Did not move becaue I was guarding\n");
  EXPECT_FALSE(wall->state.bGuard);
  EXPECT_EQ(wall->GetSpace(), Point(2, 2));

  // The unary plus turns each lambda into a plain function pointer. Without it the three would
  // have different types and the braced list could not be looped over.
  for (auto move : {+[](Pawn* p) { p->Push(DIR_DOWN); },
                    +[](Pawn* p) {
                      p->Leap({Point(2, 2), Point(5, 5)}, false, "");
                    },
                    +[](Pawn* p) {
                      p->Charge({Point(2, 2), Point(2, 6)}, false, "");
                    }}) {
    // The guard is renewed for each kind of move, since resisting the previous one used it up.
    wall->GuardPawn(true);
    move(wall);
    EXPECT_FALSE(wall->state.bGuard);
    EXPECT_FALSE(wall->IsBusy());
    EXPECT_EQ(wall->GetSpace(), Point(2, 2));
  }
  // Its own moves are not resisted.
  EXPECT_TRUE(wall->ForceMove({Point(2, 2), Point(2, 3)}, true));
  EXPECT_EQ(wall->GetSpace(), Point(2, 3));
}

TEST_F(Movement, MoveBudgetsAndReachableMarks) {
  Pawn* mech = Mech();
  mech->SetMoveSpeed(3);
  board.AddPawn(mech, Point(3, 3));
  EXPECT_EQ(mech->GetMoveSpeed(), 3);
  mech->iBonusShift = 1;
  // With iBonusShift set the budget is 1 in place of the usual 3, and a unit without power has 0.
  EXPECT_EQ(mech->GetMoveSpeed(), 1);
  mech->iBonusShift = 0;
  mech->SetPowered(false);
  EXPECT_EQ(mech->GetMoveSpeed(), 0);
  mech->SetPowered(true);

  board.GetSpace(3, 1).state.terrain = TERRAIN_WATER;
  // With 3 moves from (3, 3) the tile (6, 3) is just in reach and (7, 3) is one too far. The water
  // at (3, 1) is near enough but stays unmarked, and so does the tile the mech stands on.
  mech->MarkReachableSpaces(Point(3, 3));
  const GL_Color green(100, 220, 100, 0.25f);
  EXPECT_TRUE(IsSameColor(board.GetSpace(3, 2).tileColor, green));
  EXPECT_TRUE(IsSameColor(board.GetSpace(6, 3).tileColor, green));
  EXPECT_FLOAT_EQ(board.GetSpace(6, 3).tileColor.a, 0.25f);
  EXPECT_FALSE(IsSameColor(board.GetSpace(3, 3).tileColor, green));
  EXPECT_FALSE(IsSameColor(board.GetSpace(3, 1).tileColor, green));
  EXPECT_FALSE(IsSameColor(board.GetSpace(7, 3).tileColor, green));
}

// The target is mirrored across the unit: it stands at y = 2 and aims at y = 3, so after the flip
// it aims at y = 1. The unit does not slide, and the tracker that counts pushes of enemies stays
// empty.
TEST_F(Movement, FlipsMirrorTheQueuedShotInsteadOfPushing) {
  Pawn* enemy = Enemy();
  board.AddPawn(enemy, Point(3, 2));
  enemy->AddWeapon("ScorpionAtk1");
  // The scorpion announces its strike on the tile below it.
  ASSERT_EQ(enemy->UseSkill(Point(3, 3), 0), 1);
  ASSERT_TRUE(enemy->HasQueuedShot());
  ASSERT_EQ(enemy->GetQueuedTarget(), Point(3, 3));
  enemy->Push(DIR_FLIP);
  EXPECT_FALSE(enemy->IsBusy());
  EXPECT_EQ(enemy->GetSpace(), Point(3, 2));
  EXPECT_EQ(enemy->GetQueuedTarget(), Point(3, 1)) << "the strike now faces the other way";
  EXPECT_TRUE(enemy->HasQueuedShot());
  EXPECT_THAT(GetTrackers(), IsEmpty());
}

TEST_F(Movement, WarpingOutPlaysItsSoundAndVoiceLine) {
  Pawn* mech = Mech();
  board.AddPawn(mech, Point(1, 1));
  Sounds();
  mech->WarpAway("Mech_Warp");
  EXPECT_THAT(Sounds(), ElementsAre("/props/final_mech_warp"));
  EXPECT_THAT(links.voices, ElementsAre("Mech_Warp " + std::to_string(mech->GetId()) + " -1 -1"));
  // At zero health the same call makes no sound.
  mech->state.health.SetValue(0);
  mech->WarpAway("Mech_Warp");
  EXPECT_THAT(Sounds(), IsEmpty());
}

TEST_F(Movement, MassiveUnitsWadeAndSplashAtTheEndOfTheirWalk) {
  Pawn* titan = Mech("TitanMech");
  titan->SetMoveSpeed(3);
  board.GetSpace(2, 0).state.terrain = TERRAIN_WATER;
  board.AddPawn(titan, Point(0, 0));
  ASSERT_TRUE(titan->Move(Point(2, 0)));
  // Move has already taken the first step, to (1, 0). Whatever that played is dropped here, so the
  // splash has to come from the rest of the walk, which ends in the water.
  Sounds();
  RunUntilIdle(titan);
  EXPECT_EQ(titan->GetSpace(), Point(2, 0));
  EXPECT_TRUE(titan->IsSubmerged());
  EXPECT_THAT(Sounds(), ElementsAre("/props/water_splash_small"));
}

}  // namespace

namespace {

TEST_F(Movement, UnitsAboutToDieOrLongDeadStopNoPushButCorpsesDo) {
  Pawn* pushed = Enemy("Scorpion1", 3);
  board.AddPawn(pushed, Point(3, 3));
  Pawn* doomed = Enemy("Beetle1", 2);
  board.AddPawn(doomed, Point(4, 3));
  EXPECT_TRUE(pushed->IsPushBlocked(DIR_RIGHT));
  // The preview announces 2 damage to a unit with 2 health, so it counts as gone and no longer
  // blocks. With 1 announced it would survive, and it blocks again.
  doomed->previewShown = true;
  doomed->previewBaseDamage = 2;
  EXPECT_FALSE(pushed->IsPushBlocked(DIR_RIGHT));
  doomed->previewBaseDamage = 1;
  EXPECT_TRUE(pushed->IsPushBlocked(DIR_RIGHT));
  // A tile whose preview flag is set lets the push through.
  board.GetSpace(4, 3).previewFlag = true;
  // The unit there still has a preview it would survive, so it is the tile's flag alone that opens
  // the way.
  EXPECT_FALSE(pushed->IsPushBlocked(DIR_RIGHT));

  Pawn* corpse = Mech();
  board.AddPawn(corpse, Point(3, 4));
  corpse->state.health.SetValue(0);
  ASSERT_TRUE(corpse->IsCorpse());
  // A mech at zero health leaves a corpse, and a corpse on the tile blocks like a living unit.
  EXPECT_TRUE(pushed->IsPushBlocked(DIR_DOWN));
}

TEST_F(Movement, RiftsMoveTheUnitWhenTheAnimationEndsAndChargesDashAtOnce) {
  Pawn* enemy = Enemy();
  board.AddPawn(enemy, Point(1, 1));
  enemy->QueueMoveTo(Point(6, 6));
  EXPECT_TRUE(enemy->IsBusy());
  // A queued move keeps the unit on its old tile until its animation ends, and queuedMove then
  // returns to (-1, -1). The charge below works the other way round: the tile changes at once and
  // the flight catches up.
  EXPECT_EQ(enemy->GetSpace(), Point(1, 1));
  RunUntilIdle(enemy);
  EXPECT_EQ(enemy->GetSpace(), Point(6, 6));
  EXPECT_EQ(board.GetPawn(Point(6, 6)), enemy);
  EXPECT_EQ(enemy->queuedMove, Point(-1, -1));

  enemy->Charge({Point(6, 6), Point(6, 2)}, true, "");
  EXPECT_EQ(enemy->GetSpace(), Point(6, 2));
  EXPECT_TRUE(enemy->projectile.IsInFlight());
  EXPECT_FALSE(enemy->projectile.IsArc());
  EXPECT_GT(RunUntilIdle(enemy), 1) << "the dash takes its flight time";
}

// Only the unit updates here, never the board's tiles: the push itself hands the unit to the
// terrain of the tile it arrives on.
TEST_F(Movement, AUnitPushedIntoWaterOrAChasmIsDealtWithInTheFrameItArrives) {
  struct Case {
    const char* name;
    int terrain;
    bool drowns;
    bool falls;
  };
  for (const Case& c :
       {Case{"water", TERRAIN_WATER, true, false}, Case{"chasm", TERRAIN_HOLE, false, true},
        Case{"road", TERRAIN_ROAD, false, false}}) {
    SCOPED_TRACE(c.name);
    Board local;
    const char* const kOpen[8] = {"........", "........", "........", "........",
                                  "........", "........", "........", "........"};
    BuildBoardFromRows(local, kOpen);
    local.GetSpace(4, 3).state.terrain = c.terrain;
    Pawn* pushed = Enemy("Scorpion1", 3);
    local.AddPawn(pushed, Point(3, 3));
    // The tracker is compared as a total, so the drowning in the first row must not count toward
    // the later ones.
    ResetProgressState();
    links.tips.clear();

    pushed->Push(DIR_RIGHT);
    int frames = 0;
    // Stops in the very frame in which the tile changes. Running until the unit is idle would also
    // pass if the terrain took effect some frames later.
    while (pushed->GetSpace() != Point(4, 3) && frames < 100) {
      Run(pushed, 1);
      ++frames;
    }
    ASSERT_EQ(pushed->GetSpace(), Point(4, 3)) << "the push arrived";
    EXPECT_EQ(pushed->IsDead(), c.drowns) << "drowned in the frame it arrived";
    // The two hazards end differently: in water the unit is dead in this frame, over the chasm it
    // is falling with deathState 2 but not yet dead.
    EXPECT_EQ(pushed->deathState == 2, c.falls) << "falling from the frame it arrived";
    EXPECT_EQ(GetTracker("Archive_A_1"), c.drowns ? 1 : 0);
    EXPECT_EQ(std::count(links.tips.begin(), links.tips.end(),
                         "Tutorial_Drowning " + Point(4, 3).GetString()),
              c.drowns ? 1 : 0);
  }
}

TEST_F(Movement, ALandingOnAHoleFallsAndRumbles) {
  Pawn* leaper = Enemy("Leaper1");
  board.AddPawn(leaper, Point(1, 1));
  board.GetSpace(4, 1).state.terrain = TERRAIN_HOLE;
  leaper->Leap({Point(1, 1), Point(4, 1)}, true, "");
  // The unit's tile is already the hole at (4, 1), but the fall has to wait for the landing.
  EXPECT_NE(leaper->deathState, 2) << "still in the air";
  RunUntilIdle(leaper);
  EXPECT_EQ(leaper->deathState, 2) << "the unit falls";
  EXPECT_THAT(gGamepad.TakeRumbleRequests(), Contains("pawn_lands"));
}

}  // namespace
