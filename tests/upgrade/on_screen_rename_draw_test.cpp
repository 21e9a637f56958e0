// The keyboard's drawing through the draw recorder: the customise mode's lower keyboard under
// an unmoved text, the colour row, the cursor's blink, the captions that Shift changes, and the
// accent pop-up's place.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "keyboard_fixture.h"

namespace {

using namespace keyboard_test;

// Cursor() and the frame checks tell draws apart by colour and size alone, so a change of this
// gold in the keyboard makes the cursor impossible to find here.
constexpr GL_Color kGold(217, 199, 136, 1);

bool Near(float a, float b, float tolerance = 0.6f) { return std::fabs(a - b) <= tolerance; }

// Vertex channels run from 0 to 1 and GL_Color channels from 0 to 255, so r, g and b are scaled
// before comparing while alpha is not. Only the first vertex is read, and at(0) throws for a draw
// that has none.
bool SameColour(const RecordedDraw& d, GL_Color c) {
  const ColoredVertex& v = d.colored.at(0);
  return Near(v.r * 255.0f, c.r, 1.0f) && Near(v.g * 255.0f, c.g, 1.0f) &&
         Near(v.b * 255.0f, c.b, 1.0f) && Near(v.a, c.a, 0.01f);
}

class OnScreenRenameDrawTest : public KeyboardTest {
 protected:
  // The coloured draws of the colour and size (w x h, within a pixel).
  std::vector<Bounds> Find(GL_Color c, float w, float h) const {
    std::vector<Bounds> out;
    for (const RecordedDraw& d : Coloured()) {
      // A draw is recognised by its bounding box, not its position, so callers check where it
      // stands and how many matched.
      const Bounds b = BoundsOf(d);
      if (SameColour(d, c) && Near(b.x1 - b.x0, w, 1.0f) && Near(b.y1 - b.y0, h, 1.0f))
        out.push_back(b);
    }
    return out;
  }
  // The cursor: a gold vertical line 35 px tall; null when this frame drew none.
  std::vector<Bounds> Cursor() const { return Find(kGold, 2.0f, 35.0f); }
  // The top of the text's glyphs (font 18, below the header's title, which is in it too).
  float TextTop() const {
    // With the origin at y 230 the limit is 130: vertices at or above that line belong to the
    // title and are skipped.
    const float below = static_cast<float>(OnScreenRename::GetOrigin(Point(1280, 720)).y - 100);
    // This value comes back unchanged when no glyph lies below the limit.
    float top = 1e9f;
    for (const RecordedDraw& d : rec.draws)
      if (d.texture == 18)
        for (const TexturedVertex& v : d.textured)
          if (v.y > below) top = std::min(top, v.y);
    return top;
  }
  // Draws until the cursor shows.
  void DrawWithCursor(OnScreenRename& k) {
    // 80 frames of 10 ms make 0.8 s, just longer than the 0.75 s blink cycle, so the visible half
    // must come up whatever the starting phase.
    for (int i = 0; i < 80; ++i) {
      Step(10.0);
      DrawFrame(k);
      if (!Cursor().empty()) return;
    }
    // FAIL leaves only this helper. The calling test goes on, and its own check on the number of
    // cursors has to stop it.
    FAIL() << "no cursor in 0.8 s";
  }
};

TEST_F(OnScreenRenameDrawTest, CustomiseModeLowersTheKeyboardButNotTheTextOrCursor) {
  const Point o = OnScreenRename::GetOrigin(Point(1280, 720));
  EXPECT_EQ(o.x, 245);
  EXPECT_EQ(o.y, 230);
  Pawn* mech = MakeMech();
  mech->SetImageOffset(0);
  mech->SetMechName("Anvil");

  // Holds copies, because the keyboard that produced them is gone when shoot returns.
  struct Frame {
    std::vector<Rect2D> keys;
    std::vector<Bounds> frame;
    std::vector<Bounds> cursor;
    float textTop;
  };
  // Each mode gets a fresh keyboard with the same text, "Anvil", so a difference between the two
  // results comes from the mode alone.
  auto shoot = [&](bool customise) {
    OnScreenRename k;
    if (customise)
      k.StartForPawn(mech);
    else
      k.Start("Anvil", nullptr);
    DrawWithCursor(k);
    // The frame is the key area with 5 px on each side: ten columns span 9 x 78 + 80 = 782, giving
    // 792, and five rows span 4 x 78 + 80 = 392, giving 402.
    return Frame{k.GetKeyRects(), Find(COLOR_BLUE_DARK, 792, 402), Cursor(), TextTop()};
  };
  const Frame rename = shoot(false);
  const Frame customise = shoot(true);

  ASSERT_EQ(rename.keys.size(), 41u);
  ASSERT_EQ(customise.keys.size(), 41u);
  for (size_t i = 0; i < 41; ++i) {
    EXPECT_EQ(customise.keys[i].x, rename.keys[i].x) << i;
    EXPECT_EQ(customise.keys[i].y, rename.keys[i].y + 35) << i;
  }
  ASSERT_EQ(rename.frame.size(), 1u);
  ASSERT_EQ(customise.frame.size(), 1u);
  EXPECT_FLOAT_EQ(rename.frame[0].x0, o.x - 5.0f);
  EXPECT_FLOAT_EQ(rename.frame[0].y0, o.y - 5.0f);
  // The 5 px margin above the keys and the 35 px shift give -5 + 35 = 30.
  EXPECT_FLOAT_EQ(customise.frame[0].y0, o.y + 30.0f);

  EXPECT_EQ(customise.textTop, rename.textTop);
  ASSERT_EQ(rename.cursor.size(), 1u);
  ASSERT_EQ(customise.cursor.size(), 1u);
  // "Anvil" is 50 px wide in the test font: the cursor stands at its right end.
  EXPECT_TRUE(Near(rename.cursor[0].x0 + 1.0f, o.x + 391 + 25, 1.0f)) << rename.cursor[0].x0;
  EXPECT_FLOAT_EQ(rename.cursor[0].y0, o.y - 90.0f);
  EXPECT_FLOAT_EQ(customise.cursor[0].x0, rename.cursor[0].x0);
  EXPECT_FLOAT_EQ(customise.cursor[0].y0, rename.cursor[0].y0);
}

TEST_F(OnScreenRenameDrawTest, KeysFollowTheLayoutWithATwoRowDeleteKey) {
  OnScreenRename k;
  k.Start("", nullptr);
  DrawFrame(k);
  const Point o = OnScreenRename::GetOrigin(Point(1280, 720));
  const std::vector<Rect2D>& r = k.GetKeyRects();
  struct Case {
    std::uint32_t key;
    Rect2D rect;
  };
  // Keys are 80 px wide at a step of 78, so neighbours share 2 px. A key over two columns or rows
  // measures 78 + 80 = 158, and one over four columns 3 x 78 + 80 = 314.
  const std::vector<Case> cases = {
      {0, {o.x, o.y, 80, 80}},
      {9, {o.x + 9 * 78, o.y, 80, 80}},
      {10, {o.x, o.y + 78, 80, 80}},
      {28, {o.x + 8 * 78, o.y + 156, 80, 80}},
      {29, {o.x, o.y + 234, 158, 80}},
      {30, {o.x + 156, o.y + 234, 80, 80}},
      {37, {o.x + 156 + 7 * 78, o.y + 156, 80, 158}},
      {38, {o.x, o.y + 312, 158, 80}},
      {39, {o.x + 156, o.y + 312, 314, 80}},
      {40, {o.x + 156 + 312, o.y + 312, 314, 80}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r[c.key].x, c.rect.x) << c.key;
    EXPECT_EQ(r[c.key].y, c.rect.y) << c.key;
    EXPECT_EQ(r[c.key].w, c.rect.w) << c.key;
    EXPECT_EQ(r[c.key].h, c.rect.h) << c.key;
  }
}

TEST_F(OnScreenRenameDrawTest, EightColoursSpan272PixelsCentredUnderTheText) {
  Lua("GetColorCount = function() return 8 end");
  Pawn* mech = MakeMech();
  mech->SetImageOffset(0);
  OnScreenRename k;
  k.StartForPawn(mech);
  Step(10.0);
  DrawFrame(k);
  const Point o = OnScreenRename::GetOrigin(Point(1280, 720));
  // No profile: every patch is locked and shaded.
  std::vector<Bounds> shades = Find(GL_Color(0, 0, 0, 0.5f), 31, 31);
  ASSERT_EQ(shades.size(), 8u);
  // Sorting from left to right keeps the check independent of the order in which the patches are
  // drawn.
  std::sort(shades.begin(), shades.end(),
            [](const Bounds& a, const Bounds& b) { return a.x0 < b.x0; });
  for (size_t i = 0; i < shades.size(); ++i) {
    // Half of 8 x 34 is 136, so the first patch starts 255 px right of the origin and the last at
    // 255 + 7 x 34 = 493.
    EXPECT_FLOAT_EQ(shades[i].x0, o.x + 391 - 136 + 34.0f * static_cast<float>(i)) << i;
    EXPECT_FLOAT_EQ(shades[i].y0, o.y - 40.0f) << i;
  }
  EXPECT_FLOAT_EQ(shades.back().x0 + 34.0f - shades.front().x0, 272.0f);
  EXPECT_EQ(gMouse.GetTooltipTitle(), "TipTitle_GenericColors");
}

TEST_F(OnScreenRenameDrawTest, TheCursorIsHiddenInTheFirstHalfOfEachCycle) {
  OnScreenRename k;
  k.Start("Ada", nullptr);
  int shown = 0;
  for (int i = 0; i < 150; ++i) {
    Step(10.0);
    DrawFrame(k);
    const float t = std::fmod(k.GetCursorBlink().time, 0.75f);
    // Frames within 15 ms of a switch are left out, since a 10 ms step can land on either side of
    // it.
    if (std::fabs(t - 0.375f) < 0.015f || t < 0.015f || t > 0.735f) continue;
    EXPECT_EQ(!Cursor().empty(), t > 0.375f) << "at " << t;
    shown += Cursor().empty() ? 0 : 1;
  }
  // Two cycles give roughly 68 visible frames after the skipped ones. This bound fails the test if
  // the cursor hardly ever appears.
  EXPECT_GT(shown, 50);
}

TEST_F(OnScreenRenameDrawTest, ShiftChangesLetterCaptionsAndHintsButNotCommandKeys) {
  OnScreenRename k;
  k.Start("", nullptr);
  DrawFrame(k);
  const std::vector<Rect2D> r = k.GetKeyRects();
  struct Caption {
    std::uint32_t key;
    int font;  // 15 letters, 12 command keys, 11 accent hints
    bool changes;
  };
  const std::vector<Caption> captions = {
      {10, 15, true},  {20, 15, true},  {0, 15, false},  {29, 12, false}, {37, 12, false},
      {38, 12, false}, {39, 12, false}, {40, 12, false}, {12, 11, true},
  };
  std::vector<std::vector<float>> before;
  for (const Caption& c : captions) {
    before.push_back(PrintedIn(c.font, r[c.key]));
    // An empty caption would equal itself after Shift, and the rows that expect no change would
    // pass without proving anything.
    EXPECT_FALSE(before.back().empty()) << c.key;
  }
  Press(k, kButtonLeftTrigger);
  DrawFrame(k);
  for (size_t i = 0; i < captions.size(); ++i)
    EXPECT_EQ(PrintedIn(captions[i].font, r[captions[i].key]) != before[i], captions[i].changes)
        << captions[i].key;
}

TEST_F(OnScreenRenameDrawTest, ThePopupOfEShowsFourKeys140PixelsAboveIt) {
  OnScreenRename k;
  k.Start("", nullptr);
  Select(k, 12);
  Press(k, kA);
  // A stays pressed, so the hold grows by 10 ms a frame until the accents appear, for at most 0.4
  // s.
  for (int i = 0; i < 40 && k.GetAccentChoices().empty(); ++i) {
    Step(10.0);
    DrawFrame(k);
  }
  ASSERT_EQ(k.GetAccentChoices().size(), 4u);
  // The accents can appear during the last frame of the loop, so one more frame is drawn before
  // the rectangles are read.
  Step(10.0);
  DrawFrame(k);
  const Rect2D e = k.GetKeyRects()[12];
  const std::vector<Rect2D>& popup = k.GetAccentRects();
  ASSERT_EQ(popup.size(), 4u);
  // Key 12 is at (401, 308), so its centre is (441, 348). The pop-up's keys then start at x 281,
  // 359, 437 and 515, all at y 208.
  const int cx = e.x + 40, cy = e.y + 40;
  for (size_t i = 0; i < popup.size(); ++i) {
    EXPECT_EQ(popup[i].x, cx - 160 + 78 * static_cast<int>(i)) << i;
    EXPECT_EQ(popup[i].y, cy - 140) << i;
    EXPECT_EQ(popup[i].w, 80);
    EXPECT_EQ(popup[i].h, 80);
  }
  // The screen is dimmed once more under the pop-up.
  EXPECT_EQ(Find(GL_Color(0, 0, 0, 0.5f), 1280, 720).size(), 1u);
  // A held key's flash stays at the start of its wave.
  EXPECT_TRUE(k.IsFlashRunning());
  EXPECT_EQ(k.GetFlashKey(), 12);
}

}  // namespace
