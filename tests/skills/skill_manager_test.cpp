// The skill holder: its list and repair skill, arming and aiming, using a skill, the attack
// queued for the enemy phase, target scoring and saving.
#include "skills/skill_manager.h"

#include <set>
#include <string>
#include <vector>

#include "core/lua_table_writer.h"
#include "script/lua_table.h"
#include "skills/skill_fixture.h"

namespace {

// A holder standing on a tile of the fake board, with the abilities the test gives it; it
// records its alerts.
class Holder : public SkillManager {
 public:
  // The default tile (3, 3) is the origin behind most targets in these tests: (3, 2) is a
  // neighbour, for example.
  explicit Holder(int team, Point at = Point(3, 3)) : SkillManager(team), space(at) {}
  bool IsAbility(const std::string& name) const override { return abilities.count(name) != 0; }
  void ShowAlert(const std::string& text) override { alerts.push_back(text); }
  Point GetSpace() const override { return space; }
  std::string GetSoundLocation() const override { return "/enemy/test/"; }

  // Tests assign this directly to move the holder. Shifting a queued attack does not change it.
  Point space;
  std::set<std::string> abilities;
  std::vector<std::string> alerts;
};

class SkillHolder : public SkillTest {
 protected:
  static void SetUpTestSuite() {
    SkillTest::SetUpTestSuite();
    Define(R"(
      -- Two-click weapons whose second area is always empty, with and without an error text.
      NoSecond = SkillBase:new({ TwoClick = true, TwoClickError = "NoSecond_Error" })
      NoSecondQuiet = SkillBase:new({ TwoClick = true })
      -- A two-click weapon that fires at once on a tile next to its holder.
      NextFires = SkillBase:new({ TwoClick = true, Damage = 1 })
      function NextFires:GetTargetArea(origin)
        local list = PointList()
        list:push_back(Point(origin.x, origin.y - 1))
        list:push_back(Point(origin.x, origin.y - 2))
        return list
      end
      function NextFires:IsTwoClickException(origin, p) return origin:Manhattan(p) == 1 end
      Scored = SkillBase:new({})
      function Scored:GetTargetScore(origin, p) return Score end
      Limited_Test = SkillBase:new({ Limited = 1 })
      -- A limited weapon that reaches every tile.
      Repeat_Test = SkillBase:new({ Limited = 1, Damage = 1 })
      function Repeat_Test:GetTargetArea(origin)
        local list = PointList()
        for x = 0, 7 do for y = 0, 7 do list:push_back(Point(x, y)) end end
        return list
      end
      -- The deploy bomb and the exception its upgrade asks about.
      Ranged_DeployBomb = SkillBase:new({ TwoClick = true })
      Ranged_DeployBomb_A = SkillBase:new({})
      function Ranged_DeployBomb_A:IsTwoClickException(origin, p)
        BombAsked = { origin, p }
        return BombAnswer
      end
    )");
  }
  // An enemy on the fake board at `at` with one attack.
  Holder& Enemy(const std::string& weapon, Point at) {
    // Replaces the holder of an earlier call and destroys it, so a reference returned before is no
    // longer valid.
    enemy = std::make_unique<Holder>(6, at);
    // SavingAndLoading expects this 7 back as the saved owner.
    enemy->SetOwnerId(7);
    enemy->SetBoard(&board);
    enemy->AddWeapon(weapon);
    return *enemy;
  }

  // Being a member of the derived fixture, it is destroyed before the base's board, to which the
  // holder was given a pointer.
  std::unique_ptr<Holder> enemy;
};

TEST_F(SkillHolder, Arming) {
  Holder empty(1);
  // Index 50 is the repair skill, which even a holder without weapons can arm; index 0 needs an
  // entry in the list.
  EXPECT_TRUE(empty.ArmSkill(50));
  EXPECT_FALSE(empty.ArmSkill(0));

  Holder h(1);
  h.SetBoard(&board);
  h.AddWeapon("Move");
  h.AddWeapon("Prime_Punchmech");
  EXPECT_TRUE(h.ArmSkill(-1));  // nothing armed: -1 is "already armed"
  EXPECT_FALSE(h.ArmSkill(2));
  EXPECT_TRUE(h.ArmSkill(50));
  EXPECT_EQ(h.GetArmedSkill(), 50);
  // With something armed, -1 is refused and the armed skill stays, so this call cannot be used to
  // disarm.
  EXPECT_FALSE(h.ArmSkill(-1));
  EXPECT_EQ(h.GetArmedSkill(), 50);

  ASSERT_TRUE(h.ArmSkill(1));
  h.AimFromSpace(Point(3, 2));
  EXPECT_TRUE(h.HasSkillEffect(-1));
  // Arming the skill that is already armed succeeds without dropping its aim or effect. Switching
  // to entry 0 below does clear the effect of entry 1.
  EXPECT_TRUE(h.ArmSkill(1));
  EXPECT_EQ(h.GetAimTarget(), Point(3, 2));
  EXPECT_EQ(h.GetTarget(), Point(3, 2));
  ASSERT_TRUE(h.ArmSkill(0));
  EXPECT_FALSE(h.HasSkillEffect(1));
  EXPECT_TRUE(h.IsArmedSkillMove());

  // The same board keeps the armed skill; another one disarms.
  h.SetBoard(&board);
  EXPECT_EQ(h.GetArmedSkill(), 0);
  FakeTarget other;
  h.SetBoard(&other);
  EXPECT_EQ(h.GetArmedSkill(), -1);
  EXPECT_FALSE(h.IsWeaponArmed());
}

TEST_F(SkillHolder, GetSkillIndexes) {
  Holder h(1);
  h.AddWeapon("Prime_Punchmech");
  // Any index without a skill gives null, both below the list and past its end, so callers have to
  // test the result.
  EXPECT_EQ(h.GetSkill(-1), nullptr);
  EXPECT_EQ(h.GetSkill(1), nullptr);
  EXPECT_EQ(h.GetSkill(0)->GetId(), "Prime_Punchmech");
  const auto repair = h.GetSkill(50);
  ASSERT_NE(repair, nullptr);
  EXPECT_EQ(repair->GetLuaName(), "Skill_Repair");
  EXPECT_EQ(repair->GetTeam(), 1);
  EXPECT_FALSE(h.IsRepairReplaced());
  h.SetRepairSkill("Skill_Repair");
  // Setting the name already in place keeps the same object, so pointers to it stay good. A
  // different name builds a new skill, and the old pointer no longer matches.
  EXPECT_EQ(h.GetSkill(50), repair);
  h.SetRepairSkill("Move");
  EXPECT_NE(h.GetSkill(50), repair);
  EXPECT_TRUE(h.IsRepairReplaced());
}

TEST_F(SkillHolder, AddSkillGivesTheModDiscountToTheSecondEntryOnly) {
  Holder h(1);
  h.abilities.insert("Mod");
  h.SetOwnerId(0);
  // Three identical weapons leave the position as the only difference. The costs come out as 1, 0,
  // 1, so the discount goes to index 1 and not to each later entry.
  for (int i = 0; i < 3; ++i) h.AddWeapon("Prime_Punchmech");
  std::vector<int> costs;
  for (int i = 0; i < 3; ++i) costs.push_back(h.GetSkill(i)->GetUpgradeCost(0));
  EXPECT_EQ(costs, (std::vector<int>{1, 0, 1}));
  // The prefix is what the holder's GetSoundLocation returned; it and the owner id are handed to
  // the skill when it is added.
  EXPECT_EQ(h.GetSkill(1)->GetSoundPrefix(), "/enemy/test/");
  EXPECT_EQ(h.GetSkill(1)->GetOwnerId(), 0);
}

TEST_F(SkillHolder, RemovingSkills) {
  Holder h(1);
  h.SetOwnerId(0);
  h.AddWeapon("Move");
  h.AddWeapon("Prime_Punchmech");
  // These shared pointers keep the skills alive after removal, so that their cleared owner can
  // still be read.
  const auto move = h.GetSkill(0);
  const auto punch = h.GetSkill(1);
  // RemoveSkill refuses the first entry, so the count stays at 2. RemoveSkillById has no such
  // limit and takes Move out below. A skill that really leaves the list gets owner -1.
  h.RemoveSkill(move.get());
  EXPECT_EQ(h.GetSkillCount(), 2u);
  h.RemoveSkill(punch.get());
  EXPECT_EQ(h.GetSkillCount(), 1u);
  EXPECT_EQ(punch->GetOwnerId(), -1);
  h.RemoveSkillById("Move");
  EXPECT_EQ(h.GetSkillCount(), 0u);
  EXPECT_EQ(move->GetOwnerId(), -1);
}

TEST_F(SkillHolder, TwoClickUse) {
  Holder h(1);
  h.SetBoard(&board);
  h.AddWeapon("Brute_Shieldbash");
  h.AddWeapon("NoSecond");
  h.AddWeapon("NoSecondQuiet");
  // (1000, 1000) means that no first click is stored. It lies off the board, so it cannot be
  // mistaken for a tile.
  EXPECT_EQ(h.GetFirstClick(), Point(1000, 1000));
  // UseSkill's results: 0 for nothing done, 1 for a shot fired or queued, 2 for a first click that
  // now waits for its second, and 3 for a first click whose second area is empty.
  EXPECT_EQ(h.UseSkill(Point(3, 1), 0), 2);
  EXPECT_EQ(h.GetFirstClick(), Point(3, 1));
  EXPECT_TRUE(h.HasTwoClickPending());
  EXPECT_TRUE(board.alerts.empty());
  EXPECT_TRUE(h.CancelSecondClick());
  EXPECT_FALSE(h.HasTwoClickPending());

  EXPECT_EQ(h.UseSkill(Point(3, 2), 1), 3);
  ASSERT_EQ(board.alerts.size(), 1u);
  EXPECT_EQ(board.alerts[0], std::make_pair(Point(3, 2), std::string("NoSecond_Error")));
  // Without a TwoClickError the result is still 3, but the board gets no further alert.
  EXPECT_EQ(h.UseSkill(Point(3, 2), 2), 3);
  EXPECT_EQ(board.alerts.size(), 1u);
}

// The click next to the holder is the weapon's exception: it fires at once.
TEST_F(SkillHolder, TwoClickExceptionFiresAtOnce) {
  Holder h(1);
  h.SetBoard(&board);
  h.AddWeapon("NextFires");
  // The holder stands on (3, 3), so (3, 2) is at Manhattan distance 1 and IsTwoClickException
  // answers true. The result is therefore 1 and not 2.
  EXPECT_EQ(h.UseSkill(Point(3, 2), 0), 1);
  EXPECT_EQ(board.played.size(), 1u);
  EXPECT_EQ(h.GetLastTarget(), Point(3, 2));
}

TEST_F(SkillHolder, NothingToFire) {
  Holder h(1);
  h.SetBoard(&board);
  h.AddWeapon("Prime_Punchmech");
  EXPECT_EQ(h.UseSkill(Point(-1, -1), -1), 0);  // nothing armed
  EXPECT_EQ(h.UseSkill(Point(6, 6), 0), 0);     // outside the area
  EXPECT_EQ(h.UseSkill(Point(3, 2), 3), 0);     // no such skill
  // Same weapon and tile as a valid shot; only the board is absent, and that alone makes the
  // result 0.
  Holder boardless(1);
  boardless.AddWeapon("Prime_Punchmech");
  EXPECT_EQ(boardless.UseSkill(Point(3, 2), 0), 0);
}

// A limited weapon with no uses left is refused, so its uses never go below 0.
TEST_F(SkillHolder, ALimitedWeaponWithoutUsesIsRefused) {
  Holder h(1);
  h.SetBoard(&board);
  h.AddWeapon("Limited_Test");
  // Fills the uses to the weapon's Limited value of 1, which the first shot then spends.
  h.ResetUses();
  EXPECT_EQ(h.UseSkill(Point(3, 2), 0), 1);
  EXPECT_EQ(h.GetSkill(0)->GetUses(), 0);
  // (3, 4) is a neighbour just as (3, 2) was, so the refusal comes from the empty uses and not
  // from the tile.
  EXPECT_EQ(h.UseSkill(Point(3, 4), 0), 0);
  EXPECT_EQ(h.GetSkill(0)->GetUses(), 0);
  EXPECT_EQ(board.played.size(), 1u);
  EXPECT_FALSE(h.HasUsableSkill());
  EXPECT_EQ(h.GetShotsRemaining(), 0);
}

TEST_F(SkillHolder, PlannedShotPitchRisesToTen) {
  Holder& h = Enemy("ScorpionAtk1", Point(3, 3));
  // The pitch is static and shared by all holders, so shots of earlier tests would otherwise move
  // the starting value.
  SkillManager::ResetPlannedPitch();
  std::vector<int> pitches;
  for (int i = 0; i < 12; ++i) {
    // Read before each shot: the first sees 1, the tenth sees 10, and the last two show that it
    // stays there.
    pitches.push_back(SkillManager::GetPlannedPitch());
    ASSERT_EQ(h.UseSkill(Point(3, 2), 0), 1);
  }
  EXPECT_EQ(pitches, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10}));
  EXPECT_EQ(SkillManager::GetPlannedPitch(), 10);
}

TEST_F(SkillHolder, WhatTheLastShotRemembers) {
  Holder h(1);
  h.SetBoard(&board);
  h.AddWeapon("Move");
  h.AddWeapon("Prime_Punchmech");
  ASSERT_EQ(h.UseSkill(Point(3, 5), 0), 1);
  // Entry 0 is the move, and it leaves no last target while the holder has another weapon. Repair,
  // index 50, does record its tile.
  EXPECT_EQ(h.GetLastTarget(), Point(-1, -1));
  ASSERT_EQ(h.UseSkill(Point(3, 3), 50), 1);
  EXPECT_EQ(h.GetLastTarget(), Point(3, 3));
  ASSERT_EQ(h.UseSkill(Point(4, 3), 1), 1);
  EXPECT_EQ(h.GetLastTarget(), Point(4, 3));

  Holder single(1);
  single.SetBoard(&board);
  single.AddWeapon("Move");
  ASSERT_EQ(single.UseSkill(Point(3, 5), 0), 1);
  // With Move as the only entry, its target is recorded after all.
  EXPECT_EQ(single.GetLastTarget(), Point(3, 5));
}

TEST_F(SkillHolder, QueuedShotAnnouncedFlippedAndShifted) {
  Holder& h = Enemy("ScorpionAtk1", Point(3, 2));
  ASSERT_EQ(h.UseSkill(Point(4, 2), 0), 1);
  EXPECT_TRUE(h.HasQueuedShot());
  EXPECT_EQ(board.threats, std::vector<Point>{Point(4, 2)});
  EXPECT_TRUE(board.played.empty());  // the melee strike is all queued
  h.FlipQueuedShot();
  // The target is mirrored through the attacker: from (3, 2) the offset (1, 0) becomes (-1, 0),
  // which gives (2, 2).
  EXPECT_EQ(h.GetQueuedTarget(), Point(2, 2));

  Holder& moved = Enemy("ScorpionAtk1", Point(3, 2));
  ASSERT_EQ(moved.UseSkill(Point(4, 2), 0), 1);
  // Target and aim origin move by the same step, (4, 2) to (4, 3) and (3, 2) to (3, 3), so the
  // attack keeps its direction.
  moved.ShiftQueuedShot(Point(0, 1));
  EXPECT_EQ(moved.GetQueuedTarget(), Point(4, 3));
  EXPECT_EQ(moved.GetAimOrigin(), Point(3, 3));
  EXPECT_TRUE(moved.alerts.empty());
  EXPECT_TRUE(moved.HasQueuedShot());
}

TEST_F(SkillHolder, AShiftOffTheBoardClearsTheAttackWithAnAlert) {
  Holder& h = Enemy("ScorpionAtk1", Point(3, 6));
  ASSERT_EQ(h.UseSkill(Point(3, 7), 0), 1);
  // The target would become (3, 8), while valid rows end at 7, so the attack is dropped.
  h.ShiftQueuedShot(Point(0, 1));
  EXPECT_EQ(h.alerts, std::vector<std::string>{"Alert_Cleared"});
  EXPECT_FALSE(h.HasQueuedShot());
  // With no valid attack queued neither operation does anything.
  h.ShiftQueuedShot(Point(0, -1));
  h.FlipQueuedShot();
  EXPECT_EQ(h.alerts.size(), 1u);
  // The off-board target stays stored after the attack is cleared, so GetQueuedTarget means little
  // unless HasQueuedShot is true.
  EXPECT_EQ(h.GetQueuedTarget(), Point(3, 8));
}

TEST_F(SkillHolder, QueuedTargetQueries) {
  Holder& h = Enemy("ScorpionAtk1", Point(3, 3));
  ASSERT_EQ(h.UseSkill(Point(3, 2), 0), 1);
  EXPECT_TRUE(h.HasQueuedTargetAt(Point(3, 2)));
  EXPECT_FALSE(h.HasQueuedTargetAt(Point(3, 1)));
  // The fake pointer starts at (-1, -1). The answer turns true only once the pointer is on the
  // queued target, and clearing the attack makes it false again although the pointer has not
  // moved.
  EXPECT_FALSE(h.IsQueuedStillValid());
  board.hovered = Point(3, 2);
  EXPECT_TRUE(h.IsQueuedStillValid());
  h.ClearQueued();
  EXPECT_FALSE(h.IsQueuedStillValid());
  EXPECT_FALSE(h.HasQueuedTargetAt(Point(3, 2)));
}

// The full mark (with its game events) only for an idle board with the pointer on the attacker
// or when the caller asks for it.
TEST_F(SkillHolder, MarkingTheQueuedShot) {
  Holder& h = Enemy("HornetAtk1", Point(1, 3));
  ASSERT_EQ(h.UseSkill(Point(4, 3), 0), 1);
  struct Row {
    bool keepFull, hovered, busy, full;
  };
  // The last row sets both reasons for a full mark, and a busy board still reduces it to the
  // simple one.
  for (const Row& r : {Row{true, false, false, true}, Row{false, true, false, true},
                       Row{false, false, false, false}, Row{true, true, true, false}}) {
    board.damageMarks.clear();
    board.hovered = r.hovered ? Point(1, 3) : Point(-1, -1);
    board.busy = r.busy;
    h.MarkQueuedShot(r.keepFull);
    ASSERT_EQ(board.damageMarks.size(), 1u);
    EXPECT_EQ(board.damageMarks[0].loc, Point(4, 3));
    EXPECT_EQ(board.damageMarks[0].bSimpleMark, !r.full) << r.keepFull << r.hovered << r.busy;
  }
}

TEST_F(SkillHolder, ScoreTarget) {
  Holder h(6);
  h.SetBoard(&board);
  h.AddWeapon("Scored");
  Define("Score = 0");
  // This shot makes (3, 2) the last target, the tile the first four rows score.
  ASSERT_EQ(h.UseSkill(Point(3, 2), 0), 1);
  ASSERT_EQ(h.GetLastTarget(), Point(3, 2));
  h.SetPriorityTarget(Point(4, 3));
  struct Row {
    int score;
    Point p;
    int result;
  };
  // Repeating the last target costs 5, but a positive score does not fall below 1: 8 gives 3, 3
  // gives 1 instead of -2, 0 gives -5 and -2 gives -7. The priority tile adds 10, so 3 becomes 13.
  // Any other tile keeps the script's score.
  for (const Row& r : {Row{3, Point(3, 2), 1}, Row{8, Point(3, 2), 3}, Row{0, Point(3, 2), -5},
                       Row{-2, Point(3, 2), -7}, Row{3, Point(4, 3), 13}, Row{3, Point(2, 3), 3}}) {
    Define("Score = " + std::to_string(r.score));
    EXPECT_EQ(h.ScoreTarget(0, r.p), r.result) << r.score;
  }
  // Index 4 has no skill, so the base score is 0 and only the priority bonus remains.
  EXPECT_EQ(h.ScoreTarget(4, Point(4, 3)), 10);
  EXPECT_EQ(h.ScoreTarget(4, Point(0, 0)), 0);
}

TEST_F(SkillHolder, SavingAndLoading) {
  Holder h(6);
  h.SetOwnerId(9);
  LuaTableWriter without;
  without.OpenTable("Saved");
  h.Save(without);
  without.CloseTable();
  EXPECT_NE(without.GetText().find("iOwner"), std::string::npos);
  // A holder that has not fired writes its owner but leaves out the queued attack and the history.
  EXPECT_EQ(without.GetText().find("piTarget"), std::string::npos);
  EXPECT_EQ(without.GetText().find("targetHistory"), std::string::npos);

  Holder& e = Enemy("ScorpionAtk1", Point(3, 3));
  ASSERT_EQ(e.UseSkill(Point(3, 2), 0), 1);
  e.SetPriorityTarget(Point(1, 1));
  LuaTableWriter with;
  with.OpenTable("Saved");
  e.Save(with);
  with.CloseTable();
  const std::string& text = with.GetText();
  std::size_t last = 0;
  // Each key must be present and start no earlier than the one before it, so this list also fixes
  // the order in which Save writes.
  for (const char* key : {"iOwner", "piTarget", "piOrigin", "piQueuedShot", "iQueuedSkill",
                          "priorityTarget", "targetHistory"}) {
    const std::size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    EXPECT_GE(at, last) << key;
    last = at;
  }
  // The saved text is itself Lua: running it creates the global table Saved, which Load then
  // reads.
  Define(text);
  Holder loaded(6);
  loaded.Load(LuaTable("Saved"));
  EXPECT_EQ(loaded.GetOwnerId(), 7);
  EXPECT_EQ(loaded.GetQueuedSkill(), 0);
  EXPECT_EQ(loaded.GetQueuedTarget(), Point(3, 2));
  EXPECT_EQ(loaded.GetPriorityTarget(), Point(1, 1));
  EXPECT_EQ(loaded.GetLastTarget(), Point(3, 2));

  // Loaded over the holder filled above. Missing keys do not keep the old values: the queued
  // target and the last target go from (3, 2) to (-1, -1).
  Define("Partial = { iOwner = 4 }");
  loaded.Load(LuaTable("Partial"));
  EXPECT_EQ(loaded.GetOwnerId(), 4);
  EXPECT_EQ(loaded.GetQueuedSkill(), 0);
  EXPECT_EQ(loaded.GetQueuedTarget(), Point(-1, -1));
  EXPECT_EQ(loaded.GetLastTarget(), Point(-1, -1));
}

// An enemy announces a shell; the target shows the threat and the arc, the enemy is pushed and
// the attack moves with it, and in the enemy phase the shell is played at the moved target.
TEST_F(SkillHolder, AnnouncedShellMovesWithItsEnemyAndFires) {
  Holder& beetle = Enemy("BeetleAtk1", Point(1, 1));
  SkillManager::ResetPlannedPitch();
  ASSERT_EQ(beetle.UseSkill(Point(1, 4), 0), 1);
  EXPECT_EQ(SkillManager::GetPlannedPitch(), 2);
  EXPECT_EQ(board.threats, std::vector<Point>{Point(1, 4)});
  EXPECT_TRUE(board.played.empty());

  board.teamAt[{1, 4}] = 1;  // a mech stands on the target
  beetle.MarkQueuedShot(false);
  ASSERT_EQ(board.boardMarks.size(), 1u);
  EXPECT_EQ(board.boardMarks[0].kind, "arc");
  EXPECT_EQ(board.boardMarks[0].at, Point(1, 1));
  EXPECT_EQ(board.boardMarks[0].to, Point(1, 4));
  EXPECT_EQ(board.boardMarks[0].level, 2);

  // Pushed one tile right: the attack keeps its offset.
  beetle.ShiftQueuedShot(Point(1, 0));
  beetle.space = Point(2, 1);
  EXPECT_EQ(beetle.GetQueuedTarget(), Point(2, 4));
  // The board only appends marks, so the first arc has to go before the new one can be counted.
  board.boardMarks.clear();
  beetle.MarkQueuedShot(false);
  ASSERT_EQ(board.boardMarks.size(), 1u);
  EXPECT_EQ(board.boardMarks[0].at, Point(2, 1));
  EXPECT_EQ(board.boardMarks[0].to, Point(2, 4));

  beetle.FireQueuedShot();
  EXPECT_FALSE(beetle.HasQueuedShot());
  ASSERT_EQ(board.played.size(), 1u);
  const SkillEffect& shell = board.played[0];
  // The queued shell arrives as an instant step of the played effect, at the shifted target. Its
  // launch sound is the holder's sound location plus "attack".
  ASSERT_EQ(shell.effect.size(), 1u);
  EXPECT_EQ(shell.effect[0].loc, Point(2, 4));
  EXPECT_EQ(shell.effect[0].iDamage, 2);
  EXPECT_EQ(shell.effect[0].iProjectileKind, PROJECTILE_ARTILLERY);
  EXPECT_EQ(shell.launch_sound, "/enemy/test/attack");
  // Fired once: a second call has nothing queued.
  beetle.FireQueuedShot();
  EXPECT_EQ(board.played.size(), 1u);
}

// The board repeats a shot from where the holder stands now: the target moves by the last
// origin minus the holder's tile, and a spent limited weapon fires again (the player's own use
// is refused).
TEST_F(SkillHolder, RepeatShotFiresTheLastShotAgain) {
  Holder h(1);
  h.SetBoard(&board);
  h.AddWeapon("Move");
  h.AddWeapon("Repeat_Test");
  h.ResetUses();
  ASSERT_EQ(h.UseSkill(Point(5, 3), 1), 1);
  // The single use is spent, so this is refused; RepeatShot below fires regardless.
  ASSERT_EQ(h.UseSkill(Point(5, 3), 1), 0);
  ASSERT_EQ(board.played.size(), 1u);

  // A weapon name the holder does not have plays nothing.
  h.RepeatShot("No_Such_Weapon");
  EXPECT_EQ(board.played.size(), 1u);

  // The last shot went from (3, 3) to (5, 3). Old origin minus new tile is (0, -1), so the repeat
  // lands on (5, 2), and the played effect carries (3, 4) as its origin.
  h.space = Point(3, 4);
  h.RepeatShot("Repeat_Test");
  ASSERT_EQ(board.played.size(), 2u);
  ASSERT_FALSE(board.played[1].effect.empty());
  EXPECT_EQ(board.played[1].effect[0].loc, Point(5, 2));
  EXPECT_EQ(board.played[1].piOrigin, Point(3, 4));
}

TEST_F(SkillHolder, HandleTwoClickRefreshesConservativeAndChecksTheDeployBombOnce) {
  Holder h(1);
  h.SetBoard(&board);
  h.AddWeapon("Ranged_DeployBomb");
  h.AddWeapon("Prime_Punchmech");
  h.abilities.insert("Conservative");
  // Copies the holder's current ability into the flag of each skill, whether armed or not. It has
  // to run again after the abilities change, as the second call shows.
  h.HandleTwoClick();
  EXPECT_TRUE(h.GetSkill(0)->IsConservative());
  EXPECT_TRUE(h.GetSkill(1)->IsConservative());
  h.abilities.clear();
  h.HandleTwoClick();
  EXPECT_FALSE(h.GetSkill(1)->IsConservative());
  EXPECT_TRUE(board.alerts.empty()) << "nothing armed";

  for (bool answer : {false, true}) {
    SCOPED_TRACE(answer);
    board.alerts.clear();
    Define(std::string("BombAnswer = ") + (answer ? "true" : "false"));
    // Arming the other weapon first makes the next line a real change of skill. In the second
    // round entry 0 is still armed, and arming it again would not start a new check.
    ASSERT_TRUE(h.ArmSkill(1));
    ASSERT_TRUE(h.ArmSkill(0));
    h.AimFromSpace(Point(3, 2));
    h.HandleTwoClick();
    h.HandleTwoClick();  // the check runs once per arming
    if (answer) {
      ASSERT_EQ(board.alerts.size(), 1u);
      // The alert appears on the holder's own tile, (3, 3), and not on the aimed tile (3, 2).
      EXPECT_EQ(board.alerts[0],
                std::make_pair(Point(3, 3), std::string("Ranged_DeployBomb_A_Error")));
    } else {
      EXPECT_TRUE(board.alerts.empty());
    }
  }
  // Asked with the holder's tile and the last tile of the bomb's area from it.
  const std::vector<Point> area = h.GetTargetArea(0, Point(3, 3));
  ASSERT_FALSE(area.empty());
  // BombAsked exists only in Lua, so the comparison runs there. A failed assert makes RunString
  // return an error text, which Define reports as a test failure.
  Define("assert(BombAsked[1] == Point(3, 3) and BombAsked[2] == Point(" +
         std::to_string(area.back().x) + ", " + std::to_string(area.back().y) + "))");
}

TEST_F(SkillHolder, SetWeaponsReplacesAllButTheFirstEntry) {
  Holder h(1);
  h.SetBoard(&board);
  h.SetOwnerId(4);
  h.AddWeapon("Move");
  h.AddWeapon("Prime_Punchmech");
  h.AddWeapon("Limited_Test");
  // The copies keep the replaced skills alive, both to check their cleared owner and to hand one
  // back later.
  const std::shared_ptr<Skill> move = h.GetSkill(0);
  const std::shared_ptr<Skill> oldA = h.GetSkill(1);
  const std::shared_ptr<Skill> oldB = h.GetSkill(2);
  const std::shared_ptr<Skill> a = Skill::Create(&board, "Brute_Shieldbash", 1);
  const std::shared_ptr<Skill> b = Skill::Create(&board, "Repeat_Test", 1);

  // Entry 0 survives as the same object. The new weapons take the holder's owner id, and the ones
  // they replace get -1.
  h.SetWeapons(a, b);
  ASSERT_EQ(h.GetSkillCount(), 3u);
  EXPECT_EQ(h.GetSkill(0), move);
  EXPECT_EQ(h.GetSkill(1), a);
  EXPECT_EQ(h.GetSkill(2), b);
  EXPECT_EQ(a->GetOwnerId(), 4);
  EXPECT_EQ(b->GetOwnerId(), 4);
  EXPECT_EQ(oldA->GetOwnerId(), -1);
  EXPECT_EQ(oldB->GetOwnerId(), -1);

  h.SetWeapons(oldA, nullptr);  // an empty weapon is left out
  ASSERT_EQ(h.GetSkillCount(), 2u);
  EXPECT_EQ(h.GetSkill(1), oldA);
  EXPECT_EQ(a->GetOwnerId(), -1);
}

// The second-click area of any weapon, shown from any tile; in the armed colour only for the
// armed weapon.
TEST_F(SkillHolder, ShowSecondAreaForMarksTheAreaFromThePoint) {
  Holder h(1);
  h.SetBoard(&board);
  h.AddWeapon("Prime_Punchmech");
  h.AddWeapon("Brute_Shieldbash");
  const auto marked = [&] {
    // A set ignores the order of the marks and any tile marked twice.
    std::set<std::pair<int, int>> points;
    for (const auto& [p, colour] : board.marks) points.insert({p.x, p.y});
    return points;
  };
  const std::set<std::pair<int, int>> aroundFive = {{5, 4}, {6, 5}, {5, 6}, {4, 5}};

  // The holder stands on (3, 3), yet the marks surround (5, 5), so the area is worked out from the
  // given point. Nothing is armed, hence the faint alpha of 0.2.
  h.ShowSecondAreaFor(0, Point(5, 5));
  EXPECT_EQ(marked(), aroundFive);
  for (const auto& mark : board.marks) EXPECT_FLOAT_EQ(mark.second.a, 0.2f);

  board.marks.clear();
  ASSERT_TRUE(h.ArmSkill(0));
  // Here -1 stands for the armed skill, entry 0, so the same tiles are marked with the stronger
  // alpha of 0.45.
  h.ShowSecondAreaFor(-1, Point(5, 5));
  EXPECT_EQ(marked(), aroundFive);
  for (const auto& mark : board.marks) EXPECT_FLOAT_EQ(mark.second.a, 0.45f);

  board.marks.clear();
  h.ShowSecondAreaFor(1, Point(5, 5));  // not the armed one
  EXPECT_FALSE(board.marks.empty());
  for (const auto& mark : board.marks) EXPECT_FLOAT_EQ(mark.second.a, 0.2f);
  board.marks.clear();
  // An index without a skill marks nothing.
  h.ShowSecondAreaFor(7, Point(5, 5));
  EXPECT_TRUE(board.marks.empty());
}

}  // namespace
