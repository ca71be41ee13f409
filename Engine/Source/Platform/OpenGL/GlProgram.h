#pragma once

#include "OpenGL/Gl.h"

#include <string>

namespace Tervalon::Platform
{
    // A linked vertex + fragment program; compile errors go to stderr once and leave
    // the program empty (its draws then do nothing rather than crash).
    class GlProgram
    {
    public:
        GlProgram() = default;
        GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
        ~GlProgram();
        GlProgram(const GlProgram&) = delete;
        GlProgram& operator=(const GlProgram&) = delete;

        bool IsValid() const { return Handle != 0; }
        GLuint Id() const { return Handle; }
        GLint Uniform(const char* name) const { return glGetUniformLocation(Handle, name); }

    private:
        GLuint Handle = 0;
    };
}
