// The battle's objectives panel with the game's layout, texts, fonts and icons and no window
// (it draws into a recorder): the turns-left line's count and words, the title, and the lines'
// icon colours.
#include "battle_ui/objective_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/languages.h"
#include "app/settings.h"
#include "board/recorded_screen.h"
#include "sound/sound_state.h"
#include "support/script_error_log.h"
#include "text/font_control.h"

namespace {

// The fixture runs the real panel on a recorded screen and wraps the Lua GetText, so a test can
// swap single texts and leave the rest of the tables alone. Each test builds its own ObjectiveList
// and feeds it through setters or AddObjective. The turns-left words are read back straight away,
// while the title key and icon colours are read after Frame has drawn the panel. Language,
// settings, sound state, window size and the Lua GetText outlive a test, so whatever a test
// changes has to be put back.
class ObjectivePanelTest : public RecordedScreenBase {
 protected:
  // Any script error the test did not break a script for fails it (support/script_error_log.h).
  ScriptErrorWatch scriptErrors;
  static constexpr int kW = 1280;
  static constexpr int kH = 720;

  // The Lua wrapper looks up PanelGetText each time it is called. "PanelGetText or GetText" keeps
  // a function saved earlier, because saving the wrapper itself would make it call itself without
  // end.
  void SetUp() override {
    OpenGame(kW, kH);
    // Swallows whatever loading the style script prints. Googletest allows one stdout capture at a
    // time, so this one must be ended before another starts.
    testing::internal::CaptureStdout();
    g_FontControl.LoadStyleScript();
    DiscardCapturedStdout();
    SetLanguageIndex(1);
    ResetSettings();
    ResetSoundState();
    Sound().initialised = true;
    // Texts a test replaces go through this table first.
    ASSERT_EQ(gActiveLua.RunString("TestTexts = {} PanelGetText = PanelGetText or GetText\n"
                                   "GetText = function(k, a, b, c)\n"
                                   "  if TestTexts[k] then return TestTexts[k] end\n"
                                   "  return PanelGetText(k, a, b, c) end"),
              "");
  }
  // The language is left at index 0, not at the 1 that SetUp picks.
  void TearDown() override {
    gActiveLua.RunString("GetText = PanelGetText TestTexts = {}");
    SetMouseMode();
    ResetSoundState();
    ResetSettings();
    SetLanguageIndex(0);
    RecordedScreenBase::TearDown();
  }

  // Both strings are pasted into single-quoted Lua literals, so neither may hold a quote, a
  // backslash or a line break. A failed ASSERT here ends this helper, not the test that called it.
  static void SetText(const std::string& key, const std::string& text) {
    ASSERT_EQ(gActiveLua.RunString("TestTexts['" + key + "'] = '" + text + "'"), "");
  }
  void Frame(ObjectiveList& panel) {
    BeginFrame(kW, kH);
    panel.Draw();
    panel.DrawTooltips();
  }
};

TEST_F(ObjectivePanelTest, TheTurnsLeftLineReadsItsCountAndItsWords) {
  SetText("Objective_EnemyRetreat", "Retreat in");
  SetText("Objective_EnemyRetreat2", "turns");
  SetText("Objective_EnemyRetreat3", "turn");
  struct Row {
    int language;
    int turns;
    const char* missing;  // the answer for a missing "Objective_EnemyRetreat2", or none
    const char* prefix;
    const char* count;
    const char* suffix;
  };
  // The count is shown as it is up to 99 and as "99+" from 100. One turn takes the singular word,
  // so a missing plural does not matter there. A plural that comes back as its own key, bare or in
  // brackets, is dropped. Language 8 shows no suffix and language 17 swaps the two words around
  // the count.
  const Row rows[] = {
      {1, 1, nullptr, "Retreat in", "1", "turn"},
      {1, 4, nullptr, "Retreat in", "4", "turns"},
      {1, 99, nullptr, "Retreat in", "99", "turns"},
      {1, 100, nullptr, "Retreat in", "99+", "turns"},
      {1, 250, nullptr, "Retreat in", "99+", "turns"},
      {1, 4, "[Objective_EnemyRetreat2]", "Retreat in", "4", ""},
      {1, 4, "Objective_EnemyRetreat2", "Retreat in", "4", ""},
      {1, 1, "[Objective_EnemyRetreat2]", "Retreat in", "1", "turn"},
      {8, 4, nullptr, "Retreat in", "4", ""},
      {17, 4, nullptr, "turns", "4", "Retreat in"},
  };
  for (const Row& row : rows) {
    SetLanguageIndex(row.language);
    // Set again for each row, so that a "missing" answer does not carry over into the next one.
    SetText("Objective_EnemyRetreat2", row.missing ? row.missing : "turns");
    ObjectiveList panel;
    panel.SetTurnsLeft(row.turns);
    const ObjectiveList::TurnsText shown = panel.GetTurnsText();
    EXPECT_EQ(shown.prefix, row.prefix) << row.language << " " << row.turns;
    EXPECT_EQ(shown.count, row.count) << row.turns;
    EXPECT_EQ(shown.suffix, row.suffix) << row.language << " " << row.turns;
  }
}

TEST_F(ObjectivePanelTest, TheTitleFollowsTheCountAndTheFinalMission) {
  struct Row {
    int lines;
    bool finalA;
    bool finalB;
    const char* title;
  };
  // Either final-mission flag outranks the count: three lines with flag B still give the final
  // title.
  const Row rows[] = {{1, false, false, "Objective_Title_One"},
                      {2, false, false, "Objective_Title"},
                      {3, false, false, "Objective_Title"},
                      {1, true, false, "Objective_Title_Final"},
                      {3, false, true, "Objective_Title_Final"}};
  // A narrow screen keeps the title's tab too.
  for (const Point size : {Point(kW, kH), Point(1024, 768)}) {
    StoreWindowSize(size);
    StoreRenderSize(size);
    for (const Row& row : rows) {
      ObjectiveList panel;
      // The same key is added repeatedly, and each call counts as a line of its own.
      for (int i = 0; i < row.lines; ++i) panel.AddObjective("Obj_Storm", 0, 0, 1, 0);
      panel.SetFinalMissionA(row.finalA);
      panel.SetFinalMissionB(row.finalB);
      Frame(panel);
      EXPECT_EQ(panel.GetTitleKey(), row.title) << row.lines << " at " << size.x;
    }
  }
  // The stored sizes are global, so the wide screen is put back for later tests.
  StoreWindowSize(Point(kW, kH));
  StoreRenderSize(Point(kW, kH));
}

TEST_F(ObjectivePanelTest, LostIconsAndFailedLinesAreRed) {
  const GL_Color red(255, 50, 50, 1);
  const GL_Color white(255, 255, 255, 1);
  ObjectiveList panel;
  // Three icons with one lost: the lost one is drawn first, giving red, white, white.
  panel.AddObjective("Obj_KillAll", OBJ_STANDARD, 0, 3, 1);
  // Nothing is counted as lost here, yet the failed state alone turns both icons red.
  panel.AddObjective("Obj_Teleport", OBJ_FAILED, 0, 2, 0);
  panel.AddObjective("Obj_Storm", OBJ_COMPLETE, 1, 2, 0);
  Frame(panel);
  const auto& colours = panel.GetIconColours();
  ASSERT_EQ(colours.size(), 3u);
  // Compares red, green and blue on the 0 to 255 scale; alpha is not compared. The size check
  // comes first because the loop indexes both lists.
  const auto same = [](const std::vector<GL_Color>& drawn, const std::vector<GL_Color>& want) {
    if (drawn.size() != want.size()) return false;
    for (size_t i = 0; i < drawn.size(); ++i)
      if (drawn[i].r != want[i].r || drawn[i].g != want[i].g || drawn[i].b != want[i].b)
        return false;
    return true;
  };
  EXPECT_TRUE(same(colours[0], {red, white, white}));
  EXPECT_TRUE(same(colours[1], {red, red}));
  EXPECT_TRUE(same(colours[2], {white, white}));
}

}  // namespace
