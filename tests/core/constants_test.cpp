/*
 * Pins the direction numbers to their letters and unit vectors, which are looked up with the same
 * index, in a grid whose y grows downwards.
 */
#include "core/constants.h"

#include <gtest/gtest.h>

namespace {

TEST(ConstantsTest, DirectionTablesShareOneIndexing) {
  struct Case {
    int dir;
    const char* letter;
    Point vector;
  };
  const Case cases[] = {
      {DIR_UP, "U", Point(0, -1)},
      {DIR_RIGHT, "R", Point(1, 0)},
      {DIR_DOWN, "D", Point(0, 1)},
      {DIR_LEFT, "L", Point(-1, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DIR_LETTERS[c.dir], c.letter);
    EXPECT_EQ(DIR_VECTORS[c.dir], c.vector) << c.letter;
  }
  // The value for no direction comes straight after the four real ones, so it must not index these
  // tables.
  EXPECT_EQ(DIR_NONE, 4);
}

TEST(ConstantsTest, VectorsPointTheScreenWay) {
  EXPECT_EQ(VEC_UP, Point(0, -1));
  EXPECT_EQ(VEC_DOWN, Point(0, 1));
  EXPECT_EQ(VEC_RIGHT, Point(1, 0));
  EXPECT_EQ(VEC_LEFT, Point(-1, 0));
  EXPECT_EQ(VEC_UP_LEFT, Point(-1, -1));
  EXPECT_EQ(VEC_DOWN_RIGHT, Point(1, 1));
  EXPECT_EQ(VEC_DOWN_LEFT, Point(-1, 1));
  EXPECT_EQ(VEC_UP_RIGHT, Point(1, -1));
}

}  // namespace
