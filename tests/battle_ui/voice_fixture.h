#pragma once
// The radio popup tests: the widget fixture (hand-made fonts, recorded draws, sounds in the
// sound system's request log) with the game's classes and scripts, texts that are their keys,
// frames of exactly 0.01 s, and a holder of units made on demand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/settings.h"
#include "battle_ui/voice_box.h"
#include "battle_ui/voice_popups.h"
#include "board/pawn_holder.h"
#include "core/constants.h"
#include "lua_api/lua_api.h"
#include "render/animation.h"
#include "support/basic_lua.h"
#include "text/synthetic_font.h"
#include "ui/widget_fixture.h"
#include "units/pawn.h"
#include "units/pilot.h"

// Units by id, with a text width of its own when set.
class FakeHolder : public PawnHolder {
 public:
  Pawn* GetPawn(int id) const override {
    for (const auto& unit : units)
      if (unit->GetId() == id) return unit.get();
    return nullptr;
  }
  int GetVoiceWidth(int id) const override { return width ? width : PawnHolder::GetVoiceWidth(id); }

  // A mech with a seated pilot of that type.
  Pawn* AddMech(const std::string& pilotType) {
    units.push_back(std::make_unique<Pawn>("PunchMech", TEAM_PLAYER));
    Pawn* mech = units.back().get();
    mech->SetMech();
    mech->SetPilot(std::make_shared<Pilot>(pilotType));
    return mech;
  }

  std::vector<std::unique_ptr<Pawn>> units;
  int width = 0;
};

class VoiceTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    InstallLuaBindings();
    testing::internal::CaptureStdout();
    const bool failed = StartFreshLua();
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(failed) << log << gActiveLua.GetError();
    Lua("function GetText(key) return key end function GetDialogText(key) return key end");
    g_FontControl.fonts[10] = MakeSyntheticFont();
    // The speaker's name plate measures with the tooltips' text style: the hand-made font.
    g_FontControl.styleCache["TooltipText"] = StyleInfo("classic", 10);
    ClearAnimDefCache();
    ClearVoiceQueue();
    VoicePopupsSuppressed = false;
    SetSetting("hidebarks", 0);
    FrameTimer::Reset();
    FrameTimer::UpdateAt(10.0, 10.0);  // every frame 0.01 s
  }
  void TearDown() override {
    ClearVoiceQueue();
    VoicePopupsSuppressed = false;
    SetSetting("hidebarks", 0);
    holder.units.clear();
    g_FontControl.ClearStyleCache();
    FrameTimer::Reset();
    WidgetTest::TearDown();
  }

  static VoicePopup Line(const std::string& text, int pawn) {
    VoicePopup line;
    line.text = line.nativeText = text;
    line.pawn = pawn;
    return line;
  }

  // Updates until the box is quiet (at most `limit` frames); the number of frames it was active.
  static int RunOut(VoiceBox& box, int limit = 2000) {
    int frames = 0;
    while (box.IsActive() && frames < limit) {
      box.Update();
      ++frames;
    }
    return frames;
  }

  static bool PlayedSound(const std::string& name) {
    for (const std::string& path : Played())
      if (path.find(name) != std::string::npos) return true;
    return false;
  }

  FakeHolder holder;
};
