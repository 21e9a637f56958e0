/*
 * Puts recording links and a small set of script definitions in place before each pilot test and
 * takes them out again afterwards. Script functions and level values are saved in Lua globals,
 * replaced, and restored in the tear-down, so a test may redefine them freely. The tests read what
 * pilots reported through the links' lists.
 */
#pragma once
// Pilot tests run with the game's scripts and with their own experience thresholds, name
// lists and pilot types; the links record what the pilots report upward.

#include <string>
#include <utility>
#include <vector>

#include "app/languages.h"
#include "app/settings.h"
#include "board/board_fixture.h"
#include "board/link_fakes.h"
#include "core/engine_link.h"
#include "progress/achievements.h"
#include "units/console_link.h"
#include "units/pilot.h"

// The console lines the pilots write, and the corporation the test sets.
class RecordingConsole : public ConsoleLink {
 public:
  void ConsoleLog(const std::string& text) override { console.push_back(text); }
  std::vector<std::string> console;
};

struct RecordingPilotLinks {
  RecordingConsole consoleLink;
  FixedCampaign campaign;
  // Refers into consoleLink, which must be declared first. A copy of this struct would still refer
  // to the original's members.
  std::vector<std::string>& console = consoleLink.console;
  Corporation& corporation = campaign.corporation;
  // Hands out plain pointers to members, so this object must live until ResetEngineLinks is
  // called.
  void Install() {
    EngineLink<ConsoleLink>::Install(&consoleLink);
    EngineLink<CampaignLink>::Install(&campaign);
  }
};

class PilotTest : public GameBoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    links_.Install();
    SetSetting("new_abilities", 1);
    ClearMutations();
    language_ = GetLanguage();
    // GetText gives back the key when TEXTS has no entry, so tests can compare keys instead of
    // translations.
    Define(R"(
      SavedGetText, SavedIsText = GetText, IsText
      SavedLevels = { LAYOUT_VALUES.xp_level_1, LAYOUT_VALUES.xp_level_2 }
      LAYOUT_VALUES.xp_level_1, LAYOUT_VALUES.xp_level_2 = 10, 30
      TEXTS = {}
      function GetText(key) return TEXTS[key] or key end
      function IsText(key) return TEXTS[key] ~= nil end
      Pilot_Test = PilotBase:new({ Name = "Bob" })
      Pilot_Survivor = PilotBase:new({ Name = "Sam", Skill = "Survive_Death" })
      Pilot_Pelmar_Test = PilotBase:new({ Name = "Pel", Skill = "Pelmar_Skill" })
      Pilot_Arrogant_Test = PilotBase:new({ Name = "Ari", Skill = "Arrogant_Boost" })
    )");
    gActiveLua.ClearError();
  }
  void TearDown() override {
    // Runs before the board's tear-down, while the scripts are still there to be restored.
    Define(R"(
      GetText, IsText = SavedGetText, SavedIsText
      LAYOUT_VALUES.xp_level_1, LAYOUT_VALUES.xp_level_2 = SavedLevels[1], SavedLevels[2]
    )");
    SetLanguageIndex(language_);
    ClearMutations();
    ResetEngineLinks();
    BoardTest::TearDown();
  }
  static void Define(const std::string& lua) { ASSERT_EQ(gActiveLua.RunString(lua), ""); }

  RecordingPilotLinks links_;
  int language_ = 0;
};
