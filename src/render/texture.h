#pragma once
// A GL texture as the image records hold it. When the picture lives inside a larger texture,
// subRect is set and a texture coordinate (s, t) of the picture maps to
// (s * scaleU + offsetU, t * scaleV + offsetV).

struct Texture {
  unsigned id = 0;
  int width = 0;
  int height = 0;
  bool subRect = false;
  float offsetU = 0.0f;
  float offsetV = 0.0f;
  float scaleU = 1.0f;
  float scaleV = 1.0f;
};
