// A start whose first frame is on screen has proven the programs it loaded from their files,
// even when it ends right after that frame (a player who closes the title at once): the next
// start loads them again instead of compiling every one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "main/game_services.h"
#include "render/program_cache.h"
#include "support/temp_home.h"

namespace {

TEST(ProgramCacheMark, TheFirstShownFrameRemovesIt) {
  const std::string parent = MakeTempDir("program-mark");
  const std::string folder = parent + "/programs/";
  const std::string mark = parent + "/programs.unproven";
  std::filesystem::create_directories(folder);
  std::ofstream(mark).close();
  testing::internal::CaptureStdout();
  SetProgramCacheFolder(folder);
  testing::internal::GetCapturedStdout();

  KorvaneServices services;
  services.FrameShown(nullptr);
  EXPECT_FALSE(std::filesystem::exists(mark));
  SetProgramCacheFolder("");
}

}  // namespace
