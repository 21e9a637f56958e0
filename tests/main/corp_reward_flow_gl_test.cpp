// The program with its real subsystems shows the corporation's reward window over the main menu
// and a player takes an offer through SDL events: with the mouse, a click on Continue turns to
// the offers and a click on the first offer claims it; then, on freshly drawn offers, with the
// gamepad, A turns the page, the d-pad moves to the pilot and A claims it. The test's game owns
// the window and hands it the input while it is open, as the squad on the campaign map will. The
// CEO page and the offers are saved beside the test program (corp_reward_flow_*.png) for a
// person to look at.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/settings.h"
#include "campaign/corp_reward.h"
#include "campaign/island_map.h"
#include "core/engine_link.h"
#include "game/game.h"
#include "main/injected_input.h"
#include "main/screen_capture.h"
#include "support/child.h"
#include "support/corporation_link.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"

namespace {

constexpr int kGiveUpFrame = 2000;

enum Step { kStart, kMouseCeo, kMouseOffer, kMouseClosing, kPadCeo, kPadMove, kPadClaim, kDone };

struct Seen {
  int step = kStart;
  int frame = 0;
  bool mouseClaimed = false;
  int mouseOffers = 0;
  bool padClaimed = false;
  int padSelected = -1;
};
Seen gSeen;

void PadButton(int button, bool down) {
  SDL_Event press{};
  press.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  press.cbutton.button = static_cast<Uint8>(button);
  Push(press);
}

struct RewardGame : Game {
  CorpReward reward;
  // No run stands behind the title: the window reads a corporation of the test's own.
  TestCorporationLink corporationLink;
  int frame = 0;
  int stepFrame = 0;
  std::string shoot;

  void Next(int s) {
    gSeen.step = s;
    stepFrame = frame + 1;
  }
  int Into() const { return frame - stepFrame; }
  // A press and a release every sixth frame of the step.
  void TapPad(int button) {
    if (Into() % 6 == 0) PadButton(button, true);
    if (Into() % 6 == 1) PadButton(button, false);
  }
  void OpenReward() {
    reward.RollRewards();
    reward.Open();
  }

  void Update() override {
    Game::Update();
    gSeen.frame = ++frame;
    const bool still = !reward.IsAnimating() && reward.IsOpen();
    switch (gSeen.step) {
      case kStart:
        if (GetMode() == GameMode::kMainMenu && frame > 5) {
          EngineLink<CampaignLink>::Install(&corporationLink);
          Corporation& corp = corporationLink.corporation;
          corp.office = "meadow";
          corp.ceo_personality = "CEO_Meadow";
          corp.ceoImage = "ceo/ceo_meadow";
          OpenReward();
          Next(kMouseCeo);
        }
        break;
      case kMouseCeo:
        // The CEO's words are drawn once the window has grown; the picture, then the click.
        if (!still) {
          stepFrame = frame + 1;
          break;
        }
        if (Into() == 2) shoot = "corp_reward_flow_ceo.png";
        if (Into() < 4) break;
        if (reward.GetPage() == CorpReward::kOffersPage)
          Next(kMouseOffer);
        else
          RetryingClick(CentreOf(reward.GetContinueButton().GetRect()), Into() - 4);
        break;
      case kMouseOffer:
        if (reward.IsClaimed()) {
          gSeen.mouseClaimed = true;
          Next(kMouseClosing);
        } else if (Into() > 2 && reward.GetItemRects().size() == 3) {
          if (Into() == 3) shoot = "corp_reward_flow_offers.png";
          gSeen.mouseOffers = 3;
          if (Into() > 4) RetryingClick(CentreOf(reward.GetItemRects()[0]), Into() - 5);
        }
        break;
      case kMouseClosing:
        if (!reward.IsOpen()) {
          OpenReward();
          Next(kPadCeo);
        }
        break;
      case kPadCeo:
        if (!still) break;
        if (reward.GetPage() == CorpReward::kOffersPage)
          Next(kPadMove);
        else
          TapPad(SDL_CONTROLLER_BUTTON_A);
        break;
      case kPadMove:
        if (Into() < 3) break;
        if (reward.GetSelected() == 1) {
          gSeen.padSelected = 1;
          shoot = "corp_reward_flow_gamepad.png";
          Next(kPadClaim);
        } else if (reward.GetSelected() == 0) {
          TapPad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        } else {
          TapPad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        }
        break;
      case kPadClaim:
        if (Into() < 3) break;
        if (reward.IsClaimed()) {
          gSeen.padClaimed = true;
          Next(kDone);
          PushQuit();
        } else {
          TapPad(SDL_CONTROLLER_BUTTON_A);
        }
        break;
      default:
        break;
    }
    if (frame == kGiveUpFrame) PushQuit();
  }
  void Draw() override {
    Game::Draw();
    if (reward.IsOpen()) reward.Draw();
  }
  void OnPointerMove(int x, int y) override {
    if (reward.IsOpen())
      reward.OnMouseMove(x, y);
    else
      Game::OnPointerMove(x, y);
  }
  void OnPointerButton(int state, int button) override {
    if (reward.IsOpen())
      reward.OnMouseButton(state, button);
    else
      Game::OnPointerButton(state, button);
  }
  void OnControllerButton(int state, int button) override {
    if (reward.IsOpen())
      reward.OnGamepadButton(state, button);
    else
      Game::OnControllerButton(state, button);
  }
};

using RewardServices = ShootingServices<RewardGame>;

TEST(CorpRewardFlow, AClaimWithTheMouseAndAnotherWithTheGamepad) {
  const std::string dir = MakeTempDir("corp_reward_flow");
  const int status = RunInChild([&] {
    gSeen = Seen();
    return RunProgramIn<RewardServices>(dir, [](RewardServices&) {
      printf("step %d at frame %d, mouse %d/%d, gamepad %d/%d\n", gSeen.step, gSeen.frame,
             gSeen.mouseOffers, gSeen.mouseClaimed ? 1 : 0, gSeen.padSelected,
             gSeen.padClaimed ? 1 : 0);
      if (gSeen.step != kDone) return 80 + gSeen.step;
      if (gSeen.mouseOffers != 3 || !gSeen.mouseClaimed) return 95;
      if (gSeen.padSelected != 1 || !gSeen.padClaimed) return 96;
      return 0;
    });
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log << ReadFile(dir + "/Korvane/error.txt");
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
