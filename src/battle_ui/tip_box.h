#pragma once
// Tutorial tips. A TipBox is the tutorial's speech bubble: a framed box with a title and a text,
// an arrow pointing at a spot of the screen (a board tile, a button, a panel) and, unless the
// tip is permanent, a hint how to dismiss it. Its owners (the mission's tip queue, the campaign
// map, the upgrade screen) keep tips by value, draw them every frame, give the front one the
// first chance at input and drop the ones no longer visible.
//
// The tutorial gate decides whether the tip of a topic shows: once per profile, never while
// tutorials are suppressed or the grid is down, never over another open tip. The tips go to the
// current campaign map, reached through EngineLink<TutorialMap>.

#include <string>

#include "core/engine_link.h"
#include "core/geometry.h"
#include "core/point.h"
#include "progress/profiles.h"
#include "render/anim_tracker.h"
#include "render/open_anim.h"
#include "text/text_label.h"
#include "ui/kaiju_button.h"

class Board;
class ChoiceBox;

// Where the arrow sits.
namespace TipArrow {
enum Mode : int {
  Automatic = 0,  // vertical near the top of the screen, else beside the box
  Vertical = 1,   // the arrow above the box
  Left = 3,       // the box to the left of the anchor
};
}  // namespace TipArrow

class TipBox {
 public:
  // A tip for the text key pointing at `anchor`; `tile` is the board tile it belongs to, or
  // (-1, -1) for a tip placed by the scripts' "GetTipLocation". Opens with the window sound.
  TipBox(Point anchor, const std::string& key, bool permanent, Point tile);

  // Builds the texts, places the tip and draws it (while it opens, only the opening effect).
  void Draw();
  // Taken when the pointer is over the box (the tip then closes unless permanent).
  bool MouseClick();
  // Keeps the pointer position; whether it lies in the box.
  bool MouseMove(int x, int y);
  // A press of A (0) closes a closable tip once its hold time is over.
  bool KeyDown(int state, int button);
  // Never with a gamepad, for a permanent tip, or while the hold time runs.
  bool IsHovered() const;

  // Starts the closing effect; a tip never shown yet simply vanishes.
  void Close();
  // Not closing, or its closing effect still runs.
  bool IsVisible() const;
  bool IsPermanent() const { return permanent_; }
  std::string GetText() const { return textKey_; }

  // Moves the arrow's point; the box follows: 45 pixels right of it, centred vertically.
  void SetAnchor(Point p);
  void SetArrowMode(int mode) { arrowMode_ = mode; }
  // Moves the arrow only.
  void SetOffset(Point p) { offset_ = p; }
  void SetBoard(const Board* board) { board_ = board; }
  // The texts come from this key instead of the tip's own (empty: its own); the tip keeps its
  // key for its owner.
  void SetTextKey(const std::string& key) { shownKey_ = key; }

  // The title and body of the current input mode (with the key variants of the gamepad).
  void GetStepText();
  // The arrow mode and the anchor of this frame: the tile on the board, else the scripts'
  // place for the key; (-1, -1) keeps the anchor.
  void UpdateLocation();

  Point GetAnchor() const { return anchor_; }
  // The board tile the tip belongs to; (-1, -1) for a tip placed by the scripts.
  Point GetTile() const { return tile_; }
  int GetArrowMode() const { return arrowMode_; }
  Point GetOffset() const { return offset_; }
  // The box as last placed or drawn.
  const Rect2D& GetBox() const { return box_; }
  const std::string& GetTitle() const { return title_; }
  const std::string& GetBody() const { return text_; }
  bool IsShown() const { return shown_; }
  // Closed, or fading out.
  bool IsClosing() const { return closing_; }
  bool IsHolding() const { return hold_.active; }

 private:
  std::string text_;
  int arrowMode_ = TipArrow::Automatic;
  Point anchor_;
  Point tile_;
  bool closing_ = false;
  Rect2D box_{-1, -1, 0, 0};
  BoxRef layout_;
  KaijuContinue confirm_;
  std::string title_;
  std::string textKey_;
  std::string shownKey_;
  bool permanent_ = false;
  Point mousePoint_{-1, -1};
  OpenAnim opening_;
  bool shown_ = false;
  AnimTracker hold_{1.0f, false};
  Point offset_{0, 0};
  const Board* board_ = nullptr;
};

// The current campaign map's tips (while a mission runs, the mission's tip queue). The default
// is no map: nothing opens, nothing closes.
class TutorialMap {
 public:
  virtual ~TutorialMap() = default;
  virtual bool HasMap() { return false; }
  // A tip is open.
  virtual bool IsTip() { return false; }
  virtual void AddTip(const std::string& /*key*/, Point /*at*/) {}
  // The tips at that point close.
  virtual void CloseTipsAt(Point /*at*/) {}
  // Every tip closes.
  virtual void ClearTips() {}
};

// The tip of the key, once: not while tutorials are suppressed or the grid is down, not when
// the key was seen (unless forced), not while another tip is open (the key then stays unseen),
// and not before a campaign map exists. The point is a board tile during a mission and a screen
// point on the map; (-1, -1) lets the tip place itself.
void ShowTutorialTip(const std::string& key, Point point, bool force = false);
// The current map's tips at the point close; nothing without a map.
void CloseTipsAt(Point point);
// Every tip of the current map closes; nothing without a map.
void ClearTutorialTips();
// Fills the dialog that offers the combat tutorial: closed and empty while tutorials are
// suppressed or the key was seen; else the key's text and title with, for "Tutorial_Combat",
// the answers start, decline and decline all. The key is not marked seen here.
void ShowCombatTutorialChoice(const std::string& key, ChoiceBox& dialog);
