// Playing effect lists on the board: the busy state, cutting a list at a delayed step, the
// queue's delays and waiting codes, moves, melee strikes and the launch sound.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

#include "board/playback_fixture.h"
#include "skills/weapon_animation.h"
#include "support/script_error_log.h"

using ::testing::ElementsAre;

namespace {

// Plays lists of effect steps on a board and checks when each step lands and what the board
// reports meanwhile. A list runs until a step with a delay; what follows is put into a queue,
// whose entries each have a delay in a parallel list, either seconds or a code that waits for the
// board to be quiet. Damage lands at once, while shots, lunges and moves hand their work to an
// animation or a unit that finishes it in later frames. The tests read unit health, 3 at the
// start, to tell which steps have landed. The helper below builds three hits with the delay on the
// second.
SkillEffect ThreeHits(Point a, Point b, Point c, float secondDelay) {
  SkillEffect fx;
  fx.AddDamage(SpaceDamage(a, 1));
  SpaceDamage second(b, 1);
  second.fDelay = secondDelay;
  fx.AddDamage(second);
  fx.AddDamage(SpaceDamage(c, 1));
  return fx;
}

TEST_F(PlaybackTest, BusySourcesAnswerInTheirFixedOrder) {
  Pawn* unit = Put(Point(1, 1));
  Pawn* other = Put(Point(2, 2));
  // Each source, in the order the busy state tests them, with its code and its undoing.
  struct Source {
    int code;
    std::function<void()> set;
    std::function<void()> clear;
  };
  // Codes 4 and 9 each appear twice, because separate sources share them. Priority therefore
  // follows the position in this list and not the size of the code.
  const std::vector<Source> sources = {
      {8, [&] { board.weaponAnimations.push_back(CreateWeaponAnimation(SpaceDamage(), &board)); },
       [&] { board.weaponAnimations.clear(); }},
      {2, [&] { board.GetSpace(3, 3).ShowAlert("Hal Brand"); },
       [&] { board.GetSpace(3, 3).alert.Clear(); }},
      {1, [&] { unit->pushTracker.Start(0.0f); }, [&] { unit->pushTracker.Stop(false); }},
      {9, [&] { other->deathEffectPlayed = true; }, [&] { other->deathEffectPlayed = false; }},
      {6, [&] { board.AddDelay(1.0f); },
       [&] {
         // The queue and its delays are matched by index, so they have to be emptied together.
         board.effectQueue.clear();
         board.effectDelays.clear();
       }},
      {7, [&] { board.turnEffectUnits = {unit}; }, [&] { board.turnEffectUnits.clear(); }},
      {4, [&] { board.emergeIndex = 0; }, [&] { board.emergeIndex = -1; }},
      {5, [&] { board.populationTimer.Start(0.0f); }, [&] { board.populationTimer.Stop(false); }},
      {3, [&] { board.dropInUnits = {other}; }, [&] { board.dropInUnits.clear(); }},
      {4, [&] { board.emergeMarks = {Point(4, 4)}; }, [&] { board.emergeMarks.clear(); }},
      {9, [&] { board.bombTimer.Start(0.0f); }, [&] { board.bombTimer.Stop(false); }},
  };
  EXPECT_EQ(board.GetBusyState(), 0);
  EXPECT_FALSE(board.IsBusy());
  // Each source is first tried alone, which also shows that its undoing leaves nothing behind for
  // the next one.
  for (const Source& s : sources) {
    s.set();
    EXPECT_EQ(board.GetBusyState(), s.code);
    EXPECT_TRUE(board.IsBusy());
    s.clear();
    EXPECT_EQ(board.GetBusyState(), 0);
  }
  // Now all eleven are on at once. They are cleared in list order, so each reading gives the
  // strongest source still left, and the twelfth reading is 0.
  for (const Source& s : sources) s.set();
  std::vector<int> order;
  for (const Source& s : sources) {
    order.push_back(board.GetBusyState());
    s.clear();
  }
  order.push_back(board.GetBusyState());
  EXPECT_THAT(order, ElementsAre(8, 2, 1, 9, 6, 7, 4, 5, 3, 4, 9, 0));
}

TEST_F(PlaybackTest, ProjectileInFlightWinsOverAWalkingUnit) {
  Pawn* walker = Put(Point(1, 1));
  walker->pushTracker.Start(0.0f);
  SkillEffect fx;
  fx.AddProjectile(SpaceDamage(Point(5, 5), 1), "shot", NO_DELAY);
  board.PlayWeaponEffect(fx, 0);
  EXPECT_EQ(board.GetBusyState(), 8);
  EXPECT_TRUE(board.IsBoardBusyForUnits());
}

// A board cleared for a new grid drops what was flying over the old one.
TEST_F(PlaybackTest, ClearingTheBoardDropsTheAnimationsInFlight) {
  SkillEffect fx;
  fx.AddProjectile(SpaceDamage(Point(5, 5), 1), "shot", NO_DELAY);
  board.PlayWeaponEffect(fx, 0);
  ASSERT_EQ(board.GetBusyState(), 8);
  // The new grid is one column wider than the old one.
  board.SetSize(Point(board.GetSize().x + 1, board.GetSize().y));
  EXPECT_TRUE(board.weaponAnimations.empty());
  EXPECT_EQ(board.GetBusyState(), 0);
}

TEST_F(PlaybackTest, ADelayedStepSendsTheRestToTheFrontOfTheQueue) {
  Pawn* a = Put(Point(1, 1));
  Pawn* b = Put(Point(2, 2));
  Pawn* c = Put(Point(3, 3));
  board.AddDelay(5.0f);  // already waiting: the rest goes before it
  // The first two hits land at once and take a and b from 3 to 2. The second step's 0.5 s then
  // holds back the third hit, which becomes a list of its own.
  SkillEffect fx = ThreeHits(a->GetSpace(), b->GetSpace(), c->GetSpace(), 0.5f);
  fx.piOrigin = Point(0, 0);
  fx.piTarget = Point(3, 3);
  fx.iOwner = 42;
  fx.iTeam = TEAM_PLAYER;
  fx.sWeapon = "Prime_Punchmech";
  fx.launch_sound = "/weapons/launch";
  fx.impact_sound = "/impact/generic/explosion";
  fx.bDeathEffect = true;
  fx.bFirstClick = true;
  LastAction before;
  // A known earlier action is set so that any rewriting by the two parts of the death would be
  // seen.
  before.pawn = 7;
  before.action = "Brute_Tankmech";
  GameEventLog::SetLastAction(before);

  board.PlayWeaponEffect(fx, 0);
  EXPECT_TRUE(fx.effect.empty()) << "the list played is emptied";
  EXPECT_EQ(Health(a), 2);
  EXPECT_EQ(Health(b), 2);
  EXPECT_EQ(Health(c), 3);
  ASSERT_EQ(board.effectQueue.size(), 2u);
  // The remainder goes in at the front with the delay of the step that cut the list, ahead of the
  // 5 s wait that was there first.
  EXPECT_EQ(board.effectDelays, (std::vector<float>{0.5f, 5.0f}));
  const SkillEffect& rest = board.effectQueue.front();
  ASSERT_EQ(rest.effect.size(), 1u);
  EXPECT_EQ(rest.effect[0].loc, Point(3, 3));
  EXPECT_EQ(rest.piOrigin, Point(0, 0));
  EXPECT_EQ(rest.piTarget, Point(3, 3));
  EXPECT_EQ(rest.iOwner, 42);
  EXPECT_EQ(rest.iTeam, TEAM_PLAYER);
  EXPECT_EQ(rest.sWeapon, "Prime_Punchmech");
  EXPECT_EQ(rest.launch_sound, "/weapons/launch");
  EXPECT_EQ(rest.impact_sound, "/impact/generic/explosion");
  EXPECT_TRUE(rest.bDeathEffect) << "a dying unit's remainder is still its death";
  // The fields of the list are carried over to the remainder, but this one is not.
  EXPECT_FALSE(rest.bFirstClick);

  // At 1/32 s a frame, 0.5 s takes 16 frames, so after 15 the third hit is still one frame away.
  Frame(15);
  EXPECT_EQ(Health(c), 3) << "half a second is 16 frames";
  Frame();
  EXPECT_EQ(Health(c), 2);
  EXPECT_EQ(GameEventLog::GetLastAction().action, "Brute_Tankmech")
      << "neither part of a death rewrites the last action";
  EXPECT_EQ(board.effectQueue.size(), 1u);
  // It counted down meanwhile, except in the frame the rest played: entries behind the one
  // that plays wait that frame out.
  EXPECT_FLOAT_EQ(board.effectDelays[0], 5.0f - 15 * kFrame);
}

TEST_F(PlaybackTest, AListQueuedBehindMayPlayWhileTheRestWaits) {
  Pawn* c = Put(Point(3, 3));
  Pawn* d = Put(Point(4, 4));
  // The first two points are empty tiles; only the third hit, held back for 0.5 s, has a unit to
  // strike.
  board.PlayWeaponEffect(ThreeHits(Point(1, 1), Point(2, 2), c->GetSpace(), 0.5f), 0);
  SkillEffect later;
  later.AddDamage(SpaceDamage(d->GetSpace(), 1));
  // FULL_DELAY waits for a quiet board, but a board that is busy only because of its queue counts
  // as quiet here. Otherwise the waiting remainder would block this list.
  board.QueueEffect(later, FULL_DELAY);
  Frame();
  EXPECT_EQ(Health(d), 2) << "the board is only busy with its queue (6)";
  EXPECT_EQ(Health(c), 3);
  // With the frame above this makes 16, which is the 0.5 s of the remainder.
  Frame(15);
  EXPECT_EQ(Health(c), 2);
}

TEST_F(PlaybackTest, WaitingCodesHoldWhileTheBoardIsBusy) {
  Pawn* target = Put(Point(4, 4));
  Pawn* walker = Put(Point(1, 1));
  walker->pushTracker.Start(0.0f);  // busy 1 for 0.4 s
  SkillEffect fx;
  fx.AddDamage(SpaceDamage(target->GetSpace(), 1));
  // The same hit is queued twice with different codes, so the target's health tells which has
  // played: 2 after the first, 1 after both.
  board.QueueEffect(fx, PROJ_DELAY);
  board.QueueEffect(fx, FULL_DELAY);
  Frame();
  EXPECT_EQ(Health(target), 2) << "PROJ_DELAY waits only for weapon animations";
  // Four frames are 0.125 s, well inside the 0.4 s for which the walker keeps the board busy.
  Frame(3);
  EXPECT_EQ(Health(target), 2) << "FULL_DELAY waits for the unit";
  // Sixteen frames are 0.5 s, so the walker has finished and the second hit is free to play.
  Frame(12);
  EXPECT_EQ(Health(target), 1);
}

TEST_F(PlaybackTest, AnEmptyWaitDoesNotHoldBackALaterList) {
  Pawn* d = Put(Point(4, 4));
  // A delay is queued as an entry without steps, and the list queued behind it does not wait for
  // it.
  board.AddDelay(1.0f);
  SkillEffect now;
  now.AddDamage(SpaceDamage(d->GetSpace(), 1));
  board.QueueEffect(now, NO_DELAY);
  Frame();
  EXPECT_EQ(Health(d), 2);
  // That makes 31 frames, one short of the second, so the empty entry is still there.
  Frame(30);
  EXPECT_EQ(board.effectQueue.size(), 1u);
  Frame();
  EXPECT_TRUE(board.effectQueue.empty()) << "dropped after one second";
  EXPECT_TRUE(board.effectDelays.empty());
}

TEST_F(PlaybackTest, MeleeStepsGoToTheAttackerOrApplyAtOnce) {
  Pawn* attacker = Put(Point(1, 1));
  Pawn* victim = Put(Point(1, 2));
  SkillEffect fx;
  fx.AddMelee(attacker->GetSpace(), SpaceDamage(victim->GetSpace(), 1), NO_DELAY);
  testing::internal::CaptureStdout();
  board.PlayWeaponEffect(fx, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(attacker->IsPushRunning()) << "the attacker lunges";
  // The hit is stored with the attacker and not applied by the board, so it depends on the lunge
  // running to its end.
  EXPECT_EQ(attacker->moveEffect.loc, victim->GetSpace());
  EXPECT_EQ(Health(victim), 3) << "the lunge applies it when it ends";

  SkillEffect orphan;
  // No unit stands at (6, 6) to lunge, so the board prints a message and applies the hit itself at
  // once.
  orphan.AddMelee(Point(6, 6), SpaceDamage(victim->GetSpace(), 1), NO_DELAY);
  testing::internal::CaptureStdout();
  board.PlayWeaponEffect(orphan, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "COULD NOT FIND UNIT FOR MELEE ATTACK?\n");
  // Only this hit has landed, from 3 to 2; no frame has run, so the first lunge has not ended yet.
  EXPECT_EQ(Health(victim), 2);
}

// A walk has begun: the unit left row 1 or has steps left to take.
bool Walking(const Pawn& u, int x) { return u.GetSpace() != Point(x, 1) || !u.movePath.empty(); }

TEST_F(PlaybackTest, MoveStepsStartTheMoveOfTheUnitAtThePathStart) {
  // Each case moves its own unit down its own column, from row 1 towards row 5.
  struct Case {
    const char* name;
    int kind;
    bool fromOrigin;
    std::function<bool(const Pawn&, int x)> started;
  };
  const std::vector<Case> cases = {
      {"walk", MOVE_PLAIN, true, Walking},
      {"pushed walk", MOVE_PLAIN, false, Walking},
      {"leap", MOVE_LEAP, true,
       [](const Pawn& u, int x) { return u.GetSpace() == Point(x, 5) && u.IsProjectileRunning(); }},
      {"charge", MOVE_CHARGE, false,
       [](const Pawn& u, int x) { return u.GetSpace() == Point(x, 5) && u.IsProjectileRunning(); }},
      {"teleport", MOVE_TELEPORT, true,
       [](const Pawn& u, int x) { return u.queuedMove == Point(x, 5); }},
      {"burrow", MOVE_BURROW, true,
       [](const Pawn& u, int x) { return u.burrowTarget == Point(x, 5); }},
  };
  // The index doubles as the column, which keeps the movers out of each other's way on one board.
  for (int x = 0; x < static_cast<int>(cases.size()); ++x) {
    const Case& c = cases[x];
    SCOPED_TRACE(c.name);
    Pawn* mover = Put(Point(x, 1));
    SkillEffect fx;
    // An origin of (7, 7) lies away from the mover, so those cases show that the unit is found by
    // the start of the path and not by the origin of the list.
    fx.piOrigin = c.fromOrigin ? Point(x, 1) : Point(7, 7);
    SpaceDamage step(Point(x, 5));
    step.movePath = {Point(x, 1), Point(x, 3), Point(x, 5)};
    step.iMoveKind = c.kind;
    fx.AddDamage(step);
    board.PlayWeaponEffect(fx, 0);
    // No frame is run in between: the move has to be under way as soon as the list is played.
    EXPECT_TRUE(c.started(*mover, x));
  }

  SkillEffect stray;
  stray.AddMove({Point(6, 6), Point(6, 7)}, NO_DELAY);
  testing::internal::CaptureStdout();
  board.PlayWeaponEffect(stray, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Attempted move skill without a target pawn, double check the path returned by "
            "GetSkillEffect correctly starts at a pawn location");
}

TEST_F(PlaybackTest, LaunchSoundPlaysOnlyWhenAskedAndNamed) {
  Sound().initialised = true;
  Put(Point(2, 2));
  struct Case {
    int play;
    std::string sound;
    bool heard;
  };
  for (const Case& c : std::vector<Case>{{0, "/weapons/launch", false},
                                         {1, "default", false},
                                         {1, "", false},
                                         {1, "/weapons/launch", true}}) {
    SCOPED_TRACE(std::to_string(c.play) + " " + c.sound);
    // Requests pile up, so without this a sound from one case could be counted in the next.
    Sound().requests.clear();
    SkillEffect fx;
    fx.launch_sound = c.sound;
    // There is no attacker at (6, 6), so the hit applies at once and prints its message, which is
    // captured to keep it out of the test's output.
    fx.AddMelee(Point(6, 6), SpaceDamage(Point(2, 2), 1), NO_DELAY);
    testing::internal::CaptureStdout();
    board.PlayWeaponEffect(fx, c.play);
    DiscardCapturedStdout();
    const auto it = Sound().requests.find("event:/weapons/launch");
    ASSERT_EQ(it != Sound().requests.end(), c.heard);
    if (c.heard) {
      // The sound is sent with one parameter that tells it what was struck, taken from the tile of
      // the hit.
      EXPECT_EQ(it->second.front().param, "impact_index");
      EXPECT_EQ(it->second.front().value, board.GetImpactType(Point(2, 2)));
    }
  }
}

TEST_F(PlaybackTest, ProjectileStepsLandAfterTheirFlightWithTheirImpactSound) {
  Sound().initialised = true;
  Pawn* target = Put(Point(5, 5));
  SkillEffect fx;
  fx.impact_sound = "/impact/generic/explosion";
  fx.AddArtillery(Point(1, 5), SpaceDamage(target->GetSpace(), 2), "shell", NO_DELAY);
  board.PlayWeaponEffect(fx, 0);
  ASSERT_EQ(board.weaponAnimations.size(), 1u);
  EXPECT_EQ(Health(target), 3);
  // The loop ends when the hit lands, when the animation is gone or after 400 frames, whichever
  // comes first.
  for (int i = 0; i < 400 && !board.weaponAnimations.empty() && Health(target) == 3; ++i) Frame();
  EXPECT_EQ(Health(target), 1) << "landed";
  const auto& requests = Sound().requests["event:/impact/generic/explosion"];
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].param, "impact_index");
  // The target tile holds a unit, so the sound gets the unit's material.
  EXPECT_EQ(requests[0].value, target->GetImpactMaterial());
  Frame();
  // The animation outlives its landing by up to one frame, since it is removed in an update.
  EXPECT_TRUE(board.weaponAnimations.empty()) << "a landed animation is deleted";
}

TEST_F(PlaybackTest, TheLastActionPointsAtTheTargetOrTheFirstEnragedUnit) {
  Pawn* mech = Put(Point(1, 1), TEAM_PLAYER);
  Put(Point(4, 4));
  SkillEffect fx;
  fx.iOwner = mech->GetId();
  fx.iTeam = TEAM_PLAYER;
  fx.sWeapon = "Prime_Punchmech";
  fx.piOrigin = Point(1, 1);
  fx.piTarget = Point(2, 2);
  // Steps of 0 damage leave the units as they are, so only the record of the action matters here.
  fx.AddDamage(SpaceDamage(Point(3, 3), 0));
  fx.AddDamage(SpaceDamage(Point(4, 4), 0));
  board.PlayWeaponEffect(fx, 0);
  LastAction action = GameEventLog::GetLastAction();
  EXPECT_EQ(action.pawn, mech->GetId());
  EXPECT_EQ(action.pawnType, "PunchMech");
  EXPECT_EQ(action.action, "Prime_Punchmech");
  // The target is the aimed point of the list, although no step strikes it.
  EXPECT_EQ(action.target, Point(2, 2));

  GameEventLog::ResetLastAction();
  SkillEffect enrage = SkillEffect();
  enrage.sWeapon = "Brute_TC_Enrage";
  enrage.iOwner = mech->GetId();
  enrage.piTarget = Point(2, 2);
  enrage.AddDamage(SpaceDamage(Point(3, 3), 0));
  enrage.AddDamage(SpaceDamage(Point(4, 4), 0));
  board.PlayWeaponEffect(enrage, 0);
  // For this weapon the aimed point (2, 2) is passed over. The step at (3, 3) finds no unit, so
  // the one at (4, 4) is the first that does.
  EXPECT_EQ(GameEventLog::GetLastAction().target, Point(4, 4));

  SkillEffect death;
  death.bDeathEffect = true;
  death.sWeapon = "Death";
  board.PlayWeaponEffect(death, 0);
  EXPECT_EQ(GameEventLog::GetLastAction().action, "Brute_TC_Enrage") << "deaths are not actions";
}

TEST_F(PlaybackTest, TurnEffectsRunEveryPhaseOneUnitAFrameFromTheBack) {
  Pawn* first = Put(Point(1, 1), TEAM_PLAYER);
  Pawn* second = Put(Point(2, 2));
  first->state.bOnFire = second->state.bOnFire = true;
  board.StartTurnEffects();
  // The list is built in reverse and worked off from its back, so the unit put on the board first
  // is handled first.
  EXPECT_THAT(board.turnEffectUnits, ElementsAre(second, first));
  // Phase 0 uses up two frames, one for each unit, and the third frame begins phase 1 with the
  // first unit.
  Frame(3);
  EXPECT_EQ(board.turnEffectPhase, 1) << "phase 0 took a frame per unit";
  EXPECT_EQ(Health(first), 2) << "the first unit from the back burns first";
  EXPECT_EQ(Health(second), 3) << "and the burn holds the queue back";
  // Far more frames than needed are run, so a unit burned twice would show as health 1.
  Frame(200);
  EXPECT_EQ(board.turnEffectPhase, 6);
  EXPECT_TRUE(board.turnEffectUnits.empty());
  EXPECT_EQ(Health(first), 2) << "the fire phase burns each unit once";
  EXPECT_EQ(Health(second), 2);
}

TEST_F(PlaybackTest, TheLastMechWarpingAwayQueuesTheBombScripts) {
  Sound().initialised = true;
  Pawn* mech = Put(Point(1, 1), TEAM_PLAYER);
  board.mechTravel = 1;
  // The drop-in list also serves the mechs leaving; with mechTravel at 1, the one unit in it is
  // both the first and the last to go.
  board.dropInUnits = {mech};
  Frame();
  EXPECT_EQ(Sound().requests.count("event:/props/final_mech_warp"), 1u) << "the mech warps away";
  EXPECT_FLOAT_EQ(board.sequenceTimer.duration, 4.5f);
  EXPECT_FLOAT_EQ(board.bombBeepTimer.duration, 0.51f);
  ASSERT_EQ(board.effectQueue.size(), 1u);
  EXPECT_EQ(board.effectDelays[0], FULL_DELAY);
  std::vector<std::string> scripts;
  // Steps without a script are passed over, because only the scripts and their order are checked.
  for (const SpaceDamage& step : board.effectQueue[0].effect)
    if (!step.sScript.empty()) scripts.push_back(step.sScript);
  EXPECT_THAT(scripts, ElementsAre("Board:LockBomb()", "Board:Fade(FADE_EXPLODE)"));
}

TEST_F(PlaybackTest, DropInShowsOneUnitEveryHalfSecond) {
  Pawn* a = Put(Point(1, 1), TEAM_PLAYER);
  Pawn* b = Put(Point(2, 2), TEAM_PLAYER);
  Pawn* c = Put(Point(3, 3), TEAM_PLAYER);
  for (Pawn* p : {a, b, c}) p->SetInvisible(true);
  for (Point p : {Point(5, 1), Point(5, 5)}) board.GetSpace(p).state.terrain = TERRAIN_BUILDING;
  // Changing the terrain by hand does not update the board's list of buildings, so it is rebuilt
  // before anything looks for them.
  board.RebuildBuildingList();
  board.dropInUnits = {a, b, c};
  const auto shown = [&] {
    int n = 0;
    for (Point p : {Point(5, 1), Point(5, 5)}) n += !board.GetSpace(p).tileText.GetText().empty();
    return n;
  };
  Frame();
  EXPECT_GE(shown(), 1) << "the first unit down opens the buildings";
  EXPECT_EQ(board.dropInUnits.size(), 2u);
  // The texts are wiped so that a second opening, with the next unit down, would be seen.
  for (Point p : {Point(5, 1), Point(5, 5)}) board.GetSpace(p).ClearTileText();
  Frame(15);
  EXPECT_EQ(board.dropInUnits.size(), 2u);
  // The first unit appeared in frame 1. After 16 frames the half second is not over yet, and by
  // frame 18 the second unit has been shown.
  Frame(2);
  EXPECT_EQ(board.dropInUnits.size(), 1u);
  EXPECT_EQ(shown(), 0) << "only once";
  // Clearing the busy state ends the drop-in early, and the third unit must be made visible then
  // or it would stay hidden.
  board.ClearBusy();
  EXPECT_TRUE(board.dropInUnits.empty());
  EXPECT_FALSE(a->invisible || b->invisible || c->invisible);
}

TEST_F(PlaybackTest, PopEventBannersWaitHalfASecondEach) {
  for (Point p : {Point(5, 1), Point(5, 5)}) board.GetSpace(p).state.terrain = TERRAIN_BUILDING;
  board.RebuildBuildingList();
  // The script function is swapped for one that returns fixed texts, and the old one is kept in a
  // global so that it can be put back after the call.
  ASSERT_EQ(gActiveLua.RunString("Saved_GetPopulationTexts = GetPopulationTexts "
                                 "GetPopulationTexts = function() return { 'a', 'b', 'c' } end"),
            "");
  board.StartPopEvent("Opening");
  gActiveLua.RunString("GetPopulationTexts = Saved_GetPopulationTexts");
  std::vector<float> delays;
  for (Point p : {Point(5, 1), Point(5, 5)}) {
    const PopEventBanner& banner = board.GetSpace(p).tileText;
    ASSERT_FALSE(banner.GetText().empty());
    delays.push_back(banner.GetDelay());
  }
  // Sorting leaves open which building gets which delay; only the steps of half a second count:
  // 0.5 for one, 1.0 for the other.
  std::sort(delays.begin(), delays.end());
  EXPECT_THAT(delays, ElementsAre(0.5f, 1.0f));
  Frame();
  EXPECT_EQ(board.GetSpace(Point(5, 1)).tileText.GetTimer().time, 0.0f)
      << "a waiting banner does not age";
}

}  // namespace
