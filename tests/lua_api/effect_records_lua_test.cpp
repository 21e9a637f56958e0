// SpaceDamage, DamageList and SkillEffect from Lua: the records that the scripts build are
// checked natively, and what scripts can see (properties, references, index errors, the texts of
// script steps) is checked by Lua snippets.
#include <gtest/gtest.h>

#include <functional>
#include <luabind/class.hpp>
#include <luabind/luabind.hpp>
#include <string>

#include "core/constants.h"
#include "data/data_dir.h"
#include "lua_api/lua_api.h"
#include "script/lua_object.h"
#include "script/script_records.h"
#include "skills/skill_effect.h"
#include "support/basic_lua.h"

namespace {

// An environment with the game's registrations, the effect records and point lists among them.
class EffectLua : public LuaEnv {
 public:
  // The leading :: picks the free function. Without it the name would find this member, which
  // takes no argument, and the call would not compile.
  void RegisterGameTypes() override { ::RegisterGameTypes(L()); }
};

// The snippets leave the record they build in the global d or fx, and Step and Effect bring it
// back as a native object. Each test has its own env, so globals do not pass from one test to
// another.
class EffectRecordsLua : public testing::Test {
 protected:
  void SetUp() override {
    InstallBasicLua();
    // Init answers false on success, the opposite of LoadFile, which answers true.
    ASSERT_FALSE(env.Init());
    // Defines path, which turns any number of points into the PointList that the move operations
    // take; path() gives an empty list.
    ASSERT_EQ(env.RunString(R"lua(
      function path(...)
        local l = PointList()
        for _, p in ipairs({...}) do l:push_back(p) end
        return l
      end
    )lua"),
              "");
  }
  void TearDown() override { ResetEngineLinks(); }

  // The ASSERT leaves Run and not the test that called it, so the lines after a failed snippet
  // still run.
  void Run(const std::string& code) { ASSERT_EQ(env.RunString(code), "") << code; }
  // Runs the statements and asserts that the last one returned true.
  void ExpectTrue(const std::string& code) {
    // The wrapping function lets the snippet use return. A false or nil result makes assert raise
    // an error, and RunString hands that back as a non-empty string.
    EXPECT_EQ(env.RunString("assert((function() " + code + " end)())"), "") << code;
  }
  // Gives a copy of the global, so changes a script makes later are not seen in it and Effect has
  // to be called again.
  SkillEffect Effect() { return luabind::object_cast<SkillEffect>(GetLuaGlobal(env, "fx")); }
  SpaceDamage Step() { return luabind::object_cast<SpaceDamage>(GetLuaGlobal(env, "d")); }

  EffectLua env;
};

TEST_F(EffectRecordsLua, ConstructorsGiveTheDefaults) {
  Run("d = SpaceDamage()");
  const SpaceDamage d = Step();
  // The default place is off the board, and HasLocation below reports it as no location.
  EXPECT_EQ(d.loc, Point(-1, -1));
  EXPECT_EQ(d.iPush, 4);
  EXPECT_EQ(d.iTerrain, 10);
  EXPECT_EQ(d.iPawnTeam, 2);
  EXPECT_EQ(d.iShooterTeam, 2);
  EXPECT_EQ(d.iAnimFlags, 2);
  EXPECT_EQ(d.iDamageCategory, 3);
  EXPECT_EQ(d.fDelay, 0.0f);
  // Several defaults are not zero, such as a push of 4, yet they do not count as an effect.
  EXPECT_FALSE(d.HasEffect());
  EXPECT_FALSE(d.HasLocation());

  struct Case {
    const char* code;
    Point loc;
    int damage;
    int push;
  };
  // A lone number is the damage and leaves the place at (-1, -1); a lone point is the place and
  // leaves the damage at 0. DIR_LEFT arrives as 3, a missing push as 4, and a damage of -1 is kept
  // as it is.
  for (const Case& c : {Case{"d = SpaceDamage(Point(2, 3), 2, DIR_LEFT)", Point(2, 3), 2, 3},
                        Case{"d = SpaceDamage(5)", Point(-1, -1), 5, 4},
                        Case{"d = SpaceDamage(Point(1, 6))", Point(1, 6), 0, 4},
                        Case{"d = SpaceDamage(Point(1, 6), -1)", Point(1, 6), -1, 4}}) {
    Run(c.code);
    const SpaceDamage s = Step();
    EXPECT_EQ(s.loc, c.loc) << c.code;
    EXPECT_EQ(s.iDamage, c.damage) << c.code;
    EXPECT_EQ(s.iPush, c.push) << c.code;
  }
  // Reads the d left by the last case, so a damage of -1 without any push counts as an effect.
  EXPECT_TRUE(Step().HasEffect());
  ExpectTrue(
      "local e = SkillEffect() return e:GetDamageCount() == 0 and e:GetQueuedCount() == 0 and "
      "e.iOwner == -1 and e.effect:empty() and e.q_effect:size() == 0");
}

TEST_F(EffectRecordsLua, EveryPropertyIsReadableAndWritableByItsName) {
  // All values are written before the first is read back, so two names bound to one field would
  // show wherever their values differ. The delay is 0.25 because a float holds it exactly and it
  // compares equal to Lua's number.
  Run(R"lua(
    d = SpaceDamage()
    local values = {
      iDamage = 3, iPush = 6, iShield = -1, iInjure = 1, iCrack = 1, iFire = 2, bKO_Effect = true,
      iFrozen = 1, iSmoke = 2, sAnimation = "ExploAir1", sSound = "/impact/x", sPawn = "Bug1",
      iPawnTeam = 6, bHide = true, bHideIcon = true, bHidePath = true, iAcid = 1, fDelay = 0.25,
      iTerrain = 3, bEvacuate = true, sImageMark = "m.png", sScript = "x = 1", bSimpleMark = true,
      sItem = "Item_Mine",
    }
    for name, value in pairs(values) do d[name] = value end
    for name, value in pairs(values) do assert(d[name] == value, name) end
    d.loc = Point(4, 5)
    assert(d.loc == Point(4, 5))
    fx = SkillEffect()
    fx.piOrigin = Point(1, 2)
    fx.impact_sound = "/impact/generic/explosion"
    fx.iOwner = 3
    assert(fx.piOrigin == Point(1, 2) and fx.iOwner == 3)
  )lua");
  // Reading back in Lua cannot tell whether a name reaches the right native field, so some are
  // checked here. The impact sound is checked below and not in the snippet.
  const SpaceDamage d = Step();
  EXPECT_EQ(d.iPush, 6);
  EXPECT_EQ(d.fDelay, 0.25f);
  EXPECT_EQ(d.sItem, "Item_Mine");
  EXPECT_TRUE(d.bSimpleMark);
  EXPECT_EQ(d.loc, Point(4, 5));
  const SkillEffect fx = Effect();
  EXPECT_EQ(fx.piOrigin, Point(1, 2));
  EXPECT_EQ(fx.impact_sound, "/impact/generic/explosion");
  EXPECT_EQ(fx.iOwner, 3);
}

TEST_F(EffectRecordsLua, AddOperationsBuildTheSameStepsAsNativeCode) {
  // A case builds fx in Lua and checks a native copy of it. Lua counts steps from 1 and the native
  // lists from 0, so GetDamage(1) in a snippet is effect[0] in its check.
  struct Case {
    const char* code;  // builds the global fx
    std::function<void(const SkillEffect&)> check;
  };
  const Case cases[] = {
      {"fx = SkillEffect() ok = fx:AddMove(path(Point(1, 1)), 0) assert(ok == false) "
       "fx:AddCharge(path(Point(1, 1)), 0)",
       [](const SkillEffect& e) { EXPECT_EQ(e.GetDamageCount(), 0); }},
      {"fx = SkillEffect() assert(fx:AddQueuedMove(path(Point(1, 1), Point(1, 2)), 0.5))",
       [](const SkillEffect& e) {
         // The queued move lands in q_effect with its delay unchanged.
         ASSERT_EQ(e.GetQueuedCount(), 1);
         EXPECT_EQ(e.q_effect[0].fDelay, 0.5f);
       }},
      {"fx = SkillEffect() fx:AddLeap(path(Point(1, 1), Point(1, 4)), 0) "
       "assert(fx:GetDamage(1).sImageMark == 'advanced/combat/throw_2.png') "
       "assert(fx:GetDamage(2):IsMovement() and fx:GetDamage(2):MoveEnd() == Point(1, 4))",
       [](const SkillEffect& e) {
         // A leap makes two steps: the first marks the start with an image, the second is the
         // movement itself.
         ASSERT_EQ(e.GetDamageCount(), 2);
         EXPECT_EQ(e.effect[0].loc, Point(1, 1));
         EXPECT_EQ(e.effect[1].iMoveKind, 1);
       }},
      {"fx = SkillEffect() fx:AddTeleport(Point(1, 1), Point(5, 6), 0)",
       [](const SkillEffect& e) {
         // One teleport call makes three steps, and the last carries the glow image.
         ASSERT_EQ(e.GetDamageCount(), 3);
         EXPECT_EQ(e.effect[0].iMoveKind, 4);
         EXPECT_EQ(e.effect[2].sImageMark, "advanced/combat/icons/icon_teleport_glow.png");
       }},
      {"fx = SkillEffect() fx:AddProjectile(SpaceDamage(Point(2, 2), 1), 'effects/laser1', 0.5) "
       "fx:AddQueuedProjectile(SpaceDamage(Point(2, 2), 1), 'effects/laser1', 0.5) "
       "fx:AddProjectile(Point(0, 2), SpaceDamage(Point(2, 2), 1), 'Laser', 0.5)",
       [](const SkillEffect& e) {
         // The two direct calls land in effect and the queued one in q_effect. The laser path
         // gives kind 5 where other names give kind 2. The direct laser step drops its delay of
         // 0.5 to 0, while the queued one keeps it.
         ASSERT_EQ(e.GetDamageCount(), 2);
         EXPECT_EQ(e.effect[0].iProjectileKind, 5);
         EXPECT_EQ(e.effect[0].fDelay, 0.0f);
         EXPECT_EQ(e.q_effect[0].iProjectileKind, 5);
         EXPECT_EQ(e.q_effect[0].fDelay, 0.5f);
         EXPECT_EQ(e.effect[1].iProjectileKind, 2);
         EXPECT_EQ(e.effect[1].piSource, Point(0, 2));
       }},
      {"fx = SkillEffect() fx:AddProjectile(SpaceDamage(1), 'shot') "
       "fx:AddArtillery(SpaceDamage(1), 'shell') fx:AddMelee(Point(1, 1), SpaceDamage(1)) "
       "fx:AddArtillery(Point(4, 4), SpaceDamage(1), 'shell', 0.5) "
       "fx:AddArtillery(SpaceDamage(1), 'shell', 0.75) "
       "fx:AddMelee(Point(1, 1), SpaceDamage(1), 0)",
       [](const SkillEffect& e) {
         ASSERT_EQ(e.GetDamageCount(), 6);
         // Without a delay argument projectiles and artillery take PROJ_DELAY and melee takes
         // FULL_DELAY; a delay that is given, like the 0.75 below, is stored as it is.
         EXPECT_EQ(e.effect[0].fDelay, PROJ_DELAY);
         EXPECT_EQ(e.effect[1].fDelay, PROJ_DELAY);
         EXPECT_EQ(e.effect[2].fDelay, FULL_DELAY);
         EXPECT_EQ(e.effect[3].piSource, Point(4, 4));
         EXPECT_EQ(e.effect[4].fDelay, 0.75f);
         EXPECT_EQ(e.effect[5].iMoveKind, 3);
       }},
      {"fx = SkillEffect() fx:AddQueuedArtillery(SpaceDamage(1), 'shell') "
       "fx:AddQueuedArtillery(SpaceDamage(1), 'shell', 1) fx:AddQueuedProjectile(SpaceDamage(1), "
       "'shot') fx:AddQueuedMelee(Point(1, 1), SpaceDamage(1)) "
       "fx:AddQueuedMelee(Point(1, 1), SpaceDamage(1), 0.5) fx:AddQueuedCharge(path(Point(1, 1), "
       "Point(3, 1)), 0) fx:AddQueuedDamage(SpaceDamage(2)) fx:AddQueuedScript('y = 2') "
       "fx:AddQueuedVoice('ev', 1)",
       [](const SkillEffect& e) {
         // Nine calls make nine queued steps, and the direct list stays empty because the two
         // lists are separate.
         ASSERT_EQ(e.GetQueuedCount(), 9);
         EXPECT_EQ(e.GetDamageCount(), 0);
         EXPECT_EQ(e.q_effect[0].fDelay, PROJ_DELAY);
         EXPECT_EQ(e.q_effect[1].fDelay, 1.0f);
         EXPECT_EQ(e.q_effect[2].iProjectileKind, 2);
         EXPECT_EQ(e.q_effect[3].fDelay, FULL_DELAY);
         EXPECT_EQ(e.q_effect[4].fDelay, 0.5f);
         EXPECT_EQ(e.q_effect[5].iMoveKind, 2);
         // A voice step is stored as a line of Lua source, with the event name in quotes.
         EXPECT_EQ(e.q_effect[8].sScript, "PrepareVoiceEvent(\"ev\",1)");
       }},
      {"fx = SkillEffect() fx:AddAirstrike(Point(2, 5), 'plane') "
       "fx:AddReverseAirstrike(Point(2, 5), 'plane') fx:AddDropper(SpaceDamage(Point(3, 3), 1), "
       "'rock') fx:AddGrapple(Point(1, 1), Point(1, 4), 'web') fx:AddBurrow(path(Point(1, 1), "
       "Point(1, 2)), 0) fx:AddDelay(0.5)",
       [](const SkillEffect& e) {
         // The seven calls make eight steps because AddAirstrike adds two: the strike and a hidden
         // step that carries a delay. The reverse strike is therefore at index 2.
         ASSERT_EQ(e.GetDamageCount(), 8);
         // The strike on (2, 5) is placed at the edge with x set to 0, the reverse one at (2, 0)
         // with y set to 0.
         EXPECT_EQ(e.effect[0].loc, Point(0, 5));
         EXPECT_EQ(e.effect[0].iProjectileKind, 3);
         EXPECT_EQ(e.effect[0].fDelay, PROJ_DELAY);
         EXPECT_TRUE(e.effect[1].bHide);
         EXPECT_FLOAT_EQ(e.effect[1].fDelay, 0.625f);
         EXPECT_EQ(e.effect[2].loc, Point(2, 0));
         EXPECT_EQ(e.effect[4].iProjectileKind, 4);
         EXPECT_EQ(e.effect[5].piGrappleTarget, Point(1, 4));
         EXPECT_EQ(e.effect[6].iMoveKind, 5);
         // A pure delay is a hidden step whose fDelay is the waiting time.
         EXPECT_TRUE(e.effect[7].bHide);
         EXPECT_EQ(e.effect[7].fDelay, 0.5f);
       }},
      {"fx = SkillEffect() fx:AddAnimation(Point(1, 1), 'A') fx:AddAnimation(Point(1, 1), 'A', 4) "
       "fx:AddEmitter(Point(1, 1), 'Emitter_Repair') fx:AddSound('/s') fx:AddScript('z = 3') "
       "fx:AddDamage(SpaceDamage(4))",
       [](const SkillEffect& e) {
         ASSERT_EQ(e.GetDamageCount(), 6);
         // Without flags an animation step gets 2, the default of a new SpaceDamage; the second
         // call's 4 replaces it.
         EXPECT_EQ(e.effect[0].iAnimFlags, 2);
         EXPECT_EQ(e.effect[1].iAnimFlags, 4);
         // An emitter has no field of its own here: its name travels in sAnimation behind a
         // prefix.
         EXPECT_EQ(e.effect[2].sAnimation, "add_emitter_Emitter_Repair");
         EXPECT_EQ(e.effect[3].sSound, "/s");
         EXPECT_EQ(e.effect[4].sScript, "z = 3");
         EXPECT_EQ(e.effect[5].iDamage, 4);
       }},
  };
  for (const Case& c : cases) {
    Run(c.code);
    // The checks do not name their case, so the trace adds the snippet to a failure. An ASSERT in
    // a check ends that check alone, and the next case still runs.
    SCOPED_TRACE(c.code);
    c.check(Effect());
  }
}

// The script steps run against the board and the voice function of the scripts.
TEST_F(EffectRecordsLua, ScriptStepsCallTheBoardWithTheirArguments) {
  Run(R"lua(
    calls = {}
    Board = {}
    function Board:StartShake(s) calls[#calls + 1] = "shake " .. string.format("%.2f", s) end
    function Board:Bounce(p, n) calls[#calls + 1] = "bounce " .. p.x .. "," .. p.y .. " " .. n end
    function Board:AddBurst(p, a, d) calls[#calls + 1] = "burst " .. p.x .. "," .. p.y .. " " .. a .. " " .. d end
    function PrepareVoiceEvent(id, n) calls[#calls + 1] = "voice " .. id .. " " .. n end
    fx = SkillEffect()
    fx:AddBoardShake(0.5)
    fx:AddBounce(Point(3, 4), 2)
    fx:AddBurst(Point(3, 4), "A", 1)
    fx:AddVoice("ev", 2)
    for i = 1, fx:GetDamageCount() do assert(loadstring(fx:GetDamage(i).sScript))() end
  )lua");
  const SkillEffect fx = Effect();
  // The shake is written with six decimals and points as constructor calls, so that running the
  // text builds the same values again.
  const char* texts[] = {"Board:StartShake(0.500000)", "Board:Bounce(Point( 3, 4 ),2)",
                         "Board:AddBurst(Point( 3, 4 ),\"A\",1)", "PrepareVoiceEvent(\"ev\",2)"};
  ASSERT_EQ(fx.GetDamageCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(fx.effect[i].sScript, texts[i]);
  ExpectTrue(
      "return table.concat(calls, '|') == 'shake 0.50|bounce 3,4 2|burst 3,4 A 1|voice ev 2'");
}

TEST_F(EffectRecordsLua, StepsHandedOutAreTheListEntries) {
  // GetDamage, index and back give the stored step itself, so writing to the result changes the
  // effect. The step in kept has to stay valid while 100 more are added, and the count ends at 1 +
  // 100 + 1 = 102.
  Run(R"lua(
    fx = SkillEffect()
    fx:AddDamage(SpaceDamage(Point(1, 1), 1))
    fx:GetDamage(1).iDamage = 7
    assert(fx:GetDamage(1).iDamage == 7)
    assert(fx.effect:index(1).iDamage == 7)
    fx.effect:back().iPush = DIR_UP
    local kept = fx:GetDamage(1)
    for i = 1, 100 do fx:AddDamage(SpaceDamage(i)) end  -- the kept step does not move
    kept.iFire = 1
    fx.effect:push_back(SpaceDamage(2))
    fx:AddQueuedDamage(SpaceDamage(1))
    fx:GetQueuedDamage(1).sSound = "/q"
    assert(fx:GetDamageCount() == 102)
  )lua");
  const SkillEffect fx = Effect();
  EXPECT_EQ(fx.effect[0].iDamage, 7);
  // back() was used while the list held one step, so the push belongs to the first entry.
  EXPECT_EQ(fx.effect[0].iPush, DIR_UP);
  EXPECT_EQ(fx.effect[0].iFire, 1);
  EXPECT_EQ(fx.effect.back().iDamage, 2);
  EXPECT_EQ(fx.q_effect[0].sSound, "/q");

  // push_back stores a copy: changing d to 4 afterwards leaves the listed step at 3.
  ExpectTrue(
      "local l = DamageList() local d = SpaceDamage(3) l:push_back(d) d.iDamage = 4 "
      "return l:size() == 1 and l:index(1).iDamage == 3 and not l:empty()");
  // A step outlives the effect it came from in a script.
  ExpectTrue(
      "local e = SkillEffect() e:AddDamage(SpaceDamage(5)) local s = e:GetDamage(1) "
      "local l = DamageList() l:push_back(SpaceDamage(6)) local b = l:back() "
      "e = nil l = nil collectgarbage() collectgarbage() return s.iDamage == 5 and b.iDamage == 6");
}

TEST_F(EffectRecordsLua, IndexesOutsideTheListRaiseAndTouchNothing) {
  Run("fx = SkillEffect() fx:AddDamage(SpaceDamage(1)) fx:AddQueuedDamage(SpaceDamage(1))");
  // Valid indexes run from 1 to the count. The calls try 0, -1, one past the end, the largest int
  // and empty lists.
  const char* calls[] = {
      "fx:GetDamage(0)",          "fx:GetDamage(2)",       "fx:GetDamage(-1)",
      "fx:GetQueuedDamage(2)",    "fx.effect:index(0)",    "fx.q_effect:index(2)",
      "DamageList():back()",      "DamageList():index(1)", "SkillEffect():GetDamage(1)",
      "fx:GetDamage(2147483647)",
  };
  for (const char* call : calls) {
    // The assignment is there so that an index wrongly let through would write a 3, which the
    // checks of both lists below would find.
    const std::string error = env.RunString(std::string(call) + ".iDamage = 3");
    EXPECT_NE(error, "") << call;
  }
  const SkillEffect fx = Effect();
  EXPECT_EQ(fx.GetDamageCount(), 1);
  EXPECT_EQ(fx.GetQueuedCount(), 1);
  EXPECT_EQ(fx.effect[0].iDamage, 1);
  EXPECT_EQ(fx.q_effect[0].iDamage, 1);
  // A step without a movement answers (-1, 1) for both ends, which differs from the default place
  // of (-1, -1).
  ExpectTrue("return SpaceDamage():MoveStart() == Point(-1, 1)");
  ExpectTrue("return SpaceDamage():MoveEnd() == Point(-1, 1)");
  // An empty path has no start or end, so the leap adds nothing.
  ExpectTrue("local e = SkillEffect() e:AddLeap(path(), 0) return e:GetDamageCount() == 0");
}

// Our scripts' PrepareVoiceEvent, which voice steps call, hands the event to
// TriggerVoiceEvent and stays quiet while that is missing.
TEST(VoiceStepScript, PrepareVoiceEventForwardsToTriggerVoiceEvent) {
  // Uses a plain LuaEnv, as the step is built natively and the scripts see just its text.
  LuaEnv env;
  ASSERT_FALSE(env.Init());
  ASSERT_TRUE(env.LoadFile(DataDir() + "scripts/base.lua"));
  ASSERT_TRUE(env.LoadFile(DataDir() + "scripts/voice.lua"));
  SkillEffect fx;
  fx.AddVoice("Mech_Webbed", 2);
  EXPECT_EQ(env.RunString(fx.effect[0].sScript), "");  // nothing to forward to yet
  // These replacements are defined after the scripts are loaded, so the same step text that ran
  // quietly before now has a receiver, which keeps the event in heard.
  ASSERT_EQ(env.RunString(R"lua(
    function VoiceEvent(id, pawn1, pawn2) return { id = id, pawn1 = pawn1, pawn2 = pawn2 } end
    function TriggerVoiceEvent(event) heard = event end
  )lua"),
            "");
  EXPECT_EQ(env.RunString(fx.effect[0].sScript), "");
  // The voice step names one unit, and the forwarded event has -1 for the second.
  EXPECT_EQ(env.RunString("assert(heard.id == 'Mech_Webbed' and heard.pawn1 == 2 and "
                          "heard.pawn2 == -1)"),
            "");
}

}  // namespace
