#pragma once
// Particle emitters: a fixed pool of particles defined by a global Lua table, spawned at a
// rate while emitting, moved with a constant velocity (plus gravity), spun, faded by age and
// drawn as textured quads. Owners update it once per frame, draw it in their own frame (the
// position is relative to the owner's translation) and adjust the public fields directly.
//
// Motion and the birth interval count in ticks of 1/16 s (FrameTimer::GetScaledDelta);
// lifetimes, spin and the emission timer in seconds (FrameTimer::GetDelta).

#include <string>
#include <vector>

struct MultiImage;

struct Particle {
  float x = 0.0f;  // centre; the top-left corner with a single image
  float y = 0.0f;
  float vx = 0.0f;  // per tick
  float vy = 0.0f;
  float ax = 0.0f;  // per tick, per tick
  float ay = 0.0f;
  float lifeLeft = 0.0f;  // seconds
  bool alive = false;
  float rotation = 0.0f;  // degrees
  float spin = 0.0f;      // degrees per second
  int image = 0;
};

class Emitter {
 public:
  static constexpr int kMaxImages = 5;
  static constexpr float kGravity = 0.15f;

  // Reads the global table `tableName` of the game's Lua environment; missing keys keep their
  // defaults, and so do values of the wrong type (said in the log). Starts emitting with an
  // empty pool.
  explicit Emitter(const std::string& tableName);
  ~Emitter();
  Emitter(const Emitter&) = delete;
  Emitter& operator=(const Emitter&) = delete;

  void Update();
  void Draw() const;

  // Emits again after the flag was cleared, seeding `seed` particles of random ages; nothing
  // while emitting.
  void Start();
  // One particle with ageFactor x lifespan (give or take 30 %) to live; nothing when every
  // slot is alive.
  void SpawnParticle(float ageFactor);
  // n particles of random ages.
  void SpawnBurst(int n);
  // burstCount particles with full lives.
  void Burst();
  bool IsEmpty() const;

  std::vector<Particle> particles;
  bool gravity = false;
  float birthRate = 0.1f;  // ticks between births; 0 stops births
  float birthTimer = 0.0f;
  float lifespan = 0.5f;
  float speed = 0.25f;
  float x = 0.0f;
  float y = 0.0f;
  float varianceX = 0.0f;  // size of the spawn area
  float varianceY = 0.0f;
  int seed = 0;
  int textureWidth = 0;  // set only with several images: particles are then centred
  int textureHeight = 0;
  MultiImage* images[kMaxImages] = {};
  float angle = 0.0f;  // degrees, 0 = +x, 90 = +y
  float angleVariance = 25.0f;
  bool emitting = true;
  float maxAlpha = 1.0f;
  int liveCount = 0;  // particles alive at the start of the last update
  int imageCount = 1;
  int rotSpeed = 20;
  float minAlpha = 0.0f;
  int layer = 2;
  int maxParticles = 32;
  int burstCount = 0;
  bool fadeIn = false;
  bool randomRotation = true;
  float timer = -1.0f;  // seconds of emission left; 0 or less: no limit
  std::string image;
};
