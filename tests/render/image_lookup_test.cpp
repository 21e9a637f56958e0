// Image records by name: the lookup fallbacks, language variants, storing, default positions,
// drawing through the blits, and the layout records of the scripts. No GL context: the records
// carry made-up texture names and draws go to a recorder.
#include <GL/glew.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>

#include "app/languages.h"
#include "draw_recorder.h"
#include "render/gl_layer.h"
#include "render/multi_image.h"
#include "render/resource_control.h"
#include "resource_fixtures.h"
#include "support/script_error_log.h"

namespace {

using ::testing::HasSubstr;

// Each test starts the scripts, fills its own ResourceControl with records whose texture names are
// made up, and then checks either the record returned by a look-up or the quads that a
// ScopedDrawRecorder kept. Language, grey mode, the script state and gResourceControl are shared
// by the whole program, so TearDown puts them back for the next test.
class ImageLookupTest : public testing::Test {
 protected:
  void SetUp() override {
    // The default positions expected below, such as (40, 2) for moved.png and (7, 9) for box.png,
    // come from the running scripts, so these must start before a test adds an image.
    StartScripts(kImageLocScript);
    // With this target texture coordinates run from 0 to 1, which the slice and batch tests count
    // on.
    GL_SetTextureTarget(GL_TEXTURE_2D);
  }
  void TearDown() override {
    // A failed ASSERT leaves the test body early, so the shared settings are put back here and not
    // only at the end of a test.
    SetGrayMode(false);
    SetLanguageIndex(1);
    gResourceControl.FreeImages();
    ResetEngineLinks();
  }

  // gtest builds a new fixture for each test, so no record carries over. The global control is
  // filled only for DrawNamedImage, which takes no control as an argument.
  ResourceControl rc;
};

TEST_F(ImageLookupTest, LooksInImgThenAdvancedThenFallsBackToTheNullImage) {
  ImageData* null = rc.AddImage("img/nullResource.png", 1, 8, 8);
  ImageData* plain = rc.AddImage("img/units/a.png", 2, 8, 8);
  ImageData* advanced = rc.AddImage("img/advanced/units/b.png", 3, 8, 8);
  ImageData* both = rc.AddImage("img/c.png", 4, 8, 8);
  // The same name in both folders: "c.png" must give the record in img/, number 4, and not this
  // one.
  rc.AddImage("img/advanced/c.png", 5, 8, 8);

  EXPECT_EQ(rc.GetNullImage(), null);
  EXPECT_FALSE(null->missing) << "GetNullImage leaves the flag alone";

  struct Case {
    const char* name;
    ImageData* want;
  };
  // Names are relative to img/ and need their extension. "units/b.png" is found only in the second
  // folder, while "units/a" and "img/units/a.png" match no record and end at the null image.
  const std::vector<Case> cases = {{"units/a.png", plain},
                                   {"units/b.png", advanced},
                                   {"c.png", both},
                                   {"units/a", null},
                                   {"img/units/a.png", null}};
  for (const Case& c : cases) EXPECT_EQ(rc.GetImage(c.name), c.want) << c.name;
  // The two failed look-ups in the loop set the flag on the shared null record; the ones that
  // succeeded left their records alone.
  EXPECT_TRUE(null->missing);
  EXPECT_FALSE(plain->missing);
  EXPECT_EQ(rc.GetTexture("units/b.png"), advanced->texture);

  // No "advanced" folder and no fallback for the existence test.
  EXPECT_TRUE(rc.ImageExists("units/a.png"));
  // GetImage finds this name through the advanced folder, so a false here does not mean that
  // GetImage would give the null image.
  EXPECT_FALSE(rc.ImageExists("units/b.png"));
}

// A pointer picture that does not decode is a damaged installation: the start ends with status 1
// after saying why.
TEST_F(ImageLookupTest, APointerPictureThatDoesNotDecodeEndsTheProgram) {
  // Seven bytes without the PNG signature, so decoding has to fail.
  const std::uint8_t broken[] = {'n', 'o', 't', ' ', 'p', 'n', 'g'};
  // The statement runs in a child process, so neither the exit nor the redirected descriptor
  // touches the test program. The pattern is matched against the child's stderr.
  EXPECT_EXIT(
      {
        dup2(2, 1);  // the log line, where the death test reads
        rc.CreateCursor("img/mouse/broken.png", broken, static_cast<int>(sizeof broken));
      },
      testing::ExitedWithCode(1), "Loading image failed: ");
}

TEST_F(ImageLookupTest, AnArchiveWithoutTheNullImageStillAnswers) {
  ImageData* image = rc.GetImage("anything.png");
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->missing);
  EXPECT_EQ(rc.GetImage("nullResource.png"), image);
}

TEST_F(ImageLookupTest, AddImageNamesLocatesAndReplacesWithoutFreeing) {
  ImageData* first = rc.AddImage("img/moved.png", 11, 30, 20);
  EXPECT_EQ(first->name, "moved.png");
  EXPECT_EQ(first->texture->id, 11u);
  EXPECT_EQ(first->texture->width, 30);
  EXPECT_FALSE(first->texture->subRect);
  EXPECT_EQ(Point(first->x, first->y), Point(40, 2));
  // The pair (-1, -1) means that no pivot is set; GetPivot then works out the centre.
  EXPECT_EQ(first->pivot, Point(-1, -1));

  // Taken before the name is added again. If AddImage freed the record it replaces, the read
  // through this pointer below would touch freed memory.
  const Texture* held = first->texture;
  ImageData* second = rc.AddImage("img/moved.png", 12, 30, 20);
  EXPECT_EQ(rc.GetImage("moved.png"), second);
  // The first record is still alive: a loading texture taken from it stays usable.
  EXPECT_EQ(held->id, 11u);

  // The scripts move the image; ReloadData reads the positions again.
  ASSERT_TRUE(gActiveLua.LoadString("MOVED_X = 99"));
  // The positions are written into the existing record, so the pointer in second stays valid
  // across the reload.
  rc.ReloadData();
  EXPECT_EQ(second->x, 99);
}

// The suffix belongs to the exact language name: Chinese_Traditional and Spanish_LatAm get none
// although Chinese_Simplified and Spanish have one. A language without its own pictures, like
// Thai, also gives the empty string.
TEST_F(ImageLookupTest, LanguageSuffixes) {
  const std::vector<std::pair<std::string, std::string>> cases = {{"Chinese_Simplified", "_ch"},
                                                                  {"Chinese_Traditional", ""},
                                                                  {"Japanese", "_jp"},
                                                                  {"Korean", "_ko"},
                                                                  {"French", "_fr"},
                                                                  {"German", "_ge"},
                                                                  {"Italian", "_it"},
                                                                  {"Polish", "_pl"},
                                                                  {"Portuguese_Brazil", "_pt"},
                                                                  {"Russian", "_ru"},
                                                                  {"Spanish", "_es"},
                                                                  {"Spanish_LatAm", ""},
                                                                  {"English", ""},
                                                                  {"Thai", ""}};
  for (const auto& [language, suffix] : cases)
    EXPECT_EQ(GetLanguageImageSuffix(language), suffix) << language;
}

// The name is put together from folder, name, suffix and extension, here "buttons/start_fr.png".
// There is no "quit_fr.png", so that request falls back to the plain picture, number 3.
TEST_F(ImageLookupTest, LocalizedTexturePrefersTheLanguagesPicture) {
  ImageData* plain = rc.AddImage("img/buttons/start.png", 1, 4, 4);
  ImageData* french = rc.AddImage("img/buttons/start_fr.png", 2, 4, 4);
  rc.AddImage("img/buttons/quit.png", 3, 4, 4);

  // The index is looked up with a small first letter while the name comes back as "French"; the
  // ASSERT stops the test if the switch did not work, as the later checks would then mean nothing.
  SetLanguageIndex(GetLanguageIndex("french"));
  ASSERT_EQ(GetLanguageName(), "French");
  EXPECT_EQ(rc.GetLocalizedTexture("buttons/", "start", "png", true), french->texture);
  // With false as the last argument the plain picture is returned even though a French one exists.
  EXPECT_EQ(rc.GetLocalizedTexture("buttons/", "start", "png", false), plain->texture);
  EXPECT_EQ(rc.GetLocalizedTexture("buttons/", "quit", "png", true)->id, 3u);
}

// A box 10 wide at x = 7 accepts 7 to 17, which is eleven columns, and y accepts 9 to 14. (18, 14)
// fails by x alone and (17, 15) by y alone.
TEST_F(ImageLookupTest, ContainsIncludesTheRightAndBottomBorders) {
  ImageData* image = rc.AddImage("img/box.png", 1, 10, 5);  // default position (7, 9)
  struct Case {
    Point p;
    bool inside;
  };
  const std::vector<Case> cases = {{{7, 9}, true},    {{17, 14}, true}, {{18, 14}, false},
                                   {{17, 15}, false}, {{6, 9}, false},  {{12, 8}, false}};
  for (const Case& c : cases) EXPECT_EQ(image->Contains(c.p), c.inside) << c.p.GetString();
}

// The centre uses whole-number division: 11 / 2 is 5 and 6 / 2 is 3.
TEST_F(ImageLookupTest, PivotDefaultsToTheTextureCentre) {
  ImageData* image = rc.AddImage("img/p.png", 1, 11, 6);
  EXPECT_EQ(image->GetPivot(), Point(5, 3));
  // One coordinate of -1 is an ordinary pivot; only both together stand for "not set".
  image->pivot = Point(-1, 4);
  EXPECT_EQ(image->GetPivot(), Point(-1, 4));
  image->pivot = Point(2, 1);
  EXPECT_EQ(image->GetPivot(), Point(2, 1));
}

TEST_F(ImageLookupTest, DrawsTheGreyVariantAtTheMainSizeInGreyMode) {
  ImageData* withGrey = rc.AddImage("img/g.png", 1, 10, 6);
  // The grey texture is half the main size on purpose: a corner at (1 + 10, 2 + 6) shows that the
  // main size was used, where the grey one would give (6, 5).
  withGrey->greyTexture = new Texture{2, 5, 3};
  // Without a grey variant the main texture is drawn even in grey mode, so nothing disappears from
  // the screen.
  ImageData* without = rc.AddImage("img/n.png", 3, 4, 4);

  ScopedDrawRecorder recorder;
  SetGrayMode(true);
  withGrey->Render(Point(1, 2), false, GL_Color(255, 255, 255, 1));
  without->Render(Point(0, 0), false, GL_Color(255, 255, 255, 1));
  SetGrayMode(false);
  withGrey->Render(Point(1, 2), false, GL_Color(255, 255, 255, 1));

  ASSERT_EQ(recorder.draws.size(), 3u);
  EXPECT_EQ(recorder.draws[0].texture, 2u);
  EXPECT_EQ(recorder.draws[0].textured[2].x, 11.0f);  // 1 + the main width
  EXPECT_EQ(recorder.draws[0].textured[2].y, 8.0f);
  EXPECT_EQ(recorder.draws[1].texture, 3u);
  EXPECT_EQ(recorder.draws[2].texture, 1u);
}

// A record starts without outline and grey textures, and the calls that need them then return
// without a draw. This differs from Render, which falls back to the main texture.
TEST_F(ImageLookupTest, VariantsThatAreMissingDrawNothing) {
  ImageData* image = rc.AddImage("img/v.png", 1, 4, 4);
  ScopedDrawRecorder recorder;
  image->RenderOutline(Point(0, 0), GL_Color());
  image->RenderOutlineDefault(GL_Color());
  image->RenderGrayScaled(Point(0, 0), 2);
  EXPECT_TRUE(recorder.draws.empty());

  // Larger than the 4 x 4 main picture, so the right edge at 1 + 6 = 7 tells the outline's width
  // from the main one.
  image->outlineTexture = new Texture{5, 6, 6};
  image->greyTexture = new Texture{6, 4, 4};
  image->RenderOutline(Point(1, 1), GL_Color());
  image->RenderGrayScaled(Point(0, 0), 3);
  ASSERT_EQ(recorder.draws.size(), 2u);
  EXPECT_EQ(recorder.draws[0].texture, 5u);
  EXPECT_EQ(recorder.draws[0].textured[2].x, 7.0f);  // the outline's own width
  EXPECT_EQ(recorder.draws[1].texture, 6u);
  EXPECT_EQ(recorder.draws[1].textured[2].x, 12.0f);  // 4 x 3
}

TEST_F(ImageLookupTest, SliceDrawsRowsInOpaqueWhite) {
  ImageData* image = rc.AddImage("img/s.png", 1, 8, 20);
  ScopedDrawRecorder recorder;
  // Rows 5 up to but not including 15 of 20: ten rows, drawn from y = 4 to 14, with t from 5 / 20
  // to 15 / 20. The slice keeps the full width, 3 + 8 = 11.
  image->RenderSlice(Point(3, 4), 5, 15);
  ASSERT_EQ(recorder.draws.size(), 1u);
  const auto& v = recorder.draws[0].textured;
  EXPECT_EQ(v[0].y, 4.0f);
  EXPECT_EQ(v[2].y, 14.0f);
  EXPECT_EQ(v[2].x, 11.0f);
  EXPECT_FLOAT_EQ(v[0].t, 0.25f);
  EXPECT_FLOAT_EQ(v[2].t, 0.75f);
  EXPECT_EQ(v[2].s, 1.0f);
  // Colour parts lie between 0 and 1, so a sum of 4 means that all four are 1.
  EXPECT_EQ(v[0].r + v[0].g + v[0].b + v[0].a, 4.0f);
}

// INT_MAX works as "no position given" only when both coordinates have it. With (INT_MAX, 3) the
// values are taken literally and the quad lands far off the screen.
TEST_F(ImageLookupTest, DrawNamedImageUsesTheDefaultPositionOnlyForTwoIntMax) {
  gResourceControl.AddImage("img/named.png", 1, 10, 10);  // default (7, 9)
  struct Case {
    int x, y;
    Point corner;
  };
  const std::vector<Case> cases = {
      {INT_MAX, INT_MAX, {7, 9}}, {INT_MAX, 3, {INT_MAX, 3}}, {2, 3, {2, 3}}};
  for (const Case& c : cases) {
    // A new recorder for each case, so that the count of one belongs to this draw alone.
    ScopedDrawRecorder recorder;
    DrawNamedImage("named.png", c.x, c.y, GL_Color(255, 255, 255, 1));
    ASSERT_EQ(recorder.draws.size(), 1u);
    // INT_MAX has no exact float value; casting the expected corner the same way rounds both sides
    // alike.
    EXPECT_EQ(recorder.draws[0].textured[0].x, static_cast<float>(c.corner.x)) << c.x;
    EXPECT_EQ(recorder.draws[0].textured[0].y, static_cast<float>(c.corner.y)) << c.y;
  }
  ScopedDrawRecorder recorder;
  // The overload with only an alpha uses the default position, the one with only a point draws in
  // full white.
  DrawNamedImage("named.png", 0.5f);
  DrawNamedImage("named.png", Point(1, 1));
  ASSERT_EQ(recorder.draws.size(), 2u);
  EXPECT_EQ(recorder.draws[0].textured[0].x, 7.0f);
  EXPECT_EQ(recorder.draws[0].textured[0].a, 0.5f);
  EXPECT_EQ(recorder.draws[1].textured[0].r, 1.0f);
}

TEST_F(ImageLookupTest, ImageBatchesHoldOneQuadAtTheNaturalSize) {
  rc.AddImage("img/batch.png", 7, 16, 8);
  EXPECT_EQ(rc.CreateTextureBatch(nullptr, 0, 0, 0, false, GL_Color()), nullptr);
  // A vertex is four floats, x, y, s and t, so vertex n starts at n * 4. The third one is the far
  // corner: 2 + 16 = 18 and 3 + 8 = 11.
  MultiImage* batch = rc.CreateImageBatch("batch.png", 2, 3, 0, true, GL_Color(255, 255, 255, 1));
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->vertexCount, 6);
  EXPECT_EQ(batch->texture->id, 7u);
  EXPECT_EQ(batch->vertices[2 * 4 + 0], 18.0f);  // third vertex: (x + w, y + h)
  EXPECT_EQ(batch->vertices[2 * 4 + 1], 11.0f);
  EXPECT_EQ(batch->vertices[0 * 4 + 2], 1.0f);  // flipped: s starts at 1
  // Full white with alpha 1 changes nothing in a draw, so the batch does not count it as a colour.
  EXPECT_FALSE(batch->hasColour);
  GL_FreeMultiImage(batch);
}

// Callers may hold the returned pointers: a second look-up gives the same record, and ReloadData
// overwrites its fields instead of making a new one.
TEST_F(ImageLookupTest, TextDataAndBoxesAreCachedAndRefreshedInPlace) {
  // The fields of a text are key, x, y, size, alignment and width; those of a box are x, y, width
  // and height.
  ASSERT_TRUE(gActiveLua.LoadString(R"(
    LAYOUT_TEXTS.title = { "Title_Key", 10, 20, 7, 1, 300 }
    LAYOUT_BOXES.panel = { 1, 2, 3, 4 }
  )"));
  TextData* text = rc.GetTextData("title");
  EXPECT_EQ(text->text, "Title_Key");
  EXPECT_EQ(text->pos, Point(10, 20));
  EXPECT_EQ(text->size, 7);
  EXPECT_EQ(text->align, 1);
  EXPECT_EQ(text->width, 300);
  EXPECT_EQ(rc.GetTextData("title"), text);
  Rect2D* box = rc.GetBox("panel");
  EXPECT_EQ(box->w, 3);
  EXPECT_EQ(rc.GetBox("panel"), box);

  ASSERT_TRUE(gActiveLua.LoadString(R"(
    LAYOUT_TEXTS.title = { "Other_Key", 5, 6, 8 }
    LAYOUT_BOXES.panel = { 9, 9, 9, 9 }
  )"));
  rc.ReloadData();
  EXPECT_EQ(text->text, "Other_Key");
  // The new entry leaves the alignment out, and the record gets the default 2 instead of keeping
  // the old 1.
  EXPECT_EQ(text->align, 2);
  EXPECT_EQ(box->x, 9);
  EXPECT_EQ(gActiveLua.GetError(), "");

  // The interface's box size is the width of the scripts' "ui_box".
  ASSERT_TRUE(gActiveLua.LoadString("LAYOUT_BOXES.ui_box = { 0, 0, 345, 10 }"));
  EXPECT_EQ(GetUIBoxSize(), 345);
}

TEST_F(ImageLookupTest, ScriptErrorsInTextDataAndBoxesGiveDefaults) {
  ExpectScriptErrorsInThisTest();  // look-ups that raise errors, on purpose
  ASSERT_TRUE(gActiveLua.LoadString(R"(
    function GetTextData(name) error("broken") end
    function GetBox(name) error("broken") end
  )"));
  testing::internal::CaptureStdout();
  TextData* text = rc.GetTextData("any");
  // Copied at once, because the failing GetBox call below replaces the error text.
  const std::string textError = gActiveLua.GetError();
  Rect2D* box = rc.GetBox("any");
  const std::string out = testing::internal::GetCapturedStdout();

  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "");
  EXPECT_EQ(text->size, TextData().size);
  EXPECT_EQ(textError, "Something went wrong in function GetTextData");
  // A box that could not be read has -1 in its fields, while a failed text has an empty string and
  // the size of a new TextData.
  EXPECT_EQ(box->x, -1);
  EXPECT_EQ(box->h, -1);
  EXPECT_EQ(gActiveLua.GetError(), "Something went wrong in function GetBox");
  EXPECT_THAT(out, HasSubstr("Something went wrong in function GetTextData\n"));

  // The failed records are cached like any other and stay until the caches are cleared.
  EXPECT_EQ(rc.GetTextData("any"), text);
  rc.ClearDataCaches();
  // The script object outlives this test, so the error raised on purpose is removed from it.
  gActiveLua.ClearError();
}

}  // namespace
