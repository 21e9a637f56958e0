// The board's console commands: what each one does to the board that takes them, and what it
// answers on the console.
#include "board/board_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_fixture.h"
#include "core/console_commands.h"
#include "core/random.h"
#include "script/lua_env.h"
#include "units/pawn.h"

namespace {

// The console's log: answers (the reply colour) and complaints (the log colour) in order.
class Replies : public ConsoleReplies {
 public:
  void Reply(const std::string& text) override { replies.push_back(text); }
  void Log(const std::string& text) override { logs.push_back(text); }
  std::vector<std::string> replies;
  std::vector<std::string> logs;
};

class BoardConsoleTest : public GameBoardTest {
 protected:
  void SetUp() override {
    GameBoardTest::SetUp();
    ResetSettings();
    SeedRandom(11);
    RegisterBoardCommands(commands);
    board.SetSize(Point(8, 8));
    board.TakeConsoleCommands();
  }
  void TearDown() override {
    board.KillPawns(TEAM_ANY);
    ResetSettings();
    GameBoardTest::TearDown();
  }
  // Runs the line; true when a board command took it.
  bool Run(const std::string& line) {
    replies = Replies();
    return commands.Answer(line, replies);
  }

  ConsoleCommands commands;
  Replies replies;
  Board board;
};

TEST_F(BoardConsoleTest, NothingPendingOrForeignLinesAreNotTaken) {
  EXPECT_FALSE(Run(""));
  EXPECT_FALSE(Run("sounds"));
  EXPECT_TRUE(replies.replies.empty());
  EXPECT_TRUE(replies.logs.empty());
}

TEST_F(BoardConsoleTest, PopStartsTheBannerTextsOverBuildings) {
  board.GetSpace(2, 2).SetTerrain(TERRAIN_BUILDING);
  board.RebuildBuildingList();
  // The texts answer with their key, whatever text tables an earlier test loaded.
  ASSERT_EQ(gActiveLua.RunString("Saved_GetPopulationTexts = GetPopulationTexts "
                                 "GetPopulationTexts = function(key) return { key } end"),
            "");
  ASSERT_TRUE(Run("pop"));
  EXPECT_EQ(board.GetSpace(2, 2).tileText.GetText(), "Opening");
  ASSERT_TRUE(Run("pop Closing"));
  EXPECT_EQ(board.GetSpace(2, 2).tileText.GetText(), "Closing");
  gActiveLua.RunString("GetPopulationTexts = Saved_GetPopulationTexts");
}

TEST_F(BoardConsoleTest, PawnNeedsAKnownTypeName) {
  struct Case {
    const char* line;
    const char* log;
  };
  for (const Case& c : {Case{"pawn", "Add pawn name"}, Case{"pawn   ", "Add pawn name"},
                        Case{"pawn Nope", "That pawn was not found"}}) {
    SCOPED_TRACE(c.line);
    ASSERT_TRUE(Run(c.line));
    EXPECT_EQ(replies.logs, std::vector<std::string>{c.log});
    EXPECT_TRUE(replies.replies.empty());
    EXPECT_TRUE(board.GetPawnList().empty());
  }
}

TEST_F(BoardConsoleTest, PawnAddsOneOfOurTypesOnASpawnSite) {
  ASSERT_TRUE(Run("pawn Scorpion1"));
  EXPECT_EQ(replies.replies, std::vector<std::string>{"Adding Scorpion1"});
  ASSERT_EQ(board.GetPawnList().size(), 1u);
  Pawn* unit = board.GetPawnList()[0];
  EXPECT_EQ(unit->GetType(), "Scorpion1");
  EXPECT_TRUE(board.IsValid(unit->GetSpace()));
  // Enemies come in on the three right-most columns.
  EXPECT_GE(unit->GetSpace().x, 5);
}

TEST_F(BoardConsoleTest, ScaleSetsOrAsks) {
  ASSERT_TRUE(Run("scale 2"));
  EXPECT_EQ(board.GetEffectiveScale(), 2.0f);
  EXPECT_TRUE(replies.replies.empty());
  ASSERT_TRUE(Run("scale"));
  EXPECT_EQ(replies.replies, std::vector<std::string>{"Please specify scale amount"});
  EXPECT_EQ(board.GetEffectiveScale(), 2.0f);
  // Not a number: the fixed scale is off again.
  ASSERT_TRUE(Run("scale big"));
  EXPECT_EQ(board.boardScale, 0.0f);
}

TEST_F(BoardConsoleTest, PodSpaceAndMapInfoAnswer) {
  board.mapName = "any10";
  ASSERT_TRUE(Run("podspace"));
  ASSERT_TRUE(board.IsValid(board.podPoint));
  EXPECT_EQ(replies.replies,
            std::vector<std::string>{"Selected pod space " + std::to_string(board.podPoint.x) +
                                     "," + std::to_string(board.podPoint.y) + "\n"});
  ASSERT_TRUE(Run("mapinfo"));
  EXPECT_EQ(replies.replies, std::vector<std::string>{"Map name = any10"});
}

TEST_F(BoardConsoleTest, CracksAlertsSettingsAndBusyState) {
  board.SetCaveEdges(true);
  ASSERT_TRUE(Run("crack"));
  int cracked = 0;
  for (const CaveTile& tile : board.cave_tiles) cracked += tile.cracked ? 1 : 0;
  EXPECT_EQ(cracked, 1);
  ASSERT_TRUE(Run("tentacle"));
  int out = 0;
  for (const CaveTile& tile : board.cave_tiles) out += tile.tentacleOut ? 1 : 0;
  EXPECT_EQ(out, 1);

  ASSERT_TRUE(Run("vertical_UI 1"));
  ASSERT_TRUE(Run("vertical_art 3"));
  EXPECT_EQ(GetSetting("vertical_UI", 0), 1);
  EXPECT_EQ(GetSetting("vertical_art", 0), 3);

  board.AddDelay(5.0f);
  ASSERT_NE(board.GetBusyState(), 0);
  ASSERT_TRUE(Run("clearbusy"));
  EXPECT_EQ(board.GetBusyState(), 0);
  ASSERT_TRUE(Run("dropin"));
  EXPECT_NE(board.GetBusyState(), 0);  // the drop-in waits behind its 3 s delay

  ASSERT_TRUE(Run("alert Alert_Threat"));
  EXPECT_EQ(board.GetSpace(5, 5).alert.GetText(), "Alert_Threat");
}

// Without a board the commands do nothing and do not take the line (the console answers
// "Command unrecognized").
TEST_F(BoardConsoleTest, WithoutABoardTheCommandsDoNothing) {
  {
    Board other;
    other.TakeConsoleCommands();
    EXPECT_EQ(Board::GetConsoleBoard(), &other);
  }
  // The destroyed board gave them up.
  EXPECT_EQ(Board::GetConsoleBoard(), nullptr);
  EXPECT_FALSE(Run("scale 3"));
  EXPECT_EQ(board.boardScale, 0.0f);
  EXPECT_FALSE(Run("vertical_UI 1"));
  EXPECT_EQ(GetSetting("vertical_UI", 0), 0);
  // The board's update takes them again.
  board.Update();
  EXPECT_EQ(Board::GetConsoleBoard(), &board);
}

}  // namespace
