// The program with its real subsystems shows the weapon animations over one of our maps, one
// kind after another, and three weapon tooltips. Each frame is saved beside the test program
// (weapon_shots.png, weapon_beams.png, weapon_pod_falling.png, weapon_pod_landed.png,
// weapon_tooltips.png) for a person to look at, and checked for the colours that belong there.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/process.h"
#include "board/board.h"
#include "board/board_space.h"
#include "game/game.h"
#include "main/engine_links.h"
#include "main/game_services.h"
#include "main/screen_capture.h"
#include "render/gl_stacks.h"
#include "script/lua_env.h"
#include "skills/pod_animation.h"
#include "skills/skill.h"
#include "skills/weapon_animation.h"
#include "support/child.h"
#include "support/exe_dir.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"

namespace {

// Each picture is a scene number, and that number links the whole test: it indexes this list,
// selects the branch in Draw, and is the position in services.frames where the check looks for its
// colours. Draw builds the scene's animations from scratch, advances them by a set number of steps
// and only then draws them visibly over the board. The tooltip scene also records its rectangles,
// which the services object copies so that the check knows where to look for the frames. The
// program runs in a child process and its return code tells the parent which check failed.
const char* const kFiles[] = {"weapon_shots.png", "weapon_beams.png", "weapon_pod_falling.png",
                              "weapon_pod_landed.png", "weapon_tooltips.png"};
constexpr int kScenes = 5;

// Every scene is built anew in its frame and flown a fixed number of 1/32 s steps, so the
// pictures do not depend on how fast the virtual display draws.
void FixedStep() {
  // Resetting before feeding the same two numbers gives every call the same starting point, so no
  // step depends on the calls or the real time before it.
  FrameTimer::Reset();
  FrameTimer::UpdateAt(1000.0, 1000.0);
}

// Steps of the frames before the picture. A falling object's rock advances as it is drawn, so
// those are drawn, invisibly.
void Steps(WeaponAnimation& a, int n) {
  // The cast picks out the one kind whose state also moves in Draw; updating it alone would leave
  // its rock behind the rest of the animation.
  const bool drawn = dynamic_cast<PodAnimation*>(&a) != nullptr;
  GL_PushTint(GL_Color(1.0f, 1.0f, 1.0f, 0.0f));
  // An animation that ends early stops here, so n is an upper limit; the caller still keeps the
  // object and draws it.
  for (int i = 0; i < n && a.IsActive(); ++i) {
    FixedStep();
    a.Update();
    if (drawn) a.Draw();
  }
  // The push and pop must stay paired, or the zero alpha would carry over to the visible drawing
  // that follows.
  GL_PopTint();
}

// Packs one shot into the form CreateWeaponAnimation takes: the constructor gets the target tile,
// piSource the firing tile. The airstrike and the droppers pass {-1, -1}, a source off the board,
// as they come from no tile.
SpaceDamage Step(int kind, Point from, Point to, const std::string& art) {
  SpaceDamage d(to, 0);
  d.iProjectileKind = kind;
  d.piSource = from;
  d.sProjectileArt = art;
  return d;
}

struct WeaponScreenGame : Game {
  // At -1 no case of Draw's switch matches, and the board is drawn bare.
  int scene = -1;
  std::unique_ptr<Board> board;
  std::vector<Rect2D> tooltips;

  // The board goes before the root object deletes the units it holds.
  void Cleanup() override {
    board.reset();
    Game::Cleanup();
  }

  void Draw() override {
    // Built at the first draw and kept for all scenes; only the animations are made again each
    // time.
    if (!board) {
      board = std::make_unique<Board>();
      board->LoadMap("grass_sampler");
      BoardSpace::LoadTileset("tiles_grass");
    }
    // Leaves before the matrix is pushed, so the tooltips are placed in screen coordinates and not
    // relative to the board's origin.
    if (scene == 4) {
      DrawTooltips();
      return;
    }
    GL_PushMatrix();
    GL_Translate(board->GetOrigin(-1));
    board->Draw(0);
    board->DrawForeground();
    // Holds the animations until the end of this draw. They refer to the board through a plain
    // pointer, which stays valid because the board lives on until Cleanup.
    std::vector<std::unique_ptr<WeaponAnimation>> shown;
    auto fire = [&](std::unique_ptr<WeaponAnimation> a, int steps) {
      Steps(*a, steps);
      shown.push_back(std::move(a));
    };
    WeaponTarget* t = board.get();
    switch (scene) {
      case 0: {
        fire(CreateWeaponAnimation(Step(PROJECTILE_STRAIGHT, {0, 1}, {6, 1}, "effects/shot_bolt"),
                                   t),
             6);
        fire(CreateWeaponAnimation(
                 Step(PROJECTILE_STRAIGHT, {2, 7}, {2, 2}, "effects/shot_grapple"), t),
             5);
        fire(CreateWeaponAnimation(
                 Step(PROJECTILE_ARTILLERY, {0, 3}, {6, 3}, "effects/shotup_missile.png"), t),
             10);
        fire(CreateWeaponAnimation(
                 Step(PROJECTILE_ARTILLERY, {7, 7}, {7, 2}, "effects/shotup_fireball.png"), t),
             8);
        fire(CreateWeaponAnimation(
                 Step(PROJECTILE_ARTILLERY, {4, 7}, {4, 4}, "effects/shotup_acid.png"), t),
             6);
        // The preview is no flight: it needs no steps and draws its dots at once, under the shots
        // drawn after the switch. Its colour is the one the check counts in the first picture.
        ProjectileAnimation preview;
        preview.InitArtillery(t, Point(1, 5), Point(5, 6), "");
        preview.SetDotColour(GL_Color(255, 255, 50, 1));
        preview.DrawArtilleryDots();
        break;
      }
      case 1:
        fire(CreateWeaponAnimation(Step(PROJECTILE_LASER, {2, 2}, {2, 6}, "effects/laser_beam"), t),
             3);
        fire(CreateWeaponAnimation(Step(PROJECTILE_LASER, {0, 4}, {6, 4}, "effects/laser_beam"), t),
             3);
        fire(CreateWeaponAnimation(
                 Step(PROJECTILE_AIRSTRIKE, {-1, -1}, {4, 1}, "effects/airstrike_plane.png"), t),
             12);
        break;
      case 2:
        // 78 steps of 1/32 s, about 2.4 s into the fall. The next scene takes the same pod on the
        // same tile to 94 steps, about 2.9 s, for the landed picture.
        fire(std::make_unique<PodAnimation>(Point(4, 5), t, "/props/pod_incoming"), 64 + 14);
        fire(CreateWeaponAnimation(
                 Step(PROJECTILE_DROPPER, {-1, -1}, {1, 3}, "effects/shotdown_building.png"), t),
             3);
        fire(CreateWeaponAnimation(
                 Step(PROJECTILE_DROPPER, {-1, -1}, {6, 2}, "effects/shotdown_rock.png"), t),
             5);
        break;
      case 3:
        fire(std::make_unique<PodAnimation>(Point(4, 5), t, "/props/pod_incoming"), 64 + 30);
        fire(CreateWeaponAnimation(
                 Step(PROJECTILE_DROPPER, {-1, -1}, {1, 3}, "effects/shotdown_building.png"), t),
             20);
        break;
      default:
        break;
    }
    for (auto& a : shown) a->Draw();
    GL_PopMatrix();
  }

  void DrawTooltips() {
    // A scene may be drawn more than once; without clearing, the rectangles would pile up and the
    // check for exactly three would fail.
    tooltips.clear();
    auto plain = Skill::Create(board.get(), "Ranged_Lobber", 1);
    tooltips.push_back(plain->BuildTooltip(Point(30, 40), 0, Point(-1, -1)));

    auto powered = Skill::Create(board.get(), "Prime_Punchmech", 1);
    powered->SetOwnerId(0);
    powered->SetMechClass("Prime");
    powered->SetPowerSlots(PowerSlots(std::vector<int>{1}));
    powered->SetUpgradePower(0, PowerSlots(std::vector<int>{1}));
    tooltips.push_back(powered->BuildTooltip(Point(400, 40), 2, Point(-1, -1)));

    auto passive = Skill::Create(board.get(), "Passive_FriendlyFire", 1);
    tooltips.push_back(passive->BuildTooltip(Point(780, 40), 0, Point(-1, -1)));
    // The two icons add no rectangle, so the check does not look at them.
    passive->DrawIcon(Point(1160, 60), 1.0f, 1, COLOR_WHITE);
    passive->DrawIcon(Point(1160, 160), 1.0f, 0, COLOR_WHITE);
  }
};

struct ScreenshotServices : SceneShotServices<WeaponScreenGame> {
  ScreenshotServices() : SceneShotServices({std::begin(kFiles), std::end(kFiles)}, -1) {}
  // Copies the rectangles out of the game into the services object, which is what the check is
  // handed.
  void LastSceneKept() override { tooltips = game->tooltips; }
  std::vector<Rect2D> tooltips;
};

TEST(WeaponScreens, AnimationsOverAMapAndThreeTooltips) {
  std::string dir = MakeTempDir("weapon_screens");
  int status = RunInChild([&] {
    return RunProgramIn<ScreenshotServices>(dir, [](ScreenshotServices& services) {
      // Comes first because the checks below index the frames up to 4. Each failure has its own
      // code, 93 to 98, which becomes the status printed by the test.
      if (services.frames.size() != static_cast<size_t>(kScenes)) return 93;
      const CapturedFrame& shots = services.frames[0];
      // The yellow preview dots.
      if (Count(shots, 0, 0, shots.w, shots.h, 255, 255, 50, 30) < 20) return 94;
      const CapturedFrame& beams = services.frames[1];
      // The beams' hot core.
      if (Count(beams, 0, 0, beams.w, beams.h, 255, 242, 192, 20) < 40) return 95;
      const CapturedFrame& falling = services.frames[2];
      // The pod's window.
      if (Count(falling, 0, 0, falling.w, falling.h, 95, 183, 232, 20) < 20) return 96;
      // The gold frame of each tooltip.
      const CapturedFrame& tips = services.frames[4];
      if (services.tooltips.size() != 3) return 97;
      // Looks only at the top three pixel rows of each tooltip and asks for one full row's worth
      // of gold: a tooltip 200 wide has 600 pixels there and needs 200 of them.
      for (const Rect2D& r : services.tooltips)
        if (Count(tips, r.x, r.y, r.x + r.w, r.y + 3, 217, 199, 136, 12) < r.w) return 98;
      return 0;
    });
  });
  // Read after the child has ended. Both expectations print it, and a script error fails the test
  // even when every picture passed.
  std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
