// Units made from the scripts' unit types: the type values, body animations, pilots, and the
// factory that makes and deletes units.
#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/board_space.h"
#include "data/data_dir.h"
#include "render/resource_control.h"
#include "script/lua_table.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"
#include "units/pilot.h"

namespace {

// The game's classes too: a pilot's ability reads its record from the scripts.
class PawnTypes : public GameBoardTest {
 protected:
  // The script error is cleared after the board's own set-up, so an error found later in a test
  // comes from that test's scripts.
  void SetUp() override {
    BoardTest::SetUp();
    gActiveLua.ClearError();
  }
  void TearDown() override {
    ResetBattleModelState();
    BoardTest::TearDown();
  }
  // Runs a piece of script and fails the test if RunString returns an error text. ASSERT_EQ
  // returns only from this helper, so the calling test goes on after a failed definition.
  static void Define(const std::string& lua) { ASSERT_EQ(gActiveLua.RunString(lua), ""); }
};

// Logged has no values of its own: its __index returns a function for whatever name is asked, and
// that function notes the name when it is called. Calls of the same name in a row are noted once.
// The answer comes from PawnBase with the first three letters cut off, so GetMoveSpeed gives
// PawnBase.MoveSpeed; GetHealth gives 3, and a table value is replaced by an empty one.
TEST_F(PawnTypes, TypeValuesAreReadOnceInTheirOrder) {
  Define(R"(
    ReadLog = {}
    Logged = setmetatable({}, { __index = function(t, name)
      return function()
        if ReadLog[#ReadLog] ~= name then ReadLog[#ReadLog + 1] = name end
        if name == "GetHealth" then return 3 end
        -- Every other value is the base type's, of the type the program reads it as.
        local value = PawnBase[string.sub(name, 4)]
        if type(value) == "table" then return {} end
        return value
      end
    end })
  )");
  Pawn p("Logged", TEAM_ENEMY);
  // A failed Lua assert makes RunString return its message, which Define reports. Only the first
  // 23 names are compared, so reads after GetPortrait are free, while a new read placed between
  // these shifts the rest and fails.
  Define(R"(
    local expected = { "GetCorpse", "GetFlying", "GetTeleporter", "GetLeader", "GetJumper",
      "GetImageOffset", "GetImage", "GetHealth", "GetMinor", "GetMoveSpeed", "GetPushable",
      "GetIgnoreFlip", "GetSpaceColor", "GetNeutral", "GetMassive", "GetClass",
      "GetDefaultFaction", "GetExtraSpaces", "GetSoundLocation", "GetImpactMaterial",
      "GetCorporate", "GetTooltip", "GetPortrait" }
    for i, name in ipairs(expected) do
      assert(ReadLog[i] == name, i .. ": " .. tostring(ReadLog[i]) .. " instead of " .. name)
    end
  )");
  EXPECT_EQ(p.state.health.GetValue(), 3);
  EXPECT_EQ(p.state.health.GetMax(), 3);
}

// A slash is added only where the given text ends in neither a slash nor an underscore. An empty
// location stays empty and does not become a lone slash.
TEST_F(PawnTypes, SoundFolderEndsInASeparator) {
  struct Row {
    const char* given;
    const char* kept;
  };
  for (const Row& r : {Row{"units/x", "units/x/"}, Row{"units/x/", "units/x/"},
                       Row{"units/x_", "units/x_"}, Row{"", ""}}) {
    Define(std::string("SoundTest = PawnBase:new({ SoundLocation = \"") + r.given + "\" })");
    Pawn p("SoundTest", TEAM_ENEMY);
    EXPECT_EQ(p.GetSoundLocation(), r.kept) << r.given;
  }
}

// With no portrait in its definition, an enemy unit's pilot gets "enemy/" and the type's name. The
// same type on the player's team keeps the pilot's portrait, so here the team decides.
TEST_F(PawnTypes, PortraitsOfEnemiesWithoutOne) {
  Define("Faceless = PawnBase:new({})");
  Pawn enemy("Faceless", TEAM_ENEMY);
  EXPECT_EQ(enemy.GetPilot()->GetPortrait(), "enemy/Faceless");
  Pawn player("Faceless", TEAM_PLAYER);
  // The default pilot keeps its own type's portrait.
  EXPECT_EQ(player.GetPilot()->GetPortrait(), "pilots/Pilot_Artificial");
  // Scorpion1 shows its enemy picture even on the player's team, yet the pilot behind it is still
  // the artificial one: the portrait changes without changing the pilot's id.
  Pawn own("Scorpion1", TEAM_PLAYER);
  EXPECT_EQ(own.GetPilot()->GetPortrait(), "enemy/Scorpion1");
  EXPECT_TRUE(own.GetPilot()->IsArtificial());
  EXPECT_EQ(own.GetPilot()->GetId(), "Pilot_Artificial");
}

// An unknown type name does not give a null unit: the factory prints an error and builds a
// PunchMech, complete with weapons. Skill 0 is Move, so the first weapon stands at index 1,
// powered and carrying the unit's id as its owner.
TEST_F(PawnTypes, UnknownTypeMakesAPunchMechWithItsWeapons) {
  // The error goes to standard output, so the capture has to enclose the creation and end before
  // the checks.
  testing::internal::CaptureStdout();
  Pawn* p = gPawnFactory.CreatePawn("Nope");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("ERROR: Unit Type Nope does not exist\n"), std::string::npos) << out;
  EXPECT_EQ(p->GetType(), "PunchMech");
  const auto skills = p->GetSkills(false);
  ASSERT_EQ(skills.size(), 2u);
  EXPECT_EQ(skills[0]->GetId(), "Move");
  EXPECT_EQ(skills[1]->GetId(), "Prime_Punchmech");
  EXPECT_TRUE(skills[1]->GetPowerSlots().IsFirstOn());
  EXPECT_EQ(skills[1]->GetOwnerId(), p->GetId());
}

// Without a team argument the type's own default holds: enemy for Scorpion1, player for PunchMech.
// A team given by the caller wins over that default, as the second line shows.
TEST_F(PawnTypes, TeamTwoLetsTheTypeChoose) {
  EXPECT_EQ(gPawnFactory.CreatePawn("Scorpion1")->GetTeam(), TEAM_ENEMY);
  EXPECT_EQ(gPawnFactory.CreatePawn("Scorpion1", TEAM_PLAYER)->GetTeam(), TEAM_PLAYER);
  EXPECT_EQ(gPawnFactory.CreatePawn("PunchMech")->GetTeam(), TEAM_PLAYER);
}

// Slot names are the body's name plus a letter: TestBodyd for death, TestBodye for emerging. The
// scripts define no broken animation for TestBody, so the request is answered from the death slot.
TEST_F(PawnTypes, BrokenFallsBackToTheDeathFrameAndTheMainAnimationToTheBase) {
  Define(R"(
    ANIMS.TestBody = { Image = "units/test.png", NumFrames = 2 }
    ANIMS.TestBodyd = { Image = "units/test.png", NumFrames = 8, Time = 0.1 }
    BodyTest = PawnBase:new({ Image = "TestBody" })
  )");
  // The cache is emptied between adding the ANIMS entries and making the unit, so that the unit
  // looks up the new definitions.
  ClearAnimDefCache();
  Pawn p("BodyTest", TEAM_ENEMY);
  ASSERT_EQ(p.animations.size(), 9u);
  // The fallback hands back the death slot itself, not a copy, so changes made through this
  // reference also reach the death animation. It stands at frame 6, the last but one of the eight
  // frames 0 to 7.
  Animation& broken = p.GetAnimation(Pawn::kAnimBroken);
  EXPECT_EQ(&broken, &p.animations[Pawn::kAnimDeath]);
  EXPECT_EQ(broken.GetFrame(), 6);
  EXPECT_EQ(p.GetMainAnimation().GetName(), "TestBody");
  EXPECT_TRUE(p.GetMainAnimation().IsValid());
  EXPECT_EQ(p.animations[Pawn::kAnimEmerge].GetName(), "TestBodye");
}

// A PunchMech has 3 health. Change(-2) leaves 1, then the pilot's +2 raises the maximum to 5 and
// the value to 5 as well: seating fills the health up and does not merely add 2, which would give
// 3.
TEST_F(PawnTypes, SeatingAPilotFollowsTheMaximumHealth) {
  Pawn* p = gPawnFactory.CreatePawn("PunchMech");
  // A pilot that has earned the Health skill: +2 health.
  auto pilot = std::make_shared<Pilot>("Pilot_Original");
  pilot->ForceFirstSkill("Health");
  p->state.health.Change(-2);
  p->SetPilot(pilot);
  EXPECT_EQ(pilot->GetMechId(), p->GetId());
  EXPECT_EQ(p->state.health.GetValue(), 5);
  EXPECT_EQ(p->state.health.GetMax(), 5);

  // A unit at 0 health gets the higher maximum but stays at 0, so seating a pilot does not revive
  // it.
  Pawn* dead = gPawnFactory.CreatePawn("PunchMech");
  dead->state.health.SetValue(0);
  auto other = std::make_shared<Pilot>("Pilot_Original");
  other->ForceFirstSkill("Health");
  dead->SetPilot(other);
  EXPECT_EQ(dead->state.health.GetValue(), 0);
  EXPECT_EQ(dead->state.health.GetMax(), 5);

  // Taking the pilot out resets the mech id stored in the pilot to -1, the value for a pilot
  // without a unit.
  p->SetPilot(nullptr);
  EXPECT_EQ(pilot->GetMechId(), -1);
}

// The repair skill is chosen by the seated pilot's Skill: Power_Repair gives Skill_Repair_Power,
// Vortiq_Skill gives Skill_Repair_Punch, and the unit's first pilot gives plain Skill_Repair.
// Seating another pilot changes the answer at once, with no further call.
TEST_F(PawnTypes, RepairSkillFollowsThePilotsAbility) {
  Pawn* p = gPawnFactory.CreatePawn("PunchMech");
  EXPECT_EQ(p->GetRepairSkill()->GetId(), "Skill_Repair");
  Define(R"(Pilot_Repairman = PilotBase:new({ Name = "R", Skill = "Power_Repair" })
            Pilot_Puncher = PilotBase:new({ Name = "P", Skill = "Vortiq_Skill" }))");
  // No pilot of the game has those two abilities: their repairs are the test's own.
  Define("Skill_Repair_Power, Skill_Repair_Punch = Skill_Repair, Skill_Repair");
  auto pilot = std::make_shared<Pilot>("Pilot_Repairman");
  p->SetPilot(pilot);
  EXPECT_EQ(p->GetRepairSkill()->GetId(), "Skill_Repair_Power");
  auto puncher = std::make_shared<Pilot>("Pilot_Puncher");
  p->SetPilot(puncher);
  EXPECT_EQ(p->GetRepairSkill()->GetId(), "Skill_Repair_Punch");
  Define("Skill_Repair_Power, Skill_Repair_Punch = nil, nil");
}

// The kept list also sets the new order: the units were made as a, b but the factory holds b, a
// afterwards. An empty list deletes them all, so a and b must not be used after the second call.
TEST_F(PawnTypes, FactoryDeletesAllButTheKeptUnits) {
  Pawn* a = gPawnFactory.CreatePawn("PunchMech");
  Pawn* b = gPawnFactory.CreatePawn("Scorpion1");
  gPawnFactory.CreatePawn("Hornet1");
  gPawnFactory.DeletePawnsExcept({b, a});
  EXPECT_EQ(gPawnFactory.GetPawns(), (std::vector<Pawn*>{b, a}));
  gPawnFactory.DeletePawnsExcept({});
  EXPECT_TRUE(gPawnFactory.GetPawns().empty());

  // Removing a unit the factory does not hold leaves the factory and the unit alone.
  Pawn* held = gPawnFactory.CreatePawn("Hornet1");
  // Constructing a Pawn directly does not enter it in the factory, and this one lives on the
  // stack, so RemovePawn must leave it alone.
  Pawn outside("Scorpion1", TEAM_ENEMY);
  gPawnFactory.RemovePawn(&outside);
  EXPECT_EQ(gPawnFactory.GetPawns(), std::vector<Pawn*>{held});
  EXPECT_EQ(outside.GetType(), "Scorpion1");
  gPawnFactory.RemovePawn(held);
  EXPECT_TRUE(gPawnFactory.GetPawns().empty());
}

// PopPawn takes the unit out of the squad only, which is why the same pointer can be added again.
// ReleasePawns goes further and empties the factory too, so the pointer is dead after it.
TEST_F(PawnTypes, EmptySquadPopsNothing) {
  Squad squad;
  EXPECT_EQ(squad.PopPawn(), nullptr);
  Pawn* a = gPawnFactory.CreatePawn("PunchMech");
  squad.AddPawn(a);
  EXPECT_FALSE(squad.IsEmpty());
  EXPECT_EQ(squad.PopPawn(), a);
  EXPECT_TRUE(squad.IsEmpty());
  squad.AddPawn(a);
  squad.ReleasePawns();
  EXPECT_TRUE(squad.IsEmpty());
  EXPECT_TRUE(gPawnFactory.GetPawns().empty());
}

// Every unit type of our scripts can be made without a script error.
TEST_F(PawnTypes, EveryTypeOfOurScriptsBuildsCleanly) {
  for (const char* type :
       {"PunchMech", "BulwarkMech", "LobberMech", "Scorpion1", "Hornet1", "Beetle1", "Wall"}) {
    SCOPED_TRACE(type);
    gActiveLua.ClearError();
    testing::internal::CaptureStdout();
    Pawn* p = gPawnFactory.CreatePawn(type);
    const std::string out = testing::internal::GetCapturedStdout();
    // An unknown type would print an error and turn into a PunchMech, so the empty output and the
    // type check together prove that the type itself was built.
    EXPECT_EQ(out, "");
    EXPECT_EQ(gActiveLua.GetError(), "");
    EXPECT_EQ(p->GetType(), type);
    EXPECT_GT(p->state.health.GetValue(), 0);
    // Only Wall may have an empty sound location; for the other types an empty one fails.
    EXPECT_FALSE(p->GetSoundLocation().empty() && std::string(type) != "Wall");
  }
}

}  // namespace

namespace {

// The body animations our unit types name, and the marks every unit builds, are defined and
// their pictures packed.
TEST_F(PawnTypes, EveryTypeHasItsBodyAnimations) {
  for (const char* type :
       {"PunchMech", "BulwarkMech", "LobberMech", "Scorpion1", "Hornet1", "Beetle1", "Wall"}) {
    SCOPED_TRACE(type);
    Pawn p(type, TEAM_ENEMY);
    // Five of the nine body slots must have a valid definition with a packed picture. The other
    // slots are not checked here, as a type may lack them.
    for (int index : {0, 1, 3, 6, 8}) {
      const Animation& a = p.animations[index];
      EXPECT_TRUE(a.IsValid()) << a.GetName();
      EXPECT_TRUE(Packed(a.def.imageName)) << a.GetName();
    }
    for (const Animation& a : p.statusAnims) EXPECT_TRUE(a.IsValid()) << a.GetName();
    EXPECT_TRUE(p.riftAnim.IsValid());
    EXPECT_TRUE(p.timeTravelAnim.IsValid());
    // Making a unit does not start its emerging animation; SpawnAnimation does that.
    EXPECT_FALSE(p.animations[Pawn::kAnimEmerge].tracker.active);
  }
  for (const char* emitter : {"Emitter_Boost", "Emitter_Boost2", "Emitter_Infected"}) {
    ASSERT_TRUE(gActiveLua.Exists(emitter)) << emitter;
    const std::string image = LuaTable(emitter).GetString("image", "");
    // An emitter's image is either a full picture name or a stem that is completed by a number, so
    // the stem's first picture, ending in 0.png, is accepted too.
    EXPECT_TRUE(Packed(image) || Packed(image + "0.png")) << emitter;
  }
}

}  // namespace

namespace {

// The definition's first entry is the squad's name and the rest are unit types. The record's
// weapons form one flat list with two places per unit, so unit i owns places 2i and 2i + 1:
// LobberMech, unit 2, has places 4 and 5. A missing second weapon is kept as an empty string to
// hold the later units in position.
TEST_F(PawnTypes, SquadRecordListsTwoWeaponsPerUnit) {
  Squad squad({"Squad_Test", "PunchMech", "BulwarkMech", "LobberMech"}, {});
  squad.id = 3;
  const SquadRecord record = squad.BuildRecord();
  EXPECT_EQ(record.id, 3);
  EXPECT_EQ(record.mechTypes, (std::vector<std::string>{"PunchMech", "BulwarkMech", "LobberMech"}));
  EXPECT_EQ(record.weapons, (std::vector<std::string>{"Prime_Punchmech", "", "Brute_Shieldbash", "",
                                                      "Ranged_Lobber", ""}));
  EXPECT_EQ(record.pilots.size(), 3u);
  EXPECT_EQ(record.pilots[0]->GetId(), "Pilot_Artificial");
}

// The squad keeps its text key besides the translated name, so RefreshNames can build the name
// again after the language changes. IsText accepts only Squad_Test here, so "Plain name" is no key
// and is used as it stands.
TEST_F(PawnTypes, SquadNameFollowsTheLanguage) {
  Define(R"(
    TestLanguage = "one"
    OriginalIsText, OriginalGetText = IsText, GetText
    function IsText(key) return key == "Squad_Test" end
    function GetText(key) return TestLanguage .. ":" .. key end
  )");
  Squad squad({"Squad_Test", "PunchMech"}, {});
  EXPECT_EQ(squad.name, "one:Squad_Test");
  Define("TestLanguage = \"two\"");
  squad.RefreshNames(1, 2);
  EXPECT_EQ(squad.name, "two:Squad_Test");
  Squad plain({"Plain name"}, {});
  EXPECT_EQ(plain.name, "Plain name");
  EXPECT_TRUE(plain.IsEmpty());
  Define("IsText, GetText = OriginalIsText, OriginalGetText");
}

// A short definition or a long pilot list must not read or seat past the units.
TEST_F(PawnTypes, SquadMakesOnlyTheUnitsItsDefinitionNames) {
  // Pilots are seated in list order, one per unit. With one unit and two pilots, the second stays
  // unseated and its mech id remains -1; an empty definition gives no units and an empty name.
  Define("Pilot_One, Pilot_Two = PilotBase:new({}), PilotBase:new({})");
  auto first = std::make_shared<Pilot>("Pilot_One");
  auto second = std::make_shared<Pilot>("Pilot_Two");
  Squad squad({"Squad_Test", "Scorpion1"}, {first, second});
  ASSERT_EQ(squad.pawns.size(), 1u);
  EXPECT_EQ(squad.pawns[0]->GetPilot(), first);
  EXPECT_EQ(second->GetMechId(), -1);
  Squad none({}, {first});
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_EQ(none.name, "");
}

}  // namespace

namespace {

// GetSelectedWeapon also writes: with two skills, index 5 is past the end, so 0 is returned and
// stored in iCurrentWeapon. A value of -1 is left as it is, so callers must expect a negative
// answer.
TEST_F(PawnTypes, SelectedWeaponPastTheListGoesBackToZero) {
  Pawn* p = gPawnFactory.CreatePawn("PunchMech");
  p->iCurrentWeapon = 5;
  EXPECT_EQ(p->GetSelectedWeapon(), 0);
  EXPECT_EQ(p->iCurrentWeapon, 0);
  p->iCurrentWeapon = -1;
  EXPECT_EQ(p->GetSelectedWeapon(), -1);
  p->iCurrentWeapon = 1;
  EXPECT_EQ(p->GetSelectedWeapon(), 1);
  EXPECT_TRUE(p->HasMultipleWeapons());
  EXPECT_EQ(p->GetDisplaySkill()->GetId(), "Prime_Punchmech");
}

TEST_F(PawnTypes, FlagsAndTheBuffColour) {
  Pawn* p = gPawnFactory.CreatePawn("Scorpion1");
  EXPECT_FALSE(p->IsDamaged());
  p->state.health.Change(-1);
  EXPECT_TRUE(p->IsDamaged());
  // Losing power leaves no buff colour, while gaining it leaves white. TakeBuffColor hands the
  // colour out once and clears it, so a second call gives none.
  p->SetPowered(false);
  EXPECT_TRUE(IsNoneColor(p->TakeBuffColor()));
  p->SetPowered(true);
  EXPECT_TRUE(IsSameColor(p->TakeBuffColor(), COLOR_WHITE));
  EXPECT_TRUE(IsNoneColor(p->TakeBuffColor()));
  // The death tracker starts at death state 0 but not at 5.
  p->SetDeathState(5);
  EXPECT_FALSE(p->deathTracker.active);
  p->SetDeathState(0);
  EXPECT_TRUE(p->deathTracker.active);
  p->state.bFrozen = p->state.bBoosted = true;
  p->state.iStateBonus = 2;
  p->state.health.ChangeAnimated(-1);
  // Makes sure the bar's change is really running, as the check after ClearState would otherwise
  // pass without proving anything.
  ASSERT_TRUE(p->state.health.IsSegmentChanging(-1));
  p->ClearState();
  EXPECT_FALSE(p->state.bFrozen || p->state.bBoosted);
  // ClearState is not a full reset: the frozen and boosted flags go, but the state bonus survives.
  EXPECT_EQ(p->state.iStateBonus, 2);
  EXPECT_FALSE(p->state.health.IsSegmentChanging(-1)) << "the bar's change records go too";
  EXPECT_FALSE(p->IsVoidShockImmune());
  p->iFaction = FACTION_BOTS;
  EXPECT_TRUE(p->IsVoidShockImmune());
}

}  // namespace

namespace {

// Each row starts one source on a fresh unit that was idle just before, so a failure names the one
// source that IsBusy overlooks.
TEST_F(PawnTypes, BusyWhileAnySourceRuns) {
  struct Row {
    const char* source;
    void (*start)(Pawn&);
  };
  const Row rows[] = {
      {"walk", [](Pawn& p) { p.moveTimer.Start(-1); }},
      {"push", [](Pawn& p) { p.pushTracker.Start(0.0f); }},
      {"death tracker", [](Pawn& p) { p.deathTracker.Start(0.0f); }},
      {"rift",
       [](Pawn& p) {
         p.riftAnim.Start(true);
         p.riftAnim.tracker.active = true;
       }},
      {"burrow", [](Pawn& p) { p.burrowTarget = Point(2, 2); }},
      {"time travel",
       [](Pawn& p) {
         p.timeTravelAnim.Start(true);
         p.timeTravelAnim.tracker.active = true;
       }},
  };
  for (const Row& r : rows) {
    Pawn p("Scorpion1", TEAM_ENEMY);
    EXPECT_FALSE(p.IsBusy()) << r.source;
    r.start(p);
    EXPECT_TRUE(p.IsBusy()) << r.source;
  }
}

// A dying unit counts as busy only while several things hold together: it stands on a tile, it
// leaves no corpse, and the event below has been logged. The test changes one of them at a time.
TEST_F(PawnTypes, DyingUnitOnATileIsBusyDuringTheEnemyPhase) {
  Pawn p("Scorpion1", TEAM_ENEMY);
  p.location = Point(3, 3);
  p.state.health.SetValue(0);
  p.animations[Pawn::kAnimDeath].Start(true);
  EXPECT_FALSE(p.IsBusy());
  // Nothing about the unit changes between the two checks, so the logged event and the finished
  // frame alone make it busy.
  GameEventLog::AddEvent(4, 2147483647);
  GameEventLog::EndFrame();
  EXPECT_TRUE(p.IsBusy());
  p.location = Point(-1, -1);
  EXPECT_FALSE(p.IsBusy());
  // Back on its tile the unit would be busy again, which leaves the corpse flag as the only reason
  // for the next answer.
  p.location = Point(3, 3);
  p.corpse = true;
  EXPECT_FALSE(p.IsBusy());
}

TEST_F(PawnTypes, SpawnAnimationOfAMechAlreadyLandedKeepsItsTracker) {
  Pawn* mech = gPawnFactory.CreatePawn("PunchMech");
  mech->SetMech();
  mech->SetDeathState(0);
  // A time other than zero shows that the tracker was left running: a restart would set it back.
  mech->deathTracker.time = 0.3f;
  mech->SpawnAnimation();
  EXPECT_EQ(mech->deathState, 0);
  EXPECT_FLOAT_EQ(mech->deathTracker.time, 0.3f);
  Pawn* enemy = gPawnFactory.CreatePawn("Scorpion1");
  enemy->SpawnAnimation();
  EXPECT_TRUE(enemy->animations[Pawn::kAnimEmerge].tracker.active);
}

TEST_F(PawnTypes, CustomAnimationAndAppearance) {
  Pawn* p = gPawnFactory.CreatePawn("Scorpion1");
  p->SetCustomAnim("Hornet");
  EXPECT_EQ(p->GetMainAnimation().GetName(), "Hornet");
  EXPECT_EQ(p->sCustomAnim, "Hornet");
  p->name = "Custom";
  p->SetImageOffset(2);
  p->ResetAppearance();
  EXPECT_EQ(p->GetImageOffset(), 0);
  EXPECT_EQ(p->name, "");
  // The field is assigned directly, so the maximum is asked for before the current health is read.
  // Keep that order when changing these lines.
  p->baseHealth = 5;
  EXPECT_EQ(p->GetMaxHealth(), 5);
  EXPECT_EQ(p->state.health.GetValue(), 5);
}

}  // namespace
