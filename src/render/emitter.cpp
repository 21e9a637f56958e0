/*
 * Runs a fixed pool of particles from settings read out of a Lua table. The constructor fills the
 * settings, builds the quads and sizes the pool; after that SpawnParticle reuses dead slots.
 * Update moves and ages the particles and then handles births, while Draw derives the opacity from
 * the life that is left. Start, Burst and Update create particles through SpawnParticle, so a full
 * pool drops births silently.
 */
#include "render/emitter.h"

#include <algorithm>
#include <cmath>

#include "app/frame_timer.h"
#include "core/random.h"
#include "render/gl_stacks.h"
#include "render/multi_image.h"
#include "render/resource_control.h"
#include "script/lua_table.h"

namespace {

constexpr float kPi = 3.1415927f;

// One quad of the texture at (0, 0) in its own size.
MultiImage* MakeQuad(const Texture* tex) {
  return gResourceControl.CreateTextureBatch(tex, 0, 0, 0, false, COLOR_WHITE);
}

}  // namespace

Emitter::Emitter(const std::string& tableName) {
  const LuaTable t(tableName);
  x = static_cast<float>(t.GetInt("x", 0));
  y = static_cast<float>(t.GetInt("y", 0));
  gravity = t.GetBool("gravity", gravity);
  birthRate = t.GetFloat("birth_rate", birthRate);
  lifespan = t.GetFloat("lifespan", lifespan);
  speed = t.GetFloat("speed", speed);
  maxAlpha = t.GetFloat("max_alpha", maxAlpha);
  minAlpha = t.GetFloat("min_alpha", minAlpha);
  const int variance = t.GetInt("variance", 0);
  // variance adds to both axes: variance 10 with variance_x 4 gives 14 across and, with no
  // variance_y, 10 down.
  varianceX = t.GetFloat("variance_x", varianceX) + static_cast<float>(variance);
  varianceY = t.GetFloat("variance_y", varianceY) + static_cast<float>(variance);
  angle = t.GetFloat("angle", angle);
  randomRotation = t.GetBool("random_rot", randomRotation);
  angleVariance = t.GetFloat("angle_variance", angleVariance);
  seed = t.GetInt("seed", seed);
  rotSpeed = t.GetInt("rot_speed", rotSpeed);
  layer = t.GetInt("layer", layer);
  maxParticles = t.GetInt("max_particles", maxParticles);
  fadeIn = t.GetBool("fade_in", fadeIn);
  timer = t.GetFloat("timer", timer);
  image = t.GetString("image", image);
  burstCount = t.GetInt("burst_count", burstCount);
  // There are only five image slots.
  imageCount = std::clamp(t.GetInt("image_count", imageCount), 1, kMaxImages);

  if (imageCount == 1) {
    images[0] = MakeQuad(gResourceControl.GetTexture(image));
  } else {
    for (int i = 0; i < imageCount; ++i) {
      // An image of smoke with a count of 3 loads smoke0.png to smoke2.png. Draw uses the last
      // size read for all of them, so the pictures should be equally large.
      const Texture* tex = gResourceControl.GetTexture(image + std::to_string(i) + ".png");
      images[i] = MakeQuad(tex);
      textureWidth = tex ? tex->width : 0;
      textureHeight = tex ? tex->height : 0;
    }
  }

  // A negative size from the table gives an empty pool.
  particles.resize(static_cast<size_t>(std::max(maxParticles, 0)));
}

Emitter::~Emitter() {
  // imageCount is public but must keep the constructor's value, or quads are missed here.
  for (int i = 0; i < imageCount; ++i) GL_FreeMultiImage(images[i]);
}

// An expired timer is left at 0 or below, which Update takes as no limit; set timer again for
// another limited run.
void Emitter::Start() {
  if (emitting) return;
  emitting = true;
  if (seed > 0) SpawnBurst(seed);
}

void Emitter::SpawnParticle(float ageFactor) {
  auto slot =
      std::find_if(particles.begin(), particles.end(), [](const Particle& p) { return !p.alive; });
  if (slot == particles.end()) return;
  Particle& p = *slot;

  p.x = x + static_cast<float>(random_int(static_cast<int>(varianceX))) - varianceX * 0.5f;
  p.y = y + static_cast<float>(random_int(static_cast<int>(varianceY))) - varianceY * 0.5f;

  // The spread lies below the angle, not round it.
  float theta = angle;
  // With angle 90 and angleVariance 25 the result runs from 65 to 89.
  if (angleVariance > 0.0f)
    theta += static_cast<float>(random_int(static_cast<int>(angleVariance))) - angleVariance;
  if (theta < 0.0f) theta += 360.0f;

  p.image = random_int(imageCount);
  p.vx = std::cos(theta * kPi / 180.0f) * speed;
  p.vy = std::sin(theta * kPi / 180.0f) * speed;
  if (randomRotation) p.rotation = static_cast<float>(random_int(4) * 90);
  p.spin = static_cast<float>(random_int(rotSpeed));
  if (random_bool(2)) p.spin = -p.spin;
  p.ax = 0.0f;
  p.ay = gravity ? kGravity : 0.0f;
  // A lifespan of 0.5 and a factor of 1 give 0.35, 0.5 or 0.65 s. A small factor can come out
  // negative; such a particle goes at the next Update.
  p.lifeLeft = ageFactor * lifespan + static_cast<float>(random_int(3) - 1) * lifespan * 0.3f;
  p.alive = true;
}

void Emitter::SpawnBurst(int n) {
  for (int i = 0; i < n; ++i) SpawnParticle(RandomFloat(0.0f, 1.0f));
}

void Emitter::Burst() {
  for (int i = 0; i < burstCount; ++i) SpawnParticle(1.0f);
}

bool Emitter::IsEmpty() const {
  return std::none_of(particles.begin(), particles.end(),
                      [](const Particle& p) { return p.alive; });
}

void Emitter::Update() {
  if (timer > 0.0f) {
    timer -= FrameTimer::GetDelta();
    if (timer <= 0.0f) emitting = false;
  }

  const float s = FrameTimer::GetScaledDelta();
  const float dt = FrameTimer::GetDelta();
  liveCount = 0;
  for (Particle& p : particles) {
    if (!p.alive) continue;
    // The position moves with the old velocity, before gravity changes it; the other order would
    // alter the paths.
    p.x += p.vx * s;
    p.y += p.vy * s;
    p.vx += p.ax * s;
    p.vy += p.ay * s;
    p.rotation += p.spin * dt;
    if (p.rotation >= 360.0f)
      p.rotation = 0.0f;
    else if (p.rotation <= 0.0f)
      p.rotation = 360.0f;
    p.lifeLeft -= dt;
    if (p.lifeLeft < 0.0f) {
      p.alive = false;
      p.lifeLeft = -1.0f;
    }
    ++liveCount;
  }

  if (emitting) {
    birthTimer -= s;
    // At most one birth per update, however small the rate.
    if (birthTimer <= 0.0f && birthRate != 0.0f) {
      // With birthRate 0.1 the next birth is 0.05, 0.1 or 0.15 ticks away. The new particle first
      // moves in the next update, since the loop above has run.
      birthTimer = birthRate + static_cast<float>(random_int(3) - 1) * birthRate * 0.5f;
      SpawnParticle(1.0f);
    }
  }
}

void Emitter::Draw() const {
  const float fade = fadeIn ? 0.25f : 0.0f;
  const float hw = static_cast<float>(textureWidth / 2);
  const float hh = static_cast<float>(textureHeight / 2);
  for (const Particle& p : particles) {
    if (!p.alive) continue;
    // lifeLeft can exceed lifespan by 30 %, which makes the age negative before the clamp.
    const float t = std::clamp((lifespan - p.lifeLeft) / lifespan, 0.0f, 1.0f);
    // Without fade-in, fade is 0 and t < fade is false, so nothing is divided by 0. With it, t =
    // 0.125 gives 0.5, t = 0.25 gives 1 and t = 0.625 gives 0.5 again.
    float alpha = t < fade ? t / fade : 1.0f - (t - fade) / (1.0f - fade);
    alpha = std::max(std::min(alpha, maxAlpha), minAlpha);

    GL_PushMatrix();
    // Read from the bottom up: the quad's middle goes to the origin, is rotated there and ends at
    // (p.x, p.y). With a single image hw and hh are 0 and it turns about its corner.
    GL_Translate(p.x - hw, p.y - hh, 0.0f);
    GL_Translate(hw, hh, 0.0f);
    GL_Rotate(p.rotation, 0.0f, 0.0f, 1.0f);
    GL_Translate(-hw, -hh, 0.0f);
    GL_DrawMultiImage(images[p.image], alpha);
    GL_PopMatrix();
  }
}
