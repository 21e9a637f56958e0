#pragma once
// Sprite animations: frame sequences cut from one sheet image. The scripts define them in the
// global table ANIMS by name; an Animation is a value object holding a copy of its definition,
// a tracker that times the current frame, and its drawing options. Definitions are read from
// Lua once per name and kept in a cache until the scripts are loaded again.

#include <string>
#include <vector>

#include "core/colors.h"
#include "core/point.h"
#include "render/anim_tracker.h"

class ImageData;

// One ANIMS entry as read.
struct AnimDef {
  std::string imageName;  // "Image"
  ImageData* image = nullptr;
  int frameCount = 0;    // frames per row ("NumFrames"), or the length of "Frames"
  int textureWidth = 0;  // the sheet's size when the entry was read
  int textureHeight = 0;
  int row = 0;  // sheet row drawn
  int frameWidth = 0;
  int frameHeight = 0;
  int rowCount = 1;        // "Height"
  std::string sound;       // played at the start of every pass
  float frameTime = 1.0f;  // seconds per frame without "Lengths"
  bool loop = false;
  Point pos{0, 0};             // "PosX", "PosY"
  int layer = 1;               // owners that draw in layers draw only their layer's animations
  std::vector<float> lengths;  // seconds of each frame
  std::vector<int> frames;     // sheet frame of each animation frame
};

// The definition of `name`: from the cache unless `force`, else from ANIMS (then cached). A
// name without an entry gives a default definition and is not cached.
AnimDef LoadAnimDef(const std::string& name, bool force);
// Called once the script list has been run, so that definitions follow the scripts.
void ClearAnimDefCache();

class Animation {
 public:
  // Invalid: nothing updates or draws.
  Animation();
  // Loads the definition of `name`; an empty name stays invalid.
  explicit Animation(const std::string& name);

  // Takes the definition again and restarts from frame 0. A definition without an image makes
  // the animation invalid for good.
  void Load(bool force);
  // From frame 0 forwards; `restart` also restarts the frame's time and drops a running hold.
  void Start(bool restart);
  // From the last frame backwards.
  void StartBackwards(bool restart);

  // One frame step: the start-of-pass sound, the frame's time, the hold after the last frame.
  void Update();
  // The current frame at the position (centred on it when `centred`). The white of the 0-255
  // scale is drawn untinted; the last frame fades out while a hold runs.
  void Draw(bool outline, GL_Color colour);
  void Draw(GL_Color colour) { Draw(false, colour); }
  void DrawOutline(GL_Color colour) { Draw(true, colour); }
  void UpdateAndDraw(GL_Color colour);
  void DrawAlpha(float alpha);
  // Draws another frame (clamped) in white without changing the animation.
  void DrawFrame(int frame, Point at);
  void DrawFrame(int frame);
  // Moves to the frame (clamped) and draws it with the outline texture.
  void DrawOutlineFrame(int frame, GL_Color colour);

  bool IsValid() const { return !invalid; }
  // Invalid, or past the last frame with no hold left.
  bool IsDone() const;
  // The hold's fade while it runs; 1 while playing; after the end 0 when a hold is set, else 1.
  float GetAlpha() const;
  // (frame + the frame's progress) / frame count.
  float GetProgress() const;
  int GetFrame() const { return frame; }
  void SetFrame(int n);
  // Seconds to keep showing the last frame, fading out, before the animation ends.
  void SetDelay(float seconds);
  std::string GetName() const { return name; }
  void SetPosition(PointF p) { position = Point(p); }
  PointF GetPosition() const {
    return PointF(static_cast<float>(position.x), static_cast<float>(position.y));
  }
  // False when r is the current row or not below the row count.
  bool SetRow(int r);
  int GetLayer() const { return def.layer; }
  // Another sheet of the same layout.
  void SetImage(ImageData* image);
  void SetTrackerDuration(float d) { tracker.duration = d; }

  AnimDef def;
  AnimTracker tracker{0.0f, true};
  Point position{-1, -1};  // top-left, or the centre when `centred`
  float scale = 1.0f;
  int frame = 0;
  bool flip = false;  // mirrored horizontally
  float holdLeft = 0.0f;
  float hold = 0.0f;
  bool centred = false;
  bool backwards = false;
  bool invalid = true;
  std::string name;
  GL_Color colour;  // for owners; the draws take their colour as an argument

 private:
  void Begin(int firstFrame, float duration, bool restart, bool runBackwards);
  bool Finished() const;
  // The tracker set for frame `frame`, starting at its beginning.
  void RestartTrackerForFrame();
};
