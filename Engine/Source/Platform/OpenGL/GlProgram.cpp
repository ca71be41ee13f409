/*
 * Builds a GL program from vertex and fragment source and owns its handle. The constructor
 * compiles both stages, links only if both succeeded, and leaves the handle at 0 on failure, which
 * is what IsValid tests. Construction with sources needs a current GL context, as does destroying
 * a linked program.
 */
#include "OpenGL/GlProgram.h"

#include <cstdio>
#include <vector>

namespace Tervalon::Platform
{
    namespace
    {
        std::string InfoLog(GLuint object, bool isProgram)
        {
            GLint length = 0;
            isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
            // The reported length counts the terminating NUL and is 0 when there is no log;
            // keeping at least one zeroed char makes log.data() a valid empty string.
            std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
            isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data()) : glGetShaderInfoLog(object, length, nullptr, log.data());
            return log.data();
        }

        GLuint Compile(const char* name, GLenum stage, const char* source)
        {
            const GLuint shader = glCreateShader(stage);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            GLint ok = GL_FALSE;
            glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
            if (ok == GL_TRUE)
                return shader;
            std::fprintf(stderr, "Renderer: %s shader does not compile: %s\n", name, InfoLog(shader, false).c_str());
            glDeleteShader(shader);
            return 0;
        }
    }

    GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource)
    {
        const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
        // Compiled even if the vertex stage failed, so one run reports the errors of both.
        const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
        if (vertex && fragment)
        {
            Handle = glCreateProgram();
            glAttachShader(Handle, vertex);
            glAttachShader(Handle, fragment);
            glLinkProgram(Handle);
            GLint ok = GL_FALSE;
            glGetProgramiv(Handle, GL_LINK_STATUS, &ok);
            if (ok != GL_TRUE)
            {
                std::fprintf(stderr, "Renderer: %s program does not link: %s\n", name, InfoLog(Handle, true).c_str());
                glDeleteProgram(Handle);
                Handle = 0;
            }
        }
        // Shaders still attached to a linked program are only flagged for deletion here; GL frees
        // them along with the program.
        if (vertex)
            glDeleteShader(vertex);
        if (fragment)
            glDeleteShader(fragment);
    }

    GlProgram::~GlProgram()
    {
        if (Handle)
            glDeleteProgram(Handle);
    }
}
