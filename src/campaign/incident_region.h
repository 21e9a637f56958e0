#pragma once
// One region of the open island: it hosts one mission at a time and stands in one of four
// states (empty, mission offered, secured, lost). The island map creates eight of them per
// island (and one for the final mission on the volcano), lays them out, offers their missions,
// records the results and saves them in the run's RegionData block.
// Stand-in: the island region's map overlay (its picture, traced outline, label, objective
// icons, alert text and ping ring) is not drawn yet; this keeps the model, its states, its save
// entries and the mission box's least form (below).

#include <memory>
#include <string>
#include <vector>

#include "battle_ui/rep_obj.h"
#include "core/point.h"

class BoardPlayer;
class LuaTable;
class LuaTableWriter;

class IncidentRegion {
 public:
  enum RegionState { REGION_EMPTY = 0, REGION_MISSION = 1, REGION_SECURED = 2, REGION_LOST = 3 };

  IncidentRegion();
  virtual ~IncidentRegion();
  IncidentRegion(const IncidentRegion&) = delete;
  IncidentRegion& operator=(const IncidentRegion&) = delete;

  // Builds the mission (sounds suppressed meanwhile); an empty id keeps the id given before.
  void SetMission(const std::string& id, const std::string& mapName, int sector);
  void SetMissionId(const std::string& id) { missionId = id; }
  // A change to secured or lost shows its alert unless quiet.
  void SetState(int newState, bool quiet);
  // Copies the list, then 1 secures the region and any other result loses it.
  void RecordMissionResult(int result, const std::vector<RepObj>& list);
  void MissionSecured();
  void MissionLost();
  // The offered mission; null unless a mission is offered.
  BoardPlayer* GetMission() const;
  bool HasMission() const { return state == REGION_MISSION; }
  bool IsEmpty() const { return state == REGION_EMPTY; }
  void SetName(const std::string& text) { name = text; }
  void LoadImages(const std::string& base, const std::string& displayName, Point at,
                  Point labelOffset, int labelWidth);
  // The volcano's region: its pictures and the "Region_Volcanic_Hive" name.
  void SetupFinalRegion(Point at);
  // Once in the region's life: "/ui/map/map_ping_small".
  void Ping();

  // Writes the region's entries into the writer's open table.
  void Save(LuaTableWriter& writer);
  // The name and the objectives.
  void Load(const LuaTable& table);
  // The mission id, the state and, for an offered mission, its battle.
  void LoadMission(const LuaTable& table);

  // Stand-in: the mission box (the region's briefing window on the island map) keeps only
  // whether it is open and whether its start button was pressed; nothing is drawn or timed.
  void OpenMissionBox();
  void CloseMissionBox() {
    boxOpen = false;
    startRequested = false;
  }
  void ResetMissionBox() { CloseMissionBox(); }
  void RequestStart() {
    if (boxOpen) startRequested = true;
  }
  bool IsStartReady() const { return boxOpen && startRequested; }
  bool IsBoxActive() const { return boxOpen; }
  void DrawMissionWindow() {}

  int GetState() const { return state; }
  const std::string& GetMissionId() const { return missionId; }
  const std::string& GetName() const { return name; }
  const std::vector<RepObj>& GetObjectives() const { return objectives; }
  const std::string& GetImageBase() const { return imageBase; }
  Point GetOrigin() const { return origin; }
  Point GetLabelOffset() const { return labelOffset; }
  int GetLabelWidth() const { return labelWidth; }
  bool IsFinal() const { return isFinal; }
  bool IsPinged() const { return pinged; }
  // The alert key last shown ("Alert_Secured", "Alert_Lost"); empty for none.
  const std::string& GetAlertKey() const { return alertKey; }

 private:
  std::string missionId;
  std::string name;
  std::string imageBase;
  std::string ceoLine;
  Point origin{0, 0};
  Point labelOffset{0, 0};
  int labelWidth = 1000;
  int state = REGION_EMPTY;
  bool isFinal = false;
  bool pinged = false;
  bool boxOpen = false;
  bool startRequested = false;
  std::string alertKey;
  std::vector<RepObj> objectives;
  std::unique_ptr<BoardPlayer> mission;
};
