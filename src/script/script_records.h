#pragma once
// The small records that the scripts and the program exchange (their Lua classes are registered
// by the game's environment): ordered lists with 1-based script accessors, and plain values
// whose fields keep their defaults unless a script or the program sets them. Copying a record
// copies every field.

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/point.h"

// An ordered list as the scripts use it: positions run from 1 to size(). A position outside
// that range, or back() of an empty list, throws std::out_of_range (a Lua error for a script)
// and changes nothing.
template <typename T>
class ScriptList {
 public:
  std::vector<T> items;

  ScriptList() = default;
  ScriptList(std::initializer_list<T> values) : items(values) {}

  size_t size() const { return items.size(); }
  bool empty() const { return items.empty(); }
  void push_back(const T& value) { items.push_back(value); }
  T index(int position) const { return items[Offset(position)]; }
  T back() const {
    if (items.empty()) throw std::out_of_range("back of an empty list");
    return items.back();
  }
  void erase(int position) { items.erase(items.begin() + Offset(position)); }

  // Native code reads the list as a vector, from 0.
  const T& front() const { return items.front(); }
  void clear() { items.clear(); }
  const T& operator[](size_t i) const { return items[i]; }
  T& operator[](size_t i) { return items[i]; }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  bool operator==(const ScriptList& other) const = default;

 private:
  size_t Offset(int position) const {
    if (position < 1 || static_cast<size_t>(position) > size())
      throw std::out_of_range("list position " + std::to_string(position) + " outside 1.." +
                              std::to_string(size()));
    return static_cast<size_t>(position - 1);
  }
};

using PointList = ScriptList<Point>;
using IntList = ScriptList<int>;
using UIntList = ScriptList<unsigned>;

// A key of a tooltip: a type and a value, valid when both are set.
struct TipData {
  std::string type;
  std::string value;

  TipData() = default;
  TipData(std::string t, std::string v) : type(std::move(t)), value(std::move(v)) {}
  bool IsValid() const { return !type.empty() && !value.empty(); }
};

// What a campaign event's choice asks of the squad: a stat at a level, either as a hard
// requirement (`required`: the choice is hidden unless the stat reaches the level) or as a chance
// test (stat / level). `passed` and `percentage` are the dialog's results, not seen by scripts.
struct Requirement {
  std::string skill;
  int level = 1;
  bool passed = false;
  bool required = false;
  // The best chance found so far, in whole percent.
  int percentage = 0;
  std::string Text;

  // Takes one stat value: a hard requirement passes once the value reaches the level; a chance
  // test whose chance rose records it and draws again. A level of 0 or below is always met.
  void Test(int value);
};

// One pilot skill: a level-up skill of the table of 14 or a pilot's special ability. The
// strings are text keys; the numbers are what the skill adds to its unit and squad.
struct PilotSkill {
  std::string id;         // "Health", "Move", ...; empty for a special ability from the scripts
  std::string shortName;  // key of the short name
  std::string name;
  std::string desc;
  int health = 0;
  int reactor = 0;
  int grid = 0;
  int move = 0;
  int index = 0;  // position in the level-up table; the save keys "skill1" and "skill2"

  PilotSkill() = default;
  PilotSkill(std::string n, std::string d) : name(std::move(n)), desc(std::move(d)) {}
};

struct Cost {
  int money = 0;
  int bones = 0;

  Cost() = default;
  explicit Cost(int m, int b = 0) : money(m), bones(b) {}
};

struct PilotInfo {
  std::string type;
  std::string name;
  int xp = 0;
  int skill1 = 0;
  int skill2 = 0;

  PilotInfo(std::string t, std::string n, int x, int s1, int s2)
      : type(std::move(t)), name(std::move(n)), xp(x), skill1(s1), skill2(s2) {}
};

// The layout of an island region: two points and a number.
struct RegionInfo {
  Point first;
  Point second{0, 0};
  int value = 1000;

  explicit RegionInfo(Point a) : first(a) {}
  RegionInfo(Point a, Point b, int v) : first(a), second(b), value(v) {}
};

// A voice line's event, as the program hands it to the scripts' TriggerVoiceEvent.
struct VoiceEvent {
  std::string id;
  int pawn1 = -1;
  int pawn2 = -1;

  VoiceEvent(std::string i, int p1, int p2) : id(std::move(i)), pawn1(p1), pawn2(p2) {}
};

class ImageData;
class Pawn;

// A radio line that a script queues (GameMap:AddVoicePopup): where its box stands ((0, 0): the
// owner's place), the speaker's portrait and unit (neither owned; filled in when a box takes
// the line), the text in the speaker's language and in the player's, where the radio mark plays
// ((-1, -1): none), the speaker (a unit id up to 999, a CEO from 2000, -1 none), the name under
// the portrait, whether the speaker leaves through time travel, and the language of nativeText
// (0: the game's).
struct VoicePopup {
  Point position{0, 0};
  ImageData* portrait = nullptr;
  Pawn* unit = nullptr;
  std::string nativeText;
  std::string text;
  Point radioPoint{-1, -1};
  int pawn = -1;
  std::string name;
  bool timetravel = false;
  int nativeLanguage = 0;
};

// A controller rumble, as the scripts' GetRumble gives it.
struct JoyRumble {
  float mag = 0.0f;
  int length = 0;

  JoyRumble() = default;
  JoyRumble(float m, int l) : mag(m), length(l) {}
};
