/*
 * Declares one global function pointer per GL entry point from a single macro list, which the
 * loader expands again to fill them in. Control runs in a fixed order: a context is made current,
 * load resolves the pointers, and only then can the renderer call through them. The two context
 * queries differ in what they need. The ES query returns a flag recorded by load, while the
 * software check calls GetString each time and so needs a loaded pointer and a current context.
 * All of this state is global to the process rather than kept per context.
 */
#pragma once
// The entry points the renderer uses, looked up through SDL once a context is
// current. Calls read gl::Clear(...), gl::DrawElements(...). Each one is in
// both OpenGL 3.3 core and OpenGL ES 3.0, so one renderer serves both APIs.
#include <string>

#include <GL/glcorearb.h>

namespace spruce::gl {

// The one place to add an entry point: a line here both declares the pointer and has it looked up.
// The first argument is the pointer type from glcorearb.h, and the second is the GL name without
// its "gl" prefix, because the loader adds that. The two must belong together, since the loader
// casts the address to the given type and the compiler cannot notice a mismatch. One unavailable
// name makes the whole load fail, so an entry found in only one of the two APIs would shut out the
// other. Each line but the last must end in its backslash.
#define SPRUCE_GL_FUNCTIONS(X)                                              \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                  \
  X(PFNGLATTACHSHADERPROC, AttachShader)                                    \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                        \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                              \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                            \
  X(PFNGLBINDSAMPLERPROC, BindSampler)                                      \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                                      \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                              \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                          \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                              \
  X(PFNGLBUFFERDATAPROC, BufferData)                                        \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                  \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                \
  X(PFNGLCLEARPROC, Clear)                                                  \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                        \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                                  \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                  \
  X(PFNGLCREATESHADERPROC, CreateShader)                                    \
  X(PFNGLCULLFACEPROC, CullFace)                                            \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                  \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                        \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                  \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                      \
  X(PFNGLDELETESAMPLERSPROC, DeleteSamplers)                                \
  X(PFNGLDELETESHADERPROC, DeleteShader)                                    \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                        \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                                          \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                          \
  X(PFNGLDISABLEPROC, Disable)                                              \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                                        \
  X(PFNGLDRAWELEMENTSPROC, DrawElements)                                    \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                  \
  X(PFNGLENABLEPROC, Enable)                                                \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)              \
  X(PFNGLFINISHPROC, Finish)                                                \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)              \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                    \
  X(PFNGLFRONTFACEPROC, FrontFace)                                          \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                        \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                              \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                            \
  X(PFNGLGENSAMPLERSPROC, GenSamplers)                                      \
  X(PFNGLGENTEXTURESPROC, GenTextures)                                      \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                              \
  X(PFNGLGETERRORPROC, GetError)                                            \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                                      \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                          \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                    \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                            \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                                      \
  X(PFNGLGETSTRINGPROC, GetString)                                          \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                        \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                      \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                                      \
  X(PFNGLREADBUFFERPROC, ReadBuffer)                                        \
  X(PFNGLREADPIXELSPROC, ReadPixels)                                        \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                      \
  X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample) \
  X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri)                          \
  X(PFNGLSCISSORPROC, Scissor)                                              \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                                    \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                        \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                  \
  X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                  \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                          \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                          \
  X(PFNGLUNIFORM2FPROC, Uniform2f)                                          \
  X(PFNGLUNIFORM3FPROC, Uniform3f)                                          \
  X(PFNGLUNIFORM4FPROC, Uniform4f)                                          \
  X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                            \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                            \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                        \
  X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                      \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                      \
  X(PFNGLVIEWPORTPROC, Viewport)

// The inline keyword gives the program a single variable per name, however many sources include
// this header, so the addresses stored by load are seen everywhere. Without it, each including
// source would define its own variable of the same name and linking would fail. The pointers start
// null, and calling through one before load has set it is undefined behaviour. The semicolon
// belongs to this macro because the list puts no separator between its entries.
#define SPRUCE_GL_DECLARE(type, name) inline type name = nullptr;
// The entry for Clear, for example, becomes: inline PFNGLCLEARPROC Clear = nullptr; and because
// this happens inside the gl namespace, the short names stay out of the global one. The helper
// macro is dropped afterwards, but the list itself must stay defined for the loader's own
// expansion.
SPRUCE_GL_FUNCTIONS(SPRUCE_GL_DECLARE)
#undef SPRUCE_GL_DECLARE

// Looks every entry point up in the current context and notes which API it
// speaks. False, with the first missing name in `missing`, when the driver
// lacks one.
bool load(std::string& missing);

// Whether the current context is OpenGL ES (as on phones) rather than desktop OpenGL.
bool es();

// Whether the current context draws on the CPU (Mesa's llvmpipe and the
// like, as under SDL's offscreen driver in CI).
bool softwareRasterizer();

}  // namespace spruce::gl
