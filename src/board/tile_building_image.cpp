// The quad batches that draw a tile's buildings: one picture per point of the building's
// health, cut from the tileset's building sheet (three columns: powered, unpowered, destroyed)
// and placed where the scripts put building i of a tile of that maximum.
#include <GL/glew.h>

#include <string>
#include <vector>

#include "board/board_constants.h"
#include "board/board_space.h"
#include "render/gl_layer.h"
#include "render/image_data.h"
#include "render/multi_image.h"
#include "script/lua_lookups.h"

void BoardSpace::RefreshBuildingImage() {
  if (state.terrain != TERRAIN_BUILDING && state.terrain != TERRAIN_RUBBLE) return;
  if (GetTileset().empty()) return;
  buildingTileset = GetTileset();
  const ImageData* sheet = GetTileImage(buildingTileset, "building_sheet.png");
  buildingImage.reset();
  buildingImageBroken.reset();
  if (!sheet || !sheet->texture) return;
  const int most = health.GetMax();
  const float columnWidth = sheet->texture->width / 3.0f;
  const float height = static_cast<float>(sheet->texture->height);
  // Rectangle textures are addressed in pixels.
  const bool pixels = GL_GetTextureTarget() != GL_TEXTURE_2D;
  const float sScale = pixels ? static_cast<float>(sheet->texture->width) : 1.0f;
  const float tScale = pixels ? height : 1.0f;
  std::vector<ColourQuadVertex> quads;
  for (int i = 0; i < most; ++i) {
    const int column = i < health.GetValue() ? (IsPowered() ? 0 : 1) : 2;
    const Point at = GetImageLoc("building_" + std::to_string(most) + "_" + std::to_string(i));
    GL_AddColourQuad(quads, static_cast<float>(at.x), static_cast<float>(at.y), columnWidth, height,
                     column / 3.0f * sScale, (column + 1) / 3.0f * sScale, 0.0f, tScale,
                     GL_Color(1, 1, 1, 1));
  }
  buildingImage.reset(GL_CreateMultiImageColor(sheet->texture, quads));
  if (sheet->outlineTexture)
    buildingImageBroken.reset(GL_CreateMultiImageColor(sheet->outlineTexture, quads));
}
