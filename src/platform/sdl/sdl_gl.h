// The GL functions the game window draws with, fetched from the context (no loader library), and
// the program that draws the picture.
#pragma once

#include <GL/glcorearb.h>

#include <cstdint>

namespace zephrin::platform::sdl {

// The few GL calls the picture needs.
struct GlFunctions {
  PFNGLGENTEXTURESPROC GenTextures = nullptr;
  PFNGLDELETETEXTURESPROC DeleteTextures = nullptr;
  PFNGLBINDTEXTUREPROC BindTexture = nullptr;
  PFNGLTEXIMAGE2DPROC TexImage2D = nullptr;
  PFNGLTEXSUBIMAGE2DPROC TexSubImage2D = nullptr;
  PFNGLTEXPARAMETERIPROC TexParameteri = nullptr;
  PFNGLPIXELSTOREIPROC PixelStorei = nullptr;
  PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
  PFNGLCREATESHADERPROC CreateShader = nullptr;
  PFNGLSHADERSOURCEPROC ShaderSource = nullptr;
  PFNGLCOMPILESHADERPROC CompileShader = nullptr;
  PFNGLDELETESHADERPROC DeleteShader = nullptr;
  PFNGLCREATEPROGRAMPROC CreateProgram = nullptr;
  PFNGLATTACHSHADERPROC AttachShader = nullptr;
  PFNGLLINKPROGRAMPROC LinkProgram = nullptr;
  PFNGLGETPROGRAMIVPROC GetProgramiv = nullptr;
  PFNGLUSEPROGRAMPROC UseProgram = nullptr;
  PFNGLDELETEPROGRAMPROC DeleteProgram = nullptr;
  PFNGLGENVERTEXARRAYSPROC GenVertexArrays = nullptr;
  PFNGLBINDVERTEXARRAYPROC BindVertexArray = nullptr;
  PFNGLDELETEVERTEXARRAYSPROC DeleteVertexArrays = nullptr;
  PFNGLACTIVETEXTUREPROC ActiveTexture = nullptr;
  PFNGLDRAWARRAYSPROC DrawArrays = nullptr;
  PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation = nullptr;
  PFNGLUNIFORM1IPROC Uniform1i = nullptr;
  PFNGLCOPYTEXSUBIMAGE2DPROC CopyTexSubImage2D = nullptr;
  PFNGLCLEARCOLORPROC ClearColor = nullptr;
  PFNGLCLEARPROC Clear = nullptr;
  PFNGLSCISSORPROC Scissor = nullptr;
  PFNGLENABLEPROC Enable = nullptr;
  PFNGLDISABLEPROC Disable = nullptr;
  PFNGLVIEWPORTPROC Viewport = nullptr;
  PFNGLREADPIXELSPROC ReadPixels = nullptr;

  // Fetches every function from the current context; false when one is missing.
  bool Load();

  // The program that draws the picture: one rectangle over the viewport as two triangles (six
  // vertices, GL_TRIANGLES), the texture sampled nearest-neighbour, texture row 0 (the picture's
  // top) at the top, or at the bottom with `bottomUp` (rows copied from the screen). This is the
  // shape software renderers draw fastest: Mesa's llvmpipe recognises a pair of triangles that
  // make an axis-aligned rectangle with a plain texture lookup and copies or scales the texels
  // row by row, where a triangle strip goes through its general per-pixel shader. The texel goes
  // out as it is, alpha too (the picture's texels carry 255): llvmpipe (Mesa 22) swaps red and
  // blue on that fast path when the program sets alpha itself. 0 when the program cannot be made.
  uint32_t MakePictureProgram();
};

}  // namespace zephrin::platform::sdl
