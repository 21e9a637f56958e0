#pragma once
// One mission objective with its reward (the scripts' "Objective"): what it offers (potential),
// what it earned (rep), which kind of reward it gives, and its text. Drawn as one row: the
// offered reward icons (the earned ones lit) followed by the text.

#include <string>
#include <utility>
#include <vector>

#include "core/colors.h"
#include "core/geometry.h"
#include "core/point.h"

// Kinds of reward (the scripts' REWARD_ constants); 4 is grid power on the hardest difficulty.
constexpr int REWARD_REP = 0;
constexpr int REWARD_POWER = 1;
constexpr int REWARD_TECH = 2;
constexpr int REWARD_POD = 3;

class RepObj {
 public:
  RepObj(std::string text, int value) : RepObj(std::move(text), "", "", value, value) {}
  RepObj(std::string text, std::string param1, std::string param2, int value)
      : RepObj(std::move(text), std::move(param1), std::move(param2), value, value) {}
  RepObj(std::string text, int rep, int potential)
      : RepObj(std::move(text), "", "", rep, potential) {}
  RepObj(std::string text, std::string param1, std::string param2, int rep, int potential);
  // A reactor-core objective worth one, carrying a second text.
  RepObj(std::string text, std::string extra) : RepObj(std::move(text), "", "", std::move(extra)) {}
  RepObj(std::string text, std::string param1, std::string param2, std::string extra);

  // A copy that failed: nothing earned, the same potential, kind and second text.
  RepObj Failed() const;
  // The text to show: the text key filled with its two arguments (a text that is not a key is
  // shown as it is), with the failed suffix for a failed objective.
  std::string GetDisplayText() const;
  // The objective as Lua source: Objective(<display text>,<rep>,<potential>), the text as a
  // quoted Lua string, so that it runs back into an objective with that text and those values.
  std::string GetLuaString() const;
  bool IsFailed() const { return failed; }

  // Draws the row centred on anchor.x with its top at anchor.y: `potential` icons, then the
  // text wrapped at `wrap` in the panel style "Objectives" scaled by `scale`. Icons before
  // `litFrom`, and those beyond what was earned, are unlit. A potential of -1 becomes rep here.
  // Keeps the icons' positions and the row's rectangle; returns the drawn text's size.
  Point Draw(Point anchor, int wrap, int litFrom, float scale);
  // The text's size in the panel style at the wrap width, plus 30 of width.
  Point GetSize(int wrap) const;
  // Strictly inside the row as last drawn.
  bool Contains(Point p) const;
  // Asks the pointer for the tooltip of the record's kind, beside the drawn row.
  void GetKindName() const;
  // The tooltip key of a kind: "RepObj", "PowerObj", "CoreObj", "PodObj", "PowerUnfairObj";
  // empty for any other value.
  static std::string KindName(int category);
  // Whether icon `icon` of the row is lit when the icons before `litFrom` are held back.
  bool IsIconLit(int icon, int litFrom) const;
  // White, or (230, 100, 100) when something was offered and nothing earned, unless the line is
  // active (an offer still open).
  GL_Color GetTextColour() const;
  const std::vector<Point>& GetIconPositions() const { return iconPositions; }
  const Rect2D& GetRect() const { return rect; }
  const std::string& GetExtra() const { return extra; }

  // The same objective: what is drawn where does not count.
  bool operator==(const RepObj& o) const {
    return text == o.text && param1 == o.param1 && param2 == o.param2 && category == o.category &&
           rep == o.rep && potential == o.potential && failed == o.failed && extra == o.extra;
  }

  std::string text;
  std::string param1;
  std::string param2;
  int category = REWARD_REP;
  int rep = 0;
  int potential = 0;
  // Drawn in the normal colour while nothing is earned: an offered mission's objective shows
  // what it can give.
  bool active = false;

 private:
  bool failed = false;
  std::string extra;
  std::vector<Point> iconPositions;
  Rect2D rect{-1, -1, 0, 0};
};
