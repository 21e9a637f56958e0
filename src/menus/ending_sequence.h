#pragma once
// The victory ending and the credits roll. A won run plays five stages: the last island shakes
// and breaks apart (a board of its own), a white flash into space where the planet and the
// explosion show, the scene scrolling away, the victory texts with the pilots' names and the
// score, and the credits, which roll until a press. The title's Credits entry plays the roll
// alone over the star field. While active it takes the whole frame and every press of the main
// menu; the menu stops it once a press in the roll asked to finish.

#include <memory>
#include <string>
#include <vector>

#include "core/point.h"
#include "render/anim_tracker.h"

class Board;

class EndingSequence {
 public:
  static constexpr int kIslandStage = 0;
  static constexpr int kSpaceStage = 1;
  static constexpr int kScrollAwayStage = 2;
  static constexpr int kVictoryTextStage = 3;
  static constexpr int kCreditsStage = 4;

  EndingSequence();
  ~EndingSequence();
  EndingSequence(const EndingSequence&) = delete;
  EndingSequence& operator=(const EndingSequence&) = delete;

  // The whole ending, from the island, with the display names of the run's pilots and its score.
  void Start(const std::vector<std::string>& pilotNames, int score);
  // The credits alone, rolling at once from the bottom of the screen.
  void StartCredits();
  bool IsActive() const { return active_; }
  void Stop() { active_ = false; }
  // A press in the roll asked to finish; the menu's next update stops the sequence.
  bool IsFinished() const { return finishRequested_; }
  // A press of any mouse button or key, or of A or START.
  void OnPress();
  // One frame: advances the stages and draws the whole screen.
  void Draw();

  // The full-screen backdrop: the sea (its picture under mirrored water tiles) or the star field.
  // The run-end screen draws the star field too.
  static void DrawBackdrop(bool sea);
  // Which backdrop tiles are drawn mirrored, by tile number; kept for the whole program and only
  // grown, so the pattern stays the same from frame to frame.
  static const std::vector<bool>& MirroredTiles();

  // The line of the pilots' names shown with the victory texts: the artificial pilot's name is
  // replaced by the robotic phrases, two or three names are joined by the name-list texts.
  static std::string NamesLine(const std::vector<std::string>& pilotNames);

  int GetStage() const { return stage_; }
  // Progress of the current stage, 0 to 1.
  float GetStageProgress() const { return stageTracker_.GetProgress(-1.0f); }
  // The credits' scroll position; negative while they do not roll.
  float GetScroll() const { return scroll_; }
  bool IsCreditsOnly() const { return creditsOnly_; }
  // The island of the first stage; null before the first Start.
  Board* GetBoard() const { return board_.get(); }
  // The text keys the last frame printed, in order.
  const std::vector<std::string>& ShownKeys() const { return shownKeys_; }

 private:
  void AdvanceStage();
  void DrawIsland(float p);
  void DrawSpace(float p);
  // The dark column behind the victory texts and the credits.
  void DrawTextColumn();
  void DrawVictoryTexts(float p);
  void DrawCredits();
  void DrawSkipPrompt();
  // The chasm tiles light up, every other tile bounces; once per Start.
  void CrumbleIsland();
  // The key's text (kept in ShownKeys).
  std::string Text(const std::string& key);

  bool active_ = false;
  std::unique_ptr<Board> board_;
  AnimTracker islandTracker_{2.0f, true};
  AnimTracker shakeTracker_{1.0f, true};
  std::vector<Point> bounceTiles_;
  AnimTracker stageTracker_{3.0f, false};
  int stage_ = kIslandStage;
  std::vector<std::string> pilotNames_;
  int score_ = 0;
  bool finishRequested_ = false;
  float scroll_ = -1.0f;
  bool creditsOnly_ = false;
  std::vector<std::string> shownKeys_;
};
