// The colour type and the named colour table.
#include "core/colors.h"

#include <gtest/gtest.h>

namespace {

TEST(Colors, ConstructorsAndHelpers) {
  // The default colour is on the 0 to 1 scale, while the named colours below use 0 to 255.
  GL_Color white;
  EXPECT_EQ(white.r, 1.0f);
  EXPECT_EQ(white.a, 1.0f);
  GL_Color three(10, 20, 30);
  EXPECT_EQ(three.a, 1.0f);
  // Each colour channel is divided by 255, so 51 becomes 0.2.
  GL_Color n = GL_Color(255, 51, 0, 0.5f).Normalize();
  EXPECT_FLOAT_EQ(n.r, 1.0f);
  EXPECT_FLOAT_EQ(n.g, 0.2f);
  EXPECT_FLOAT_EQ(n.a, 0.5f);  // alpha is never divided
  // Only alpha is replaced; the red's green channel stays at 50.
  GL_Color w = COLOR_RED.WithAlpha(0.25f);
  EXPECT_EQ(w.g, 50.0f);
  EXPECT_EQ(w.a, 0.25f);
}

// Code may refer to a colour by its index, so sampled positions are pinned here: inserting an
// entry would shift those after it.
TEST(Colors, TheTableKeepsItsOrder) {
  struct Case {
    int index;
    GL_Color colour;
  };
  const Case cases[] = {
      {0, COLOR_WHITE},      {2, GL_Color(190, 190, 190)}, {6, COLOR_RED},
      {12, COLOR_CB_BLUE},   {17, COLOR_RED_RUST},         {26, COLOR_PURPLE_STRAT},
      {31, COLOR_BLUE_DARK}, {35, COLOR_PURPLE_LIGHT},     {38, GL_Color(100, 221, 78)}};
  for (const Case& c : cases) {
    const GL_Color& t = COLOR_TABLE[static_cast<size_t>(c.index)];
    EXPECT_EQ(t.r, c.colour.r) << c.index;
    EXPECT_EQ(t.g, c.colour.g) << c.index;
    EXPECT_EQ(t.b, c.colour.b) << c.index;
    EXPECT_EQ(t.a, 1.0f) << c.index;
  }
  EXPECT_EQ(COLOR_TABLE.size(), 40u);
  EXPECT_TRUE(IsNoneColor(COLOR_TABLE[39]));
  // The largest finite float marks "no colour", far outside both channel scales.
  EXPECT_EQ(COLOR_NONE.r, 3.4028235e38f);
  EXPECT_EQ(COLOR_NONE.a, 1.0f);
}

}  // namespace
