// The save-slot blob: packing the three slot folders of the cache, checking and unpacking.
#include "app/save_slot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "support/script_error_log.h"
#include "user_folder_fixture.h"

namespace {

// Each test works on the global gSaveGameCache and on real files below the user folder. SetUp
// makes the folders of slots 0 and 2 but not slot 1, so a test that wants slot 1 has to create it,
// as the round trip does.
class SaveSlotTest : public UserFolderTest {
 protected:
  // Writes to the disk directly, not through the cache. A failed ASSERT_TRUE leaves only this
  // helper; the test that called it goes on.
  void Put(const std::string& path, const std::string& text) {
    ASSERT_TRUE(WriteTextFile(user + path, text)) << path;
  }
  // Reads through the cache, so paths are relative to the user folder. A file that can't be opened
  // gives "<missing>", which then shows up in the failing comparison instead of stopping the test.
  std::string Get(const std::string& path) {
    CSaveGameFile* f = gSaveGameCache.OpenFile(path, ESaveFileMode::Read);
    if (!f) return "<missing>";
    std::string text(f->size, '\0');
    f->Read(text.data(), 1, text.size());
    gSaveGameCache.CloseFile(f);
    return text;
  }
  // SerializeProfile takes the second text before the first. The blob is returned even when the
  // expected result is false, because a build without files still fills it.
  ByteBuffer Serialize(const SlotMetadata& meta = {}, bool expect = true) {
    ByteBuffer blob;
    testing::internal::CaptureStdout();
    EXPECT_EQ(SerializeProfile(gSaveGameCache, "second", "first", meta, &blob), expect);
    DiscardCapturedStdout();
    return blob;
  }
  void SetUp() override {
    UserFolderTest::SetUp();
    CreateFolder(user + "profile_slot0");
    CreateFolder(user + "profile_slot2");
  }
};

// ByteBuffer holds its bytes through a shared_ptr, so plain assignment would share them and damage
// to the copy would reach the good blob as well. An empty buffer still gets one byte, which keeps
// data non-null.
ByteBuffer Copy(const ByteBuffer& b) {
  ByteBuffer c;
  c.size = b.size;
  c.data = std::shared_ptr<uint8_t[]>(new uint8_t[b.size ? b.size : 1]);
  if (b.size) memcpy(c.data.get(), b.data.get(), b.size);
  return c;
}

// The last four bytes hold the checksum of everything before them. The blob must have at least
// four bytes, or size - 4 wraps round to a huge length.
void Reseal(ByteBuffer& b) {
  uint32_t crc = Crc32Update(b.data.get(), b.size - 4, Crc32Init());
  memcpy(b.data.get() + b.size - 4, &crc, 4);
}

TEST(SlotCrc, MatchesTheKnownValue) {
  const uint8_t abc[] = {'a', 'b', 'c'};
  EXPECT_EQ(Crc32Update(abc, 3, Crc32Init()), 0xCADBBE3Du);
  uint32_t oneByOne = Crc32Init();
  // The running value is both argument and result, so feeding single bytes must end at the same
  // checksum as one call over the whole array.
  for (uint8_t c : abc) oneByOne = Crc32Update(c, oneByOne);
  EXPECT_EQ(oneByOne, 0xCADBBE3Du);
  EXPECT_EQ(SlotName(1), "slot1");
  EXPECT_EQ(ProfileSlotName(2), "profile_slot2");
}

// Records come out in slot order: indexes 0 and 1 are the two files of slot 0, and index 2 is the
// one file of slot 2.
TEST_F(SaveSlotTest, RoundTripReplacesTheSlotFolders) {
  std::string big(5000, 'x');  // packs well
  Put("profile_slot0/profile.lua", "Profile = { name = \"A\" }");
  Put("profile_slot0/saveData.lua.old", big);
  Put("profile_slot2/undoSave.lua", "u");
  SlotMetadata meta{{"device", {7, "desk"}}};
  ByteBuffer blob = Serialize(meta);

  ParsedSlotBlob parsed;
  ASSERT_TRUE(ParseSlotBlob(blob, parsed));
  EXPECT_EQ(parsed.firstText, "first");
  EXPECT_EQ(parsed.secondText, "second");
  ASSERT_EQ(parsed.files.size(), 3u);
  EXPECT_EQ(parsed.files[1].name, "saveData.lua.old");
  EXPECT_EQ(parsed.files[1].packed, 1);
  EXPECT_EQ(parsed.files[1].uUncompressedSize, 5000u);
  EXPECT_EQ(parsed.files[2].slot, 2);

  // Change the cache, then bring the blob back.
  Put("profile_slot0/profile.lua", "changed");
  // The blob has no record for slot 1. Loading has to remove this folder, which shows that a load
  // replaces the slots and does not merge into them.
  CreateFolder(user + "profile_slot1");
  Put("profile_slot1/profile.lua", "only in the cache");
  std::string second;
  SlotMetadata readMeta;
  ASSERT_TRUE(LoadSlotBlob(gSaveGameCache, blob, second, readMeta));
  EXPECT_EQ(second, "second");
  EXPECT_EQ(readMeta.at("device").value, "desk");
  EXPECT_EQ(Get("profile_slot0/profile.lua"), "Profile = { name = \"A\" }");
  EXPECT_EQ(Get("profile_slot0/saveData.lua.old"), big);
  EXPECT_EQ(Get("profile_slot2/undoSave.lua"), "u");
  EXPECT_FALSE(gSaveGameCache.DirectoryExists("profile_slot1"));
}

TEST_F(SaveSlotTest, DamagedBlobsAreRefusedAndChangeNothing) {
  Put("profile_slot0/profile.lua", "keep");
  ByteBuffer good = Serialize();
  // The cache now differs from the good blob. A refused load that had still written its files
  // would bring back "keep".
  Put("profile_slot0/profile.lua", "current");

  struct Case {
    const char* name;
    std::function<void(ByteBuffer&)> damage;
  };
  // Where the contents are altered, the blob is resealed so that the checksum passes and the named
  // check has to refuse it. The flipped byte belongs to the checksum itself, and three bytes are
  // too few to hold one.
  const Case cases[] = {
      {"last byte flipped", [](ByteBuffer& b) { b.data[b.size - 1] ^= 1; }},
      {"version 3",
       [](ByteBuffer& b) {
         b.data[4] = 3;
         Reseal(b);
       }},
      {"wrong magic",
       [](ByteBuffer& b) {
         b.data[0] = 'X';
         Reseal(b);
       }},
      {"three bytes", [](ByteBuffer& b) { b.size = 3; }},
      {"text longer than the blob",
       [](ByteBuffer& b) {
         // Bytes 8 to 11 are a little-endian length. With 0xFF lowest and 0x7F highest it is at
         // least 0x7F0000FF, far past the end yet still positive when read as signed.
         b.data[8] = 0xFF;
         b.data[11] = 0x7F;
         Reseal(b);
       }},
  };
  for (const auto& c : cases) {
    ByteBuffer bad = Copy(good);
    c.damage(bad);
    ParsedSlotBlob parsed;
    EXPECT_FALSE(ParseSlotBlob(bad, parsed)) << c.name;
    std::string second;
    SlotMetadata meta;
    EXPECT_FALSE(LoadSlotBlob(gSaveGameCache, bad, second, meta)) << c.name;
    EXPECT_EQ(Get("profile_slot0/profile.lua"), "current") << c.name;
    // A blob that does not parse equals nothing, not even itself, so a false result does not prove
    // that two blobs hold different files.
    EXPECT_FALSE(SlotBlobsEqual(bad, bad)) << c.name;
  }
}

TEST_F(SaveSlotTest, AnEmptyBlobIsValidAndDeletesEverySlot) {
  Put("profile_slot0/profile.lua", "x");
  ParsedSlotBlob parsed;
  ASSERT_TRUE(ParseSlotBlob(ByteBuffer(), parsed));
  EXPECT_EQ(parsed.firstText, "---");
  std::string second = "unchanged";
  SlotMetadata meta;
  EXPECT_TRUE(LoadSlotBlob(gSaveGameCache, ByteBuffer(), second, meta));
  // An empty blob carries no second text, so the caller's string is left as it was although the
  // load succeeds.
  EXPECT_EQ(second, "unchanged");
  for (int n = 0; n < kSlotCount; ++n)
    EXPECT_FALSE(gSaveGameCache.DirectoryExists(ProfileSlotName(n))) << n;
}

TEST_F(SaveSlotTest, LimitsOfWhatIsPacked) {
  // No files at all: a blob is still made, but the result is false.
  ByteBuffer empty = Serialize({}, false);
  ParsedSlotBlob parsed;
  ASSERT_TRUE(ParseSlotBlob(empty, parsed));
  EXPECT_TRUE(parsed.files.empty());

  // Twenty metadata entries are written as sixteen.
  Put("profile_slot0/profile.lua", "p");
  SlotMetadata meta;
  for (int i = 0; i < 20; ++i) meta["k" + std::to_string(i)] = {i, "v"};
  ASSERT_TRUE(ParseSlotBlob(Serialize(meta), parsed));
  EXPECT_EQ(parsed.metadata.size(), 16u);

  // A file over the buffer size fails the build, and stays openable afterwards.
  Put("profile_slot2/saveData.lua", std::string(131073, 'y'));
  ByteBuffer blob;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(SerializeProfile(gSaveGameCache, "s", "f", {}, &blob));
  DiscardCapturedStdout();
  EXPECT_TRUE(WriteTextFile(user + "profile_slot2/saveData.lua", "smaller now"));
}

// Blobs a and b first differ only in the first text and the metadata, and count as equal. Then b
// is rebuilt with one changed file and no longer matches. The second text is "same" throughout, so
// nothing here tells whether it takes part.
TEST_F(SaveSlotTest, ComparisonIgnoresTheFirstTextAndMetadata) {
  Put("profile_slot0/profile.lua", "p");
  ByteBuffer a, b;
  testing::internal::CaptureStdout();
  ASSERT_TRUE(SerializeProfile(gSaveGameCache, "same", "one", {{"m", {1, "x"}}}, &a));
  ASSERT_TRUE(SerializeProfile(gSaveGameCache, "same", "two", {}, &b));
  DiscardCapturedStdout();
  EXPECT_TRUE(SlotBlobsEqual(a, b));
  Put("profile_slot0/profile.lua", "q");
  testing::internal::CaptureStdout();
  ASSERT_TRUE(SerializeProfile(gSaveGameCache, "same", "one", {}, &b));
  DiscardCapturedStdout();
  EXPECT_FALSE(SlotBlobsEqual(a, b));
}

// The changed name keeps its length of 11, so the record layout stays intact, and resealing
// satisfies the checksum. Only the name itself is left as a reason to refuse the blob.
TEST_F(SaveSlotTest, StoredNamesCannotLeaveTheSlotFolder) {
  Put("profile_slot0/profile.lua", "p");
  ByteBuffer blob = Serialize();
  // The first record's name is "profile.lua": turn it into "/rofile.lua".
  ParsedSlotBlob parsed;
  ASSERT_TRUE(ParseSlotBlob(blob, parsed));
  uint8_t* at = std::search(blob.data.get(), blob.data.get() + blob.size,
                            reinterpret_cast<const uint8_t*>("profile.lua"),
                            reinterpret_cast<const uint8_t*>("profile.lua") + 11);
  ASSERT_NE(at, blob.data.get() + blob.size);
  *at = '/';
  Reseal(blob);
  std::string second;
  SlotMetadata meta;
  EXPECT_FALSE(LoadSlotBlob(gSaveGameCache, blob, second, meta));
}

// Random damage to a valid blob, resealed half of the time so that the parser gets past the
// checksum: it must never accept a lie nor reach outside the blob.
TEST_F(SaveSlotTest, ParserSurvivesRandomDamage) {
  Put("profile_slot0/profile.lua", std::string(300, 'a') + "tail");
  Put("profile_slot2/saveData.lua", "short");
  ByteBuffer good = Serialize({{"k", {1, "v"}}});
  // The fixed seed gives the same sequence on every run, so a failing round can be repeated.
  std::mt19937 rng(1234);
  for (int round = 0; round < 3000; ++round) {
    ByteBuffer bad = Copy(good);
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      size_t at = rng() % bad.size;
      switch (rng() % 3) {
        case 0:
          bad.data[at] ^= static_cast<uint8_t>(1u << (rng() % 8));
          break;
        case 1:
          bad.data[at] = static_cast<uint8_t>(rng());
          break;
        case 2:
          // The floor of 4 keeps the modulo of a later edit away from zero and leaves Reseal room
          // for its checksum. A cut never enlarges the buffer, since the position is always below
          // the current size.
          bad.size = std::max<size_t>(4, at);
          break;
      }
    }
    if (round % 2 && bad.size >= 4) Reseal(bad);
    ParsedSlotBlob parsed;
    if (ParseSlotBlob(bad, parsed)) {
      // File data has to end before the four checksum bytes.
      EXPECT_LE(parsed.dataStart + parsed.dataTotal, bad.size - 4);
      // These folders stand apart from gSaveGameCache, so whatever a damaged blob unpacks stays
      // out of the cache. The result of the fill is not checked; the round only has to get through
      // it.
      CSaveGameDir slots[kSlotCount] = {{nullptr, "a"}, {nullptr, "b"}, {nullptr, "c"}};
      CSaveGameDir* folders[kSlotCount] = {&slots[0], &slots[1], &slots[2]};
      std::string second;
      SlotMetadata meta;
      FillCacheWithSlot(bad, folders, kSlotCount, second, meta);
    }
  }
}

TEST(SlotMetadataTrim, KeepsTheNewestAndTheNamedEntry) {
  SlotMetadata meta;
  // With "keep" there are 21 entries for 16 places. "keep" has the lowest number, -5, but is named
  // and so takes one place; the 15 highest numbers, k5 to k19, take the rest, which makes k4 the
  // first to go.
  for (int i = 0; i < 20; ++i) meta["k" + std::to_string(i)] = {i, ""};
  meta["keep"] = {-5, ""};
  TrimSlotMetadata(meta, "keep");
  EXPECT_EQ(meta.size(), 16u);
  EXPECT_TRUE(meta.count("keep"));
  EXPECT_FALSE(meta.count("k4"));
  EXPECT_TRUE(meta.count("k5"));
}

// A cache that was never set up has no root: loading a blob into it fails and changes nothing.
TEST_F(SaveSlotTest, ACacheWithoutARootRefusesABlob) {
  Put("profile_slot0/profile.lua", "profile");
  const ByteBuffer blob = Serialize();
  CSaveGameCache unset;
  std::string second = "unchanged";
  SlotMetadata meta;
  EXPECT_FALSE(LoadSlotBlob(unset, blob, second, meta));
  // Even the empty blob, which a cache with a root accepts, is refused here.
  EXPECT_FALSE(LoadSlotBlob(unset, ByteBuffer(), second, meta));
  EXPECT_EQ(second, "unchanged");
  EXPECT_EQ(unset.Root(), nullptr);
}

}  // namespace
