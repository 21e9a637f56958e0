// Weapon animations over a recording board: straight shots, shells and their preview arcs,
// beams and planes, flown frame by frame.
#include "skills/weapon_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "anim_fixture.h"
#include "render/emitter.h"
#include "render/image_data.h"

namespace {

using WeaponAnimationTest = AnimTest;

// Updates until the animation is no longer active; the number of updates, or -1 past `limit`.
int UpdatesUntilInactive(WeaponAnimation& a, int limit) {
  // IsActive is asked only after an update, so an animation that was inactive from the start still
  // gives 1, not 0.
  for (int i = 1; i <= limit; ++i) {
    a.Update();
    if (!a.IsActive()) return i;
  }
  return -1;
}

// Two pictures serve four directions: _R for +x and, flipped, for +y; _U for -y and, flipped, for
// -x.
TEST_F(WeaponAnimationTest, StraightShotSpritesAndVelocityByDirection) {
  ImageData* right = AddImage("test/bolt_R.png", 18, 8);
  ImageData* up = AddImage("test/bolt_U.png", 18, 8);
  const float speed = Value("x_velocity");
  // With a speed of 0 the velocity rows could not tell one direction from another.
  ASSERT_GT(speed, 0.0f);
  struct Row {
    Point to;
    ImageData* image;
    bool flip;
    PointF velocity;
  };
  const Row rows[] = {{{6, 3}, right, false, {speed, 0.0f}},
                      {{3, 6}, right, true, {0.0f, speed}},
                      {{3, 0}, up, false, {0.0f, -speed}},
                      {{0, 3}, up, true, {-speed, 0.0f}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.to.GetString());
    ProjectileAnimation shot;
    shot.InitStraight(&target, Point(3, 3), r.to, "test/bolt");
    EXPECT_EQ(shot.GetImage(), r.image);
    EXPECT_EQ(shot.IsFlipped(), r.flip);
    EXPECT_FLOAT_EQ(shot.GetVelocity().x, r.velocity.x);
    EXPECT_FLOAT_EQ(shot.GetVelocity().y, r.velocity.y);
    EXPECT_FALSE(shot.IsArc());
    EXPECT_TRUE(shot.IsBusy());
  }
}

TEST_F(WeaponAnimationTest, ShotOntoItsOwnTileLandsOnItsFirstUpdate) {
  ImageData* right = AddImage("test/self_R.png", 18, 8);
  auto shot =
      CreateWeaponAnimation(Step(PROJECTILE_STRAIGHT, {2, 2}, {2, 2}, "test/self", 3), &target);
  auto* p = dynamic_cast<ProjectileAnimation*>(shot.get());
  ASSERT_NE(p, nullptr);
  // Start and target are the same tile, so there is no direction to take. The value 4 stands for
  // that, with zero velocity and the unflipped _R picture.
  EXPECT_EQ(p->GetDirection(), 4);
  EXPECT_EQ(p->GetImage(), right);
  EXPECT_FALSE(p->IsFlipped());
  EXPECT_EQ(p->GetVelocity().x, 0.0f);
  EXPECT_EQ(p->GetVelocity().y, 0.0f);
  // The sound must be attached before the update below, because that update already lands the
  // shot.
  shot->SetImpactSound(SoundRequest{"/impact/generic/punch", "impact_index", 2});
  // Creating a straight shot applies nothing; its step waits for the landing.
  EXPECT_TRUE(target.calls.empty());
  shot->Update();
  EXPECT_FALSE(shot->IsActive());
  EXPECT_EQ(target.calls, (std::vector<std::string>{"step Point( 2, 2 ) 3"}));
  // The step lands without its carrier.
  EXPECT_EQ(target.steps[0].iProjectileKind, PROJECTILE_NONE);
  EXPECT_EQ(target.steps[0].sProjectileArt, "");
  EXPECT_EQ(target.steps[0].fDelay, NO_DELAY);
  ASSERT_EQ(Sounds().size(), 1u);
  // The path is searched for within the recorded text, as this request also carries a parameter
  // name and value.
  EXPECT_NE(Sounds()[0].find("/impact/generic/punch"), std::string::npos);
}

// The speed factors come from words in the art name and multiply when both occur: 1/3 * 1.5 = 0.5.
TEST_F(WeaponAnimationTest, HeavyAndPiercingShotsChangeTheSpeed) {
  const float speed = Value("x_velocity");
  struct Row {
    const char* art;
    float factor;
  };
  for (const Row& r :
       {Row{"effects/shot_plain", 1.0f}, Row{"effects/shot_bigone", 1.0f / 3.0f},
        Row{"effects/shot_pierce", 1.5f}, Row{"effects/shot_bigone_shot_pierce", 0.5f}}) {
    ProjectileAnimation shot;
    shot.InitStraight(&target, Point(0, 1), Point(6, 1), r.art);
    EXPECT_FLOAT_EQ(shot.GetVelocity().x, speed * r.factor) << r.art;
  }
}

TEST_F(WeaponAnimationTest, ShotFliesToItsTileAndAppliesItsStepThere) {
  auto shot =
      CreateWeaponAnimation(Step(PROJECTILE_STRAIGHT, {1, 4}, {6, 4}, "test/x", 2), &target);
  // A shot that never lands gives -1 here, which the check below rejects.
  const int frames = UpdatesUntilInactive(*shot, 200);
  ASSERT_GT(frames, 1);
  // Five tiles at x_velocity tiles per tick, half a tick per frame; the landing frame is the
  // one whose step reaches the tile.
  EXPECT_EQ(frames, static_cast<int>(std::ceil(5.0f / (Value("x_velocity") * kTicks))) - 1);
  EXPECT_EQ(target.calls, (std::vector<std::string>{"step Point( 6, 4 ) 2"}));
}

// The art name selects the trail by the first match, tried in the order missile, fireball, acid. A
// fireball also shifts the shell's x at both ends, from the tile's centre to a quarter of its
// width.
TEST_F(WeaponAnimationTest, ShellTrailsByArtName) {
  struct Row {
    const char* art;
    const char* emitterImage;  // null: no emitter
    float offset;
  };
  const Row rows[] = {{"effects/shotup_lobber.png", nullptr, 0.5f},
                      {"effects/shotup_missile.png", "effects/smoke_", 0.5f},
                      {"effects/shotup_fireball.png", "effects/spark_", 0.25f},
                      {"effects/shotup_acid.png", "effects/acid_bubble.png", 0.5f},
                      // The first matching name wins.
                      {"effects/missile_fireball.png", "effects/smoke_", 0.5f},
                      {"effects/fireball_shotup_acid.png", "effects/spark_", 0.25f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.art);
    ProjectileAnimation shell;
    shell.InitArtillery(&target, Point(1, 2), Point(5, 2), r.art);
    EXPECT_TRUE(shell.IsArc());
    if (r.emitterImage) {
      ASSERT_NE(shell.GetEmitter(), nullptr);
      EXPECT_EQ(shell.GetEmitter()->image, r.emitterImage);
    } else {
      EXPECT_EQ(shell.GetEmitter(), nullptr);
    }
    // For tile 1 this is 1.5, or 1.25 with a fireball. The y coordinate stays at the tile's centre
    // for every row.
    EXPECT_FLOAT_EQ(shell.GetPos().x, 1.0f + r.offset);
    EXPECT_FLOAT_EQ(shell.GetDest().x, 5.0f + r.offset);
    EXPECT_FLOAT_EQ(shell.GetPos().y, 2.5f);
    // Heights above the ground are negative, so the shell starts 18 up.
    EXPECT_FLOAT_EQ(shell.GetHeight(), -18.0f);
  }
}

TEST_F(WeaponAnimationTest, ShellWithoutTrailIsInactiveAsItLandsAndOneWithATrailLingers) {
  ProjectileAnimation plain;
  plain.InitArtillery(&target, Point(1, 2), Point(5, 2), "effects/shotup_lobber.png");
  for (int i = 0; i < 200 && plain.IsInFlight(); ++i) {
    plain.Update();
    // Compared after each update, the landing one included, so a shell without a trail may not
    // stay active for even one frame more.
    EXPECT_EQ(plain.IsActive(), plain.IsInFlight());
  }
  EXPECT_FALSE(plain.IsActive());

  ProjectileAnimation missile;
  missile.InitArtillery(&target, Point(1, 2), Point(5, 2), "effects/shotup_missile.png");
  for (int i = 0; i < 200 && missile.IsInFlight(); ++i) missile.Update();
  ASSERT_FALSE(missile.IsInFlight());
  // The smoke behind it still fades; the board need not wait for it.
  EXPECT_TRUE(missile.IsActive());
  EXPECT_FALSE(missile.IsBusy());
  // Being above 0 rules out the -1 that means the trail never faded out.
  EXPECT_GT(UpdatesUntilInactive(missile, 400), 0);
}

TEST_F(WeaponAnimationTest, ShellFlightTimeFollowsTheLaunchSpeedAndGravity) {
  const float v = Value("y_velocity");
  const float g = Value("gravity");
  // The time at which a shell launched upwards at v from 18 above the ground comes down to it, the
  // positive root of v * t - g * t * t / 2 = -18. With v = 8 and g = 1 this is (8 + sqrt(64 + 36))
  // / 1 = 18 ticks.
  const float flight = (v + std::sqrt(v * v + 2.0f * g * 18.0f)) / g;
  ProjectileAnimation shell;
  shell.InitArtillery(&target, Point(0, 0), Point(0, 6), "");
  const float speed = std::hypot(shell.GetVelocity().x, shell.GetVelocity().y);
  // The ground speed is chosen to fit the flight time, so their product must be the 6 tiles
  // between the two points. For 18 ticks it would be a third of a tile per tick.
  EXPECT_NEAR(speed * flight, 6.0f, 1e-4f);
  EXPECT_FLOAT_EQ(shell.GetVelocity().x, 0.0f);
}

TEST_F(WeaponAnimationTest, ShellNeverDipsBelowTheGroundWhateverTheStep) {
  // The steps run from very fine to very coarse. A coarse step can overshoot the landing, so the
  // height has to be held at 0 or above ground, that is, never positive. The bound of 5000 updates
  // leaves room for the finest step.
  for (float dt : {0.01f, 0.26f, 0.5f, 1.0f, 3.0f, 7.5f, 40.0f}) {
    ProjectileAnimation shell;
    shell.InitArtillery(&target, Point(0, 3), Point(7, 3), "");
    for (int i = 0; i < 5000 && shell.IsInFlight(); ++i) {
      shell.Advance(dt);
      ASSERT_LE(shell.GetHeight(), 0.0f) << "step " << dt << " update " << i;
    }
    EXPECT_FALSE(shell.IsInFlight()) << dt;
  }
}

TEST_F(WeaponAnimationTest, PreviewDotsKeepTheirDistanceAndClearTheLandingPoint) {
  AddImage("combat/artillery_dot.png", 14, 14);
  struct Row {
    Point from, to;
  };
  // One arc along x, one backwards along y and one diagonal, since the same distance in tiles
  // gives different distances in pixels.
  for (const Row& r : {Row{{1, 1}, {6, 1}}, Row{{2, 6}, {2, 1}}, Row{{0, 0}, {7, 7}}}) {
    SCOPED_TRACE(r.from.GetString() + " -> " + r.to.GetString());
    ProjectileAnimation arc;
    arc.InitArtillery(&target, r.from, r.to, "");
    arc.SetDotColour(GL_Color(255, 0, 0, 1));
    ScopedDrawRecorder rec;
    arc.DrawArtilleryDots();
    // With fewer dots the spacing check between neighbours would have little or nothing to
    // compare.
    ASSERT_GE(rec.draws.size(), 3u);
    // The landing point is converted to pixels because the recorded vertices are in pixels too.
    const PointF landing = target.TileToPixelF(arc.GetDest());
    std::vector<PointF> dots;
    for (const RecordedDraw& d : rec.draws) {
      // The smallest x and y of a dot's vertices are its top left corner. Half of the 14 pixel
      // picture leads to the centre, so a corner at (100, 50) gives (107, 57).
      float minX = std::numeric_limits<float>::max(), minY = minX;
      for (const TexturedVertex& v : d.textured) {
        minX = std::min(minX, v.x);
        minY = std::min(minY, v.y);
      }
      dots.emplace_back(minX + 7.0f, minY + 7.0f);
    }
    for (size_t i = 0; i < dots.size(); ++i) {
      // The slack of 1.5 covers the rounding to whole pixels: less than one pixel on each axis is
      // less than sqrt(2), about 1.41, in distance.
      EXPECT_GT(dots[i].Distance(landing), 10.0f - 1.5f) << i;
      // Each dot is placed on whole pixels, which moves it by less than a pixel each way.
      if (i > 0) {
        EXPECT_GT(dots[i].Distance(dots[i - 1]), 15.0f - 1.5f) << i;
      }
    }
    // Ready to be drawn again from its start.
    EXPECT_TRUE(arc.IsInFlight());
    EXPECT_FLOAT_EQ(arc.GetPos().x, r.from.x + 0.5f);
    // The arc is rewound to the ground, not to the height of -18 at which InitArtillery starts a
    // shell.
    EXPECT_FLOAT_EQ(arc.GetHeight(), 0.0f);
  }
  // A preview applies no step and plays no sound.
  EXPECT_TRUE(target.calls.empty());
  EXPECT_TRUE(Sounds().empty());
}

// A copy keeps the flight but gets no emitter, and the source keeps its own. Only a move hands the
// trail over, so a shell put into a list by copying flies without one.
TEST_F(WeaponAnimationTest, CopiesOfAShellLeaveTheTrailToOneOwner) {
  ProjectileAnimation missile;
  missile.InitArtillery(&target, Point(1, 2), Point(5, 2), "effects/shotup_missile.png");
  ASSERT_NE(missile.GetEmitter(), nullptr);
  const ProjectileAnimation copy = missile;
  EXPECT_EQ(copy.GetEmitter(), nullptr);
  EXPECT_FLOAT_EQ(copy.GetVelocity().x, missile.GetVelocity().x);
  std::vector<ProjectileAnimation> list;
  list.push_back(missile);
  list.push_back(copy);
  EXPECT_EQ(list[0].GetEmitter(), nullptr);
  // Read before the move, because the moved-from shell should not be asked for it afterwards.
  const Emitter* trail = missile.GetEmitter();
  ProjectileAnimation moved = std::move(missile);
  EXPECT_EQ(moved.GetEmitter(), trail);
}

// x_velocity concerns only the straight shot, while y_velocity and gravity concern only the shell.
// Each row spoils one value and expects the other kind of shot to keep flying.
TEST_F(WeaponAnimationTest, TuningValuesThatAreNotPositiveLandTheShotAtOnce) {
  struct Row {
    const char* name;
    const char* value;
    bool straightLands, shellLands;
  };
  const Row rows[] = {{"x_velocity", "0", true, false},
                      {"x_velocity", "-2", true, false},
                      {"y_velocity", "0", false, true},
                      {"gravity", "0", false, true}};
  std::string log;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.name) + " = " + r.value);
    // The target is shared by the rows, and the count at the end of a row covers that row alone.
    target.calls.clear();
    const std::string value = std::string("LAYOUT_VALUES.") + r.name;
    // The old value is parked in a script global and put back after both shots are updated, so
    // each row runs with just one value changed.
    Define("SAVED_VALUE = " + value + "; " + value + " = " + r.value);
    // Googletest allows one capture of standard output at a time, so each row must fetch its text
    // before the next one begins.
    testing::internal::CaptureStdout();
    auto straight =
        CreateWeaponAnimation(Step(PROJECTILE_STRAIGHT, {1, 1}, {5, 1}, "", 1), &target);
    auto shell = CreateWeaponAnimation(Step(PROJECTILE_ARTILLERY, {1, 1}, {5, 1}, "", 1), &target);
    straight->Update();
    shell->Update();
    // The output of all rows is gathered, since x_velocity is spoiled twice, by 0 and by -2, and
    // must still be reported once.
    log += testing::internal::GetCapturedStdout();
    Define(value + " = SAVED_VALUE");
    EXPECT_EQ(!straight->IsActive(), r.straightLands);
    EXPECT_EQ(!shell->IsActive(), r.shellLands);
    EXPECT_EQ(target.calls.size(), (r.straightLands ? 1u : 0u) + (r.shellLands ? 1u : 0u));
  }
  // Each fault is reported once.
  for (const char* name : {"x_velocity", "y_velocity", "gravity"}) {
    const std::string line = std::string("Script value ") + name;
    const size_t first = log.find(line);
    EXPECT_NE(first, std::string::npos) << name;
    // Searching again from just past the first match finds any second report.
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << name;
  }
}

// The beam is laid out tile by tile: the _U1 cap at its start, plain segments between and the _U2
// cap at its end. The start and hit marks are overlays on top of these pictures.
TEST_F(WeaponAnimationTest, BeamDownAColumn) {
  ImageData* seg = AddImage("test/beam_U.png", 56, 42);
  ImageData* capA = AddImage("test/beam_U1.png", 56, 42);
  ImageData* capB = AddImage("test/beam_U2.png", 56, 42);
  ImageData* hit = AddImage("test/beam_hit.png", 56, 42);
  ImageData* start = AddImage("test/beam_start.png", 56, 42);
  auto beam =
      CreateWeaponAnimation(Step(PROJECTILE_LASER, {2, 3}, {2, 6}, "test/beam", 2), &target);
  // Applied before the first frame.
  EXPECT_EQ(target.calls, (std::vector<std::string>{"step Point( 2, 6 ) 2"}));
  auto* laser = dynamic_cast<LaserAnimation*>(beam.get());
  ASSERT_NE(laser, nullptr);
  const std::vector<LaserAnimation::Tile> tiles = laser->GetTiles();
  ASSERT_EQ(tiles.size(), 4u);
  const Point at[] = {{2, 3}, {2, 4}, {2, 5}, {2, 6}};
  const ImageData* pictures[] = {capA, seg, seg, capB};
  const ImageData* overlays[] = {start, nullptr, nullptr, hit};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(tiles[i].at, at[i]) << i;
    EXPECT_EQ(tiles[i].picture, pictures[i]) << i;
    EXPECT_EQ(tiles[i].overlay, overlays[i]) << i;
  }
  // A unit in the beam's way shows a hit there too.
  target.teamAt[{2, 4}] = 6;
  // GetTiles is called again because the list taken earlier is a copy; the overlays are worked out
  // from the units on the board at the time of the call.
  EXPECT_EQ(laser->GetTiles()[1].overlay, hit);
  {
    ScopedDrawRecorder rec;
    beam->Draw();
    // Four tiles, and the start mark, the unit's hit and the end's hit.
    EXPECT_EQ(rec.draws.size(), 7u);
  }

  // Shown for laser_length seconds, fading over the last 40 %.
  const int frames = static_cast<int>(std::lround(Value("laser_length") / kFrame));
  float lastAlpha = 1.0f;
  // Stops one frame short of the end, where the beam must still keep the board busy. Its alpha may
  // stay level but must not rise.
  for (int i = 0; i < frames - 1; ++i) {
    EXPECT_TRUE(beam->IsBusy()) << i;
    beam->Update();
    EXPECT_LE(laser->GetAlpha(), lastAlpha);
    lastAlpha = laser->GetAlpha();
  }
  EXPECT_LT(lastAlpha, 0.2f);
  // A few spare updates are allowed, so small errors in the summed time do not matter.
  EXPECT_GT(UpdatesUntilInactive(*beam, 3), 0);
  EXPECT_FALSE(beam->IsBusy());
  // Still the one call from the beam's creation: fading out does not apply the step again.
  EXPECT_EQ(target.calls.size(), 1u);
}

// The target (3, 2) shares neither row nor column with the start (1, 1). The beam keeps to y = 1
// and never meets its target, so it runs over x = 1 to 7, which makes seven tiles.
TEST_F(WeaponAnimationTest, BeamOffItsRowStopsAtTheBoardsEdge) {
  LaserAnimation beam;
  beam.Init(&target, Point(1, 1), Point(3, 2), "test/beam");
  const std::vector<LaserAnimation::Tile> tiles = beam.GetTiles();
  ASSERT_EQ(tiles.size(), 7u);
  EXPECT_EQ(tiles.front().at, Point(1, 1));
  EXPECT_EQ(tiles.back().at, Point(7, 1));
}

TEST_F(WeaponAnimationTest, AirStrikeCrossesTheBoardAndFades) {
  ImageData* plane = AddImage("test/plane.png", 44, 26);
  auto strike = CreateWeaponAnimation(
      Step(PROJECTILE_AIRSTRIKE, {-1, -1}, {1, 2}, "test/plane.png", 0), &target);
  auto* air = dynamic_cast<AirAnimation*>(strike.get());
  ASSERT_NE(air, nullptr);
  EXPECT_EQ(air->GetImage(), plane);
  // The plane starts and ends outside the board and flies along x through the centre of the
  // target's row: tile 2 gives y = 2.5. The target's x does not set either end.
  EXPECT_FLOAT_EQ(air->GetPos().x, -1.5f);
  EXPECT_FLOAT_EQ(air->GetPos().y, 2.5f);
  EXPECT_FLOAT_EQ(air->GetDest().x, 11.5f);
  EXPECT_FLOAT_EQ(air->GetDest().y, 2.5f);
  EXPECT_FLOAT_EQ(air->GetVelocity().x, Value("x_velocity") * 0.66f);

  struct Row {
    float x, alpha;
  };
  // The rows fit a change of one third per tile outside 0 to 7. At 8.5 the alpha is 1 - 1.5 / 3 =
  // 0.5, and at 10 it is 0.
  for (const Row& r : {Row{-1.5f, 0.5f}, Row{0.0f, 1.0f}, Row{3.5f, 1.0f}, Row{7.0f, 1.0f},
                       Row{8.5f, 0.5f}, Row{10.0f, 0.0f}})
    EXPECT_NEAR(AirAnimation::AlphaAt(r.x), r.alpha, 1e-6f) << r.x;

  strike->SetImpactSound(SoundRequest{"/props/building_destroyed", "", -1});
  float lastX = air->GetPos().x;
  for (int i = 0; i < 400 && strike->IsActive(); ++i) {
    // The plane is active but not busy throughout its flight, so waiting for busy animations does
    // not include it.
    EXPECT_FALSE(strike->IsBusy());
    // Taken before the update, so after the loop it holds the position from which the final step
    // was made.
    lastX = air->GetPos().x;
    strike->Update();
  }
  EXPECT_FALSE(strike->IsActive());
  // It lands at its end point, within its last step.
  EXPECT_LE(lastX, 11.5f);
  // Together with the check above, this places the landing within one frame's travel of 11.5.
  EXPECT_GE(air->GetPos().x + air->GetVelocity().x * kTicks, 11.5f);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"/props/building_destroyed"}));
  // A plane applies nothing: its step has no location of its own.
  EXPECT_TRUE(target.calls.empty());

  // The reverse strike flies along y instead, again from outside the board to outside it.
  auto reverse = CreateWeaponAnimation(
      Step(PROJECTILE_REVERSE_AIRSTRIKE, {-1, -1}, {1, 2}, "test/plane.png", 0), &target);
  auto* down = dynamic_cast<AirAnimation*>(reverse.get());
  ASSERT_NE(down, nullptr);
  EXPECT_FLOAT_EQ(down->GetPos().y, -0.5f);
  EXPECT_FLOAT_EQ(down->GetDest().y, 12.5f);
}

TEST_F(WeaponAnimationTest, UnitLeapAndChargeReadTheirScreenPositionEachFrame) {
  struct Row {
    bool leap;
    float startHeight;
  };
  for (const Row& r : {Row{true, -18.0f}, Row{false, 0.0f}}) {
    SCOPED_TRACE(r.leap ? "leap" : "charge");
    // Each row expects exactly one sound, so those of the previous row have to go.
    ClearSounds();
    ProjectileAnimation move;
    if (r.leap)
      move.InitArtillery(&target, Point(1, 1), Point(4, 1), "");
    else
      move.InitStraight(&target, Point(1, 1), Point(4, 1), "");
    move.SetImpactSound(SoundRequest{"/mech/land", "impact_index", 0});
    EXPECT_EQ(move.IsArc(), r.leap);
    const PointF start = target.TileToPixelF(PointF(1.5f, 1.5f));
    // The height is added to y after the conversion to pixels. A leap's -18 thus puts the unit 18
    // pixels higher on the screen, and a charge starts at ground level.
    EXPECT_EQ(move.GetScreenPos(), Point(PointF(start.x, start.y + r.startHeight)));
    int frames = 0;
    while (move.IsActive() && frames < 200) {
      // A negative step does not fly the unit backwards: the flight still has to end within 200
      // calls.
      move.Advance(-1.0f);
      ++frames;
      if (frames != 3) continue;
      // The board moves on the screen mid-flight: the unit's screen position follows at once.
      const Point before = move.GetScreenPos();
      target.shift = PointF(40.0f, -30.0f);
      // Nothing is advanced between the two readings, so the position must be computed from the
      // board's current place on the screen and not remembered from the last frame.
      EXPECT_EQ(move.GetScreenPos(), Point(before.x + 40, before.y - 30));
    }
    target.shift = PointF(0.0f, 0.0f);
    EXPECT_GT(frames, 3);
    EXPECT_LT(frames, 200);
    // The landing sound plays; the unit's move carries no step.
    ASSERT_EQ(Sounds().size(), 1u);
    // Only the beginning is compared, as the request adds a parameter to the path.
    EXPECT_EQ(Sounds()[0].rfind("/mech/land", 0), 0u) << Sounds()[0];
    EXPECT_TRUE(target.calls.empty());
  }
  // A unit that stops its animations stops its flight.
  ProjectileAnimation move;
  move.InitStraight(&target, Point(1, 1), Point(4, 1), "");
  move.Stop();
  EXPECT_FALSE(move.IsActive());
}

// A shell can be drawn only after its first update, which records a position for it. Each Draw
// then gives two draws in a fixed order, the textured shell first and its untextured shadow
// second.
TEST_F(WeaponAnimationTest, ArcDrawsItsSpriteTurnedAlongItsFlightWithAShadow) {
  AddImage("test/shell.png", 10, 18);
  ProjectileAnimation shell;
  shell.InitArtillery(&target, Point(1, 1), Point(6, 1), "test/shell.png");
  {
    // The inner block ends this recorder before the next one starts, so the draws counted below
    // come from the second Draw alone.
    ScopedDrawRecorder rec;
    shell.Draw();  // no position recorded yet
    EXPECT_TRUE(rec.draws.empty());
  }
  shell.Update();
  ScopedDrawRecorder rec;
  shell.Draw();
  ASSERT_EQ(rec.draws.size(), 2u);
  EXPECT_FALSE(rec.draws[0].textured.empty());  // the shell
  EXPECT_FALSE(rec.draws[1].colored.empty());   // its ground shadow
}

}  // namespace
