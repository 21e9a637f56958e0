// The console's log at the width of its screen: a line wider than the screen goes on over as many
// rows as it needs, broken at spaces, inside a word that alone is too wide, never inside a
// character, and at every line feed; the console draws every glyph of it inside the screen.
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "devtools/console.h"
#include "ui/text_field.h"
#include "ui/widget_fixture.h"

namespace {

class ConsoleWrapTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The console's font: every character 10 wide, a space 5.
    FTFont font = MakeSyntheticFont();
    AddGlyph(font, U'é', 10.0f);
    g_FontControl.fonts[10] = font;
    ResetConsole();
  }
  void TearDown() override {
    ResetConsole();
    WidgetTest::TearDown();
  }
};

TEST_F(ConsoleWrapTest, ALineIsBrokenIntoRowsThatFitTheWidth) {
  struct Case {
    const char* what;
    std::string text;
    int width;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"a line that fits stays whole", "help me", 200, {"help me"}},
      {"at the last space that fits", "aaaa bbbb cccc", 95, {"aaaa bbbb", "cccc"}},
      {"a word wider than the width", "abcdefghijkl", 50, {"abcde", "fghij", "kl"}},
      {"a long word after a short one", "ab cdefghijkl", 50, {"ab", "cdefg", "hijkl"}},
      {"at every line feed", "ab\ncd", 200, {"ab", "cd"}},
      {"never inside a character", "ééééé", 25, {"éé", "éé", "é"}},
      {"one character a row however narrow", "abc", 3, {"a", "b", "c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapConsoleLine(c.text, c.width), c.rows) << c.what;
}

TEST_F(ConsoleWrapTest, AnEchoedLongLineStaysInsideTheScreen) {
  StoreWindowSize(Point(1024, 768));
  StoreRenderSize(Point(1024, 768));
  std::string path;
  for (int i = 0; i < 30; ++i) path += "folder" + std::to_string(i) + "/";
  const std::string sentence(
      "The quick brown fox jumps over the lazy dog, again and again, until the line is much "
      "wider than any screen this console could ever be drawn on, and then some more.");
  ConsoleToggle();
  ConsolePrintColour(path, COLOR_WHITE);
  ConsolePrintColour(sentence, COLOR_YELLOW);
  ConsoleDraw();  // the first frame measures the background's height
  rec.draws.clear();
  ConsoleDraw();

  size_t glyphs = 0;
  float bottom = 0.0f;
  for (const RecordedDraw& d : Glyphs()) {
    const Bounds b = BoundsOf(d);
    EXPECT_GE(b.x0, 0.0f);
    EXPECT_LE(b.x1, 1024.0f);
    bottom = std::max(bottom, b.y1);
    glyphs += d.textured.size() / 6;
  }
  // Every character of both lines is drawn (a quad each, spaces too), over rows of 20.
  EXPECT_GE(glyphs, path.size() + sentence.size());
  const int rows =
      static_cast<int>(WrapConsoleLine(path, 1014).size() + WrapConsoleLine(sentence, 1014).size());
  EXPECT_GE(rows, 5);
  EXPECT_EQ(GetConsoleHeight(), 45 + 20 * (3 + rows));
  EXPECT_LT(bottom, static_cast<float>(GetConsoleHeight()) + 30.0f);
}

// The typed line starts after the prompt and its space: its first character never overlaps the
// prompt's ">", with the plain prompt as with Lua's.
TEST_F(ConsoleWrapTest, TheTypedLineStartsAfterThePrompt) {
  for (const bool lua : {false, true}) {
    ResetConsole();
    SetSetting("debug", lua ? 1 : 0);
    ConsoleToggle();
    if (lua) ConsoleKey(SDLK_TAB);  // the switch to Lua
    QueueTextInput("x");
    ConsoleRunCommand();
    ASSERT_EQ(GetConsoleInput(), "x");
    ASSERT_EQ(IsConsoleLuaMode(), lua);
    ConsoleDraw();
    rec.draws.clear();
    ConsoleDraw();
    // The left and right edges of the glyphs '>' and 'x' (4 texels apart on the font's page).
    float promptRight = -1.0f, typedLeft = -1.0f;
    for (const RecordedDraw& d : Glyphs())
      for (size_t q = 0; q + 5 < d.textured.size(); q += 6) {
        const TexturedVertex& corner = d.textured[q + 1];
        const int glyph = static_cast<int>(std::lround(corner.t * 16.0f)) * 16 +
                          static_cast<int>(std::lround(corner.s * 16.0f));
        if (glyph == '>' - 32) promptRight = d.textured[q + 2].x;
        if (glyph == 'x' - 32) typedLeft = corner.x;
      }
    ASSERT_GT(promptRight, 0.0f) << lua;
    ASSERT_GT(typedLeft, 0.0f) << lua;
    EXPECT_GE(typedLeft, promptRight + 5.0f) << (lua ? "lua" : "plain") << ": a space between";
  }
  SetSetting("debug", 0);
}

}  // namespace
