#pragma once
// The root game object: created by the frame on its first update, it owns the current screen
// (main menu, campaign map or editor) and routes input to it.
// Stand-in: waits for the root object of issue 46 and the screens it owns; until then the game
// has nothing to show and only keeps its quit request.

#include "app/services.h"

class Game : public GameRoot {
 public:
  void Init() override;
  void Update() override;
  void Draw() override;
  void Cleanup() override;
  void OnControllerButton(int state, int button) override;
  void ReturnToMainMenu() override;
  // True once the game asked the program to end; the frame then exits.
  bool IsQuitRequested() override { return quitRequested_; }

 private:
  bool quitRequested_ = false;
};
