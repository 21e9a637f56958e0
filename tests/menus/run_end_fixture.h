#pragma once
// What the run-end screen and ending tests share: the widget tests' recorder and fonts, a clock
// the test moves by hand (1/32 s a frame), scripts that answer pilots of our own making (a
// name and a sex value each), and "GetText" that shows its arguments after the key.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "menus/main_menu.h"
#include "profiles/profile_store.h"
#include "render/draw_recorder.h"
#include "sound/sound_state.h"
#include "ui/widget_fixture.h"
#include "units/pilot.h"

class RunEndTest : public WidgetTest {
 protected:
  // The panel shows the pilots' skills and prints in the named styles.
  bool WithProgramTypes() const override { return true; }
  void SetUp() override {
    WidgetTest::SetUp();
    FrameTimer::Reset();
    // The pilots are named by the test's scripts: names an earlier test generated in another
    // language would stand in for them.
    ResetPilotNamePools();
    // The player's profile: without one the main menu opens the profile selector over the run.
    ResetProfileStore();
    CreateProfile("Alpha", true);
    g_FontControl.styleCache["TooltipText"] = StyleInfo("classic", 12);
    g_FontControl.styleCache["TooltipTitle"] = StyleInfo("classic", 13);
    Lua(R"lua(
      function GetText(key, a, b, c)
        if a ~= nil and a ~= "" then return key .. "(" .. a .. "," .. b .. "," .. c .. ")" end
        return key
      end
      function IsText(key) return false end
      function GetValue(name) return 25 end
      function CallMethod(obj, method, ...)
        local o = _G[obj]
        return o[method](o, ...)
      end
      PilotBase = {
        GetPortrait = function(self) return "" end,
        GetCost = function(self) return 0 end,
        GetSkill = function(self) return "" end,
        GetPersonality = function(self) return "" end,
        GetLanguage = function(self) return "" end,
        GetSex = function(self) return self.sex end,
        GetName = function(self) return self.name end,
        GetVoice = function(self) return "" end,
        GetPowerCost = function(self) return 0 end,
        GetBlacklist = function(self) return {} end,
      }
      function MakePilot(id, name, sex)
        _G[id] = setmetatable({ name = name, sex = sex }, { __index = PilotBase })
      end
    )lua");
  }
  void TearDown() override {
    FrameTimer::Reset();
    ResetProfileStore();
    WidgetTest::TearDown();
  }

  // A pilot of its own type with that name and sex value, sitting in a mech.
  std::shared_ptr<Pilot> MakePilot(const std::string& name, int sex = 0, bool artificial = false) {
    const std::string id = "TestPilot_" + std::to_string(++pilots_);
    Lua("MakePilot('" + id + "', '" + name + "', " + std::to_string(sex) + ")");
    auto pilot = std::make_shared<Pilot>(id);
    pilot->SetArtificial(artificial);
    pilot->SetMechId(pilots_);
    return pilot;
  }
  std::vector<std::shared_ptr<Pilot>> MakePilots(int count) {
    std::vector<std::shared_ptr<Pilot>> out;
    for (int i = 0; i < count; ++i) out.push_back(MakePilot("P" + std::to_string(i)));
    return out;
  }

  // The sounds so far are forgotten.
  static void ForgetSounds() {
    ResetSoundState();
    Sound().initialised = true;
  }
  // One frame of 1/32 s.
  void Tick() {
    clock_ += 1000.0 / 32.0;
    FrameTimer::UpdateAt(clock_, clock_);
  }
  // Frames until that many seconds have passed.
  void Run(float seconds, const std::function<void()>& frame) {
    const int frames = static_cast<int>(seconds * 32.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      Tick();
      frame();
    }
  }
  double clock_ = 0.0;
  int pilots_ = 0;
};
