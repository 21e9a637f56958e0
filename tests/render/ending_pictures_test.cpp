// The ending's planet pictures as the data build packs them: the ending scrolls them up until
// their bottom edge is in sight, so each fades out towards that edge instead of ending in a cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/data_dir.h"
#include "formats/resource_archive.h"
#include "render/picture_decode.h"

namespace {

TEST(EndingPictures, ThePlanetFadesOutTowardsItsBottomEdge) {
  const std::vector<ArchiveEntry> archive = ReadResourceArchive(DataDir() + "resource.dat");
  // Each picture, and a point inside the planet near its top that stays opaque (-1: none).
  const std::pair<const char*, int> pictures[] = {{"img/main_menus/space_planet.png", 400},
                                                  {"img/main_menus/space_planet_glow.png", -1}};
  // Named copies rather than a structured binding, which clang 14 cannot capture in a lambda.
  for (const auto& each : pictures) {
    const char* const name = each.first;
    const int opaqueX = each.second;
    SCOPED_TRACE(name);
    const auto entry = std::find_if(archive.begin(), archive.end(),
                                    [&](const ArchiveEntry& e) { return e.name == name; });
    ASSERT_NE(entry, archive.end());
    const DecodedPicture picture(entry->data.data(), static_cast<int>(entry->data.size()));
    ASSERT_TRUE(picture.Ok()) << picture.Failure();
    const auto alpha = [&](int x, int y) {
      return static_cast<int>(picture.Map().Get(x, y) >> 24);
    };
    int bottom = 0;
    for (int x = 0; x < picture.Width(); ++x)
      bottom = std::max(bottom, alpha(x, picture.Height() - 1));
    EXPECT_LE(bottom, 8);
    if (opaqueX >= 0) {
      EXPECT_GE(alpha(opaqueX, 135), 200);
    }
  }
}

}  // namespace
