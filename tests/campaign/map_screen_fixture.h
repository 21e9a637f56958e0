#pragma once
// The campaign map with the whole game loaded, on a window (BoardScreenBase) or on a recorder
// (RecordedScreenBase): a new campaign's map, its sounds, clicks and screen sizes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "campaign/game_map.h"
#include "campaign/island_map.h"
#include "core/engine_link.h"
#include "lua_api/lua_api.h"
#include "script/lua_env.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"

template <class Screen>
class MapScreenFixture : public Screen {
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
  }
  void TearDown() override {
    map.reset();
    links_.SetGame(gActiveLua, nullptr);
    links_.SetBoard(gActiveLua, nullptr);
    gGamepad.UpdateStick(0, 0);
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
  // A new screen size in UI units.
  static void Resize(int w, int h) {
    StoreWindowSize(Point(w, h));
    StoreRenderSize(Point(w, h));
  }
  static Point Centre(const Rect2D& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }
  IslandMap& Islands() { return map->islandMap; }
  // Frames of the map screen until the camera stands still.
  void SettleCamera() {
    for (int i = 0; i < 60 && Islands().IsZooming(); ++i) Frame();
  }
  void Frame() {
    this->BeginFrame(this->width_, this->height_);
    map->Draw();
    GameEventLog::EndFrame();
  }
  // A click with the mouse at a point.
  void ClickAt(Point p) {
    gMouse.SetPosition(p.x, p.y);
    map->OnMouseMove(p.x, p.y);
    map->OnMouseClick(1, 1);
    map->OnMouseClick(2, 1);
  }
  // Into island 0 with a click, the camera settled and the reveal over.
  void EnterFirstIsland() {
    Frame();
    ClickAt(Centre(Islands().GetIslandScreenRect(0)));
    SettleCamera();
    for (int i = 0; i < 80 && Islands().IsAnimating(); ++i) {
      Islands().Update();
      Frame();
    }
  }

  std::unique_ptr<GameMap> map;
  GameLuaLinks links_;
};
