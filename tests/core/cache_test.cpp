// The least-recently-used cache: what stays, what goes when it is full, and that a stored
// value is never overwritten.
#include "core/cache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TextCache = Cache<std::string, std::string>;

std::string Key(int i) { return "text " + std::to_string(i); }

TEST(Cache, TheEntryAfterTheLastEvictsTheLeastRecentlyUsed) {
  TextCache cache;
  for (int i = 0; i < TextCache::kCapacity; ++i) cache.AddVal(Key(i), "v" + std::to_string(i));
  EXPECT_EQ(cache.Size(), 1024u);

  // Reading the oldest makes it the most recent: the second oldest goes instead.
  ASSERT_NE(cache.ReadVal(Key(0)), nullptr);
  cache.AddVal("new", "n");
  EXPECT_EQ(cache.Size(), 1024u);
  EXPECT_NE(cache.ReadVal(Key(0)), nullptr);
  EXPECT_EQ(cache.ReadVal(Key(1)), nullptr);
  EXPECT_EQ(*cache.ReadVal("new"), "n");

  // Adding an existing key also refreshes it.
  cache.AddVal(Key(2), "ignored");
  cache.AddVal("newer", "m");
  EXPECT_NE(cache.ReadVal(Key(2)), nullptr);
  EXPECT_EQ(cache.ReadVal(Key(3)), nullptr);
}

TEST(Cache, AddingAPresentKeyKeepsTheStoredValue) {
  TextCache cache;
  cache.AddVal("a", "first");
  const std::string* stored = cache.AddVal("a", "second");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(*stored, "first");
  EXPECT_EQ(*cache.ReadVal("a"), "first");
  EXPECT_EQ(cache.Size(), 1u);
}

TEST(Cache, ClearEmptiesAndStartsOver) {
  TextCache cache;
  for (int i = 0; i < 2000; ++i) cache.AddVal(Key(i), "v");
  cache.Clear();
  EXPECT_EQ(cache.Size(), 0u);
  EXPECT_EQ(cache.ReadVal(Key(1999)), nullptr);
  // The whole pool is free again.
  for (int i = 0; i < TextCache::kCapacity; ++i) cache.AddVal(Key(i), "w");
  EXPECT_NE(cache.ReadVal(Key(0)), nullptr);
  EXPECT_EQ(cache.Size(), 1024u);
}

}  // namespace
