#pragma once
// A reward or cost of the campaign: what an objective, a time pod, a corporation reward, a store
// offer or an event choice changes. Scripts build and fill it; the campaign applies it; the
// store, the reward window and the victory screen draw it as an item with a tooltip; run saves
// carry it as the text "CreateEffect({...})".

#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/colors.h"
#include "core/geometry.h"
#include "core/point.h"

class LuaTable;
class Pilot;
class Skill;

struct Effect {
  // Appends a named amount; the campaign adds these amounts to its money change.
  void AddReward(const std::string& rewardName, int amount) {
    rewards.emplace_back(rewardName, amount);
  }

  // No money, repair, power, cores or experience, no weapon, structure or pilot, and no
  // people count.
  bool IsEmpty() const;
  // The short text of what the record gives ("Cores +1    Reputation -3"); `manual` when set.
  std::string GetSummaryLines() const;
  // The save form: "CreateEffect({" with the set entries, each followed by a comma, and "})".
  std::string ToLuaText() const;
  // Replaces a "random" weapon or pilot by a drawn one and creates the pilot and weapon
  // objects. Store stock passes true; pods and mission rewards false.
  void ResolveRandomDrops(bool forStore);
  // A power gain that the full grid bar cannot take and that adds no overflow defence.
  bool IsPowerWasted() const;
  // "BuyCore", "BuyPower_Grid", "BuyPower_Full", "BuyPower", "Reputation" (a reputation gain
  // without core or power), or empty.
  std::string GetTooltipKey() const;

  // The item at `at` (top-left) at scale 1 or 2.
  void DrawItem(Point at, int scale) const;
  // The 128 x 88 item box with the item at scale 2; its rectangle.
  Rect2D DrawItemBox(GL_Color colour, Point at) const;
  // The explanation of the item near `at`; nothing for an item without a tooltip key.
  void DrawTooltip(Point at) const;
  // The tooltip's size, at (0, 0); empty for an item without a tooltip key.
  Rect2D GetTooltipRect() const;

  std::string Text;
  int money = 0;
  int repair = 0;
  int power = 0;
  std::string method;
  std::string function;
  std::string lua;
  std::string weapon;
  std::string pilot;
  std::string manual;
  std::vector<std::pair<std::string, int>> rewards;
  std::string structure;
  std::string structure_passive;
  int stock = 1;
  int cores = 0;
  bool purchase = false;
  int people = INT_MAX;
  // The pilot made for `pilot` and the weapon made for `weapon`; copies share them.
  std::shared_ptr<Pilot> pilotObject;
  std::shared_ptr<Skill> weaponObject;
  int xp = 0;
  std::string skill1;
  std::string skill2;
  int grid = 0;
  // The store's undo record of a power purchase: minus the grid power that purchase counted
  // towards the island's power achievement. Not part of the save form, so a reloaded record
  // holds 0.
  int power_gained = 0;
};

// The reward record under the table's key (built by the save text's CreateEffect), or the
// default when the value is missing or (said in the log) no record.
Effect ReadEffect(const LuaTable& table, const std::string& key, const Effect& def);
// The reward records of the list under the key, in traversal order; empty when absent. An entry
// that is no record is skipped and logged.
std::vector<Effect> ReadEffectList(const LuaTable& table, const std::string& key);

// The image and the count beside it, 10 pixels apart, centred together on `centre`; the
// image's top-left corner.
Point DrawIconCount(GL_Color colour, Point centre, const std::string& imageName, int count);
