#pragma once
// Unit tests with the game's scripts loaded, a recording host for what units ask of the
// campaign and the battle interface, and squad passives given by name.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/link_fakes.h"
#include "core/engine_link.h"
#include "progress/achievements.h"
#include "script/lua_table.h"
#include "skills/passive_skills.h"
#include "skills/skill_manager.h"
#include "support/passive_squad.h"
#include "ui/gamepad.h"
#include "units/pawn_factory.h"
#include "units/pilot.h"

// Records the tips and voice lines as one line each ("tip Tutorial_Fire", "voice Mech_Shielded
// 5") and answers with the test's corporation.
class RecordingUnitHost {
 public:
  void Install() {
    EngineLink<TipLink>::Install(&tips);
    EngineLink<VoiceLink>::Install(&voice);
    EngineLink<CampaignLink>::Install(&campaign);
  }
  bool Called(const std::string& line) const {
    for (const std::string& c : calls)
      if (c == line) return true;
    return false;
  }
  bool CalledWithPrefix(const std::string& prefix) const {
    for (const std::string& c : calls)
      if (c.starts_with(prefix)) return true;
    return false;
  }

  std::vector<std::string> calls;
  FixedCampaign campaign;
  Corporation& corporation = campaign.corporation;

 private:
  RecordingTips tips{calls, false};
  RecordingVoice voice{calls};
};

// A board that records the damage steps applied to it.
class RecordingBoard : public Board {
 public:
  void DamageSpace(const SpaceDamage& step) override { steps.push_back(step); }
  std::vector<SpaceDamage> steps;
};

class UnitTest : public GameBoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    gActiveLua.ClearError();
    // Each test ends with every link reset, the bindings' pair among them.
    InstallLuaBindings();
    host.Install();
  }
  void TearDown() override {
    ResetEngineLinks();
    ResetBattleModelState();
    BoardTest::TearDown();
  }
  static void Define(const std::string& lua) { ASSERT_EQ(gActiveLua.RunString(lua), ""); }

  // A squad mech carrying passives with these ids (weapons that cost no power).
  void SetPassives(const std::vector<std::string>& ids) {
    squadMech = std::make_unique<SkillManager>(TEAM_PLAYER);
    for (const std::string& id : ids) {
      Define("PassiveTest_" + id + " = SkillBase:new({ Passive = \"" + id + "\" })");
      squadMech->AddWeapon("PassiveTest_" + id);
    }
    PutPassiveSquad({squadMech.get()});
  }

  // A pilot seated in the unit whose special ability, free of power, is `ability` ("" for
  // none). A record (Lua table text) may give its level and level-up skills.
  static std::shared_ptr<Pilot> Seat(Pawn* p, const std::string& ability,
                                     const std::string& record = "") {
    Define("Pilot_UnitTest = PilotBase:new({ Name = \"Bob\", Skill = \"" + ability + "\" })");
    auto pilot = std::make_shared<Pilot>("Pilot_UnitTest");
    if (!record.empty()) {
      Define("PilotRecord = " + record);
      pilot->Load(LuaTable("PilotRecord"));
    }
    p->SetPilot(pilot);
    return pilot;
  }

  RecordingUnitHost host;
  std::unique_ptr<SkillManager> squadMech;
};
