// The ZUD Galaxy link, driven through the client stand-in's test mode: it is ready only once
// the statistics arrive, sends achievements (never squad victory records) only while ready,
// loses readiness on a failed or lost sign-in, and deletes its listeners last first.
#include "progress/overlay_helper.h"

#include <gmock/gmock.h>

#include "progress/achievement_record.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
namespace zud = galaxy::api::testing;
using Callback = zud::Callback;

namespace {

class OverlayHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { zud::SetTestMode(true); }
  void TearDown() override {
    galaxy::api::Shutdown();
    zud::SetTestMode(false);
  }

  // Starts the link and delivers the callbacks; the log lines printed meanwhile.
  std::string Deliver(OverlayHelper& link, std::initializer_list<Callback> callbacks) {
    ::testing::internal::CaptureStdout();
    // Everything is queued before the single Pump, so passing kAuthSuccess and kRetrieveSuccess
    // together has to bring the link from signed out to ready within one pump, in that order.
    for (Callback c : callbacks) zud::QueueCallback(c);
    link.Pump();
    return ::testing::internal::GetCapturedStdout();
  }

  // The SDK calls other than the pump.
  static std::vector<std::string> Sent() {
    std::vector<std::string> out;
    // Pumping leaves a "ProcessData" entry of its own. Dropping it keeps the expected lists the
    // same however often a test pumps.
    for (const std::string& call : zud::Calls())
      if (call != "ProcessData") out.push_back(call);
    return out;
  }
};

TEST_F(OverlayHelperTest, StartAsksForSignInAndIsNotReadyUntilTheStatisticsArrive) {
  OverlayHelper link;
  ::testing::internal::CaptureStdout();
  link.Start();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Initializing ZUD API\n");
  // Both listeners are in place before the sign-in is requested, so its answer cannot arrive
  // unheard. The order, retrieve before auth, is the one the unregister test expects reversed.
  EXPECT_THAT(Sent(), ElementsAre("Init", "Register retrieve", "Register auth", "SignInGalaxy"));
  EXPECT_FALSE(link.IsReady());

  zud::ClearCalls();
  link.Report("Global_Meta_Block");
  link.Store();
  link.Clear("Global_Meta_Block");
  link.Stop();
  // The check reads the raw call list, not Sent(), so even a pump would show. Stop on a link that
  // is not ready leaves the listeners registered too, which is why the callbacks below still
  // arrive.
  EXPECT_THAT(zud::Calls(), IsEmpty()) << "not ready: no call at all";

  Deliver(link, {Callback::kAuthSuccess});
  // The successful sign-in itself triggers the statistics request; nothing in the test asks for
  // it.
  EXPECT_THAT(Sent(), ElementsAre("RequestUserStatsAndAchievements 0"));
  EXPECT_FALSE(link.IsReady()) << "signed in, statistics not yet there";
  Deliver(link, {Callback::kRetrieveSuccess});
  EXPECT_TRUE(link.IsReady());
}

TEST_F(OverlayHelperTest, ReadySendsAchievementsButNeverVictoryRecords) {
  OverlayHelper link;
  link.Start();
  Deliver(link, {Callback::kAuthSuccess, Callback::kRetrieveSuccess});
  ASSERT_TRUE(link.IsReady());
  zud::ClearCalls();
  link.Report("Archive_A_Victory_3");
  link.Report("Global_Victory_Any");
  link.Store();
  link.Clear("Rust_A_1");
  // Four requests give four calls, but not one for one: the squad's victory record is dropped, and
  // Clear stores by itself while Report waits for Store. "Global_Victory_Any" passes, so the word
  // Victory alone does not hold a name back. Names go out with "Ach_" in front.
  EXPECT_THAT(Sent(),
              ElementsAre("SetAchievement Ach_Global_Victory_Any", "StoreStatsAndAchievements",
                          "ClearAchievement Ach_Rust_A_1", "StoreStatsAndAchievements"));
}

TEST_F(OverlayHelperTest, TheRecordReportsFirstUnlocksThroughTheGlobalLink) {
  // AchievementRecord takes no link here and reports through the global one, so that is the link
  // to start and make ready. It outlives the test, hence the Stop at the end.
  OverlayHelper& link = OverlayHelper::Global();
  link.Start();
  Deliver(link, {Callback::kAuthSuccess, Callback::kRetrieveSuccess});
  zud::ClearCalls();
  AchievementRecord record;
  record.SetSquadKey("Archive_A");
  // The victory leads to one sent name, the global unlock. The squad's own record is not sent.
  record.RecordSquadVictory(3, 1);
  record.RecordUnlock("Global_Victory_Any", 2);  // known already: not sent again
  EXPECT_THAT(Sent(), ElementsAre("SetAchievement Ach_Global_Victory_Any"));
  link.Stop();
  EXPECT_FALSE(link.IsReady());
}

TEST_F(OverlayHelperTest, FailuresPrintTheirLinesAndClearReadiness) {
  struct Case {
    Callback callback;
    const char* line;
    bool ready;
  };
  // A failed or lost sign-in ends readiness, while a failed statistics request on a link that is
  // already ready leaves it ready.
  const Case cases[] = {
      {Callback::kAuthFailure, "Failed to sign into ZUD Galaxy\n", false},
      {Callback::kAuthLost, "Lost authorization to ZUD Galaxy\n", false},
      {Callback::kRetrieveFailure, "Failed to obtain ZUD Galaxy Achievement Data\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The client is shut down and test mode entered again so that no case inherits the sign-in
    // state or queued callbacks of the one before.
    galaxy::api::Shutdown();
    zud::SetTestMode(true);
    OverlayHelper link;
    link.Start();
    Deliver(link, {Callback::kAuthSuccess, Callback::kRetrieveSuccess});
    EXPECT_EQ(Deliver(link, {c.callback}), c.line);
    EXPECT_EQ(link.IsReady(), c.ready);
  }
}

TEST_F(OverlayHelperTest, AfterLostAuthorisationShutdownMakesNoCall) {
  OverlayHelper link;
  link.Start();
  Deliver(link, {Callback::kAuthSuccess, Callback::kRetrieveSuccess, Callback::kAuthLost});
  zud::ClearCalls();
  // The lost authorisation has already cleared readiness, and Stop acts on a ready link only, so
  // neither the unregister calls nor Shutdown appear.
  link.Stop();
  EXPECT_THAT(zud::Calls(), IsEmpty());
}

TEST_F(OverlayHelperTest, ListenersUnregisterLastFirst) {
  {
    OverlayHelper link;
    link.Start();
    zud::ClearCalls();
  }  // the link's end at exit
  // Destroying a link that never became ready removes its listeners but does not shut the client
  // down. Stop on a ready link, below, does both, with Shutdown after the listeners are gone.
  EXPECT_THAT(Sent(), ElementsAre("Unregister auth", "Unregister retrieve"));

  OverlayHelper link;
  link.Start();
  Deliver(link, {Callback::kAuthSuccess, Callback::kRetrieveSuccess});
  zud::ClearCalls();
  link.Stop();
  EXPECT_THAT(Sent(), ElementsAre("Unregister auth", "Unregister retrieve", "Shutdown"));
}

TEST_F(OverlayHelperTest, AThrowingPumpPrintsEveryTime) {
  OverlayHelper link;
  link.Start();
  for (int frame = 0; frame < 2; ++frame) {
    // One call arms one throw, so it is repeated for each frame. The message has to come both
    // times: the first failure does not silence later ones.
    zud::ThrowOnNextProcessData();
    ::testing::internal::CaptureStdout();
    link.Pump();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Galaxy failed to initialize\n");
  }
  EXPECT_FALSE(link.IsReady());
}

TEST_F(OverlayHelperTest, WithoutCredentialsTheGameRunsOffline) {
  zud::SetTestMode(false);
  OverlayHelper link;
  ::testing::internal::CaptureStdout();
  link.Start();
  link.Pump();
  EXPECT_THAT(::testing::internal::GetCapturedStdout(), HasSubstr("Initializing ZUD API\n"));
  EXPECT_FALSE(link.IsReady());
  link.Report("Global_Meta_Block");  // no client running: nothing happens
  link.Stop();
}

// The glyph selection asks the link for the controller's family when set to automatic; the
// platform knows none.
TEST_F(OverlayHelperTest, TheGamepadTypeIsUnknown) {
  // The answer is -1 without any client call, and no link has to exist for it.
  EXPECT_EQ(OverlayHelper::GetGamepadType(), -1);
  EXPECT_THAT(Sent(), IsEmpty());
}

}  // namespace
