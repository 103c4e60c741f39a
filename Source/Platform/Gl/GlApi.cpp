/*
 * Fills a table of OpenGL function pointers through a look-up function the caller supplies, then
 * uses it to describe the driver and to build shader programs. Load has to succeed before
 * LinkShaders is called, because that calls the entries without testing them; the two describing
 * methods test the entries they need and can be called earlier. The flavour stored by Load later
 * picks the header put before each shader source. Failures come back as false or 0 with a text in
 * the caller's error string.
 */
#include "Platform/Gl/GlApi.h"

namespace Gl
{
namespace
{
// Stores whatever the look-up gives, null included, and writes the error only while it is empty,
// so the text names the first entry missing rather than the last.
template <typename T> bool Find(void* (*lookUp)(const char*), const char* name, T& entry, std::string& error)
{
    entry = reinterpret_cast<T>(lookUp(name));
    if (entry)
        return true;
    if (error.empty())
        error = std::string("the OpenGL driver has no ") + name;
    return false;
}
} // namespace

bool Api::Load(void* (*lookUp)(const char*), Flavour contextFlavour, std::string& error)
{
    error.clear();
    if (!lookUp)
    {
        error = "no way to look up OpenGL entry points";
        return false;
    }
    flavour = contextFlavour;
    bool ok = true;
// Find stands before "&& ok" so that it still runs after an earlier failure and every member is
// assigned. With GetError as the member, the look-up is asked for "glGetError" and the result goes
// into the field GetError.
#define PARVELLA_GL_ENTRY(member) ok = Find(lookUp, "gl" #member, member, error) && ok
    PARVELLA_GL_ENTRY(GetError);
    PARVELLA_GL_ENTRY(GetString);
    PARVELLA_GL_ENTRY(GetIntegerv);
    PARVELLA_GL_ENTRY(Viewport);
    PARVELLA_GL_ENTRY(Scissor);
    PARVELLA_GL_ENTRY(Enable);
    PARVELLA_GL_ENTRY(Disable);
    PARVELLA_GL_ENTRY(BlendFunc);
    PARVELLA_GL_ENTRY(ClearColor);
    PARVELLA_GL_ENTRY(Clear);
    PARVELLA_GL_ENTRY(PixelStorei);
    PARVELLA_GL_ENTRY(ReadPixels);
    PARVELLA_GL_ENTRY(Finish);
    PARVELLA_GL_ENTRY(GenTextures);
    PARVELLA_GL_ENTRY(DeleteTextures);
    PARVELLA_GL_ENTRY(BindTexture);
    PARVELLA_GL_ENTRY(ActiveTexture);
    PARVELLA_GL_ENTRY(TexParameteri);
    PARVELLA_GL_ENTRY(TexImage2D);
    PARVELLA_GL_ENTRY(TexSubImage2D);
    PARVELLA_GL_ENTRY(CreateShader);
    PARVELLA_GL_ENTRY(ShaderSource);
    PARVELLA_GL_ENTRY(CompileShader);
    PARVELLA_GL_ENTRY(GetShaderiv);
    PARVELLA_GL_ENTRY(GetShaderInfoLog);
    PARVELLA_GL_ENTRY(DeleteShader);
    PARVELLA_GL_ENTRY(CreateProgram);
    PARVELLA_GL_ENTRY(AttachShader);
    PARVELLA_GL_ENTRY(LinkProgram);
    PARVELLA_GL_ENTRY(GetProgramiv);
    PARVELLA_GL_ENTRY(GetProgramInfoLog);
    PARVELLA_GL_ENTRY(DeleteProgram);
    PARVELLA_GL_ENTRY(UseProgram);
    PARVELLA_GL_ENTRY(GetUniformLocation);
    PARVELLA_GL_ENTRY(Uniform1i);
    PARVELLA_GL_ENTRY(GenVertexArrays);
    PARVELLA_GL_ENTRY(DeleteVertexArrays);
    PARVELLA_GL_ENTRY(BindVertexArray);
    PARVELLA_GL_ENTRY(DrawArrays);
    PARVELLA_GL_ENTRY(GenFramebuffers);
    PARVELLA_GL_ENTRY(DeleteFramebuffers);
    PARVELLA_GL_ENTRY(BindFramebuffer);
    PARVELLA_GL_ENTRY(FramebufferRenderbuffer);
    PARVELLA_GL_ENTRY(CheckFramebufferStatus);
    PARVELLA_GL_ENTRY(GenRenderbuffers);
    PARVELLA_GL_ENTRY(DeleteRenderbuffers);
    PARVELLA_GL_ENTRY(BindRenderbuffer);
    PARVELLA_GL_ENTRY(RenderbufferStorage);
    PARVELLA_GL_ENTRY(GenBuffers);
    PARVELLA_GL_ENTRY(DeleteBuffers);
    PARVELLA_GL_ENTRY(BindBuffer);
    PARVELLA_GL_ENTRY(BufferData);
    PARVELLA_GL_ENTRY(VertexAttribPointer);
    PARVELLA_GL_ENTRY(EnableVertexAttribArray);
    PARVELLA_GL_ENTRY(Uniform1f);
    PARVELLA_GL_ENTRY(Uniform2f);
    PARVELLA_GL_ENTRY(Uniform3f);
    PARVELLA_GL_ENTRY(Uniform4f);
    PARVELLA_GL_ENTRY(UniformMatrix4fv);
    PARVELLA_GL_ENTRY(DepthFunc);
    PARVELLA_GL_ENTRY(DepthMask);
    PARVELLA_GL_ENTRY(FramebufferTexture2D);
    PARVELLA_GL_ENTRY(BindAttribLocation);
    PARVELLA_GL_ENTRY(DrawElements);
    PARVELLA_GL_ENTRY(StencilFunc);
    PARVELLA_GL_ENTRY(StencilOp);
    PARVELLA_GL_ENTRY(PolygonOffset);
    PARVELLA_GL_ENTRY(ColorMask);
    PARVELLA_GL_ENTRY(BlitFramebuffer);
#undef PARVELLA_GL_ENTRY
    // Looked up outside the macro, so its absence does not fail the load. It can be null after
    // Load has answered true, and a caller has to test it first.
    GetTexLevelParameteriv =
        reinterpret_cast<PFNGLGETTEXLEVELPARAMETERIVPROC>(lookUp("glGetTexLevelParameteriv"));
    return ok;
}

std::string Api::Describe() const
{
    if (!GetString)
        return "no OpenGL";
    auto text = [this](GLenum name)
    {
        // GetString answers null when it fails, and a std::string must not be built from null.
        const GLubyte* s = GetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_RENDERER) + ", " + text(GL_VERSION);
}
} // namespace Gl

namespace Gl
{
// Matches case-sensitively anywhere in the name, so "llvmpipe (LLVM, 256 bits)" counts as
// software. An empty name answers false, which is why DescribeDevice tests for that separately.
bool IsSoftwareRenderer(const std::string& renderer)
{
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "lavapipe"})
        if (renderer.find(name) != std::string::npos)
            return true;
    return false;
}

Api::Device Api::DescribeDevice() const
{
    Device device;
    if (!GetString || !GetIntegerv || !GetError)
        return device;
    const GLubyte* renderer = GetString(GL_RENDERER);
    device.renderer = renderer ? reinterpret_cast<const char*>(renderer) : "";
    GLint size = 0;
    GetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    device.maxTextureSize = size > 0 ? static_cast<unsigned int>(size) : 0;
    // Errors stay queued until they are read. Older ones are emptied out here so that the checks
    // below see only what their own query raised.
    while (GetError() != GL_NO_ERROR)
    {
    }
    // The dedicated memory where the driver tells it (NVIDIA's query, then AMD's free texture
    // memory); other drivers leave it unknown. A query the driver does not know sets an error.
    const GLenum kDedicatedNvx = 0x9047;
    // Four values, because the second query writes four; the first of them is the one used.
    GLint kilobytes[4] = {0, 0, 0, 0};
    GetIntegerv(kDedicatedNvx, kilobytes);
    if (GetError() != GL_NO_ERROR || kilobytes[0] <= 0)
    {
        kilobytes[0] = 0;
        const GLenum kTextureFreeAti = 0x87FC;
        GetIntegerv(kTextureFreeAti, kilobytes);
        if (GetError() != GL_NO_ERROR || kilobytes[0] <= 0)
            kilobytes[0] = 0;
    }
    // Widened before multiplying: 8388608 kilobytes is 8589934592 bytes, more than 32 bits hold.
    // Zero stands for unknown.
    device.videoMemoryBytes = static_cast<unsigned long long>(kilobytes[0]) * 1024ull;
    device.hardware = !device.renderer.empty() && !IsSoftwareRenderer(device.renderer);
    return device;
}

namespace
{
std::string ShaderHeader(Flavour flavour)
{
    // GLES needs the precision said; highp keeps the sampling exact on the widest screens.
    return flavour == Flavour::Core33 ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}

// Returns a shader the caller must delete, or 0 with the driver's log in error, the failed shader
// being deleted here.
GLuint CompileShader(const Api& gl, GLenum kind, const std::string& source, const char* what,
                     std::string& error)
{
    GLuint shader = gl.CreateShader(kind);
    const char* text = source.c_str();
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok)
        return shader;
    char log[1024] = {};
    // One byte less than the zeroed buffer is offered, so the text stays terminated even when the
    // log is cut.
    gl.GetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
    error = std::string(what) + " shader did not compile: " + log;
    gl.DeleteShader(shader);
    return 0;
}
} // namespace

// The sources must not carry a #version line of their own, since the header supplies it and it has
// to come first. The caller owns the program returned; on 0 nothing is left to release.
GLuint LinkShaders(const Api& gl, const char* vertexSource, const char* fragmentSource, const char* what,
                   std::string& error, std::initializer_list<const char*> attributes)
{
    const std::string header = ShaderHeader(gl.flavour);
    GLuint vertex = CompileShader(gl, GL_VERTEX_SHADER, header + vertexSource, what, error);
    if (!vertex)
        return 0;
    GLuint fragment = CompileShader(gl, GL_FRAGMENT_SHADER, header + fragmentSource, what, error);
    if (!fragment)
    {
        gl.DeleteShader(vertex);
        return 0;
    }
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    GLuint location = 0;
    // Locations follow the list's order: the first name gets 0, the second 1. This has to precede
    // LinkProgram, as bindings only take effect at a link.
    for (const char* name : attributes)
        gl.BindAttribLocation(program, location++, name);
    gl.LinkProgram(program);
    // Shaders still attached are only marked for deletion here and go when the program does, so
    // this holds for both outcomes of the link.
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint linked = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked)
        return program;
    char log[1024] = {};
    gl.GetProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
    error = std::string(what) + " shaders did not link: " + log;
    gl.DeleteProgram(program);
    return 0;
}
} // namespace Gl
