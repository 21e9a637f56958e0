/*
 * Turns shader source files into linked GL programs, one for each combination of the two flag
 * bits. CShaderProgram::Build does the work for a variant: it composes both texts, asks the
 * program cache, compiles and links when the cache gives nothing, then sets the samplers and looks
 * up the constants. Load, BuildWaiting and UseVariant decide when and for which variants it runs,
 * and tried_ marks those that have had their attempt. Building needs a current GL context and the
 * paths kept by SetSources, which Load calls itself.
 */
#include "render/shader.h"

#include <GL/glew.h>

#include <cassert>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/file_helper.h"
#include "render/program_cache.h"

namespace {

// Indexed by eShaderConst, so the order must follow the enum. A name that the linked program does
// not use gets location -1.
const char* const kConstNames[SHADER_CONST_COUNT] = {
    "viewProjMatrix", "materialColor",  "alphaTestParams",
    "paletteRParams", "paletteGParams", "paletteBParams",
};

const int kConstTypes[SHADER_CONST_COUNT] = {
    SHADER_CONST_TYPE_MATRIX4, SHADER_CONST_TYPE_COLOR, SHADER_CONST_TYPE_VEC4,
    SHADER_CONST_TYPE_VEC4,    SHADER_CONST_TYPE_VEC4,  SHADER_CONST_TYPE_VEC4,
};

// The index is the bit number in the variant: variant 2 has only bit 1 set and gets _PALETTE,
// variant 3 gets both.
const char* const kDefineNames[] = {"_ALPHA_TEST", "_PALETTE"};

// Indexed by eShaderType.
const char* const kCommonSources[] = {"shadersOGL/common_vs.vs", "shadersOGL/common_ps.ps"};

// The index is the attribute location that Build binds before linking, so inTexCoord0 is read from
// location 2.
const char* const kAttributeNames[] = {"inPosition", "inColor0", "inTexCoord0", "inTexCoord1"};

// The whole file, or false when it cannot be opened or holds nothing.
bool ReadSource(const std::string& path, std::string& text) {
  std::ifstream in(GetWorkingDir() + path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  return !text.empty();
}

}  // namespace

const char* GetShaderConstName(int eShaderConst) {
  assert(eShaderConst < SHADER_CONST_COUNT);
  return kConstNames[eShaderConst];
}

int CShader::GetShaderConstType(int eShaderConst) {
  assert(eShaderConst < SHADER_CONST_COUNT);
  return kConstTypes[eShaderConst];
}

CShader::~CShader() {
  if (id != 0) glDeleteShader(id);
  id = 0;
}

std::string BuildShaderDefines(unsigned variant) {
  std::string defines;
  for (unsigned bit = 0; bit < 2; ++bit) {
    if (variant & (1u << bit)) defines += std::string("#define ") + kDefineNames[bit] + "\n";
  }
  return defines;
}

namespace {

// The text a shader compiles: the defines, the common source of its type and its own file.
// False when a file cannot be read.
bool ComposeSource(int type, const std::string& path, const std::string& defines,
                   std::string& source) {
  // `source` is written only when both files were read; an empty source later stands for a failed
  // read.
  std::string common, own;
  if (!ReadSource(kCommonSources[type], common) || !ReadSource(path, own)) return false;
  // The first newline goes in even without defines.
  source = defines + "\n" + common + "\n" + own;
  return true;
}

bool CompileShader(CShader& shader, const std::string& source) {
  const GLchar* text = source.c_str();
  const GLint length = static_cast<GLint>(source.size());
  // The id is kept even when compiling fails; the next load into this shader or its destructor
  // deletes the object.
  shader.id =
      glCreateShader(shader.type == SHADER_TYPE_VERTEX ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
  glShaderSource(shader.id, 1, &text, &length);
  glCompileShader(shader.id);
  GLint status = 0;
  glGetShaderiv(shader.id, GL_COMPILE_STATUS, &status);
  if (status == 1) return true;
  GLint logLength = 0;
  glGetShaderiv(shader.id, GL_INFO_LOG_LENGTH, &logLength);
  if (logLength > 0) {
    // One byte more than GL reports, zeroed, keeps the text terminated for printf.
    std::vector<GLchar> log(static_cast<size_t>(logLength) + 1, '\0');
    glGetShaderInfoLog(shader.id, logLength, nullptr, log.data());
    printf("Error compiling shader:\n%s\n", log.data());
  }
  return false;
}

void LogShaderLoad(bool ok, const std::string& path, const std::string& defines, unsigned variant) {
  if (ok) {
    if (variant != 0)
      printf("Loading shader %s (0x%X)\n", path.c_str(), variant);
    else
      printf("Loading shader %s\n", path.c_str());
  } else if (!defines.empty()) {
    printf("Error loading shader %s (%s)\n", path.c_str(), defines.c_str());
  } else {
    printf("Error loading shader %s\n", path.c_str());
  }
  fflush(stdout);
}

// Compiles the shader from a source that ComposeSource made (`source` empty: it could not).
bool LoadComposedShader(CShader& shader, const std::string& source, const std::string& path,
                        const std::string& defines, unsigned variant) {
  if (shader.id != 0) glDeleteShader(shader.id);
  shader.id = 0;
  // With an empty source no GL object is made and the id stays 0, but the failure is still logged.
  const bool ok = !source.empty() && CompileShader(shader, source);
  LogShaderLoad(ok, path, defines, variant);
  return ok;
}

}  // namespace

bool LoadShader(CShader& shader, const std::string& path, const std::string& defines,
                unsigned variant) {
  std::string source;
  if (!ComposeSource(shader.type, path, defines, source)) source.clear();
  return LoadComposedShader(shader, source, path, defines, variant);
}

CShaderProgram::~CShaderProgram() {
  // Programs go before their shaders: GL only marks a shader for deletion while it is attached to
  // a living program.
  for (Variant& v : variants_) {
    if (v.program != 0) glDeleteProgram(v.program);
    v.program = 0;
  }
  for (int i = static_cast<int>(SHADER_PROGRAM_COUNT) - 1; i >= 0; --i) {
    variants_[i].pixelShader.reset();
    variants_[i].vertexShader.reset();
  }
}

bool CShaderProgram::Load(const std::string& vertexPath, const std::string& pixelPath,
                          unsigned builtNow) {
  SetSources(vertexPath, pixelPath);
  bool all = true;
  // A variant is built when it has no flag outside `builtNow`: with 1, variants 0 and 1 are built,
  // while 2 and 3 both carry bit 2 and wait. Variant 0 passes for every mask.
  for (unsigned v = 0; v < SHADER_PROGRAM_COUNT; ++v)
    if ((v & ~builtNow) == 0 && !Build(v)) all = false;
  puts(all ? "Shader program created." : "Error creating shader program.");
  fflush(stdout);
  return all;
}

void CShaderProgram::SetSources(const std::string& vertexPath, const std::string& pixelPath) {
  vertexPath_ = vertexPath;
  pixelPath_ = pixelPath;
  // Programs built from earlier sources stay in place until Build replaces them, so
  // GetShaderProgram can still return an old one here.
  for (bool& tried : tried_) tried = false;
}

bool CShaderProgram::BuildWaiting(unsigned flags) {
  // Without sources there is nothing to build, which does not count as a failure.
  if (pixelPath_.empty()) return true;
  bool all = true;
  for (unsigned v = 0; v < SHADER_PROGRAM_COUNT; ++v)
    if ((v & ~flags) == 0 && !tried_[v] && !Build(v)) all = false;
  if (!all) ReportLaterFailure();
  return all;
}

bool CShaderProgram::IsWaiting(unsigned flags) const {
  assert(flags < SHADER_PROGRAM_COUNT);
  return !tried_[flags] && !pixelPath_.empty();
}

unsigned CShaderProgram::UseVariant(unsigned flags, bool* failedNow) {
  assert(flags < SHADER_PROGRAM_COUNT);
  // Build runs only for a waiting variant, so a failure is reported in the one call that caused it
  // and later calls give false in `failedNow`.
  const bool failed = IsWaiting(flags) && !Build(flags);
  if (failed) ReportLaterFailure();
  if (failedNow) *failedNow = failed;
  return variants_[flags].program;
}

void CShaderProgram::ReportLaterFailure() {
  // What the start prints for a program one of whose variants failed.
  puts("Error creating shader program.");
  fflush(stdout);
}

bool CShaderProgram::Build(unsigned v) {
  // Marked before the work starts, so that every early return below counts as an attempt and a
  // broken shader is not compiled again on each draw.
  tried_[v] = true;
  Variant& variant = variants_[v];
  if (variant.program != 0) glDeleteProgram(variant.program);
  variant.program = 0;
  // Old locations belong to the deleted program; -1 makes GL ignore a uniform set through them if
  // this build fails.
  for (int& loc : variant.constLocations) loc = -1;
  const std::string defines = BuildShaderDefines(v);
  variant.vertexShader.reset();
  variant.pixelShader.reset();

  // The defines reach only the pixel shader.
  std::string vertexSource, pixelSource;
  if (!ComposeSource(SHADER_TYPE_VERTEX, vertexPath_, "", vertexSource)) vertexSource.clear();
  if (!ComposeSource(SHADER_TYPE_PIXEL, pixelPath_, defines, pixelSource)) pixelSource.clear();
  const bool cacheable = !vertexSource.empty() && !pixelSource.empty();
  // The key comes from the complete composed texts, defines included, so each variant passes its
  // own pixel text.
  const uint64_t key = cacheable ? ProgramCacheKey(vertexSource, pixelSource) : 0;
  GLint status = 0;
  if (cacheable && (variant.program = LoadCachedProgram(key)) != 0) {
    // Nothing was compiled: the log says where the program came from.
    if (v != 0)
      printf("Program cache: loaded %s with %s (0x%X)\n", vertexPath_.c_str(), pixelPath_.c_str(),
             v);
    else
      printf("Program cache: loaded %s with %s\n", vertexPath_.c_str(), pixelPath_.c_str());
    fflush(stdout);
    status = 1;
  } else {
    // Shader objects exist only on this path; after a cache hit both pointers stay null.
    variant.vertexShader = std::make_unique<CShader>(SHADER_TYPE_VERTEX);
    variant.pixelShader = std::make_unique<CShader>(SHADER_TYPE_PIXEL);
    // When the vertex shader fails, the pixel shader is neither compiled nor logged. The program
    // is still 0 at that return.
    bool loaded = LoadComposedShader(*variant.vertexShader, vertexSource, vertexPath_, "", 0) &&
                  LoadComposedShader(*variant.pixelShader, pixelSource, pixelPath_, defines, v);
    if (!loaded) return false;

    variant.program = glCreateProgram();
    glAttachShader(variant.program, variant.vertexShader->id);
    glAttachShader(variant.program, variant.pixelShader->id);
    // Attribute bindings take effect at the next link, so they must come before glLinkProgram.
    for (GLuint i = 0; i < 4; ++i) glBindAttribLocation(variant.program, i, kAttributeNames[i]);
    AllowProgramSaving(variant.program);
    glLinkProgram(variant.program);
    glGetProgramiv(variant.program, GL_LINK_STATUS, &status);
    if (status == 1 && cacheable) SaveCachedProgram(key, variant.program);
  }

  if (status == 1) {
    // The samplers are set with the variant bound; whatever program was bound is bound again.
    GLint bound = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &bound);
    glUseProgram(variant.program);
    // Sampler "tex0" reads texture unit 0, and so on up to "tex3". Cached programs pass through
    // here as well. A sampler that the variant does not use has location -1 and is skipped.
    for (int unit = 0; unit < 4; ++unit) {
      const std::string sampler = "tex" + std::to_string(unit);
      GLint loc = glGetUniformLocation(variant.program, sampler.c_str());
      if (loc >= 0) glUniform1i(loc, unit);
    }
    for (int c = 0; c < SHADER_CONST_COUNT; ++c)
      variant.constLocations[c] = glGetUniformLocation(variant.program, GetShaderConstName(c));
    glUseProgram(static_cast<GLuint>(bound));
    return true;
  }
  // GL writes at most 512 characters including the terminator, so the zeroed array always ends the
  // text.
  GLchar log[513] = {};
  glGetProgramInfoLog(variant.program, 512, nullptr, log);
  if (!defines.empty())
    printf("Error linking shader:\n%s (%s)\n", log, defines.c_str());
  else
    printf("Error linking shader:\n%s\n", log);
  fflush(stdout);
  return false;
}

unsigned CShaderProgram::GetShaderProgram(unsigned flags) const {
  assert(flags < SHADER_PROGRAM_COUNT);
  return variants_[flags].program;
}

int CShaderProgram::GetShaderConstLoc(unsigned flags, int eShaderConst) const {
  assert(flags < SHADER_PROGRAM_COUNT);
  assert(eShaderConst < SHADER_CONST_COUNT);
  // The location holds only for the program of the same variant; another variant may place the
  // constant elsewhere or lack it.
  return variants_[flags].constLocations[eShaderConst];
}
