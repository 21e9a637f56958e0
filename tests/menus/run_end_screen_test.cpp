// The run-end screen: its title after each kind of run end, the traveller cards' row, the panel
// growing from the left (taller in gamepad input), its sound after a victory, the information box
// beside a card, and the traveller choice by mouse, touch and gamepad, which leaves the discard
// action for the root object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "menus/run_end_fixture.h"
#include "ui/gamepad.h"

namespace {

constexpr int kRunEndScreenW = 1280;
constexpr int kRunEndScreenH = 720;
constexpr int kCx = kRunEndScreenW / 2;
constexpr int kCy = kRunEndScreenH / 2;

class RunEndScreenTest : public RunEndTest {
 protected:
  void SetUp() override {
    RunEndTest::SetUp();
    menu = std::make_unique<MainMenu>();
  }
  void TearDown() override {
    menu.reset();
    gGamepad.SetButtonState(0, 9);
    RunEndTest::TearDown();
  }
  // One frame of the menu: its update, then its drawing into a fresh recording.
  void Frame() {
    Tick();
    menu->Update();
    rec.draws.clear();
    menu->Draw();
  }
  // After a victory the ending plays first; the tests of the panel skip it.
  void SkipEnding() { menu->GetEnding().Stop(); }

  // The panel's fill of the last frame: the first draw in (13, 15, 23).
  std::optional<Bounds> Panel() const {
    for (const RecordedDraw& d : Coloured()) {
      const GL_Color c = ColourOf(d);
      if (std::lround(c.r) == 13 && std::lround(c.g) == 15 && std::lround(c.b) == 23)
        return BoundsOf(d);
    }
    return std::nullopt;
  }
  // The y of the statistics' rule: the thin draw in (73, 92, 121) 200 wide.
  int RuleY() const {
    for (const RecordedDraw& d : Coloured()) {
      const GL_Color c = ColourOf(d);
      const Bounds b = BoundsOf(d);
      if (std::lround(c.r) == 73 && std::lround(c.g) == 92 && std::lround(c.b) == 121 &&
          b.y1 - b.y0 <= 3 && std::lround(b.x1 - b.x0) >= 198 && std::lround(b.x1 - b.x0) <= 202)
        return static_cast<int>(std::lround((b.y0 + b.y1) / 2));
    }
    return -1;
  }
  // A draw of the whole screen in black at that alpha.
  bool DimmedAt(float alpha) const {
    for (const RecordedDraw& d : Coloured()) {
      const Bounds b = BoundsOf(d);
      const GL_Color c = ColourOf(d);
      if (b.x0 <= 0 && b.y0 <= 0 && b.x1 >= kRunEndScreenW && b.y1 >= kRunEndScreenH && c.r < 1 &&
          c.g < 1 && c.b < 1 && std::fabs(c.a - alpha) < 0.01f)
        return true;
    }
    return false;
  }
  int Count(const std::string& sound) const {
    int n = 0;
    for (const std::string& s : Played())
      if (s.find(sound) != std::string::npos) ++n;
    return n;
  }

  // Made once the test's scripts run: its windows ask them for their layout.
  std::unique_ptr<MainMenu> menu;
};

TEST_F(RunEndScreenTest, TheTitleSaysHowTheRunEnded) {
  struct Case {
    RunEnd kind;
    int travellers;
    std::string title;
  } cases[] = {{RunEnd::kWon, 3, "Gameover_Saved"},
               {RunEnd::kWon, 0, "Gameover_Saved"},
               {RunEnd::kLost, 2, "Gameover_Timeline"},
               {RunEnd::kLost, 0, "Gameover_Over"}};
  for (const Case& c : cases) {
    menu->EnterGameOver(c.kind, 0, MakePilots(c.travellers));
    EXPECT_EQ(menu->GetEnding().IsActive(), c.kind == RunEnd::kWon);
    SkipEnding();
    Run(0.5f, [&] { Frame(); });
    EXPECT_TRUE(menu->IsShowingGameOver());
    EXPECT_EQ(menu->GetGameOverTitle(), c.title) << RunEndNumber(c.kind) << " " << c.travellers;
    // The title prints centred on the screen's middle at cy - 166, ten pixels a letter.
    float x0 = 1e9f, x1 = -1e9f;
    for (const RecordedDraw& d : Glyphs()) {
      const Bounds b = BoundsOf(d);
      if (b.y0 <= kCy - 166 + 12 && b.y1 >= kCy - 166) {
        x0 = std::min(x0, b.x0);
        x1 = std::max(x1, b.x1);
      }
    }
    EXPECT_NEAR(x1 - x0, 10.0f * static_cast<float>(c.title.size()), 10.0f) << c.title;
    EXPECT_NEAR((x0 + x1) / 2, kCx, 6.0f) << c.title;
  }
}

TEST_F(RunEndScreenTest, CardsMakeACentredRowNarrowerFromSixTravellers) {
  struct Case {
    int count;
    int step;
  } cases[] = {{1, 140}, {3, 140}, {5, 140}, {6, 125}, {8, 125}};
  for (const Case& c : cases) {
    menu->EnterGameOver(RunEnd::kLost, 0, MakePilots(c.count));
    Frame();
    const std::vector<Rect2D>& cards = menu->GetPilotCardRects();
    ASSERT_EQ(static_cast<int>(cards.size()), c.count);
    const int first = kCx - static_cast<int>(0.5 * c.step * c.count);
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(cards[i].x, first + i * c.step) << c.count << " card " << i;
      EXPECT_EQ(cards[i].y, kCy - 121);
      EXPECT_EQ(cards[i].w, 122);
      EXPECT_EQ(cards[i].h, 122);
    }
  }
}

// Every card names its pilot under the card, clear of the portrait.
TEST_F(RunEndScreenTest, EveryCardNamesItsPilot) {
  menu->EnterGameOver(RunEnd::kLost, 0, MakePilots(3));
  Run(0.5f, [&] { Frame(); });
  const std::vector<Rect2D>& cards = menu->GetPilotCardRects();
  ASSERT_EQ(cards.size(), 3u);
  for (const Rect2D& card : cards) {
    float x0 = 1e9f, x1 = -1e9f;
    for (const RecordedDraw& d : Glyphs()) {
      const Bounds b = BoundsOf(d);
      if (b.x0 >= card.x && b.x1 <= card.x + card.w && b.y0 >= card.y + card.h &&
          b.y1 <= card.y + card.h + 30) {
        x0 = std::min(x0, b.x0);
        x1 = std::max(x1, b.x1);
      }
    }
    // "P0" and the like: two letters, ten pixels each, centred on the card.
    EXPECT_NEAR(x1 - x0, 20.0f, 6.0f) << card.x;
    EXPECT_NEAR((x0 + x1) / 2, card.x + card.w / 2.0f, 4.0f) << card.x;
  }
}

// Artificial pilots and pilots of sex value 3 are not offered; the rest keep squad order.
TEST_F(RunEndScreenTest, OnlyHumanPilotsAreOfferedAsTravellers) {
  auto a = MakePilot("A");
  auto robot = MakePilot("R", 0, true);
  auto other = MakePilot("X", 3);
  auto b = MakePilot("B", 1);
  menu->EnterGameOver(RunEnd::kLost, 0, {a, robot, other, b});
  EXPECT_EQ(menu->GetTravellers(), (std::vector<std::shared_ptr<Pilot>>{a, b}));
  menu->EnterGameOver(RunEnd::kLost, 0, {robot, other});
  EXPECT_TRUE(menu->GetTravellers().empty());
  EXPECT_EQ(menu->GetGameOverTitle(), "Gameover_Over");
}

TEST_F(RunEndScreenTest, ThePanelGrowsFromTheLeftOverAQuarterSecond) {
  menu->EnterGameOver(RunEnd::kLost, 0, MakePilots(3));
  Run(0.125f, [&] { Frame(); });
  std::optional<Bounds> panel = Panel();
  ASSERT_TRUE(panel);
  EXPECT_NEAR(panel->x0, -1.0f, 0.5f);
  EXPECT_NEAR(panel->y0, kCy - 200, 0.5f);
  EXPECT_NEAR(panel->y1 - panel->y0, 400.0f, 0.5f);
  EXPECT_NEAR(panel->x1 - panel->x0, (kRunEndScreenW + 2) * 0.5f, 40.0f);
  EXPECT_TRUE(DimmedAt(0.65f * (panel->x1 - panel->x0) / (kRunEndScreenW + 2)));
  Run(0.25f, [&] { Frame(); });
  panel = Panel();
  ASSERT_TRUE(panel);
  EXPECT_NEAR(panel->x1 - panel->x0, kRunEndScreenW + 2, 0.5f);
  EXPECT_TRUE(DimmedAt(0.65f));
  EXPECT_EQ(RuleY(), kCy - 166 + 230);
}

TEST_F(RunEndScreenTest, GamepadInputWithTravellersMakesThePanelTaller) {
  SetGamepadMode();
  menu->EnterGameOver(RunEnd::kLost, 0, MakePilots(2));
  EXPECT_EQ(menu->GetChosenCard(), 0);
  Run(0.5f, [&] { Frame(); });
  ASSERT_TRUE(Panel());
  EXPECT_NEAR(Panel()->y1 - Panel()->y0, 450.0f, 0.5f);
  EXPECT_EQ(RuleY(), kCy - 116 + 230);
  // Without travellers the panel keeps its height and no card is chosen.
  menu->EnterGameOver(RunEnd::kLost, 0, {});
  EXPECT_EQ(menu->GetChosenCard(), -1);
  Run(0.5f, [&] { Frame(); });
  ASSERT_TRUE(Panel());
  EXPECT_NEAR(Panel()->y1 - Panel()->y0, 400.0f, 0.5f);
  EXPECT_EQ(RuleY(), kCy - 166 + 230);
}

TEST_F(RunEndScreenTest, TheWindowSoundPlaysOnAVictoryOnly) {
  for (RunEnd kind : {RunEnd::kWon, RunEnd::kLost}) {
    menu->EnterGameOver(kind, 0, MakePilots(2));
    EXPECT_EQ(Count("/ui/battle/timeline_lost"), 1);
    SkipEnding();
    ForgetSounds();
    // The first frame of 1/32 s takes the panel past 5 % of its growth: the sound plays once.
    Frame();
    EXPECT_EQ(Count("/ui/map/window_open"), kind == RunEnd::kWon ? 1 : 0) << RunEndNumber(kind);
    Run(0.5f, [&] { Frame(); });
    EXPECT_EQ(Count("/ui/map/window_open"), kind == RunEnd::kWon ? 1 : 0) << RunEndNumber(kind);
    ForgetSounds();
  }
}

TEST_F(RunEndScreenTest, TheInformationBoxMovesLeftNearTheRightEdge) {
  menu->EnterGameOver(RunEnd::kLost, 0, MakePilots(8));
  Frame();
  const std::vector<Rect2D> cards = menu->GetPilotCardRects();
  for (int i : {0, 7}) {
    menu->OnMouseMove(cards[i].x + 5, cards[i].y + 5);
    EXPECT_EQ(menu->GetChosenCard(), i);
    Frame();
    Point expected(cards[i].x + 155, cards[i].y - 20);
    if (expected.x > kRunEndScreenW - 200) expected.x -= 400;
    EXPECT_EQ(menu->GetInfoBoxAnchor(), expected) << i;
  }
  EXPECT_LT(menu->GetInfoBoxAnchor().x, cards[7].x);
  // Beside the cards: no choice, no box.
  menu->OnMouseMove(5, 5);
  Frame();
  EXPECT_EQ(menu->GetChosenCard(), -1);
  EXPECT_EQ(menu->GetInfoBoxAnchor(), Point(-1, -1));
}

TEST_F(RunEndScreenTest, InGamepadInputTheBoxShowsOnlyWhileTheLeftShoulderIsHeld) {
  SetGamepadMode();
  menu->EnterGameOver(RunEnd::kLost, 0, MakePilots(3));
  Frame();
  EXPECT_EQ(menu->GetInfoBoxAnchor(), Point(-1, -1));
  gGamepad.SetButtonState(1, 9);
  Frame();
  const Rect2D first = menu->GetPilotCardRects()[0];
  EXPECT_EQ(menu->GetInfoBoxAnchor(), Point(first.x + 155, first.y - 20));
  gGamepad.SetButtonState(0, 9);
  Frame();
  EXPECT_EQ(menu->GetInfoBoxAnchor(), Point(-1, -1));
}

TEST_F(RunEndScreenTest, TheGamepadMovesTheChoiceWithinTheRowAndAConfirms) {
  SetGamepadMode();
  auto pilots = MakePilots(3);
  menu->EnterGameOver(RunEnd::kLost, 0, pilots);
  Frame();
  ForgetSounds();
  menu->OnGamepadButton(1, 27);
  EXPECT_EQ(menu->GetChosenCard(), 0);
  EXPECT_EQ(Count("/ui/general/highlight_button"), 0);
  for (int i = 0; i < 4; ++i) menu->OnGamepadButton(1, 28);
  EXPECT_EQ(menu->GetChosenCard(), 2);
  EXPECT_EQ(Count("/ui/general/highlight_button"), 2);
  menu->OnGamepadButton(1, 0);
  EXPECT_EQ(menu->TakeAction(), MainMenu::kDiscardRun);
  EXPECT_EQ(pilots[2]->GetTravel(), 1);
  EXPECT_EQ(pilots[0]->GetTravel(), 0);
  EXPECT_FALSE(menu->IsShowingGameOver());
}

TEST_F(RunEndScreenTest, AClickOnACardConfirmsItsPilotAndLeaves) {
  auto pilots = MakePilots(3);
  menu->EnterGameOver(RunEnd::kLost, 0, pilots);
  Frame();
  // A click beside the cards does nothing.
  menu->OnMouseMove(5, 5);
  menu->OnMouseButton(1, 1);
  EXPECT_EQ(menu->TakeAction(), -1);
  EXPECT_TRUE(menu->IsChoosingTraveller());
  const Rect2D card = menu->GetPilotCardRects()[1];
  ForgetSounds();
  menu->OnMouseMove(card.x + 60, card.y + 60);
  EXPECT_EQ(Count("/ui/general/highlight_button"), 1);
  menu->OnMouseMove(card.x + 61, card.y + 60);
  EXPECT_EQ(Count("/ui/general/highlight_button"), 1);
  menu->OnMouseButton(1, 1);
  EXPECT_EQ(menu->TakeAction(), MainMenu::kDiscardRun);
  EXPECT_EQ(pilots[1]->GetTravel(), 1);
  EXPECT_EQ(pilots[1]->GetLastEnd(), RunEnd::kLost);
  EXPECT_FALSE(menu->IsChoosingTraveller());
  EXPECT_FALSE(menu->IsShowingGameOver());
  // The traveller's hangar opens in the update after the discard was taken (hangar_test.cpp),
  // not the title.
  EXPECT_TRUE(menu->Buttons().empty());
}

TEST_F(RunEndScreenTest, WithoutTravellersTheFirstActivationReturnsToTheTitle) {
  for (RunEnd kind : {RunEnd::kWon, RunEnd::kLost}) {
    menu->EnterGameOver(kind, 0, {MakePilot("R", 0, true)});
    SkipEnding();
    Frame();
    menu->OnMouseMove(5, 5);
    menu->OnMouseButton(1, 1);
    EXPECT_EQ(menu->TakeAction(), MainMenu::kDiscardRun) << RunEndNumber(kind);
    EXPECT_FALSE(menu->IsShowingGameOver());
  }
  SetGamepadMode();
  menu->EnterGameOver(RunEnd::kLost, 0, {});
  Frame();
  menu->OnGamepadButton(1, 0);
  EXPECT_EQ(menu->TakeAction(), MainMenu::kDiscardRun);
}

TEST_F(RunEndScreenTest, ATouchPickedCardDimsTheScreenAndGetsItsConfirmButton) {
  SetTouchMode();
  auto pilots = MakePilots(3);
  menu->EnterGameOver(RunEnd::kLost, 0, pilots);
  Run(0.5f, [&] { Frame(); });
  const Rect2D card = menu->GetPilotCardRects()[2];
  menu->OnMouseMove(card.x + 10, card.y + 10);
  menu->OnMouseButton(1, 1);
  EXPECT_EQ(menu->TakeAction(), -1);
  EXPECT_EQ(menu->GetTouchSelectedCard(), 2);
  Frame();
  EXPECT_TRUE(DimmedAt(0.8f));
  const Rect2D button = menu->GetTravellerConfirmButton().GetRect();
  EXPECT_EQ(button.x, card.x);
  EXPECT_EQ(button.y, card.y + card.h + 10);
  EXPECT_EQ(button.w, card.w);
  EXPECT_EQ(button.h, 50);
  // The card is drawn again over the dim: a portrait-sized frame after the dim's draw.
  bool dimmed = false, cardAfter = false;
  for (const RecordedDraw& d : Coloured()) {
    const Bounds b = BoundsOf(d);
    const GL_Color c = ColourOf(d);
    if (b.x0 <= 0 && b.x1 >= kRunEndScreenW && std::fabs(c.a - 0.8f) < 0.01f) dimmed = true;
    if (dimmed && std::lround(b.x0) == card.x - 5 && std::lround(b.y0) == card.y - 5)
      cardAfter = true;
  }
  EXPECT_TRUE(cardAfter);
  // A tap on the button confirms the picked pilot.
  menu->OnMouseMove(button.x + 5, button.y + 5);
  menu->OnMouseButton(1, 1);
  EXPECT_EQ(menu->TakeAction(), MainMenu::kDiscardRun);
  EXPECT_EQ(pilots[2]->GetTravel(), 1);
}

}  // namespace
