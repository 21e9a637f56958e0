// Text fields with synthetic keys and text and the frame time stepped by hand: key repeat,
// editing, the character filter, accept and cancel, the shared queue, the caret's place in the
// three alignments, and the input method's rectangle.
#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/settings.h"
#include "support/script_error_log.h"
#include "text/print.h"
#include "ui/text_field.h"
#include "ui/widget_fixture.h"

namespace {

class TextFieldEditTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    ResetTextFields();
    FrameTimer::Reset();
    // Frames of 1 ms from here on: the timer's average has settled after five.
    for (int i = 0; i < 6; ++i) Step(1.0);
  }
  void TearDown() override {
    SDL_SetModState(KMOD_NONE);
    ResetTextFields();
    FrameTimer::Reset();
    ResetSettings();
    WidgetTest::TearDown();
  }
  void Step(double ms) {
    clock_ += ms;
    FrameTimer::UpdateAt(clock_, clock_);
  }
  // Types the text and lets the field take it.
  static void Type(TextField& field, const std::string& text) {
    QueueTextInput(text);
    field.Update();
  }
  static void Press(TextField& field, int key) {
    TextFieldKeyDown(key, false);
    TextFieldKeyUp(key);
    field.Update();
  }
  // Backspace held for `ms` 1-millisecond frames while `fields` are updated each frame: the
  // frames in which the first field lost a character.
  std::vector<int> HoldBackspace(std::vector<TextField*> fields, int ms, int releaseAt) {
    std::vector<int> deleted;
    size_t length = fields[0]->GetText().size();
    TextFieldKeyDown(SDLK_BACKSPACE, false);
    for (int frame = 1; frame <= ms; ++frame) {
      if (frame == releaseAt) TextFieldKeyUp(SDLK_BACKSPACE);
      Step(1.0);
      for (TextField* f : fields) f->Update();
      if (fields[0]->GetText().size() < length) deleted.push_back(frame);
      length = fields[0]->GetText().size();
    }
    return deleted;
  }
  double clock_ = 1000.0;
};

const Rect2D kArea(100, 100, 200, 30);

TEST_F(TextFieldEditTest, HeldBackspaceRepeatsAfter500MsThenEvery50) {
  TextField field(-1, false, "");
  field.SetText(std::string(40, 'a'));
  field.Activate(kArea);
  const std::vector<int> deleted = HoldBackspace({&field}, 800, 700);
  ASSERT_GE(deleted.size(), 5u);
  EXPECT_EQ(deleted[0], 1);
  EXPECT_GE(deleted[1], 500);
  EXPECT_LE(deleted[1], 502);
  for (size_t i = 2; i < deleted.size(); ++i) {
    EXPECT_GE(deleted[i] - deleted[i - 1], 50) << i;
    EXPECT_LE(deleted[i] - deleted[i - 1], 52) << i;
  }
  // Released at 700 ms: nothing after it.
  EXPECT_LT(deleted.back(), 700);
}

// The repeat timer is shared: counted in every field's update, three fields made it three
// times as fast.
TEST_F(TextFieldEditTest, HeldKeyRepeatsAtOnePaceHoweverManyFieldsUpdate) {
  TextField alone(-1, false, "");
  alone.SetText(std::string(40, 'a'));
  alone.Activate(kArea);
  const std::vector<int> one = HoldBackspace({&alone}, 700, 0);
  alone.Deactivate();
  ResetTextFields();

  TextField first(-1, false, ""), second(-1, false, ""), third(-1, false, "");
  first.SetText(std::string(40, 'a'));
  first.Activate(kArea);
  const std::vector<int> three = HoldBackspace({&first, &second, &third}, 700, 0);
  EXPECT_EQ(three, one);
}

TEST_F(TextFieldEditTest, EditingKeysMoveTheCaretAndRemoveCharacters) {
  TextField field(-1, false, "");
  field.SetText("abcd");
  field.Activate(kArea);
  EXPECT_EQ(field.GetCaret(), 4);
  Press(field, SDLK_LEFT);
  Press(field, SDLK_LEFT);
  Press(field, SDLK_BACKSPACE);  // "acd", caret 1
  EXPECT_EQ(field.GetText(), "acd");
  EXPECT_EQ(field.GetCaret(), 1);
  Press(field, SDLK_DELETE);  // "ad"
  EXPECT_EQ(field.GetText(), "ad");
  Type(field, "X");
  EXPECT_EQ(field.GetText(), "aXd");
  Press(field, SDLK_HOME);
  Press(field, SDLK_BACKSPACE);  // nothing before the caret
  Press(field, SDLK_LEFT);       // stays at 0
  EXPECT_EQ(field.GetCaret(), 0);
  Press(field, SDLK_END);
  Press(field, SDLK_DELETE);  // nothing at the caret
  Press(field, SDLK_RIGHT);   // stays at the end
  EXPECT_EQ(field.GetText(), "aXd");
  EXPECT_EQ(field.GetCaret(), 3);
  QueueTextInput("yz");
  TextFieldKeyDown(SDLK_HOME, false);
  QueueTextInput("w");
  field.Update();
  EXPECT_EQ(field.GetText(), "waXdyz");
}

TEST_F(TextFieldEditTest, LengthSpacesAndTheCharacterSetFilterTyping) {
  TextField name(14, false, "");
  name.SetText("");
  name.Activate(kArea);
  Type(name, "Thunderbolt Squad");
  EXPECT_EQ(name.GetText(), "Thunderbolt Sq");
  Type(name, "x");
  EXPECT_EQ(name.GetText(), "Thunderbolt Sq");
  EXPECT_TRUE(Played().empty());

  TextField tight(-1, false, "");
  tight.SetNoSpaces(true);
  tight.SetText("");
  tight.Activate(kArea);
  Type(tight, "a b");
  EXPECT_EQ(tight.GetText(), "ab");

  // '#' is in the language's set but not in the alternate (basic) one; a character no font
  // shows is refused either way.
  EXPECT_TRUE(IsTypeableChar('#', false, false));
  EXPECT_FALSE(IsTypeableChar('#', false, true));
  EXPECT_TRUE(IsTypeableChar(' ', false, true));
  EXPECT_FALSE(IsTypeableChar(' ', true, false));
  EXPECT_FALSE(IsTypeableChar(0x2603, false, false));
}

TEST_F(TextFieldEditTest, EscapeRestoresTheTextOfTheLastSetText) {
  TextField field(-1, false, "");
  field.SetText("Old");
  field.SetText("Rusty");
  field.Activate(kArea);
  Type(field, "Bucket");
  Press(field, SDLK_ESCAPE);
  EXPECT_EQ(field.GetText(), "Rusty");
  EXPECT_FALSE(field.IsActive());
  EXPECT_FALSE(IsAnyTextFieldActive());
  // The platform's back key cancels too; Return accepts and keeps the text.
  field.Activate(kArea);
  Type(field, "Iron");
  Press(field, SDLK_AC_BACK);
  EXPECT_EQ(field.GetText(), "Rusty");
  field.Activate(kArea);
  Type(field, "Iron");
  Press(field, SDLK_RETURN);
  EXPECT_EQ(field.GetText(), "RustyIron");
  EXPECT_FALSE(field.IsActive());
}

TEST_F(TextFieldEditTest, MalformedTextIsNeverShownAsTyped) {
  TextField field(-1, false, "> ");
  testing::internal::CaptureStdout();
  field.SetText("Rusty\xff");
  DiscardCapturedStdout();
  EXPECT_EQ(field.GetText(), "");
  field.Activate(kArea);
  Type(field, "Iron");
  EXPECT_EQ(field.GetText(), "Iron");
  field.Deactivate();
}

TEST_F(TextFieldEditTest, ReturnInJapaneseAcceptsOnlyWithControl) {
  struct Case {
    int language;
    SDL_Keymod mods;
    int key;
    bool accepts;
  };
  const Case cases[] = {
      {10, KMOD_NONE, SDLK_RETURN, false},   {10, KMOD_LCTRL, SDLK_RETURN, true},
      {10, KMOD_RCTRL, SDLK_KP_ENTER, true}, {2, KMOD_NONE, SDLK_KP_ENTER, false},
      {1, KMOD_NONE, SDLK_RETURN, true},     {1, KMOD_NONE, SDLK_KP_ENTER, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "language " << c.language << ", key " << c.key);
    SetLanguageIndex(c.language);
    SDL_SetModState(c.mods);
    TextField field(-1, false, "");
    field.Activate(kArea);
    Press(field, c.key);
    EXPECT_EQ(field.IsActive(), !c.accepts);
    field.Deactivate();
  }
}

TEST_F(TextFieldEditTest, OnlyKeypadEnterIsTakenFromTheDispatch) {
  TextField field(-1, false, "");
  EXPECT_FALSE(TextFieldKeyDown(SDLK_KP_ENTER, false));
  field.Activate(kArea);
  EXPECT_TRUE(TextFieldKeyDown(SDLK_KP_ENTER, false));
  EXPECT_TRUE(TextFieldKeyUp(SDLK_KP_ENTER));
  EXPECT_FALSE(TextFieldKeyDown(SDLK_RETURN, false));
  EXPECT_FALSE(TextFieldKeyDown(SDLK_BACKSPACE, false));
  struct Case {
    int key;
    int code;
  };
  const Case keys[] = {{SDLK_BACKSPACE, -4}, {SDLK_DELETE, -5},  {SDLK_LEFT, -6},
                       {SDLK_RIGHT, -7},     {SDLK_HOME, -8},    {SDLK_END, -9},
                       {SDLK_ESCAPE, -2},    {SDLK_AC_BACK, -2}, {SDLK_RETURN, -1}};
  for (const Case& k : keys) {
    ClearTextInputQueue();
    TextFieldKeyDown(k.key, false);
    EXPECT_EQ(GetTextInputQueue(), std::vector<int>{k.code}) << k.key;
  }
  ClearTextInputQueue();
  TextFieldKeyDown(SDLK_a, false);
  TextFieldKeyDown(SDLK_TAB, false);
  EXPECT_TRUE(GetTextInputQueue().empty());
}

TEST_F(TextFieldEditTest, TheBackQuoteAloneNeverReachesTheField) {
  TextField field(-1, false, "");
  field.SetText("");
  field.Activate(kArea);
  Type(field, "`");
  EXPECT_EQ(field.GetText(), "");
}

TEST_F(TextFieldEditTest, TheFirstActiveFieldUpdatedTakesEveryCode) {
  TextField a(-1, false, ""), b(-1, false, "");
  a.SetText("");
  b.SetText("");
  a.Activate(kArea);
  b.Activate(kArea);
  QueueTextInput("abc");
  b.Update();
  a.Update();
  EXPECT_EQ(b.GetText(), "abc");
  EXPECT_EQ(a.GetText(), "");
  // A 0 ends a drain; the rest waits for the next update.
  QueueTextInput("d");
  TextFieldKeyDown(SDLK_a, false);  // queues nothing
  b.Update();
  EXPECT_EQ(b.GetText(), "abcd");
  // Destroying an active field leaves no active field behind.
  {
    TextField gone(-1, false, "");
    gone.Activate(kArea);
  }
  a.Deactivate();
  b.Deactivate();
  EXPECT_FALSE(IsAnyTextFieldActive());
}

TEST_F(TextFieldEditTest, TheCaretStandsAtTheTextInEachAlignment) {
  TextField field(-1, false, "");
  field.SetText("abc");  // 30 pixels in the test font
  field.Activate(kArea);
  field.Update();
  const float h = GetTextSize(12, INT_MAX, "abc").y;
  const float h15 = GetTextSize(15, INT_MAX, "abc").y;
  struct Case {
    int alignment;  // 0 centred, 1 left, 2 right
    int font;
    float x, y;
  };
  const Case cases[] = {
      {0, 12, 400 - 15 + 30 - 2, 100},
      {1, 12, 400 + 30 - 2, 100 + 0.1f * h},
      {2, 12, 400 - 30 + 2, 100 + 0.1f * h},
      {0, 15, 400 - 15 + 30 - 2, 100 - 5},
      {1, 15, 400 + 30 - 2, 100 + 0.1f * h15 - 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "alignment " << c.alignment << ", font " << c.font);
    rec.draws.clear();
    if (c.alignment == 0) field.Draw(c.font, 400, 100, 0);
    if (c.alignment == 1) field.DrawStyled(c.font, 400, 100, COLOR_WHITE, COLOR_NONE);
    if (c.alignment == 2) field.DrawRight(c.font, 400, 100, COLOR_WHITE, COLOR_NONE);
    const std::vector<RecordedDraw> coloured = Coloured();
    ASSERT_EQ(coloured.size(), 1u);
    EXPECT_COLOUR(ColourOf(coloured[0]), COLOR_YELLOW);
    const Bounds b = BoundsOf(coloured[0]);
    EXPECT_NEAR(b.x0, c.x, 0.01f);
    EXPECT_NEAR(b.x1 - b.x0, 2, 0.01f);
    EXPECT_NEAR(b.y0, c.y, 0.01f);
  }
  // The second half of each blink shows no caret; a caret move shows it at once.
  for (int i = 0; i < 60; ++i) {
    Step(10);
    field.Update();
  }
  EXPECT_FALSE(field.IsCaretShown());
  Press(field, SDLK_LEFT);
  EXPECT_TRUE(field.IsCaretShown());
  field.Deactivate();
  EXPECT_FALSE(field.IsCaretShown());
}

TEST_F(TextFieldEditTest, TheInputRectangleFollowsTheUiScale) {
  EXPECT_EQ(GetTextInputRect(Rect2D(100, 200, 50, 30)).x, 100);
  StoreWindowSize(Point(1280, 360));  // UI scale 0.5
  const Rect2D r = GetTextInputRect(Rect2D(101, 200, 51, 30));
  EXPECT_EQ(r.x, 50);
  EXPECT_EQ(r.y, 100);
  EXPECT_EQ(r.w, 25);
  EXPECT_EQ(r.h, 15);
  // Stretched, the window's ratio to the UI area scales it further: here twice as wide.
  StoreWindowSize(Point(2560, 720));
  EXPECT_EQ(GetTextInputRect(Rect2D(100, 200, 50, 30)).x, 100);
  SetSetting("stretched", 1);
  const Rect2D s = GetTextInputRect(Rect2D(100, 200, 50, 30));
  EXPECT_EQ(s.x, 200);
  EXPECT_EQ(s.y, 200);
  EXPECT_EQ(s.w, 100);
  EXPECT_EQ(s.h, 30);
}

}  // namespace
