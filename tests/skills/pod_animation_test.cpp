// Falling pods and dropped objects over a recording board, frame by frame: what lands where,
// the sounds in order, the shadow, and how long the board waits.
#include "skills/pod_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "anim_fixture.h"
#include "render/image_data.h"

namespace {

// Each test builds its animation on the recording `target` and drives it by hand through the two
// static helpers, so the frame at which something happens can be counted exactly.
class PodAnimationTest : public AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    // The sheets of the shadow and the rock, so that their animations run.
    AddImage("combat/shadow_falling.png", 288, 24);
    AddImage("effects/rock1d.png", 512, 48);
    // Cleared after both sheets are added, so that no definition cached before they existed is
    // used by the test.
    ClearAnimDefCache();
  }
  // Undoes SetUp in reverse order, so that definitions made with this fixture's sheets do not
  // reach the next test.
  void TearDown() override {
    ClearAnimDefCache();
    AnimTest::TearDown();
  }

  // One frame as the board runs it.
  static void Frame(WeaponAnimation& a) {
    // An ended animation is left alone, so a loop may call this past the end without harm.
    if (!a.IsActive()) return;
    a.Update();
    // The recorder catches what Draw emits and goes out of scope with the frame, so nothing adds
    // up over a long loop.
    ScopedDrawRecorder rec;
    a.Draw();
  }
  // Frames until the object has landed; the count, or -1 past `limit`.
  static int FramesUntilLanded(PodAnimation& a, int limit) {
    // Landing is checked after the frame has run, so a landing in the first frame gives 1. A fall
    // that never ends gives -1, which fails the callers' `ASSERT_GT(..., 0)` instead of hanging
    // the test.
    for (int i = 1; i <= limit; ++i) {
      Frame(a);
      if (a.HasLanded()) return i;
    }
    return -1;
  }
};

TEST_F(PodAnimationTest, PodStartsOffItsTileAndReachesTheGroundOnIt) {
  PodAnimation pod(Point(3, 4), &target, "/props/pod_incoming");
  EXPECT_FLOAT_EQ(pod.GetDest().x, 3.5f);
  EXPECT_FLOAT_EQ(pod.GetDest().y, 4.5f);
  // The start is offset from the tile's corner (3, 4), while the destination is its centre (3.5,
  // 4.5).
  EXPECT_FLOAT_EQ(pod.GetPos().x, 3.0f + Value("pod_x"));
  EXPECT_FLOAT_EQ(pod.GetPos().y, 4.0f + Value("pod_y"));
  // Height is negative above the ground, so a positive `pod_z` becomes a negative start height
  // that rises to 0.
  EXPECT_FLOAT_EQ(pod.GetHeight(), -Value("pod_z"));
  EXPECT_GT(pod.GetPos().Distance(pod.GetDest()), 0.0f);
  ASSERT_GT(FramesUntilLanded(pod, 400), 0);
  // On the ground within the last step's travel of its tile's centre.
  const float step = Value("pod_velocity") * kTicks;
  EXPECT_LE(pod.GetPos().Distance(pod.GetDest()), step);
  // Exact equality: the last step must set the height to 0 and not leave a small overshoot, unlike
  // the position, which may be off by up to one step.
  EXPECT_EQ(pod.GetHeight(), 0.0f);
}

TEST_F(PodAnimationTest, PodSparesAPlayerUnitAndDestroysAnythingElse) {
  struct Row {
    int team;  // -1: nothing on the tile
    std::vector<std::string> calls;
  };
  // Team 1 gets only the pod call. Team 6 and an empty tile both take 1000 damage first, and the
  // damage must come before the pod is placed.
  const Row rows[] = {{1, {"pod Point( 2, 2 )"}},
                      {6, {"damage Point( 2, 2 ) 1000", "pod Point( 2, 2 )"}},
                      {-1, {"damage Point( 2, 2 ) 1000", "pod Point( 2, 2 )"}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.team);
    // The target is shared by all rows, so calls and teams left by the previous row would spoil
    // the comparison.
    target.calls.clear();
    target.teamAt.clear();
    if (r.team >= 0) target.teamAt[{2, 2}] = r.team;
    PodAnimation pod(Point(2, 2), &target, "/props/pod_incoming");
    ASSERT_GT(FramesUntilLanded(pod, 400), 0);
    EXPECT_EQ(target.calls, r.calls);
  }
}

TEST_F(PodAnimationTest, EntrySoundPlaysOnceAsThePodComesIntoView) {
  PodAnimation pod(Point(0, 0), &target, "/props/pod_incoming");
  int played = 0;
  bool wasOnScreen = false;
  for (int i = 0; i < 400 && pod.IsActive(); ++i) {
    // Emptied before each frame, so that `Sounds()` holds only what this frame played.
    ClearSounds();
    Frame(pod);
    const std::vector<std::string> sounds = Sounds();
    const bool entry =
        std::find(sounds.begin(), sounds.end(), "/props/pod_incoming") != sounds.end();
    // Only frames still in the air are checked one by one. After landing the height is 0 and the
    // total count below takes over.
    if (pod.GetHeight() < 0.0f) {
      const PointF s = target.TileToPixelF(pod.GetPos());
      // The cast cuts toward zero, so a coordinate of 0.9 becomes 0 and still counts as off
      // screen; the pod is in view from pixel 1 on, in both directions.
      const bool onScreen =
          static_cast<int>(s.x) > 0 && static_cast<int>(s.y + pod.GetHeight()) > 0;
      // The sound belongs to the change from hidden to visible: a frame that is on screen after
      // one that was too must stay silent.
      EXPECT_EQ(entry, onScreen && !wasOnScreen) << "frame " << i;
      wasOnScreen = onScreen;
    }
    played += entry ? 1 : 0;
  }
  // Counts landed frames as well, so a second entry sound during the rock or the burst would show
  // up here.
  EXPECT_EQ(played, 1);
}

TEST_F(PodAnimationTest, DroppedObjectsPlayTheirFallAndImpactSounds) {
  AddImage("test/shotdown_building.png", 36, 48);
  AddImage("test/shotdown_rock.png", 32, 28);
  AddImage("test/shotdown_bomb.png", 18, 28);
  struct Row {
    const char* image;
    std::vector<std::string> sounds;
  };
  // The sounds depend on the image: the bomb has a fall sound but no impact sound, and an image
  // outside the known ones has neither.
  const Row rows[] = {
      {"test/shotdown_building.png", {"props/pylon_fall", "/props/pylon_impact"}},
      {"test/shotdown_rock.png", {"props/boulder_fall", "/props/boulder_impact"}},
      {"test/shotdown_bomb.png", {"props/pylon_fall"}},
      {"test/unlisted.png", {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.image);
    ClearSounds();
    target.calls.clear();
    // Drains requests left over from before, so that the check at the end of the row sees this
    // drop alone.
    gGamepad.TakeRumbleRequests();
    auto drop =
        CreateWeaponAnimation(Step(PROJECTILE_DROPPER, {-1, -1}, {4, 5}, r.image, 2), &target);
    // The factory returns the base type; the cast proves that a dropper step gives a
    // PylonAnimation. `drop` stays the owner and `pylon` only borrows.
    auto* pylon = dynamic_cast<PylonAnimation*>(drop.get());
    ASSERT_NE(pylon, nullptr);
    // The fall sound plays at once; a dropped object never has an entry sound.
    EXPECT_EQ(Sounds().size(), r.sounds.empty() ? 0u : 1u);
    // Straight down, without the pod's wait.
    EXPECT_FLOAT_EQ(pylon->GetPos().x, 4.5f);
    EXPECT_FLOAT_EQ(pylon->GetPos().y, 5.5f);
    EXPECT_EQ(pylon->GetWaitTime(), 0.0f);
    ASSERT_GT(FramesUntilLanded(*pylon, 400), 0);
    // Sounds have been collected since before creation, so the list must hold the fall first and
    // then the impact.
    EXPECT_EQ(Sounds(), r.sounds);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"step Point( 4, 5 ) 2"}));
    // The step reaches the board with its projectile kind cleared, so it arrives as a plain hit
    // and not as another drop.
    EXPECT_EQ(target.steps.back().iProjectileKind, PROJECTILE_NONE);
    EXPECT_EQ(gGamepad.TakeRumbleRequests(), (std::vector<std::string>{"dropper"}));
  }
}

TEST_F(PodAnimationTest, DroppedObjectFallsFasterThanThePodOnTheSameTile) {
  PodAnimation pod(Point(4, 5), &target, "");
  PylonAnimation drop(SpaceDamage(Point(4, 5), 1), &target, "test/shotdown_rock.png");
  // Both from pod_z, the dropped object at one and a half times the pod's vertical speed.
  const int podFrames = FramesUntilLanded(pod, 400) - static_cast<int>(2.0f / kFrame);
  const int dropFrames = FramesUntilLanded(drop, 400);
  // The pod's wait of 2 has been taken off, leaving the fall alone: 90 falling frames would
  // predict 60 for the dropped object. The tolerance covers both counts being whole frames.
  EXPECT_NEAR(static_cast<float>(dropFrames), podFrames / 1.5f, 2.0f);
}

TEST_F(PodAnimationTest, ShadowFrameByHeight) {
  struct Row {
    float height;
    int frame;
  };
  // The rows fit 5 minus the whole forties in the height, never below 0: 199 holds four forties
  // and gives frame 1, 39.5 holds none and gives 5, and 400 holds ten and stays at 0.
  for (const Row& r : {Row{-400.0f, 0}, Row{-200.0f, 0}, Row{-199.0f, 1}, Row{-120.0f, 2},
                       Row{-80.0f, 3}, Row{-40.0f, 4}, Row{-39.5f, 5}, Row{-1.0f, 5}})
    EXPECT_EQ(PodAnimation::ShadowFrame(r.height), r.frame) << r.height;
}

TEST_F(PodAnimationTest, BoardWaitsThroughTheWaitTheFallAndTheRockButNotTheBurst) {
  PodAnimation pod(Point(3, 3), &target, "/props/pod_incoming");
  int frame = 0;
  // The wait: nothing drawn, the board busy.
  for (; pod.GetWaitTime() > 0.0f; ++frame) {
    ASSERT_TRUE(pod.IsBusy());
    ScopedDrawRecorder rec;
    // Drawn before Update, the reverse of Frame: the update may use up the wait, and the pod could
    // then rightly be drawn.
    pod.Draw();
    EXPECT_TRUE(rec.draws.empty());
    pod.Update();
  }
  EXPECT_NEAR(frame * kFrame, 2.0f, kFrame);
  // The fall.
  while (!pod.HasLanded()) {
    ASSERT_TRUE(pod.IsBusy());
    Frame(pod);
  }
  // The rock.
  ASSERT_TRUE(pod.GetLanding().IsValid());
  int rockFrames = 0;
  while (!pod.GetLanding().IsDone() && rockFrames < 400) {
    EXPECT_TRUE(pod.IsBusy());
    Frame(pod);
    ++rockFrames;
  }
  // More than one frame shows that the rock animation really ran and did not end the moment it
  // began.
  EXPECT_GT(rockFrames, 1);
  // The burst fades while the board goes on.
  EXPECT_FALSE(pod.IsBusy());
  // The remaining trail is what keeps the pod active here, although it no longer holds the board.
  EXPECT_FALSE(pod.GetTrail().IsEmpty());
  EXPECT_TRUE(pod.IsActive());
  int burstFrames = 0;
  while (pod.IsActive() && burstFrames < 400) {
    EXPECT_FALSE(pod.IsBusy());
    Frame(pod);
    ++burstFrames;
  }
  EXPECT_FALSE(pod.IsActive());
  EXPECT_EQ(Sounds().back(), "/props/pod_impact");
}

TEST_F(PodAnimationTest, PodStartingOnItsLandingPointLandsAtOnce) {
  // The old values are kept in script globals. With both offsets at 0.5 the pod starts at (5.5,
  // 5.5), its own destination, so there is no distance to travel.
  Define("SAVED_X, SAVED_Y = LAYOUT_VALUES.pod_x, LAYOUT_VALUES.pod_y");
  Define("LAYOUT_VALUES.pod_x, LAYOUT_VALUES.pod_y = 0.5, 0.5");
  // Captured around the constructor alone, since the message is expected from there and not from a
  // later frame.
  testing::internal::CaptureStdout();
  PodAnimation pod(Point(5, 5), &target, "");
  const std::string log = testing::internal::GetCapturedStdout();
  // Put back before the first check, so that the changed layout lasts only for the construction of
  // this pod.
  Define("LAYOUT_VALUES.pod_x, LAYOUT_VALUES.pod_y = SAVED_X, SAVED_Y");
  EXPECT_NE(log.find("lands at once"), std::string::npos);
  // Landing at once still means after the wait: the object touches down in the very frame that
  // uses up the wait of 2.
  const int frames = FramesUntilLanded(pod, 400);
  // Right after the wait.
  EXPECT_EQ(frames, static_cast<int>(std::ceil(2.0f / kFrame)));
  // The short cut must not skip the effects of landing: a tile without a unit still gets its
  // damage and then the pod.
  EXPECT_EQ(target.calls,
            (std::vector<std::string>{"damage Point( 5, 5 ) 1000", "pod Point( 5, 5 )"}));
}

}  // namespace
