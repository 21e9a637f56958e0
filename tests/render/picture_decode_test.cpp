// Pictures decoded ahead on worker threads: each lent picture is the one its bytes hold, in the
// list's order, and a picture of other bytes decodes on its own.
#include "render/picture_decode.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "resource_fixtures.h"

namespace {

TEST(PicturesAhead, LendsEachPictureOfTheListInTurn) {
  // More pictures than the workers' window, each of its own size and colour.
  std::vector<std::vector<std::uint8_t>> bytes;
  for (int i = 0; i < 150; ++i)
    bytes.push_back(SolidPng(1 + i % 7, 1 + i / 7, 0xFF000000u | static_cast<std::uint32_t>(i)));
  bytes.push_back({1, 2, 3});  // no picture
  std::vector<std::pair<const std::uint8_t*, int>> list;
  for (const auto& b : bytes) list.emplace_back(b.data(), static_cast<int>(b.size()));

  const std::vector<std::uint8_t> other = SolidPng(3, 3, 0xFF00FF00u);
  PicturesAhead ahead(list);
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    ahead.Lend(i);
    const DecodedPicture lent(bytes[i].data(), static_cast<int>(bytes[i].size()));
    ASSERT_TRUE(lent.Ok()) << i;
    EXPECT_EQ(lent.Width(), 1 + static_cast<int>(i) % 7) << i;
    EXPECT_EQ(lent.Height(), 1 + static_cast<int>(i) / 7) << i;
    EXPECT_EQ(lent.Map().Get(0, 0), 0xFF000000u | static_cast<std::uint32_t>(i)) << i;
    const DecodedPicture own(other.data(), static_cast<int>(other.size()));
    EXPECT_EQ(own.Width(), 3);
    EXPECT_EQ(own.Map().Get(1, 1), 0xFF00FF00u);
  }
  ahead.Lend(bytes.size() - 1);
  const DecodedPicture broken(bytes.back().data(), static_cast<int>(bytes.back().size()));
  EXPECT_FALSE(broken.Ok());
  EXPECT_FALSE(broken.Failure().empty());
}

// Pictures the caller leaves for later are lent undecoded with the owner of their bytes; the
// workers may have decoded one already, which is then lent decoded. Wanted pictures are always
// lent decoded, and the list's end is wanted.
TEST(PicturesAhead, LendsPicturesLeftForLaterWithTheirBytesOwner) {
  std::vector<std::vector<std::uint8_t>> bytes;
  for (int i = 0; i < 400; ++i)
    bytes.push_back(SolidPng(2 + i % 5, 3, 0xFF000000u | static_cast<std::uint32_t>(i)));
  std::vector<std::pair<const std::uint8_t*, int>> list;
  for (const auto& b : bytes) list.emplace_back(b.data(), static_cast<int>(b.size()));
  std::vector<bool> wanted(350);
  for (size_t i = 0; i < wanted.size(); ++i) wanted[i] = i % 3 == 0;
  const auto owner = std::make_shared<int>(7);

  PicturesAhead ahead(list);
  ahead.SetWanted(wanted, owner);
  int left = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    SCOPED_TRACE(i);
    ahead.Lend(i);
    const std::shared_ptr<const void> leftWith = PictureLeftForLater(bytes[i].data());
    if (leftWith) {
      ++left;
      EXPECT_EQ(leftWith, owner);
      EXPECT_FALSE(i < wanted.size() && wanted[i]);
      EXPECT_TRUE(i < wanted.size());
    }
    EXPECT_EQ(PictureLeftForLater(bytes[(i + 1) % bytes.size()].data()), nullptr);
    // Either way the bytes give their picture.
    const DecodedPicture picture(bytes[i].data(), static_cast<int>(bytes[i].size()));
    ASSERT_TRUE(picture.Ok());
    EXPECT_EQ(picture.Map().Get(0, 0), 0xFF000000u | static_cast<std::uint32_t>(i));
  }
  EXPECT_GT(left, 0) << "the workers cannot have reached every picture before SetWanted";
}

// Until the caller's choice only the pictures wanted so far decode: one that is not, and is
// not wanted in the end either, is always lent undecoded; every picture wanted in the end, so
// far or not, is lent decoded. Lending before the choice keeps the list as it stands.
TEST(PicturesAhead, DecodesOnlyThePicturesWantedSoFarUntilTheChoice) {
  std::vector<std::vector<std::uint8_t>> bytes;
  for (int i = 0; i < 300; ++i)
    bytes.push_back(SolidPng(2 + i % 3, 4, 0xFF000000u | static_cast<std::uint32_t>(i)));
  std::vector<std::pair<const std::uint8_t*, int>> list;
  for (const auto& b : bytes) list.emplace_back(b.data(), static_cast<int>(b.size()));
  // So far every fourth picture; in the end also the one after each of them.
  std::vector<bool> soFar(list.size());
  std::vector<bool> wanted(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    soFar[i] = i % 4 == 0;
    wanted[i] = i % 4 <= 1;
  }
  const auto owner = std::make_shared<int>(3);
  for (const bool choose : {true, false}) {
    SCOPED_TRACE(choose ? "chosen" : "lent before the choice");
    PicturesAhead ahead(list, soFar);
    // Time for the workers to go through the whole list if they would.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (choose) ahead.SetWanted(wanted, owner);
    const std::vector<bool>& used = choose ? wanted : soFar;
    for (size_t i = 0; i < list.size(); ++i) {
      SCOPED_TRACE(i);
      ahead.Lend(i);
      const DecodedPicture picture(bytes[i].data(), static_cast<int>(bytes[i].size()));
      ASSERT_TRUE(picture.Ok());
      EXPECT_EQ(picture.Map().Get(0, 0), 0xFF000000u | static_cast<std::uint32_t>(i));
      EXPECT_EQ(LentPixelsAt(picture.Pixels(), 4) != nullptr, used[i]);
      EXPECT_EQ(PictureLeftForLater(bytes[i].data()), choose && !used[i] ? owner : nullptr);
    }
  }
}

TEST(PicturesAhead, StopsWithoutWaitingForPicturesNeverLent) {
  std::vector<std::vector<std::uint8_t>> bytes(300, SolidPng(16, 16, 0xFFFFFFFFu));
  std::vector<std::pair<const std::uint8_t*, int>> list;
  for (const auto& b : bytes) list.emplace_back(b.data(), static_cast<int>(b.size()));
  {
    PicturesAhead ahead(list);
    ahead.Lend(0);
  }
  // Once the object is gone nothing is lent: the same bytes decode on their own.
  const DecodedPicture own(bytes[0].data(), static_cast<int>(bytes[0].size()));
  EXPECT_TRUE(own.Ok());
}

}  // namespace
