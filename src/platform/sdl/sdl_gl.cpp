// The GL functions of the game window and the picture program.
#include "platform/sdl/sdl_gl.h"

#include <SDL.h>

#include <type_traits>
#include <utility>

namespace zephrin::platform::sdl {

// Fetches the OpenGL entry points by name through SDL into member pointers, then uses those
// pointers to build the shader program for the picture. Load comes first, with the GL context
// current, because MakePictureProgram calls straight through the pointers. Both report failure by
// their return value, false or 0.
bool GlFunctions::Load() {
  bool ok = true;
  auto get = [&ok](auto& f, const char* name) {
    // f is a reference, so decltype yields a reference type; stripping it leaves the function
    // pointer type to cast to.
    f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(SDL_GL_GetProcAddress(name));
    // One missing function makes the result false for good, though the remaining lookups still
    // run.
    ok = ok && f != nullptr;
  };
  get(GenTextures, "glGenTextures");
  get(DeleteTextures, "glDeleteTextures");
  get(BindTexture, "glBindTexture");
  get(TexImage2D, "glTexImage2D");
  get(TexSubImage2D, "glTexSubImage2D");
  get(TexParameteri, "glTexParameteri");
  get(PixelStorei, "glPixelStorei");
  get(BindFramebuffer, "glBindFramebuffer");
  get(CreateShader, "glCreateShader");
  get(ShaderSource, "glShaderSource");
  get(CompileShader, "glCompileShader");
  get(DeleteShader, "glDeleteShader");
  get(CreateProgram, "glCreateProgram");
  get(AttachShader, "glAttachShader");
  get(LinkProgram, "glLinkProgram");
  get(GetProgramiv, "glGetProgramiv");
  get(UseProgram, "glUseProgram");
  get(DeleteProgram, "glDeleteProgram");
  get(GenVertexArrays, "glGenVertexArrays");
  get(BindVertexArray, "glBindVertexArray");
  get(DeleteVertexArrays, "glDeleteVertexArrays");
  get(ActiveTexture, "glActiveTexture");
  get(DrawArrays, "glDrawArrays");
  get(GetUniformLocation, "glGetUniformLocation");
  get(Uniform1i, "glUniform1i");
  get(CopyTexSubImage2D, "glCopyTexSubImage2D");
  get(ClearColor, "glClearColor");
  get(Clear, "glClear");
  get(Scissor, "glScissor");
  get(Enable, "glEnable");
  get(Disable, "glDisable");
  get(Viewport, "glViewport");
  get(ReadPixels, "glReadPixels");
  return ok;
}

uint32_t GlFunctions::MakePictureProgram() {
  // Corners come from gl_VertexID alone, so no vertex buffer is needed. Vertex 3 takes corner 2,
  // which is (0, 1): position (-1, 1), the top left, with uv (0, 0) or, with bottomUp set, (0, 1).
  static constexpr const char* kVertex =
      "#version 330 core\n"
      "out vec2 uv;\n"
      "uniform int bottomUp;\n"
      "void main() {\n"
      // Two triangles, corners 0 1 2 and 2 1 3 (0 at the bottom left, 3 at the top right).
      "  const int order[6] = int[6](0, 1, 2, 2, 1, 3);\n"
      "  int i = order[gl_VertexID];\n"
      "  vec2 corner = vec2(float(i & 1), float(i >> 1));\n"
      "  uv = vec2(corner.x, bottomUp != 0 ? corner.y : 1.0 - corner.y);\n"
      "  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);\n"
      "}\n";
  static constexpr const char* kFragment =
      "#version 330 core\n"
      "in vec2 uv;\n"
      "out vec4 colour;\n"
      "uniform sampler2D picture;\n"
      "void main() { colour = texture(picture, uv); }\n";
  const uint32_t program = CreateProgram();
  for (auto [kind, source] :
       {std::pair{GL_VERTEX_SHADER, kVertex}, {GL_FRAGMENT_SHADER, kFragment}}) {
    const uint32_t shader = CreateShader(kind);
    ShaderSource(shader, 1, &source, nullptr);
    CompileShader(shader);
    AttachShader(program, shader);
    DeleteShader(shader);  // kept while attached
  }
  LinkProgram(program);
  // Compile status is not queried separately: a shader that failed to compile makes the link fail
  // too, so this one check covers both stages.
  GLint linked = GL_FALSE;
  GetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked == GL_TRUE) return program;
  // Deleting the program also detaches the shaders, which frees them as they are already marked
  // for deletion.
  DeleteProgram(program);
  return 0;
}

}  // namespace zephrin::platform::sdl
