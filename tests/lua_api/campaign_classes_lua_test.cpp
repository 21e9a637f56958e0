// The campaign map, its grid-power bar, rewards, objectives and the corporation as the scripts
// reach them, over the campaign map with no mission running.
#include <gtest/gtest.h>

#include <algorithm>
#include <luabind/object.hpp>
#include <string>
#include <tuple>

#include "app/game_event_log.h"
#include "battle_ui/rep_obj.h"
#include "battle_ui/voice_box.h"
#include "board/board_fixture.h"
#include "board/pawn_holder.h"
#include "campaign/choice_event.h"
#include "campaign/game_map.h"
#include "campaign/island_map.h"
#include "lua_api/lua_api.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "script/save_read.h"
#include "script/save_text.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"

namespace {

// Hands one GameMap to the scripts as Game while a test runs: the test sets up the map natively,
// runs a chunk through Run and compares the string the chunk leaves in result. The map is a
// member, so each test starts with a new one. The corporation and the voice queue live outside the
// fixture, and a test that changes them has to put them back itself.
class CampaignClassesLua : public GameBoardTest {
 protected:
  static void TearDownTestSuite() { RemoveLuaBindings(); }

  void SetUp() override {
    GameBoardTest::SetUp();
    // Links the map after the base set-up; TearDown unlinks it before the base tear-down, the
    // mirror order.
    links.SetGame(gActiveLua, &map);
  }
  void TearDown() override {
    // The Lua state is global and outlives the fixture, so Game has to let go of the map before
    // this member is destroyed; otherwise a later chunk could reach a dead object.
    links.SetGame(gActiveLua, nullptr);
    ResetBattleModelState();
    GameBoardTest::TearDown();
  }
  // Runs the chunk, which sets the global "result"; a script error fails the test.
  std::string Run(const std::string& lua) {
    // Presetting result keeps a value from an earlier chunk from passing for this one's: a chunk
    // that stops early gives 'unset'. The check is an EXPECT, so after a script error the function
    // still returns and the caller's own comparison fails too.
    EXPECT_EQ(gActiveLua.RunString("result = 'unset'\n" + lua), "") << lua;
    return gActiveLua.GetString("result", "missing");
  }

  GameMap map;
  GameLuaLinks links;
};

TEST_F(CampaignClassesLua, SectorStaysWithinOneToFour) {
  // The island map keeps its sector between 0 and 4: a run save with a sector below the first
  // is refused and the map keeps the sector it had; one past the volcano's is the volcano's.
  const std::tuple<int, bool, const char*> cases[] = {
      {0, true, "1"}, {1, true, "2"}, {-3, false, "2"}, {2, true, "3"},
      {3, true, "4"}, {4, true, "4"}, {9, true, "4"}};
  // The rows share one map and depend on their order. GetSector counts from one, so a saved 1
  // reads as "2"; the refused -3 then still reads "2", left from the row before it, while 4 and 9
  // both end at "4".
  for (const auto& [sector, loads, expected] : cases) {
    ASSERT_EQ(
        gActiveLua.RunString("RegionData = {sector = " + std::to_string(sector) + ", island = -1}"),
        "");
    // A refused load has to throw DamagedSave, and the GetSector check below runs for it as well,
    // which proves that the failed load left the old sector in place.
    if (loads)
      map.islandMap.Load();
    else
      EXPECT_THROW(map.islandMap.Load(), DamagedSave) << sector;
    EXPECT_EQ(Run("result = tostring(Game:GetSector())"), expected) << sector;
  }
}

TEST_F(CampaignClassesLua, WithoutAMissionTheMissionQueriesGiveTheirDefaults) {
  EXPECT_EQ(Run("result = Game:GetTeamTurn() .. ' ' .. Game:GetTurnCount() .. ' ' .. "
                "tostring(Game:IsVoicePopup())"),
            "2 0 false");
  // The starting 5 of 7 makes a change visible: if ModifyPowerGrid(-2) took effect without a
  // mission, the chunk would report 3/7 rather than 5/7.
  map.powerBar = PowerBar(5, 7);
  // Every objective form is taken and, without a mission, does nothing; so do the grid changes,
  // notes, held turns and lasting tips.
  EXPECT_EQ(Run("Game:AddObjective('a') Game:AddObjective('a', 'b', 'c')\n"
                "Game:AddObjective('a', 1) Game:AddObjective('a', 'b', 'c', 1)\n"
                "Game:AddObjective('a', 1, 2, 3) Game:AddObjective('a', 'b', 'c', 1, 2, 3)\n"
                "Game:AddObjective('a', 1, 2, 3, REWARD_TECH)\n"
                "Game:AddObjective('a', 'b', 'c', 1, 2, 3, REWARD_TECH)\n"
                "Game:AddNote('n') Game:ModifyPowerGrid(-2) Game:BlockNextTurn()\n"
                "Game:AddPermaTip('t', Point(1, 1))\n"
                "result = Game:GetPower():GetValue() .. '/' .. Game:GetPower():GetMax() .. ' ' .. "
                "tostring(Game:IsTip())"),
            "5/7 false");
}

TEST_F(CampaignClassesLua, EventsAreAcceptedAndChangeNothing) {
  map.powerBar = PowerBar(3, 4);
  // GetItems gives an empty string here, so the expected text ends in the space that was joined
  // before it; an item added by either AddEvent would show after that space.
  EXPECT_EQ(Run("Game:AddEvent('Event_Name')\n"
                "local bar = Game:GetPower() bar:AddEvent('Grid_Event')\n"
                "result = bar:GetValue() .. '/' .. bar:GetMax() .. ' ' .. Game:GetItems()"),
            "3/4 ");
  // The map's own bar is read natively too, because the bar the script holds is a copy and could
  // not show a change made to the map.
  EXPECT_EQ(map.GetPower().GetValue(), 3);
  EXPECT_TRUE(map.tips.empty());
}

TEST_F(CampaignClassesLua, ItemsAreListedEachWithATrailingComma) {
  EXPECT_EQ(Run("result = '[' .. Game:GetItems() .. ']'"), "[]");
  // An empty id draws a weapon from the drop list.
  const std::string items =
      Run("Game:AddWeapon('Prime_Punchmech') Game:AddPilot('Pilot_Original')\n"
          "Game:AddWeapon('') Game:AddWeapon('Brute_Shieldbash')\n"
          "result = Game:GetItems()");
  // Every item ends in a comma, so four commas mean four items: two named weapons, one pilot and
  // the drawn weapon.
  ASSERT_EQ(std::count(items.begin(), items.end(), ','), 4) << items;
  // Searching backwards from position 0 can match nowhere but at the start, which makes this a
  // test of the prefix.
  EXPECT_EQ(items.rfind("Prime_Punchmech,Pilot_Original,", 0), 0u) << items;
  // The prefix "Prime_Punchmech,Pilot_Original," is 16 + 15 = 31 characters long, so the drawn id
  // runs from position 31 to the next comma.
  const std::string drawn = items.substr(31, items.find(',', 31) - 31);
  // "Brute_Shieldbash," is 17 characters with its comma; finding it at the end shows that items
  // keep the order in which they were added.
  EXPECT_EQ(items.substr(items.size() - 17), "Brute_Shieldbash,") << items;
  EXPECT_NE(drawn, "");
  // The drawn weapon can differ from run to run, so the expected list is built from the id found
  // above. Removing an id that is not held leaves the list as it was.
  EXPECT_EQ(Run("Game:RemoveItem('Pilot_Original') Game:RemoveItem('Not_There')\n"
                "result = Game:GetItems()"),
            "Prime_Punchmech," + drawn + ",Brute_Shieldbash,");
}

TEST_F(CampaignClassesLua, CopiesOfThePowerAndTheCorporationAreTheScriptsOwn) {
  // The corporation is shared between tests, so its old value is copied here and written back
  // below. The checks in between are EXPECTs, so a failed one does not skip the restoring.
  const Corporation saved = CurrentCorporation();
  CurrentCorporation().name = "Corp_Grass";
  CurrentCorporation().ceo_name = "Ceo_Grass";
  CurrentCorporation().ceo_personality = "CEO_Grass";
  CurrentCorporation().bark_name = "Bark_Grass";
  map.powerBar = PowerBar(6, 7);
  // The first copy is overwritten in all four fields before the second is fetched. If GetCorp gave
  // out a reference, the second would read X, Y, Z and W.
  EXPECT_EQ(Run("local c = Game:GetCorp()\n"
                "c.name = 'X' c.ceo_name = 'Y' c.ceo_personality = 'Z' c.bark_name = 'W'\n"
                "local again = Game:GetCorp()\n"
                "result = c.name .. c.ceo_name .. c.ceo_personality .. c.bark_name .. ' ' .. "
                "again.name .. ' ' .. again.ceo_name .. ' ' .. again.ceo_personality .. ' ' .. "
                "again.bark_name"),
            "XYZW Corp_Grass Ceo_Grass CEO_Grass Bark_Grass");
  EXPECT_EQ(CurrentCorporation().name, "Corp_Grass");
  CurrentCorporation() = saved;
  // rawequal compares the objects themselves without any equality operator of the class, so false
  // means that two calls gave two separate objects.
  EXPECT_EQ(Run("local a, b = Game:GetPower(), Game:GetPower()\n"
                "result = tostring(rawequal(a, b)) .. ' ' .. a:GetValue()"),
            "false 6");
}

TEST_F(CampaignClassesLua, AnEffectStartsWithItsDefaults) {
  // The text fields are joined between one pair of brackets, so "[]" shows that every one of them
  // is empty. The field named function needs the index form because the word is reserved in Lua.
  // The default for people is the largest 32-bit int.
  EXPECT_EQ(Run("local e = Effect()\n"
                "result = table.concat({e.repair, e.power, e.grid, e.money, e.stock, e.cores, "
                "e.people, e.xp, tostring(e.purchase), '[' .. e.Text .. e.lua .. e.method .. "
                "e['function'] .. e.manual .. e.weapon .. e.structure .. e.structure_passive .. "
                "e.pilot .. e.skill1 .. e.skill2 .. ']'}, ' ')"),
            "0 0 0 0 1 0 2147483647 0 false []");
  // Both AddReward calls have to be accepted and leave the fields set before them unchanged: money
  // stays 3.
  EXPECT_EQ(Run("local e = Effect() e['function'] = 'Reward' e.money = 3 e.purchase = true\n"
                "e:AddReward('Bonus', 2) e:AddReward('Rescue', 5)\n"
                "result = e['function'] .. ' ' .. e.money .. ' ' .. tostring(e.purchase)"),
            "Reward 3 true");
}

TEST_F(CampaignClassesLua, ObjectivesFromEachConstructor) {
  // Prints the fields in a fixed order. A single number fills both rep and potential, so 3 gives
  // 3|3; two numbers give rep and then potential. A closing string instead of numbers gives
  // category 2 with 1|1, and that string is in none of the printed fields.
  const char* fields =
      "result = o.text .. '|' .. o.param1 .. '|' .. o.param2 .. '|' .. "
      "o.category .. '|' .. o.rep .. '|' .. o.potential";
  const std::pair<const char*, const char*> cases[] = {
      {"Objective('T', 3)", "T|||0|3|3"},
      {"Objective('T', 'A', 'B', 2)", "T|A|B|0|2|2"},
      {"Objective('T', 1, 2)", "T|||0|1|2"},
      {"Objective('T', 'A', 'B', 0, 3)", "T|A|B|0|0|3"},
      {"Objective('T', 'Reward text')", "T|||2|1|1"},
      {"Objective('T', 'A', 'B', 'Reward text')", "T|A|B|2|1|1"},
  };
  for (const auto& [made, expected] : cases)
    EXPECT_EQ(Run(std::string("local o = ") + made + "\n" + fields), expected) << made;
  // Failed returns a separate objective with rep 0 that keeps the potential, category and text.
  // The last value printed is the original's rep, still 2.
  EXPECT_EQ(Run("local o = Objective('T', 'A', 'B', 2, 2) o.category = REWARD_POWER\n"
                "local f = o:Failed()\n"
                "result = f.rep .. ' ' .. f.potential .. ' ' .. f.category .. ' ' .. f.text .. ' "
                "' .. o.rep"),
            "0 2 1 T 2");
}

// The text form runs back, in the save-text sandbox, into an objective equal to the first.
TEST_F(CampaignClassesLua, AnObjectivesLuaStringLoadsBackThroughTheSaveTextSandbox) {
  // Pairs an objective with its exact text form. The second one holds quotes, a backslash, a line
  // break and a piece that would close the string and start another statement if its quote were
  // not escaped; the line break stays in the text behind a backslash.
  struct Case {
    RepObj objective;
    const char* text;
  } cases[] = {
      {RepObj("Protect the dam", 1, 2), "Objective(\"Protect the dam\",1,2)"},
      {RepObj("Say \"hi\"\\\n\"); os.exit() --", 0, 3),
       "Objective(\"Say \\\"hi\\\"\\\\\\\n\\\"); os.exit() --\",0,3)"},
  };
  lua_State* L = gActiveLua.L();
  for (const Case& c : cases) {
    // An objective made from one number is written with both, so its text has the three arguments
    // that the sandbox asks for.
    ASSERT_EQ(Run("result = Objective('x', 1):GetLuaString()"), "Objective(\"x\",1,1)");
    const std::string text = c.objective.GetLuaString();
    EXPECT_EQ(text, c.text);
    std::string error;
    // A successful run leaves on the stack the table that holds the chunk's globals, which is
    // where the next call looks up o.
    ASSERT_TRUE(RunSandboxedSaveText(L, "o = " + text, "=objective", GameSaveTextConstructors(),
                                     SaveTextBudget(), error))
        << error;
    lua_getfield(L, -1, "o");
    // A value that is not a RepObj gives a null pointer instead of an exception. The pointer leads
    // into the object Lua owns, so it is compared before the stack is popped.
    const RepObj* loaded =
        luabind::object_cast_nothrow<RepObj*>(luabind::object(luabind::from_stack(L, -1)))
            .get_value_or(nullptr);
    ASSERT_NE(loaded, nullptr) << text;
    EXPECT_EQ(*loaded, c.objective) << text;
    // Takes off o and the table of globals, so that the next pass starts with the stack as this
    // one found it.
    lua_pop(L, 2);
  }
  // Outside the sandbox the same text is a call of the scripts' own constructor.
  EXPECT_EQ(Run("local o = Objective(\"Protect the dam\",1,2) result = o.text .. o.rep .. "
                "o.potential"),
            "Protect the dam12");
}

TEST_F(CampaignClassesLua, TheSandboxTakesObjectivesOnlyWithTheirTypes) {
  // These cover a number as the text, a string where rep belongs, one argument too few and one too
  // many. The two-argument form works for the scripts' own constructor but not here, where rep and
  // potential must both be given.
  const char* refused[] = {"o = Objective(1, 2, 3)", "o = Objective('a', 'b', 3)",
                           "o = Objective('a', 1)", "o = Objective('a', 1, 2, 3)"};
  for (const char* text : refused) {
    std::string error;
    EXPECT_FALSE(RunSandboxedSaveText(gActiveLua.L(), text, "=objective",
                                      GameSaveTextConstructors(), SaveTextBudget(), error))
        << text;
    EXPECT_NE(error.find("Objective takes 3 arguments"), std::string::npos) << error;
  }
}

TEST_F(CampaignClassesLua, TheSquadSpeaksAndAnswersThroughTheMap) {
  Pawn* punch = gPawnFactory.CreatePawn("PunchMech");
  Pawn* bulwark = gPawnFactory.CreatePawn("BulwarkMech");
  punch->SetMech();
  bulwark->SetMech();
  Squad squad;
  squad.pawns = {punch, bulwark};
  squad.name = "Squad_Test";
  map.squad.SetupSquad(squad);
  const std::string ids = std::to_string(punch->GetId()) + ", " + std::to_string(bulwark->GetId());
  // Both mechs are ruled out by their ids, so nobody is left and the answer is -1. The squad name
  // is compared with the one the profile gives, not with squad.name, and an unknown unit id gives
  // nil.
  EXPECT_EQ(
      Run("result = Game:GetAnotherVoice(" + ids +
          ") .. ' ' .. Game:GetSquad() .. ' ' .. "
          "tostring(Game:IsMechClass('Brute')) .. ' ' .. tostring(Game:IsMechClass('Science')) "
          ".. ' ' .. tostring(Game:GetPawn(12345))"),
      "-1 " + GetCurrentSquadName(GetProfile("")) + " true false nil");
  EXPECT_EQ(Run("result = Game:GetPawn(" + std::to_string(bulwark->GetId()) + "):GetType()"),
            "BulwarkMech");
  // An id of -1 rules out nobody, so with the first mech excluded the other is the one possible
  // answer.
  EXPECT_EQ(
      Run("result = tostring(Game:GetAnotherVoice(" + std::to_string(punch->GetId()) + ", -1))"),
      std::to_string(bulwark->GetId()));
  // The pick is random, so either mech is accepted.
  EXPECT_EQ(Run("local t = Game:GetRandomVoice():GetType()\n"
                "result = tostring(t == 'PunchMech' or t == 'BulwarkMech')"),
            "true");
  // With an empty squad there is no one to speak, and the script gets nil rather than a unit.
  map.squad.SetupSquad(Squad());
  EXPECT_EQ(Run("result = tostring(Game:GetRandomVoice())"), "nil");
}

TEST_F(CampaignClassesLua, TipsEventsAndPopupsOfTheMap) {
  // The state is read into before ahead of ClearTips, so one chunk shows both that the tips were
  // added and that they are gone.
  EXPECT_EQ(
      Run("Game:AddTip('Tip_A', Point(1, 2)) Game:AddInterfaceTip('Tip_B', Point(3, 4), true)\n"
          "Game:AddVerticalInterfaceTip('Tip_C', Point(5, 6), false)\n"
          "local before = Game:IsTip() Game:ClearTips()\n"
          "result = tostring(before) .. ' ' .. tostring(Game:IsTip())"),
      "true false");
  // The same event is added twice to show that repeats are counted and not merged: the count for 7
  // is 2.
  GameEventLog::AddEvent(7, 1);
  GameEventLog::AddEvent(7, 1);
  GameEventLog::EndFrame();
  EXPECT_EQ(Run("result = tostring(Game:IsEvent(7)) .. ' ' .. tostring(Game:IsEvent(8)) .. ' ' .. "
                "Game:GetEventCount(7)"),
            "true false 2");
  // The queue is shared, so a popup left by an earlier test would make IsVoicePopup true by
  // itself.
  ClearVoiceQueue();
  // The text is changed after the popup was handed over; the box below still shows 'Line', so the
  // queue took a copy.
  EXPECT_EQ(Run("local v = VoicePopup() v.text = 'Line' v.pawn = 1 Game:AddVoicePopup(v)\n"
                "v.text = 'Changed' result = tostring(Game:IsVoicePopup())"),
            "true");
  // A box takes the copy; no unit 1 is held, so the line shows as queued.
  PawnHolder holder;
  VoiceBox box;
  box.SetPawnHolder(&holder);
  box.Update();
  EXPECT_FALSE(IsVoiceQueued());
  EXPECT_EQ(box.current.text, "Line");
  EXPECT_EQ(box.current.pawn, 1);
  ClearVoiceQueue();
}

TEST_F(CampaignClassesLua, AnEventDialogKeepsWhatTheScriptGaveIt) {
  // The choice and the effect are changed after they were handed over, so the checks below tell a
  // stored copy from a shared object. The event stays in a global so that native code can fetch
  // it.
  ASSERT_EQ(gActiveLua.RunString("event = ChoiceEvent('Event_Text')\n"
                                 "local c = Choice() c.text = 'Choice_Text' event:AddChoice(c)\n"
                                 "c.text = 'Changed'\n"
                                 "local e = Effect() e.money = 2 e.Text = 'Effect_Text'\n"
                                 "event:SetEffect(e) e.money = 9\n"
                                 "event:SetHiddenEffects(true) event:SetUniqueMech(true)\n"
                                 "event:SetStartText('Start_Text')\n"
                                 "Game:AddEvent(event)"),
            "");
  lua_State* L = gActiveLua.L();
  lua_getglobal(L, "event");
  const ChoiceEvent* event =
      luabind::object_cast_nothrow<ChoiceEvent*>(luabind::object(luabind::from_stack(L, -1)))
          .get_value_or(nullptr);
  // The pointer stays good after the pop because the global event still holds the object.
  lua_pop(L, 1);
  ASSERT_NE(event, nullptr);
  // The event text is the text of its effect, so SetEffect replaced the one it was built with.
  EXPECT_EQ(event->GetText(), "Effect_Text");
  ASSERT_EQ(event->GetChoices().size(), 1u);
  EXPECT_EQ(event->GetChoices()[0].text, "Choice_Text");
  EXPECT_EQ(event->GetEffect().money, 2);
  EXPECT_TRUE(event->HasHiddenEffects());
  EXPECT_TRUE(event->IsUniqueMech());
  EXPECT_EQ(event->GetStartText(), "Start_Text");
  // Drops the script's hold on the event once the last check is done; the pointer must not be used
  // after this.
  ASSERT_EQ(gActiveLua.RunString("event = nil"), "");
}

}  // namespace
