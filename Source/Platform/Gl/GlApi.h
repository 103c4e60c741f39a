#pragma once
// The OpenGL entry points the program uses, loaded once from whichever context it draws with: the
// window's (through SDL) or an off-screen one (through EGL). Calls go through this table rather
// than through a linked GL library, so the same code serves a desktop 3.3 core context and a
// GLES 3 one, and a machine without a usable driver fails to load instead of failing to start.

#include <GL/glcorearb.h>

#include <initializer_list>
#include <string>

namespace Gl
{
// Which flavour of OpenGL a context speaks; shaders are written for both.
enum class Flavour
{
    Core33,
    Es3,
};

struct Api
{
    PFNGLGETERRORPROC GetError = nullptr;
    PFNGLGETSTRINGPROC GetString = nullptr;
    PFNGLGETINTEGERVPROC GetIntegerv = nullptr;
    PFNGLVIEWPORTPROC Viewport = nullptr;
    PFNGLSCISSORPROC Scissor = nullptr;
    PFNGLENABLEPROC Enable = nullptr;
    PFNGLDISABLEPROC Disable = nullptr;
    PFNGLBLENDFUNCPROC BlendFunc = nullptr;
    PFNGLCLEARCOLORPROC ClearColor = nullptr;
    PFNGLCLEARPROC Clear = nullptr;
    PFNGLPIXELSTOREIPROC PixelStorei = nullptr;
    PFNGLREADPIXELSPROC ReadPixels = nullptr;
    PFNGLFINISHPROC Finish = nullptr;
    PFNGLGENTEXTURESPROC GenTextures = nullptr;
    PFNGLDELETETEXTURESPROC DeleteTextures = nullptr;
    PFNGLBINDTEXTUREPROC BindTexture = nullptr;
    PFNGLACTIVETEXTUREPROC ActiveTexture = nullptr;
    PFNGLTEXPARAMETERIPROC TexParameteri = nullptr;
    // Only to tell how a texture is held; OpenGL ES has it from 3.1 on, so it may be missing.
    PFNGLGETTEXLEVELPARAMETERIVPROC GetTexLevelParameteriv = nullptr;
    PFNGLTEXIMAGE2DPROC TexImage2D = nullptr;
    PFNGLTEXSUBIMAGE2DPROC TexSubImage2D = nullptr;
    PFNGLCREATESHADERPROC CreateShader = nullptr;
    PFNGLSHADERSOURCEPROC ShaderSource = nullptr;
    PFNGLCOMPILESHADERPROC CompileShader = nullptr;
    PFNGLGETSHADERIVPROC GetShaderiv = nullptr;
    PFNGLGETSHADERINFOLOGPROC GetShaderInfoLog = nullptr;
    PFNGLDELETESHADERPROC DeleteShader = nullptr;
    PFNGLCREATEPROGRAMPROC CreateProgram = nullptr;
    PFNGLATTACHSHADERPROC AttachShader = nullptr;
    PFNGLLINKPROGRAMPROC LinkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC GetProgramiv = nullptr;
    PFNGLGETPROGRAMINFOLOGPROC GetProgramInfoLog = nullptr;
    PFNGLDELETEPROGRAMPROC DeleteProgram = nullptr;
    PFNGLUSEPROGRAMPROC UseProgram = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation = nullptr;
    PFNGLUNIFORM1IPROC Uniform1i = nullptr;
    PFNGLGENVERTEXARRAYSPROC GenVertexArrays = nullptr;
    PFNGLDELETEVERTEXARRAYSPROC DeleteVertexArrays = nullptr;
    PFNGLBINDVERTEXARRAYPROC BindVertexArray = nullptr;
    PFNGLDRAWARRAYSPROC DrawArrays = nullptr;
    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus = nullptr;
    PFNGLGENRENDERBUFFERSPROC GenRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC BindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC RenderbufferStorage = nullptr;
    // The course renderer's meshes, depth and textures drawn into.
    PFNGLGENBUFFERSPROC GenBuffers = nullptr;
    PFNGLDELETEBUFFERSPROC DeleteBuffers = nullptr;
    PFNGLBINDBUFFERPROC BindBuffer = nullptr;
    PFNGLBUFFERDATAPROC BufferData = nullptr;
    PFNGLVERTEXATTRIBPOINTERPROC VertexAttribPointer = nullptr;
    PFNGLENABLEVERTEXATTRIBARRAYPROC EnableVertexAttribArray = nullptr;
    PFNGLUNIFORM1FPROC Uniform1f = nullptr;
    PFNGLUNIFORM2FPROC Uniform2f = nullptr;
    PFNGLUNIFORM3FPROC Uniform3f = nullptr;
    PFNGLUNIFORM4FPROC Uniform4f = nullptr;
    PFNGLUNIFORMMATRIX4FVPROC UniformMatrix4fv = nullptr;
    PFNGLDEPTHFUNCPROC DepthFunc = nullptr;
    PFNGLDEPTHMASKPROC DepthMask = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D = nullptr;
    PFNGLBINDATTRIBLOCATIONPROC BindAttribLocation = nullptr;
    PFNGLDRAWELEMENTSPROC DrawElements = nullptr;
    // The course's shadows: drawn once over the ground through the stencil, nudged towards the
    // viewer, leaving the alpha alone; and the course's view copied into its place.
    PFNGLSTENCILFUNCPROC StencilFunc = nullptr;
    PFNGLSTENCILOPPROC StencilOp = nullptr;
    PFNGLPOLYGONOFFSETPROC PolygonOffset = nullptr;
    PFNGLCOLORMASKPROC ColorMask = nullptr;
    PFNGLBLITFRAMEBUFFERPROC BlitFramebuffer = nullptr;

    Flavour flavour = Flavour::Core33;

    // Looks every entry point up; false, naming the first one missing, when any is.
    bool Load(void* (*lookUp)(const char* name), Flavour contextFlavour, std::string& error);
    // The driver's renderer and version strings, for the trace.
    std::string Describe() const;

    // What the hardware test asks of the device: the renderer's name, the video memory in bytes
    // (0 when the driver does not tell), the largest texture, and whether a graphics card draws
    // (false for Mesa's software rasterisers).
    struct Device
    {
        std::string renderer;
        unsigned long long videoMemoryBytes = 0;
        unsigned int maxTextureSize = 0;
        bool hardware = false;
    };
    Device DescribeDevice() const;
};

// Whether a renderer name is one of the software rasterisers.
bool IsSoftwareRenderer(const std::string& renderer);

// Compiles a vertex and a fragment shader (their sources without the version line, which is the
// api's flavour's) and links them into a program, with the vertex attributes bound to 0, 1, ... in
// the order given. 0, with the driver's reason in error, when either step fails; what names the
// shaders in that reason ("the picture's", "the course").
GLuint LinkShaders(const Api& gl, const char* vertexSource, const char* fragmentSource, const char* what,
                   std::string& error, std::initializer_list<const char*> attributes = {});
} // namespace Gl
