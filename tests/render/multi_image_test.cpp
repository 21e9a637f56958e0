// Vertex batches: what each builder stores, the malformed lists, and what a draw submits (seen
// through the draw recorder, without a GL context).
#include "render/multi_image.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "draw_recorder.h"
#include "render/gl_layer.h"
#include "render/gl_stacks.h"

namespace {

// Lets a unique_ptr release batches through the layer's own free function, also when an ASSERT
// leaves a test early. A unique_ptr holding null does not call it, so refused batches need no
// special care.
struct Free {
  void operator()(MultiImage* m) const { GL_FreeMultiImage(m); }
};
using Batch = std::unique_ptr<MultiImage, Free>;

// No such texture exists in GL; the number 9 only has to turn up again in the recorded draws.
const Texture kTexture{9, 32, 16};

// The x of each vertex is its index in the list, so the order after conversion can be read from x
// alone.
std::vector<QuadVertex> Quads(int count) {
  std::vector<QuadVertex> v;
  for (int i = 0; i < count; ++i) v.push_back({float(i), float(10 * i), 0.1f * i, 0.2f * i});
  return v;
}

// An empty list gives no batch and no message, a count that is not a multiple of four gives a
// message as well. Each accepted quad becomes two triangles: 4 vertices turn into 6 and 8 into 12.
TEST(MultiImage, QuadListsMustComeInFours) {
  struct Case {
    int count;
    int vertices;  // -1: no batch
    const char* output;
  };
  const std::vector<Case> cases = {
      {0, -1, ""}, {5, -1, "Bad vertex count 5 for MultiImage\n"}, {8, 12, ""}, {4, 6, ""}};
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    Batch batch(GL_CreateMultiImage(&kTexture, Quads(c.count), 1, 1, 1, 1));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output) << c.count;
    if (c.vertices < 0) {
      EXPECT_EQ(batch, nullptr);
      continue;
    }
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->vertexCount, c.vertices);
    EXPECT_EQ(batch->stride, 4);
    EXPECT_TRUE(batch->textured);
    // Quad (q0, q1, q2, q3) becomes (q0, q1, q2, q0, q2, q3).
    const int order[6] = {0, 1, 2, 0, 2, 3};
    // Every fourth float is an x, which names the source vertex. For the list of 8 this looks at
    // the first quad only.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(batch->vertices[k * 4], float(order[k]));
  }

  // Six vertices would make two triangles, but the coloured builder wants quads too and refuses
  // them.
  std::vector<ColourQuadVertex> coloured(6);
  testing::internal::CaptureStdout();
  EXPECT_EQ(GL_CreateMultiImageColor(&kTexture, coloured), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Bad vertex count 6 for MultiImageColor\n");
}

// Red, green and blue run from 0 to 255, so 51 is stored as 0.2, but alpha is already 0 to 1 and
// is not divided. White with alpha 0.5 therefore still counts as a colour.
TEST(MultiImage, RectanglesDivideByTwoHundredFiftyFive) {
  Batch white(GL_CreateMultiImageRect(1, 2, 3, 4, 255, 255, 255, 1));
  EXPECT_FALSE(white->hasColour);
  EXPECT_EQ(white->mode, GL_TRIANGLES);
  EXPECT_EQ(white->vertexCount, 6);
  // Two triangles that share the diagonal from (1, 2) to (4, 6), since 1 + 3 = 4 and 2 + 4 = 6.
  const float want[12] = {1, 2, 4, 2, 4, 6, 1, 2, 4, 6, 1, 6};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(white->vertices[i], want[i]) << i;

  Batch faded(GL_CreateMultiImageRect(0, 0, 1, 1, 255, 255, 255, 0.5f));
  EXPECT_TRUE(faded->hasColour);
  Batch red(GL_CreateMultiImageRects({Rect2D(0, 0, 1, 1), Rect2D(5, 5, 2, 2)}, 255, 0, 51, 1));
  EXPECT_EQ(red->vertexCount, 12);
  EXPECT_FLOAT_EQ(red->colour.b, 0.2f);
}

// A line is drawn half to each side of its path, so each one is moved in by half the width, 4 / 2
// = 2, to keep it inside the rectangle: top 20 + 2 = 22, right 110 - 2 = 108. The lines keep the
// full side length so that they overlap at the corners.
TEST(MultiImage, OutlinesAreFourInsetLines) {
  Batch outline(GL_CreateMultiImageOutline(10, 20, 100, 50, 255, 255, 255, 4, 1));
  EXPECT_EQ(outline->mode, GL_LINES);
  EXPECT_EQ(outline->vertexCount, 8);
  EXPECT_EQ(outline->lineWidth, 4.0f);
  const float want[16] = {10, 22, 110, 22, 108, 20, 108, 70, 110, 68, 10, 68, 12, 70, 12, 20};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(outline->vertices[i], want[i]) << i;
}

// One centre and 36 rim vertices, 10 degrees apart, make 37 vertices; 36 triangles of three
// indices make 108. The last triangle is 0, 36, 1 and closes the circle by going back to the first
// rim vertex.
TEST(MultiImage, CirclesShareTheCentreThroughIndices) {
  Batch circle(GL_CreateMultiImageCircle(0, 0, 10, 255, 255, 255, 1));
  EXPECT_EQ(circle->vertexCount, 37);
  EXPECT_EQ(circle->indexCount, 108);
  EXPECT_EQ(circle->indices[105], 0);
  EXPECT_EQ(circle->indices[106], 36);
  EXPECT_EQ(circle->indices[107], 1);
  EXPECT_FLOAT_EQ(circle->vertices[2], 10.0f);  // rim vertex 1 at 0 degrees

  // An arc that ends where it starts has nothing to draw, so there is no batch.
  EXPECT_EQ(GL_CreateMultiImageArc(0, 0, 10, 90, 90, 2, 255, 255, 255, 1), nullptr);
  // Steps of 10 degrees with two vertices each. The last 5 of the 25 degrees do not fill a step
  // and add no vertices.
  Batch arc(GL_CreateMultiImageArc(0, 0, 10, 0, 25, 2, 255, 255, 255, 1));
  EXPECT_EQ(arc->mode, GL_TRIANGLE_STRIP);
  EXPECT_EQ(arc->vertexCount, 6);  // 0, 10 and 20 degrees
  // The sweep is held to one full turn: 0 to 360 degrees is 37 steps, 74 vertices.
  Batch full(GL_CreateMultiImageArc(0, 0, 10, 0, 1000, 2, 255, 255, 255, 1));
  EXPECT_EQ(full->vertexCount, 74);
}

TEST(MultiImage, ATurnedQuadTurnsAboutItsCentre) {
  Batch quad(GL_CreateMultiImageQuad(&kTexture, 0, 0, 4, 2, 0, 0, 1, 1, 1, 1, 1, 1, 90));
  // (0, 0) is (-2, -1) from the centre (2, 1); turned 90 degrees it is (1, -2) from it.
  EXPECT_NEAR(quad->vertices[0], 3.0f, 1e-5);
  // Back from the centre: (2 + 1, 1 - 2) is (3, -1).
  EXPECT_NEAR(quad->vertices[1], -1.0f, 1e-5);
  EXPECT_EQ(quad->vertices[2], 0.0f);  // texture coordinates stay
  // Both triangles turned: the last vertex (0, 2) is (-2, 1) from the centre, goes to (-1, -2).
  EXPECT_NEAR(quad->vertices[5 * 4 + 0], 1.0f, 1e-5);
  EXPECT_NEAR(quad->vertices[5 * 4 + 1], -1.0f, 1e-5);
}

TEST(MultiImage, ImageQuadsFollowTheBlitsRules) {
  GL_SetTextureTarget(GL_TEXTURE_2D);
  // This builder takes colours from 0 to 255, so 127.5 gives 0.5, with alpha from 0 to 1.
  Batch image(GL_CreateMultiImageImage(&kTexture, true, 0, 0, 32, 16, 0, 255, 127.5f, 0, 0.5f));
  EXPECT_EQ(image->vertices[2], 1.0f);  // flipped: s from 1 to 0
  EXPECT_EQ(image->vertices[4 + 2], 0.0f);
  EXPECT_FLOAT_EQ(image->colour.g, 0.5f);
  EXPECT_EQ(image->colour.a, 0.5f);
  EXPECT_FALSE(image->linear);
  // The smooth builder takes colours from 0 to 1: four ones are plain white here and leave
  // hasColour off.
  Batch smooth(GL_CreateMultiImageSmooth(&kTexture, false, 0, 0, 32, 16, 0, 1, 1, 1, 1));
  EXPECT_TRUE(smooth->linear);
  EXPECT_FALSE(smooth->hasColour);

  // A picture inside a larger texture maps its coordinates through the sub-rectangle.
  const Texture sub{9, 8, 8, true, 0.5f, 0.25f, 0.5f, 0.25f};
  Batch mapped(GL_CreateMultiImageQuad(&sub, false, 0, 0, 8, 8, 0, 1, 0, 1, 1, GL_Color()));
  EXPECT_EQ(mapped->vertices[2], 0.5f);
  EXPECT_EQ(mapped->vertices[3], 0.25f);
  // The far corner's s is 0.5 + 1 x 0.5 = 1 and its t is 0.25 + 1 x 0.25 = 0.5.
  EXPECT_EQ(mapped->vertices[2 * 4 + 2], 1.0f);
  EXPECT_EQ(mapped->vertices[2 * 4 + 3], 0.5f);
}

// The three colours are multiplied, and each lowers a different part: the tint red, the draw's
// colour green and the batch alpha. A factor left out would show as a 1 in its own part.
TEST(MultiImage, DrawsWithTheColourTheTintAndTheBatchColour) {
  Batch batch(GL_CreateMultiImageRect(0, 0, 1, 1, 255, 255, 255, 0.5f));
  ScopedDrawRecorder recorder;
  GL_PushTint(GL_Color(0.5f, 1, 1, 1));
  GL_DrawMultiImage(batch.get(), GL_Color(1, 0.5f, 1, 1));
  // The tint stack is shared, so a tint left on it would colour the draws of later tests.
  GL_PopTint();
  // Drawing a null batch submits nothing, which is why one draw is expected.
  GL_DrawMultiImage(nullptr);
  ASSERT_EQ(recorder.draws.size(), 1u);
  const ColoredVertex& v = recorder.draws[0].colored[0];
  EXPECT_EQ(recorder.draws[0].mode, unsigned(GL_TRIANGLES));
  EXPECT_EQ(v.r, 0.5f);
  EXPECT_EQ(v.g, 0.5f);
  EXPECT_EQ(v.a, 0.5f);
}

TEST(MultiImage, VertexColoursAreMultipliedOnlyWhenTheColourIsNotWhite) {
  std::vector<ColourQuadVertex> quads;
  GL_AddColourQuad(quads, 0, 0, 2, 2, 0, 1, 0, 1, GL_Color(0.2f, 0.4f, 0.6f, 0.8f));
  Batch batch(GL_CreateMultiImageColor(&kTexture, quads));
  ASSERT_NE(batch, nullptr);
  // x, y, s and t followed by r, g, b and a.
  EXPECT_EQ(batch->stride, 8);
  EXPECT_TRUE(batch->vertexColours);
  // This flag is about one colour for the whole batch; colours in the vertices do not set it.
  EXPECT_FALSE(batch->hasColour);

  ScopedDrawRecorder recorder;
  GL_DrawMultiImage(batch.get());
  // Only the alpha is given, so the stored 0.8 becomes 0.8 x 0.5 = 0.4.
  GL_DrawMultiImage(batch.get(), 0.5f);
  ASSERT_EQ(recorder.draws.size(), 2u);
  EXPECT_EQ(recorder.draws[0].texture, 9u);
  EXPECT_EQ(recorder.draws[0].textured.size(), 6u);
  EXPECT_EQ(recorder.draws[0].textured[0].b, 0.6f);
  EXPECT_EQ(recorder.draws[0].textured[0].a, 0.8f);
  EXPECT_FLOAT_EQ(recorder.draws[1].textured[0].a, 0.4f);
}

TEST(MultiImage, LinearFilteringFollowsTheBatchOrTheFlag) {
  Batch batch(GL_CreateMultiImage(&kTexture, Quads(4), 1, 1, 1, 1));
  ScopedDrawRecorder recorder;
  GL_DrawMultiImage(batch.get());
  GL_SetLinearFiltering(true);
  GL_DrawMultiImage(batch.get());
  // The flag has to be off before the third draw, or that draw would not show that the batch's own
  // setting is enough.
  GL_SetLinearFiltering(false);
  GL_SetMultiImageLinear(batch.get(), true);
  GL_DrawMultiImage(batch.get());
  GL_SetMultiImageLinear(nullptr, true);
  ASSERT_EQ(recorder.draws.size(), 3u);
  EXPECT_FALSE(recorder.draws[0].linear);
  EXPECT_TRUE(recorder.draws[1].linear);
  EXPECT_TRUE(recorder.draws[2].linear);
}

TEST(MultiImage, ListsGrowByFourVerticesAQuad) {
  std::vector<QuadVertex> quads;
  // The corners go around the quad: the third vertex is (1 + 3, 2 + 4) = (4, 6) and the fourth
  // shares its lower edge, with t at 0.75.
  GL_AddQuad(quads, 1, 2, 3, 4, 0.0f, 1.0f, 0.25f, 0.75f);
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(quads[2].x, 4.0f);
  EXPECT_EQ(quads[2].y, 6.0f);
  EXPECT_EQ(quads[2].s, 1.0f);
  EXPECT_EQ(quads[3].t, 0.75f);
  Batch triangle(GL_CreateMultiImageTriangle(Point(0, 0), Point(4, 0), Point(0, 4),
                                             GL_Color(0.5f, 0.5f, 0.5f, 1)));
  // A triangle is stored as it is, without the split that quads go through.
  EXPECT_EQ(triangle->vertexCount, 3);
  EXPECT_TRUE(triangle->hasColour);
}

}  // namespace
