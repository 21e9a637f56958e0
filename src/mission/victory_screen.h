#pragma once
// The results screen of a mission: the title, the completed objectives with their rewards, the
// pod, the units and the closing line of the corporation's CEO. The mission fills it when it
// ends; the campaign map shows it afterwards.
//
// Stand-in: the screen itself (its window, drawing and achievement checks) is not built yet.
// Until then it keeps what it is given and never shows.

#include <string>
#include <utility>
#include <vector>

#include "battle_ui/rep_obj.h"

class Board;
class Pawn;

class VictoryScreen {
 public:
  void SetPawns(std::vector<Pawn*> units) { pawns = std::move(units); }
  void SetBoard(Board* shown) { board = shown; }
  // Keeps the completed objectives (the screen proper also totals their rewards and runs the
  // end-of-mission achievement checks).
  void SetObjectives(std::vector<RepObj> list) { objectives = std::move(list); }
  void SetResult(int value) { result = value; }
  void SetTitle(const std::string& key) { title = key; }
  void SetPod(int state, bool isSecret) {
    podState = state;
    secret = isSecret;
  }
  void SetCeoText(const std::string& text) { ceoText = text; }
  // The screen is open or still fading.
  bool IsShown() const { return false; }

  const std::vector<Pawn*>& GetPawns() const { return pawns; }
  Board* GetBoard() const { return board; }
  const std::vector<RepObj>& GetObjectives() const { return objectives; }
  int GetResult() const { return result; }
  const std::string& GetTitle() const { return title; }
  int GetPodState() const { return podState; }
  bool IsSecret() const { return secret; }
  const std::string& GetCeoText() const { return ceoText; }

 private:
  std::vector<Pawn*> pawns;
  Board* board = nullptr;
  std::vector<RepObj> objectives;
  int result = 2;
  std::string title;
  int podState = 0;
  bool secret = false;
  std::string ceoText;
};
