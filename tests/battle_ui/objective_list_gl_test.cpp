// The battle's objectives panel with the game's layout, texts, fonts and icons: the turns-left
// line, the clock's shift, the title, the lines' icon colours, opening and closing, the hover
// sounds and the tooltips. Pictures of the open and the closed panel are saved beside the test
// program (objectives_open.png, objectives_collapsed.png) for a person to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/languages.h"
#include "app/settings.h"
#include "battle_ui/objective_list.h"
#include "board/board_screen.h"
#include "sound/sound_state.h"
#include "text/font_control.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

class ObjectivePanelTest : public BoardScreenBase {
 protected:
  void SetUp() override {
    OpenGame(kW, kH);
    testing::internal::CaptureStdout();
    g_FontControl.LoadStyleScript();
    testing::internal::GetCapturedStdout();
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
  void TearDown() override {
    gActiveLua.RunString("GetText = PanelGetText TestTexts = {}");
    SetMouseMode();
    ResetSoundState();
    ResetSettings();
    SetLanguageIndex(0);
    BoardScreenBase::TearDown();
  }

  static void SetText(const std::string& key, const std::string& text) {
    ASSERT_EQ(gActiveLua.RunString("TestTexts['" + key + "'] = '" + text + "'"), "");
  }
  static int Heard(const std::string& sound) {
    const auto it = Sound().requests.find("event:" + sound);
    return it == Sound().requests.end() ? 0 : static_cast<int>(it->second.size());
  }
  static int HeardAny() {
    int n = 0;
    for (const auto& entry : Sound().requests) n += static_cast<int>(entry.second.size());
    return n;
  }
  void Frame(ObjectiveList& panel) {
    BeginFrame(kW, kH);
    panel.Draw();
    panel.DrawTooltips();
  }
  // Three lines: open, failed, complete.
  static void FillThree(ObjectiveList& panel) {
    panel.AddObjective("Obj_KillAll", "4", "", OBJ_STANDARD, 0, 2, 1);
    panel.AddObjective("Obj_Teleport", OBJ_FAILED, 1, 2, 0);
    panel.AddObjective("Pod_Objective", OBJ_COMPLETE, 3, 1, 0);
  }
  static Point Centre(const Rect2D& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }
  // Pixels of the saved frame within the rectangle that are nearly white.
  static int WhitePixels(const std::vector<unsigned char>& image, const Rect2D& r) {
    int count = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        const size_t i = (static_cast<size_t>(y) * kW + x) * 3;
        if (image[i] > 200 && image[i + 1] > 200 && image[i + 2] > 200) ++count;
      }
    return count;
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
    SetText("Objective_EnemyRetreat2", row.missing ? row.missing : "turns");
    ObjectiveList panel;
    panel.SetTurnsLeft(row.turns);
    const ObjectiveList::TurnsText shown = panel.GetTurnsText();
    EXPECT_EQ(shown.prefix, row.prefix) << row.language << " " << row.turns;
    EXPECT_EQ(shown.count, row.count) << row.turns;
    EXPECT_EQ(shown.suffix, row.suffix) << row.language << " " << row.turns;
  }
}

TEST_F(ObjectivePanelTest, NoTurnLimitHidesTheLineButKeepsTheBox) {
  for (int turns : {4, -1}) {
    ObjectiveList panel;
    panel.SetTurnsLeft(turns);
    Frame(panel);
    const Rect2D box = panel.GetTurnRect();
    const std::vector<unsigned char> image = Save("objectives_turns.png");
    ASSERT_GT(box.w, 0);
    EXPECT_EQ(panel.GetHighlightRects().front().y, box.y);
    // Inside the border: the words and the number, or nothing.
    const Rect2D inside{box.x + 4, box.y + 4, box.w - 8, box.h - 8};
    if (turns == -1)
      EXPECT_EQ(WhitePixels(image, inside), 0);
    else
      EXPECT_GT(WhitePixels(image, inside), 30);
  }
}

TEST_F(ObjectivePanelTest, TheClockMovesTheBoxesDownUnlessHidden) {
  struct Row {
    int timer;
    bool hidden;
    int shift;
  };
  const Row rows[] = {{0, false, 0}, {1, false, 40}, {1, true, 0}, {0, true, 0}};
  Rect2D turns0, panel0;
  int open0 = 0;
  for (const Row& row : rows) {
    SetSetting("timer_ui", row.timer);
    ObjectiveList panel;
    FillThree(panel);
    panel.SetTimerHidden(row.hidden);
    Frame(panel);
    const Rect2D turns = panel.GetTurnRect();
    const Rect2D open = panel.GetPanelRect();
    // Closed, the open button takes the list's place.
    panel.OnMouseMove(Centre(open).x, Centre(open).y);
    ASSERT_TRUE(panel.OnMouseButton(1, 1));
    Frame(panel);
    const int button = panel.GetOpenButton().GetPosition().y;
    if (row.timer == 0 && !row.hidden) {
      turns0 = turns;
      panel0 = open;
      open0 = button;
      EXPECT_EQ(panel.GetTimerRect().w, 0);
      continue;
    }
    EXPECT_EQ(turns.y, turns0.y + row.shift) << row.timer << row.hidden;
    EXPECT_EQ(open.y, panel0.y + row.shift) << row.timer << row.hidden;
    EXPECT_EQ(button, open0 + row.shift) << row.timer << row.hidden;
    EXPECT_EQ(panel.GetTimerRect().w > 0, row.shift == 40);
  }
}

TEST_F(ObjectivePanelTest, AClockHiddenSinceTheLastFrameCannotBeHovered) {
  SetSetting("timer_ui", 1);
  ObjectiveList panel;
  FillThree(panel);
  Frame(panel);
  const Point clock = Centre(panel.GetTimerRect());
  panel.SetTimerHidden(true);
  Frame(panel);
  Sound().requests.clear();
  panel.OnMouseMove(clock.x, clock.y);
  EXPECT_NE(panel.GetLastHover(), ObjectiveList::kHoverTimer);
  Frame(panel);
  EXPECT_NE(panel.GetTooltipTitle(), GetText("TipTitle_TimerBattle", "", "", ""));
}

TEST_F(ObjectivePanelTest, ThePointerIsOverThePanelOnlyWhereABoxIsDrawn) {
  ObjectiveList panel;
  FillThree(panel);
  Frame(panel);
  const Point turns = Centre(panel.GetTurnRect());
  const Point list = Centre(panel.GetPanelRect());
  EXPECT_TRUE(panel.IsOver(turns.x, turns.y));
  EXPECT_TRUE(panel.IsOver(list.x, list.y));
  EXPECT_FALSE(panel.IsOver(10, 600));
  // Closed: the open button, not the list's old place.
  panel.OnMouseMove(list.x, list.y);
  ASSERT_TRUE(panel.OnMouseButton(1, 1));
  Frame(panel);
  const Point button = Centre(panel.GetOpenButton().GetRect());
  EXPECT_TRUE(panel.IsOver(button.x, button.y));
  EXPECT_FALSE(panel.IsOver(list.x, list.y + 60));
  // Without lines only the turns box is left.
  panel.Clear();
  Frame(panel);
  EXPECT_TRUE(panel.IsOver(turns.x, turns.y));
  EXPECT_FALSE(panel.IsOver(button.x, button.y));
}

TEST_F(ObjectivePanelTest, TheTitleFollowsTheCountAndTheFinalMission) {
  struct Row {
    int lines;
    bool finalA;
    bool finalB;
    const char* title;
  };
  const Row rows[] = {{1, false, false, "Objective_Title_One"},
                      {2, false, false, "Objective_Title"},
                      {3, false, false, "Objective_Title"},
                      {1, true, false, "Objective_Title_Final"},
                      {3, false, true, "Objective_Title_Final"}};
  for (const Row& row : rows) {
    ObjectiveList panel;
    for (int i = 0; i < row.lines; ++i) panel.AddObjective("Obj_Storm", 0, 0, 1, 0);
    panel.SetFinalMissionA(row.finalA);
    panel.SetFinalMissionB(row.finalB);
    Frame(panel);
    EXPECT_EQ(panel.GetTitleKey(), row.title) << row.lines;
  }
}

TEST_F(ObjectivePanelTest, LostIconsAndFailedLinesAreRed) {
  const GL_Color red(255, 50, 50, 1);
  const GL_Color white(255, 255, 255, 1);
  ObjectiveList panel;
  panel.AddObjective("Obj_KillAll", OBJ_STANDARD, 0, 3, 1);
  panel.AddObjective("Obj_Teleport", OBJ_FAILED, 0, 2, 0);
  panel.AddObjective("Obj_Storm", OBJ_COMPLETE, 1, 2, 0);
  Frame(panel);
  const auto& colours = panel.GetIconColours();
  ASSERT_EQ(colours.size(), 3u);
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

TEST_F(ObjectivePanelTest, OpeningAndClosingTheList) {
  ObjectiveList panel;
  panel.SetBriefing("Voice_MissionStart_1");
  FillThree(panel);
  Frame(panel);
  EXPECT_FALSE(panel.IsCollapsed());
  EXPECT_FALSE(panel.OnMouseButton(1, 1)) << "not over the panel";

  const Point inside = Centre(panel.GetPanelRect());
  panel.OnMouseMove(inside.x, inside.y);
  EXPECT_FALSE(panel.OnMouseButton(1, 3)) << "only the left button";
  EXPECT_FALSE(panel.OnMouseButton(0, 1)) << "only a press";
  EXPECT_TRUE(panel.OnMouseButton(1, 1));
  EXPECT_TRUE(panel.IsCollapsed());
  EXPECT_EQ(Heard("/ui/battle/bonus_objective_up"), 1);

  Frame(panel);
  const Point button = Centre(panel.GetOpenButton().GetRect());
  panel.OnMouseMove(button.x, button.y);
  Sound().requests.clear();
  EXPECT_TRUE(panel.OnMouseButton(1, 1));
  EXPECT_FALSE(panel.IsCollapsed());
  EXPECT_EQ(Heard("/ui/battle/bonus_objective_down"), 1);
  EXPECT_TRUE(panel.GetVoiceBox().ceoLine) << "the briefing comes up with the list";

  // Closed again, and then without lines the open button keeps it closed, silently, and still
  // takes the press.
  panel.OnMouseMove(inside.x, inside.y);
  ASSERT_TRUE(panel.OnMouseButton(1, 1));
  EXPECT_FALSE(panel.GetVoiceBox().ceoLine);
  panel.Clear();
  panel.AddObjective("Obj_Storm", 0, 0, 1, 0);
  Frame(panel);
  panel.Clear();
  panel.OnMouseMove(button.x, button.y);
  Sound().requests.clear();
  EXPECT_TRUE(panel.OnMouseButton(1, 1));
  EXPECT_TRUE(panel.IsCollapsed());
  EXPECT_EQ(HeardAny(), 0);
}

TEST_F(ObjectivePanelTest, HoverSoundsOnlyWhenTheTargetChanges) {
  SetSetting("timer_ui", 1);
  ObjectiveList panel;
  FillThree(panel);
  Frame(panel);
  struct Step {
    Point at;
    int target;
    int sounds;
  };
  const Point list = Centre(panel.GetPanelRect());
  const Point turns = Centre(panel.GetTurnRect());
  const Point clock = Centre(panel.GetTimerRect());
  const Step steps[] = {{list, ObjectiveList::kHoverPanel, 1},
                        {list + Point(5, 5), ObjectiveList::kHoverPanel, 0},
                        {turns, ObjectiveList::kHoverTurns, 1},
                        {clock, ObjectiveList::kHoverTimer, 1},
                        {Point(10, 600), ObjectiveList::kNoHover, 0},
                        {clock, ObjectiveList::kHoverTimer, 1}};
  for (const Step& step : steps) {
    Sound().requests.clear();
    panel.OnMouseMove(step.at.x, step.at.y);
    EXPECT_EQ(panel.GetLastHover(), step.target) << step.at.GetString();
    EXPECT_EQ(Heard("/ui/general/highlight_button"), step.sounds) << step.at.GetString();
  }
}

TEST_F(ObjectivePanelTest, WithAGamepadNothingHoversAndTheCloseButtonIsNotDrawn) {
  SetGamepadMode();
  ObjectiveList panel;
  FillThree(panel);
  Frame(panel);
  EXPECT_FALSE(panel.IsCollapseButtonDrawn());
  const Point inside = Centre(panel.GetPanelRect());
  panel.OnMouseMove(inside.x, inside.y);
  EXPECT_EQ(panel.GetLastHover(), ObjectiveList::kNoHover);
  EXPECT_FALSE(panel.OnMouseButton(1, 1));
  EXPECT_EQ(HeardAny(), 0);
  SetMouseMode();
  Frame(panel);
  EXPECT_TRUE(panel.IsCollapseButtonDrawn());
}

TEST_F(ObjectivePanelTest, TheTurnsTooltipNamesTheTurnsAndTheFinalBattle) {
  struct Row {
    int turns;
    bool finalA;
    const char* title;
    const char* text;
  };
  const Row rows[] = {
      {1, false, "TipTitle_BattleVictory", "TipText_BattleVictory_One"},
      {3, false, "TipTitle_BattleVictory", "TipText_BattleVictory"},
      {1, true, "TipTitle_BattleVictory_Final", "TipText_BattleVictory_One_Final"},
      {3, true, "TipTitle_BattleVictory_Final", "TipText_BattleVictory_Final"},
  };
  for (const Row& row : rows) {
    ObjectiveList panel;
    panel.SetTurnsLeft(row.turns);
    panel.SetFinalMissionA(row.finalA);
    Frame(panel);
    const Point turns = Centre(panel.GetTurnRect());
    panel.OnMouseMove(turns.x, turns.y);
    Frame(panel);
    EXPECT_EQ(panel.GetTooltipTitle(), GetText(row.title, "", "", "")) << row.turns;
    EXPECT_EQ(panel.GetTooltipText(), GetText(row.text, std::to_string(row.turns), "", ""))
        << row.turns;
    if (row.turns == 3) {
      EXPECT_NE(panel.GetTooltipText().find('3'), std::string::npos);
    }
  }
}

TEST_F(ObjectivePanelTest, PicturesOfTheOpenAndTheClosedPanel) {
  SetSetting("timer_ui", 1);
  ObjectiveList panel;
  FillThree(panel);
  panel.SetTurnsLeft(3);
  Frame(panel);
  const Point list = Centre(panel.GetPanelRect());
  panel.OnMouseMove(list.x, list.y);
  Frame(panel);
  const std::vector<unsigned char> open = Save("objectives_open.png");
  EXPECT_GT(WhitePixels(open, panel.GetPanelRect()), 200);

  ASSERT_TRUE(panel.OnMouseButton(1, 1));
  panel.OnMouseMove(10, 600);
  Frame(panel);
  const std::vector<unsigned char> closed = Save("objectives_collapsed.png");
  EXPECT_GT(WhitePixels(closed, panel.GetOpenButton().GetRect()), 20);
}

}  // namespace
