#pragma once

// OpenGL 3.3 entry points straight from libOpenGL; no loader is needed on Linux.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
