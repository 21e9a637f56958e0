// The alert text: its fade and timing, the key table that SetAlert applies afresh each time,
// the frame pieces of each style (through a recording draw layer) and the fonts by language.
#include "ui/alert_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/settings.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/synthetic_font.h"
#include "ui/tooltip_fixture.h"

namespace {

// Texture numbers that differ from font to font, so that a recorded draw tells which font was
// used.
constexpr unsigned kLatinPage = 7;
constexpr unsigned kJapanesePage = 8;
constexpr unsigned kJapaneseLargePage = 9;

// Sets up what an alert needs in order to draw: a script function that tells text keys from
// literal text, fonts of known widths, frame pictures and a frame clock that stands still. Tests
// set the alert's time by hand and then read the alert's state or the recorded draws.
class AlertTextTest : public TooltipFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up first and torn down last, because the steps in between use its
    // script state and pictures. The pattern wants a capital, more letters and then an underscore:
    // "Alert_Fire" is a key, while "alert_fire" and "Hal Brand" are literal text.
    TooltipFixture::SetUp();
    // Keys of the form Word_Word are text keys; anything else is literal text.
    ASSERT_EQ(gActiveLua.RunString("function IsText(key)\n"
                                   "  return string.find(key, '^%u%a+_') ~= nil end"),
              "");
    // In font 9 a letter measures 10 wide, so "ABC" is 30 and "ABCD" is 40. The positions expected
    // in the frame tests rest on this.
    g_FontControl.fonts[9] = MakeSyntheticFont(10.0f, 5.0f, 12.0f, kLatinPage);
    g_FontControl.fonts[201] = MakeSyntheticFont(10.0f, 5.0f, 12.0f, kJapanesePage);
    g_FontControl.fonts[207] = MakeSyntheticFont(10.0f, 5.0f, 24.0f, kJapaneseLargePage);
    for (const char* piece :
         {"warn_line1", "warn_line1_long", "warn_line1_long2", "warn_line2", "warn_line3",
          "warn_power_line1", "warn_power_line2", "warn_power_line3", "warn_power_line4"})
      AddPicture(std::string("combat/icons/") + piece + ".png", 1, 20);
    ResetAlertFrameImages();
    FrameTimer::Reset();
    Hold();
  }
  void TearDown() override {
    ResetAlertFrameImages();
    FrameTimer::Reset();
    TooltipFixture::TearDown();
  }
  // Frame steps of zero length, so that Update only reads the time set by the test.
  void Hold() {
    for (int i = 0; i < 6; ++i) FrameTimer::UpdateAt(1000.0, 1000.0);
  }
  // The left edges of a piece's draws, in order.
  std::vector<float> Lefts(const std::string& piece) const {
    // Keeps the order of drawing, which the tests rely on when they compare whole lists or take
    // the first and last strip. A piece that was not drawn gives an empty list.
    std::vector<float> xs;
    for (const Extent& e : DrawsOf("combat/icons/" + piece + ".png")) xs.push_back(e.left);
    return xs;
  }
};

TEST_F(AlertTextTest, FadesInAndOutOverATenthOfASecond) {
  AlertText alert;
  EXPECT_FALSE(alert.IsShowing());
  alert.SetAlert("Hal Brand", Point(5, 0), false);
  EXPECT_FLOAT_EQ(alert.duration, 2.0f);
  // Alpha rises as time / 0.1 and falls as (duration - time) / 0.1. At 1.95 of 2.0 seconds, 0.05
  // is left, which gives 0.5.
  const struct {
    float time, alpha;
  } samples[] = {{0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {1.0f, 1.0f}, {1.95f, 0.5f}};
  for (const auto& s : samples) {
    alert.time = s.time;
    alert.Update();
    EXPECT_NEAR(alert.GetAlpha(), s.alpha, 1e-4f) << "at " << s.time;
  }
  // The time is now beyond the duration of 2.0, and the clock takes a real step, unlike in the
  // samples above. Update must then end the alert by itself.
  alert.time = 2.5f;
  FrameTimer::UpdateAt(1100.0, 1100.0);
  alert.Update();
  EXPECT_FALSE(alert.IsShowing());
  EXPECT_EQ(alert.GetText(), "") << "an ended alert forgets its text";
}

TEST_F(AlertTextTest, AClearedAlertStopsAndKeepsItsText) {
  AlertText alert("Alert_Fire", Point(0, 0), false);
  alert.Clear();
  EXPECT_FALSE(alert.IsShowing());
  EXPECT_FALSE(alert.IsBlocking());
  EXPECT_EQ(alert.GetText(), "Alert_Fire");
  // Drops anything recorded earlier, so that an empty list speaks for this Draw alone.
  rec_.draws.clear();
  alert.Draw();
  EXPECT_TRUE(rec_.draws.empty());
}

TEST_F(AlertTextTest, TheThreatLastsTheGameSpeedAndAHalf) {
  AlertText alert;
  alert.SetAlert("Alert_Threat", Point(0, 0), false);
  EXPECT_NEAR(alert.duration, 1.3f, 1e-5f) << "at the default speed";
  SetSetting("speed", 100);
  // The duration is worked out when the alert is set, so the alert has to be set again after the
  // setting changes. The two durations, 1.3 and 1.7, stand for game speeds of 0.8 and 1.2 plus the
  // half second.
  alert.SetAlert("Alert_Threat", Point(0, 0), false);
  EXPECT_NEAR(alert.duration, GetGameSpeed() + 0.5f, 1e-5f);
  EXPECT_NEAR(alert.duration, 1.7f, 1e-5f);
}

// What one key must produce. When fades is false the alert is at full alpha from the start, and
// large tells which of the two font sizes the text uses.
struct KeyCase {
  const char* key;
  float duration;
  GL_Color colour;
  int style;
  bool marker;
  bool blocking;
  bool fades;
  bool large;
};

TEST_F(AlertTextTest, TheKeyTableIsExactAndEachStartChoosesAfresh) {
  const GL_Color white(255, 255, 255, 1);
  const KeyCase cases[] = {
      // Not listed: a literal text blocks, a text key does not.
      {"Hal Brand", 2.0f, white, 0, false, true, true, true},
      {"Alert_Blocked", 2.0f, white, 0, false, false, true, true},
      {"alert_fire", 2.0f, white, 0, false, true, true, true},
      {"Alert_Fire", 2.0f, GL_Color(255, 162, 52, 1), 0, false, false, true, true},
      {"Science_TC_Enrage_Error", 0.5f, white, 0, false, false, true, true},
      {"Alert_NoTarget", 0.1f, white, 0, false, false, false, true},
      {"Alert_Action", 0.1f, GL_Color(255, 255, 52, 1), 0, false, false, false, true},
      {"Alert_Warning", 2.0f, GL_Color(255, 64, 64, 1), 1, true, false, true, true},
      {"Alert_Resisted", 2.0f, GL_Color(64, 255, 64, 1), 2, true, false, true, true},
      {"Alert_Power", 2.0f, GL_Color(255, 64, 64, 1), 2, true, false, true, true},
      {"Alert_Cores", 2.0f, white, 3, false, false, true, true},
      {"Alert_Overflow", 3.0f, GL_Color(255, 255, 64, 1), 3, false, false, true, false},
      {"Alert_FullOverflow", 3.0f, GL_Color(50, 255, 50, 1), 3, false, false, true, false},
      {"Alert_Level", 2.0f, white, 0, false, false, true, true},
      {"Pilot_RegenName", 2.0f, GL_Color(101, 237, 85, 1), 0, false, false, true, true},
  };
  // One alert serves all the cases, so the order of the table matters: a value left over from one
  // row shows up in the next. Alert_Level, for example, follows a row with a coloured small font,
  // style 3 and 3 seconds, and must be back at the defaults.
  AlertText alert;
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    // Each case starts over the one before it: nothing of it may stay.
    alert.SetAlert(c.key, Point(0, 0), false);
    EXPECT_TRUE(alert.IsShowing());
    EXPECT_FLOAT_EQ(alert.duration, c.duration);
    const GL_Color colour = alert.GetColor();
    EXPECT_EQ(colour.r, c.colour.r);
    EXPECT_EQ(colour.g, c.colour.g);
    EXPECT_EQ(colour.b, c.colour.b);
    EXPECT_EQ(alert.GetStyle(), c.style);
    EXPECT_EQ(alert.HasTileMarker(), c.marker);
    EXPECT_EQ(alert.IsBlocking(), c.blocking);
    EXPECT_EQ(alert.IsLargeFont(), c.large);
    // A tenth of the way into the fade, so a fading alert has alpha 0.01 / 0.1 = 0.1. This is also
    // inside the shortest duration in the table, 0.1, so the alert is still showing.
    alert.time = 0.01f;
    alert.Update();
    EXPECT_FLOAT_EQ(alert.GetAlpha(), c.fades ? 0.1f : 1.0f);
  }
}

TEST_F(AlertTextTest, AnOwnersDurationLastsOneShowing) {
  AlertText alert;
  alert.SetAlert("Alert_Secured", Point(0, 0), false);
  alert.SetDuration(3.0f);
  EXPECT_FLOAT_EQ(alert.duration, 3.0f);
  // Setting the same key again must bring back the table's 2 seconds; the owner has to call
  // SetDuration after each SetAlert.
  alert.SetAlert("Alert_Secured", Point(0, 0), false);
  EXPECT_FLOAT_EQ(alert.duration, 2.0f);
}

TEST_F(AlertTextTest, TheStandardFrameRunsUnderTheText) {
  DrawAlertBox("", 0, 1, true, false, COLOR_WHITE);
  // The left piece starts at 0 and the text area at 13. With no text the right piece moves up to
  // 13 and closes the frame directly.
  EXPECT_EQ(Lefts("warn_line1"), std::vector<float>{0.0f});
  EXPECT_TRUE(Lefts("warn_line2").empty()) << "no strip for an empty text";
  EXPECT_EQ(Lefts("warn_line3"), std::vector<float>{13.0f});

  rec_.draws.clear();
  DrawAlertBox("ABC", 0, 1, true, false, COLOR_WHITE);
  // One strip is drawn for each unit of text width, so 30 strips run from 13 to 42 and the right
  // piece follows at 13 + 30 = 43.
  EXPECT_EQ(Lefts("warn_line2").size(), 30u);
  EXPECT_EQ(Lefts("warn_line2").front(), 13.0f);
  EXPECT_EQ(Lefts("warn_line2").back(), 42.0f);
  EXPECT_EQ(Lefts("warn_line3"), std::vector<float>{43.0f});

  rec_.draws.clear();
  // Style 3 has a left piece of its own, placed slightly left of and above the origin.
  DrawAlertBox("ABC", 3, 1, true, false, COLOR_WHITE);
  const std::vector<Extent> left = DrawsOf("combat/icons/warn_line1_long2.png");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].left, -1.0f);
  EXPECT_EQ(left[0].top, -19.0f);
}

// The expected left edges for one text. The width is stated as well because the other values
// follow from it.
struct PowerCase {
  const char* text;
  int width;
  std::vector<float> strips;
  std::vector<float> ornament;
  float end;
};

// Both ends are included, so Range(6, 17) gives 12 values; a first above last gives none.
std::vector<float> Range(int first, int last) {
  std::vector<float> v;
  for (int x = first; x <= last; ++x) v.push_back(static_cast<float>(x));
  return v;
}

TEST_F(AlertTextTest, ThePowerFrameCentresItsOrnamentUnderTheText) {
  // The text area starts at 6 and is 40 wide. Strips cover 6 to 17, the ornament takes the 17
  // units from 18 to 34, and strips go on from 35 to 45: 12 + 17 + 11 = 40. The closing piece then
  // stands at 6 + 40 = 46.
  std::vector<float> forty = Range(6, 17);
  const std::vector<float> tail = Range(35, 45);
  forty.insert(forty.end(), tail.begin(), tail.end());
  const PowerCase cases[] = {
      {"", 0, {}, {}, 6.0f},
      {"A", 10, Range(6, 15), {}, 16.0f},  // narrower than 18: no ornament
      {"ABCD", 40, forty, {18.0f}, 46.0f},
  };
  for (const PowerCase& c : cases) {
    SCOPED_TRACE(c.text);
    // Checks the measured width first, so a change to the synthetic font stops the test here
    // instead of showing up as wrong strip positions.
    ASSERT_EQ(static_cast<int>(GetTextSize(9, 1000, c.text).x), c.width);
    rec_.draws.clear();
    DrawAlertBox(c.text, 2, 1, true, false, COLOR_WHITE);
    EXPECT_EQ(Lefts("warn_power_line1"), std::vector<float>{0.0f});
    EXPECT_EQ(Lefts("warn_power_line2"), c.strips);
    EXPECT_EQ(Lefts("warn_power_line3"), c.ornament);
    EXPECT_EQ(Lefts("warn_power_line4"), std::vector<float>{c.end});
  }
}

TEST_F(AlertTextTest, LargeFontsOfTheirOwnAreChosenOnlyInTheirLanguage) {
  struct FontCase {
    const char* language;
    const char* key;
    // Overflow uses the small font and Cores the large one. Japanese has a separate font for each,
    // while both English cases must draw from the Latin page.
    unsigned page;
  } cases[] = {
      {"japanese", "Alert_Overflow", kJapanesePage},
      {"japanese", "Alert_Cores", kJapaneseLargePage},
      {"english", "Alert_Overflow", kLatinPage},
      {"english", "Alert_Cores", kLatinPage},
  };
  for (const FontCase& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.key);
    SetLanguageIndex(GetLanguageIndex(c.language));
    AlertText alert(c.key, Point(0, 0), false);
    // Past the fade-in and well before the end of either alert (2 and 3 seconds), so the text is
    // drawn at full alpha.
    alert.time = 1.0f;
    alert.Update();
    rec_.draws.clear();
    alert.Draw();
    int texts = 0;
    for (const RecordedDraw& d : rec_.draws) {
      // Frame pieces are recorded in the same list, so draws with any other texture are skipped
      // and only glyphs are compared.
      if (d.texture != kLatinPage && d.texture != kJapanesePage && d.texture != kJapaneseLargePage)
        continue;
      ++texts;
      EXPECT_EQ(d.texture, c.page);
    }
    // Without this the case would pass even if no text had been drawn at all.
    EXPECT_GT(texts, 0);
  }
  // The language is global state, so the test ends on a fixed index instead of whichever language
  // the last case happened to use.
  SetLanguageIndex(1);
}

}  // namespace
