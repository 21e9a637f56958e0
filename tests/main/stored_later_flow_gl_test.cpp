// The program with its real subsystems stores only the title's pictures before the title's
// first frame; the others wait (here the storing thread is kept from starting, so that each
// picture is stored at its first use). Right after the title it continues a run saved in a
// battle, goes back to the title, starts a new run into the hangar and goes on to the map. Each
// of the three screens is drawn twice in one frame: first as it comes, with its pictures stored
// as they are drawn, then with every waiting picture stored before the drawing; the two must
// match wherever the screen does not move by itself from one drawing to the next. Both pictures of
// each screen are saved beside the test program (stored_later_<screen>_first_use.png,
// stored_later_<screen>_stored.png).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "core/random.h"
#include "main/game_drive.h"
#include "menus/hangar.h"
#include "render/texture_loader.h"
#include "support/tests_dir.h"
#include "ui/confirm_box.h"

namespace {

constexpr int kSeed = 11;

struct Seen : DriveSeen {
  std::size_t waitingAtTitle = 0;
  std::size_t storedAtTitle = 0;  // pictures stored at their first use by then
  int compared = 0;
};
Seen gSeen;

struct LaterGame : DriveGame {
  enum { kTitle, kBattle, kBackToTitle, kHangar, kMap, kDone };
  LaterGame() : DriveGame(8000) {}
  std::string compare;  // the screen the next drawn frame is drawn twice as

  void Init() override {
    DriveGame::Init();
    // Every frame counts a 32nd of a second, however fast the machine draws: the drawings after
    // the first one then cover the screen's longest loop (see TwiceRenderer).
    FrameTimer::SetFixedStep(1000.0 / 32.0);
  }

  void Steps() override {
    if (!compare.empty()) return;
    switch (gSeen.step) {
      case kTitle:
        if (GetMode() != GameMode::kMainMenu || frame < 3) return;
        gSeen.waitingAtTitle = GL_WaitingTextureCount();
        gSeen.storedAtTitle = GL_TexturesStoredAtFirstUse();
        Expect(gSeen.waitingAtTitle > 0, "pictures wait to be stored after the title");
        Next();
        return;
      case kBattle: {
        if (GetMode() == GameMode::kMainMenu) return ClickContinue();
        BoardPlayer* mission = Mission();
        if (mission == nullptr || !mission->IsPlayerTurnIdle() || mission->GetBoardFade() < 1.0f ||
            mission->IsVoicePopup()) {
          stepFrame = frame;
          Expect(Into() < 3000, "the saved battle continues");
          return;
        }
        if (Into() < 10) return;
        compare = "battle";
        Next();
        return;
      }
      case kBackToTitle:
        ReturnToMainMenu();
        Next();
        return;
      case kHangar: {
        if (GetMode() != GameMode::kMainMenu || frame % 6 != 0) return;
        Hangar& hangar = GetMainMenu().GetHangar();
        Point at;
        ConfirmBox& abandon = GetMainMenu().GetConfirmBox();
        if (abandon.IsOpen()) {
          // New game over the saved run: Yes, the run is abandoned.
          hand.Click(CentreOf(abandon.GetYesButton().GetRect()));
          return;
        }
        if (!hangar.IsOpen()) {
          if (NextNewRunClick(GetMainMenu(), at)) hand.Click(at);
          Expect(Into() < 1500, "the hangar opens");
          return;
        }
        if (hangar.GetFadeProgress() < 1.0f) return;
        compare = "hangar";
        Next();
        return;
      }
      case kMap:
        if (!ReachIsland()) {
          Expect(Into() < 3000, "the run reaches the island");
          return;
        }
        compare = "map";
        Next();
        return;
      case kDone:
        PushQuit();
        return;
      default:
        return;
    }
  }
};

// Draws a frame that the game marks twice, as described above, and compares the two.
struct TwiceRenderer : FrameRenderer {
  explicit TwiceRenderer(FrameRenderer& r) : real(r) {}
  bool Start(unsigned target, float paperWhite, bool frameBuffers) override {
    return real.Start(target, paperWhite, frameBuffers);
  }
  void ResizeFrameBuffer(Point size) override { real.ResizeFrameBuffer(size); }
  void Release() override { real.Release(); }
  void Render(const FrameView& view) override {
    const bool twice = game && !game->compare.empty();
    // The weather's rain is drawn with random numbers: the same for both drawings.
    if (twice) SeedRandom(kSeed);
    real.Render(view);
    if (!twice) return;
    const std::string screen = game->compare;
    game->compare.clear();
    const CapturedFrame firstUse = CaptureFrame("stored_later_" + screen + "_first_use.png");
    Expect(GL_TexturesStoredAtFirstUse() > gSeen.storedAtTitle,
           "the " + screen + "'s pictures are stored as they are first drawn");
    // Drawn again with every picture stored. The first few drawings show what moves by itself
    // from one drawing to the next (the hangar's sky creeps less than a pixel a drawing). Units
    // step their loops with each drawing (the idle poses, two of 0.5 s; the powered shield mech's
    // light, which glows for 0.4 s of every 0.8 s), so a pose can change between the first
    // drawing and the next ones: the drawings go on for a whole second, the longest loop, and
    // each block is compared with the drawing closest to it.
    // Blocks of 8 x 8 pixels. The weather's drops are thin streaks that move anywhere and change
    // a few pixels of a block. A picture drawn empty changes most of each block it covers: no
    // block that stays still may differ that much from every drawing.
    const int block = 8;
    const int across = firstUse.w / block;
    const int down = firstUse.h / block;
    const auto differs = [](const CapturedFrame& f, const CapturedFrame& g, std::size_t at) {
      for (std::size_t c = 0; c < 3; ++c)
        if (std::abs(f.rgb[at + c] - g.rgb[at + c]) > 2) return true;
      return false;
    };
    const auto inBlock = [&](const CapturedFrame& f, int bx, int by) {
      int count = 0;
      for (int y = by * block; y < (by + 1) * block; ++y)
        for (int x = bx * block; x < (bx + 1) * block; ++x)
          if (differs(f, firstUse, (static_cast<std::size_t>(y) * firstUse.w + x) * 3)) ++count;
      return count;
    };
    std::vector<bool> moves(static_cast<std::size_t>(across) * down, false);
    std::vector<int> closest(moves.size(), block * block);
    {
      const StoredForAWhile all;
      // A whole second and one drawing more, at the fixed frame step.
      const int drawings = 2 * 16 + 2;
      CapturedFrame previous;
      for (int i = 0; i < drawings; ++i) {
        SeedRandom(kSeed);
        real.Render(view);
        const CapturedFrame stored = CaptureFrame("stored_later_" + screen + "_stored.png");
        for (int by = 0; by < down; ++by)
          for (int bx = 0; bx < across; ++bx) {
            const std::size_t b = static_cast<std::size_t>(by) * across + bx;
            if (i > 0 && i < 4 && !moves[b])
              for (int y = by * block; y < (by + 1) * block && !moves[b]; ++y)
                for (int x = bx * block; x < (bx + 1) * block && !moves[b]; ++x)
                  moves[b] =
                      differs(previous, stored, (static_cast<std::size_t>(y) * firstUse.w + x) * 3);
            if (!moves[b]) closest[b] = std::min(closest[b], inBlock(stored, bx, by));
          }
        previous = stored;
      }
    }
    int moving = 0;
    int differing = 0;
    int emptyLooking = 0;
    for (std::size_t b = 0; b < moves.size(); ++b) {
      if (moves[b]) {
        ++moving;
        continue;
      }
      differing += closest[b];
      if (closest[b] > block * block / 2) ++emptyLooking;
    }
    printf("%s: %d blocks move; %d pixels of the others differ, %d blocks mostly\n", screen.c_str(),
           moving, differing, emptyLooking);
    if (Expect(emptyLooking == 0, "the " + screen + " looks the same as with every picture stored"))
      ++gSeen.compared;
  }
  FrameRenderer& real;
  LaterGame* game = nullptr;
};

struct LaterServices : KorvaneServices {
  // No storing thread: every waiting picture is stored at its first use.
  LaterServices() { storeRestOnThread = false; }
  GameRoot* CreateGame() override {
    LaterGame* game = new LaterGame();
    twice.game = game;
    return game;
  }
  FrameRenderer& Renderer() override { return twice; }
  TwiceRenderer twice{KorvaneServices::Renderer()};
};

TEST(StoredLater, ScreensAfterTheTitleLookAsWithEveryPictureStored) {
  const std::string dir = FastFolder("stored_later");
  std::filesystem::create_directories(dir + "/Korvane/profile_Alpha");
  std::filesystem::copy_file(TestsPath("/fuzz/seeds/run_save/real_player_turn.lua"),
                             dir + "/Korvane/profile_Alpha/saveData.lua");
  PlayProgram<LaterGame, LaterServices>(dir, gSeen, [](LaterServices&) {
    if (!gSeen.failure.empty()) return 90;
    if (gSeen.step != LaterGame::kDone) return 91;
    return gSeen.compared == 3 ? 0 : 92;
  });
}

}  // namespace
