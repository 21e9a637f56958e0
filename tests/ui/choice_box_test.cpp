// The choice dialog driven by synthetic input: picks by number keys, by the gamepad's face
// buttons and by the pointer, disabled answers, the empty list, and the owner's polling.
#include "ui/choice_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ui/widget_fixture.h"

namespace {

class ChoiceBoxTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    g_FontControl.styleCache["TooltipText"] = StyleInfo("classic", 12);
    g_FontControl.styleCache["TooltipTitle"] = StyleInfo("classic", 18);
  }
  // Answers "A1".."An", those in `disabled` disabled; the box open and drawn once.
  void Offer(int count, std::vector<int> disabled = {}) {
    std::vector<ChoiceEntry> entries;
    for (int i = 0; i < count; ++i) {
      const bool off = std::find(disabled.begin(), disabled.end(), i) != disabled.end();
      entries.push_back({off ? ChoiceBox::kDisabled : ChoiceBox::kNormal,
                         "A" + std::to_string(i + 1), i == 0 ? "a detail" : ""});
    }
    box.SetChoices("Question", entries);
    box.Draw();
    ResetSoundState();
    Sound().initialised = true;
  }
  Point Middle(int i) const {
    const Rect2D& r = box.GetChoiceRects().at(static_cast<std::size_t>(i));
    return Point(r.x + r.w / 2, r.y + r.h / 2);
  }

  ChoiceBox box;
};

TEST_F(ChoiceBoxTest, NumberKeysPickAnswersThatExistAndAreNotDisabled) {
  struct Row {
    int count;
    std::vector<int> disabled;
    int key;
    int picked;
  };
  for (const Row& row : {Row{3, {}, '2', 1}, Row{3, {}, '5', -1}, Row{3, {1}, '2', -1},
                         Row{3, {}, '0', -1}, Row{9, {}, '9', 8}}) {
    Offer(row.count, row.disabled);
    box.OnKey(1, row.key);
    EXPECT_EQ(box.TakeSelectedChoice(), row.picked) << static_cast<char>(row.key);
    EXPECT_TRUE(Played().empty()) << "keys pick silently";
  }
  // A release picks nothing; a held key's repeat does.
  Offer(3);
  box.OnKey(2, '1');
  EXPECT_EQ(box.TakeSelectedChoice(), -1);
  box.OnKey(3, '1');
  EXPECT_EQ(box.TakeSelectedChoice(), 0);
}

TEST_F(ChoiceBoxTest, FaceButtonsXYBAPickTheFirstFourAnswers) {
  struct Row {
    int button;
    int picked;
  };
  for (const Row row : {Row{2, 0}, Row{3, 1}, Row{1, 2}, Row{0, 3}, Row{9, -1}, Row{11, -1}}) {
    Offer(5);
    box.OnGamepadButton(1, row.button);
    EXPECT_EQ(box.TakeSelectedChoice(), row.picked) << row.button;
    const std::vector<std::string> confirm = {"event:/ui/general/button_confirm"};
    EXPECT_EQ(Played(), row.picked == -1 ? std::vector<std::string>{} : confirm);
  }
  // The fifth answer: by the pointer or its key only.
  Offer(5);
  box.OnKey(1, '5');
  EXPECT_EQ(box.TakeSelectedChoice(), 4);
  Offer(5);
  box.OnMouseMove(Middle(4).x, Middle(4).y);
  box.OnMouseButton(1, 1);
  EXPECT_EQ(box.TakeSelectedChoice(), 4);
  // A disabled answer is not picked by its button; nothing before the first drawing.
  Offer(3, {0});
  box.OnGamepadButton(1, 2);
  EXPECT_EQ(box.TakeSelectedChoice(), -1);
  box.SetChoices("Question", {{0, "A1", ""}});
  box.OnGamepadButton(1, 2);
  EXPECT_EQ(box.TakeSelectedChoice(), -1);
}

TEST_F(ChoiceBoxTest, ThePointerHoversWithOneSoundAndClicksPick) {
  Offer(3, {2});
  box.OnMouseMove(Middle(1).x, Middle(1).y);
  EXPECT_EQ(box.GetHovered(), 1);
  box.OnMouseMove(Middle(1).x + 1, Middle(1).y);
  EXPECT_EQ(Played(), std::vector<std::string>{"event:/ui/general/highlight_button"})
      << "the second hover of the same answer is silent";
  ResetSoundState();
  Sound().initialised = true;
  box.OnMouseMove(Middle(0).x, Middle(0).y);
  EXPECT_EQ(Played(), std::vector<std::string>{"event:/ui/general/highlight_button"});
  // A disabled answer clears the hover; a click then picks nothing.
  const Rect2D off = box.GetChoiceRects()[2];
  EXPECT_EQ(off.w, 0);
  box.OnMouseMove(Middle(2).x, Middle(2).y);
  EXPECT_EQ(box.GetHovered(), -1);
  box.OnMouseButton(1, 1);
  EXPECT_EQ(box.TakeSelectedChoice(), -1);
  // A right press picks nothing either.
  box.OnMouseMove(Middle(0).x, Middle(0).y);
  box.OnMouseButton(1, 3);
  EXPECT_EQ(box.TakeSelectedChoice(), -1);
}

TEST_F(ChoiceBoxTest, TakeSelectedChoiceGivesEachPickOnceAndCloses) {
  Offer(3);
  box.OnKey(1, '3');
  EXPECT_EQ(box.TakeSelectedChoice(), 2);
  EXPECT_FALSE(box.IsOpen());
  EXPECT_EQ(box.TakeSelectedChoice(), -1);

  Offer(3);
  box.OnKey(1, '1');
  box.Close();
  EXPECT_FALSE(box.IsOpen());
  EXPECT_EQ(box.TakeSelectedChoice(), -1);
  EXPECT_TRUE(Played().empty()) << "closing is silent";

  Offer(3);
  box.OnKey(1, '1');
  box.SetOpen(false);
  EXPECT_EQ(box.TakeSelectedChoice(), -1);
}

// An answer reads in its language's direction: its number, a full stop, a space and its text,
// left to right in English and right to left in Arabic, where the number stands at the right.
TEST_F(ChoiceBoxTest, TheNumberFullStopSpaceAndTextReadInTheLanguagesDirection) {
  constexpr int kShapedBeh = 95;  // the glyph after printable ASCII
  for (int id : {12, 18}) AddGlyph(g_FontControl.fonts[id], 0xFE8F, 10.0f);
  // The hand-made fonts stand for the Arabic faces too.
  g_FontControl.bDirectFontIds = true;
  for (const bool arabic : {false, true}) {
    SetLanguageIndex(arabic ? 17 : 1);
    for (int id : {12, 18}) g_FontControl.fonts[id].language = arabic ? 17 : 0;
    ClearTextLayoutCache();
    // A one-letter answer: an Arabic beh, or a Latin b.
    box.SetChoices("Q", {{ChoiceBox::kNormal, arabic ? "\u0628" : "b", ""}});
    rec.draws.clear();
    box.Draw();
    // The left edge of each glyph on the answer's row, by glyph (texels 4 apart on the page).
    const Rect2D row = box.GetChoiceRects().at(0);
    std::map<int, float> left;
    for (const RecordedDraw& d : Glyphs())
      for (size_t q = 0; q + 5 < d.textured.size(); q += 6) {
        const TexturedVertex& corner = d.textured[q + 1];
        if (corner.y < static_cast<float>(row.y) || corner.y > static_cast<float>(row.y + row.h))
          continue;
        const int glyph = static_cast<int>(std::lround(corner.t * 16.0f)) * 16 +
                          static_cast<int>(std::lround(corner.s * 16.0f));
        left[glyph] = corner.x;
      }
    ASSERT_EQ(left.size(), 4u) << arabic;
    const float number = left['1' - 32], stop = left['.' - 32], space = left[0],
                text = left[arabic ? kShapedBeh : 'b' - 32];
    if (arabic) {
      EXPECT_GT(number, stop);
      EXPECT_GT(stop, space);
      EXPECT_GE(space, text + 10.0f) << "the text ends where the space begins";
    } else {
      EXPECT_LT(number, stop);
      EXPECT_LT(stop, space);
      EXPECT_GE(text, space + 5.0f) << "the text begins after the space";
    }
  }
}

TEST_F(ChoiceBoxTest, AnEmptyListOffersContinueAndAnEmptyTextStaysClosed) {
  box.SetChoices("Question", {});
  EXPECT_TRUE(box.IsOpen());
  ASSERT_EQ(box.GetChoices().size(), 1u);
  EXPECT_EQ(box.GetChoices()[0].textKey, "Choice_Contiune");
  EXPECT_EQ(box.GetChoices()[0].state, ChoiceBox::kNormal);

  box.SetSummary("Summary");
  box.SetChoices("Question", {{0, "A1", ""}});
  EXPECT_EQ(box.GetSummary(), "") << "new answers clear the summary";

  ChoiceBox closed;
  closed.SetChoices("", {{0, "A1", ""}});
  EXPECT_FALSE(closed.IsOpen());
  closed.OnKey(1, '1');
  EXPECT_EQ(closed.TakeSelectedChoice(), -1);
}

TEST_F(ChoiceBoxTest, TheBoxIsCentredAndGrowsWithItsParts) {
  Offer(2);
  const Point plain = box.GetBoxSize();
  EXPECT_EQ(plain.x, 670);
  box.SetHeading("Heading");
  box.SetSummary("Summary");
  box.Draw();
  const Point full = box.GetBoxSize();
  EXPECT_GT(full.y, plain.y);
  // Drawn again, the box sits in the screen's middle.
  box.Draw();
  const Rect2D first = box.GetChoiceRects()[0];
  EXPECT_EQ(first.x, 1280 / 2 - 650 / 2 + 25);
}

}  // namespace
