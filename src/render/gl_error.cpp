/*
 * Translates the GL error flag into a printed line. glGetError clears the flag it returns, so
 * further pending errors need further calls.
 */
#include "render/gl_error.h"

#include <GL/glew.h>

#include <cstdio>

void PrintGLError() {
  GLenum error = glGetError();
  if (error == GL_NO_ERROR) return;
  const char* text;
  switch (error) {
    case GL_INVALID_ENUM:
      text = "OPENGL ERROR: GL_INVALID_ENUM";
      break;
    case GL_INVALID_VALUE:
      text = "OPENGL ERROR: GL_INVALID_VALUE";
      break;
    case GL_INVALID_OPERATION:
      text = "OPENGL ERROR: GL_INVALID_OPERATION";
      break;
    case GL_STACK_OVERFLOW:
      text = "OPENGL ERROR: GL_STACK_OVERFLOW";
      break;
    case GL_STACK_UNDERFLOW:
      text = "OPENGL ERROR: GL_STACK_UNDERFLOW";
      break;
    case GL_OUT_OF_MEMORY:
      text = "OPENGL ERROR: GL_OUT_OF_MEMORY";
      break;
    // Codes without a case of their own land here, GL_INVALID_FRAMEBUFFER_OPERATION among them.
    default:
      text = "UNKNOWN ERROR TYPE";
      break;
  }
  std::printf("%s\n", text);
}
