#pragma once
// A region's mission box with the whole game loaded, on a window (BoardScreenBase) or on a
// recorder (RecordedScreenBase): the map of a new campaign on our first island's incidents, a
// region of its own hosting a mission, its box drawn and opened, clicks on the map.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/settings.h"
#include "campaign/game_map.h"
#include "campaign/incident_region.h"
#include "campaign/island_map.h"
#include "core/engine_link.h"
#include "lua_api/lua_api.h"
#include "script/lua_env.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "support/script_error_log.h"
#include "ui/mouse.h"

// Our tremor mission with two bonus objectives: a box with a difficulty line, two objective
// lines and the environment's warning.
inline constexpr const char* kWarnedMission =
    "BoxTest = setmetatable({ ID = 'BoxTest' }, { __index = Mission_Tremor }) "
    "function BoxTest:GetObjectiveList() return { "
    "BonusObjective('Obj_KillAll', '4', '', 1, REWARD_REP), "
    "BonusObjective('Obj_GridDamage', '4', '', 1, REWARD_REP) } end";

template <class Screen>
class MissionBoxFixture : public Screen {
 protected:
  void SetUpAt(int w, int h) {
    this->OpenGameWithFontStyles(w, h);
    ResetSettings();
    SetMouseMode();
    ResetSoundState();
    Sound().initialised = true;
    GameEventLog::Reset();
    FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);
    EngineLink<ActiveLuaLinks>::Install(&links_);
    srand(5);
    map = std::make_unique<GameMap>();
    map->islandMap.NewCampaign();
    map->islandMap.SetTipCloser(map.get());
    Lua("createIncidents('Corp_Grass', 0)");
    Lua(kWarnedMission);
  }
  void TearDown() override {
    region.reset();
    map.reset();
    links_.SetGame(gActiveLua, nullptr);
    links_.SetBoard(gActiveLua, nullptr);
    gMouse.SetPosition(0, 0);
    ResetSettings();
    SetMouseMode();
    ResetSoundState();
    GameEventLog::Reset();
    Screen::TearDown();
  }
  void Lua(const std::string& text) { ASSERT_EQ(gActiveLua.RunString(text), "") << text; }
  static int Heard(const std::string& sound) {
    const auto it = Sound().requests.find("event:" + sound);
    return it == Sound().requests.end() ? 0 : static_cast<int>(it->second.size());
  }
  static Point Centre(const Rect2D& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }
  IslandMap& Islands() { return map->islandMap; }

  // A region of our first island on its own, hosting `id` (empty: no mission).
  void MakeRegion(const std::string& id) {
    region = std::make_unique<IncidentRegion>();
    region->LoadImages("island_0_2", "Region Two", Point(0, 0), Point(0, 0), 200);
    if (id.empty()) return;
    region->SetMissionId(id);
    testing::internal::CaptureStdout();
    region->SetMission("", "", 1);
    DiscardCapturedStdout();
    region->UpdateObjectives(IncidentRegion::RegionState::REGION_MISSION);
  }
  // One frame of the region's box beside `anchor`.
  void DrawBox(const Rect2D& anchor) {
    this->BeginFrame(this->width_, this->height_);
    region->DrawMissionWindow(anchor);
  }
  // Frames until the opened box stands open.
  void OpenFully(const Rect2D& anchor) {
    region->OpenMissionBox();
    for (int i = 0; i < 120 && region->GetOpenTimer().active; ++i) DrawBox(anchor);
    ASSERT_TRUE(region->IsBoxOpen());
    ASSERT_FALSE(region->GetOpenTimer().active);
    DrawBox(anchor);
  }
  // A point of the screen inside the region's picture, where the island map hovers it.
  Point RegionPoint(const IncidentRegion& r) {
    const Rect2D image = r.GetImageRect();
    const Point nudge = Islands().GetLayoutNudge(Islands().GetIsland());
    for (int y = image.y + image.h / 2; y < image.y + image.h; ++y)
      for (int x = image.x + image.w / 2; x < image.x + image.w; ++x)
        if (r.ContainsPoint(x, y) && r.ContainsPoint(x + 1, y + 1)) {
          const Point at = Islands().IslandToScreen(Point(x + nudge.x, y + nudge.y));
          return Point(at.x + 3, at.y + 3);
        }
    return Point(-1, -1);
  }
  void Frame() {
    this->BeginFrame(this->width_, this->height_);
    map->Draw();
    GameEventLog::EndFrame();
  }
  void ClickAt(Point p) {
    gMouse.SetPosition(p.x, p.y);
    map->OnMouseMove(p.x, p.y);
    map->OnMouseClick(1, 1);
    map->OnMouseClick(2, 1);
  }
  // A new run on island 0, its reveal over.
  void EnterFirstIsland() {
    testing::internal::CaptureStdout();
    map->StartNewGame(Squad({"", "PunchMech", "BulwarkMech", "LobberMech"}, {}));
    DiscardCapturedStdout();
    map->GetIntroTransition().Stop(false);
    Frame();
    ClickAt(Centre(Islands().GetIslandScreenRect(0)));
    for (int i = 0; i < 60 && Islands().IsZooming(); ++i) Frame();
    for (int i = 0; i < 80 && Islands().IsAnimating(); ++i) {
      Islands().Update();
      Frame();
    }
    map->squad.GetCorpWindow().Close();
  }
  IncidentRegion* FirstOffered() {
    for (int i = 0; i < IslandMap::kRegionCount; ++i)
      if (Islands().GetRegion(i)->HasMission()) return Islands().GetRegion(i);
    return nullptr;
  }

  std::unique_ptr<GameMap> map;
  std::unique_ptr<IncidentRegion> region;
  GameLuaLinks links_;
};
