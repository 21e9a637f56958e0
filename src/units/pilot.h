#pragma once
// The person in a mech: a pilot type from the scripts (a global table such as "Pilot_Soldier")
// plus what the run adds to it: a name, experience and a level from 0 to 2, the two level-up
// skills drawn when the pilot is made, an optional special ability with its own power, and
// history counters. Units ask their pilot for abilities and bonuses. Pilots are shared: a unit
// seats one, the squad's storage, the hangar and the profile hold others.

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/colors.h"
#include "core/geometry.h"
#include "render/anim_tracker.h"
#include "render/animation.h"
#include "script/script_records.h"
#include "skills/power_slots.h"
#include "ui/value_bar.h"
#include "units/effect_applier.h"
#include "units/run_end.h"

class ImageData;
class LuaTableWriter;
class LuaTable;

// One band of a damaged portrait drawn shifted sideways: image rows top to bottom - 1.
struct GlitchSlice {
  int top = 0;
  int bottom = 0;
  int xShift = 0;
  GL_Color color = COLOR_WHITE;
};

// The back behind a portrait at `at`, scaled: kind 2 the swirl, others the portrait back; kind 1
// draws its grey picture.
void DrawPortraitBack(Point at, int scale, int kind);
// A section title of the pilot box centred at `at`, with a line on each side, `width` wide.
void DrawSectionHeader(Point at, const std::string& text, int width);

// The 14 level-up skills in table order; each record's index is its position.
std::vector<PilotSkill> BuildPilotSkillTable();
// Draws a record uniformly (random_int) and removes it from the table. The table must not be
// empty.
PilotSkill TakeRandomPilotSkill(std::vector<PilotSkill>& table);

// ---- Names ------------------------------------------------------------------------------------
// A new generated name. Kind: 0 male, 3 Xeno, 4 artificial, any other value female. The name
// pools are rebuilt for `language` (a language index) when they run dry or the language changed;
// a taken name leaves its pool.
std::string GeneratePilotName(int kind, int language);
// The name pools forgotten, as at the program's start: the next generated name builds them.
void ResetPilotNamePools();
// The text without its leading and trailing double quote characters.
std::string StripQuotes(const std::string& text);
// Empties the Xeno first-name pool (a new hangar visit).
void ClearPilotNameCache();
// The names of a text key's text, split at the scripts' region-name separators.
std::vector<std::string> LoadNameList(const std::string& key);
// Fits a name into `width` pixels of the font: mode 1 keeps a name that fits; a name of two or
// more words becomes its first word (mode 2) or last word (other modes); the one word left, when
// too wide, is cut and ends in ".".
std::string ShortenNameToWidth(const std::string& text, int mode, int fontId, int width);
// The same with a measure of the text's width in pixels in place of the font.
std::string ShortenNameToWidth(const std::string& text, int mode, int width,
                               const std::function<int(const std::string&)>& measure);

class Pilot : public EffectApplier {
 public:
  static constexpr int kMaxLevel = 2;

  // A pilot of that type, read from the scripts at once.
  explicit Pilot(const std::string& typeId);
  // Whether the id names a pilot type of the scripts: a global table, other than the globals
  // table, that answers every method a pilot is read through. An id read from a file is checked
  // with it before a pilot is made of it; the empty id stands for "Soldier".
  static bool IsPilotType(const std::string& typeId);

  // ---- Reward effects ------------------------------------------------------------------------
  // Adds the record's experience; every other answer is the neutral one.
  bool ApplyEffect(Effect effect) override { return AddXp(effect.xp); }

  // ---- Identity ------------------------------------------------------------------------------
  // Reads the type: portrait, cost, ability, personality, language, name, voice, power cost,
  // and rolls the level-up skills.
  void LoadDefinition();
  const std::string& GetId() const { return id_; }
  int GetSex() const { return sex_; }
  std::string GetLanguage() const { return language_; }
  std::string GetVoice() const { return voice_; }
  // "Personality_Standard" when the type gives none.
  std::string GetPersonality() const;
  int GetCost() const { return cost_; }
  bool IsArtificial() const { return artificial_; }
  void SetArtificial(bool on) { artificial_ = on; }
  // The id of the unit the pilot sits in; -1 for none.
  void SetMechId(int id) { mechId_ = id; }
  int GetMechId() const { return mechId_; }
  bool IsAssigned() const { return mechId_ != -1; }
  bool HasSpecialSkill() const { return !ability_.empty(); }
  const std::string& GetAbility() const { return ability_; }
  // "Pilot_Pelmar", "Pilot_Drux" and "Pilot_Vortiq".
  bool IsSpecialSpecies() const;
  // The portrait path ("pilots/" + id when the type gives none); its images come with the
  // pilot's presentation.
  void SetPortrait(const std::string& portrait, int flag);
  const std::string& GetPortrait() const { return portrait_; }
  void SetPortraitState(int state) { portraitState_ = state; }
  int GetPortraitState() const { return portraitState_; }

  // ---- Names ---------------------------------------------------------------------------------
  // The name to show: the artificial pilot's text, the text of the name's key, or the name
  // (generated anew when the language changed since the pools were built).
  std::string GetDisplayName();
  std::string GetFittedName(int mode, int fontId, int width);
  // The player's name for the pilot; empty generates one. Ignored for an artificial pilot.
  void SetName(const std::string& text);
  // After a language change: a name the new language cannot show, or one the player did not
  // choose, is taken from the type again or generated.
  void RefreshName(int oldLanguage, int newLanguage);
  const std::string& GetName() const { return name_; }
  const std::string& GetNameId() const { return nameId_; }
  bool IsRenamed() const { return renamed_; }

  // ---- Experience and level ------------------------------------------------------------------
  // True when the level rose. Experience beyond the threshold is not carried.
  bool AddXp(int amount);
  // A reward's experience, drawn by the current corporation's sector, one point at a time.
  void AddSectorXp();
  // The threshold of the current level: "xp_level_1" at level 0, "xp_level_2" above.
  int GetLevelXp() const;
  void ResetXpBar();
  int GetLevel() const { return level_; }
  int GetXp() const { return xpBar_.GetValue(); }
  int GetXpMax() const { return xpBar_.GetMax(); }
  ValueBar GetXpBar() const { return xpBar_; }
  bool IsMaxLevel() const { return xpBar_.IsFull() || level_ == kMaxLevel; }
  bool TakeLevelUp();
  bool HasLeveledUp() const { return levelUp_; }
  int TakeXpGained();

  // ---- Skills and abilities ------------------------------------------------------------------
  // The level-up skills a pilot of that type may draw: the table, only the first four without
  // the setting "new_abilities", less the type's blacklist. An empty id has no blacklist.
  static std::vector<PilotSkill> GetAllowedSkills(const std::string& pilotId);
  // Draws the two level-up skills again; the special ability follows them.
  void RollSkills();
  // The special ability's record from the scripts' "GetSkillInfo".
  PilotSkill GetSkillInfo() const;
  // Slot 0 or 1 takes the allowed skill of that id; an unknown id changes nothing.
  void SetSkill(const std::string& skillId, int slot);
  // The first skill becomes that one and is earned (the console's "skill").
  void ForceFirstSkill(const std::string& skillId);
  std::vector<PilotSkill> GetSkills() const { return skills_; }
  // The id of the skill earned last; empty at level 0.
  std::string GetLastSkillId() const;
  // A powered (or free) special ability of that id, or an earned level-up skill of that id.
  bool HasAbility(const std::string& id) const;
  // 4 with "Popular", else 1.
  int GetPopularFactor() const;
  int GetHealthBonus() const;
  int GetMoveBonus() const;
  int GetGridBonus() const;
  int GetReactorBonus() const;

  // ---- Power of the special ability ----------------------------------------------------------
  bool NeedsPower() const { return powerCost_ > 0; }
  int GetPowerCost() const { return powerCost_; }
  // Hides EffectApplier::GetPower, the grid power that a reward reads from its receiver, which
  // a pilot does not hold: a pilot's power is its slots.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
  PowerSlots GetPower() const { return power_; }
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
  void SetPower(const PowerSlots& slots) { power_ = slots; }
  // The slots as they were; every slot is off afterwards.
  PowerSlots TakePower();
  void ClearPower() { power_.Clear(); }
  void CommitPower() { power_.CommitTemporary(); }

  // ---- History and state ---------------------------------------------------------------------
  void SetKilled(bool on) { killed_ = on; }
  bool IsKilled() const { return killed_; }
  // After a mission. Without skip, a "Survive_Death" pilot pays for its lost mech in
  // experience, and may lose a level.
  void Recover(bool skip);
  void SetStarting(bool on);
  bool IsStartingOrArtificial() const { return starting_ || artificial_; }
  bool IsStarting() const { return starting_; }
  // The pilot travels on from a run that ended so.
  void AddTravel(RunEnd ending);
  int GetTravel() const { return travel_; }
  // How the run the pilot last travelled from ended; none before any travel.
  RunEnd GetLastEnd() const { return lastEnd_; }
  void AddFinalMission();
  int GetFinal() const { return final_; }
  void SetRecruit(bool on) { recruit_ = on; }
  bool IsRecruit() const { return recruit_; }

  // ---- Presentation (pilot_draw.cpp) ---------------------------------------------------------
  // The portrait, then a portrait with its blinks and glares, or glitching while the unit is
  // near death; scaled from the top-left corner `at`.
  void DrawPortrait(Point at, int scale);
  void DrawPortraitAnimated(Point at, int scale, bool swirl);
  // Advances the overlays and the glitch; each animated drawing runs it once.
  void UpdatePortraitAnimation();
  // Four new glitch slices, one per band of 20 rows.
  void RollGlitchSlices();
  // The information box's size (x and y 0), and the box drawn near `at`; `out` gets the box
  // as placed.
  Rect2D GetTooltip(bool compact, bool portrait);
  void DrawInfoBox(Rect2D& out, Point at, bool compact, bool portrait);
  // Text keys of a skill slot (1, 2, or 3 for the special ability); "??" for a slot not
  // earned yet.
  std::string GetSkillName(int slot) const;
  std::string GetSkillDesc(int slot) const;
  // The title and body of a slot's tooltip; both empty when the slot shows none.
  std::pair<std::string, std::string> GetSkillTooltipTexts(int slot) const;
  // Draws the slot's tooltip at `at`; an empty rectangle when it shows none.
  Rect2D GetSkillTooltip(Point at, int slot) const;
  // The experience line, and the experience tooltip under the pointer.
  std::string GetXpText() const;
  void GetXpLabel(Point at) const;
  // "PilotAI", "PilotMax" or "PilotExperience".
  std::string GetXpTooltipKey() const;

  // Pictures loaded by SetPortrait; `portrait` is a placeholder when the path has none.
  ImageData* portrait = nullptr;
  ImageData* portrait2 = nullptr;  // the damaged picture
  ImageData* portraitBlink = nullptr;
  ImageData* portraitGlare = nullptr;
  Animation blinkAnim{"Pilot_Blink"};  // the running blink, look or glare
  AnimTracker blinkTimer{5.0f, true};
  AnimTracker glareTimer{8.0f, true};
  AnimTracker glitchTimer{0.2f, false};
  std::vector<GlitchSlice> glitchSlices;
  int glitchCount = 0;
  int glitchBurst = 0;
  int glitchShift = 0;

  // The pilot and enemy placeholders, the portrait back and the swirl back, loaded by the first
  // SetPortrait.
  static std::array<ImageData*, 4> sharedPortraits;
  static void LoadSharedPortraits();

  // ---- Saving --------------------------------------------------------------------------------
  // Appends the pilot record to the table the caller opened.
  void Save(LuaTableWriter& writer) const;
  // Fills a pilot just made from the record's "id".
  void Load(const LuaTable& table);

 private:
  std::string portrait_;
  int portraitFlag_ = 0;
  std::string name_;
  ValueBar xpBar_;
  bool killed_ = false;
  int level_ = 0;
  std::string ability_;
  std::string id_;
  bool artificial_ = false;
  std::string personality_;
  std::string language_;
  bool levelUp_ = false;
  int sex_ = 2;
  std::vector<PilotSkill> skills_;  // 0 and 1 the level-up skills, 2 the special ability
  int xpGained_ = 0;
  int mechId_ = -1;
  int cost_ = 0;
  int portraitState_ = 0;
  PowerSlots power_{1};
  int powerCost_ = 0;
  std::string voice_;
  bool starting_ = false;
  int travel_ = 0;
  RunEnd lastEnd_ = RunEnd::kNone;
  int final_ = 0;
  bool recruit_ = false;
  std::string nameId_;
  bool renamed_ = false;
};
