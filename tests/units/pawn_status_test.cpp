// Status effects and what blocks or cancels what; the buff icon; the leader effects and who
// they reach; status icons.
#include <gtest/gtest.h>

#include "app/settings.h"
#include "units/unit_fixture.h"

namespace {

// The tests set a status through its setter and then read the flag together with its side effects:
// the animation's name, board emitters, logged events, the buff icon and the calls the host
// recorded. Where a test needs a status merely as a starting point, it writes the state field
// directly, so that the setter's own reactions do not mix with the ones under test.
class PawnStatus : public UnitTest {};

TEST_F(PawnStatus, FreezingPutsOutFireAndInfectionAndFireThaws) {
  Board board;
  board.SetSize(Point(8, 8));
  Pawn* p = Make("Scorpion1", TEAM_ENEMY, 3);
  board.AddPawn(p, Point(4, 4));
  p->state.bOnFire = p->state.bInfected = true;
  // Freezing ends both effects, yet exactly one emitter appears, the one for the infection, and it
  // sits on the unit's tile.
  p->SetFrozen(true);
  EXPECT_TRUE(p->IsFrozen());
  EXPECT_FALSE(p->IsFire());
  EXPECT_FALSE(p->IsInfected());
  EXPECT_EQ(p->iceAnim.GetName(), "IceBlock_Emerge");
  ASSERT_EQ(board.emitters.size(), 1u);
  EXPECT_EQ(board.emitters[0].name, "Emitter_Infected");
  EXPECT_EQ(board.emitters[0].p, Point(4, 4));
  // Events are closed off per frame: the one logged by the freeze is read after EndFrame().
  GameEventLog::EndFrame();
  EXPECT_TRUE(GameEventLog::IsEvent(59));

  // Fire on a frozen unit does two things in one call: it sets the unit alight and breaks the ice,
  // with the ice's closing animation and a rumble.
  p->SetFire(true);
  EXPECT_TRUE(p->IsFire());
  EXPECT_FALSE(p->IsFrozen());
  EXPECT_EQ(p->iceAnim.GetName(), "IceBlock_Death");
  EXPECT_TRUE(Rumbled("shield_down"));
  board.RemovePawn(p);
}

// A player mech logs 57, a unit of the bots' faction 58 and another enemy 59. The inner loop
// checks all three numbers for each row, so logging a second event besides the right one fails
// too.
TEST_F(PawnStatus, FreezingEventsByKindOfUnit) {
  struct Row {
    bool mech;
    int team;
    int faction;
    int event;
  };
  for (const Row& r :
       {Row{true, TEAM_PLAYER, FACTION_DEFAULT, 57}, Row{false, TEAM_ENEMY, FACTION_DEFAULT, 59},
        Row{false, TEAM_ENEMY, FACTION_BOTS, 58}}) {
    // The event log is shared by the rows, so it is emptied first; otherwise an event from the row
    // before could satisfy this one.
    GameEventLog::Reset();
    Pawn* p = Make("Scorpion1", r.team, 3);
    if (r.mech) p->SetMech();
    p->iFaction = r.faction;
    p->SetFrozen(true);
    GameEventLog::EndFrame();
    for (int event : {57, 58, 59})
      EXPECT_EQ(GameEventLog::IsEvent(event), event == r.event) << event;
  }
}

// Fire and acid leave no mark on a shielded unit, but ice gets through without using up the
// shield. The unit is then frozen and shielded at once, and the shield has to be taken off
// explicitly.
TEST_F(PawnStatus, ShieldBlocksFireAndAcidButNotIce) {
  Pawn* p = Make("Scorpion1", TEAM_ENEMY, 3);
  p->SetShield(true);
  EXPECT_TRUE(p->IsShield());
  EXPECT_EQ(p->shieldAnim.GetName(), "Shield_Emerge");
  p->SetFire(true);
  EXPECT_FALSE(p->IsFire());
  p->SetAcid(true);
  EXPECT_FALSE(p->IsAcid());
  p->SetFrozen(true);
  EXPECT_TRUE(p->IsFrozen());
  p->SetShield(false);
  EXPECT_FALSE(p->IsShield());
  EXPECT_EQ(p->shieldAnim.GetName(), "Shield_Death2");  // frozen units have the large shape
}

TEST_F(PawnStatus, ShieldOnADeadUnitStaysOff) {
  Pawn* p = Make("Scorpion1", TEAM_ENEMY, 3);
  p->state.health.SetValue(0);
  p->SetShield(true);
  EXPECT_FALSE(p->IsShield());
  EXPECT_FALSE(p->shieldAnim.IsValid());
  // An empty name shows that no shield animation was ever set, which an invalid one alone would
  // not tell.
  EXPECT_EQ(p->shieldAnim.GetName(), "");
}

// The side on which the extra tile lies picks the picture: offset (-1, 0) gives the Train pair and
// offset (1, 0) the Dam pair, both when the shield appears and when it goes.
TEST_F(PawnStatus, ShieldPicturesOfLargeUnits) {
  Board board;
  board.SetSize(Point(8, 8));
  Define(R"(
    TrainRight = PawnBase:new({ Health = 2, ExtraSpaces = { Point(-1, 0) } })
    TrainLeft = PawnBase:new({ Health = 2, ExtraSpaces = { Point(1, 0) } })
  )");
  struct Row {
    const char* type;
    const char* on;
    const char* off;
  };
  for (const Row& r : {Row{"TrainRight", "Shield_Train_Emerge", "Shield_Train_Death"},
                       Row{"TrainLeft", "Shield_Dam_Emerge", "Shield_Dam_Death"}}) {
    Pawn* p = Make(r.type, TEAM_ENEMY, 2);
    // Board and location are written straight into the unit, so the board itself holds no entry
    // for it.
    p->board = &board;
    p->location = Point(3, 3);
    p->SetShield(true);
    EXPECT_EQ(p->shieldAnim.GetName(), r.on) << r.type;
    p->SetShield(false);
    EXPECT_EQ(p->shieldAnim.GetName(), r.off) << r.type;
    // The pointer is cleared by hand because the board is a local of this test and the unit must
    // not keep pointing at it.
    p->board = nullptr;
  }
}

// IsShield() has two sources, the bForceField flag and the turn shield. While the turn shield is
// ready, SetShield(false) leaves the flag standing.
TEST_F(PawnStatus, TurnShieldHoldsAgainstRemoval) {
  SetPassives({"Passive_PlayerTurnShield"});
  Pawn* mech = Mech();
  mech->state.bForceField = true;
  mech->SetTurnShieldReady(true);
  mech->SetShield(false);
  EXPECT_TRUE(mech->state.bForceField);
  // With the flag cleared by hand the ready turn shield alone does not count yet. It does once
  // event 78 has been logged and the frame closed, and it ends when the ready mark is taken away.
  mech->state.bForceField = false;
  EXPECT_FALSE(mech->IsShield());
  GameEventLog::AddEvent(78, 2147483647);
  GameEventLog::EndFrame();
  EXPECT_TRUE(mech->IsShield());
  mech->SetTurnShieldReady(false);
  EXPECT_FALSE(mech->IsShield());
}

TEST_F(PawnStatus, ShieldVoiceLinesOfPlayerMechs) {
  Pawn* mech = Mech();
  mech->SetShield(true);
  // The check is by prefix, so the line must not have been spoken for any unit.
  EXPECT_FALSE(host.CalledWithPrefix("voice Mech_Shielded"));
  mech->SetShield(false);
  // The turn count decides: the same call that was silent before now speaks, and so does the loss
  // of the shield.
  mech->iTurnCount = 1;
  mech->SetShield(true);
  EXPECT_TRUE(host.Called("voice Mech_Shielded " + std::to_string(mech->GetId())));
  mech->SetShield(false);
  EXPECT_TRUE(host.Called("voice Mech_ShieldDown " + std::to_string(mech->GetId())));
}

// The refusal of acid does not end the call early: the infection is cleared although no acid is
// applied.
TEST_F(PawnStatus, ThickPilotsTakeNoAcidButLoseTheirInfection) {
  Pawn* p = Make("Scorpion1", TEAM_ENEMY, 3);
  Seat(p, "Thick");
  p->state.bInfected = true;
  p->SetAcid(true);
  EXPECT_FALSE(p->IsAcid());
  EXPECT_FALSE(p->IsInfected());
}

TEST_F(PawnStatus, AcidShowsItsBuffWithoutColour) {
  Pawn* p = Make("Scorpion1", TEAM_ENEMY, 3);
  p->SetAcid(true);
  EXPECT_TRUE(p->IsAcid());
  EXPECT_EQ(p->buffName, "acid");
  EXPECT_TRUE(p->buffTracker.active);
  // Passing no colour to ShowBuff() would give the default green or red, as the buff test further
  // down shows. The acid buff has to end up with none.
  EXPECT_TRUE(IsNoneColor(p->buffColor));
  EXPECT_TRUE(host.Called("tip Tutorial_Acid"));
  p->SetAcid(false);
  EXPECT_FALSE(p->IsAcid());
}

// Immunity comes from two places. The type's IgnoreFire flag and a Thick pilot both keep a unit
// from burning, but the pilot's immunity gives way once Passive_FireBoost is held, and the tip
// appears when the mech catches fire.
TEST_F(PawnStatus, FireImmunityAndTheFireTip) {
  Define("Cold = PawnBase:new({ Health = 2, IgnoreFire = true })");
  Pawn* cold = Make("Cold", TEAM_ENEMY, 2);
  cold->SetFire(true);
  EXPECT_FALSE(cold->IsFire());
  Pawn* mech = Mech();
  Seat(mech, "Thick");
  mech->SetFire(true);
  EXPECT_FALSE(mech->IsFire());
  SetPassives({"Passive_FireBoost"});
  mech->SetFire(true);
  EXPECT_TRUE(mech->IsFire());
  EXPECT_TRUE(host.Called("tip Tutorial_Fire"));
}

TEST_F(PawnStatus, InjuryShowsARedBuffOnce) {
  Pawn* p = Make("Scorpion1", TEAM_ENEMY, 3);
  p->SetInjured(true);
  EXPECT_TRUE(p->IsInjured());
  EXPECT_EQ(p->buffName, "injured");
  EXPECT_TRUE(IsSameColor(p->buffColor, GL_Color(255, 50, 50, 1)));
  // Clearing the name makes a repeated buff visible. It stays empty, so injuring a unit that is
  // already injured shows nothing.
  p->buffName.clear();
  p->SetInjured(true);
  EXPECT_EQ(p->buffName, "");
}

// An empty name starts no animation. With COLOR_NONE the direction picks the colour, green for a
// gain and red for a loss, while a real colour such as white is kept as given.
TEST_F(PawnStatus, BuffColoursAndDirection) {
  Pawn* p = Make("Scorpion1", TEAM_ENEMY, 3);
  p->ShowBuff("", true, COLOR_NONE);
  EXPECT_FALSE(p->buffTracker.active);
  p->ShowBuff("hp", true, COLOR_NONE);
  EXPECT_TRUE(IsSameColor(p->buffColor, GL_Color(50, 255, 50, 1)));
  EXPECT_FALSE(p->buffTracker.reverse);
  // The changed alpha makes sure that "no colour" is still recognised when its transparency
  // differs.
  p->ShowBuff("hp", false, COLOR_NONE.WithAlpha(0.5f));
  EXPECT_TRUE(IsSameColor(p->buffColor, GL_Color(255, 50, 50, 1)));
  EXPECT_TRUE(p->buffTracker.reverse);
  // A reversed buff starts at the end of its run, at time 1.0, and plays back from there.
  EXPECT_FLOAT_EQ(p->buffTracker.time, 1.0f);
  p->ShowBuff("hp", true, COLOR_WHITE);
  EXPECT_TRUE(IsSameColor(p->buffColor, COLOR_WHITE));
}

TEST_F(PawnStatus, ResetBonusGivesTimeBonusAndShield) {
  Pawn* mech = Mech();
  mech->ApplyResetBonus();
  EXPECT_FALSE(mech->timebonus);
  Seat(mech, "Reset_Bonus");
  mech->ApplyResetBonus();
  EXPECT_TRUE(mech->timebonus);
  EXPECT_TRUE(mech->IsShield());
  // The bonus also raises a shield, but the icon left showing is the one for the time bonus.
  EXPECT_EQ(mech->buffName, "timebonus");
}

TEST_F(PawnStatus, BoostFromFlagLeaderOrFullHealthArrogance) {
  Pawn* p = Make("Scorpion1", TEAM_ENEMY, 3);
  EXPECT_FALSE(p->IsBoosted());
  p->iMutation = LEADER_BOOSTED;
  EXPECT_TRUE(p->IsBoosted());
  Pawn* mech = Mech();
  Seat(mech, "Arrogant_Boost");
  EXPECT_TRUE(mech->IsBoosted());
  // A single lost point is enough: the Arrogant_Boost pilot counts as boosted at full health and
  // no lower, whereas the leader effect above holds without a look at health.
  mech->state.health.Change(-1);
  EXPECT_FALSE(mech->IsBoosted());
}

TEST_F(PawnStatus, LeaderEffectsReachTheirTargets) {
  Define(R"(
    Spiderling1 = PawnBase:new({ Health = 1 })
    SpiderlingEgg1 = PawnBase:new({ Health = 1, Minor = true })
    Psion = PawnBase:new({ Health = 2, Leader = 5 })
  )");
  struct Row {
    const char* name;
    const char* type;
    int team;
    bool mech;
    int mutation;
    bool reached;
  };
  // Each row creates its own unit, and the name appears in the message when a row fails. The egg
  // and the Wall form a pair: fire reaches the egg even though its type is Minor, while armor
  // passes the Wall by.
  const Row rows[] = {
      {"spider on a spiderling", "Spiderling1", TEAM_ENEMY, false, LEADER_SPIDER, false},
      {"fire on an egg", "SpiderlingEgg1", TEAM_ENEMY, false, LEADER_FIRE, true},
      {"spider on an enemy", "Scorpion1", TEAM_ENEMY, false, LEADER_SPIDER, true},
      {"armor on a minor unit", "Wall", TEAM_ENEMY, false, LEADER_ARMOR, false},
      {"tentacle on a player unit", "PunchMech", TEAM_PLAYER, false, LEADER_TENTACLE, true},
      {"tentacle on an enemy", "Scorpion1", TEAM_ENEMY, false, LEADER_TENTACLE, false},
      {"none on anything", "Wall", TEAM_PLAYER, false, LEADER_NONE, true},
      {"health on a mech without leech", "PunchMech", TEAM_PLAYER, true, LEADER_HEALTH, false},
  };
  for (const Row& r : rows) {
    Pawn* p = Make(r.type, r.team, 2);
    if (r.mech) p->SetMech();
    EXPECT_EQ(p->IsMutationTarget(r.mutation), r.reached) << r.name;
  }
  // A leader can be reached by an armor effect until it is the one giving it. Once its own
  // mutation is LEADER_ARMOR, it neither counts as a target nor has the effect.
  Pawn* psion = Make("Psion", TEAM_ENEMY, 2);
  EXPECT_TRUE(psion->IsMutationTarget(LEADER_ARMOR));
  psion->iMutation = LEADER_ARMOR;
  EXPECT_FALSE(psion->IsMutationTarget(LEADER_ARMOR));
  EXPECT_FALSE(psion->HasMutationEffect(LEADER_ARMOR));

  // The leech passive turns two answers of the table above around: health now reaches a player
  // mech, and the tentacle now reaches an enemy.
  SetPassives({"Psion_Leech"});
  Pawn* mech = Mech();
  EXPECT_TRUE(mech->IsMutationTarget(LEADER_HEALTH));
  EXPECT_TRUE(Make("Scorpion1", TEAM_ENEMY)->IsMutationTarget(LEADER_TENTACLE));
}

TEST_F(PawnStatus, BoardMutationsCountAsTheUnitsOwn) {
  Pawn* p = Make("Scorpion1", TEAM_ENEMY, 2);
  EXPECT_FALSE(p->HasMutationEffect(LEADER_ARMOR));
  // The mutation is added for the whole board, not for the unit, so the unit's own iMutation is
  // untouched. Armor follows from the effect as if it were its own.
  AddMutation(LEADER_ARMOR);
  EXPECT_TRUE(p->HasMutationEffect(LEADER_ARMOR));
  EXPECT_TRUE(p->IsArmored());
  // The list is not owned by the unit, so it is emptied here to keep the effect out of later
  // tests.
  ClearMutations();
}

// Numbers outside the table, such as 13 and -1, give an empty name instead of reading past its
// ends. Inside it 0 and 3 are empty too, so an empty name does not mean that the number is
// invalid.
TEST_F(PawnStatus, MutationNamesAndBuffs) {
  EXPECT_EQ(Pawn::GetMutationName(0), "");
  EXPECT_EQ(Pawn::GetMutationName(1), "hp");
  EXPECT_EQ(Pawn::GetMutationName(3), "");
  EXPECT_EQ(Pawn::GetMutationName(12), "kill");
  EXPECT_EQ(Pawn::GetMutationName(13), "");
  EXPECT_EQ(Pawn::GetMutationName(-1), "");

  Pawn* p = Make("Scorpion1", TEAM_ENEMY, 2);
  struct Row {
    int mutation;
    // A plain function pointer, so the lambdas in the table can capture nothing and get the unit
    // as their argument.
    void (*set)(Pawn&);
    const char* buff;
  };
  // In the regen rows the unit's own bonus or infection is named before the leader effect, and
  // "regen" appears when none of them is set. The size of the bonus shift matters as well: 1 gives
  // "shifty" and 2 gives "postmove".
  const Row rows[] = {
      {LEADER_BOOSTED, [](Pawn&) {}, "boosted"},
      {LEADER_TENTACLE, [](Pawn&) {}, ""},  // an enemy is not reached without leech
      {LEADER_REGEN, [](Pawn& q) { q.iBonusShift = 1; }, "shifty"},
      {LEADER_REGEN, [](Pawn& q) { q.temp_move = 1; }, "kickoff"},
      {LEADER_REGEN, [](Pawn& q) { q.bBonusShot = true; }, "doubleshot"},
      {LEADER_REGEN, [](Pawn& q) { q.iBonusShift = 2; }, "postmove"},
      {LEADER_REGEN, [](Pawn& q) { q.timebonus = true; }, "timebonus"},
      {LEADER_REGEN, [](Pawn& q) { q.state.bInfected = true; }, "infected"},
      {LEADER_REGEN, [](Pawn&) {}, "regen"},
  };
  for (const Row& r : rows) {
    p->iMutation = r.mutation;
    // One unit serves all rows, so the bonuses of the row before are cleared; a leftover one could
    // win over the value under test.
    p->iBonusShift = p->temp_move = 0;
    p->bBonusShot = p->timebonus = p->state.bInfected = false;
    r.set(*p);
    EXPECT_EQ(p->GetMutationBuffName(), r.buff) << r.buff;
  }
}

// The same beetle shows nothing, "armor" or "armor_degraded" depending on previewKind and acid, so
// acid replaces the armor icon and does not add a second one.
TEST_F(PawnStatus, StatusIconsFirstMatchWins) {
  Pawn* beetle = Make("Beetle1", TEAM_ENEMY, 3);
  beetle->previewKind = 0;
  EXPECT_EQ(beetle->GetStatusIcons(), "");
  beetle->previewKind = 1;
  EXPECT_EQ(beetle->GetStatusIcons(), "armor");
  beetle->state.bAcid = true;
  EXPECT_EQ(beetle->GetStatusIcons(), "armor_degraded");
  // A running damage tracker hides the icon even though armor and acid are both still there.
  beetle->damageTracker.Start(0.0f);
  EXPECT_EQ(beetle->GetStatusIcons(), "");

  Pawn* leader = Make("Scorpion1", TEAM_ENEMY, 3);
  leader->iMutation = LEADER_ARMOR;
  leader->previewKind = 0;
  EXPECT_EQ(leader->GetStatusIcons(), "");
  // For a leader's effect previewKind 0 again shows nothing, and 2 brings up the leader's icon.
  leader->previewKind = 2;
  EXPECT_EQ(leader->GetStatusIcons(), "armor_leader");
  leader->iMutation = LEADER_BOOSTED;
  EXPECT_EQ(leader->GetStatusIcons(), "psion_boosted");

  Define(R"(
    Burner = PawnBase:new({ Health = 2, Burns = true })
    Blaster = PawnBase:new({ Health = 2, Explodes = true })
  )");
  EXPECT_EQ(Make("Burner", TEAM_ENEMY)->GetStatusIcons(), "burning");
  EXPECT_EQ(Make("Blaster", TEAM_ENEMY)->GetStatusIcons(), "explode");
  EXPECT_EQ(Make("Scorpion1", TEAM_ENEMY)->GetStatusIcons(), "");
}

// Going down puts out the fire and stores the target, but the unit stays on (2, 2) while its
// emerge animation plays backwards. Coming up is the step that moves it to the target tile and
// enters it on the board.
TEST_F(PawnStatus, BurrowDownAndUp) {
  Board board;
  board.SetSize(Point(8, 8));
  Pawn* p = Make("Scorpion1", TEAM_ENEMY, 3);
  board.AddPawn(p, Point(2, 2));
  p->state.bOnFire = true;
  p->Burrow(Point(5, 5), false);
  EXPECT_FALSE(p->IsFire());
  EXPECT_EQ(p->burrowTarget, Point(5, 5));
  EXPECT_EQ(p->GetSpace(), Point(2, 2));
  EXPECT_TRUE(p->animations[Pawn::kAnimEmerge].backwards);

  board.RemovePawn(p);
  // This sets up a unit that knows its board but stands on no tile, so the entry found at (6, 6)
  // must come from Burrow() itself.
  p->location = Point(-1, -1);
  p->board = &board;
  p->Burrow(Point(6, 6), true);
  EXPECT_EQ(p->GetSpace(), Point(6, 6));
  EXPECT_EQ(board.GetPawn(Point(6, 6)), p);
  EXPECT_FALSE(p->animations[Pawn::kAnimEmerge].backwards);
  board.RemovePawn(p);
}

}  // namespace

namespace {

// The pictures the status effects name are defined and packed.
TEST_F(PawnStatus, ShieldIceLightningAndBuffPicturesArePacked) {
  for (const char* name :
       {"Shield_Emerge", "Shield_Emerge2", "Shield_Death", "Shield_Death2", "Shield_Train_Emerge",
        "Shield_Train_Death", "Shield_Dam_Emerge", "Shield_Dam_Death", "IceBlock_Emerge",
        "IceBlock_Death", "Lightning_Attack_0", "Lightning_Attack_1", "Lightning_Attack_2",
        "Lightning_Attack_3", "Lightning_Hit"}) {
    // An animation can be defined while its image is absent from the pack, so the two are checked
    // separately.
    const Animation a(name);
    EXPECT_TRUE(a.IsValid()) << name;
    EXPECT_TRUE(Packed(a.def.imageName)) << name;
  }
  // The buff's name is part of the icon's path, for example "hp" becomes combat/icons/icon_hp.png,
  // so a renamed buff needs a renamed picture.
  for (const char* buff :
       {"acid", "injured", "timebonus", "hp", "regen", "armor_leader", "explode_leader",
        "psionboss", "tentacle", "spider_psion", "fire_psion", "boosted_psion", "kill"})
    EXPECT_TRUE(Packed(std::string("combat/icons/icon_") + buff + ".png")) << buff;
  // Emitters are script definitions, hence the lookup in the Lua state and not in the packed
  // pictures.
  for (const char* emitter : {"Emitter_FireOut", "Emitter_Infected"})
    EXPECT_TRUE(gActiveLua.Exists(emitter)) << emitter;
}

// Our emerge animations are named by the unit's image and "e": the unit's own emerge step
// makes it count as emerging (it does not hover meanwhile); digging in does not, and a name
// that says "emerge" counts either way.
TEST_F(PawnStatus, AnEmergingUnitIsKnownByItsOwnEmergeAnimation) {
  Pawn* p = Make("Scorpion1", TEAM_ENEMY, 3);
  EXPECT_FALSE(p->IsEmerging());
  // The hover offset shows the effect of the state: -5 for a unit at rest and 0 while it emerges.
  EXPECT_FLOAT_EQ(p->GetHoverOffset(true), -5.0f);
  p->SpawnAnimation();
  EXPECT_TRUE(p->IsEmerging());
  EXPECT_FLOAT_EQ(p->GetHoverOffset(true), 0.0f);
  // The same animation run backwards is digging in, so the unit no longer counts as emerging.
  p->animations[Pawn::kAnimEmerge].StartBackwards(true);
  EXPECT_FALSE(p->IsEmerging());
  // The alias reuses the unit's own emerge animation under a name containing "emerge". It is also
  // played backwards, so the name alone makes the difference to the check before.
  Define("ANIMS.dig_emerge = ANIMS.Scorpione");
  p->animations[Pawn::kAnimEmerge] = Animation("dig_emerge");
  p->animations[Pawn::kAnimEmerge].StartBackwards(true);
  EXPECT_TRUE(p->IsEmerging());
}

}  // namespace
