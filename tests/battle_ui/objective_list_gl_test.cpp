// The battle's objectives panel with the game's layout, texts, fonts and icons, in a window: the
// boxes the drawing places (the turns box, the list, the clock and the open button), the clock's
// shift, opening and closing, the hover sounds and the tooltips. Pictures of the open and the
// closed panel are saved beside the test program (objectives_open.png,
// objectives_collapsed.png) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/languages.h"
#include "app/settings.h"
#include "battle_ui/objective_list.h"
#include "board/board_screen.h"
#include "sound/sound_state.h"
#include "text/print.h"
#include "text/text_tables.h"

namespace {

// Draws the objectives panel into a real window, moves and presses the mouse on it, and checks its
// state, the sounds it asks for and the pixels of saved frames. Boxes get their places from the
// drawing, so a test draws a frame before it asks for a box and again after a change that moves
// one. A press carries no position: OnMouseMove picks the target and OnMouseButton then acts on
// it. Settings, sound state, language and input mode are shared by the whole program, so the
// fixture sets them up and puts them back around each test.
constexpr int kObjectiveListW = 1280;
constexpr int kObjectiveListH = 720;

class ObjectivePanelTest : public BoardScreenBase {
 protected:
  void SetUp() override {
    OpenGameWithFontStyles(kObjectiveListW, kObjectiveListH);
    SetLanguageIndex(1);
    ResetSettings();
    ResetSoundState();
    Sound().initialised = true;
  }
  // Mouse mode is restored here as well because one test switches to the gamepad. The base class
  // closes down last, after the shared state is back.
  void TearDown() override {
    SetMouseMode();
    ResetSoundState();
    ResetSettings();
    SetLanguageIndex(0);
    BoardScreenBase::TearDown();
  }

  // Requests are kept by event name with an "event:" prefix, and the length of an entry is the
  // number of requests. The lookup uses find, so asking about a sound that was not requested gives
  // 0 without adding an entry.
  static int Heard(const std::string& sound) {
    const auto it = Sound().requests.find("event:" + sound);
    return it == Sound().requests.end() ? 0 : static_cast<int>(it->second.size());
  }
  static int HeardAny() {
    int n = 0;
    for (const auto& entry : Sound().requests) n += static_cast<int>(entry.second.size());
    return n;
  }
  // The tooltips are drawn after the panel so that they lie over it. Their title and text are read
  // only after such a frame, since a mouse move alone is not enough for the tests to rely on.
  void Frame(ObjectiveList& panel) {
    BeginFrame(kObjectiveListW, kObjectiveListH);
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
    // The image holds rows of kObjectiveListW pixels with three bytes each, so pixel (10, 2)
    // starts at (2 * 1280 + 10) * 3 = 7710. The rectangle must lie within the window, as the index
    // is not checked.
    int count = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        const size_t i = (static_cast<size_t>(y) * kObjectiveListW + x) * 3;
        if (image[i] > 200 && image[i + 1] > 200 && image[i + 2] > 200) ++count;
      }
    return count;
  }
};

TEST_F(ObjectivePanelTest, NoTurnLimitHidesTheLineButKeepsTheBox) {
  // A limit of -1 stands for no turn limit.
  for (int turns : {4, -1}) {
    ObjectiveList panel;
    panel.SetTurnsLeft(turns);
    Frame(panel);
    const Rect2D box = panel.GetTurnRect();
    // Both passes save under one name, so the picture left at the end is the one without a limit.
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
  // The first row, without a clock, must stay first: it records the places the later rows are
  // measured from. Only a clock that is switched on and not hidden moves the boxes, by 40 pixels.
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
    // The button is placed by the drawing of the closed panel, so its position is read only after
    // this frame.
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
  // The first frame gave the clock a box; this one has to take it away, or the old box would still
  // catch the pointer.
  Frame(panel);
  Sound().requests.clear();
  panel.OnMouseMove(clock.x, clock.y);
  EXPECT_NE(panel.GetLastHover(), ObjectiveList::kHoverTimer);
  // Drawn once more so that a tooltip, if the move had started one, would have its title set
  // before the check.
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
  // The open button stands in the list's place, so the point is taken 60 pixels below the list's
  // old centre, clear of the button.
  EXPECT_FALSE(panel.IsOver(list.x, list.y + 60));
  // Without lines only the turns box is left.
  panel.Clear();
  Frame(panel);
  EXPECT_TRUE(panel.IsOver(turns.x, turns.y));
  EXPECT_FALSE(panel.IsOver(button.x, button.y));
}

TEST_F(ObjectivePanelTest, OpeningAndClosingTheList) {
  ObjectiveList panel;
  panel.SetBriefing("Voice_MissionStart_1");
  FillThree(panel);
  Frame(panel);
  EXPECT_FALSE(panel.IsCollapsed());
  // No mouse move has come yet, so the panel has no target and leaves the press to others.
  EXPECT_FALSE(panel.OnMouseButton(1, 1)) << "not over the panel";

  const Point inside = Centre(panel.GetPanelRect());
  panel.OnMouseMove(inside.x, inside.y);
  // The first argument is 1 for a press and 0 for a release; the second is the mouse button, 1
  // being the left.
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
  // One line is added for a single frame because the open button is drawn only when there are
  // lines. Clearing again without a frame leaves the button where it was drawn, over an empty
  // list.
  panel.AddObjective("Obj_Storm", 0, 0, 1, 0);
  Frame(panel);
  panel.Clear();
  panel.OnMouseMove(button.x, button.y);
  // Cleared after the move, so that a hover sound from reaching the button is not counted against
  // the silent press.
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
  // Moving 5 pixels within the list keeps the target and is silent, and so is leaving all boxes.
  // Leaving does forget the target, so coming back to the clock sounds again.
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
  // The same panel follows the change of input mode at its next frame, without being built anew.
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
  // Two choices combine: a single turn takes the "_One" text, and the final battle adds "_Final"
  // to both title and text.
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
    // The first frame places the turns box to point at; this second one, after the move, fills in
    // the tooltip.
    Frame(panel);
    EXPECT_EQ(panel.GetTooltipTitle(), GetText(row.title, "", "", "")) << row.turns;
    EXPECT_EQ(panel.GetTooltipText(), GetText(row.text, std::to_string(row.turns), "", ""))
        << row.turns;
    // Comparing with GetText would also pass if the text had no place for the number, so the digit
    // itself is looked for.
    if (row.turns == 3) {
      EXPECT_NE(panel.GetTooltipText().find('3'), std::string::npos);
    }
  }
}

// The title's tab over the list: the title keeps a margin inside it on each side (measured on
// the tab's lowest row, where its slanted ends have narrowed to the rectangle).
TEST_F(ObjectivePanelTest, TheTitleKeepsAMarginInsideItsTab) {
  ObjectiveList panel;
  FillThree(panel);
  Frame(panel);
  const std::vector<unsigned char> image = Save("objectives_title_tab.png");
  const Rect2D list = panel.GetPanelRect();
  // The tab's height is taken as the title's text height plus 2, which makes list.y + h - 1 its
  // lowest row.
  const int h =
      static_cast<int>(GetTextSize(12, 1000, GetText("Objective_Title", "", "", "")).y) + 2;
  auto at = [&](int x, int y) {
    return &image[(static_cast<std::size_t>(y) * kObjectiveListW + x) * 3];
  };
  // Tells the tab's fill colour, allowing 5 either way in each channel: red from 68 to 78, for
  // example.
  auto tab = [&](int x, int y) {
    const unsigned char* p = at(x, y);
    return std::abs(p[0] - 73) < 6 && std::abs(p[1] - 92) < 6 && std::abs(p[2] - 121) < 6;
  };
  // The title's ink: its white pixels in the tab's rows.
  int inkLeft = kObjectiveListW, inkRight = -1;
  // The outermost rows and columns are left out, so that the list's border is not taken for the
  // title.
  for (int y = list.y + 2; y < list.y + h; ++y)
    for (int x = list.x + 3; x < list.x + list.w - 3; ++x) {
      const unsigned char* p = at(x, y);
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) {
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x);
      }
    }
  ASSERT_GE(inkRight, inkLeft);
  const int row = list.y + h - 1;
  int tabLeft = -1, tabRight = -1;
  // The first matching pixel of the row gives the left end and the last one the right, so title
  // pixels in between do no harm.
  for (int x = list.x + 3; x < list.x + list.w - 3; ++x)
    if (tab(x, row)) {
      if (tabLeft == -1) tabLeft = x;
      tabRight = x;
    }
  ASSERT_NE(tabLeft, -1);
  // With the tab starting at x = 100, for example, the title's first white pixel may be at 106 or
  // further right.
  EXPECT_GE(inkLeft - tabLeft, 6) << "tab " << tabLeft << ".." << tabRight << ", title " << inkLeft
                                  << ".." << inkRight;
  EXPECT_GE(tabRight - inkRight, 6)
      << "tab " << tabLeft << ".." << tabRight << ", title " << inkLeft << ".." << inkRight;
}

TEST_F(ObjectivePanelTest, PicturesOfTheOpenAndTheClosedPanel) {
  SetSetting("timer_ui", 1);
  ObjectiveList panel;
  FillThree(panel);
  panel.SetTurnsLeft(3);
  Frame(panel);
  const Point list = Centre(panel.GetPanelRect());
  panel.OnMouseMove(list.x, list.y);
  // Drawn again after the move, so that the saved picture shows the list with the pointer on it.
  Frame(panel);
  const std::vector<unsigned char> open = Save("objectives_open.png");
  EXPECT_GT(WhitePixels(open, panel.GetPanelRect()), 200);

  ASSERT_TRUE(panel.OnMouseButton(1, 1));
  // The pointer goes to an empty spot so that the closed panel is pictured without a hover. The
  // pixel counts only show that something was drawn there.
  panel.OnMouseMove(10, 600);
  Frame(panel);
  const std::vector<unsigned char> closed = Save("objectives_collapsed.png");
  EXPECT_GT(WhitePixels(closed, panel.GetOpenButton().GetRect()), 20);
}

}  // namespace
