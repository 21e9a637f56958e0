#pragma once
// The environment warning box of a mission: the title and text of the mission's environment
// effect, and whether the pointer is over it.
//
// Stand-in: the rewards-and-battle-state issue draws it; until then it draws a plain frame.
// Its environment and hover are real.

#include <string>

#include "core/geometry.h"
#include "core/point.h"

class ImageData;

class EnvWarning {
 public:
  // The mission's environment object (its Lua name); empty for none. Its texts come from the
  // text tables when they have the key + "_Name", else from the object's own methods; the
  // environment "Env_BeltRandom" reads the texts of "Env_BeltLine".
  void SetEnvironment(const std::string& id);
  const std::string& GetEnvironment() const { return environment; }
  const std::string& GetKey() const { return key; }
  const std::string& GetCombatIcon() const { return combatIcon; }
  bool IsInQueue() const { return inQueue; }
  const std::string& GetName() const { return name; }
  const std::string& GetText() const { return text; }
  const std::string& GetStratText() const { return stratText; }
  const std::string& GetCombatName() const { return combatName; }
  ImageData* GetIcon() const { return icon; }
  Point GetBoxSize() const { return boxSize; }
  // Hover of the box: nothing in gamepad mode; the highlight sound when the pointer enters.
  void UpdateHover(int x, int y);
  bool IsHovered() const { return hovered; }
  void SetRect(const Rect2D& r) { rect = r; }
  const Rect2D& GetRect() const { return rect; }
  void Draw() const;

  bool visible = true;

 private:
  std::string environment;
  std::string key;
  std::string combatIcon;
  bool inQueue = false;
  std::string name;
  std::string text;
  std::string stratText;
  std::string combatName;
  ImageData* icon = nullptr;
  ImageData* iconHighlight = nullptr;
  Point boxSize{0, 0};
  Rect2D rect{20, 560, 260, 40};
  bool hovered = false;
};
