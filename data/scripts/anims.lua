-- Sprite animations by name: ANIMS[name] = { Image = "...", NumFrames = 1, Height = 1,
-- Time = 1.0, Loop = false, PosX = 0, PosY = 0, Layer = 1, Sound = "", Lengths = {...},
-- Frames = {...} }. A name without an entry draws nothing.
--
-- Image: the sheet, a picture name without "img/". NumFrames: frames across the sheet; Height:
-- rows down it (the code picks the row). Time: seconds per frame; Lengths: seconds of each frame
-- instead. Frames: the sheet frame shown by each step, so a frame may repeat. Sound: played at
-- the start of every pass. A fade-out hold after the last frame is the code's choice.
ANIMS = {}

-- Fireball of a destroyed unit: flash, fireball, break-up, smoke.
ANIMS.explo_fire1 = {
  Image = "effects/explo_fire1.png",
  NumFrames = 8,
  Time = 0.08,
  Lengths = { 0.05, 0.06, 0.07, 0.08, 0.08, 0.1, 0.1, 0.12 },
  Sound = "/impact/generic/explosion_large",
  PosX = -24,
  PosY = -30,
  Layer = 2,
}

-- The radio beside the speaking pilot: waves build up, the full signal stays a moment.
ANIMS.Radio = {
  Image = "ui/radio.png",
  NumFrames = 4,
  Loop = true,
  Lengths = { 0.45, 0.15, 0.15, 0.35 },
}

-- A mech's colour scheme: one patch per row, chosen by the scheme's index.
ANIMS.ColorPatch = {
  Image = "ui/color_patch.png",
  NumFrames = 1,
  Height = 4,
}

-- The beam that lifts a mech out of the hangar: it flickers once at full strength.
ANIMS.hangar_drop = {
  Image = "hangar/drop_beam.png",
  NumFrames = 5,
  Time = 0.07,
  Frames = { 0, 1, 2, 3, 2, 3, 3, 4 },
  Sound = "/props/teleport",
  PosX = -20,
  PosY = -72,
}
