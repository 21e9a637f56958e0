/*
 * Plays sprite sheet animations that scripts define in ANIMS. LoadAnimDef reads and caches an
 * entry, and an Animation works on its own copy, timing one frame at a time with its tracker.
 * Update uses the tracker's done flag to move the frame index on and counts down the hold; Draw
 * turns the index and the row into texture coordinates. A run that does not loop ends by leaving
 * the index out of range, which stops both updating and drawing once no hold is left.
 */
#include "render/animation.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <unordered_map>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "render/gl_blit.h"
#include "render/gl_layer.h"
#include "render/gl_stacks.h"
#include "render/resource_control.h"
#include "render/sound_hook.h"
#include "script/lua_table.h"

namespace {

std::unordered_map<std::string, AnimDef> gAnimDefCache;

// "NumFrames" and "Height" divide the sheet: a value below 1 would divide by zero.
int ReadDivisor(const LuaTable& entry, const std::string& animName, const std::string& key) {
  // A missing key gives 1 without a message; only a value that is present and too low is logged.
  const int value = entry.GetInt(key, 1);
  if (value >= 1) return value;
  printf("Animation %s: %s is %d, using 1\n", animName.c_str(), key.c_str(), value);
  return 1;
}

}  // namespace

AnimDef LoadAnimDef(const std::string& name, bool force) {
  if (name.empty()) return AnimDef();
  if (!force) {
    auto cached = gAnimDefCache.find(name);
    if (cached != gAnimDefCache.end()) return cached->second;
  }

  LuaTable anims("ANIMS");
  if (!anims.Exists(name)) return AnimDef();
  const LuaTable entry = anims.GetTable(name);

  // The keys are read in this order on purpose: the image must be known before the divisors.
  AnimDef def;
  def.frameTime = entry.GetFloat("Time", 1.0f);
  def.imageName = entry.GetString("Image", std::string());
  def.image = gResourceControl.GetImage(def.imageName);
  if (def.image && def.image->texture) {
    def.textureWidth = def.image->texture->width;
    def.textureHeight = def.image->texture->height;
  }
  def.frameCount = ReadDivisor(entry, name, "NumFrames");
  def.rowCount = ReadDivisor(entry, name, "Height");
  // Without a loaded texture both sizes are still 0, and so are the frame's.
  def.frameHeight = def.textureHeight / def.rowCount;
  def.frameWidth = def.textureWidth / def.frameCount;
  def.pos.x = entry.GetInt("PosX", 0);
  def.pos.y = entry.GetInt("PosY", 0);
  def.loop = entry.GetBool("Loop", false);
  def.sound = entry.GetString("Sound", std::string());
  def.layer = entry.GetInt("Layer", 1);
  def.lengths = entry.GetFloatList("Lengths");
  def.frames = entry.GetIntList("Frames");
  // Replaces the count only after the frame width was cut from "NumFrames". A sheet 200 wide with
  // NumFrames 4 and six entries in "Frames" has frames 50 wide and plays six of them.
  if (!def.frames.empty()) def.frameCount = static_cast<int>(def.frames.size());

  // An entry without an image is cached too; a name missing from ANIMS is looked up again on each
  // call.
  gAnimDefCache[name] = def;
  return def;
}

void ClearAnimDefCache() { gAnimDefCache.clear(); }

Animation::Animation() { tracker.active = true; }

Animation::Animation(const std::string& animName) : name(animName) {
  tracker.active = true;
  if (name.empty()) return;
  // Has to be cleared first, because Load returns at once on an invalid animation.
  invalid = false;
  Load(false);
}

void Animation::Load(bool force) {
  if (invalid) return;
  def = LoadAnimDef(name, force);
  if (def.imageName.empty()) {
    invalid = true;
    return;
  }
  position = def.pos;
  // The tracker itself loops so that it stays active past the end of a frame; whether the
  // animation repeats is decided by def.loop in Update.
  tracker = AnimTracker(def.frameTime, true);
  tracker.time = std::min(0.0f, def.frameTime);
  tracker.active = true;
  Start(true);
}

void Animation::Start(bool restart) {
  if (invalid) return;
  Begin(0, def.lengths.empty() ? def.frameTime : def.lengths.front(), restart, false);
}

void Animation::StartBackwards(bool restart) {
  if (invalid) return;
  // The last frame's own length is used only when "Lengths" reaches that far; a shorter list falls
  // back to the common frame time.
  const bool hasLength = !def.lengths.empty() && def.frameCount > 0 &&
                         def.frameCount <= static_cast<int>(def.lengths.size());
  Begin(def.frameCount - 1, hasLength ? def.lengths[def.frameCount - 1] : def.frameTime, restart,
        true);
}

void Animation::Begin(int firstFrame, float duration, bool restart, bool runBackwards) {
  frame = firstFrame;
  tracker.duration = duration;
  tracker.active = true;
  tracker.reverse = false;
  tracker.done = false;
  if (restart) {
    tracker.time = std::min(0.0f, tracker.duration);
    holdLeft = 0.0f;
  } else {
    // Without a restart the elapsed time carries over, cut to the new frame's duration, and a
    // running hold goes on.
    tracker.time = std::max(0.0f, std::min(tracker.time, tracker.duration));
  }
  backwards = runBackwards;
}

bool Animation::Finished() const {
  // A forward run ends at frameCount and a backward one at -1.
  return (frame < 0 || frame >= def.frameCount) && holdLeft <= 0.0f;
}

void Animation::RestartTrackerForFrame() {
  const bool hasLength = frame >= 0 && frame < static_cast<int>(def.lengths.size());
  tracker.duration = hasLength ? def.lengths[frame] : def.frameTime;
  tracker.done = false;
  tracker.active = true;
  tracker.reverse = false;
  // Any overshoot of the previous frame is dropped here, so one Update moves on by at most one
  // frame even after a long step.
  tracker.time = std::min(0.0f, tracker.duration);
}

void Animation::Update() {
  if (invalid || Finished()) return;

  // Each new frame starts at time 0, so progress 0 on the first frame of a pass marks its start.
  // This has to be read before the tracker moves.
  if (tracker.active && tracker.GetProgress(-1.0f) == 0.0f && !def.sound.empty()) {
    const int firstOfPass = backwards ? def.frameCount - 1 : 0;
    if (frame == firstOfPass) PlayRenderSound(def.sound, "", -1);
  }

  tracker.Update();
  if (tracker.ConsumeDone()) {
    // The hold starts when the last frame ends.
    if (hold != 0.0f && holdLeft == 0.0f && frame == def.frameCount - 1) holdLeft = hold;
  } else if (!(holdLeft > 0.0f)) {
    // In mid-frame with no hold there is nothing more to do. A running hold falls through instead,
    // so its countdown goes on without a new done flag.
    return;
  }

  if (holdLeft > 0.0f) {
    holdLeft -= FrameTimer::GetDelta();
    if (holdLeft > 0.0f) return;
  }

  frame += backwards ? -1 : 1;
  // With 4 frames, a loop turns 4 into 0 and, backwards, -1 into 3. Without a loop the index stays
  // outside, which Finished reads as the end.
  if (def.loop) {
    if (frame >= def.frameCount) frame = 0;
    if (frame < 0) frame = def.frameCount - 1;
    // The countdown usually ends slightly below 0, and a hold starts only from exactly 0, so
    // without this reset the next pass would not hold.
    holdLeft = 0.0f;
  }
  RestartTrackerForFrame();
}

void Animation::Draw(bool outline, GL_Color drawColour) {
  if (invalid || Finished()) return;

  if (drawColour.r == COLOR_WHITE.r && drawColour.g == COLOR_WHITE.g &&
      drawColour.b == COLOR_WHITE.b) {
    drawColour = drawColour.Normalize();
  }

  // Scripts reloaded: the definition may have changed.
  if (GameEventLog::IsEvent(GameEvent::ScriptsReloaded)) {
    // Replaces the whole definition, so a row or image set by the owner is lost, the position
    // returns to the script's, and play restarts at frame 0.
    Load(true);
    if (invalid) return;
  }
  if (!def.image) return;
  const Texture* tex = outline ? def.image->outlineTexture : def.image->GetDrawTexture();
  // An image without an outline variant has nothing to draw for it.
  if (!tex) return;

  if (centred) {
    GL_PushMatrix();
    // Shifts by half a frame, scaled, so that the position marks the centre. The matrix is popped
    // at the end, and no return may come in between.
    GL_Translate(-static_cast<float>(def.frameWidth / 2) * scale,
                 -static_cast<float>(def.frameHeight / 2) * scale, 0.0f);
  }

  // An index beyond the "Frames" list is used as the sheet frame directly.
  const bool mapped = !def.frames.empty() && frame < static_cast<int>(def.frames.size());
  const int sheetFrame = mapped ? def.frames[frame] : frame;

  float alpha = drawColour.a;
  // With a hold of 2 seconds and 0.5 left, the frame is drawn at a quarter of its alpha.
  if (holdLeft > 0.0f) alpha *= std::max(holdLeft / hold, 0.0f);

  const float x = static_cast<float>(sheetFrame * def.frameWidth);
  const float width = static_cast<float>(def.frameWidth);
  const float height = static_cast<float>(def.frameHeight);
  // A sheet that has since been replaced by one of another height is read from its top.
  const float yOffset = tex->height == def.textureHeight
                            ? static_cast<float>((def.rowCount - 1 - def.row) * def.frameHeight)
                            : 0.0f;
  const float h = static_cast<float>(tex->height);

  float s0, s1, t0, t1;
  // This target takes coordinates from 0 to 1, the other branch takes texels. In a sheet 120 high
  // with 3 rows, row 0 has yOffset 80, so t runs from 0 to 1/3 here and from 0 to 40 there.
  if (GL_GetTextureTarget() == GL_TEXTURE_2D) {
    const float w = static_cast<float>(def.textureWidth);
    s0 = x / w;
    s1 = (x + width) / w;
    t0 = 1.0f - (yOffset + height) / h;
    t1 = 1.0f - yOffset / h;
  } else {
    s0 = x;
    s1 = x + width;
    t0 = h - (yOffset + height);
    t1 = h - yOffset;
  }

  GL_LowBlitImage(tex, flip, static_cast<float>(position.x), static_cast<float>(position.y),
                  width * scale, height * scale, s0, s1, t0, t1, alpha, drawColour);

  if (centred) GL_PopMatrix();
}

void Animation::UpdateAndDraw(GL_Color drawColour) {
  Update();
  Draw(false, drawColour);
}

void Animation::DrawAlpha(float alpha) { Draw(false, COLOR_WHITE.WithAlpha(alpha)); }

void Animation::DrawFrame(int n, Point at) {
  const int savedFrame = frame;
  const Point savedPosition = position;
  const float savedHold = holdLeft;
  // The outer max makes an empty definition give frame 0 instead of -1.
  frame = std::max(0, std::min(n, def.frameCount - 1));
  position = at;
  // Without this a running hold would fade the requested frame. The index is in range as well, so
  // a finished animation can still be drawn this way.
  holdLeft = 0.0f;
  Draw(false, COLOR_WHITE);
  frame = savedFrame;
  position = savedPosition;
  holdLeft = savedHold;
}

void Animation::DrawFrame(int n) { DrawFrame(n, position); }

void Animation::DrawOutlineFrame(int n, GL_Color drawColour) {
  frame = std::max(0, std::min(n, def.frameCount - 1));
  Draw(true, drawColour);
}

bool Animation::IsDone() const {
  if (invalid) return true;
  if (frame >= 0 && frame < def.frameCount) return false;
  return holdLeft <= 0.0f;
}

float Animation::GetAlpha() const {
  if (holdLeft > 0.0f) return std::max(holdLeft / hold, 0.0f);
  if (!invalid && frame >= 0 && frame < def.frameCount) return 1.0f;
  return hold > 0.0f ? 0.0f : 1.0f;
}

float Animation::GetProgress() const {
  if (def.frameCount <= 0) return 0.0f;
  // Frame 2 of 4, half played, gives 2.5 / 4 = 0.625.
  return (static_cast<float>(frame) + tracker.GetProgress(-1.0f)) /
         static_cast<float>(def.frameCount);
}

// Brings a finished animation back into range, so it plays on from there. The tracker keeps its
// time and duration.
void Animation::SetFrame(int n) { frame = std::max(std::min(n, def.frameCount - 1), 0); }

void Animation::SetDelay(float seconds) {
  hold = seconds;
  holdLeft = 0.0f;
}

bool Animation::SetRow(int r) {
  if (r == def.row || r >= def.rowCount) return false;
  def.row = r;
  return true;
}

void Animation::SetImage(ImageData* image) {
  if (image == def.image) return;
  def.image = image;
  if (image && image->texture) {
    // The frame size stays as it was. The new height is stored because Draw applies the row offset
    // only when it equals the drawn texture's height.
    def.textureWidth = image->texture->width;
    def.textureHeight = image->texture->height;
  }
}
