#pragma once
// Shader objects: one compiled vertex or pixel shader (CShader) and one entry of the drawing
// layer's program table (CShaderProgram), in four variants that differ only in the "#define"
// lines put in front of the pixel shader; a variant can be built when it is first asked for.
// Also the table of shader constants.
// Sources are read from the data folder; a common source of each type goes in front of every
// shader of that type.

#include <memory>
#include <string>

inline constexpr int SHADER_COUNT = 5;
inline constexpr unsigned SHADER_PROGRAM_COUNT = 4;

// Variant flag bits; the variant index is the OR of them.
inline constexpr unsigned SHADER_FLAG_ALPHA_TEST = 1;  // defines _ALPHA_TEST
inline constexpr unsigned SHADER_FLAG_PALETTE = 2;     // defines _PALETTE

enum eShaderType { SHADER_TYPE_VERTEX = 0, SHADER_TYPE_PIXEL = 1 };

enum eShaderConst {
  SHADER_CONST_VIEW_PROJ_MATRIX = 0,
  SHADER_CONST_MATERIAL_COLOR = 1,
  SHADER_CONST_ALPHA_TEST_PARAMS = 2,
  SHADER_CONST_PALETTE_R_PARAMS = 3,
  SHADER_CONST_PALETTE_G_PARAMS = 4,
  SHADER_CONST_PALETTE_B_PARAMS = 5,
  SHADER_CONST_COUNT = 6,
};

enum eShaderConstType {
  SHADER_CONST_TYPE_MATRIX4 = 0,
  SHADER_CONST_TYPE_COLOR = 1,
  SHADER_CONST_TYPE_VEC4 = 2,
};

// The uniform name of a constant.
const char* GetShaderConstName(int eShaderConst);

class CShader {
 public:
  explicit CShader(int shaderType) : type(shaderType) {}
  virtual ~CShader();
  CShader(const CShader&) = delete;
  CShader& operator=(const CShader&) = delete;

  static int GetShaderConstType(int eShaderConst);

  int type;         // eShaderType
  unsigned id = 0;  // GL shader object, 0 when none
};

// "#define NAME\n" for each flag bit set in `variant`, _ALPHA_TEST first.
std::string BuildShaderDefines(unsigned variant);

// Compiles `shader` from the common source of its type and the file at `path` (relative to
// the data folder), with `defines` in front. `variant` only labels the "Loading shader" line.
bool LoadShader(CShader& shader, const std::string& path, const std::string& defines,
                unsigned variant);

class CShaderProgram {
 public:
  struct Variant {
    std::unique_ptr<CShader> vertexShader;
    std::unique_ptr<CShader> pixelShader;
    int constLocations[SHADER_CONST_COUNT] = {-1, -1, -1, -1, -1, -1};
    unsigned program = 0;
  };

  CShaderProgram() = default;
  virtual ~CShaderProgram();
  CShaderProgram(const CShaderProgram&) = delete;
  CShaderProgram& operator=(const CShaderProgram&) = delete;

  // Builds the variants whose flags lie within `builtNow` (all four by default), going on past
  // failures; true only when every one of them linked. The others are built by UseVariant
  // when first asked for.
  bool Load(const std::string& vertexPath, const std::string& pixelPath,
            unsigned builtNow = SHADER_PROGRAM_COUNT - 1);

  // Keeps the sources and builds nothing: every variant waits for its first use or
  // BuildWaiting.
  void SetSources(const std::string& vertexPath, const std::string& pixelPath);
  // Builds the waiting variants whose flags lie within `flags`; false when one of those built
  // now failed ("Error creating shader program." follows their own lines, as at the start).
  bool BuildWaiting(unsigned flags);

  // Whether a variant waits to be built.
  bool IsWaiting(unsigned flags) const;

  // The GL program of a variant, built first when it waits (0 when it was never linked). A
  // build that fails now says so as BuildWaiting does and sets `failedNow`; a variant that
  // failed is not tried again.
  unsigned UseVariant(unsigned flags, bool* failedNow = nullptr);

  // The GL program of a variant (0 when it was never linked).
  unsigned GetShaderProgram(unsigned flags) const;
  // A constant's uniform location in a variant; -1 when the variant's program lacks it.
  int GetShaderConstLoc(unsigned flags, int eShaderConst) const;

 private:
  // Compiles and links one variant; false when it failed.
  bool Build(unsigned flags);
  // A variant built after Load failed: the program's closing line.
  static void ReportLaterFailure();

  std::string vertexPath_;
  std::string pixelPath_;
  Variant variants_[SHADER_PROGRAM_COUNT];
  bool tried_[SHADER_PROGRAM_COUNT] = {};
};
