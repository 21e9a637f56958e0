// Effect lists built and queued by a Lua script in the game's environment play on the board
// with their delays, through the same calls the weapon scripts use.
#include "board/playback_fixture.h"
#include "script/lua_call.h"
#include "support/script_error_log.h"
#include "support/tests_dir.h"

namespace {

class EffectQueueScript : public PlaybackTest {
 protected:
  void SetUp() override {
    PlaybackTest::SetUp();
    InstallLuaBindings();
    testing::internal::CaptureStdout();
    const bool failed = !gActiveLua.Restart();
    DiscardCapturedStdout();
    ASSERT_FALSE(failed) << gActiveLua.GetError();
    CallLuaFunction<void>(gActiveLua, "SetBoard", &board);
  }
  void TearDown() override {
    CallLuaFunction<void>(gActiveLua, "SetBoard", lua_call_detail::LuaNil());
    RemoveLuaBindings();
    InstallBasicLua();
    testing::internal::CaptureStdout();
    gActiveLua.Restart();
    DiscardCapturedStdout();
    PlaybackTest::TearDown();
  }
};

TEST_F(EffectQueueScript, ListsQueuedFromLuaPlayWithTheirDelays) {
  std::vector<Pawn*> units;
  for (int i = 1; i <= 5; ++i) units.push_back(Put(Point(i, i)));
  testing::internal::CaptureStdout();
  const bool ran = gActiveLua.LoadFile(TestsPath("/board/effect_queue_check.lua"), true);
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(ran) << gActiveLua.GetError();
  EXPECT_EQ(out, "") << "no script error";
  ASSERT_EQ(board.effectQueue.size(), 4u);
  EXPECT_TRUE(board.IsBusy());

  auto healths = [&] {
    std::vector<int> h;
    for (const Pawn* u : units) h.push_back(Health(u));
    return h;
  };
  // A list waiting on a delay is counted down in every frame in which the scan reaches it; the
  // scan stops at the list that plays, so the lists behind it wait that frame out.
  Frame();  // 1: the first list up to its delay
  EXPECT_EQ(healths(), (std::vector<int>{2, 3, 3, 3, 3}));
  Frame();  // 2: the second list, up to its own delay
  EXPECT_EQ(healths(), (std::vector<int>{2, 3, 2, 3, 3}));
  Frame();  // 3: the step queued after the wait plays: the wait holds back no list
  EXPECT_EQ(healths(), (std::vector<int>{2, 3, 2, 3, 1}));
  Frame(6);
  EXPECT_EQ(Health(units[3]), 3);
  Frame();  // 10: a quarter second after the second list's cut
  EXPECT_EQ(healths(), (std::vector<int>{2, 3, 2, 2, 1}));
  Frame(7);
  EXPECT_EQ(Health(units[1]), 3);
  Frame();  // 18: the first list's rest, after 16 frames of counting
  EXPECT_EQ(healths(), (std::vector<int>{2, 2, 2, 2, 1}));
  Frame(17);
  EXPECT_TRUE(board.IsBusy()) << "the one-second wait";
  Frame();  // 36: the wait has counted 32 frames
  EXPECT_FALSE(board.IsBusy());
  EXPECT_EQ(gActiveLua.GetError(), "");
}

}  // namespace
