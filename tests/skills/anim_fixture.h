#pragma once
// Weapon animation tests: the game's scripts loaded (tuning values, emitter tables, ANIMS), a
// recording board with the real screen projection, frames of 1/32 s stepped by hand, sounds
// captured from the sound queue's log and draws from the draw recorder.

#include <GL/glew.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/frame_timer.h"
#include "core/engine_link.h"
#include "render/animation.h"
#include "render/draw_recorder.h"
#include "render/gl_layer.h"
#include "render/resource_control.h"
#include "skill_fixture.h"
#include "skills/space_damage.h"
#include "sound/sound_state.h"
#include "ui/gamepad.h"

// Everything the animations do to the board, one line per call in order: "step (x, y) damage",
// "damage (x, y) amount", "pod (x, y)".
class AnimTarget : public FakeTarget {
 public:
  void DamageSpace(Point p, int amount) override {
    calls.push_back("damage " + p.GetString() + " " + std::to_string(amount));
  }
  void DamageSpace(const SpaceDamage& d) override {
    steps.push_back(d);
    calls.push_back("step " + d.loc.GetString() + " " + std::to_string(d.iDamage));
  }
  void AddPod(Point p) override { calls.push_back("pod " + p.GetString()); }
  bool IsBlocked(Point p, int) const override { return !IsValid(p) || blocked.count({p.x, p.y}); }
  Point TileToPixel(Point p) const override {
    return Point((p.x - p.y) * 28 + 256 + static_cast<int>(shift.x),
                 (p.x + p.y) * 21 + 22 + static_cast<int>(shift.y));
  }
  PointF TileToPixelF(PointF p) const override {
    return PointF((p.x - p.y) * 28.0f + 256.0f + shift.x, (p.x + p.y) * 21.0f + 22.0f + shift.y);
  }
  // Moves the whole board on the screen (a shake, a slide).
  PointF shift{0.0f, 0.0f};

  std::vector<std::string> calls;
  std::vector<SpaceDamage> steps;
  std::set<std::pair<int, int>> blocked;
};

class AnimTest : public SkillTest {
 protected:
  static constexpr float kFrame = 0.03125f;  // seconds per test frame
  static constexpr float kTicks = 0.5f;      // the same frame in ticks of 1/16 s

  void SetUp() override {
    SkillTest::SetUp();
    FrameTimer::Reset();
    FrameTimer::UpdateAt(1000.0, 1000.0);
    ResetSoundState();
    Sound().initialised = true;
    GL_SetTextureTarget(GL_TEXTURE_2D);
  }
  void TearDown() override {
    ResetSoundState();
    FrameTimer::Reset();
    SkillTest::TearDown();
  }

  static ImageData* AddImage(const std::string& name, int w, int h) {
    static unsigned id = 900;
    return gResourceControl.AddImage("img/" + name, ++id, w, h);
  }
  static std::vector<std::string> Sounds() { return Sound().debugLog; }
  static void ClearSounds() { Sound().debugLog.clear(); }

  static float Value(const std::string& name) { return GetValue(name); }

  // A step of the given projectile kind from `from` to `to`.
  static SpaceDamage Step(int kind, Point from, Point to, const std::string& art, int damage) {
    SpaceDamage d(to, damage);
    d.iProjectileKind = kind;
    d.piSource = from;
    d.sProjectileArt = art;
    d.fDelay = PROJ_DELAY;
    return d;
  }

  AnimTarget target;
};
