-- Sprite animations by name: ANIMS[name] = { Image = "...", NumFrames = 1, Height = 1,
-- Time = 1.0, Loop = false, PosX = 0, PosY = 0, Layer = 1, Sound = "", Lengths = {...},
-- Frames = {...} }. A name without an entry draws nothing.
ANIMS = {}
