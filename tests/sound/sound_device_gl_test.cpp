// The whole program with its real sound: under SDL's disk audio driver the menu music reaches
// the output file; without an audio output the program says so once and runs on, silent.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/process.h"
#include "game/game.h"
#include "main/engine_links.h"
#include "main/game_services.h"
#include "main/screen_capture.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"

namespace {

// Runs the complete program in a child process and judges it afterwards by its exit status, its
// log and the raw audio file. RunGame sets the environment before AppMain, which gets its game
// from WatchingServices; that game watches the audio file and posts a quit event once a non-zero
// byte appears. The data home points to the test's own folder, so the log read back belongs to
// that run.
bool HasSound(const std::string& raw) {
  for (char byte : raw)
    if (byte != 0) return true;
  return false;
}

// The real game, closed like a player would once `done` says so (checked every frame) or after
// a bounded number of frames.
struct WatchingGame : Game {
  explicit WatchingGame(std::string output) : output(std::move(output)) {}
  void Update() override {
    Game::Update();
    ++frames;
    // The frame limit ends a run that stays silent, and an empty path, used when no output is
    // expected, quits after the first frame.
    if (frames >= 1200 || output.empty() || HasSound(ReadFile(output))) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  }
  std::string output;
  int frames = 0;
};

struct WatchingServices : KorvaneServices {
  explicit WatchingServices(std::string output) : output(std::move(output)) {}
  GameRoot* CreateGame() override { return new WatchingGame(output); }
  std::string output;
};

int RunGame(const std::string& home, const std::string& audioFile, const std::string& watch) {
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", audioFile.c_str(), 1);
  InstallEngineLinks();
  StopOnScriptError<WatchingServices> services(watch);
  const char* args[] = {"korvane"};
  const int result = AppMain(1, const_cast<char**>(args), services);
  // A script error turns into status 91, so the run fails even if AppMain itself returned 0.
  return services.firstError.empty() ? result : 91;
}

TEST(SoundDevice, MenuMusicIsHeardOnTheDiskDriver) {
  const std::string dir = MakeTempDir("disk_audio");
  const std::string output = dir + "/out.raw";
  EXPECT_EQ(RunInChild([&] { return RunGame(dir, output, output); }), 0);
  EXPECT_TRUE(HasSound(ReadFile(output)));
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
  EXPECT_EQ(log.find("No audio output"), std::string::npos) << log;
  EXPECT_EQ(log.find("FMOD error"), std::string::npos) << log;
}

TEST(SoundDevice, WithoutAnOutputTheGameRunsSilent) {
  const std::string dir = MakeTempDir("no_audio");
  // The folder does not exist, so the disk driver cannot create its file and no audio device
  // opens.
  EXPECT_EQ(RunInChild([&] { return RunGame(dir, dir + "/no/such/folder/out.raw", ""); }), 0);
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
  const size_t silent = log.find("No audio output (");
  ASSERT_NE(silent, std::string::npos) << log;
  EXPECT_EQ(log.find("No audio output (", silent + 1), std::string::npos) << "said once";
  // 17 is the length of "No audio output (", so the reason starts right after the bracket.
  const size_t from = silent + 17;
  const std::string reason =
      log.substr(from, log.find("): the game runs without sound.", from) - from);
  EXPECT_EQ(log.find(reason, from + 1), std::string::npos) << "the reason is not reported again:\n"
                                                           << log;
  EXPECT_NE(log.find("Running Game!\n", silent), std::string::npos) << "start-up went on:\n" << log;
}

}  // namespace
