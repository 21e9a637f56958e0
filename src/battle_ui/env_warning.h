#pragma once
// The environment warning box of a mission: the environment's icon on a dark square with a
// header above it. The mission fills it from its environment's id when it starts or is loaded,
// sets `highlighted` while the pointer is over it and draws it with the battle panels; the
// attack-order panel asks it whether the environment acts this turn and takes its icon.

#include <string>

#include "core/geometry.h"
#include "ui/networked_box.h"

class ImageData;

class EnvWarning : public NetworkedBox {
 public:
  // The mission's environment object (its Lua name); empty for none. Its texts are the text
  // tables' id + "_Name" and so on when the tables have the name, else the object's own; its
  // icon and queued flag come from the object. "Env_BeltRandom" reads the texts of
  // "Env_BeltLine".
  void SetEnvironment(const std::string& id);
  const std::string& GetEnvironment() const { return environmentId; }
  // An icon is set and the environment acts this turn.
  bool IsShown() const { return icon != nullptr && inQueue; }
  ImageData* GetIcon() const { return icon; }
  // Hover of the box: nothing in gamepad mode; the highlight sound when the pointer enters.
  void UpdateHover(int x, int y);
  bool IsHovered() const { return highlighted; }
  void SetRect(const Rect2D& r) { box = r; }
  const Rect2D& GetRect() const { return box; }
  // Places the box at the layout point "environment_info" and draws it; nothing without an
  // icon or in gamepad or touch mode.
  void Draw();
  void DrawContent() override { Draw(); }
  // The header's text: the environment's combat name in English and in the non-Latin
  // languages, else the general "Warn_Header".
  std::string GetHeader() const;

  // The environment's combat icon (owned by the resource store); null without environment.
  ImageData* icon = nullptr;
  ImageData* icon2 = nullptr;
  // Text keys: id + "_Name", "_Text", "_StratText", "_CombatName", or the environment's own.
  std::string nameKey;
  std::string textKey;
  std::string stratTextKey;
  std::string combatNameKey;
  // "Env_BeltRandom" is stored as "Env_BeltLine".
  std::string environmentId;
  bool highlighted = false;
  // The box's screen rectangle; its size comes from the icon (height + 20).
  Rect2D box{-1, -1, 0, 0};
  // The environment acts this turn.
  bool inQueue = true;
  // The environment's combat icon (its picture name); empty for none.
  std::string combatIcon;
};
