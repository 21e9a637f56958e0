/*
 * Checks the data folder that the build lays out: the files start-up reads, and the contents of
 * resource.dat. The archive is read once for the whole suite into a map by name and a list in
 * archive order, which the tests then only read. Pictures are judged by their header bytes alone,
 * through IsPng and SizeOfPng, and fonts by their first four bytes; no picture or font is decoded.
 * IsPng has to come before SizeOfPng wherever a picture may be malformed, because the size is read
 * without a length check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>

#include "data/data_dir.h"
#include "formats/resource_archive.h"

namespace {

namespace fs = std::filesystem;

struct PngSize {
  std::uint32_t width = 0, height = 0;
};

// The 24 bytes are the signature (8), the first chunk's length (4), its name "IHDR" (4), the width
// (4) and the height (4). Data that passes is therefore long enough for SizeOfPng, but the rest of
// the picture is not looked at.
bool IsPng(const std::vector<std::uint8_t>& data) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return data.size() >= 24 && std::memcmp(data.data(), kSignature, 8) == 0 &&
         std::memcmp(data.data() + 12, "IHDR", 4) == 0;
}

// Needs at least 24 bytes and does not check for them. PNG stores numbers with the high byte
// first: the bytes 00 00 01 54 give 1 * 256 + 84 = 340.
PngSize SizeOfPng(const std::vector<std::uint8_t>& data) {
  auto big = [&](std::size_t at) {
    // Each byte is widened to an unsigned 32-bit value before the shift; left as a byte it would
    // become a signed int, and 0x80 or more shifted by 24 would reach the sign bit.
    return std::uint32_t{data[at]} << 24 | std::uint32_t{data[at + 1]} << 16 |
           std::uint32_t{data[at + 2]} << 8 | data[at + 3];
  };
  return {big(16), big(20)};
}

// The length test comes first so that the comparisons stay inside the data. They use memcmp
// because the first tag contains zero bytes, at which a string comparison would stop.
bool IsTrueType(const std::vector<std::uint8_t>& data) {
  return data.size() > 4 &&
         (std::memcmp(data.data(), "\0\1\0\0", 4) == 0 || std::memcmp(data.data(), "true", 4) == 0);
}

// The data is static because gtest makes a new fixture object for each test, while the archive is
// loaded once for the suite. A test that changed it would change what the later ones see.
class ResourceArchiveContents : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (ArchiveEntry& entry : ReadResourceArchive(DataDir() + "resource.dat")) {
      // The name is copied before the data is moved out of the entry. If a name occurs twice, the
      // list keeps both places and the map keeps the later data.
      order_.push_back(entry.name);
      entries_[entry.name] = std::move(entry.data);
    }
  }
  static inline std::map<std::string, std::vector<std::uint8_t>> entries_;
  // The map sorts by name, so the order inside the archive has to be kept apart for the font test.
  static inline std::vector<std::string> order_;
};

TEST_F(ResourceArchiveContents, HoldsTheStartUpPicturesAsPngsOfTheirSizes) {
  // Size 0 x 0: any size will do.
  const std::vector<std::pair<std::string, PngSize>> pictures = {
      {"img/nullResource.png", {}},
      {"img/main_menus/Loading_main.png", {340, 90}},
      {"img/main_menus/Loading_bar.png", {340, 90}},
      {"img/mouse/pointer.png", {}},
      {"img/mouse/pointer_combat.png", {}},
      {"img/mouse/pointer_move.png", {}},
      {"img/mouse/pointer_move_cb.png", {}},
      {"img/mouse/pointer_select.png", {}},
      {"img/mouse/pointer_combat_off.png", {}},
      {"img/mouse/pointer_move_off.png", {}},
      {"img/mouse/pointer_info.png", {}},
      {"img/mouse/pointerInvalid.png", {}},
      {"img/ui/tooltipshadow_0.png", {23, 24}},
      {"img/ui/tooltipshadow_1.png", {0, 24}},
      {"img/ui/tooltipshadow_2.png", {18, 24}},
      {"img/ui/tooltipshadow_3.png", {18, 0}},
      {"img/ui/tooltipshadow_4.png", {18, 19}},
      {"img/window_outline.png", {64, 64}},
      {"img/window_mask.png", {64, 64}},
      {"img/window_base.png", {64, 64}},
  };
  for (const auto& [name, want] : pictures) {
    // Stops the test here with the picture's name; at() on a missing name would throw instead.
    ASSERT_TRUE(entries_.contains(name)) << name;
    const auto& data = entries_.at(name);
    ASSERT_TRUE(IsPng(data)) << name;
    const PngSize got = SizeOfPng(data);
    // Width and height are judged separately: {0, 24} accepts any width but only a height of 24.
    if (want.width) {
      EXPECT_EQ(got.width, want.width) << name;
    }
    if (want.height) {
      EXPECT_EQ(got.height, want.height) << name;
    }
  }
  // Goes over the whole archive, so a picture missing from the list above must still be a PNG.
  for (const auto& [name, data] : entries_) {
    if (name.starts_with("img/")) {
      EXPECT_TRUE(IsPng(data)) << name;
    }
  }
}

TEST_F(ResourceArchiveContents, HoldsThePicturesOfWhatStandsOnTheBoard) {
  // These names are relative to "img/", which is put in front at the lookup below.
  std::vector<std::string> pictures = {"combat/joy_box.png",
                                       "effects/poweron_back.png",
                                       "effects/poweron_front.png",
                                       "effects/hold_back.png",
                                       "effects/hold_front.png",
                                       "combat/pod/secret_mountain.png",
                                       "combat/pod/secret_water.png",
                                       "combat/pod/secret_rubble.png",
                                       "combat/spike_front.png",
                                       "combat/iceblock.png",
                                       "combat/tiles_snow/forest_0_front.png",
                                       "effects/fence_0.png",
                                       "effects/fence_1.png",
                                       "effects/laser1_pole.png",
                                       "combat/icons/icon_armor.png",
                                       "combat/icons/icon_move.png"};
  for (int d = 0; d < 4; ++d) pictures.push_back("effects/hold_" + std::to_string(d) + ".png");
  // Four shapes with two sides each add eight names, such as "combat/shield2_back.png".
  for (const char* shape : {"shield", "shield2", "shielddam", "shieldtrain"})
    for (const char* side : {"_front", "_back"})
      pictures.push_back(std::string("combat/") + shape + side + ".png");
  // The buff icons of every buff a unit shows.
  for (const char* buff :
       {"acid",      "injured",      "timebonus",  "boosted",       "tentacle",
        "shifty",    "kickoff",      "youthful",   "doubleshot",    "postmove",
        "infected",  "hp",           "regen",      "armor_leader",  "explode_leader",
        "psionboss", "spider_psion", "fire_psion", "boosted_psion", "kill"})
    pictures.push_back(std::string("combat/icons/icon_") + buff + ".png");
  for (const std::string& name : pictures) {
    ASSERT_TRUE(entries_.contains("img/" + name)) << name;
    EXPECT_TRUE(IsPng(entries_.at("img/" + name))) << name;
  }
}

// The unit box draws its repair picture inside the repair slot (40 x 86, a 3-pixel border): a
// wider picture spilled over the slot's frame onto its neighbours.
TEST_F(ResourceArchiveContents, TheRepairPicturesFitTheirSlot) {
  for (const char* name : {"repair", "repair_super", "repair_frozen", "repair_vortiq"}) {
    const std::string path = std::string("img/weapons/") + name + ".png";
    ASSERT_TRUE(entries_.contains(path)) << path;
    const PngSize size = SizeOfPng(entries_.at(path));
    // The border takes 3 pixels on both sides: 40 - 6 = 34 across and 86 - 6 = 80 down.
    EXPECT_LE(size.width, 34u) << path;
    EXPECT_LE(size.height, 80u) << path;
  }
}

// The rename keyboard's colour row: one 31 x 31 patch per colour scheme (nine) stacked in one
// sheet, and a lock that fits inside a patch, drawn 7 and 5 pixels in.
TEST_F(ResourceArchiveContents, TheColourPatchesAndTheLockFitTheKeyboardsColourRow) {
  ASSERT_TRUE(entries_.contains("img/ui/color_patch.png"));
  const PngSize patches = SizeOfPng(entries_.at("img/ui/color_patch.png"));
  EXPECT_EQ(patches.width, 31u);
  // Nine patches of 31 make a sheet 279 high.
  EXPECT_EQ(patches.height, 9u * 31u);
  ASSERT_TRUE(entries_.contains("img/main_menus/lock.png"));
  const PngSize lock = SizeOfPng(entries_.at("img/main_menus/lock.png"));
  // The offsets leave the lock at most 31 - 7 = 24 by 31 - 5 = 26 pixels before it leaves its
  // patch.
  EXPECT_LE(lock.width, 31u - 7u);
  EXPECT_LE(lock.height, 31u - 5u);
}

TEST_F(ResourceArchiveContents, HoldsTheClassicFontsWithDovrik13AfterDovrikFont12Bold) {
  const std::vector<std::string> fonts = {
      "fonts/c&c.ttf",          "fonts/DovrikFont8.ttf",      "fonts/DovrikFont10.ttf",
      "fonts/DovrikFont11.ttf", "fonts/DovrikFont11Bold.ttf", "fonts/DovrikFont12Bold.ttf",
      "fonts/Dovrik13.ttf",     "fonts/Dovrik15.ttf",         "fonts/DovrikFont12.ttf"};
  for (const std::string& name : fonts) {
    ASSERT_TRUE(entries_.contains(name)) << name;
    EXPECT_TRUE(IsTrueType(entries_.at(name))) << name;
  }
  // Both fill font id 13; the later one stays.
  const auto at = [](const std::string& name) {
    // Gives the first place of the name, or the list's length when it is absent; the loop above
    // has already ended the test if either font is missing.
    return std::find(order_.begin(), order_.end(), name) - order_.begin();
  };
  EXPECT_LT(at("fonts/DovrikFont12Bold.ttf"), at("fonts/Dovrik13.ttf"));
}

TEST(DataFolder, HoldsWhatStartUpReadsAndNoSources) {
  const std::string dir = DataDir();
  for (const char* file :
       {"thbrk.tri", "resource.dat", "scripts/scripts.lua", "scripts/fonts.lua",
        "scripts/images.lua", "maps/maphelper.lua", "maps/null.map",
        "scripts/localization/Achievements.csv", "scripts/localization/Global.csv",
        "scripts/localization/Missions.csv", "scripts/localization/Objectives.csv",
        "scripts/localization/Pawns.csv", "scripts/localization/Pilots.csv",
        "scripts/localization/Population.csv", "scripts/localization/Tooltips.csv",
        "scripts/localization/Weapons.csv", "scripts/localization/New.csv"}) {
    // A folder of the same name would not pass, only a regular file.
    EXPECT_TRUE(fs::is_regular_file(dir + file)) << file;
  }
  // The sources from which the data is made must not be copied along with it.
  EXPECT_FALSE(fs::exists(dir + "art"));
  EXPECT_FALSE(fs::exists(dir + "fonts"));
  EXPECT_FALSE(fs::exists(dir + "CMakeLists.txt"));
}

}  // namespace
