-- Particle emitters: each global table describes one emitter, created by the table's name.
-- Keys left out keep the emitter's default:
--   x, y (0, 0)              spawn centre, relative to where the owner draws
--   variance (0)             added to both of variance_x, variance_y (0, 0): spawn area size
--   angle (0), angle_variance (25)
--                            directions from angle - angle_variance up to angle, in degrees:
--                            0 points right, 90 down, 270 up
--   speed (0.25)             pixels per 1/16 s;  gravity (false) pulls particles down
--   lifespan (0.5)           seconds, varied by -30 %, 0 or +30 %
--   birth_rate (0.1)         1/16 s between births, 0 for none
--   max_particles (32), seed (0) particles at random ages when emission restarts,
--   burst_count (0) particles for a burst, timer (-1) seconds of emission, 0 or less: endless
--   image ("")               the picture; with image_count (1) above 1 the pictures are
--                            image .. "0.png", image .. "1.png" ... (at most 5)
--   rot_speed (20)           largest spin in degrees per second; random_rot (true) starts
--                            each particle at a quarter turn
--   min_alpha (0), max_alpha (1), fade_in (false), layer (2)

-- Grey smoke rising slowly from a burning tile.
Emitter_Smoke = {
  image = "effects/smoke_",
  image_count = 3,
  y = -4,
  variance_x = 16,
  angle = 285,
  angle_variance = 30,
  speed = 1.2,
  lifespan = 2.5,
  birth_rate = 1.2,
  max_particles = 32,
  fade_in = true,
  max_alpha = 0.8,
  rot_speed = 30,
  seed = 8,
}

-- Thick smoke rising from a crashed pod on the results screen.
Emitter_Pod_Crashed = {
  image = "effects/smoke_",
  image_count = 3,
  x = 64,
  y = 40,
  variance_x = 40,
  variance_y = 10,
  angle = 280,
  angle_variance = 25,
  speed = 0.9,
  lifespan = 3,
  birth_rate = 0.6,
  max_particles = 48,
  fade_in = true,
  max_alpha = 0.6,
  rot_speed = 20,
  seed = 12,
}

-- Hot sparks thrown up and falling back.
Emitter_Sparks = {
  image = "effects/spark_",
  image_count = 3,
  angle = 320,
  angle_variance = 100,
  speed = 5,
  gravity = true,
  lifespan = 0.9,
  birth_rate = 0.6,
  max_particles = 40,
  min_alpha = 0.2,
  rot_speed = 0,
  random_rot = false,
  burst_count = 12,
  layer = 3,
}

-- Dust kicked up along the ground, for landings and moves.
Emitter_Dust = {
  image = "effects/dust.png",
  variance_x = 48,
  variance_y = 6,
  angle = 285,
  angle_variance = 30,
  speed = 0.8,
  lifespan = 1.2,
  birth_rate = 2,
  max_particles = 20,
  fade_in = true,
  max_alpha = 0.9,
  rot_speed = 0,
  random_rot = false,
  burst_count = 8,
  timer = 3,
  layer = 1,
}

-- Green sparks rising from a unit that was just repaired on its tile.
Emitter_Repair = {
  image = "effects/repair.png",
  y = -10,
  variance_x = 20,
  variance_y = 8,
  angle = 270,
  angle_variance = 20,
  speed = 0.6,
  lifespan = 1.0,
  birth_rate = 0.5,
  max_particles = 16,
  fade_in = true,
  rot_speed = 0,
  random_rot = false,
  burst_count = 6,
  timer = 1.5,
  layer = 1,
}

-- A boosted unit: sparks rising around it, and a stronger second layer.
Emitter_Boost = {
  image = "effects/spark_",
  image_count = 3,
  y = -8,
  variance_x = 16,
  variance_y = 6,
  angle = 270,
  angle_variance = 30,
  speed = 0.8,
  lifespan = 0.8,
  birth_rate = 1.5,
  max_particles = 12,
  rot_speed = 0,
  random_rot = false,
  layer = 1,
}

Emitter_Boost2 = {
  image = "effects/spark_",
  image_count = 3,
  y = -14,
  variance_x = 20,
  variance_y = 10,
  angle = 270,
  angle_variance = 40,
  speed = 1.2,
  lifespan = 0.6,
  birth_rate = 1,
  max_particles = 16,
  max_alpha = 0.8,
  rot_speed = 0,
  random_rot = false,
  layer = 1,
}

-- An infected unit: green spores drifting off it.
Emitter_Infected = {
  image = "effects/infected.png",
  y = -10,
  variance_x = 18,
  variance_y = 10,
  angle = 280,
  angle_variance = 40,
  speed = 0.4,
  lifespan = 1.4,
  birth_rate = 2,
  max_particles = 14,
  fade_in = true,
  rot_speed = 0,
  random_rot = false,
  layer = 1,
}

-- A unit's fire goes out: one puff of grey smoke.
Emitter_FireOut = {
  image = "effects/smoke_",
  image_count = 3,
  y = -12,
  variance_x = 12,
  variance_y = 6,
  angle = 280,
  angle_variance = 50,
  speed = 0.9,
  lifespan = 0.9,
  birth_rate = 0,
  burst_count = 8,
  max_particles = 8,
  max_alpha = 0.7,
  rot_speed = 30,
}

-- Embers rising from a burning tile; started warm, so the fire looks lit from its first frame.
Emitter_Fire = {
  image = "effects/fire_particle.png",
  y = -6,
  variance_x = 26,
  variance_y = 12,
  angle = 275,
  angle_variance = 20,
  speed = 0.5,
  lifespan = 1.1,
  birth_rate = 0.4,
  max_particles = 24,
  fade_in = true,
  rot_speed = 0,
  random_rot = false,
  layer = 1,
}

-- Fumes drifting up from acid lying on dry ground.
Emitter_AcidSmoke = {
  image = "effects/acid_smoke.png",
  y = -2,
  variance_x = 24,
  variance_y = 10,
  angle = 270,
  angle_variance = 25,
  speed = 0.2,
  lifespan = 1.6,
  birth_rate = 0.8,
  max_particles = 14,
  fade_in = true,
  max_alpha = 0.7,
  rot_speed = 10,
  layer = 1,
}

-- Bits of grass kicked up by a unit walking over a grass tile.
Emitter_tiles_grass = {
  image = "effects/grass_bit.png",
  y = 4,
  variance_x = 14,
  variance_y = 6,
  angle = 260,
  angle_variance = 60,
  speed = 0.7,
  gravity = true,
  lifespan = 0.5,
  birth_rate = 0,
  max_particles = 12,
  burst_count = 6,
  rot_speed = 90,
  layer = 1,
}

-- Smoke left behind a flying missile.
Emitter_Missile = {
  image = "effects/smoke_",
  image_count = 3,
  angle = 270,
  angle_variance = 40,
  speed = 0.3,
  lifespan = 0.6,
  birth_rate = 0.25,
  max_particles = 40,
  max_alpha = 0.7,
  rot_speed = 40,
}

-- Sparks dropping from a flying fireball.
Emitter_Fireball = {
  image = "effects/spark_",
  image_count = 3,
  angle = 90,
  angle_variance = 60,
  speed = 0.6,
  gravity = true,
  lifespan = 0.45,
  birth_rate = 0.2,
  max_particles = 40,
  rot_speed = 0,
  random_rot = false,
}

-- Acid dripping from a flying acid shell.
Emitter_Acid = {
  image = "effects/acid_bubble.png",
  angle = 90,
  angle_variance = 30,
  speed = 0.4,
  gravity = true,
  lifespan = 0.5,
  birth_rate = 0.3,
  max_particles = 30,
  rot_speed = 0,
}

-- The falling pod's trail of sparks.
Emitter_Pod = {
  image = "effects/pod_spark.png",
  variance_x = 6,
  variance_y = 6,
  angle = 250,
  angle_variance = 40,
  speed = 0.5,
  lifespan = 0.5,
  birth_rate = 0.1,
  max_particles = 60,
  rot_speed = 0,
}

-- What the pod's trail turns into when it lands: one burst of sparks thrown out sideways.
Emitter_Pod_Burst = {
  variance_x = 30,
  variance_y = 10,
  lifespan = 0.8,
  speed = 2.5,
  burst_count = 40,
  angle = 360,
}
